// The Find/Replace dialog's search over the stories of a document, each
// replacement one undo step.
#include "pagora/app/FindReplace.h"

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/TextActions.h"
#include "pagora/app/TextTool.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/TextSlab.h"

#include <algorithm>

namespace {

// Runs the dialog's find and replace over one story, a selection or a list of stories. Begin fixes
// the stories, SetUp hands the text and options to the current one, and NextMatch moves m_story
// along the list when a story has no more matches. A replacement is recorded for undo and its box
// recomposed at once, while changed headers and footers wait in m_changedRunning until ShowCurrent
// passes their text on.
DWORD FirstBoxKind(CBLayoutManager& layout, const CBStory& story)
{
    auto* box = dynamic_cast<CBLayoutObject*>(layout.FindObjectById(story.GetFirstFrame()));
    return box ? box->GetKind() : 0;
}

}  // namespace

std::vector<CBStory*> StoriesInSearchOrder(CBLayoutManager& layout, CBStory* current)
{
    std::vector<CBStory*> all = layout.GetStories();
    // Moves only the current story to the front and keeps the others in order: A B C D with C
    // current becomes C A B D. A story not in the list changes nothing.
    if (auto at = std::find(all.begin(), all.end(), current); at != all.end()) std::rotate(all.begin(), at, at + 1);
    std::vector<CBStory*> order;
    bool header = false, footer = false;
    for (CBStory* story : all) {
        const DWORD kind = FirstBoxKind(layout, *story);
        // Other kinds also get the footer flag here, but it is read and set only for headers and
        // footers.
        bool& seen = kind == kindTextHeader ? header : footer;
        if (kind == kindTextHeader || kind == kindTextFooter) {
            // As the current story comes first, a header or footer being edited is the one kept.
            if (seen) continue;
            seen = true;
        }
        order.push_back(story);
    }
    return order;
}

// Whatever is not a header is handled as a footer, so the list may hold only those two kinds;
// RecomposeReplaced sees to that.
void PropagateRunningText(CBLayoutManager& layout, const std::vector<CBStory*>& changed)
{
    for (CBStory* story : changed) {
        if (FirstBoxKind(layout, *story) == kindTextHeader)
            layout.PropagateHeaderText(*story);
        else
            layout.PropagateFooterText(*story);
    }
}

void RecomposeReplaced(CBLayoutManager* layout, CBPubDoc* document, const CBFoundRange& where, CBStory& story,
                       std::vector<CBStory*>& changedRunning)
{
    auto* box = layout ? dynamic_cast<CBTextSlab*>(layout->FindObjectById(where.boxId)) : nullptr;
    if (!box) return;
    scColumnInfoList redisplay;
    // Reformat fills the list of areas that the views then redraw.
    box->Reformat(&redisplay);
    UpdateViewsForRedisplay(document, redisplay);
    const DWORD kind = box->GetKind();
    if ((kind == kindTextHeader || kind == kindTextFooter) &&
        std::find(changedRunning.begin(), changedRunning.end(), &story) == changedRunning.end())
        changedRunning.push_back(&story);
}

CBStorySearch::CBStorySearch(CBTextTool& tool, int scope, CPubView& view) : m_tool(tool), m_scope(scope), m_view(view)
{}

CBLayoutManager* CBStorySearch::Layout() const
{
    return m_view.GetLayout();
}

void CBStorySearch::Begin()
{
    ClearUndo();
    m_story = m_startStory = m_tool.GetStory();
    CBLayoutManager* layout = Layout();
    if (m_scope == 1 && layout) {
        // Empty stories go before the list is built, so it holds no pointer to a removed one.
        layout->RemoveEmptyStories();
        m_stories = StoriesInSearchOrder(*layout, m_story);
        // Entry 0 is the current story, already being searched.
        m_nextStory = 1;
    }
    if (m_scope == 2 && m_tool.GetSelection() && m_story) {
        scTextLocation start, end;
        m_tool.GetSelection()->GetRange(start, end);
        m_selected = CBFoundRange{m_story->GetId(), 0, start.fParaNumber, start.fOffset, end.fParaNumber, end.fOffset};
    }
    if (m_story) m_story->EndSearch();
}

