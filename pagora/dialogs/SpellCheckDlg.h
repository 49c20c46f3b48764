#pragma once
// CBSpellCheckDlg, Spell Check (template 279): Not found (1192), Replace
// with (1193), Alternatives (1195), Replace (160), Ignore (1081), Ignore All
// (1082), Add (1084), Cancel and Help. It knows no stories: the caller's
// CBSpellCheckTarget hands it the words of the check in turn and replaces
// the current one. Each word loses its trailing punctuation before it is
// checked (SplitTrailingPunctuation), and so does its punctuation in front
// (SplitLeadingPunctuation); its replacement gets both back, so an empty
// replacement deletes the word and keeps the punctuation. Ignore
// All skips the word for the rest of the check; Add puts a word of more
// than one character into the user dictionary. At the end it says "Finished
// spell checking " with the scope's text and closes with 0.

#include "pagora/dialogs/BDialog.h"

#include <string>
#include <vector>

class CBSpeller;

constexpr UINT IDD_SPELL_CHECK = 279, IDS_SPELL_FINISHED = 3071, IDS_SPELL_ALL_STORIES = 3072,
               IDS_SPELL_THIS_STORY = 3073, IDS_SPELL_SELECTED_TEXT = 3074, IDS_SPELL_REPLACEMENT_UNKNOWN = 3083;
constexpr int IDC_SPELL_REPLACE = 160, IDC_SPELL_IGNORE = 1081, IDC_SPELL_IGNORE_ALL = 1082, IDC_SPELL_ADD = 1084,
              IDC_SPELL_SUGGESTIONS = 1195, IDC_SPELL_NOT_FOUND = 1192, IDC_SPELL_REPLACE_WITH = 1193;
// Scopes: all stories, the selected text; any other value is the current story.
constexpr int kSpellAllStories = 1, kSpellSelectedText = 2;

// The words a check walks: the stories of its scope as the caller sees them.
class CBSpellCheckTarget {
public:
    virtual ~CBSpellCheckTarget() = default;
    // The check's next word as the text holds it (punctuation and all), from
    // story to story; false at the end of the check.
    virtual bool NextWord(std::string& word) = 0;
    // The current word shown as the text tool's selection.
    virtual void ShowWord() = 0;
    // The current word replaced by the text: the undo list cleared first (no
    // older step may undo a range the replacement moved), the box that holds
    // it composed again, the document marked modified, the word shown again.
    virtual bool ReplaceWord(const std::string& text) = 0;
};

// Punctuation at a word's end: a printable character that is neither a
// letter nor a digit nor a space, in any script (č and é are letters).
bool IsTrailingPunctuation(char32_t c);
// Cuts the punctuation off the end of the word (UTF-8); what was cut, in
// the order the word held it.
std::string SplitTrailingPunctuation(std::string& word);
// The same at the word's start: the opening quotes and brackets a word
// of the text holds ("(twice", "\"Yes"), which the speller would not know.
std::string SplitLeadingPunctuation(std::string& word);

void RegisterSpellCheckDialog();

class CBSpellCheckDlg : public CBPropertyDialog {
public:
    CBSpellCheckDlg(CBSpeller& speller, CBSpellCheckTarget& target, int scope, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    int scope;
    std::string notFound;
    std::string replacement;
    std::string trailingPunctuation;
    std::string leadingPunctuation;
    std::vector<std::string> ignoreAll;  // for this dialog only
    std::vector<std::string> suggestions;

protected:
    void OnIgnore();
    void OnIgnoreAll();
    void OnReplace();
    void OnAdd();
    void OnSuggestion();
    void OnReplacementChange();
    DECLARE_MESSAGE_MAP()

private:
    // Stops at the next word the speller does not know, else finishes.
    void FindNext();
    void Fill(const std::string& word, const std::vector<std::string>& offered);
    void UpdateReplaceButton();
    void Finished();
    std::string Edit(int id) const;
    CBSpeller& m_speller;
    CBSpellCheckTarget& m_target;
    bool m_finished = false;
};
