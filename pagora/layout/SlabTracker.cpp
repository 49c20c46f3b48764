// CBSlabTracker: one step of a move or resize (snapping, limits, bounds),
// the group frames, the keyboard loop and the timer's scrolling.

#include "pagora/layout/SlabTracker.h"

#include "pagora/art/DrawDC.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/EdgeScroll.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Drags, resizes or nudges one slab, or a group of frames, on top of CRectTracker. Track starts
// the base class's mouse loop or the TrackKeys loop according to trackMode, and each step of
// either goes through AdjustRect, which snaps to guides, limits the size, clamps to the page
// bounds and shifts the group. Meanwhile a timer scrolls the view at its edge and moves bounds and
// guides along. The active tracker and tick count are file-wide because the timer callback
// receives no object, so one tracker runs at a time.
constexpr int kSnapDistance = 11;  // an edge nearer than this snaps; a cursor this far lets go
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr UINT_PTR kTimerId = 1;

// Set only while a track runs; the timer callback does nothing when it is null.
CBSlabTracker* activeTracker = nullptr;
int tickCount = 0;
CRect lastScrolled;  // the slab tracker's rectangle of the previous scroll

// The first guide nearer than the snapping distance to `at`, or null.
const LONG* NearGuide(const std::vector<CRect>& guides, LONG at, LONG CRect::*edge)
{
    // List order decides, not distance: with guides at 100 and 105, an edge at 107 goes to 100.
    // The pointer leads into the vector and is good only until the guides change.
    for (const CRect& g : guides)
        if (std::abs(g.*edge - at) < kSnapDistance) return &(g.*edge);
    return nullptr;
}

bool OnGuide(const std::vector<CRect>& guides, LONG at, LONG CRect::*edge)
{
    // Exact equality, since a snapped edge lies precisely on its guide.
    return std::any_of(guides.begin(), guides.end(), [&](const CRect& g) { return g.*edge == at; });
}

// The tracking loops hold up the program's own message loop, so its idle work is given a turn from
// here.
void Idle()
{
    if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
}

bool IsArrowKey(WPARAM key)
{
    // The four arrow keys have consecutive codes: left, up, right, down.
    return key >= VK_LEFT && key <= VK_DOWN;
}

}  // namespace

CBSlabTracker::CBSlabTracker()
{
    m_nHandleSize = 6;
    m_nStyle = solidLine | resizeOutside;
    group.assign(1, CRect());
    lastDrawn.assign(1, CRect());
}

CBSlabTracker* CBSlabTracker::Active()
{
    return activeTracker;
}

int CBSlabTracker::Ticks()
{
    return tickCount;
}

// ---- selection and handles ----

void CBSlabTracker::SetSelection(const std::vector<CRect>& rects)
{
    // A null rectangle in lastDrawn means that nothing is on the window yet for that frame, so the
    // first drawing erases nothing. lastRect is set as well, because the group's first shift is
    // measured from it.
    group.clear();
    lastDrawn.clear();
    lastRect = m_rect;
    for (const CRect& r : rects) {
        group.push_back(r);
        lastDrawn.push_back(CRect());
    }
}

void CBSlabTracker::GetSelectionRects(std::vector<CRect>& out) const
{
    out.insert(out.end(), group.begin(), group.end());
}

void CBSlabTracker::SetHandleStyle(int style)
{
    // Styles 0 and 5 both clear the mask; an unknown style leaves it as it was.
    switch (style) {
        case 0:
        case 5: handleMask = 0; break;
        case 1: handleMask = 0xA0; break;
        case 2: handleMask = 0x50; break;
        case 3: handleMask = 0x0F; break;
        case 4: handleMask = 0xFF; break;
        default: break;
    }
}

