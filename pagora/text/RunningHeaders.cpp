// Running headers and footers: a text box of the header (or footer) kind on
// every page from the first page on, each with a story of its own holding a
// copy of the same text, and the undo steps of inserting and deleting them.
// Every footer operation is its header twin on the footer's settings.
//
// One insert and one delete step serve headers and footers: the header and
// the footer steps differ only in their menu texts and in the running set
// they work on, which the step's switch chooses. The delete step owns a copy
// of the deleted text rather than the id of a story: the stories it would
// name may go with the boxes it deletes.

#include <memory>

#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

struct CBLayoutManager::Running {
    DWORD kind;
    CRect& rect;
    BOOL& on;
    int& firstPage;
    bool header;
};

CBLayoutManager::Running CBLayoutManager::Headers()
{
    return {kindTextHeader, m_headerRect, m_headersOn, m_headerFirstPage, true};
}

CBLayoutManager::Running CBLayoutManager::Footers()
{
    return {kindTextFooter, m_footerRect, m_footersOn, m_footerFirstPage, false};
}

namespace {

CBTextSlab* RunningSlabOf(CBPage& page, bool header)
{
    return header ? page.GetHeaderSlab() : page.GetFooterSlab();
}

// Inserting headers (footers): Do takes them away, Undo puts them back.
class CBInsertRunningAction : public CBUndoAction {
public:
    CBInsertRunningAction(CBLayoutManager& layout, bool header, int firstPage)
        : CBUndoAction(header ? "&Undo Insert Header" : "&Undo Insert Footer",
                       header ? "&Redo Insert Header" : "&Redo Insert Footer"),
          m_layout(layout),
          m_header(header),
          m_firstPage(firstPage)
    {}
    BOOL Undo(CBActiveDocument* document) override
    {
        m_header ? m_layout.RemoveHeaders(FALSE) : m_layout.RemoveFooters(FALSE);
        return Repaint(document);
    }
    BOOL Redo(CBActiveDocument* document) override
    {
        m_header ? m_layout.AddHeaders(m_firstPage, FALSE) : m_layout.AddFooters(m_firstPage, FALSE);
        return Repaint(document);
    }
    static BOOL Repaint(CBActiveDocument* document)
    {
        if (document) document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
        return TRUE;
    }

private:
    CBLayoutManager& m_layout;
    bool m_header;
    int m_firstPage;
};

// Deleting headers (footers): Do puts them back with the deleted text,
// Undo takes them away again. The action owns its copy of the text.
class CBDeleteRunningAction : public CBUndoAction {
public:
    CBDeleteRunningAction(CBLayoutManager& layout, bool header, int firstPage, CBStory* copy)
        : CBUndoAction(header ? "&Undo Delete Header" : "&Undo Delete Footer",
                       header ? "&Redo Delete Header" : "&Redo Delete Footer"),
          m_layout(layout),
          m_header(header),
          m_firstPage(firstPage),
          m_copy(copy)
    {}
    ~CBDeleteRunningAction() override
    {
        if (m_copy && m_copy->GetStream()) m_copy->ClearStream(nullptr);
    }
    BOOL Undo(CBActiveDocument* document) override
    {
        if (m_header) {
            m_layout.AddHeaders(m_firstPage, FALSE);
            if (m_copy) m_layout.PropagateHeaderText(*m_copy);
        } else {
            m_layout.AddFooters(m_firstPage, FALSE);
            if (m_copy) m_layout.PropagateFooterText(*m_copy);
        }
        return CBInsertRunningAction::Repaint(document);
    }
    BOOL Redo(CBActiveDocument* document) override
    {
        m_header ? m_layout.RemoveHeaders(FALSE) : m_layout.RemoveFooters(FALSE);
        return CBInsertRunningAction::Repaint(document);
    }
    const CBStory* Copy() const { return m_copy.get(); }

private:
    CBLayoutManager& m_layout;
    bool m_header;
    int m_firstPage;
    std::unique_ptr<CBStory> m_copy;
};

}  // namespace

CBUndoAction* CBLayoutManager::AddRunning(Running running, int firstPage, BOOL undoWanted)
{
    if (running.rect.top == running.rect.bottom) return nullptr;
    for (CBPage* page : PagesInOrder()) {
        if (page->m_pageNumber < firstPage) continue;
        CreateSlab(running.rect, page->m_pageNumber, running.kind);
        page->BuildRegion();
    }
    running.on = TRUE;
    running.firstPage = firstPage;
    return undoWanted ? new CBInsertRunningAction(*this, running.header, firstPage) : nullptr;
}

