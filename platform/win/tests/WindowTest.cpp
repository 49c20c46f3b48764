// Windows: the messages of creation, sizing, painting and destruction, the
// surface that keeps what was drawn, and window data.

#include "platform/win/tests/WinFixture.h"

#include <algorithm>

namespace {

// Creates windows of a recording class and checks which messages their procedure gets, in what
// order, and which pixels the surface holds afterwards. RecordingProc writes to the shared log,
// while paintColor and failCreate let a test steer how it paints and whether it accepts creation.
// Several tests create a window, pump the queue to get the first paint over, clear the log, act
// and compare. SetUp resets the log and both switches, since they are file-level and would carry
// over from test to test.
std::vector<Seen> seen;
COLORREF paintColor = RGB(255, 0, 0);
bool failCreate = false;

// Decides what gets into the log. The tests compare whole message lists for equality, so adding a
// message here changes what they must expect.
bool Interesting(UINT m)
{
    return m == WM_GETMINMAXINFO || m == WM_NCCREATE || m == WM_CREATE || m == WM_SIZE || m == WM_MOVE ||
           m == WM_SHOWWINDOW || m == WM_ERASEBKGND || m == WM_PAINT || m == WM_DESTROY || m == WM_NCDESTROY ||
           m == WM_CLOSE;
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before it is handled, so messages sent during the handling come later in the log:
    // WM_ERASEBKGND, sent from within BeginPaint, follows its WM_PAINT.
    if (Interesting(message)) seen.push_back({hwnd, message, wParam, lParam});
    // A result of -1 from WM_CREATE tells CreateWindow to destroy the window again and return
    // null.
    if (message == WM_CREATE && failCreate) return -1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // Needed even when nothing is drawn: BeginPaint validates the update region, and without
        // it WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(paintColor);
        FillRect(dc, &client, brush);  // clipped to the update region
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND hwnd)
{
    std::vector<UINT> out;
    for (const Seen& s : seen) {
        if (s.window == hwnd) out.push_back(s.message);
    }
    return out;
}

class WindowTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        seen.clear();
        paintColor = RGB(255, 0, 0);
        failCreate = false;
        // The white background differs from the red that WM_PAINT fills with, so a red pixel shows
        // that painting ran and not just the erasing.
        Register("TestWindow", RecordingProc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
};

TEST_F(WindowTest, CreationSendsItsMessagesInOrderWithClientSize)
{
    // Created without WS_VISIBLE, so no show or paint message belongs in the list below.
    HWND main = CreateWindow("TestWindow",
                             "Main",
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                             10,
                             20,
                             300,
                             200,
                             nullptr,
                             nullptr,
                             GetModuleHandle(nullptr),
                             nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MessagesOf(main), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));

    // A fixed frame of 3 pixels and a caption of 18: the client area is what remains.
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 300 - 2 * GetSystemMetrics(SM_CXDLGFRAME));
    EXPECT_EQ(client.bottom, 200 - 2 * GetSystemMetrics(SM_CYDLGFRAME) - GetSystemMetrics(SM_CYCAPTION));
    auto size = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.message == WM_SIZE; });
    // WM_SIZE carries the client size, not the 300 x 200 asked for, so it must agree with
    // GetClientRect.
    EXPECT_EQ(LOWORD(size->lParam), client.right);
    EXPECT_EQ(HIWORD(size->lParam), client.bottom);

    char title[32];
    EXPECT_EQ(GetWindowText(main, title, sizeof title), 4);
    EXPECT_STREQ(title, "Main");
}

