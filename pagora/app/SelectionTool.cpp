// CBSelection: the pointer tool and the objects it has selected.
#include "pagora/app/SelectionTool.h"

#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/LayoutManager.h"

#include <algorithm>

namespace {
constexpr int kHandle = 5;  // pixels
}

BOOL CBSelection::Activate(CPubView* v)
{
    CBMouseTool::Activate(v);
    if (v && v->objectToSelect) SelectOnly(v->objectToSelect);
    return TRUE;
}

BOOL CBSelection::IsSelected(DWORD id) const
{
    return std::find(selected.begin(), selected.end(), id) != selected.end();
}

void CBSelection::InvalidateHandles(DWORD id)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    auto* object = layout ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(id)) : nullptr;
    if (!object) return;
    CRect bounds;
    view->GetObjectUpdateRect(bounds, object);
    view->InvalidateLayoutRect(CBLayoutRect(object->GetPageId(), bounds));
}

void CBSelection::Clear()
{
    const auto old = selected;
    selected.clear();
    for (DWORD id : old) InvalidateHandles(id);
}

void CBSelection::SelectOnly(DWORD id)
{
    Clear();
    Add(id);
}

void CBSelection::Add(DWORD id)
{
    if (!id || IsSelected(id)) return;
    selected.push_back(id);
    InvalidateHandles(id);
}

// Four black squares on the corners of each selected object of the page.
void CBSelection::Draw(CBDrawDC* dc, DWORD pageId)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!layout || !dc) return;
    const CSize half = dc->DeviceToLogicalSize(CSize(kHandle / 2, kHandle / 2));
    const CSize whole = dc->DeviceToLogicalSize(CSize(kHandle, kHandle));
    for (DWORD id : selected) {
        auto* object = dynamic_cast<CBLayoutObject*>(layout->FindObjectById(id));
        CRect r;
        if (!object || object->GetPageId() != pageId || !object->GetBounds(r)) continue;
        for (const CPoint& corner : {r.TopLeft(), CPoint(r.right, r.top), CPoint(r.left, r.bottom), r.BottomRight()})
            dc->FillSolidRect(corner.x - half.cx,
                              corner.y - half.cy,
                              corner.x - half.cx + whole.cx,
                              corner.y - half.cy + whole.cy,
                              RGB(0, 0, 0));
    }
}
