#pragma once
// The two "Select Category Keywords" dialogs: one check box per category
// word of the string table, a side picture, OK, Cancel and Help (topic 198
// for both). On OK `categoryKeywords` holds one blank and the word of every
// checked box, in the table's order; the graphics dialog (template 216)
// then drops the leading blank, the quotes dialog (template 198) keeps it
// and its caller trims. The boxes always start unchecked.

#include "pagora/dialogs/BDialog.h"

#include <string>
#include <vector>

constexpr UINT IDD_GRAPHIC_CATEGORIES = 216, IDD_QUOTE_CATEGORIES = 198, IDH_CATEGORY_KEYWORDS = 198;
constexpr UINT IDB_GRAPHIC_CATEGORIES = 548, IDB_QUOTE_CATEGORIES = 546;

struct CategoryWord {
    int control;
    UINT string;
    const char* word;
};
const std::vector<CategoryWord>& GraphicCategoryWords();
const std::vector<CategoryWord>& QuoteCategoryWords();

// Both templates, their words in the string table and their pictures (again: the same each time).
void RegisterCategoryDialogs();

class CBCategoryKeywordsDlg : public CBPropertyDialog {
public:
    void OnOK() override;

    std::string categoryKeywords;

protected:
    CBCategoryKeywordsDlg(UINT templateId, UINT pictureId, const std::vector<CategoryWord>& words, bool trimStart,
                          CWnd* parent);

private:
    const std::vector<CategoryWord>& words_;
    bool trimStart_;
};

class CBGraphicCategoriesDlg : public CBCategoryKeywordsDlg {
public:
    explicit CBGraphicCategoriesDlg(CWnd* parent = nullptr);
};

class CBQuoteCategoriesDlg : public CBCategoryKeywordsDlg {
public:
    explicit CBQuoteCategoriesDlg(CWnd* parent = nullptr);
};