TEST_F(WindowTest, CreateFailsWhenTheProcedureRefusesIt)
{
    failCreate = true;
    HWND w = CreateWindow("TestWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, nullptr);
    ASSERT_FALSE(seen.empty());
    // CreateWindow returned null, so the log is the only place to learn the handle the refused
    // window had for a while.
    HWND refused = seen.front().window;
    EXPECT_FALSE(IsWindow(refused));
    const auto order = MessagesOf(refused);
    // A refused window is still taken down in full, up to the last message a window gets.
    EXPECT_EQ(order.back(), UINT(WM_NCDESTROY));
}

TEST_F(WindowTest, ShowingPaintsThroughTheQueueAndUpdateWindowAtOnce)
{
    HWND main =
        CreateWindow("TestWindow", "", WS_OVERLAPPED | WS_CAPTION, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
    seen.clear();
    ShowWindow(main, SW_SHOW);
    // Showing sends only WM_SHOWWINDOW at once; the paint waits until the queue is pumped.
    EXPECT_EQ(MessagesOf(main), (std::vector<UINT>{WM_SHOWWINDOW}));
    wintest::PumpMessages();
    EXPECT_EQ(MessagesOf(main), (std::vector<UINT>{WM_SHOWWINDOW, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(wintest::WindowPixel(main, 5, 5), RGB(255, 0, 0));

    seen.clear();
    // FALSE asks for no erasing, so this time WM_PAINT comes without WM_ERASEBKGND.
    InvalidateRect(main, nullptr, FALSE);
    UpdateWindow(main);  // at once, not through the queue
    EXPECT_EQ(MessagesOf(main), (std::vector<UINT>{WM_PAINT}));
    wintest::PumpMessages();
    EXPECT_EQ(MessagesOf(main).size(), 1u) << "the update region was validated";
}

TEST_F(WindowTest, PaintIsClippedToTheUpdateRegionAndTheSurfaceKeepsTheRest)
{
    HWND main =
        CreateWindow("TestWindow", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
    wintest::PumpMessages();
    ASSERT_EQ(wintest::WindowPixel(main, 100, 100), RGB(255, 0, 0));

    // Changing the colour between two paints makes each pixel tell which paint wrote it.
    // RecordingProc fills the whole client area both times, so only the clipping can keep the old
    // red.
    paintColor = RGB(0, 0, 255);
    RECT strip{10, 10, 50, 30};
    InvalidateRect(main, &strip, FALSE);
    wintest::PumpMessages();
    EXPECT_EQ(wintest::WindowPixel(main, 20, 20), RGB(0, 0, 255));
    // Right and bottom are exclusive: (49, 29) is the last pixel inside the strip and (50, 30) the
    // first one outside.
    EXPECT_EQ(wintest::WindowPixel(main, 49, 29), RGB(0, 0, 255));
    EXPECT_EQ(wintest::WindowPixel(main, 50, 30), RGB(255, 0, 0));
    EXPECT_EQ(wintest::WindowPixel(main, 100, 100), RGB(255, 0, 0));
}

TEST_F(WindowTest, GetDcDrawsOnTheSurfaceOutsidePainting)
{
    HWND main =
        CreateWindow("TestWindow", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
    wintest::PumpMessages();
    HDC dc = GetDC(main);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), main);
    RECT box{60, 60, 70, 70};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &box, green);
    DeleteObject(green);
    // A second DC on the same window while the first is open shares its surface.
    HDC second = GetDC(main);
    SetPixel(second, 0, 0, RGB(0, 0, 0));
    ReleaseDC(main, second);
    ReleaseDC(main, dc);
    EXPECT_EQ(wintest::WindowPixel(main, 65, 65), RGB(0, 255, 0));
    EXPECT_EQ(wintest::WindowPixel(main, 0, 0), RGB(0, 0, 0));
    // Drawing through a DC outside WM_PAINT leaves the rest of the surface as the last paint left
    // it.
    EXPECT_EQ(wintest::WindowPixel(main, 80, 80), RGB(255, 0, 0));
}

TEST_F(WindowTest, MoveWindowSendsSizeAndRepaints)
{
    // A popup without a caption or border: window and client area are the same size, so WM_SIZE
    // reports 160 x 120 unreduced.
    HWND main =
        CreateWindow("TestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    wintest::PumpMessages();
    seen.clear();
    MoveWindow(main, 5, 5, 160, 120, TRUE);
    EXPECT_EQ(MessagesOf(main), (std::vector<UINT>{WM_SIZE, WM_MOVE}));
    EXPECT_EQ(LOWORD(seen.front().lParam), 160);
    EXPECT_EQ(HIWORD(seen.front().lParam), 120);
    wintest::PumpMessages();
    // This point lies outside the former 100 x 100, so red here proves that the area gained by
    // growing was painted.
    EXPECT_EQ(wintest::WindowPixel(main, 150, 110), RGB(255, 0, 0));
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 5);
    // The right edge is exclusive: left 5 + width 160 = 165.
    EXPECT_EQ(r.right, 165);
}

TEST_F(WindowTest, DestroyGoesToParentThenChildrenAndNcDestroyTheOtherWay)
{
    HWND main = CreateWindow("TestWindow", "", WS_OVERLAPPED, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindow(
        "TestWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetDlgItem(main, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetParent(child), main);
    seen.clear();
    SendMessage(main, WM_CLOSE, 0, 0);  // DefWindowProc destroys
    std::vector<std::pair<HWND, UINT>> order;
    // Pairs of window and message are compared rather than MessagesOf for each window, because the
    // order between parent and child is what matters here.
    for (const Seen& s : seen) order.emplace_back(s.window, s.message);
    EXPECT_EQ(
        order,
        (std::vector<std::pair<HWND, UINT>>{
            {main, WM_CLOSE}, {main, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {main, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(SendMessage(main, WM_USER, 0, 0), 0) << "a stale handle is harmless";
}

TEST_F(WindowTest, WindowDataAndTextCutAtACharacter)
{
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    // Offset 8 below is the last place where an 8-byte value fits in these 16 bytes. GWLP_USERDATA
    // has storage of its own, so the two values do not overwrite each other.
    wc.cbWndExtra = 16;
    wc.lpszClassName = "WithExtra";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a class exists once";
    // The class was registered as "WithExtra"; class names are found without regard to case.
    HWND w = CreateWindow("withextra", "Čađa", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    SetWindowLongPtr(w, 8, 12345);
    SetWindowLongPtr(w, GWLP_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtr(w, 8), 12345);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 77);
    // "Č" and "đ" take two bytes each and the two "a" one each: 2 + 1 + 2 + 1 = 6.
    EXPECT_EQ(GetWindowTextLength(w), 6);  // UTF-8 bytes
    // Room for three bytes and the terminator, which is one byte short of holding the third
    // character too.
    char buffer[4];
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 3);  // "Ča"; "đ" would not fit whole
    EXPECT_STREQ(buffer, "Ča");
}

}  // namespace
