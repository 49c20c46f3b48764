// The select tool: picking and Shift-picking, the tracker made ready for a
// move or a resize, the drag's result as one undo step, arrow nudges, Tab,
// Enter and double click, the link markers and the hand-over of guide drags.
// The right button's menu is in SelectionMenu.cpp.

#include "pagora/app/SelectionTool.h"

#include "pagora/app/GuideTool.h"
#include "pagora/app/ObjectDialogs.h"
#include "pagora/app/OverflowQuestion.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"

#include <algorithm>

namespace {
// Ties the selection list to what the view shows of it: the tracker's frame and handles, and the
// link markers. PrepareTracker rebuilds shown, shownRects and shownBounds side by side from the
// list, and drawing, hit tests and drags rely on it having answered TRUE just before. A press, or
// an arrow key, runs Track, which hands the finished frame to MoveTracked or ApplyResize; these
// convert it from pixels to twips and pass it to the list, which does the undo work. Changes to
// the selection invalidate the old handles and markers as well as the new.
constexpr LONG kLeastSide = 490;  // twips: no resize makes an object smaller
constexpr int kMarkerSlack = 2;   // pixels around a marker's flag that still hit it

// The first rectangle is copied, since a merge with the empty start would pull in the point 0, 0.
// UnionRect is not used because it ignores empty rectangles, and a line's may have no width or
// height.
CRect UnionOf(const std::vector<CRect>& rects)
{
    CRect all;
    for (size_t i = 0; i < rects.size(); ++i)
        all = i == 0 ? rects[i]
                     : CRect(std::min(all.left, rects[i].left),
                             std::min(all.top, rects[i].top),
                             std::max(all.right, rects[i].right),
                             std::max(all.bottom, rects[i].bottom));
    return all;
}

// An empty limit means that there is no page, and it has to stay empty. Otherwise the limit grows
// to take in the frame: 100 to 500 with a frame from 80 to 300 becomes 80 to 500.
CRect Covering(CRect limit, const CRect& all)
{
    if (limit.IsRectEmpty()) return limit;
    limit.left = std::min(limit.left, all.left);
    limit.top = std::min(limit.top, all.top);
    limit.right = std::max(limit.right, all.right);
    limit.bottom = std::max(limit.bottom, all.bottom);
    return limit;
}

bool KeyHeld(int key)
{
    return ::GetAsyncKeyState(key) != 0;
}

// The rectangle less the margins by which `bounds` reaches beyond `rect`.
CRect LessMargins(CRect tracked, const CRect& rect, const CRect& bounds)
{
    // Turns a tracked frame, which runs around the bounds, back into the object's own rectangle.
    // With the rectangle's left at 100 and the bounds' at 90, a tracked left of 200 becomes 210.
    tracked.left += rect.left - bounds.left;
    tracked.top += rect.top - bounds.top;
    tracked.right -= bounds.right - rect.right;
    tracked.bottom -= bounds.bottom - rect.bottom;
    return tracked;
}
}  // namespace

CBPubDoc* CBSelection::Document() const
{
    return view ? view->GetDocument() : nullptr;
}

CBLayoutObject* CBSelection::Object(DWORD id) const
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    // The cast gives null both for an id that is gone and for one that is not a layout object, so
    // callers must test the result.
    return layout ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(id)) : nullptr;
}

BOOL CBSelection::Activate(CPubView* v)
{
    CBMouseTool::Activate(v);
    list.clear();
    // Set before Select, because the list's references are looked up through this document.
    list.SetDocument(v ? v->GetDocument() : nullptr);
    if (v && v->objectToSelect) Select(v->objectToSelect);
    return TRUE;
}

BOOL CBSelection::Deactivate()
{
    Clear();
    // Clear returns at once on an empty list, so a rectangle left over from earlier is erased
    // here.
    if (view && view->m_hWnd && !tracker.m_rect.IsRectEmpty()) view->InvalidateRect(&tracker.m_rect, TRUE);
    tracker.m_rect.SetRectEmpty();
    linkMarkers.clear();
    // The view stays known: the other tools' new objects are selected here
    // (hints 8 and 10) while they are current, to be shown when this returns.
    return TRUE;
}

// ---- the list ----

void CBSelection::InvalidateHandles(DWORD id)
{
    CBLayoutObject* object = Object(id);
    if (!object || !view) return;
    // With a document the hint reaches all its views, which matters when the page is open in more
    // than one. Otherwise just this view's part is invalidated.
    if (CBPubDoc* doc = Document())
        doc->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRedrawObject, object);
    else {
        CRect bounds;
        view->GetObjectUpdateRect(bounds, object);
        view->InvalidateLayoutRect(CBLayoutRect(object->GetPageId(), bounds));
    }
}

