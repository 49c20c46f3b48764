// CRectTracker: hit testing, handles and their cursors, drawing, and the
// modal track loop.

#include "platform/mfc/RectTracker.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"

#include <cstdlib>

namespace {

// Where a handle sits along one axis: 0 the low edge, 1 the middle, 2 the high edge.
struct HandlePlace {
    int column, row;
};
// Indexed by handle number: the corners 0 to 3 clockwise from top left, then the sides 4 to 7
// clockwise from the top. The mask bits and the swap tables in NormalizeHit follow the same order.
constexpr HandlePlace kPlaces[8] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}};

// The handle's cursor: the diagonals for the corners, the axes for the sides.
LPCSTR CursorOfHandle(int handle)
{
    switch (handle) {
        case CRectTracker::hitTopLeft:
        case CRectTracker::hitBottomRight: return IDC_SIZENWSE;
        case CRectTracker::hitTopRight:
        case CRectTracker::hitBottomLeft: return IDC_SIZENESW;
        case CRectTracker::hitTop:
        case CRectTracker::hitBottom: return IDC_SIZENS;
        case CRectTracker::hitRight:
        case CRectTracker::hitLeft: return IDC_SIZEWE;
        default: return IDC_SIZEALL;
    }
}

// The coordinates of the rectangle a handle moves (null: that axis stays);
// the middle moves the top-left corner and the size follows.
void ModifiedEdges(CRect& r, int handle, LONG*& x, LONG*& y)
{
    // The results point into r itself, so the track loop moves the rectangle by writing through
    // them.
    x = y = nullptr;
    switch (handle) {
        case CRectTracker::hitTopLeft: x = &r.left, y = &r.top; break;
        case CRectTracker::hitTopRight: x = &r.right, y = &r.top; break;
        case CRectTracker::hitBottomRight: x = &r.right, y = &r.bottom; break;
        case CRectTracker::hitBottomLeft: x = &r.left, y = &r.bottom; break;
        case CRectTracker::hitTop: y = &r.top; break;
        case CRectTracker::hitRight: x = &r.right; break;
        case CRectTracker::hitBottom: y = &r.bottom; break;
        case CRectTracker::hitLeft: x = &r.left; break;
        case CRectTracker::hitMiddle: x = &r.left, y = &r.top; break;
        default: break;
    }
}

// One axis of the minimum size: the moved edge `moved` stops `minimum` away
// from `other`, on the side it lies (the positive side without inversion).
void KeepMinimum(LONG& moved, LONG other, bool movedIsHigh, LONG minimum, bool allowInvert)
{
    // Measured from the fixed edge towards the moved edge's own side, so it turns negative once
    // the moved edge has crossed over.
    const LONG size = movedIsHigh ? moved - other : other - moved;
    if (allowInvert ? std::abs(size) >= minimum : size >= minimum) return;
    const bool inverted = allowInvert && size < 0;
    // With a left edge moved against a right edge at 100 and a minimum of 10, 95 becomes 90. At
    // 104 the edge has crossed: with inversion it goes on to 110, without it back to 90.
    const LONG toward = (movedIsHigh != inverted) ? minimum : -minimum;
    moved = other + toward;
}

// A mouse message's point in the tracked window's client coordinates.
CPoint ClientPointOf(const MSG& msg, HWND window)
{
    // The words are signed because a captured mouse also reports points left of or above the
    // window: 0xFFFB is -5.
    if (msg.hwnd == window) return CPoint(SHORT(LOWORD(msg.lParam)), SHORT(HIWORD(msg.lParam)));
    // A message for another window has its point in that window's coordinates, so the screen
    // position is converted instead.
    POINT p = msg.pt;
    ::ScreenToClient(window, &p);
    return CPoint(p.x, p.y);
}

}  // namespace

CRectTracker::CRectTracker(LPCRECT rect, UINT style) : m_rect(*rect), m_nStyle(style) {}

