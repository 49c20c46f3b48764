#pragma once
// The Find/Replace dialog's search over a document's stories (scope 0 the
// text tool's story, 1 every story from it on, 2 the text selected when the
// dialog opened), and the Find/Replace command's entry point that runs the
// dialog on it.
//
// Scope 1 goes on from the current story into the others in the document's
// order; of the header stories (and of the footer stories), which all hold
// one text, only the first is searched. The replacements made since the
// undo list was last cleared (one Replace, or a whole Replace All) are one
// CBReplaceTextAction; the box that holds each is composed again and redrawn.
// A match is shown through the text tool, which keeps the undo list while it
// moves to the match's box.

#include "pagora/dialogs/FindReplaceDlg.h"
#include "pagora/text/Story.h"

#include <string>
#include <vector>

class CBReplaceTextAction;
class CBTextTool;
class CPubView;
class CBLayoutManager;
class CBPubDoc;
class CWnd;

class CBStorySearch : public CBFindReplaceTarget {
public:
    CBStorySearch(CBTextTool& tool, int scope, CPubView& view);
    void Begin() override;
    void SetUp(const std::string& text, bool changed, CBSearchOptions options) override;
    bool FindNext() override;
    bool ReplaceAndFindNext(const std::string& replacement, bool show) override;
    void ShowCurrent() override;
    void ClearUndo() override;
    void StartOver() override;

    // The stories searched in turn (scope 1), the current one first.
    const std::vector<CBStory*>& Stories() const { return m_stories; }

private:
    void Prepare(CBStory& story);
    // The story's next match, else (scope 1) the following stories'.
    bool NextMatch();
    bool Show();
    CBLayoutManager* Layout() const;

    CBTextTool& m_tool;
    int m_scope;
    CPubView& m_view;
    CBStory* m_story = nullptr;
    CBStory* m_startStory = nullptr;
    std::vector<CBStory*> m_stories;
    size_t m_nextStory = 0;
    std::string m_text;
    CBSearchOptions m_options;
    CBFoundRange m_selected;  // scope 2: the selection at the start
    CBFoundRange m_lastReplaced;
    bool m_replacedAny = false;
    CBReplaceTextAction* m_action = nullptr;  // the step in the undo list that takes the replacements
    std::vector<CBStory*> m_changedRunning;   // header or footer stories changed without the tool in them
};

// The current story, then the others in the document's order; of the
// header stories (and of the footer stories), which all hold one text, only
// the first.
std::vector<CBStory*> StoriesInSearchOrder(CBLayoutManager& layout, CBStory* current);
// The box of a replacement in the story composed again and redrawn; a
// header or footer story is noted in changedRunning (once).
void RecomposeReplaced(CBLayoutManager* layout, CBPubDoc* document, const CBFoundRange& where, CBStory& story,
                       std::vector<CBStory*>& changedRunning);
// The header and footer stories changed here pass their text on to the others.
void PropagateRunningText(CBLayoutManager& layout, const std::vector<CBStory*>& changed);

// The dialog on the text tool's stories, modal on the parent.
void FindReplaceInStories(CBTextTool& tool, int scope, CWnd* parent);