void CBSelection::Clear()
{
    if (list.empty()) return;
    const bool window = view && view->m_hWnd;
    if (window && !tracker.m_rect.IsRectEmpty()) {
        CRect r = tracker.m_rect;
        r.InflateRect(1, 1);
        view->InvalidateRect(&r, TRUE);
    }
    tracker.m_rect.SetRectEmpty();
    // The ids are copied and the list emptied before anything is invalidated, so that a repaint
    // finds no selection and draws no handles.
    const auto old = list.Ids();
    list.clear();
    for (DWORD id : old) InvalidateHandles(id);
    // With the list already empty the rebuilt markers are none, so this erases the old ones.
    if (window) InvalidateLinkMarkers();
}

void CBSelection::Select(DWORD id)
{
    // An id that is 0 or finds no object therefore leaves nothing selected.
    Clear();
    AddObject(id);
}

BOOL CBSelection::AddObject(DWORD id)
{
    if (!view || !view->m_hWnd) return FALSE;
    // TRUE here means that nothing was left to do, not that the object was added. FALSE is kept
    // for a view without a window.
    if (!id || list.Contains(id) || !Object(id)) return TRUE;
    if (!list.GetDocument()) list.SetDocument(view->GetDocument());
    list.Add(id);
    // The objects already selected are redrawn too: a second object turns the single object's
    // handle style into the group's.
    for (DWORD each : list.Ids()) InvalidateHandles(each);
    PrepareTracker();
    InvalidateLinkMarkers();
    return TRUE;
}

BOOL CBSelection::RemoveObject(DWORD id)
{
    if (!list.Contains(id)) return FALSE;
    if (view && view->m_hWnd && !tracker.m_rect.IsRectEmpty()) {
        CRect r = tracker.m_rect;
        r.InflateRect(1, 1);
        view->InvalidateRect(&r, TRUE);
    }
    list.Remove(id);
    InvalidateHandles(id);
    // The remaining objects may go from group handles back to single ones. The tracker's rectangle
    // is not recomputed here; the next PrepareTracker does that.
    for (DWORD each : list.Ids()) InvalidateHandles(each);
    if (list.empty()) tracker.m_rect.SetRectEmpty();
    InvalidateLinkMarkers();
    return TRUE;
}

void CBSelection::Refresh()
{
    for (DWORD id : list.Ids()) InvalidateHandles(id);
}

void CBSelection::SelectAll()
{
    Clear();
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!layout || !view->m_hWnd) return;
    const DWORD page =
        view->GetActiveSide() == 1 && view->GetRightPageId() ? view->GetRightPageId() : view->GetLeftPageId();
    CBPage* p = layout->FindPageById(page);
    CBIdArray ids;
    if (!p || !p->GetChildIds(ids)) return;
    if (!list.GetDocument()) list.SetDocument(view->GetDocument());
    // Added straight to the list, so that redrawing and preparing the tracker happen once
    // afterwards and not for each object, as AddObject would do.
    for (int i = 0; i < ids.GetSize(); ++i)
        if (Object(ids[i])) list.Add(ids[i]);
    Refresh();
    PrepareTracker();
    InvalidateLinkMarkers();
}

namespace {
// The ids of the page's layout objects, bottom first.
std::vector<DWORD> StackOf(CBLayoutManager* layout, DWORD pageId)
{
    std::vector<DWORD> out;
    CBPage* page = layout ? layout->FindPageById(pageId) : nullptr;
    CBIdArray ids;
    if (page && page->GetChildIds(ids))
        for (int i = 0; i < ids.GetSize(); ++i)
            if (dynamic_cast<CBLayoutObject*>(layout->FindObjectById(ids[i]))) out.push_back(ids[i]);
    return out;
}
}  // namespace

// Tab: the object just below the first selected one (the topmost after the
// bottom one); Ctrl+Tab the one just above (the bottom one after the top).
void CBSelection::SelectNext()
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!layout) return;
    const DWORD page = list.empty() ? (view->GetActiveSide() == 1 && view->GetRightPageId() ? view->GetRightPageId()
                                                                                            : view->GetLeftPageId())
                                    : list.At(0).GetPageId();
    const auto stack = StackOf(layout, page);
    if (stack.empty()) return;
    // The topmost is the answer when nothing is selected, when the first selected object is the
    // bottom one, and when it is not in the stack. With a stack of 3, 7, 9, the step from 9 goes
    // to 7 and from 3 to 9.
    DWORD next = stack.back();
    if (!list.empty()) {
        const auto at = std::find(stack.begin(), stack.end(), list.Ids().front());
        if (at != stack.end() && at != stack.begin()) next = *(at - 1);
    }
    Select(next);
}

void CBSelection::SelectPrevious()
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!layout) return;
    const DWORD page = list.empty() ? (view->GetActiveSide() == 1 && view->GetRightPageId() ? view->GetRightPageId()
                                                                                            : view->GetLeftPageId())
                                    : list.At(0).GetPageId();
    const auto stack = StackOf(layout, page);
    if (stack.empty()) return;
    DWORD next = stack.back();
    if (!list.empty()) {
        const auto at = std::find(stack.begin(), stack.end(), list.Ids().front());
        // The mirror of SelectNext: with a stack of 3, 7, 9, the step from 7 goes to 9 and from 9
        // round to 3. An empty selection starts at the topmost here as well.
        next = at == stack.end() || at + 1 == stack.end() ? stack.front() : *(at + 1);
    }
    Select(next);
}