int CRectTracker::GetHandleSize(LPCRECT rect) const
{
    if (!rect) return m_nHandleSize;
    CRect r(*rect);
    r.NormalizeRect();
    // A handle never takes more than half of a small rectangle's side.
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside)) {
        const int half = int(std::min(r.Width(), r.Height()) / 2);
        // At least one pixel remains: a handle size of 6 shrinks to 5 on a side of 10 and to 1 on
        // a side of 1.
        if (half < size) size = std::max(1, half);
    }
    return size;
}

UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;  // the corners always
    const int room = m_nHandleSize * 3;
    // Bits 4 and 6, the top and bottom handles, need width. With a handle size of 6 the room is
    // 18, so they appear from a width of 23; the absolute value admits inverted rectangles.
    if (std::abs(m_rect.Width()) - room > 4) mask |= 0x50;
    // Bits 5 and 7, the right and left handles, need height in the same way.
    if (std::abs(m_rect.Height()) - room > 4) mask |= 0xA0;
    return mask;
}

void CRectTracker::GetHandleRect(int handle, CRect* out) const
{
    CRect r = m_rect;
    r.NormalizeRect();
    const int size = GetHandleSize(&r);
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // Gives the low coordinate of the handle on one axis. For an edge pair 10 and 50 and a size of
    // 6, the three places are 10, 27 and 44 inside, or 4, 27 and 50 outside.
    auto place = [&](int where, LONG low, LONG high) -> LONG {
        if (where == 1) return low + (high - low - size) / 2;
        if (where == 0) return outside ? low - size : low;
        return outside ? high : high - size;
    };
    const HandlePlace& p = kPlaces[handle];
    const LONG x = place(p.column, r.left, r.right), y = place(p.row, r.top, r.bottom);
    *out = CRect(x, y, x + size, y + size);
}

void CRectTracker::GetTrueRect(LPRECT trueRect) const
{
    CRect r = m_rect;
    r.NormalizeRect();
    if (m_nStyle & resizeOutside) {
        const int size = GetHandleSize(&r);
        r.InflateRect(size, size);
    }
    *trueRect = r;
}

int CRectTracker::NormalizeHit(int handle) const
{
    // A miss and the middle have no mirrored counterpart, and a negative number must not index the
    // tables.
    if (handle < 0 || handle == hitMiddle) return handle;
    static constexpr int kAcross[8] = {1, 0, 3, 2, 4, 7, 6, 5};  // left and right swapped
    static constexpr int kDown[8] = {3, 2, 1, 0, 6, 5, 4, 7};    // top and bottom swapped
    // Maps the handle seen on screen to the edge stored in m_rect. The swaps combine: with both
    // sides negative, top left (0) becomes 1 across and then 2 down, the bottom right.
    if (m_rect.Width() < 0) handle = kAcross[handle];
    if (m_rect.Height() < 0) handle = kDown[handle];
    return handle;
}

int CRectTracker::HitTestHandles(CPoint point) const
{
    CRect outer;
    GetTrueRect(&outer);
    if (!outer.PtInRect(point)) return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        // The lowest number wins, so a corner goes before a side where handles overlap.
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) continue;
            CRect handle;
            GetHandleRect(i, &handle);
            if (handle.PtInRect(point)) return i;
        }
    }
    // Between the handles outside the rectangle is not the rectangle.
    CRect inside = m_rect;
    inside.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine)) inside.InflateRect(1, 1);
    return inside.PtInRect(point) ? hitMiddle : hitNothing;
}

int CRectTracker::HitTest(CPoint point) const
{
    return NormalizeHit(HitTestHandles(point));
}

BOOL CRectTracker::SetCursor(CWnd* window, UINT hitTest) const
{
    // Outside the client area the caller keeps its own cursor handling.
    if (hitTest != HTCLIENT || !window) return FALSE;
    POINT p;
    ::GetCursorPos(&p);
    window->ScreenToClient(&p);
    const int handle = HitTest(CPoint(p.x, p.y));
    if (handle < 0) return FALSE;
    ::SetCursor(::LoadCursor(nullptr, CursorOfHandle(handle)));
    return TRUE;
}

