// CBInsertObjectAction: the undo step of a line or box a drawing tool put on a page.
#include "pagora/text/InsertObjectAction.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/BObject.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"

namespace {
// The line is matched by its exact kind before IsKind is asked about boxes. An object that passes
// neither test gets the general text.
UINT UndoTextFor(const CBObject& object)
{
    if (object.GetKind() == kindLine) return IDS_UNDO_LINE;
    return object.IsKind(kindBox) ? IDS_UNDO_BOX : IDS_UNDO;
}
UINT RedoTextFor(const CBObject& object)
{
    if (object.GetKind() == kindLine) return IDS_REDO_LINE;
    return object.IsKind(kindBox) ? IDS_REDO_BOX : IDS_REDO;
}
}  // namespace

CBInsertObjectAction::CBInsertObjectAction(UINT undoTextId, UINT redoTextId, DWORD objectId, DWORD pageId)
    : CBUndoAction(undoTextId, redoTextId),
      m_objectId(objectId),
      m_pageId(pageId)
{}

// Keeps only the ids, because the object is still on its page at this point. m_object starts
// empty, so the first call has to be Undo.
CBInsertObjectAction::CBInsertObjectAction(const CBObject& object, DWORD pageId)
    : CBInsertObjectAction(UndoTextFor(object), RedoTextFor(object), object.GetId(), pageId)
{}

CBInsertObjectAction::~CBInsertObjectAction() = default;

BOOL CBInsertObjectAction::Undo(CBActiveDocument* document)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    // A held object means the step is already undone, so a second Undo fails and leaves it held.
    if (!layout || m_object) return FALSE;
    CBObject* object = layout->DetachObject(m_objectId, m_pageId);
    if (!object) return FALSE;
    m_object.reset(object);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    return TRUE;
}

BOOL CBInsertObjectAction::Redo(CBActiveDocument* document)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    // The page is checked before release(). AttachObject returns silently when the page is
    // missing, and a released object would then have no owner.
    if (!layout || !m_object || !layout->FindPageById(m_pageId)) return FALSE;
    CBObject* object = m_object.release();
    layout->AttachObject(object, m_pageId);
    document->UpdateAllViews(nullptr, hintAddToSelection, object);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}
