// The Spell Check dialog's walk through the words of a document's stories.
#include "pagora/app/SpellCheck.h"

#include "pagora/app/FindReplace.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/TextTool.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Speller.h"
#include "pagora/text/Story.h"

#include <utility>

CBStorySpelling::CBStorySpelling(CPubView& view, CBTextTool& tool, int scope, CBStory& start,
                                 std::vector<CBStory*> stories, size_t next)
    : m_view(view),
      m_tool(tool),
      m_scope(scope),
      m_start(&start),
      m_story(&start),
      m_stories(std::move(stories)),
      m_next(next)
{}

// Words come from the current story until its iterator runs dry. Scope 1 then moves to the next
// listed story and loops back to ask it, so a story without words is passed over. After false,
// m_story is null, and ShowWord and ReplaceWord do nothing.
bool CBStorySpelling::NextWord(std::string& word)
{
    while (m_story) {
        if (m_story->NextWordToCheck(word)) return true;
        m_story = nullptr;
        if (m_scope != kSpellAllStories) break;
        while (m_next < m_stories.size() && !m_story) {
            CBStory* story = m_stories[m_next++];
            // The starting story was already read to its end, so restarting its iterator would
            // offer its words twice.
            if (story == m_start) continue;
            m_story = story;
            m_story->StartSpellCheck();
        }
    }
    return false;
}

void CBStorySpelling::ShowWord()
{
    CBFoundRange range;
    if (m_story && m_story->SelectCheckedWord(range)) m_tool.ShowFoundRange(range, TRUE);
}

bool CBStorySpelling::ReplaceWord(const std::string& text)
{
    if (!m_story) return false;
    CBPubDoc* document = m_view.GetDocument();
    if (document) document->ClearUndoList();
    // The range is taken before the text changes, because RecomposeReplaced needs to know where
    // the replaced word stood.
    CBFoundRange where;
    if (!m_story->SelectCheckedWord(where) || !m_story->ReplaceWord(text)) return false;
    RecomposeReplaced(m_view.GetLayout(), document, where, *m_story, m_changedRunning);
    if (document) document->SetModifiedFlag(TRUE);
    // Selecting again comes after the recomposition, so the highlight follows the new layout.
    ShowWord();
    return true;
}

void CBStorySpelling::Finish()
{
    // Replacements only gather the changed header and footer stories; one pass at the end spreads
    // their text. Clearing the list makes a second call harmless.
    if (CBLayoutManager* layout = m_view.GetLayout()) PropagateRunningText(*layout, m_changedRunning);
    m_changedRunning.clear();
}

INT_PTR RunSpellCheck(CBSpeller& speller, CPubView& view, CBTextTool& tool, int scope, CBStory& start, size_t nextStory,
                      CWnd* parent)
{
    RegisterSpellCheckDialog();
    std::vector<CBStory*> stories;
    if (scope == kSpellAllStories && view.GetLayout()) stories = StoriesInSearchOrder(*view.GetLayout(), &start);
    CBStorySpelling words(view, tool, scope, start, std::move(stories), nextStory);
    CBSpellCheckDlg dialog(speller, words, scope, parent);
    const INT_PTR result = dialog.DoModal();
    // This runs whatever the dialog's result, since replacements made before a cancel stay in the
    // document.
    words.Finish();
    return result;
}

void CheckSpellingInStories(CBTextTool& tool, int scope, CWnd* parent)
{
    CPubView* view = tool.GetView();
    CBStory* story = tool.GetStory();
    CBSpeller* speller = GetApplicationSpeller();
    if (!view || !story || !speller) return;
    const scSelection* selected = tool.GetSelection() ? tool.GetSelection()->GetHandle() : nullptr;
    // Without a selection, scope 2 has no words to offer, so no dialog opens.
    if (scope == kSpellSelectedText && !selected) return;
    story->StartSpellCheck(scope == kSpellSelectedText ? selected : nullptr);
    RunSpellCheck(*speller, *view, tool, scope, *story, 1, parent);
}