// ---- what is selected ----

BOOL CBSelection::AnyHasFlags(DWORD mask) const
{
    for (size_t i = 0; i < list.size(); ++i)
        if (CBLayoutObject* object = list.At(i).GetObject(); object && object->Can(mask)) return TRUE;
    return FALSE;
}

DWORD CBSelection::GetCommonKind() const
{
    if (list.empty()) return 0;
    // Starts with all bits set, so that the first object's kind passes through the & unchanged. If
    // no object resolves, the value is still all ones and is turned into 0 below.
    DWORD kind = ~DWORD(0);
    for (size_t i = 0; i < list.size(); ++i)
        if (CBLayoutObject* object = list.At(i).GetObject()) kind &= object->GetKind();
    return kind == ~DWORD(0) ? 0 : kind;
}

int CBSelection::GetKindClass() const
{
    // Unlike the list's GetSelectionClass, several objects of one kind keep their class: two lines
    // give 1 here and 7 there.
    return KindClassOf(GetCommonKind());
}

CRect& CBSelection::GetBounds(CRect& out)
{
    std::vector<CRect> rects;
    for (size_t i = 0; i < list.size(); ++i)
        if (list.At(i).GetObject()) rects.push_back(list.At(i).GetRect());
    out = UnionOf(rects);
    return out;
}

BOOL CBSelection::GetScrollArea(CRect& out)
{
    if (list.empty() || !view || tracker.m_rect.IsRectEmpty()) return FALSE;
    CRect r = tracker.m_rect;
    // Forty pixels are added around the frame before the conversion, so the margin is the same on
    // screen at any zoom.
    r.InflateRect(40, 40);
    view->DeviceRectToPage(out, list.At(0).GetPageId(), r);
    return TRUE;
}

// Text boxes and mastheads show their four corners like boxes (a text box's
// own handle style would give all eight); everything else shows its own.
int CBSelection::HandleStyleOf(CBLayoutObject* object)
{
    if (!object) return 0;
    const DWORD kind = object->GetKind();
    if (kind == kindText || kind == kindTextMasthead) return 3;
    return int(object->GetClassCode());
}

// ---- the tracker ----

CRect CBSelection::DeviceRectOf(const CRect& pageRect, DWORD pageId) const
{
    CPoint a, b;
    view->PagePointToDevice(a, pageId, pageRect.TopLeft());
    view->PagePointToDevice(b, pageId, pageRect.BottomRight());
    return CRect(a, b);
}

CRect CBSelection::LimitOf(DWORD pageId, bool wholePage) const
{
    CBLayoutManager* layout = view->GetLayout();
    CBPage* page = layout && pageId ? layout->FindPageById(pageId) : nullptr;
    if (!page) return CRect();
    LONG w = 0, h = 0;
    page->GetPageSize(&w, &h);
    CRect area = wholePage ? CRect(0, 0, w, h) : page->GetMarginRect();
    // Margins that leave no live area fall back to the whole page. An empty result means that
    // there is no limit to apply.
    if (area.IsRectEmpty()) area = CRect(0, 0, w, h);
    if (area.IsRectEmpty()) return CRect();
    return DeviceRectOf(area, pageId);
}

