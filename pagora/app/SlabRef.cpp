// CBSlabRef: a selected object with its document, its owner page and the
// move and resize edits that record their undo steps.

#include "pagora/app/SlabRef.h"

#include "pagora/app/SelectionActions.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"

CBSlabRef::CBSlabRef(CBLayoutObject* object, CBActiveDocument* document)
    : m_id(object ? object->GetId() : 0),
      m_document(document)
{}

CBLayoutManager* CBSlabRef::Layout() const
{
    return m_document ? m_document->GetLayoutManager() : nullptr;
}

CBLayoutObject* CBSlabRef::GetObject() const
{
    CBLayoutManager* layout = Layout();
    return layout && m_id ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(m_id)) : nullptr;
}

CRect CBSlabRef::GetRect() const
{
    CBLayoutObject* object = GetObject();
    return object ? object->GetRect() : CRect();
}

CRect CBSlabRef::GetBounds() const
{
    CBLayoutObject* object = GetObject();
    CRect bounds;
    return object && object->GetBounds(bounds) ? bounds : CRect();
}

DWORD CBSlabRef::GetPageId() const
{
    CBLayoutObject* object = GetObject();
    return object ? object->GetPageId() : 0;
}

int CBSlabRef::FindOwner() const
{
    CBLayoutManager* layout = Layout();
    const DWORD page = GetPageId();
    return layout && page ? layout->GetPageNumberById(page) : 0;
}

BOOL CBSlabRef::Move(DWORD fromPageId, DWORD toPageId, const CRect& rect) const
{
    CBLayoutManager* layout = Layout();
    CBLayoutObject* object = GetObject();
    if (!object || !layout->FindPageById(fromPageId) || !layout->FindPageById(toPageId)) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    const CRect before = layout->MoveObject(fromPageId, m_id, rect, toPageId);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    if (before.IsRectNull() && object->GetPageId() != toPageId) return FALSE;
    m_document->AddUndoRecord(new CBMoveAction(m_id, before, object->GetRect(), fromPageId, toPageId));
    return TRUE;
}

BOOL CBSlabRef::Resize(DWORD pageId, const CRect& rect) const
{
    CBLayoutManager* layout = Layout();
    CBLayoutObject* object = GetObject();
    if (!object || !layout->FindPageById(pageId)) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    const CRect before = layout->MoveObject(pageId, m_id, rect, pageId);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBSlabResizeAction(m_id, before, object->GetRect(), pageId));
    return TRUE;
}
