// CBDragTracker: the guide drag's loop, its lines and its scrolling.

#include "pagora/layout/DragTracker.h"

#include "pagora/layout/EdgeScroll.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"

namespace {

// Runs a modal loop that pulls messages itself while the window holds the mouse capture, and shows
// the guide lines by inverting pixels. Arm sets the mode, Track runs the loop and leaves the end
// point in y and x, and timer messages dispatched from that loop lead to AutoScroll. The running
// tracker, its ticks and the drawn lines are shared by the whole file, so only one track can run
// at a time.
constexpr UINT_PTR kTimerId = 1;

CBDragTracker* activeTracker = nullptr;
int tickCount = 0;
CRect lastHorizontal, lastVertical;  // the lines as last drawn
CRect lastScrolled;                  // the drag tracker's rectangle of the previous scroll

LPCSTR CursorOfMode(UINT mode)
{
    switch (mode) {
        case 1: return IDC_SIZENS;
        case 2: return IDC_SIZEWE;
        case 3: return IDC_SIZEALL;
        default: return nullptr;
    }
}

// The line moved from where it was drawn to `to` (both inverted in one step).
void MoveLine(CDC& dc, CRect& last, const CRect& to)
{
    // A null last rectangle means no line is on the screen, so it gets no thickness and nothing is
    // erased.
    dc.DrawDragRect(&to, CSize(1, 1), &last, last.IsRectNull() ? CSize(0, 0) : CSize(1, 1));
    last = to;
}

}  // namespace

CBDragTracker* CBDragTracker::Active()
{
    return activeTracker;
}

int CBDragTracker::Ticks()
{
    return tickCount;
}

int CBDragTracker::Arm(UINT m, int atY, int atX, UINT f, UINT e1, UINT e2, UINT e3)
{
    mode = m;
    y = atY;
    x = atX;
    flag = f;
    extra1 = e1;
    extra2 = e2;
    extra3 = e3;
    armed = 1;
    return 0;
}

CPoint CBDragTracker::ReadCursor()
{
    POINT p;
    ::GetCursorPos(&p);
    ::ScreenToClient(window->m_hWnd, &p);
    return CPoint(p.x, p.y);
}

BOOL CBDragTracker::Track(CWnd* w, CPoint, CWnd* clipTo)
{
    if (!w || ::GetCapture() != nullptr) return FALSE;
    window = w;
    // The timer callback receives no object, so the tracker is made known here before the timer
    // starts.
    activeTracker = this;
    tickCount = 0;
    ::SetTimer(w->m_hWnd, kTimerId, 100, &CBDragTracker::OnTrackTimer);
    ::SetCapture(w->m_hWnd);
    // Pending paint is done before the first line is drawn; painting over an inverted line later
    // would make the next inversion draw it instead of erasing it.
    w->UpdateWindow();
    CWnd* drawOn = clipTo ? clipTo : w;
    if (clipTo) clipTo->UpdateWindow();
    HDC hdc = ::GetDC(drawOn->m_hWnd);
    CDC dc;
    dc.Attach(hdc);
    CRect client;
    w->GetClientRect(&client);
    const bool across = mode == 1 || mode == 3, down = mode == 2 || mode == 3;
    BOOL result = FALSE;
    CPoint p;
    for (;;) {
        if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
        // Read before the wait, so p holds a point even when no mouse move arrives, and AutoScroll
        // gets a current cursor.
        cursor = p = ReadCursor();
        MSG msg;
        // The quit message has been taken off the queue here, so it is posted again for the
        // application's own loop to end on.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        if (::GetCapture() != w->m_hWnd) break;
        if (msg.message == WM_MOUSEMOVE) {
            if (LPCSTR shape = CursorOfMode(mode)) ::SetCursor(::LoadCursor(nullptr, shape));
            // Where the mouse was at this message, as it moved.
            POINT at = msg.pt;
            ::ScreenToClient(w->m_hWnd, &at);
            cursor = p = CPoint(at.x, at.y);
            // At p.y = 120 the line covers row 120 alone, since the bottom edge 121 is exclusive.
            if (across) MoveLine(dc, lastHorizontal, CRect(client.left, p.y, client.right, p.y + 1));
            if (down) MoveLine(dc, lastVertical, CRect(p.x, client.top, p.x + 1, client.bottom));
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            result = TRUE;
            break;
        }
        if (msg.message == WM_RBUTTONDOWN) break;
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE) break;
            continue;  // no other key reaches any window while dragging
        }
        ::DispatchMessage(&msg);
    }
    // Every way out of the loop passes here, so y and x change even when the answer is FALSE.
    if (across) {
        if (!lastHorizontal.IsRectNull()) MoveLine(dc, lastHorizontal, CRect());
        y = p.y;
    }
    if (down) {
        if (!lastVertical.IsRectNull()) MoveLine(dc, lastVertical, CRect());
        x = p.x;
    }
    lastHorizontal.SetRectEmpty();
    lastVertical.SetRectEmpty();
    // The handle belongs to GetDC, so the CDC must let go of it before ReleaseDC or its destructor
    // would delete it.
    dc.Detach();
    ::ReleaseDC(drawOn->m_hWnd, hdc);
    if (::GetCapture() == w->m_hWnd) ::ReleaseCapture();
    ::KillTimer(w->m_hWnd, kTimerId);
    activeTracker = nullptr;
    return result;
}

void CALLBACK CBDragTracker::OnTrackTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // A timer message already queued can still arrive after KillTimer.
    if (!activeTracker) return;
    // With a tick every 100 ms the first three only count; scrolling starts at the fourth, after
    // about 400 ms.
    if (++tickCount > 3) activeTracker->AutoScroll();
}

void CBDragTracker::AutoScroll()
{
    if (!window || !ScrollAtEdge(window, cursor, lastScrolled)) {
        tickCount = 0;
        return;
    }
    // The repaint of the scroll covers the lines: paint now and show them
    // again, so that the next move erases what is there.
    window->UpdateWindow();
    if (!window->m_hWnd) return;
    HDC hdc = ::GetDC(window->m_hWnd);
    CDC dc;
    dc.Attach(hdc);
    for (const CRect* line : {&lastHorizontal, &lastVertical})
        if (!line->IsRectNull()) dc.DrawDragRect(line, CSize(1, 1), nullptr, CSize(0, 0));
    dc.Detach();
    ::ReleaseDC(window->m_hWnd, hdc);
}