BOOL CBSelection::PrepareTracker(BOOL onHandle, UINT flags)
{
    // Emptied before any test, so a FALSE answer leaves no old entries behind. Code that reads
    // shown.front() must have had TRUE first.
    shown.clear();
    shownRects.clear();
    shownBounds.clear();
    if (!view || !view->m_hWnd) return FALSE;
    for (DWORD id : list.Ids()) {
        CBLayoutObject* object = Object(id);
        // Objects off the shown pages are left out, so shown can be shorter than the list.
        // MoveTracked checks for that before it moves anything.
        if (!object || !view->IsObjectOnShownPage(id)) continue;
        CRect rect = object->GetRect(), bounds;
        rect.NormalizeRect();
        if (!object->GetBounds(bounds)) bounds = rect;
        bounds.NormalizeRect();
        shown.push_back(id);
        shownRects.push_back(rect);
        shownBounds.push_back(bounds);
    }
    if (shown.empty()) return FALSE;
    CBLayoutObject* first = Object(shown.front());
    const DWORD page = first->GetPageId();
    const bool single = shown.size() == 1;
    const CRect allRects = UnionOf(shownRects), allBounds = UnionOf(shownBounds);
    // How far the bounds, with frame and all, reach beyond the object on each side. A rectangle
    // from 100 to 500 with bounds from 90 to 520 has 10 on the left and 20 on the right.
    frameMargins = CRect(allRects.left - allBounds.left,
                         allRects.top - allBounds.top,
                         allBounds.right - allRects.right,
                         allBounds.bottom - allRects.bottom);
    std::vector<CRect> device;
    for (const CRect& b : shownBounds) device.push_back(DeviceRectOf(b, page));
    CBSlabTracker& t = tracker;
    t.m_nStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
    t.SetSelection(device);
    t.m_rect = UnionOf(device);
    const int handles = single ? HandleStyleOf(first) : 0;
    t.SetHandleStyle(handles);

    // Proportions: never for lines, with Ctrl for boxes and text boxes,
    // without it for pictures, headers and footers, always for a group.
    const bool ctrl = (flags & MK_CONTROL) != 0 || KeyHeld(VK_CONTROL);
    switch (list.GetSelectionClass()) {
        case 2:
        case 3: t.proportional = ctrl; break;
        case 4:
        case 5:
        case 6: t.proportional = !ctrl; break;
        case 7: t.proportional = TRUE; break;
        default: t.proportional = FALSE; break;
    }

    CBDrawDC dc(view);
    const CSize pixel = dc.DeviceToLogicalSize(CSize(1, 1));
    // Kept at 1 or more for a zoom at which a pixel covers less than a twip. The list gets the
    // same value because its Move uses it as the threshold for a real move.
    pixelSize = list.pixelSize = CSize(std::max<LONG>(1, pixel.cx), std::max<LONG>(1, pixel.cy));
    CSize least(0, 0);
    if (single) {
        // The least size plus the frame, in whole pixels that cover it.
        const CSize logical(kLeastSide + frameMargins.left + frameMargins.right,
                            kLeastSide + frameMargins.top + frameMargins.bottom);
        // The conversion may round down, so the loops below add pixels until the size is covered.
        // With 500 twips wanted and 15 to the pixel, 33 pixels give 495 and are raised to 34.
        least = dc.LogicalToDeviceSize(logical);
        while (dc.DeviceToLogicalSize(CSize(least.cx, 0)).cx < logical.cx) ++least.cx;
        while (dc.DeviceToLogicalSize(CSize(0, least.cy)).cy < logical.cy) ++least.cy;
        // A line is thin across; only its length has a least size.
        if (handles == 1) least.cy = 0;
        if (handles == 2) least.cx = 0;
    }
    t.minimumSize = least;
    CBLayoutManager* layout = view->GetLayout();
    const CSize limit = layout && single ? layout->GetObjectSizeLimit(first->GetKind()) : CSize(0, 0);
    t.maximumSize = limit.cx > 0 ? dc.LogicalToDeviceSize(limit) : CSize(0, 0);

    // Limits: whole pages for text boxes and mastheads, live areas for the rest.
    const bool whole = list.GetSelectionClass() == 2;
    const bool two = view->GetDisplayMode() == 1 || view->GetDisplayMode() == 2;
    const DWORD rightPage = two ? view->GetRightPageId() : 0;
    CRect left = LimitOf(view->GetLeftPageId(), whole), right = LimitOf(rightPage, whole);
    // rightPage is 0 when one page is shown, and the second test keeps that from counting as a
    // match.
    CRect own = page == rightPage && rightPage ? right : left;
    // A move may end on the facing page and gets limits for both. A resize keeps to the object's
    // own page.
    if (!onHandle) {
        if (!single) {
            own = Covering(own, t.m_rect);
            const CRect l = Covering(left, t.m_rect), r = Covering(right, t.m_rect);
            // A group that already hangs out of its area widens the limits, but not at the edges
            // where the two pages face each other. With areas of 0 to 400 and 420 to 820 and a
            // group from 380 to 450, those inner edges stay at 400 and 420.
            if (two && !left.IsRectEmpty())
                left = CRect(l.left, l.top, left.right, l.bottom);
            else
                left = l;
            if (two && !right.IsRectEmpty())
                right = CRect(right.left, r.top, r.right, r.bottom);
            else
                right = r;
        }
        if (!own.IsRectEmpty()) t.bounds = own;
        t.pageBoundsA = left;
        t.pageBoundsB = right;
        t.pageAreaA = view->GetLeftFrame().deviceRect;
        t.pageAreaB = rightPage ? view->GetRightFrame().deviceRect : CRect();
    } else {
        if (!own.IsRectEmpty()) t.bounds = own;
        t.pageBoundsA = t.pageBoundsB = t.pageAreaA = t.pageAreaB = CRect();
    }
    t.clampMode = single ? first->GetConfinement() : 0;

    t.horizontalGuides.clear();
    t.verticalGuides.clear();
    // Both view settings must be on. The lists were emptied just above, so guides switched off or
    // moved since the last call leave nothing behind.
    if (view->GetShowGuides() && view->GetSnapToGuides()) {
        CRect band;
        if (view->GetHorizontalGuideRect(band, page)) t.horizontalGuides.push_back(band);
        if (view->GetVerticalGuideRect(band, page)) t.verticalGuides.push_back(band);
    }
    return TRUE;
}

