// Scaling one object: its limits, the step and its undo.

#include "pagora/app/ObjectScale.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

#include <algorithm>
#include <cstdlib>

// Works out how far an object may be scaled and carries the scaling out as a step that can be
// undone. ScaleLimitsOf gives the least, most and starting percentages from the object's rectangle
// and the layout's size limit for its kind. ScaleObjectBy applies a percentage exactly as given,
// so keeping it within those limits is the caller's part, and it records the factor with the
// rectangle from before. Undo puts that rectangle back, while Redo applies the factor again.
CBScaleLimits ScaleLimitsOf(CBLayoutObject& object, CBLayoutManager& layout)
{
    CBScaleLimits limits;
    const CRect r = object.GetRect();
    const CSize limit = layout.GetObjectSizeLimit(object.GetKind());
    // A line without length, or anything else without extent, has nothing to
    // measure the limits by: it opens on 100 .. 100 and cannot be scaled.
    const bool line = object.IsKind(kindLine);
    // A line may be flat in one direction, so it is refused only when both ends coincide; any
    // other object needs extent both ways.
    if (line ? r.left == r.right && r.top == r.bottom : r.left >= r.right || r.top >= r.bottom) {
        limits.least = limits.most = limits.start = 100;
        return limits;
    }
    if (line) {
        // A line can run in either direction, hence the absolute values; the floor of 1 avoids
        // division by zero for the flat one.
        const LONG dx = std::max<LONG>(1, std::labs(r.right - r.left)),
                   dy = std::max<LONG>(1, std::labs(r.bottom - r.top));
        // Only the longer direction sets a line's limits, and a tie counts as horizontal. With dy
        // = 2000 and dx = 500 the least is 49000 / 2000 = 24.
        if (dy > dx) {
            limits.most = int(limit.cy * 100 / dy);
            limits.least = int(49000 / dy);
        } else {
            limits.most = int(limit.cx * 100 / dx);
            limits.least = int(49000 / dx);
        }
    } else {
        // The edges are inclusive: left 0 and right 999 make a width of 1000.
        const LONG w = std::max<LONG>(1, r.right - r.left + 1), h = std::max<LONG>(1, r.bottom - r.top + 1);
        limits.most = int(std::min(limit.cx * 100 / w, limit.cy * 100 / h));
        // The shorter side decides the least percentage. With w = 1000 and h = 2000 the sides give
        // 50 and 25, so the least is 50.
        limits.least = std::max(int(49000.0 / double(h) + 1), int(49000.0 / double(w) + 1));
    }
    if (limits.least < 2) limits.least = 1;
    // Starts at 100 or the nearest limit: 80 when the most is 80, 120 when the least is 120.
    // Should the limits cross, the least wins.
    limits.start = std::max(std::min(100, limits.most), limits.least);
    return limits;
}

namespace {

CBPage* PageOf(CBActiveDocument* document, CBLayoutObject* object)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    return layout && object ? layout->FindPageById(object->GetPageId()) : nullptr;
}

CBLayoutObject* ObjectOf(CBActiveDocument* document, DWORD id)
{
    return document ? dynamic_cast<CBLayoutObject*>(document->FindObjectById(id)) : nullptr;
}

}  // namespace

BOOL ScaleObjectBy(CBActiveDocument* document, CBLayoutObject& object, int percent)
{
    CBPage* page = PageOf(document, &object);
    if (!page) return FALSE;
    const double factor = percent * 0.01;
    // Redrawn before and after the change, so that both the old and the new area are refreshed.
    document->UpdateAllViews(nullptr, hintRedrawObject, &object);
    const CRect before = page->ScaleObject(object.GetId(), factor);
    page->ConstrainObject(&object);
    document->UpdateAllViews(nullptr, hintRedrawObject, &object);
    document->ClearUndoList();
    document->AddUndoRecord(new CBScaleAction(object.GetId(), factor, before));
    return TRUE;
}

BOOL CBScaleAction::Undo(CBActiveDocument* document)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    // ObjectOf may return null, and PageOf answers null for a null object or document, so the one
    // test of `page` covers every case.
    CBPage* page = PageOf(document, object);
    if (!page) return FALSE;
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    // Restores the stored rectangle instead of scaling by the inverse factor, which could miss the
    // old coordinates through rounding.
    page->SetObjectRect(m_objectId, m_oldRect);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}

BOOL CBScaleAction::Redo(CBActiveDocument* document)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    CBPage* page = PageOf(document, object);
    if (!page) return FALSE;
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    page->ScaleObject(m_objectId, m_factor);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}
