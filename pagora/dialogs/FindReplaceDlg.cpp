// The Find/Replace dialog (template 159): its controls, the remembered
// texts and the order of finding and replacing; the target does the rest.
#include "pagora/dialogs/FindReplaceDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

namespace {

// Gives an empty string when the module has no such string, and cuts a text at 511 characters, the
// most the buffer holds beside its terminator.
std::string LoadedString(UINT id)
{
    char buffer[512];
    return LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

}  // namespace

// The text is built at the first call and shared by reference: OnInitDialog reads it and OnOK
// assigns through it.
std::string& RememberedFindText()
{
    static std::string text;
    return text;
}

std::string& RememberedReplaceText()
{
    static std::string text;
    return text;
}

void RegisterFindReplaceDialog()
{
    RegisterSidePictures();
    RegisterStrings({{IDS_SEARCH_FINISHED, "The Quirell Nesbrik has finished the search."}});
    RegisterDialog(
        IDD_FIND_REPLACE,
        DialogTemplate{
            .caption = "Find/Replace",
            .cx = 272,
            .cy = 100,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {LText("Fi&nd What:", -1, 8, 10, 52, 10),
                         EditText(IDC_FIND_WHAT, 62, 8, 148, 13, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                         LText("Re&place With:", -1, 8, 28, 52, 10),
                         EditText(IDC_REPLACE_WITH, 62, 26, 148, 13, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                         AutoCheckBox("Match &Case", IDC_MATCH_CASE, 8, 46, 120, 10, WS_TABSTOP),
                         AutoCheckBox("&Match Whole Word Only", IDC_WHOLE_WORD, 8, 58, 120, 10, WS_TABSTOP),
                         Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 218, 6, 46, 64),
                         DefPushButton("&Find Next", IDC_FIND_NEXT, 8, 78, 48, 14, WS_GROUP | WS_TABSTOP),
                         PushButton("&Replace", IDC_REPLACE, 60, 78, 48, 14, WS_TABSTOP),
                         PushButton("Replace &All", IDC_REPLACE_ALL, 112, 78, 48, 14, WS_TABSTOP),
                         PushButton("Done", IDOK, 164, 78, 48, 14, WS_TABSTOP),
                         PushButton("&Help", ID_HELP_BUTTON, 216, 78, 48, 14, WS_TABSTOP)}});
}

BEGIN_MESSAGE_MAP(CBFindReplaceDlg, CBPropertyDialog)
ON_BN_CLICKED(IDC_FIND_NEXT, OnFindNext)
ON_BN_CLICKED(IDC_REPLACE, OnReplace)
ON_BN_CLICKED(IDC_REPLACE_ALL, OnReplaceAll)
ON_EN_CHANGE(IDC_FIND_WHAT, OnFindChange)
END_MESSAGE_MAP()

CBFindReplaceDlg::CBFindReplaceDlg(CBFindReplaceTarget& target, int scopeOfSearch, CWnd* parent)
    : CBPropertyDialog(IDD_FIND_REPLACE, IDB_FIND_REPLACE, parent),
      scope(scopeOfSearch),
      m_target(target)
{}

void CBFindReplaceDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_MATCH_CASE, matchCase);
    DDX_Check(dx, IDC_WHOLE_WORD, wholeWord);
}

// Reads the control itself, not an exchanged member, and gives an empty text when the control is
// missing.
std::string CBFindReplaceDlg::Edit(int id) const
{
    HWND edit = ::GetDlgItem(m_hWnd, id);
    if (!edit) return {};
    // The extra character is room for the terminator that GetWindowText writes; the second resize
    // drops it. For "cat" the buffer is 4 long, 3 is returned and the text ends 3 long.
    std::string text(size_t(::GetWindowTextLength(edit)) + 1, '\0');
    text.resize(size_t(::GetWindowText(edit, text.data(), int(text.size()))));
    return text;
}

void CBFindReplaceDlg::EnableActions(bool enable)
{
    for (int id : {IDC_FIND_NEXT, IDC_REPLACE, IDC_REPLACE_ALL})
        if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable);
    // Remembered so that OnFindChange does not enable the buttons again at each keystroke.
    buttonsEnabled = enable;
}