void CBSelection::SetTrackLimits()
{
    // Sets one limit spanning both shown pages. PrepareTracker writes the same bounds and clamp
    // mode, so calling it afterwards replaces what is set here.
    if (list.empty() || !view || !view->m_hWnd) return;
    const int kind = GetKindClass();
    const bool liveAreas = kind == 1 || kind == 3 || kind == 4;
    const bool two = view->GetDisplayMode() == 1 || view->GetDisplayMode() == 2;
    const CRect left = LimitOf(view->GetLeftPageId(), !liveAreas);
    const CRect right = two ? LimitOf(view->GetRightPageId(), !liveAreas) : CRect();
    CRect both = left.IsRectEmpty() ? right : left;
    if (!left.IsRectEmpty() && !right.IsRectEmpty()) both.UnionRect(left, right);
    if (both.IsRectEmpty()) return;
    tracker.bounds = both;
    tracker.clampMode = liveAreas ? 1 : 0;
}

void CBSelection::Draw(CBDrawDC* dc, DWORD pageId)
{
    // While this tracker is in a drag, PrepareTracker must not run, as it would put the frame back
    // to where the drag began.
    if (!dc || list.empty() || CBSlabTracker::Active() == &tracker || !PrepareTracker()) return;
    CBLayoutObject* first = Object(shown.front());
    // Views draw page by page, so the frame is drawn with the page that holds the first shown
    // object and skipped for the others.
    if (!first || first->GetPageId() != pageId) return;
    tracker.Draw(dc);
    ShowLinkMarkers(dc);
}

void CBSelection::OnLayoutChanged()
{
    if (!list.empty()) PrepareTracker();
}

// ---- a drag's result ----

void CBSelection::Track(UINT flags, CPoint point, UINT key)
{
    // The tracker is prepared twice: first so that the hit test sees current rectangles, then
    // again because the limits depend on whether a handle was hit.
    if (!view || !PrepareTracker()) return;
    // A key press has no place to test and counts as a press in the middle, which makes it a move.
    const int hit = key ? int(CRectTracker::hitMiddle) : tracker.HitTest(point);
    const bool onHandle = hit >= 0 && hit != CRectTracker::hitMiddle;
    if (!PrepareTracker(onHandle ? TRUE : FALSE, flags)) return;
    tracker.trackMode = key ? 2 : 1;
    tracker.startKey = key;
    tracker.moving = 0;
    if (!tracker.Track(view, point, FALSE, view)) return;
    if (tracker.moving == 2 && shown.size() == 1) {
        ApplyResize();
        return;
    }
    CRect r = tracker.m_rect;
    r.NormalizeRect();
    // A mouse drag lands on the page under the cursor. With keys the cursor may be anywhere, so
    // the centre of the frame decides.
    const CPoint at = key ? r.CenterPoint() : tracker.cursor;
    const int number = view->PageAtPoint(at.x, at.y);
    CBLayoutManager* layout = view->GetLayout();
    DWORD to = number > 0 && layout ? layout->GetPageIdByNumber(number) : 0;
    const DWORD from = Object(shown.front())->GetPageId();
    // A drop beside the pages, or on one that is not shown, keeps the objects on their own page.
    if (!to || (to != view->GetLeftPageId() && to != view->GetRightPageId())) to = from;
    MoveTracked(to);
    view->ActivatePageById(to);
}

void CBSelection::MoveTracked(DWORD to)
{
    CBPubDoc* doc = Document();
    // The list's Move pairs rectangles with ids by position. If an object was left out of shown,
    // those after it would get their neighbours' places, so nothing is moved.
    if (!doc || shown != list.Ids()) return;
    std::vector<CRect> tracked;
    if (shown.size() > 1)
        tracker.GetSelectionRects(tracked);
    else
        tracked = {tracker.m_rect};
    if (tracked.size() > shown.size()) doc->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRepaintAll, nullptr);
    const DWORD from = Object(shown.front())->GetPageId();
    CBDrawDC dc(view);
    std::vector<CRect> rects;
    CSize step(0, 0);
    for (size_t i = 0; i < shown.size() && i < tracked.size(); ++i) {
        CRect device = tracked[i];
        device.NormalizeRect();
        if (to == from) {
            // On its own page the object moves by what the frame moved, in
            // whole pixels; an axis that did not move keeps it to the twip.
            const CRect was = DeviceRectOf(shownBounds[i], from);
            // The difference is converted, not the position, so rounding cannot creep into an axis
            // that stood still. At 15 twips to the pixel, a frame going from 100 to 110 adds 150
            // to the object's own left.
            const CSize by = dc.DeviceToLogicalSize(CSize(device.left - was.left, device.top - was.top));
            CRect placed = shownRects[i];
            placed.OffsetRect(by.cx, by.cy);
            rects.push_back(placed);
        } else {
            // To the facing page: the first object's frame converted there,
            // less its own margins, sets the step; the others take the same
            // step, so the group keeps its shape to the twip.
            if (i == 0) {
                CRect converted;
                view->DeviceRectToPage(converted, to, device);
                const CRect placed = LessMargins(converted, shownRects[0], shownBounds[0]);
                // An object at 1000 that lands at 400 gives a step of -600, which takes a second
                // one from 1500 to 900. Converting each frame by itself would round them apart.
                step = CSize(placed.left - shownRects[0].left, placed.top - shownRects[0].top);
            }
            CRect placed = shownRects[i];
            placed.OffsetRect(step.cx, step.cy);
            rects.push_back(placed);
        }
    }
    // Called on both sides of the move: before it for the markers at the old place, after it for
    // those at the new.
    InvalidateLinkMarkers();
    list.Move(from, to, rects);
    InvalidateLinkMarkers();
}

