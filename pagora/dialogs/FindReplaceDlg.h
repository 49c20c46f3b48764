#pragma once
// CBFindReplaceDlg, Find/Replace (template 159): Find What (1041), Replace
// With (1193), Match Case (1033), Match Whole Word Only (1189), Find Next
// (1186, the default button), Replace (1187), Replace All (1017), Done (OK)
// and Help. It knows no stories: the caller's CBFindReplaceTarget searches,
// selects, replaces and keeps the undo list. After a new find text the first
// Replace only finds; later presses replace the pending match and find the
// next. Replace All clears the undo list once, so one Undo takes it all
// back. "No (further) match" and the end of every Replace All show message
// 3049, after which the next search starts again from the beginning (the
// next Replace finds first). Done keeps both texts for the next dialog; Escape keeps the earlier
// ones. An empty Find What disables the three action buttons.

#include "pagora/dialogs/BDialog.h"

#include <string>

constexpr UINT IDD_FIND_REPLACE = 159, IDB_FIND_REPLACE = 547, IDS_SEARCH_FINISHED = 3049;
constexpr int IDC_FIND_WHAT = 1041, IDC_REPLACE_WITH = 1193, IDC_MATCH_CASE = 1033, IDC_WHOLE_WORD = 1189,
              IDC_FIND_NEXT = 1186, IDC_REPLACE = 1187, IDC_REPLACE_ALL = 1017;

struct CBSearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

// What the dialog searches: the stories of a document as the caller sees them.
class CBFindReplaceTarget {
public:
    virtual ~CBFindReplaceTarget() = default;
    // The dialog opens: the undo list cleared, the stories to search made ready.
    virtual void Begin() = 0;
    // The search text and options for the story searched now; changed: the
    // text differs from the last operation's (a pending search ends).
    virtual void SetUp(const std::string& text, bool changed, CBSearchOptions options) = 0;
    // The next match selected; false when there is none.
    virtual bool FindNext() = 0;
    // The pending match replaced (one undo step added), the next one found;
    // it is selected when show is set. False when there is no next match.
    virtual bool ReplaceAndFindNext(const std::string& replacement, bool show) = 0;
    // The last match found shown as the selection (after a Replace All).
    virtual void ShowCurrent() = 0;
    virtual void ClearUndo() = 0;
    // The search has come to its end: the next one starts again where this began.
    virtual void StartOver() = 0;
};

// The texts of the last Find/Replace closed with Done (program-wide).
std::string& RememberedFindText();
std::string& RememberedReplaceText();

void RegisterFindReplaceDialog();

class CBFindReplaceDlg : public CBPropertyDialog {
public:
    CBFindReplaceDlg(CBFindReplaceTarget& target, int scope, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int matchCase = 0;
    int wholeWord = 0;
    std::string findText;     // of the last operation of this dialog
    std::string replaceText;  // kept at Done
    int scope;
    bool buttonsEnabled = true;
    bool searchFresh = true;

protected:
    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    void OnFindChange();
    DECLARE_MESSAGE_MAP()

private:
    std::string Edit(int id) const;
    // Reads the controls and sets the target's search up; the Find What text.
    std::string SetUpSearch();
    void Finished();
    void EnableActions(bool enable);
    CBFindReplaceTarget& m_target;
};