void CRectTracker::Draw(CDC* dc) const
{
    if (!dc) return;
    const int saved = dc->SaveDC();
    // The rectangle is in client pixels, so the caller's mapping is set aside while drawing and
    // comes back with RestoreDC.
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    CRect r = m_rect;
    r.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine)) {
        CPen pen;
        pen.CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        // Without a brush Rectangle draws only the outline and leaves the content beneath it.
        HGDIOBJ oldBrush = ::SelectObject(dc->m_hDC, ::GetStockObject(NULL_BRUSH));
        dc->Rectangle(r.left, r.top, r.right, r.bottom);
        ::SelectObject(dc->m_hDC, oldBrush);
        // The pen must be out of the DC before its destructor deletes it.
        dc->SelectObject(oldPen);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) continue;
            CRect handle;
            GetHandleRect(i, &handle);
            dc->FillSolidRect(&handle, RGB(0, 0, 0));
        }
    }
    dc->RestoreDC(saved);
}

void CRectTracker::DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* window)
{
    CRect r(*rect);
    r.NormalizeRect();
    // The rectangle arrives in the tracked window's coordinates, but the DC belongs to clipTo, so
    // both corners go through screen coordinates.
    if (clipTo && window && clipTo != window) {
        window->ClientToScreen(reinterpret_cast<LPPOINT>(&r.left));
        window->ClientToScreen(reinterpret_cast<LPPOINT>(&r.right));
        clipTo->ScreenToClient(&r);
    }
    CSize size(0, 0);
    // On the final erase the size stays 0, so DrawDragRect removes the last frame and draws no new
    // one.
    if (!m_bFinalErase) {
        if (m_nStyle & hatchedBorder) {
            const int thick = std::max(1, GetHandleSize(&r) - 1);
            size = CSize(thick, thick);
            r.InflateRect(thick, thick);
        } else {
            size = CSize(1, 1);
        }
    }
    // One DrawDragRect call takes away the old frame and draws the new one, so an erase in the
    // middle of a drag draws nothing and only records the rectangle for the next call.
    if (m_bFinalErase || !m_bErase) dc->DrawDragRect(&r, size, &m_rectLast, m_sizeLast);
    m_rectLast = r;
    m_sizeLast = size;
}

void CRectTracker::AdjustRect(int handle, LPRECT rect)
{
    // Moving the whole rectangle keeps its size, so no minimum applies.
    if (handle == hitMiddle || handle < 0) return;
    CRect r(*rect);
    const bool invert = m_bAllowInvert != FALSE;
    const bool left = handle == hitTopLeft || handle == hitBottomLeft || handle == hitLeft;
    const bool right = handle == hitTopRight || handle == hitBottomRight || handle == hitRight;
    const bool top = handle == hitTopLeft || handle == hitTopRight || handle == hitTop;
    const bool bottom = handle == hitBottomLeft || handle == hitBottomRight || handle == hitBottom;
    // Only the dragged edges are corrected; the opposite edge is the fixed reference.
    if (left) KeepMinimum(r.left, r.right, false, m_sizeMin.cx, invert);
    if (right) KeepMinimum(r.right, r.left, true, m_sizeMin.cx, invert);
    if (top) KeepMinimum(r.top, r.bottom, false, m_sizeMin.cy, invert);
    if (bottom) KeepMinimum(r.bottom, r.top, true, m_sizeMin.cy, invert);
    *rect = r;
}

void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* window, CPoint point, BOOL allowInvert, CWnd* clipTo)
{
    const int handle = HitTestHandles(point);
    if (handle < 0) return FALSE;
    m_bAllowInvert = allowInvert;
    // The hit names a place on the screen, while the loop needs the stored edge: on a rectangle
    // with negative width, its visible left side is m_rect.right.
    return TrackHandle(NormalizeHit(handle), window, point, clipTo);
}

