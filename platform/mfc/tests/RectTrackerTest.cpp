// The rectangle tracker: its hit codes and handles, their cursors, the
// minimum size with and without inversion, and the track loop's ends
// (release, Escape, the right button, a lost capture, a capture held before).

#include "platform/mfc/DC.h"
#include "platform/mfc/RectTracker.h"
#include "platform/mfc/Wnd.h"

#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

namespace {

// Tests CRectTracker on a real window: first its geometry and cursors, then whole drags, then its
// drawing. Tracker opens up the inversion flag and counts the OnChangedRect calls. Track runs its
// own message loop until the drag ends, so a test posts the entire mouse and key sequence
// beforehand and then calls Track with the point of the grab. Pixel samples taken before and after
// show whether the inverted frames were removed.
class Tracker : public CRectTracker {
public:
    Tracker(CRect r, UINT style) : CRectTracker(&r, style) {}
    void SetAllowInvert(BOOL on) { m_bAllowInvert = on; }
    int changes = 0;
    void OnChangedRect(const CRect&) override { ++changes; }
};

// A window that takes the capture when told, as another program's window would.
class CaptureThief : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 1) {
            ::SetCapture(m_hWnd);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class RectTrackerTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        ASSERT_TRUE(
            fWindow.CreateEx(0, nullptr, "Tracker", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // Painting and draining the queue here keeps a late paint or leftover message out of the
        // pixel samples and out of the messages a track reads.
        fWindow.UpdateWindow();
        wintest::PumpMessages();
    }
    void TearDown() override
    {
        // The window may be missing when SetUp's creation failed. It goes before the windowing
        // state is reset.
        if (fWindow.m_hWnd) fWindow.DestroyWindow();
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
    // A mouse message at a client point, the cursor moved there first.
    void Post(UINT message, int x, int y)
    {
        // The message carries client coordinates, while the cursor is placed in screen
        // coordinates. The cursor moves at once but the message waits, so after several posts the
        // cursor stands at the last point before Track reads the first.
        POINT screen{x, y};
        ::ClientToScreen(fWindow.m_hWnd, &screen);
        ::SetCursorPos(screen.x, screen.y);
        ::PostMessage(fWindow.m_hWnd, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void PostKey(WPARAM key) { ::PostMessage(fWindow.m_hWnd, WM_KEYDOWN, key, 1); }
    // Samples every third pixel from 60,60 up to 300,260, which is 80 columns by 67 rows. The
    // rectangles the drags below produce lie inside that area.
    std::vector<COLORREF> Pixels()
    {
        std::vector<COLORREF> all;
        for (int y = 60; y < 260; y += 3)
            for (int x = 60; x < 300; x += 3) all.push_back(wintest::WindowPixel(fWindow.m_hWnd, x, y));
        return all;
    }

    CWnd fWindow;
};

TEST_F(RectTrackerTest, HitCodesNameTheCornersClockwiseThenTheSidesThenTheMiddle)
{
    // With resizeOutside the handles lie beyond the edges: a size of 6 puts the left ones at 94 to
    // 100 and the right ones at 200 to 206, so 97 and 203 in the table below are handle centres.
    Tracker t(CRect(100, 100, 200, 180), CRectTracker::solidLine | CRectTracker::resizeOutside);
    t.m_nHandleSize = 6;
    // One bit stands for one handle, numbered as the hit codes 0 to 7.
    EXPECT_EQ(t.GetHandleMask(), 0xFFu) << "wide and high enough for all eight";
    struct Case {
        CPoint at;
        int hit;
    };
    // The last point, 96,120, is in the strip where the left handles lie, but between the corner
    // handle, which ends at 100, and the side handle around 140, so it hits nothing.
    const Case cases[] = {{{97, 97}, 0},
                          {{203, 97}, 1},
                          {{203, 183}, 2},
                          {{97, 183}, 3},
                          {{150, 97}, 4},
                          {{203, 140}, 5},
                          {{150, 183}, 6},
                          {{97, 140}, 7},
                          {{150, 140}, 8},
                          {{300, 250}, -1},
                          {{96, 120}, -1}};
    for (const Case& c : cases) EXPECT_EQ(t.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
    CRect outer;
    // The true rectangle includes the handles, so it is 6 larger on each side: 100 - 6 = 94, 200 +
    // 6 = 206, 180 + 6 = 186.
    t.GetTrueRect(&outer);
    EXPECT_EQ(outer, CRect(94, 94, 206, 186));
}

TEST_F(RectTrackerTest, ASmallRectangleHasOnlyItsCornersAndAHiddenHandleIsNotHit)
{
    Tracker t(CRect(100, 100, 120, 120), CRectTracker::solidLine | CRectTracker::resizeOutside);
    t.m_nHandleSize = 6;
    // The low four bits are the corners; the side handles are left out when the rectangle is only
    // 20 by 20.
    EXPECT_EQ(t.GetHandleMask(), 0x0Fu);
    EXPECT_EQ(t.HitTest(CPoint(110, 97)), -1) << "no top handle";
    EXPECT_EQ(t.HitTest(CPoint(97, 97)), 0);
}

TEST_F(RectTrackerTest, EachHandleShowsItsSizingCursor)
{
    Tracker t(CRect(100, 100, 200, 180), CRectTracker::solidLine | CRectTracker::resizeOutside);
    t.m_nHandleSize = 6;
    struct Case {
        CPoint at;
        LPCSTR cursor;
    };
    const Case cases[] = {{{97, 97}, IDC_SIZENWSE},
                          {{203, 97}, IDC_SIZENESW},
                          {{150, 97}, IDC_SIZENS},
                          {{203, 140}, IDC_SIZEWE},
                          {{150, 140}, IDC_SIZEALL}};
    for (const Case& c : cases) {
        // SetCursor takes no point and goes by where the cursor is, so the cursor is moved first.
        // The shape is cleared as well, or one left from the round before could satisfy the check.
        POINT screen = c.at;
        ::ClientToScreen(fWindow.m_hWnd, &screen);
        ::SetCursorPos(screen.x, screen.y);
        ::SetCursor(nullptr);
        EXPECT_TRUE(t.SetCursor(&fWindow, HTCLIENT));
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, c.cursor)) << c.at.x << "," << c.at.y;
    }
    POINT outside{350, 280};
    ::ClientToScreen(fWindow.m_hWnd, &outside);
    ::SetCursorPos(outside.x, outside.y);
    // FALSE means the tracker set no cursor, which leaves the choice to the caller.
    EXPECT_FALSE(t.SetCursor(&fWindow, HTCLIENT));
    EXPECT_FALSE(t.SetCursor(&fWindow, 2 /* the caption */));
}

TEST_F(RectTrackerTest, AResizedEdgeKeepsTheMinimumSizeAndTurnsOverOnlyWhenAllowed)
{
    Tracker t(CRect(100, 100, 200, 200), CRectTracker::solidLine | CRectTracker::resizeOutside);
    t.m_sizeMin = CSize(20, 20);
    // The width of 5 is under the minimum of 20. The right edge is the one being dragged, so it
    // moves to 100 + 20 = 120 and the left edge stays.
    CRect r(100, 100, 105, 200);
    t.AdjustRect(CRectTracker::hitRight, &r);
    EXPECT_EQ(r, CRect(100, 100, 120, 200));
    r = CRect(100, 100, 90, 200);  // dragged past the left edge
    t.AdjustRect(CRectTracker::hitRight, &r);
    EXPECT_EQ(r.right, 120) << "without inversion it stays on its side";
    t.SetAllowInvert(TRUE);
    // Here the width is -10. With inversion allowed its sign is kept and its size raised to 20, so
    // right becomes 100 - 20 = 80, to the left of the left edge.
    r = CRect(100, 100, 90, 200);
    t.AdjustRect(CRectTracker::hitRight, &r);
    EXPECT_EQ(r.right, 80) << "turned over, still the minimum wide";
    // Dragging the top keeps the bottom fixed: the height of 10 becomes 20 by moving top to 200 -
    // 20 = 180.
    r = CRect(100, 190, 200, 200);
    t.AdjustRect(CRectTracker::hitTop, &r);
    EXPECT_EQ(r.top, 180);
    r = CRect(0, 0, 5, 5);
    t.AdjustRect(CRectTracker::hitMiddle, &r);
    EXPECT_EQ(r, CRect(0, 0, 5, 5)) << "a move keeps any size";
}

TEST_F(RectTrackerTest, ATrackFollowsTheMouseEndsOnReleaseAndLeavesNoFrameBehind)
{
    Tracker t(CRect(100, 100, 200, 180), CRectTracker::solidLine | CRectTracker::resizeOutside);
    t.m_nHandleSize = 6;
    const auto before = Pixels();
    Post(WM_MOUSEMOVE, 230, 200);
    Post(WM_MOUSEMOVE, 250, 220);
    Post(WM_LBUTTONUP, 253, 223);
    // The grab is 3 pixels beyond the corner at 200,180, and that distance is kept to the end: a
    // release at 253,223 puts the corner at 250,220.
    EXPECT_TRUE(t.Track(&fWindow, CPoint(203, 183)));
    EXPECT_EQ(t.m_rect, CRect(100, 100, 250, 220)) << "the bottom-right corner followed, 3 pixels from the grab";
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_GE(t.changes, 2);
    EXPECT_EQ(Pixels(), before) << "every inverted frame was inverted back";

    // This track starts from the rectangle the first one left. From the grab at 150,140 to 170,150
    // is 20 across and 10 down, so 100,100,250,220 becomes 120,110,270,230.
    Post(WM_MOUSEMOVE, 170, 150);
    Post(WM_LBUTTONUP, 170, 150);
    EXPECT_TRUE(t.Track(&fWindow, CPoint(150, 140)));
    EXPECT_EQ(t.m_rect, CRect(120, 110, 270, 230)) << "the middle moves it whole";
}

TEST_F(RectTrackerTest, EscapeTheRightButtonAndALostCaptureCancel)
{
    CaptureThief thief;
    ASSERT_TRUE(thief.CreateEx(0, nullptr, "Other", WS_OVERLAPPED | WS_VISIBLE, 500, 0, 100, 100, nullptr, nullptr));
    const auto before = Pixels();
    for (int ending = 0; ending < 3; ++ending) {
        Tracker t(CRect(100, 100, 200, 180), CRectTracker::solidLine | CRectTracker::resizeOutside);
        t.m_nHandleSize = 6;
        // A move ahead of the ending means the rectangle has already changed when the track is
        // cancelled, so the old one has to be put back.
        Post(WM_MOUSEMOVE, 240, 220);
        if (ending == 0) PostKey('A');  // other keys do nothing
        if (ending == 0) PostKey(VK_ESCAPE);
        if (ending == 1) Post(WM_RBUTTONDOWN, 240, 220);
        // Posted, not sent, so the capture is taken from within the track loop; a capture held
        // beforehand would keep the track from starting.
        if (ending == 2) ::PostMessage(thief.m_hWnd, WM_USER + 1, 0, 0);
        // If the ending were ignored, this move and release would complete the drag with the
        // corner at 257,227 and Track would return TRUE.
        Post(WM_MOUSEMOVE, 260, 230);
        Post(WM_LBUTTONUP, 260, 230);
        EXPECT_FALSE(t.Track(&fWindow, CPoint(203, 183))) << ending;
        EXPECT_EQ(t.m_rect, CRect(100, 100, 200, 180)) << ending;
        EXPECT_EQ(Pixels(), before) << ending;
        ::ReleaseCapture();
        // A cancelled track can leave the later move and release in the queue; they are drained so
        // the next round does not read them.
        wintest::PumpMessages();
    }
    thief.DestroyWindow();
}

TEST_F(RectTrackerTest, NoTrackStartsWhileAWindowHoldsTheCaptureOrOutsideTheRectangle)
{
    Tracker t(CRect(100, 100, 200, 180), CRectTracker::solidLine | CRectTracker::resizeOutside);
    ::SetCapture(fWindow.m_hWnd);
    // The point is in the middle of the rectangle, so the held capture is what prevents the track.
    // No mouse messages are queued in this test, so both calls have to return without waiting for
    // a release.
    EXPECT_FALSE(t.Track(&fWindow, CPoint(150, 140)));
    ::ReleaseCapture();
    EXPECT_FALSE(t.Track(&fWindow, CPoint(20, 20)));
}

TEST_F(RectTrackerTest, DrawPaintsTheBorderAndTheShownHandles)
{
    Tracker t(CRect(100, 100, 200, 180), CRectTracker::solidLine | CRectTracker::resizeOutside);
    t.m_nHandleSize = 6;
    {
        // The white fill makes black pixels attributable to Draw. The block ends the device
        // context before the window is sampled.
        CClientDC dc(&fWindow);
        const CRect all(0, 0, 400, 300);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        t.Draw(&dc);
    }
    EXPECT_EQ(wintest::WindowPixel(fWindow.m_hWnd, 97, 97), RGB(0, 0, 0)) << "top-left handle";
    EXPECT_EQ(wintest::WindowPixel(fWindow.m_hWnd, 150, 97), RGB(0, 0, 0)) << "top handle";
    EXPECT_EQ(wintest::WindowPixel(fWindow.m_hWnd, 120, 100), RGB(0, 0, 0)) << "border";
    EXPECT_EQ(wintest::WindowPixel(fWindow.m_hWnd, 150, 140), RGB(255, 255, 255)) << "inside";
    // The corner handle ends at 100 and the top one starts near 147, so 120 in the handle strip
    // stays background.
    EXPECT_EQ(wintest::WindowPixel(fWindow.m_hWnd, 120, 97), RGB(255, 255, 255)) << "between handles";
}

}  // namespace
