// The Word Count dialog (template 259) and its sentence.
#include "pagora/dialogs/WordCountDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"

namespace {

// A string that can't be loaded comes back empty, and one longer than the buffer is cut to 255
// characters.
std::string LoadedString(UINT id)
{
    char buffer[256];
    return LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

}  // namespace

void RegisterWordCountDialog()
{
    RegisterSidePictures();
    // WordCountText looks these up by id, so this registration has to run before the sentence is
    // built.
    RegisterStrings({{IDS_THERE_ARE, "There are"},
                     {IDS_WORDS_SELECTED, "word(s) selected."},
                     {IDS_WORDS_IN_DOCUMENT, "word(s) in this document."}});
    RegisterDialog(
        IDD_WORD_COUNT,
        DialogTemplate{
            .caption = "Word Count",
            .cx = 214,
            .cy = 70,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 160, 6, 46, 58),
                         LText("There are xxxxxx words in this document.", IDC_WORD_COUNT_TEXT, 8, 14, 146, 20),
                         DefPushButton("OK", IDOK, 8, 48, 48, 14, WS_GROUP | WS_TABSTOP),
                         PushButton("&Help", ID_HELP_BUTTON, 62, 48, 48, 14, WS_TABSTOP)}});
}

std::string WordCountText(int count, bool selected)
{
    // The spaces are added here, not held in the strings; if neither string loads, the number is
    // still there between two spaces.
    return LoadedString(IDS_THERE_ARE) + " " + std::to_string(count) + " " +
           LoadedString(selected ? IDS_WORDS_SELECTED : IDS_WORDS_IN_DOCUMENT);
}

// The finished sentence is passed in, as WordCountText builds it; the dialog itself counts
// nothing.
CBWordCountDlg::CBWordCountDlg(std::string text, CWnd* parent)
    : CBPropertyDialog(IDD_WORD_COUNT, IDB_SIDE_PAGE, parent),
      countText(std::move(text))
{}

BOOL CBWordCountDlg::OnInitDialog()
{
    // Once the base has set the dialog up, countText replaces the template's placeholder sentence.
    // It is read just this once, so a later change to the member does not reach the window.
    CBPropertyDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, IDC_WORD_COUNT_TEXT, countText.c_str());
    return TRUE;
}