void CBSelection::ApplyResize()
{
    CBLayoutObject* object = Object(shown.front());
    if (!object) return;
    const DWORD page = object->GetPageId();
    CRect device = tracker.m_rect;
    device.NormalizeRect();
    // Converted again from the stored bounds, so it can be compared pixel for pixel with the
    // tracked frame to see which edges moved.
    const CRect was = DeviceRectOf(shownBounds.front(), page);
    CRect converted;
    view->DeviceRectToPage(converted, page, device);
    converted = LessMargins(converted, shownRects.front(), shownBounds.front());
    // Edges that did not move keep their place to the twip.
    const CRect& old = shownRects.front();
    CRect placed = old;
    // A left edge at 1003 twips whose pixel did not change stays at 1003 and is not rounded to a
    // pixel's multiple.
    if (device.left != was.left) placed.left = converted.left;
    if (device.top != was.top) placed.top = converted.top;
    if (device.right != was.right) placed.right = converted.right;
    if (device.bottom != was.bottom) placed.bottom = converted.bottom;
    // Never below the least size along a side that changed.
    if (placed.Width() != old.Width() && placed.Width() < kLeastSide) {
        // The edge that was dragged gives way and the opposite one stays. For an object from 1000
        // to 3000 whose left was dragged to 2800, the width of 200 is too small and the left goes
        // to 2510. An object that was narrower to begin with is not widened by a change of height.
        if (placed.left != old.left)
            placed.left = placed.right - kLeastSide;
        else
            placed.right = placed.left + kLeastSide;
    }
    if (placed.Height() != old.Height() && placed.Height() < kLeastSide) {
        if (placed.top != old.top)
            placed.top = placed.bottom - kLeastSide;
        else
            placed.bottom = placed.top + kLeastSide;
    }
    InvalidateLinkMarkers();
    list.Resize(page, placed);
    InvalidateLinkMarkers();
}

// ---- mouse and keys ----

int CBSelection::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    if (!view || !view->m_hWnd) return 0;
    // Guides come first, in the same order as in OnLButtonDown, so the cursor announces what a
    // press would do.
    if (SetGuideCursor(GuideHitAtCursor(view))) return 1;
    const int kind = list.GetSelectionClass();
    overHandle = FALSE;
    // Headers and footers get no handle cursor. The active tracker is left alone, since preparing
    // it would upset the running drag.
    if (kind != 5 && kind != 6 && CBSlabTracker::Active() != &tracker && PrepareTracker() &&
        tracker.SetCursor(view, hitTest)) {
        // Tells OnMouseMove to leave the handle's cursor alone until this method runs again and
        // finds the mouse elsewhere.
        overHandle = TRUE;
        return 1;
    }
    if (hitTest != HTCLIENT) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return 1;
    }
    POINT p;
    ::GetCursorPos(&p);
    ::ScreenToClient(view->m_hWnd, &p);
    return OnMouseMove(0, p.x, p.y);
}

int CBSelection::OnMouseMove(UINT, int x, int y)
{
    if (!view || overHandle) return 1;
    if (SetGuideCursor(GuideHitAt(view, CPoint(x, y)))) return 1;
    ::SetCursor(::LoadCursor(nullptr, view->PageAtPoint(x, y) > 0 ? IDC_ARROW : IDC_NO));
    return 1;
}