CBUndoAction* CBLayoutManager::RemoveRunning(Running running, BOOL undoWanted)
{
    CBUndoAction* record = nullptr;
    std::vector<CBStory*> noted;
    bool first = true;
    for (POSITION p = m_objects.GetHeadPosition(); p;) {
        auto* object = static_cast<CBObject*>(m_objects.GetNext(p));
        if (!object || object->GetKind() != kindPage) continue;
        auto* page = static_cast<CBPage*>(object);
        CBTextSlab* slab = RunningSlabOf(*page, running.header);
        if (!slab) continue;
        CBStory* story = FindStory(slab->GetStoryId());
        if (story) noted.push_back(story);
        if (first && undoWanted) {
            CBStory* copy = nullptr;
            if (story) {
                copy = new CBStory;
                copy->CopyStream(*story);
            }
            record = new CBDeleteRunningAction(*this, running.header, running.firstPage, copy);
        }
        first = false;
        running.header ? page->RemoveHeaderSlab() : page->RemoveFooterSlab();
    }
    for (CBStory* story : noted) DeleteStory(story);
    running.on = FALSE;
    return record;
}

void CBLayoutManager::CopyRunningText(Running running, CBStory& source, CBPage& page)
{
    CBTextSlab* slab = RunningSlabOf(page, running.header);
    if (!slab) return;
    CBStory* story = FindStory(slab->GetStoryId());
    if (!story) {
        story = CreateStory();
        slab->SetStory(story->GetId());
        story->NewStream(*slab, GetStyleSpec(kHeaderFooterStyle));
    }
    if (story != &source) story->CopyStreamFrom(source, *slab);
}

void CBLayoutManager::PropagateRunningText(Running running, CBStory& source)
{
    if (!running.on) return;
    for (CBPage* page : PagesInOrder()) CopyRunningText(running, source, *page);
}

CBTextSlab* CBLayoutManager::GetRunningTemplateSlab(Running running)
{
    if (!running.on) return nullptr;
    CBPage* page = FindPageByNumberPtr(running.firstPage);
    return page ? RunningSlabOf(*page, running.header) : nullptr;
}

BOOL CBLayoutManager::PageHasRunning(Running running, int number)
{
    CBPage* page = FindPageByNumberPtr(number);
    return page && RunningSlabOf(*page, running.header) != nullptr;
}

CBUndoAction* CBLayoutManager::AddHeaders(int firstPage, BOOL undoWanted)
{
    return AddRunning(Headers(), firstPage, undoWanted);
}
CBUndoAction* CBLayoutManager::RemoveHeaders(BOOL undoWanted)
{
    return RemoveRunning(Headers(), undoWanted);
}
void CBLayoutManager::CopyHeaderText(CBStory& source, CBPage& page)
{
    CopyRunningText(Headers(), source, page);
}
void CBLayoutManager::PropagateHeaderText(CBStory& source)
{
    PropagateRunningText(Headers(), source);
}
CBTextSlab* CBLayoutManager::GetHeaderTemplateSlab()
{
    return GetRunningTemplateSlab(Headers());
}
BOOL CBLayoutManager::PageHasHeader(int number)
{
    return PageHasRunning(Headers(), number);
}
CBUndoAction* CBLayoutManager::AddFooters(int firstPage, BOOL undoWanted)
{
    return AddRunning(Footers(), firstPage, undoWanted);
}
CBUndoAction* CBLayoutManager::RemoveFooters(BOOL undoWanted)
{
    return RemoveRunning(Footers(), undoWanted);
}
void CBLayoutManager::CopyFooterText(CBStory& source, CBPage& page)
{
    CopyRunningText(Footers(), source, page);
}
void CBLayoutManager::PropagateFooterText(CBStory& source)
{
    PropagateRunningText(Footers(), source);
}
CBTextSlab* CBLayoutManager::GetFooterTemplateSlab()
{
    return GetRunningTemplateSlab(Footers());
}
BOOL CBLayoutManager::PageHasFooter(int number)
{
    return PageHasRunning(Footers(), number);
}
