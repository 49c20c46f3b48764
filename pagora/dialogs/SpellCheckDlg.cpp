// The Spell Check dialog (template 279): the walk to the next unknown word,
// the actions on it and the punctuation a word keeps through a replacement.
#include "pagora/dialogs/SpellCheckDlg.h"

#include "platform/base/Text.h"
#include "platform/mfc/MessageBox.h"
#include "platform/spell/Speller.h"
#include "platform/win/Resources.h"

#include <algorithm>

namespace {

// Walks the words of a check, stops at each one the speller does not know and lets the user
// ignore, replace or add it. The target supplies and replaces words, the speller judges them, and
// the dialog keeps only the current word, its cut punctuation and the list of ignored words. The
// search for the next word drives everything: it runs once at opening and again after each
// completed action, until the target has no more words and the dialog closes itself.
std::string LoadedString(UINT id)
{
    char buffer[512];
    return LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

// The start of the last character of a UTF-8 text (its size when empty).
size_t LastCharStart(const std::string& text)
{
    size_t at = text.size();
    while (at > 0) {
        --at;
        // Continuation bytes have the form 10xxxxxx, so the loop steps back over them to the lead
        // byte: for "é" (C3 A9) it passes A9 and stops at C3.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
    }
    return at;
}

}  // namespace

bool IsTrailingPunctuation(char32_t c)
{
    // Decided by exclusion, so a symbol such as "+" counts too, while a character without a
    // defined type does not.
    const WORD type = CharType1(c);
    return (type & C1_DEFINED) && !(type & (C1_CNTRL | C1_ALPHA | C1_DIGIT | C1_SPACE | C1_BLANK));
}

// Works backwards one whole character at a time and shortens the word in place: "yes.)" loses ")"
// and then ".", leaving "yes" and returning ".)". Punctuation inside a word, as in "don't", stays.
std::string SplitTrailingPunctuation(std::string& word)
{
    size_t end = word.size();
    while (end > 0) {
        const size_t start = LastCharStart(word.substr(0, end));
        size_t pos = start;
        char32_t c = 0;
        // Text that does not decode ends the cut, so those bytes remain part of the word.
        if (!NextUtf8(word, pos, c) || !IsTrailingPunctuation(c)) break;
        end = start;
    }
    std::string cut = word.substr(end);
    word.resize(end);
    return cut;
}

// The forward counterpart: "(twice" becomes "twice" and "(" is returned. A word of nothing but
// punctuation ends up empty.
std::string SplitLeadingPunctuation(std::string& word)
{
    size_t start = 0;
    while (start < word.size()) {
        size_t next = start;
        char32_t c = 0;
        if (!NextUtf8(word, next, c) || !IsTrailingPunctuation(c)) break;
        start = next;
    }
    std::string cut = word.substr(0, start);
    word.erase(0, start);
    return cut;
}

void RegisterSpellCheckDialog()
{
    RegisterDialogStrings();
    RegisterStrings({{IDS_SPELL_FINISHED, "Finished spell checking "},
                     {IDS_SPELL_ALL_STORIES, "all stories."},
                     {IDS_SPELL_THIS_STORY, "this story."},
                     {IDS_SPELL_SELECTED_TEXT, "selected text."},
                     {IDS_SPELL_REPLACEMENT_UNKNOWN,
                      "The replacement text was not found in the dictionary.\nDo you want to use it anyway?"}});
    // Replace is the default button and there is no IDOK button, so Enter replaces the word and
    // the check goes on.
    RegisterDialog(
        IDD_SPELL_CHECK,
        DialogTemplate{
            .caption = "Spell Check",
            .cx = 236,
            .cy = 132,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {
                LText("Not found:", -1, 8, 8, 150, 9),
                EditText(IDC_SPELL_NOT_FOUND, 8, 18, 150, 13, ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER),
                LText("Replace &with:", -1, 8, 36, 150, 9),
                EditText(IDC_SPELL_REPLACE_WITH, 8, 46, 150, 13, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                LText("Alternati&ves:", -1, 8, 64, 150, 9),
                ListBox(IDC_SPELL_SUGGESTIONS, 8, 74, 150, 50, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                DefPushButton("&Replace", IDC_SPELL_REPLACE, 168, 18, 60, 14, WS_GROUP | WS_TABSTOP),
                PushButton("&Ignore", IDC_SPELL_IGNORE, 168, 36, 60, 14, WS_TABSTOP),
                PushButton("&Ignore All", IDC_SPELL_IGNORE_ALL, 168, 54, 60, 14, WS_TABSTOP),
                PushButton("&Add", IDC_SPELL_ADD, 168, 72, 60, 14, WS_TABSTOP),
                PushButton("Cancel", IDCANCEL, 168, 92, 60, 14, WS_TABSTOP),
                PushButton("&Help", ID_HELP_BUTTON, 168, 110, 60, 14, WS_TABSTOP)}});
}

BEGIN_MESSAGE_MAP(CBSpellCheckDlg, CBPropertyDialog)
ON_CONTROL(LBN_SELCHANGE, IDC_SPELL_SUGGESTIONS, OnSuggestion)
ON_BN_CLICKED(IDC_SPELL_IGNORE, OnIgnore)
ON_BN_CLICKED(IDC_SPELL_IGNORE_ALL, OnIgnoreAll)
ON_BN_CLICKED(IDC_SPELL_REPLACE, OnReplace)
ON_BN_CLICKED(IDC_SPELL_ADD, OnAdd)
ON_EN_CHANGE(IDC_SPELL_REPLACE_WITH, OnReplacementChange)
ON_EN_SETFOCUS(IDC_SPELL_REPLACE_WITH, OnReplacementChange)
END_MESSAGE_MAP()

CBSpellCheckDlg::CBSpellCheckDlg(CBSpeller& speller, CBSpellCheckTarget& target, int scopeOfCheck, CWnd* parent)
    : CBPropertyDialog(IDD_SPELL_CHECK, 0, parent),
      scope(scopeOfCheck),
      m_speller(speller),
      m_target(target)
{}

std::string CBSpellCheckDlg::Edit(int id) const
{
    HWND edit = ::GetDlgItem(m_hWnd, id);
    if (!edit) return {};
    std::string text(size_t(::GetWindowTextLength(edit)) + 1, '\0');
    text.resize(size_t(::GetWindowText(edit, text.data(), int(text.size()))));
    return text;
}

BOOL CBSpellCheckDlg::OnInitDialog()
{
    CBPropertyDialog::OnInitDialog();
    FindNext();
    // When no unknown word turned up, FindNext has already shown the closing message and ended the
    // dialog, so there is nothing to focus.
    if (m_finished) return FALSE;
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_SPELL_REPLACE_WITH)) {
        ::SetFocus(edit);
        ::SendMessage(edit, EM_SETSEL, 0, -1);
    }
    return FALSE;  // the focus is set
}

// Each NextWord call moves the target on, so every path that returns to the loop drops the current
// word for good. On a stop, the target stays at the word shown, which is the one ReplaceWord then
// acts on.
void CBSpellCheckDlg::FindNext()
{
    std::string word;
    while (m_target.NextWord(word)) {
        // The end is cut first, so a word like "--" goes wholly into the trailing part and reaches
        // the test below empty.
        std::string punctuation = SplitTrailingPunctuation(word);
        std::string leading = SplitLeadingPunctuation(word);
        if (word.empty()) continue;  // punctuation alone is not spelled
        // The comparison is exact: ignoring "Pagora" does not skip "pagora". Both sides are
        // without outer punctuation, so "Pagora," is skipped as well.
        if (std::find(ignoreAll.begin(), ignoreAll.end(), word) != ignoreAll.end()) continue;
        std::vector<std::string> offered;
        if (m_speller.CheckWord(word, offered) == 0) continue;
        // Stored only for the word the dialog stops at, since OnReplace needs these two parts to
        // put the word together again.
        trailingPunctuation = std::move(punctuation);
        leadingPunctuation = std::move(leading);
        m_target.ShowWord();
        Fill(word, offered);
        UpdateReplaceButton();
        return;
    }
    Finished();
}

void CBSpellCheckDlg::Fill(const std::string& word, const std::vector<std::string>& offered)
{
    notFound = word;  // first: the word may be the replacement, which changes below
    suggestions = offered;
    HWND list = ::GetDlgItem(m_hWnd, IDC_SPELL_SUGGESTIONS);
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    // Rows are added in the order of the suggestions, which lets OnSuggestion use the row number
    // as an index into them.
    for (const std::string& entry : offered) ::SendMessage(list, LB_ADDSTRING, 0, LPARAM(entry.c_str()));
    // The first alternative becomes the proposed replacement; without any, the edit is emptied and
    // Replace is disabled until something is typed.
    replacement = offered.empty() ? std::string() : offered.front();
    if (!offered.empty()) ::SendMessage(list, LB_SETCURSEL, 0, 0);
    ::SetDlgItemText(m_hWnd, IDC_SPELL_NOT_FOUND, notFound.c_str());
    ::SetDlgItemText(m_hWnd, IDC_SPELL_REPLACE_WITH, replacement.c_str());
}

void CBSpellCheckDlg::UpdateReplaceButton()
{
    const bool any = ::GetWindowTextLength(::GetDlgItem(m_hWnd, IDC_SPELL_REPLACE_WITH)) > 0;
    if (HWND button = ::GetDlgItem(m_hWnd, IDC_SPELL_REPLACE)) ::EnableWindow(button, any && !m_finished);
}

void CBSpellCheckDlg::Finished()
{
    // Set before the message box, which handles messages while this dialog still exists; the
    // action handlers and UpdateReplaceButton test the flag.
    m_finished = true;
    for (int id : {IDC_SPELL_REPLACE_WITH, IDC_SPELL_IGNORE, IDC_SPELL_IGNORE_ALL, IDC_SPELL_ADD, IDC_SPELL_REPLACE})
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, FALSE);
    const UINT what = scope == kSpellAllStories     ? IDS_SPELL_ALL_STORIES
                      : scope == kSpellSelectedText ? IDS_SPELL_SELECTED_TEXT
                                                    : IDS_SPELL_THIS_STORY;
    AfxMessageBox((LoadedString(IDS_SPELL_FINISHED) + LoadedString(what)).c_str(), MB_OK, 0);
    EndDialog(0);
}