void CBStorySearch::Prepare(CBStory& story)
{
    story.SetSearchLimit(m_scope == 2 ? &m_selected : nullptr);
    story.SetSearchText(m_text, m_options.wholeWord, m_options.matchCase);
}

void CBStorySearch::SetUp(const std::string& text, bool changed, CBSearchOptions options)
{
    m_text = text;
    m_options = options;
    if (!m_story) return;
    // With unchanged text the search goes on from where it stands; the options are handed over
    // again either way.
    if (changed) m_story->EndSearch();
    Prepare(*m_story);
}

bool CBStorySearch::NextMatch()
{
    if (!m_story) return false;
    // Each further story is prepared only on entry, since SetUp reaches just the current one. With
    // three stories, entries 1 and 2 are tried, and at 3 the search ends with m_story left on the
    // last.
    while (!m_story->FindNextMatch()) {
        if (m_scope != 1 || m_nextStory >= m_stories.size()) return false;
        m_story = m_stories[m_nextStory++];
        m_story->EndSearch();
        Prepare(*m_story);
    }
    return true;
}

bool CBStorySearch::Show()
{
    CBFoundRange range;
    return m_story && m_story->FindNext(range) && m_tool.ShowFoundRange(range, TRUE);
}

bool CBStorySearch::FindNext()
{
    return NextMatch() && Show();
}

bool CBStorySearch::ReplaceAndFindNext(const std::string& replacement, bool show)
{
    if (!m_story) return false;
    CBFoundRange where;
    std::string replaced;
    // Without a current match nothing is replaced and the call only looks for the next one.
    if (m_story->FindNext(where) && m_story->SetReplaceText(replacement, &replaced)) {
        CBPubDoc* document = m_view.GetDocument();
        // The step is taken again only while it heads the list (nothing cleared it).
        if (document && m_action &&
            (document->GetUndoList().empty() || document->GetUndoList().front().get() != m_action))
            m_action = nullptr;
        if (document && !m_action) {
            // The document's list holds the action; m_action just points to it so that later
            // replacements join the same step.
            m_action = new CBReplaceTextAction;
            document->AddUndoRecord(m_action);
        }
        if (m_action) m_action->Add(where, replaced, replacement);
        RecomposeReplaced(Layout(), document, where, *m_story, m_changedRunning);
        m_replacedAny = m_story->FindNext(m_lastReplaced);  // the replacement's range
        if (show) Show();
    }
    const bool next = NextMatch();
    if (next && show) Show();
    return next;
}

void CBStorySearch::ShowCurrent()
{
    // Headers and footers changed here pass their text on to the others.
    if (CBLayoutManager* layout = Layout()) PropagateRunningText(*layout, m_changedRunning);
    m_changedRunning.clear();
    // With no match left to show, the last replacement is shown instead.
    if (!Show() && m_replacedAny) m_tool.ShowFoundRange(m_lastReplaced, TRUE);
}

void CBStorySearch::StartOver()
{
    // Ends the search both in the story it had reached and in the one it starts from again.
    if (m_story) m_story->EndSearch();
    m_story = m_startStory;
    m_nextStory = 1;
    if (m_story) m_story->EndSearch();
}

void CBStorySearch::ClearUndo()
{
    // Clearing the list drops the action it holds, so m_action must not be kept past this.
    if (CBPubDoc* document = m_view.GetDocument()) document->ClearUndoList();
    m_action = nullptr;  // the next replacement begins a step of its own
}

void FindReplaceInStories(CBTextTool& tool, int scope, CWnd* parent)
{
    CPubView* view = tool.GetView();
    if (!view || !tool.GetStory()) return;
    RegisterFindReplaceDialog();
    CBStorySearch search(tool, scope, *view);
    CBFindReplaceDlg dialog(search, scope, parent);
    dialog.DoModal();
    // Runs however the dialog was closed, so changed headers and footers are passed on after a
    // cancel too.
    search.ShowCurrent();
}