void CBSlabTracker::Draw(CDC* dc) const
{
    if (!dc) return;
    // The rectangles are in window pixels, so the caller's mapping and origins are set aside for
    // the drawing and restored at the end.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CBDrawDC draw(dc);
    if (!IsGroup()) {
        CRectTracker::Draw(dc);
        // A copy is put in order, because an inverted resize can leave left beyond right and
        // m_rect must not change here.
        CRect r = m_rect;
        r.NormalizeRect();
        draw.DrawFrame(r.left - 1, r.top - 1, r.right, r.bottom, 1, kMagenta);
    } else {
        for (const CRect& r : group) draw.DrawFrame(r.left, r.top, r.right, r.bottom, 1, kMagenta);
    }
    draw.Detach();
    dc->RestoreDC(saved);
}

int CBSlabTracker::HitTest(CPoint point) const
{
    if (!IsGroup()) return CRectTracker::HitTest(point);
    // A hit on a frame always counts as the middle, so a group can be moved but never resized.
    for (const CRect& r : group)
        if (r.PtInRect(point)) return hitMiddle;
    return hitNothing;
}

BOOL CBSlabTracker::SetCursor(CWnd* w, UINT hitTest) const
{
    if (!IsGroup()) return CRectTracker::SetCursor(w, hitTest);
    if (!w) return FALSE;
    POINT p;
    ::GetCursorPos(&p);
    w->ScreenToClient(&p);
    // For a group the hit code passed in is not used; the cursor's present position is tested
    // against the frames instead.
    if (HitTest(CPoint(p.x, p.y)) != hitMiddle) return FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    return TRUE;
}

// ---- tracking ----

BOOL CBSlabTracker::Track(CWnd* w, CPoint point, BOOL allowInvert, CWnd* clipTo)
{
    if (!w) return FALSE;
    window = w;
    // At least one pixel each way, so that startSize can serve as a divisor for the proportions.
    if (m_rect.right < m_rect.left + 1) m_rect.right = m_rect.left + 1;
    if (m_rect.bottom < m_rect.top + 1) m_rect.bottom = m_rect.top + 1;
    startSize = m_rect.Size();
    lastRect = m_rect;
    // Zero stands for "nothing snapped yet" in SnapRect, on each axis separately.
    snapAnchor = CPoint(0, 0);
    snappedLeft = snappedRight = snappedTop = snappedBottom = FALSE;
    ::GetCursorPos(&cursor);
    w->ScreenToClient(&cursor);
    // ChooseBounds looks for the step at which the cursor enters a page, so the first step needs a
    // sensible previous position; for the keyboard that is the given point, not the mouse.
    previousCursor = trackMode == 2 ? point : cursor;
    activeTracker = this;
    tickCount = 0;
    ::SetTimer(w->m_hWnd, kTimerId, 100, &CBSlabTracker::OnTrackTimer);
    // AdjustRect shifts the group during the track, so the frames are saved for a cancel.
    const std::vector<CRect> groupBefore = group;
    BOOL result = FALSE;
    // Any other trackMode tracks nothing and returns FALSE.
    if (trackMode == 1) {
        result = CRectTracker::Track(w, point, allowInvert, clipTo);
    } else if (trackMode == 2) {
        keyPosition = point;
        result = TrackKeys(w, point, allowInvert, clipTo);
    }
    ::KillTimer(w->m_hWnd, kTimerId);
    activeTracker = nullptr;
    if (!result) group = groupBefore;  // a cancelled track moves nothing
    return result;
}

void CBSlabTracker::ReadCursor()
{
    if (trackMode == 2) {
        cursor = keyPosition;
        return;
    }
    // Where the mouse was at the message being handled: the steps follow the
    // hand even when its messages queue up behind a slow paint.
    const DWORD at = ::GetMessagePos();
    // The SHORT casts keep positions left of or above the main screen negative: 0xFFF6 becomes
    // -10, not 65526.
    POINT p{SHORT(LOWORD(at)), SHORT(HIWORD(at))};
    if (window && window->m_hWnd) ::ScreenToClient(window->m_hWnd, &p);
    cursor = CPoint(p.x, p.y);
}

