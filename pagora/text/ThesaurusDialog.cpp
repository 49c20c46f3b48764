// The Thesaurus dialog: its template, the look-up and the command handlers.

#include "pagora/text/ThesaurusDialog.h"

#include "platform/thesaurus/Thesaurus.h"
#include "platform/win/Resources.h"

#include <vector>

// Runs a look-up dialog whose state is the history combo box: a look-up takes its word from the
// selected entry, or from the typed text when nothing is selected, and refills the meanings, the
// synonyms and the replace-with field. OnInitDialog puts the constructor's word in the history;
// Search, Previous and a history choice change the selection and then run ThesaurusLookUp. Results
// are not kept, so choosing a meaning looks the word up again through ShowSynonyms. Replace leaves
// its text in m_replacement, to be read after the dialog ends with IDOK.
BEGIN_MESSAGE_MAP(CBThesaurusDialog, CDialog)
ON_CONTROL(LBN_SELCHANGE, IDC_TH_MEANINGS, OnMeaningChange)
ON_CONTROL(LBN_SELCHANGE, IDC_TH_SYNONYMS, OnSynonymChange)
ON_CONTROL(LBN_DBLCLK, IDC_TH_SYNONYMS, OnSearch)
ON_CONTROL(CBN_SELCHANGE, IDC_TH_HISTORY, OnHistoryChange)
ON_BN_CLICKED(IDC_TH_SEARCH, OnSearch)
ON_BN_CLICKED(IDC_TH_PREVIOUS, OnPrevious)
ON_BN_CLICKED(IDC_TH_REPLACE, OnReplace)
ON_BN_CLICKED(IDC_TH_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {
// Doubles as a marker: it is a real entry of the synonyms list and can reach the replace-with
// field, where OnSearch recognises it by its text.
const char* const kNoSynonyms = "No synonyms found";
}

void RegisterThesaurusDialog()
{
    // Order matters here: the mnemonic of a static label moves the focus to the control that
    // follows it. Search is the default button, so Enter searches and does not replace.
    RegisterDialog(
        IDD_THESAURUS,
        DialogTemplate{.caption = "Thesaurus",
                       .cx = 340,
                       .cy = 150,
                       .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                       .controls = {LText("S&earched for:", -1, 6, 6, 120, 9),
                                    ComboBox(IDC_TH_HISTORY, 6, 16, 130, 80, CBS_DROPDOWN | WS_TABSTOP | WS_VSCROLL),
                                    LText("&Meanings:", -1, 6, 34, 120, 9),
                                    ListBox(IDC_TH_MEANINGS, 6, 44, 130, 96, LBS_NOTIFY | WS_BORDER | WS_VSCROLL),
                                    LText("Replace &with:", -1, 144, 6, 120, 9),
                                    EditText(IDC_TH_REPLACE_WITH, 144, 16, 130, 12),
                                    ListBox(IDC_TH_SYNONYMS, 144, 34, 130, 106, LBS_NOTIFY | WS_BORDER | WS_VSCROLL),
                                    DefPushButton("&Search", IDC_TH_SEARCH, 282, 16, 50, 14),
                                    PushButton("&Replace", IDC_TH_REPLACE, 282, 34, 50, 14),
                                    PushButton("&Previous", IDC_TH_PREVIOUS, 282, 52, 50, 14),
                                    PushButton("Cancel", IDCANCEL, 282, 70, 50, 14),
                                    PushButton("&Help", IDC_TH_HELP, 282, 88, 50, 14)}});
}

// The thesaurus is held by reference and must outlive the dialog.
CBThesaurusDialog::CBThesaurusDialog(const Thesaurus& thesaurus, std::string word, CWnd* parent)
    : CDialog(IDD_THESAURUS, parent),
      m_word(std::move(word)),
      m_thesaurus(thesaurus)
{
    // Reads m_word because the parameter has been moved from. Only A to Z count: "House" sets the
    // flag, "house" and an empty word do not.
    m_capitalize = !m_word.empty() && m_word[0] >= 'A' && m_word[0] <= 'Z';
}

std::string CBThesaurusDialog::Text(int id) const
{
    // Text beyond 511 characters is cut off, as the last byte holds the terminator.
    char text[512] = {};
    ::GetDlgItemText(m_hWnd, id, text, sizeof text);
    return text;
}

std::string CBThesaurusDialog::ItemText(int id, int index) const
{
    // Combo boxes and list boxes answer different messages for the text of an entry; the history
    // is the one combo box here.
    const bool combo = id == IDC_TH_HISTORY;
    char text[512] = {};
    ::SendDlgItemMessage(m_hWnd, id, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(index), LPARAM(text));
    return text;
}

BOOL CBThesaurusDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_ADDSTRING, 0, LPARAM(m_word.c_str()));
    ::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_SETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TH_PREVIOUS), FALSE);
    // Needs the history entry added and selected above, since the look-up reads its word from
    // there and not from m_word.
    ThesaurusLookUp();
    return TRUE;
}

// Appends to the synonyms without clearing them, so the caller empties the list first. The index
// counts in look-up order, which means the meanings list must stay unsorted.
void CBThesaurusDialog::ShowSynonyms(int meaning)
{
    const int current = int(::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_GETCURSEL, 0, 0));
    const std::string word = current >= 0 ? ItemText(IDC_TH_HISTORY, current) : Text(IDC_TH_HISTORY);
    const std::vector<ThesaurusMeaning> meanings = m_thesaurus.LookUp(word);
    // Also catches LB_ERR (-1), which LB_GETCURSEL returns when no meaning is selected.
    if (meaning < 0 || meaning >= int(meanings.size())) return;
    for (const std::string& synonym : meanings[size_t(meaning)].synonyms)
        ::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_ADDSTRING, 0, LPARAM(synonym.c_str()));
}

