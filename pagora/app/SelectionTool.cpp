// The select tool: picking, the tracker's frames and handles, moves, resizes
// and nudges of the selection, and the hand-over of guide drags.

#include "pagora/app/SelectionTool.h"

#include "pagora/app/GuideTool.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/TextSlab.h"

#include <algorithm>

namespace {
constexpr LONG kMinimumTracked = 490;  // twips, as the drawing tools make them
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

CBLayoutObject* CBSelection::Object(DWORD id) const
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    return layout ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(id)) : nullptr;
}

void CBSelection::InvalidateHandles(DWORD id)
{
    CBLayoutObject* object = Object(id);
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

void CBSelection::Refresh()
{
    for (DWORD id : selected) InvalidateHandles(id);
}

CRect CBSelection::DeviceRectOf(CBLayoutObject* object) const
{
    CRect r;
    if (!object || !object->GetBounds(r)) return CRect();
    CPoint a, b;
    view->PagePointToDevice(a, object->GetPageId(), r.TopLeft());
    view->PagePointToDevice(b, object->GetPageId(), r.BottomRight());
    return CRect(a, b);
}

BOOL CBSelection::PrepareTracker()
{
    shown.clear();
    if (!view || !view->m_hWnd) return FALSE;
    std::vector<CRect> rects;
    CRect all;
    for (DWORD id : selected) {
        CBLayoutObject* object = Object(id);
        if (!object || !view->IsObjectOnShownPage(id)) continue;
        const CRect r = DeviceRectOf(object);
        rects.push_back(r);
        shown.push_back(id);
        all = rects.size() == 1 ? r
                                : CRect(std::min(all.left, r.left),
                                        std::min(all.top, r.top),
                                        std::max(all.right, r.right),
                                        std::max(all.bottom, r.bottom));
    }
    if (rects.empty()) return FALSE;
    CBSlabTracker& t = tracker;
    t.m_rect = all;
    t.SetSelection(rects);
    t.SetHandleStyle(rects.size() == 1 ? int(Object(shown.front())->GetClassCode()) : 0);
    t.horizontalGuides.clear();
    t.verticalGuides.clear();
    const DWORD pages[2] = {view->GetLeftPageId(), view->GetDisplayMode() <= 2 ? view->GetRightPageId() : 0};
    const CRect areas[2] = {view->GetLeftFrame().deviceRect, view->GetRightFrame().deviceRect};
    for (DWORD page : pages) {
        CRect band;
        if (!page) continue;
        if (view->GetHorizontalGuideRect(band, page)) t.horizontalGuides.push_back(band);
        if (view->GetVerticalGuideRect(band, page)) t.verticalGuides.push_back(band);
    }
    t.pageAreaA = t.pageBoundsA = areas[0];
    t.pageAreaB = t.pageBoundsB = pages[1] ? areas[1] : CRect();
    const DWORD home = Object(shown.front())->GetPageId();
    t.bounds = home == pages[1] && pages[1] ? t.pageBoundsB : t.pageBoundsA;
    t.clampMode = 0;
    CBDrawDC dc(view);
    const CSize least = dc.LogicalToDeviceSize(CSize(kMinimumTracked, kMinimumTracked));
    t.minimumSize = least;
    t.maximumSize = t.bounds.Size();
    return TRUE;
}

// Handles, frames: drawn once, with the page the first selected object is on.
void CBSelection::Draw(CBDrawDC* dc, DWORD pageId)
{
    if (!dc || selected.empty() || CBSlabTracker::Active() == &tracker || !PrepareTracker()) return;
    CBLayoutObject* first = Object(shown.front());
    if (!first || first->GetPageId() != pageId) return;
    tracker.Draw(dc);
}

int CBSelection::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    if (!view || !view->m_hWnd) return 0;
    if (SetGuideCursor(GuideHitAtCursor(view))) return 1;
    if (CBSlabTracker::Active() != &tracker && PrepareTracker() && tracker.SetCursor(view, hitTest)) return 1;
    return 0;
}