// One step of a track, and its order counts. Snapping comes first, then the size limits, then
// Clamp, so the bounds win over a snap. The base class comes last and enforces the minimum size
// through m_sizeMin.
void CBSlabTracker::AdjustRect(int handle, LPRECT rect)
{
    Idle();
    ReadCursor();
    CRect r(*rect);
    SnapRect(handle, r);

    const LONG w0 = std::max<LONG>(1, startSize.cx), h0 = std::max<LONG>(1, startSize.cy);
    // A maximum of zero or less means no limit.
    LONG maxW = maximumSize.cx > 0 ? maximumSize.cx : LONG(0x3FFFFFFF);
    LONG maxH = maximumSize.cy > 0 ? maximumSize.cy : LONG(0x3FFFFFFF);
    if (proportional) {
        // Both limits have to allow the starting shape. With a start of 200 by 100 and a maximum
        // of 400 by 400, maxH becomes 100 * 400 / 200 = 200.
        const LONG m = std::min(maxW, maxH);
        if (w0 > h0)
            maxH = LONG(static_cast<long long>(h0) * m / w0);
        else
            maxW = LONG(static_cast<long long>(w0) * m / h0);
    }
    LONG minW = minimumSize.cx, minH = minimumSize.cy;
    // The same for the minimum: a start of 200 by 100 and a minimum of 10 by 10 raise minW to 10 *
    // 200 / 100 = 20.
    if (proportional) {
        if (w0 < h0)
            minH = minW * h0 / w0;
        else
            minW = minH * w0 / h0;
    }
    m_sizeMin = CSize(minW, minH);

    if (handle == hitMiddle) {
        // Clamp reads this: 1 carries the opposite edge along, 2 leaves it where it is.
        moving = 1;
    } else {
        moving = 2;
        const LONG w = std::min(maxW, r.Width()), h = std::min(maxH, r.Height());
        // Taken from the previous step, so that a side handle resized in proportion grows evenly
        // about the same middle.
        const CPoint centre = lastRect.CenterPoint();
        // The product is formed in 64 bits, so large sizes do not overflow before the division.
        auto scaled = [](LONG v, LONG num, LONG den) { return LONG(static_cast<long long>(v) * num / den); };
        if (handle >= hitTopLeft && handle <= hitBottomLeft) {
            // The corner opposite the handle stays.
            const CPoint stay(handle == hitTopLeft || handle == hitBottomLeft ? r.right : r.left,
                              handle == hitTopLeft || handle == hitTopRight ? r.bottom : r.top);
            const LONG dx = cursor.x - stay.x, dy = cursor.y - stay.y;
            LONG width = w, height = h;
            // In proportion, the axis on which the cursor is further from the fixed corner leads.
            // From 200 by 100, a cursor 300 across and 50 down gives width 300 and height 100 *
            // 300 / 200 = 150. Otherwise both sides keep their own size.
            if (std::abs(dy) <= std::abs(dx)) {
                if (proportional) height = scaled(h0, w, w0);
            } else {
                if (proportional) width = scaled(w0, h, h0);
            }
            const bool growsLeft = handle == hitTopLeft || handle == hitBottomLeft;
            const bool growsUp = handle == hitTopLeft || handle == hitTopRight;
            // Built outwards from the fixed corner, so a capped or scaled size never shifts it.
            r.left = growsLeft ? stay.x - width : stay.x;
            r.right = r.left + width;
            r.top = growsUp ? stay.y - height : stay.y;
            r.bottom = r.top + height;
        } else if (handle == hitTop || handle == hitBottom) {
            // The edge opposite the handle stays, and the capped size decides where the dragged
            // one lands.
            if (handle == hitTop)
                r.top = r.bottom - h;
            else
                r.bottom = r.top + h;
            if (proportional) {
                const LONG width = scaled(w0, h, h0);
                // Centre 100 and width 75 give left 100 - 37 = 63 and right 138.
                r.left = centre.x - width / 2;
                r.right = r.left + width;
            }
        } else if (handle == hitLeft || handle == hitRight) {
            if (handle == hitLeft)
                r.left = r.right - w;
            else
                r.right = r.left + w;
            if (proportional) {
                const LONG height = scaled(h0, w, w0);
                r.top = centre.y - height / 2;
                r.bottom = r.top + height;
            }
        }
    }

    ChooseBounds();
    Clamp(r);
    // Only after ChooseBounds, which compares this cursor with the previous one.
    previousCursor = cursor;
    CRectTracker::AdjustRect(handle, &r);
    // The frames move by what the rectangle really moved after snapping and clamping, so the group
    // keeps its arrangement. An empty lastRect gives no distance to measure.
    if (moving == 1 && !lastRect.IsRectEmpty()) {
        const CSize by(r.left - lastRect.left, r.top - lastRect.top);
        for (CRect& g : group) g.OffsetRect(by.cx, by.cy);
    }
    lastRect = r;
    *rect = r;
}

