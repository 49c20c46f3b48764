// The busy animation: a ring of eight dots whose lit dot goes round on the
// control's own timer.

#include "pagora/dialogs/BusyAnimation.h"

#include "platform/mfc/DC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr COLORREF kLit = RGB(0, 0, 128), kDim = RGB(160, 160, 160);

}  // namespace

BEGIN_MESSAGE_MAP(CBBusyAnimation, CStatic)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

POINT CBBusyAnimation::DotCentre(int frame, int width, int height)
{
    // Ring and dot fit the control together: at 40 by 40 the radius is 14 and the dot 5, reaching
    // 19 of the 20 pixels from the centre.
    const double radius = std::min(width, height) * 0.35;
    // The quarter turn taken off puts frame 0 at the top; as y grows downwards, later frames go
    // clockwise.
    const double angle = (frame % kFrames) * 2 * 3.14159265358979 / kFrames - 3.14159265358979 / 2;
    return POINT{LONG(std::lround(width / 2.0 + radius * std::cos(angle))),
                 LONG(std::lround(height / 2.0 + radius * std::sin(angle)))};
}

void CBBusyAnimation::Draw(CDC& dc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    // Filling the whole client area wipes the previous frame, so no separate erase is needed.
    dc.FillRect(&client, &face);
    const int width = client.right, height = client.bottom;
    const int dot = std::max(2, std::min(width, height) / 8);
    CPen none(PS_NULL, 0, 0);
    CPen* oldPen = dc.SelectObject(&none);
    for (int i = 0; i < kFrames; ++i) {
        CBrush brush(i == frame_ ? kLit : kDim);
        CBrush* old = dc.SelectObject(&brush);
        const POINT c = DotCentre(i, width, height);
        // Ellipse leaves out the right and bottom edges, hence the extra pixel.
        dc.Ellipse(c.x - dot, c.y - dot, c.x + dot + 1, c.y + dot + 1);
        // The brush must be out of the DC before its destructor deletes it.
        dc.SelectObject(old);
    }
    dc.SelectObject(oldPen);
}

void CBBusyAnimation::OnPaint()
{
    CPaintDC dc(this);
    Draw(dc);
}

void CBBusyAnimation::OnTimer(UINT_PTR id)
{
    // KillTimer doesn't remove a WM_TIMER already queued, so one arriving after Stop is dropped
    // here.
    if (id != kTimerId || !playing_) return;
    frame_ = (frame_ + 1) % kFrames;
    // Drawing at once avoids waiting for a WM_PAINT.
    CClientDC dc(this);
    Draw(dc);
}

void CBBusyAnimation::Open()
{
    frame_ = 0;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBBusyAnimation::Play()
{
    ::ShowWindow(m_hWnd, SW_SHOW);
    playing_ = true;
    ::SetTimer(m_hWnd, kTimerId, kFrameMilliseconds, nullptr);
    ::UpdateWindow(m_hWnd);
}

void CBBusyAnimation::Stop()
{
    // frame_ is left alone, so a later Play goes on from the same dot unless Open resets it.
    playing_ = false;
    ::KillTimer(m_hWnd, kTimerId);
}

void CBBusyAnimation::Close()
{
    Stop();
    ::ShowWindow(m_hWnd, SW_HIDE);
}