int CBSelection::OnLButtonDown(UINT flags, int x, int y)
{
    if (!view) return 0;
    const CPoint point(x, y);
    const int number = view->PageAtPoint(x, y);
    if (const int guide = GuideHitAt(view, point)) {
        CPubView* v = view;
        v->guideTool.SetDragMode(guide, x, y);
        v->SetMouseTool(&v->guideTool);
        return 1;
    }
    tracker.proportional = (flags & MK_SHIFT) ? TRUE : FALSE;
    if (PrepareTracker() && tracker.HitTest(point) >= 0) {
        TrackSelection(point, 0);
        return 1;
    }
    CBLayoutObject* object = number > 0 ? view->ObjectAtPoint(number, x, y) : nullptr;
    if (!object) {
        Clear();
        return 1;
    }
    SelectOnly(object->GetId());
    view->UpdateWindow();
    if (PrepareTracker() && tracker.HitTest(point) >= 0) TrackSelection(point, 0);
    return 1;
}

int CBSelection::OnLButtonDblClk(UINT, int x, int y)
{
    if (!view) return 0;
    const int number = view->PageAtPoint(x, y);
    CBLayoutObject* object = number > 0 ? view->ObjectAtPoint(number, x, y) : nullptr;
    auto* slab = dynamic_cast<CBTextSlab*>(object);
    if (!slab) return 0;
    CPubView* v = view;
    Clear();
    v->SetMouseTool(&v->textTool);
    v->textTool.ActivateAt(slab, x, y);
    return 1;
}

int CBSelection::OnKeyDown(UINT key, UINT, UINT)
{
    // Without a shown selection the arrows are the view's, which scrolls with them.
    if (!view || selected.empty() || key < VK_LEFT || key > VK_DOWN || !PrepareTracker()) return 0;
    TrackSelection(tracker.m_rect.CenterPoint(), key);
    return 1;
}

void CBSelection::TrackSelection(CPoint point, UINT key)
{
    std::vector<CRect> before;
    tracker.GetSelectionRects(before);
    const int handle = key ? CRectTracker::hitMiddle : tracker.HitTest(point);
    tracker.trackMode = key ? 2 : 1;
    tracker.startKey = key;
    if (!tracker.Track(view, point, FALSE, view)) return;
    ApplyTrack(before, tracker.IsGroup() ? CRectTracker::hitMiddle : handle);
}

void CBSelection::ApplyTrack(const std::vector<CRect>& before, int handle)
{
    CBLayoutManager* layout = view->GetLayout();
    CBPubDoc* doc = view->GetDocument();
    if (!layout || !doc) return;
    std::vector<CRect> after;
    tracker.GetSelectionRects(after);
    if (!tracker.IsGroup()) after = {tracker.m_rect};
    after.resize(before.size());
    // The page the selection lands on: the one under its middle, else its own.
    CRect whole = tracker.m_rect;
    whole.NormalizeRect();
    const int landing = view->PageAtPoint(whole.CenterPoint().x, whole.CenterPoint().y);
    const DWORD landingId = landing > 0 ? layout->GetPageIdByNumber(landing) : 0;
    for (size_t i = 0; i < shown.size() && i < before.size(); ++i) {
        CBLayoutObject* object = Object(shown[i]);
        CRect old;
        if (!object || !object->GetRect(old)) continue;
        const DWORD from = object->GetPageId();
        const DWORD to = landingId ? landingId : from;
        CRect device = after[i];
        device.NormalizeRect();
        CRect placed;
        if (handle == CRectTracker::hitMiddle) {
            // A move keeps the size in twips; only the corner goes through pixels.
            CPoint corner;
            view->DeviceToPage(corner, to, device.TopLeft());
            placed = CRect(corner.x, corner.y, corner.x + old.Width(), corner.y + old.Height());
        } else {
            // A resize: only the edges that moved go through pixels, the others stay to the twip.
            CRect converted;
            view->DeviceRectToPage(converted, to, device);
            const CRect& was = before[i];
            placed = old;
            if (device.left != was.left) placed.left = converted.left;
            if (device.top != was.top) placed.top = converted.top;
            if (device.right != was.right) placed.right = converted.right;
            if (device.bottom != was.bottom) placed.bottom = converted.bottom;
        }
        if (placed == old && to == from) continue;
        doc->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRedrawObject, object);
        layout->MoveObject(from, object->GetId(), placed, to);
        doc->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRedrawObject, object);
        doc->SetModifiedFlag(TRUE);
    }
    Refresh();
}