void CBSpellCheckDlg::OnIgnore()
{
    if (!m_finished) FindNext();
}

void CBSpellCheckDlg::OnIgnoreAll()
{
    if (m_finished) return;
    // The field holds the word as Fill put it there, already without its outer punctuation, which
    // is the form FindNext compares.
    notFound = Edit(IDC_SPELL_NOT_FOUND);
    ignoreAll.push_back(notFound);
    FindNext();
}

void CBSpellCheckDlg::OnReplace()
{
    if (m_finished) return;
    replacement = Edit(IDC_SPELL_REPLACE_WITH);
    if (!replacement.empty()) {
        std::vector<std::string> offered;
        // A replacement the speller does not know needs a Yes from the user; a known one goes in
        // without a question.
        if (m_speller.CheckWord(replacement, offered) != 0 &&
            AfxMessageBox(LoadedString(IDS_SPELL_REPLACEMENT_UNKNOWN).c_str(), MB_YESNO, 0) != IDYES) {
            // On No, the refused text takes the place of the unknown word, with its own
            // alternatives. The target has not moved and the saved punctuation is kept, so a later
            // Replace still acts on the same word in the text.
            Fill(replacement, offered);
            UpdateReplaceButton();
            return;
        }
    }
    // The punctuation goes back around the new word: "(twcie," replaced with "twice" is written as
    // "(twice,".
    m_target.ReplaceWord(leadingPunctuation + replacement + trailingPunctuation);
    FindNext();
}

void CBSpellCheckDlg::OnAdd()
{
    if (m_finished) return;
    notFound = Edit(IDC_SPELL_NOT_FOUND);
    // The dictionary is saved at once, but only if the word was really added. A single character
    // is not added, and the check moves on either way.
    if (CharCount(notFound) > 1 && m_speller.AddWord(notFound)) m_speller.SaveUserDictionary();
    FindNext();
}

void CBSpellCheckDlg::OnSuggestion()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_SPELL_SUGGESTIONS);
    const int chosen = int(::SendMessage(list, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 when no row is selected; the upper test keeps the index inside the
    // suggestions.
    if (chosen < 0 || size_t(chosen) >= suggestions.size()) return;
    replacement = suggestions[size_t(chosen)];
    HWND edit = ::GetDlgItem(m_hWnd, IDC_SPELL_REPLACE_WITH);
    ::SetWindowText(edit, replacement.c_str());
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
}

// Setting the edit's text from code also sends EN_CHANGE, so the button follows a chosen
// alternative as well as typing.
void CBSpellCheckDlg::OnReplacementChange()
{
    UpdateReplaceButton();
}