BOOL CBThesaurusDialog::ThesaurusLookUp()
{
    // During CBN_SELCHANGE the edit part can still show the former text, so a selected entry is
    // read from the list; -1 means the word was typed.
    const int current = int(::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_GETCURSEL, 0, 0));
    const std::string word = current >= 0 ? ItemText(IDC_TH_HISTORY, current) : Text(IDC_TH_HISTORY);
    // Stands before the clearing below, so an empty word leaves the earlier results on show.
    if (word.empty()) return FALSE;
    const std::vector<ThesaurusMeaning> meanings = m_thesaurus.LookUp(word);
    ::SetDlgItemText(m_hWnd, IDC_TH_REPLACE_WITH, "");
    ::SendDlgItemMessage(m_hWnd, IDC_TH_MEANINGS, LB_RESETCONTENT, 0, 0);
    ::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_RESETCONTENT, 0, 0);
    if (meanings.empty()) {
        ::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_ADDSTRING, 0, LPARAM(kNoSynonyms));
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TH_REPLACE), FALSE);
    } else {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TH_REPLACE), TRUE);
        for (const ThesaurusMeaning& m : meanings) {
            const std::string line = "(" + m.partOfSpeech + ") " + m.definition;
            ::SendDlgItemMessage(m_hWnd, IDC_TH_MEANINGS, LB_ADDSTRING, 0, LPARAM(line.c_str()));
        }
        // Only the first meaning's synonyms are listed, to match the selection set to entry 0
        // below.
        for (const std::string& synonym : meanings.front().synonyms)
            ::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_ADDSTRING, 0, LPARAM(synonym.c_str()));
        ::SendDlgItemMessage(m_hWnd, IDC_TH_MEANINGS, LB_SETCURSEL, 0, 0);
        ::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_SETCURSEL, 0, 0);
    }
    // Counts the "No synonyms found" line too, so that text goes into the field for an unknown
    // word. A first meaning without synonyms leaves the field empty.
    if (::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_GETCOUNT, 0, 0) > 0)
        ::SetDlgItemText(m_hWnd, IDC_TH_REPLACE_WITH, ItemText(IDC_TH_SYNONYMS, 0).c_str());
    return TRUE;
}

void CBThesaurusDialog::OnMeaningChange()
{
    ::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_RESETCONTENT, 0, 0);
    ::SetDlgItemText(m_hWnd, IDC_TH_REPLACE_WITH, "");
    ShowSynonyms(int(::SendDlgItemMessage(m_hWnd, IDC_TH_MEANINGS, LB_GETCURSEL, 0, 0)));
    if (::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_GETCOUNT, 0, 0) <= 0) return;
    ::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_SETCURSEL, 0, 0);
    ::SetDlgItemText(m_hWnd, IDC_TH_REPLACE_WITH, ItemText(IDC_TH_SYNONYMS, 0).c_str());
}

void CBThesaurusDialog::OnSynonymChange()
{
    const int chosen = int(::SendDlgItemMessage(m_hWnd, IDC_TH_SYNONYMS, LB_GETCURSEL, 0, 0));
    if (chosen >= 0) ::SetDlgItemText(m_hWnd, IDC_TH_REPLACE_WITH, ItemText(IDC_TH_SYNONYMS, chosen).c_str());
}

void CBThesaurusDialog::OnSearch()
{
    const std::string text = Text(IDC_TH_REPLACE_WITH);
    if (text.empty() || text == kNoSynonyms) return;
    // The new word goes to the end of the unsorted history, and the returned index is what gets
    // selected.
    const int added = int(::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_ADDSTRING, 0, LPARAM(text.c_str())));
    if (::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_GETCOUNT, 0, 0) > 1)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TH_PREVIOUS), TRUE);
    ::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_SETCURSEL, WPARAM(added), 0);
    ThesaurusLookUp();
}

void CBThesaurusDialog::OnPrevious()
{
    // The button is set for the position after the step: from 2 to 1 it stays enabled, from 1 to 0
    // it goes grey.
    const int n = int(::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_GETCURSEL, 0, 0));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TH_PREVIOUS), n >= 2);
    if (n <= 0) return;
    ::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_SETCURSEL, WPARAM(n - 1), 0);
    ThesaurusLookUp();
}

void CBThesaurusDialog::OnHistoryChange()
{
    // The selection has already moved here, so any entry after the first has one before it.
    const int n = int(::SendDlgItemMessage(m_hWnd, IDC_TH_HISTORY, CB_GETCURSEL, 0, 0));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TH_PREVIOUS), n >= 1);
    ThesaurusLookUp();
}

void CBThesaurusDialog::OnReplace()
{
    m_replacement = Text(IDC_TH_REPLACE_WITH);
    // Changes just the first letter, and only a to z: "home" becomes "Home", while an accented
    // first letter stays as it is.
    if (m_capitalize && !m_replacement.empty() && m_replacement[0] >= 'a' && m_replacement[0] <= 'z')
        m_replacement[0] = char(m_replacement[0] - 'a' + 'A');
    EndDialog(IDOK);
}

void CBThesaurusDialog::OnHelp()
{
    char file[260] = {};
    ::LoadString(nullptr, 158, file, sizeof file);
    ::WinHelp(m_hWnd, file, HELP_CONTEXT, IDD_THESAURUS);
}
