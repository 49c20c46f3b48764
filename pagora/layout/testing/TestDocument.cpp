// A document and a view for tests of the layout and text code.
#include "pagora/layout/testing/TestDocument.h"

#include <cstring>

namespace layout_testing {

// Looks the page up in fShownPages; a page missing there gives FALSE and leaves origin as the
// caller set it.
BOOL TestView::GetPageOrigin(DWORD pageId, POINT& origin)
{
    auto page = fShownPages.find(pageId);
    if (page == fShownPages.end()) return FALSE;
    origin = page->second;
    return TRUE;
}

// Keeps the document that was active before so that the destructor can put it back; nested test
// documents must therefore go in reverse order of their making.
TestDocument::TestDocument() : fPrevious(SetActiveDocument(this)) {}

TestDocument::~TestDocument()
{
    SetActiveDocument(fPrevious);
}

void TestDocument::UpdateAllViews(CBPageView* sender, LPARAM hint, CObject* hintObject)
{
    // Page and rectangle are copied now, so a later change to the area does not alter the record.
    HintCall call{hint, hintObject, 0, CRect()};
    if (auto* area = dynamic_cast<CBLayoutRect*>(hintObject)) {
        call.pageId = area->m_pageId;
        call.rect = area->m_rect;
    }
    fHints.push_back(call);
    if (sender != &fView) fView.fUpdates.push_back(call);
}

void TestDocument::AddUndoRecord(CBUndoAction* action)
{
    fUndoList.emplace_front(action);
    fModified = true;
}

const char* TestDocument::InternFontName(const char* name)
{
    for (const std::string& stored : fFontNames)
        if (stored == name) return stored.c_str();
    // A list never moves its elements, so pointers handed out earlier stay valid as names are
    // added.
    return fFontNames.emplace_back(name).c_str();
}

int TestDocument::GetPageNumberOf(const void* frame)
{
    auto page = fFramePages.find(frame);
    return page == fFramePages.end() ? 0 : page->second;
}

BOOL TestDocument::UndoCommand()
{
    // The action stays at the front, so a second call redoes it.
    return fUndoList.empty() ? FALSE : fUndoList.front()->Toggle(this);
}

CBObject* TestDocument::FindObjectById(DWORD id)
{
    auto found = fObjects.find(id);
    return found == fObjects.end() ? nullptr : found->second;
}

}  // namespace layout_testing
