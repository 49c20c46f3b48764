// The undo actions of the order commands and of quarter turns.

#include "pagora/app/LayoutActions.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/win/Resources.h"

// Undoes and redoes order changes and quarter turns, and registers the menu texts for both. The
// actions keep object and page ids instead of pointers and look them up at each run, answering
// FALSE when what they need is gone. Undo and Redo of an order change only pick a direction and a
// distance for Move, and both ways of a quarter turn go through Turn. These two change the page
// and then have the document's views redraw.
void RegisterLayoutActionStrings()
{
    RegisterStrings({{IDS_UNDO_ROTATE, "&Undo Rotate"},
                     {IDS_REDO_ROTATE, "&Redo Rotate"},
                     {IDS_UNDO_SEND_TO_BACK, "&Undo Send to Back"},
                     {IDS_REDO_SEND_TO_BACK, "&Redo Send to Back"},
                     {IDS_UNDO_SEND_BACK, "&Undo Send Back"},
                     {IDS_REDO_SEND_BACK, "&Redo Send Back"},
                     {IDS_UNDO_BRING_FORWARD, "&Undo Bring Forward"},
                     {IDS_REDO_BRING_FORWARD, "&Redo Bring Forward"},
                     {IDS_UNDO_BRING_TO_FRONT, "&Undo Bring To Front"},
                     {IDS_REDO_BRING_TO_FRONT, "&Redo Bring to Front"}});
}

namespace {

// Gives only the undo text; the constructor takes the redo text as this id plus one, so each undo
// and redo pair must keep consecutive ids.
UINT UndoTextOf(CBZOrderAction::Command command)
{
    switch (command) {
        case CBZOrderAction::bringToFront: return IDS_UNDO_BRING_TO_FRONT;
        case CBZOrderAction::bringForward: return IDS_UNDO_BRING_FORWARD;
        case CBZOrderAction::sendBack: return IDS_UNDO_SEND_BACK;
        default: return IDS_UNDO_SEND_TO_BACK;
    }
}

}  // namespace

CBZOrderAction::CBZOrderAction(Command command, DWORD objectId, DWORD pageId, int steps)
    : CBUndoAction(UndoTextOf(command), UndoTextOf(command) + 1),
      m_command(command),
      m_objectId(objectId),
      m_pageId(pageId),
      m_steps(steps)
{}

// With allTheWay the object goes to the end of the order in one call and times is ignored;
// otherwise it moves times single places. Once the page is found the answer is TRUE, even if the
// object did not move.
BOOL CBZOrderAction::Move(CBActiveDocument* document, bool up, int times, bool allTheWay)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    CBPage* page = layout ? layout->FindPageById(m_pageId) : nullptr;
    if (!page) return FALSE;
    bool moved = false;
    if (allTheWay) {
        moved = (up ? page->BringToFront(m_objectId) : page->SendToBack(m_objectId)) > 0;
    } else {
        for (int i = 0; i < times; ++i)
            moved = (up ? page->BringForward(m_objectId, TRUE) : page->SendBack(m_objectId, TRUE)) != FALSE;
    }
    if (moved) {
        CBIdArray ids;
        page->GetChildIds(ids);
        // The redraw is sent only if the page still lists the object among its children.
        for (int i = 0; i < ids.GetSize(); ++i)
            if (ids[i] == m_objectId)
                document->UpdateAllViews(nullptr, hintRedrawObject, layout->FindObjectById(m_objectId));
    }
    return TRUE;
}

BOOL CBZOrderAction::Undo(CBActiveDocument* document)
{
    // Going to the front or back is undone by counting single steps the other way: an object
    // brought forward 3 places to reach the front is sent back 3.
    switch (m_command) {
        case bringToFront: return Move(document, false, m_steps, false);
        case bringForward: return Move(document, false, 1, false);
        case sendBack: return Move(document, true, 1, false);
        default: return Move(document, true, m_steps, false);
    }
}

// Redo needs no step count for the two extremes, since it moves all the way again; the 0 passed
// there is unused.
BOOL CBZOrderAction::Redo(CBActiveDocument* document)
{
    switch (m_command) {
        case bringToFront: return Move(document, true, 0, true);
        case bringForward: return Move(document, true, 1, false);
        case sendBack: return Move(document, false, 1, false);
        default: return Move(document, false, 0, true);
    }
}

QuarterTurnAction::QuarterTurnAction(DWORD objectId, const CRect& before, const CRect& after, DWORD direction)
    : CBUndoAction(IDS_UNDO_ROTATE, IDS_REDO_ROTATE),
      m_objectId(objectId),
      m_before(before),
      m_after(after),
      m_direction(direction)
{}

BOOL QuarterTurnAction::Turn(CBActiveDocument* document, bool back)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    auto* object = layout ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(m_objectId)) : nullptr;
    // An object off its page (deleted, kept by another undo step) is gone too.
    CBPage* page = object ? layout->FindPageById(object->GetPageId()) : nullptr;
    if (!object || !page) return FALSE;
    // Sent before the turn, while the object still has its old shape and place, and again at the
    // end for the new ones.
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    // Direction 1 turns right on redo and left on undo; direction 0 does the reverse.
    const bool right = back ? m_direction == 0 : m_direction == 1;
    if (!(right ? object->RotateRight() : object->RotateLeft())) return FALSE;
    const CRect& rect = back ? m_before : m_after;
    // The stored rectangle is set after the rotation, so undo ends on exactly the rectangle
    // recorded before the turn, whatever the rotation itself left.
    page->SetObjectRect(m_objectId, rect);
    CBLayoutRect area(page->GetId(), rect);
    document->UpdateAllViews(nullptr, hintShowPageArea, &area);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}
