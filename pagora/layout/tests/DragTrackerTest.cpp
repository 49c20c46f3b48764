// The guide drag tracker's loop on a plain window: the lines by mode, what a
// click without a move stores, keys swallowed, the ends, and no track while
// a capture is held.

#include "pagora/layout/DragTracker.h"

#include "platform/mfc/Wnd.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

namespace {

// A window that notes the keys it is given.
class KeyWindow : public CWnd {
public:
    int keys = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN || message == WM_CHAR) ++keys;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DragTrackerTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        ASSERT_TRUE(
            fWindow.CreateEx(0, nullptr, "Guides", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // The whole client area is painted white so that later any other colour at a sampled point
        // must be a tracker line.
        HDC dc = ::GetDC(fWindow.m_hWnd);
        const RECT all{0, 0, 400, 300};
        ::FillRect(dc, &all, HBRUSH(::GetStockObject(WHITE_BRUSH)));
        ::ReleaseDC(fWindow.m_hWnd, dc);
    }
    void TearDown() override
    {
        // The window may not exist if its creation failed in SetUp, as TearDown runs all the same.
        if (fWindow.m_hWnd) fWindow.DestroyWindow();
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
    void Cursor(int x, int y)
    {
        POINT screen{x, y};
        ::ClientToScreen(fWindow.m_hWnd, &screen);
        ::SetCursorPos(screen.x, screen.y);
    }
    void Post(UINT message, int x, int y)
    {
        // The cursor moves at once while the message waits in the queue. After several calls the
        // cursor already stands at the last point before Track has read the first message, and the
        // tests below depend on that.
        Cursor(x, y);
        ::PostMessage(fWindow.m_hWnd, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    COLORREF Pixel(int x, int y) { return wintest::WindowPixel(fWindow.m_hWnd, x, y); }
    KeyWindow fWindow;
};

// A timer procedure that looks at the window while the loop runs.
COLORREF seenAcross = 0, seenDown = 0;
// A timer procedure gets no pointer of the caller's, so the window and the colours pass through
// these globals.
HWND watched = nullptr;
void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD)
{
    // Each point lies on one line and clear of the other: (300, 120) on the line across at y =
    // 120, (150, 250) on the line down at x = 150.
    seenAcross = wintest::WindowPixel(watched, 300, 120);
    seenDown = wintest::WindowPixel(watched, 150, 250);
    ::KillTimer(nullptr, id);
}

TEST_F(DragTrackerTest, TheLinesFollowTheMouseByModeAndTheEndIsStored)
{
    struct Case {
        UINT mode;
        bool across, down;
    };
    // The mode is read as two bits: 1 is the line across, 2 the line down, 3 both and 0 neither.
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{0, false, false}}) {
        CBDragTracker t;
        // The start values go in as y first, then x: 7 is what t.y keeps and 9 what t.x keeps when
        // the mode leaves that direction alone.
        EXPECT_EQ(t.Arm(c.mode, 7, 9, 1, 0, 0, 0), 0);
        EXPECT_EQ(t.armed, 1u);
        Post(WM_MOUSEMOVE, 100, 100);
        Post(WM_MOUSEMOVE, 150, 120);
        watched = fWindow.m_hWnd;
        // Black differs from white, so a timer that did not run would look like a drawn line; the
        // modes that expect no line would then fail.
        seenAcross = seenDown = 0;
        ::SetTimer(nullptr, 0, 1, &Look);  // the line shows while the loop runs
        ::SetCursor(nullptr);
        // The release comes later, after the timer looked.
        ::SetTimer(nullptr, 0, 60, [](HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            // The release comes 60 ms in, against 1 ms for the look, and puts the cursor back on
            // the point where the drag ends.
            POINT screen{150, 120};
            ::ClientToScreen(watched, &screen);
            ::SetCursorPos(screen.x, screen.y);
            ::PostMessage(watched, WM_LBUTTONUP, 0, MAKELPARAM(150, 120));
        });
        EXPECT_TRUE(t.Track(&fWindow, CPoint(100, 100), &fWindow)) << c.mode;
        EXPECT_EQ(seenAcross != RGB(255, 255, 255), c.across) << c.mode << ": the line across";
        EXPECT_EQ(seenDown != RGB(255, 255, 255), c.down) << c.mode << ": the line down";
        // A direction that is not tracked keeps its armed value, though Track answers TRUE in
        // every mode, even 0.
        EXPECT_EQ(t.y, c.across ? 120 : 7) << c.mode;
        EXPECT_EQ(t.x, c.down ? 150 : 9) << c.mode;
        const LPCSTR shape = c.mode == 1 ? IDC_SIZENS : c.mode == 2 ? IDC_SIZEWE : c.mode == 3 ? IDC_SIZEALL : nullptr;
        // The cursor was cleared before the loop, so in mode 0 a null cursor shows that the
        // tracker set none.
        EXPECT_EQ(::GetCursor(), shape ? ::LoadCursor(nullptr, shape) : nullptr) << c.mode;
        EXPECT_EQ(Pixel(300, 120), RGB(255, 255, 255)) << c.mode << ": erased";
        EXPECT_EQ(Pixel(150, 250), RGB(255, 255, 255)) << c.mode << ": erased";
        EXPECT_EQ(CBDragTracker::Active(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(DragTrackerTest, AClickWithoutAMoveStoresWhereTheCursorWasAndKeysReachNoWindow)
{
    CBDragTracker t;
    t.Arm(3, 0, 0, 1, 0, 0, 0);
    ::PostMessage(fWindow.m_hWnd, WM_KEYDOWN, 'A', 1);
    ::PostMessage(fWindow.m_hWnd, WM_KEYDOWN, VK_SPACE, 1);
    // The cursor is moved without a posted WM_MOUSEMOVE. The stored point is then the cursor's
    // (40, 60) and not the start point (10, 10) given to Track.
    Cursor(40, 60);
    ::PostMessage(fWindow.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(40, 60));
    EXPECT_TRUE(t.Track(&fWindow, CPoint(10, 10), nullptr));
    EXPECT_EQ(CPoint(t.x, t.y), CPoint(40, 60));
    // The window counts every key message that reaches it, so 0 means that the loop took both out
    // of the queue and passed neither on.
    EXPECT_EQ(fWindow.keys, 0) << "swallowed";
    EXPECT_EQ(Pixel(40, 150), RGB(255, 255, 255)) << "nothing drawn";
}

// A window that takes the capture when told, as another program's would.
class CaptureThief : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The capture has to be taken from inside the loop: Track refuses to start if it is
        // already held, so a posted message does it at the right moment.
        if (message == WM_USER + 1) {
            ::SetCapture(m_hWnd);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(DragTrackerTest, EscapeTheRightButtonALostCaptureOrAHeldCaptureAnswerFalse)
{
    CaptureThief thief;
    ASSERT_TRUE(thief.CreateEx(0, nullptr, "Other", WS_OVERLAPPED | WS_VISIBLE, 500, 0, 100, 100, nullptr, nullptr));
    // Ending 0 is Escape, 1 the right button, 2 the loss of the capture. Each is queued after the
    // first move, so a line is already showing at y = 100.
    for (int ending = 0; ending < 3; ++ending) {
        CBDragTracker t;
        t.Arm(1, 5, 5, 1, 0, 0, 0);
        Post(WM_MOUSEMOVE, 100, 100);
        if (ending == 0) ::PostMessage(fWindow.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
        if (ending == 1) Post(WM_RBUTTONDOWN, 100, 100);
        if (ending == 2) ::PostMessage(thief.m_hWnd, WM_USER + 1, 0, 0);
        // These two stand behind the ending in the queue, but they have already moved the cursor
        // to y = 200 before Track starts. That is why 200 is stored though the drag ended at 100.
        Post(WM_MOUSEMOVE, 100, 200);
        Post(WM_LBUTTONUP, 100, 200);
        EXPECT_FALSE(t.Track(&fWindow, CPoint(100, 100), nullptr)) << ending;
        EXPECT_EQ(t.y, 200) << ending << ": where the cursor stood when read last, stored all the same";
        EXPECT_EQ(Pixel(300, 100), RGB(255, 255, 255)) << ending << ": the line is erased";
        EXPECT_EQ(CBDragTracker::Active(), nullptr);
        ::ReleaseCapture();
        // The messages queued behind the ending are still waiting; they must be drained here or
        // the next pass would read them as its own.
        wintest::PumpMessages();
    }
    thief.DestroyWindow();
    CBDragTracker t;
    t.Arm(1, 5, 5, 1, 0, 0, 0);
    ::SetCapture(fWindow.m_hWnd);
    EXPECT_FALSE(t.Track(&fWindow, CPoint(0, 0), nullptr));
    // Unlike the broken-off drags above, a refused start leaves the armed value as it was.
    EXPECT_EQ(t.y, 5) << "nothing happened";
    ::ReleaseCapture();
}

}  // namespace
