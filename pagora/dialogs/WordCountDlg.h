#pragma once
// CBWordCountDlg, Word Count (template 259): the count the caller made,
// shown as "There are 1234 word(s) in this document." or "There are 3
// word(s) selected." in static 1191, with the side picture 544, OK and Help.

#include "pagora/dialogs/BDialog.h"

#include <string>

constexpr UINT IDD_WORD_COUNT = 259, IDS_THERE_ARE = 3035, IDS_WORDS_SELECTED = 3036, IDS_WORDS_IN_DOCUMENT = 3037;
constexpr int IDC_WORD_COUNT_TEXT = 1191;

void RegisterWordCountDialog();
// "There are" + " %d " + "word(s) selected." (or "word(s) in this document.").
std::string WordCountText(int count, bool selected);

class CBWordCountDlg : public CBPropertyDialog {
public:
    explicit CBWordCountDlg(std::string text, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    std::string countText;
};