void CBSlabTracker::ChooseBounds()
{
    // The bounds change only on the step that enters an area. Between the pages neither test
    // holds, and the last page's bounds stay in force.
    if (pageAreaA.PtInRect(cursor) && !pageAreaA.PtInRect(previousCursor))
        bounds = pageBoundsA;
    else if (pageAreaB.PtInRect(cursor) && !pageAreaB.PtInRect(previousCursor))
        bounds = pageBoundsB;
}

void CBSlabTracker::Clamp(CRect& r) const
{
    // Every other mode leaves the rectangle unbounded.
    if (clampMode != 0 && clampMode != 1) return;
    const bool move = moving == 1;
    const LONG w = r.Width(), h = r.Height();
    const CRect& b = bounds;
    // One edge put on a limit; in a move the opposite edge follows.
    auto limit = [move](LONG& edge, LONG& opposite, LONG to, LONG size) {
        edge = to;
        if (move) opposite = to + size;
    };
    if (clampMode == 0) {  // inside the bounds
        // Right before left and bottom before top, so that the left and top limits win when the
        // rectangle is too large. Within 0 to 100, a moved 20 to 150 first becomes -30 to 100 and
        // then 0 to 130.
        if (r.right > b.right) limit(r.right, r.left, b.right, -w);
        if (r.left < b.left) limit(r.left, r.right, b.left, w);
        if (r.bottom > b.bottom) limit(r.bottom, r.top, b.bottom, -h);
        if (r.top < b.top) limit(r.top, r.bottom, b.top, h);
    } else {  // touching them
        // Only a rectangle wholly outside is pulled back, until it touches: with bounds 0 to 100,
        // a moved 120 to 150 becomes 100 to 130.
        if (r.left > b.right) limit(r.left, r.right, b.right, w);
        if (r.right < b.left) limit(r.right, r.left, b.left, -w);
        if (r.top > b.bottom) limit(r.top, r.bottom, b.bottom, h);
        if (r.bottom < b.top) limit(r.bottom, r.top, b.top, -h);
    }
}

