// The undo steps of moves and resizes made with the select tool.

#include "pagora/app/SelectionActions.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/win/Resources.h"

// Undoes and redoes moves and resizes by putting an object back at a recorded page and rectangle.
// Both directions run through Place, which differs only in the page and rectangle it is given. An
// action holds the object's id rather than a pointer and looks the object up on each run, so an
// object deleted meanwhile gives FALSE instead of a dangling pointer.
void RegisterSelectionActionStrings()
{
    RegisterStrings({{IDS_UNDO_MOVE, "&Undo Move"},
                     {IDS_REDO_MOVE, "&Redo Move"},
                     {IDS_UNDO_RESIZE, "&Undo Resize"},
                     {IDS_REDO_RESIZE, "&Redo Resize"}});
}

CBMoveAction::CBMoveAction(DWORD objectId, const CRect& before, const CRect& after, DWORD pageBefore, DWORD pageAfter)
    : CBUndoAction(IDS_UNDO_MOVE, IDS_REDO_MOVE),
      m_objectId(objectId),
      m_before(before),
      m_after(after),
      m_pageBefore(pageBefore),
      m_pageAfter(pageAfter)
{}

// For actions with their own menu texts that stay on one page: the same page id serves both
// directions.
CBMoveAction::CBMoveAction(UINT undoText, UINT redoText, DWORD objectId, const CRect& before, const CRect& after,
                           DWORD pageId)
    : CBUndoAction(undoText, redoText),
      m_objectId(objectId),
      m_before(before),
      m_after(after),
      m_pageBefore(pageId),
      m_pageAfter(pageId)
{}

namespace {

// A text box whose story runs through other boxes: its move may reflow them all.
bool InLongerStory(CBLayoutManager& layout, CBLayoutObject* object)
{
    auto* slab = dynamic_cast<CBTextSlab*>(object);
    if (!slab || !slab->HasStory()) return false;
    CBStory* story = layout.FindStory(slab->GetStoryId());
    // A story with a single box cannot push text into another one, so it does not count.
    return story && story->Frames().size() > 1;
}

}  // namespace

BOOL CBMoveAction::Place(CBActiveDocument* document, DWORD pageId, const CRect& rect)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    auto* object = layout ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(m_objectId)) : nullptr;
    // Both the page the object is on now and the page it goes to must exist; nothing has been
    // changed or redrawn when this fails.
    if (!object || !layout->FindPageById(object->GetPageId()) || !layout->FindPageById(pageId)) return FALSE;
    // Sent before the move, while the object still has its old rectangle, so that the place it
    // leaves is repainted too.
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    // The source is the page the object is on now, not the one recorded in the action.
    layout->MoveObject(object->GetPageId(), m_objectId, rect, pageId);
    CBLayoutRect area(pageId, rect);
    document->UpdateAllViews(nullptr, hintShowPageArea, &area);
    if (InLongerStory(*layout, object))
        document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    else
        document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}