BOOL CRectTracker::TrackHandle(int handle, CWnd* window, CPoint point, CWnd* clipTo)
{
    // Refuses to start while a window already has the capture, since the loop relies on holding
    // it.
    if (!window || ::GetCapture() != nullptr) return FALSE;
    ::SetCapture(window->m_hWnd);
    // Pending painting is done first, so that it does not later run over the frame drawn on the
    // window.
    window->UpdateWindow();
    if (clipTo) clipTo->UpdateWindow();
    const CRect saved = m_rect;
    LONG *px = nullptr, *py = nullptr;
    ModifiedEdges(m_rect, handle, px, py);
    // The distance from the grabbed point to the edge is kept, so the edge does not jump: grabbed
    // at 103 with the edge at 100, a mouse at 120 puts it at 117.
    const LONG dx = px ? point.x - *px : 0, dy = py ? point.y - *py : 0;
    const CSize size = m_rect.Size();
    CWnd* drawOn = clipTo ? clipTo : window;
    HDC hdc = ::GetDC(drawOn->m_hWnd);
    CDC dc;
    dc.Attach(hdc);
    bool moved = false, cancelled = false;
    for (;;) {
        MSG msg;
        // WM_QUIT ends this loop and is posted again for the message loop outside.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            cancelled = true;
            break;
        }
        // The capture has gone to another window, so the mouse can no longer be followed and the
        // drag is given up.
        if (::GetCapture() != window->m_hWnd) {
            cancelled = true;
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            const CPoint at = ClientPointOf(msg, window->m_hWnd);
            const CRect before = m_rect;
            if (px) *px = at.x - dx;
            if (py) *py = at.y - dy;
            // The pointers move just the top-left corner; the far corner follows at the original
            // size.
            if (handle == hitMiddle) {
                m_rect.right = m_rect.left + size.cx;
                m_rect.bottom = m_rect.top + size.cy;
            }
            // Set before the drawing calls below, so that on release the erase really removes the
            // frame.
            m_bFinalErase = msg.message == WM_LBUTTONUP;
            AdjustRect(handle, &m_rect);
            if (before != m_rect || m_bFinalErase) {
                if (moved) {
                    m_bErase = TRUE;
                    DrawTrackerRect(&before, clipTo, &dc, window);
                }
                // Called with m_rect already changed and the earlier rectangle as the argument.
                OnChangedRect(before);
                // A release alone is no movement: if no mouse move changed the rectangle, the old
                // one is restored after the loop.
                if (msg.message != WM_LBUTTONUP) moved = true;
            }
            if (m_bFinalErase) break;
            if (before != m_rect) {
                m_bErase = FALSE;
                DrawTrackerRect(&m_rect, clipTo, &dc, window);
            }
            continue;
        }
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE) {
                cancelled = true;
                break;
            }
            continue;  // other keys do nothing while tracking
        }
        if (msg.message == WM_RBUTTONDOWN) {
            cancelled = true;
            break;
        }
        ::DispatchMessage(&msg);
    }
    if (cancelled && moved) {  // the frame on the window goes
        // Both flags are needed here, since without the final one DrawTrackerRect would leave the
        // frame in place.
        m_bErase = m_bFinalErase = TRUE;
        DrawTrackerRect(&m_rect, clipTo, &dc, window);
    }
    if (cancelled || !moved) m_rect = saved;
    // Detached so that the CDC does not delete a DC that came from GetDC and has to be released.
    dc.Detach();
    ::ReleaseDC(drawOn->m_hWnd, hdc);
    if (::GetCapture() == window->m_hWnd) ::ReleaseCapture();
    m_bFinalErase = m_bErase = FALSE;
    // Compared with the start, so a drag that ends where it began returns FALSE, as a cancelled
    // one does.
    return m_rect != saved;
}