BOOL CBSelection::HandleMarkerPress(CPoint point)
{
    if (!list.empty()) {
        // Rebuilt at the press, so that the flags are tested where the view would place them now.
        BuildLinkMarkers();
        for (const CBFlowLink& marker : linkMarkers) {
            struct Flag {
                bool shown;
                CRect rect;
                int page;
                DWORD box;
            };
            const Flag flags[2] = {{marker.previousOffPage != FALSE,
                                    CBFlowLink::PreviousFlagSquare(marker.boxRect),
                                    marker.previousPageNumber,
                                    marker.previousBoxId},
                                   {marker.nextOffPage != FALSE,
                                    CBFlowLink::NextFlagSquare(marker.boxRect),
                                    marker.nextPageNumber,
                                    marker.nextBoxId}};
            for (const Flag& f : flags) {
                CRect hot = f.rect;
                hot.InflateRect(kMarkerSlack, kMarkerSlack);
                if (!f.shown || !f.box || !hot.PtInRect(point)) continue;
                CPubView* v = view;
                v->GoToPage(f.page, v->GetActiveSide());
                v->selectionTool.Select(f.box);
                // Select rebuilds linkMarkers, the very vector this loop walks, so the method must
                // return here. The page and box survive because Flag holds copies of them.
                return TRUE;
            }
        }
    }
    // This marker is looked for whether or not anything is selected, so a press on it works
    // without picking the box first.
    const DWORD overflowing = view->OverflowMarkerAtPoint(point.x, point.y);
    CBLayoutObject* box = overflowing ? Object(overflowing) : nullptr;
    if (!box) return FALSE;
    const DWORD kind = box->GetKind();
    if (kind == kindTextHeader || kind == kindTextFooter || kind == kindTextMasthead) {
        ShowUnlinkableOverflowMessage(view);
        return TRUE;
    }
    if (kind == kindText) OverflowIntoNewPage(view, overflowing);
    // The press counts as used up even for a kind that has no action, so it does not go on to pick
    // an object.
    return TRUE;
}

int CBSelection::OnLButtonDown(UINT flags, int x, int y)
{
    if (!view) return 0;
    CPubView* v = view;
    const CPoint point(x, y);
    v->SetActivePageAtPoint(point);
    // Link and overflow markers come before guides, and guides before objects. A press taken by an
    // earlier one must not alter the selection.
    if (HandleMarkerPress(point)) return 1;
    if (const int guide = GuideHitAt(v, point)) {
        // The drag mode and starting point are set first, while this tool is still current, so the
        // guide tool has them when it takes over.
        v->guideTool.SetDragMode(guide, x, y);
        v->SetMouseTool(&v->guideTool);
        return 1;
    }
    const int number = v->PageAtPoint(x, y);
    CBLayoutObject* object = number > 0 ? v->ObjectAtPoint(number, x, y) : nullptr;
    const bool shift = (flags & MK_SHIFT) != 0 || KeyHeld(VK_SHIFT);
    if (shift && object) {
        CBLayoutManager* layout = v->GetLayout();
        const DWORD pointPage = layout ? layout->GetPageIdByNumber(number) : 0;
        if (IsSelected(object->GetId())) {
            RemoveObject(object->GetId());
        } else if (!list.empty() && list.GetPageId() != pointPage) {
            // A Shift pick on another page is refused, because the selection has to stay on one
            // page. The press had activated the page under the mouse, so the selection's page is
            // made active again.
            v->ActivatePageById(list.GetPageId());
            return 1;
        } else {
            AddObject(object->GetId());
        }
    } else if (!shift) {
        if (list.empty()) {
            // With nothing selected, one press both picks the object and goes on to drag it below.
            if (object) AddObject(object->GetId());
        } else if (!PrepareTracker() || tracker.HitTest(point) < 0) {
            // A press on the frame or a handle keeps the selection, which is what lets a whole
            // group be dragged by one of its objects. Anywhere else the selection is replaced, or
            // emptied if there is no object.
            Clear();
            if (object) AddObject(object->GetId());
        }
    }
    if (!list.empty()) {
        // Paints the new handles now, as Track holds on to the mouse until the drag ends.
        v->UpdateWindow();
        Track(flags, point, 0);
    }
    // The tool may have been changed in the meantime, and then the markers are no longer this
    // tool's to show.
    if (v->GetMouseTool() == this) ShowLinkMarkers();
    return 1;
}

void CBSelection::Open(CBLayoutObject* object, const CPoint* point)
{
    CPubView* v = view;
    // A double click passes the point of the press for the caret. Modify passes null, and the
    // caret then goes to the end of the text.
    if (auto* slab = dynamic_cast<CBTextSlab*>(object)) {
        if (CBPubDoc* doc = Document()) doc->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRedrawObject, slab);
        Clear();
        v->SetMouseTool(&v->textTool);
        if (point) {
            v->textTool.ActivateAt(slab, point->x, point->y);
        } else {
            // The caret at the end of the text: a press just inside the box's bottom-right corner.
            CRect r = slab->GetRect();
            r.NormalizeRect();
            CPoint end;
            v->PagePointToDevice(end, slab->GetPageId(), CPoint(r.right - 1, r.bottom - 1));
            v->textTool.ActivateAt(slab, end.x - 1, end.y - 1);
        }
        return;
    }
    // Any other object: its own editor (pictures, boxes, lines), which records its own undo.
    if (object) object->Edit(Document());
}

int CBSelection::OnLButtonDblClk(UINT, int x, int y)
{
    if (!view) return 0;
    int number = view->PageAtPoint(x, y);
    // A point off the pages is still tried against the active side's page, for objects that reach
    // over its edge.
    if (number <= 0) number = view->GetActiveSide() == 1 ? view->GetRightPageNumber() : view->GetLeftPageNumber();
    CBLayoutObject* object = number > 0 ? view->ObjectAtPoint(number, x, y) : nullptr;
    if (!object) return 0;
    const CPoint point(x, y);
    Open(object, &point);
    return 1;
}

