#pragma once
// CBThesaurusDialog: the Thesaurus dialog (template 258). It looks up the
// word in the history combo box (1063, "S&earched for:") and lists its
// meanings as "(part of speech) definition" (1213), the chosen meaning's
// synonyms (1087) and the chosen synonym in "Replace &with:" (1049). A word
// the thesaurus does not know shows "No synonyms found" in the synonyms and
// disables "&Replace" (1017); "&Search" (1084) looks up the replace-with text
// and adds it to the history, which "&Previous" (1018) walks back. Replace
// closes with OK and the chosen text, its first letter made upper-case when
// the capitalise flag is on (the looked-up word began upper-case).

#include "platform/mfc/Dialog.h"

#include <string>

class Thesaurus;

constexpr UINT IDD_THESAURUS = 258;
constexpr int IDC_TH_HISTORY = 1063, IDC_TH_MEANINGS = 1213, IDC_TH_SYNONYMS = 1087, IDC_TH_REPLACE_WITH = 1049,
              IDC_TH_SEARCH = 1084, IDC_TH_REPLACE = 1017, IDC_TH_PREVIOUS = 1018, IDC_TH_HELP = 57670;

// The template (again: the same each time).
void RegisterThesaurusDialog();

class CBThesaurusDialog : public CDialog {
public:
    CBThesaurusDialog(const Thesaurus& thesaurus, std::string word, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // The look-up of the history's current text; FALSE (the lists as they
    // were) when there is no text.
    BOOL ThesaurusLookUp();

    std::string m_word;
    std::string m_replacement;  // after Replace
    BOOL m_capitalize = FALSE;

protected:
    void OnMeaningChange();
    void OnSynonymChange();
    void OnSearch();
    void OnPrevious();
    void OnHistoryChange();
    void OnReplace();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    std::string ItemText(int id, int index) const;
    std::string Text(int id) const;
    void ShowSynonyms(int meaning);
    const Thesaurus& m_thesaurus;
};
