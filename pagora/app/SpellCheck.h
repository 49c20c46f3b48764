#pragma once
// The Spell Check dialog's words from a document's stories (scope 1 every
// story, 2 the words of the text selected when the check began, any other
// value the text tool's story), and the creator that runs the dialog on
// them.
//
// Scope 1 goes on from the story the check started in through the others in
// the search order of Find/Replace (the header stories, and the footer
// stories, which hold one text, once), skipping the starting story. A
// replacement clears the undo list first: it records no step of its own,
// and an older step would take back a range the replacement has moved. The
// box that holds the word is composed again and the document marked
// modified. The view's spelling commands stay disabled; nothing in the
// program opens the dialog yet.

#include "pagora/dialogs/SpellCheckDlg.h"

#include <cstddef>
#include <string>
#include <vector>

class CBSpeller;
class CBStory;
class CBTextTool;
class CPubView;
class CWnd;

class CBStorySpelling : public CBSpellCheckTarget {
public:
    // The check starts in `start`, its word iterator started; scope 1 then
    // takes the stories from `next` on.
    CBStorySpelling(CPubView& view, CBTextTool& tool, int scope, CBStory& start, std::vector<CBStory*> stories,
                    size_t next);
    bool NextWord(std::string& word) override;
    void ShowWord() override;
    bool ReplaceWord(const std::string& text) override;
    // The header and footer stories changed pass their text on.
    void Finish();

private:
    CPubView& m_view;
    CBTextTool& m_tool;
    int m_scope;
    CBStory* m_start;
    CBStory* m_story;
    std::vector<CBStory*> m_stories;
    size_t m_next;
    std::vector<CBStory*> m_changedRunning;
};

// The creator: the dialog on the speller, the view and its text tool, the
// scope, the story where the check starts (its word iterator started) and,
// for scope 1, the position in StoriesInSearchOrder from which the check
// goes on; shown modally on the parent. The dialog's result.
INT_PTR RunSpellCheck(CBSpeller& speller, CPubView& view, CBTextTool& tool, int scope, CBStory& start, size_t nextStory,
                      CWnd* parent);
// The check of the text tool's story, its selection or every story with the
// application's speller; nothing without a speller or a story.
void CheckSpellingInStories(CBTextTool& tool, int scope, CWnd* parent);