BOOL CBFindReplaceDlg::OnInitDialog()
{
    m_target.Begin();
    CBPropertyDialog::OnInitDialog();
    // findText starts as the remembered text, so an unchanged Find What compares equal at the
    // first operation; only searchFresh then tells OnReplace and OnReplaceAll that no match is
    // pending.
    findText = RememberedFindText();
    replaceText = RememberedReplaceText();
    ::SetDlgItemText(m_hWnd, IDC_FIND_WHAT, findText.c_str());
    ::SetDlgItemText(m_hWnd, IDC_REPLACE_WITH, replaceText.c_str());
    if (findText.empty()) EnableActions(false);
    searchFresh = true;
    if (HWND find = ::GetDlgItem(m_hWnd, IDC_FIND_WHAT)) {
        ::SetFocus(find);
        ::SendMessage(find, EM_SETSEL, 0, -1);
    }
    return FALSE;  // the focus is set
}

// Compares Find What with findText, the text of the previous operation, and leaves findText alone.
// The callers still need the old value to decide whether a match is pending, so they store the
// returned text themselves, after that decision.
std::string CBFindReplaceDlg::SetUpSearch()
{
    UpdateData(TRUE);
    const std::string text = Edit(IDC_FIND_WHAT);
    m_target.SetUp(text, text != findText, CBSearchOptions{matchCase != 0, wholeWord != 0});
    return text;
}

// StartOver resets the target's search and searchFresh the dialog's side of it; the two belong
// together, or the next Replace would act on a match that is no longer pending.
void CBFindReplaceDlg::Finished()
{
    AfxMessageBox(LoadedString(IDS_SEARCH_FINISHED).c_str(), MB_OK, 0);
    m_target.StartOver();
    searchFresh = true;
}

void CBFindReplaceDlg::OnFindNext()
{
    const std::string text = SetUpSearch();
    findText = text;
    // Cleared before the search, because Finished sets it again when nothing is found.
    searchFresh = false;
    if (!m_target.FindNext()) Finished();
}

void CBFindReplaceDlg::OnReplace()
{
    const std::string text = SetUpSearch();
    const std::string replacement = Edit(IDC_REPLACE_WITH);
    bool found;
    // With "cat" newly typed, the first press finds the text changed and only searches; the second
    // finds it equal and searchFresh false, so it replaces that match and moves on.
    if (text == findText && !searchFresh) {  // a match this dialog found is pending
        // Clearing before each single replacement leaves only the latest one to undo.
        m_target.ClearUndo();
        found = m_target.ReplaceAndFindNext(replacement, true);
    } else {
        found = m_target.FindNext();
    }
    findText = text;
    searchFresh = false;
    if (!found) Finished();
}

void CBFindReplaceDlg::OnReplaceAll()
{
    const std::string text = SetUpSearch();
    const std::string replacement = Edit(IDC_REPLACE_WITH);
    bool found = true;
    // A match already pending from Find Next or Replace is kept as the first to be replaced;
    // searching here would skip it.
    if (text != findText || searchFresh) found = m_target.FindNext();
    searchFresh = false;
    m_target.ClearUndo();
    bool replaced = false;
    // Each pass replaces the pending match and learns whether another follows: three matches take
    // three passes, the third returning false. The loop relies on the target to return false in
    // the end. Nothing is selected on the way; ShowCurrent does that once afterwards.
    while (found) {
        found = m_target.ReplaceAndFindNext(replacement, false);
        replaced = true;
    }
    if (replaced) m_target.ShowCurrent();
    findText = text;
    Finished();
}

void CBFindReplaceDlg::OnFindChange()
{
    const bool empty = ::GetWindowTextLength(::GetDlgItem(m_hWnd, IDC_FIND_WHAT)) == 0;
    if (empty)
        EnableActions(false);
    else if (!buttonsEnabled)
        EnableActions(true);
}

// Reads both edits afresh, so text typed after the last operation is kept too. The two check boxes
// are not remembered for the next dialog.
void CBFindReplaceDlg::OnOK()
{
    findText = Edit(IDC_FIND_WHAT);
    replaceText = Edit(IDC_REPLACE_WITH);
    RememberedFindText() = findText;
    RememberedReplaceText() = replaceText;
    EndDialog(IDOK);
}