void CBSlabTracker::SnapRect(int handle, CRect& r)
{
    // The anchor is where the cursor was at the last snap on that axis. A snap lets go once the
    // cursor is 11 or more pixels from it, in either direction.
    const bool releasedX = snapAnchor.x != 0 && std::abs(cursor.x - snapAnchor.x) >= kSnapDistance;
    const bool releasedY = snapAnchor.y != 0 && std::abs(cursor.y - snapAnchor.y) >= kSnapDistance;
    const LONG offsetX = cursor.x - snapAnchor.x, offsetY = cursor.y - snapAnchor.y;
    const std::vector<CRect>& across = horizontalGuides;  // their tops
    const std::vector<CRect>& down = verticalGuides;      // their lefts

    if (handle != hitMiddle) {
        struct Edge {
            bool moves;
            LONG CRect::*side;
            bool vertical;  // a left or right edge, snapping to vertical guides
        };
        // Which edges each handle drags; a corner handle drags one edge on each axis, and each
        // snaps by itself.
        const Edge edges[] = {
            {handle == hitTopLeft || handle == hitTopRight || handle == hitTop, &CRect::top, false},
            {handle == hitBottomRight || handle == hitBottomLeft || handle == hitBottom, &CRect::bottom, false},
            {handle == hitTopLeft || handle == hitBottomLeft || handle == hitLeft, &CRect::left, true},
            {handle == hitTopRight || handle == hitBottomRight || handle == hitRight, &CRect::right, true}};
        for (const Edge& e : edges) {
            if (!e.moves) continue;
            LONG& at = r.*e.side;
            const std::vector<CRect>& guides = e.vertical ? down : across;
            LONG CRect::*guideEdge = e.vertical ? &CRect::left : &CRect::top;
            // A released edge takes over the cursor's whole travel since the snap. That is at
            // least 11 pixels, so the NearGuide test that follows does not catch it on the same
            // guide again.
            if (OnGuide(guides, at, guideEdge) && (e.vertical ? releasedX : releasedY))
                at += e.vertical ? offsetX : offsetY;
            if (const LONG* g = NearGuide(guides, at, guideEdge)) {
                at = *g;
                (e.vertical ? snapAnchor.x : snapAnchor.y) = e.vertical ? cursor.x : cursor.y;
            }
        }
        return;
    }

    // In a mouse drag the flags are worked out afresh from where the edges lie; keyboard steps
    // carry them over from the step before.
    if (trackMode == 1) {
        snappedTop = OnGuide(across, r.top, &CRect::top);
        snappedBottom = OnGuide(across, r.bottom, &CRect::top);
        snappedLeft = OnGuide(down, r.left, &CRect::left);
        snappedRight = OnGuide(down, r.right, &CRect::left);
    }
    // Top and bottom, then left and right: the far edge snaps only while the near one has not.
    struct Side {
        BOOL* snapped;
        const BOOL* blocker;  // the near edge, or none
        LONG CRect::*side;
        bool vertical;
    };
    const Side sides[] = {{&snappedTop, nullptr, &CRect::top, false},
                          {&snappedBottom, &snappedTop, &CRect::bottom, false},
                          {&snappedLeft, nullptr, &CRect::left, true},
                          {&snappedRight, &snappedLeft, &CRect::right, true}};
    for (const Side& s : sides) {
        const std::vector<CRect>& guides = s.vertical ? down : across;
        LONG CRect::*guideEdge = s.vertical ? &CRect::left : &CRect::top;
        if (!*s.snapped) {
            // Two edges snapping on one axis would pull against each other, as each shifts the
            // whole rectangle.
            if (s.blocker && *s.blocker) continue;
            if (const LONG* g = NearGuide(guides, r.*s.side, guideEdge)) {
                const LONG by = *g - r.*s.side;
                // The whole rectangle shifts, so a move keeps its size: 107 to 157 near a guide at
                // 100 becomes 100 to 150.
                r.OffsetRect(s.vertical ? by : 0, s.vertical ? 0 : by);
                *s.snapped = TRUE;
                (s.vertical ? snapAnchor.x : snapAnchor.y) = s.vertical ? cursor.x : cursor.y;
            }
        } else if (s.vertical ? releasedX : releasedY) {
            *s.snapped = FALSE;
            // On release the rectangle catches up with the cursor by its travel since the snap.
            r.OffsetRect(s.vertical ? offsetX : 0, s.vertical ? 0 : offsetY);
        }
    }
}

// ---- drawing ----

void CBSlabTracker::DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* w)
{
    if (!IsGroup()) {
        CRectTracker::DrawTrackerRect(rect, clipTo, dc, w);
        return;
    }
    // Only the final erase takes the group frames away; every other step
    // draws them where they are now, erasing where they were.
    if (m_bFinalErase) {
        EraseLastDrawn(clipTo, dc);
        return;
    }
    // The base class's erase passes need no work, because DrawGroupRects takes the old frames away
    // while drawing the new ones.
    if (!m_bErase) DrawGroupRects(dc);
}