int CBSelection::OnChar(UINT ch, UINT, UINT)
{
    if (ch == 13) Modify();
    return 1;
}

void CBSelection::Modify()
{
    // With several objects there is no single one to open, so nothing happens.
    if (list.size() == 1) Open(list.At(0).GetObject(), nullptr);
}

int CBSelection::OnRButtonDown(UINT flags, int x, int y)
{
    if (!view) return 0;
    const int number = view->PageAtPoint(x, y);
    CBLayoutObject* object = number > 0 ? view->ObjectAtPoint(number, x, y) : nullptr;
    // Pressing an object that is already selected keeps the whole group, so the menu applies to
    // all of it. A press on empty ground also leaves the selection as it was.
    if (object && !IsSelected(object->GetId())) Select(object->GetId());
    if (!list.empty()) {
        CPoint point(x, y);
        const bool onHandle =
            PrepareTracker() && tracker.HitTest(point) >= 0 && tracker.HitTest(point) != CRectTracker::hitMiddle;
        PrepareTracker(onHandle ? TRUE : FALSE, flags);
        view->SetActivePageAtPoint(point);
    }
    return 1;
}

int CBSelection::OnKeyDown(UINT key, UINT, UINT)
{
    // With Shift held no key is handled here, and the 0 tells the caller so.
    if (!view || KeyHeld(VK_SHIFT)) return 0;
    if (key == VK_TAB) {
        if (KeyHeld(VK_CONTROL))
            SelectPrevious();
        else
            SelectNext();
        return 1;
    }
    // Without a shown selection the arrows are the view's, which scrolls with them.
    if (list.empty() || key < VK_LEFT || key > VK_DOWN || !PrepareTracker()) return 0;
    // A nudge is a full drag started by a key, so it has the same limits, undo step and page
    // choice as one with the mouse.
    Track(0, tracker.m_rect.CenterPoint(), key);
    return 1;
}

// ---- link markers ----

void CBSelection::BuildLinkMarkers()
{
    linkMarkers.clear();
    if (!view || !view->m_hWnd) return;
    std::vector<DWORD> stories;
    for (size_t i = 0; i < list.size(); ++i) {
        auto* slab = dynamic_cast<CBTextSlab*>(list.At(i).GetObject());
        if (!slab || slab->GetKind() != kindText || !slab->HasStory()) continue;
        // Several selected boxes can belong to one story. Listing it once keeps its links from
        // being added and drawn twice.
        if (std::find(stories.begin(), stories.end(), slab->GetStoryId()) == stories.end())
            stories.push_back(slab->GetStoryId());
    }
    for (DWORD story : stories) view->BuildFlowLinks(story, linkMarkers);
}

void CBSelection::ShowLinkMarkers(CDC* dc)
{
    BuildLinkMarkers();
    if (linkMarkers.empty()) return;
    if (dc) {
        for (const CBFlowLink& marker : linkMarkers) marker.Draw(dc);
        return;
    }
    // Outside painting there is no device context to draw into, so the window's own is used for
    // the length of the call.
    CClientDC window(view);
    for (const CBFlowLink& marker : linkMarkers) marker.Draw(&window);
}

void CBSelection::InvalidateLinkMarkers()
{
    // Copied first because the rebuild clears the vector. Both sets are invalidated below: the old
    // to erase them, the new to have them drawn.
    const auto old = linkMarkers;
    BuildLinkMarkers();
    if (!view || !view->m_hWnd) return;
    for (const std::vector<CBFlowLink>* markers : {&old, const_cast<const std::vector<CBFlowLink>*>(&linkMarkers)})
        for (const CBFlowLink& marker : *markers) {
            for (CRect r : {CBFlowLink::PreviousFlagSquare(marker.boxRect),
                            CBFlowLink::NextFlagSquare(marker.boxRect),
                            marker.GetBounds()}) {
                // Inflating an empty square by 2 would make it 4 by 4 pixels and repaint a spot
                // for nothing.
                if (r.IsRectEmpty()) continue;
                r.InflateRect(kMarkerSlack, kMarkerSlack);
                view->InvalidateRect(&r, TRUE);
            }
        }
}

void CBSelection::OnTextAroundGraphic()
{
    int mode = 2, spacing = -1;
    if (!AnyHasFlags(kMayWrapText) || !list.GetWrap(mode, spacing)) return;
    int chosenMode = mode, chosenSpacing = spacing;
    if (!RunTextAroundGraphicDialog(chosenMode, chosenSpacing)) return;
    // Confirming the dialog unchanged writes nothing, so boxes with different wraps, shown as 2
    // and -1, keep their own settings and the undo list stays.
    if (chosenMode != mode || chosenSpacing != spacing) list.TextWrap(chosenMode, chosenSpacing);
}