void CBSlabTracker::DrawGroupRects(CDC* dc)
{
    if (!dc) return;
    for (size_t i = 0; i < group.size(); ++i) {
        const CRect& last = i < lastDrawn.size() ? lastDrawn[i] : CRect();
        // DrawDragRect inverts pixels, so drawing a frame a second time removes it. lastDrawn must
        // therefore match what the window shows, or stray lines remain; a null entry is passed
        // with zero thickness.
        dc->DrawDragRect(&group[i], CSize(1, 1), &last, last.IsRectNull() ? CSize(0, 0) : CSize(1, 1));
    }
    lastDrawn = group;
}

void CBSlabTracker::EraseLastDrawn(CWnd* clipTo, CDC* dc)
{
    if (!IsGroup()) {
        // Both flags make the base class erase its last rectangle without drawing another; they
        // are cleared again for the next track.
        m_bErase = m_bFinalErase = TRUE;
        CRectTracker::DrawTrackerRect(&m_rect, clipTo, dc, window);
        m_bErase = m_bFinalErase = FALSE;
        return;
    }
    for (CRect& last : lastDrawn) {
        if (!last.IsRectNull()) dc->DrawDragRect(nullptr, CSize(0, 0), &last, CSize(1, 1));
        // Emptied once erased, since another inversion would bring the frame back.
        last.SetRectEmpty();
    }
}

// One move step without a loop: it goes through AdjustRect, so it snaps, clamps and shifts the
// group just as a drag does.
void CBSlabTracker::MoveTo(const CRect& rect, CWnd* w)
{
    window = w;
    CRect r = rect;
    AdjustRect(hitMiddle, &r);
    m_rect = r;
    // Without a window the rectangle has still moved; only the drawing is left out.
    if (!w || !w->m_hWnd) return;
    HDC hdc = ::GetDC(w->m_hWnd);
    CDC dc;
    dc.Attach(hdc);
    DrawTrackerRect(&m_rect, nullptr, &dc, w);
    // Detached because the DC came from GetDC: it has to be released, not deleted by the CDC's
    // destructor.
    dc.Detach();
    ::ReleaseDC(w->m_hWnd, hdc);
}

// ---- scrolling ----

void CALLBACK CBSlabTracker::OnTrackTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (!activeTracker) return;
    // Ticks come every 100 ms and the first three do nothing, so scrolling starts about 400 ms
    // into the track.
    if (++tickCount > 3) activeTracker->AutoScroll();
}

void CBSlabTracker::AutoScroll()
{
    auto* view = dynamic_cast<CBPageView*>(window);
    const CRect before = view ? view->GetVisibleRect() : CRect();
    // The cursor is the one read by the last step. When nothing scrolls, the count restarts and
    // the delay has to pass again.
    if (!window || !ScrollAtEdge(window, cursor, lastScrolled)) {
        tickCount = 0;
        return;
    }
    // The pages moved under the cursor: their bounds and guides go with them.
    const CRect after = view->GetVisibleRect();
    // If the visible top goes from 100 to 130, the pages moved by 100 - 130 = -30, and all that is
    // tied to them follows.
    const CSize by(before.left - after.left, before.top - after.top);
    // Null rectangles were never set and must stay recognisable as such.
    for (CRect* r : {&bounds, &pageBoundsA, &pageBoundsB, &pageAreaA, &pageAreaB})
        if (!r->IsRectNull()) r->OffsetRect(by.cx, by.cy);
    for (auto* guides : {&horizontalGuides, &verticalGuides})
        for (CRect& g : *guides) g.OffsetRect(by.cx, by.cy);
    // The repaint of the scroll covers the frames on the window: paint it now
    // and show the frames again, so the next step's erase finds them.
    window->UpdateWindow();
    if (!window->m_hWnd) return;
    HDC hdc = ::GetDC(window->m_hWnd);
    if (IsGroup()) {
        for (const CRect& last : lastDrawn)
            if (!last.IsRectNull()) {
                CDC dc;
                dc.Attach(hdc);
                // Drawn with no previous rectangle: the repaint has already wiped the old frame,
                // and inverting it again would leave a mark.
                dc.DrawDragRect(&last, CSize(1, 1), nullptr, CSize(0, 0));
                dc.Detach();
            }
    } else if (m_sizeLast.cx || m_sizeLast.cy) {
        CDC dc;
        dc.Attach(hdc);
        // The base class's own record of its last frame, so its next erase matches; a zero
        // m_sizeLast means none is showing.
        dc.DrawDragRect(&m_rectLast, m_sizeLast, nullptr, CSize(0, 0));
        dc.Detach();
    }
    ::ReleaseDC(window->m_hWnd, hdc);
}

// ---- the keyboard ----

void CBSlabTracker::KeyStep(UINT key, CWnd* clipTo, CDC* dc)
{
    // The rectangle and keyPosition move together. ReadCursor hands keyPosition out as the cursor,
    // so snapping and the choice of page work without the mouse.
    const LONG by = (key == VK_LEFT || key == VK_UP) ? -1 : 1;
    if (key == VK_LEFT || key == VK_RIGHT) {
        m_rect.OffsetRect(by, 0);
        keyPosition.x += by;
    } else {
        m_rect.OffsetRect(0, by);
        keyPosition.y += by;
    }
    AdjustRect(hitMiddle, &m_rect);
    m_bErase = FALSE;
    DrawTrackerRect(&m_rect, clipTo, dc, window);
}

BOOL CBSlabTracker::TrackKeys(CWnd* w, CPoint point, BOOL, CWnd* clipTo)
{
    // Another track or drag already holds the mouse, so no key loop is started.
    if (!w || ::GetCapture() != nullptr) return FALSE;
    window = w;
    keyPosition = point;
    // Repeats Track's set-up. The timer has the same window and id, so it replaces the running one
    // instead of adding a second.
    activeTracker = this;
    tickCount = 0;
    ::SetTimer(w->m_hWnd, kTimerId, 100, &CBSlabTracker::OnTrackTimer);
    ::SetCapture(w->m_hWnd);
    // Pending paints are finished first, since a later repaint would wipe inverted frames and the
    // next erase would draw them instead.
    w->UpdateWindow();
    if (clipTo) clipTo->UpdateWindow();
    CWnd* drawOn = clipTo ? clipTo : w;
    HDC hdc = ::GetDC(drawOn->m_hWnd);
    CDC dc;
    dc.Attach(hdc);
    const CRect start = m_rect;
    // The key that began the track is applied at once; the loop handles only the messages after
    // it.
    KeyStep(startKey, clipTo, &dc);
    for (;;) {
        Idle();
        MSG msg;
        // WM_QUIT is posted again so that the program's outer loop sees it and ends too.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        // Losing the capture or releasing a key ends the loop; this message is not passed on.
        if (::GetCapture() != w->m_hWnd || msg.message == WM_KEYUP) break;
        if (msg.message == WM_KEYDOWN && IsArrowKey(msg.wParam)) {
            // Held keys can be merged into one message with a count. A count of 3 makes three
            // one-pixel steps, so snapping and bounds are checked at each.
            const int repeat = std::max(1, int(msg.lParam & 0xFF));
            for (int i = 0; i < repeat; ++i) KeyStep(UINT(msg.wParam), clipTo, &dc);
            continue;
        }
        ::DispatchMessage(&msg);
    }
    // The frames are erased while the DC they were drawn on is still held.
    EraseLastDrawn(clipTo, &dc);
    dc.Detach();
    ::ReleaseDC(drawOn->m_hWnd, hdc);
    // The capture may have gone to another window, which must not lose it here.
    if (::GetCapture() == w->m_hWnd) ::ReleaseCapture();
    ::KillTimer(w->m_hWnd, kTimerId);
    activeTracker = nullptr;
    // The first step counts: one press of an arrow key nudges by a pixel.
    return m_rect != start;
}
