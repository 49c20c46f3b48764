// A window's own scroll bars: the client area they take, the clamping of
// their state, showing and hiding by range, a person's clicks arriving as
// WM_VSCROLL / WM_HSCROLL; ScrollWindow moving pixels and the update region.

#include "platform/win/tests/WinFixture.h"

#include "platform/win/WinQt.h"

#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace {

// Puts a child window with its own scroll bars inside a captioned frame, acts on it and checks the
// results. ScrollProc appends the size and scroll messages of both windows to the log below. The
// tests compare that log, the client rectangle, the stored scroll state or the real QScrollBar
// with fixed pixel numbers. SetUp creates the windows, pumps the queue and then empties the log,
// so a test starts with only the messages it causes itself.
std::vector<Seen> seen;

LRESULT ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logging does not swallow the message: it still goes on to DefWindowProc. The entry is pushed
    // first, so messages sent during the default handling are logged after the one that led to
    // them.
    if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_SIZE)
        seen.push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScrollBarTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        // The log is file-level and outlives the fixture, so entries with handles of an earlier
        // test's windows would otherwise still be in it.
        seen.clear();
        Register("Scrolled", ScrollProc);
        frame = CreateWindow("Scrolled",
                             "Frame",
                             WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                             0,
                             0,
                             400,
                             300,
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr);
        // The child has no caption or border, so its client area is 200 x 100 less the bars. The
        // expected numbers in the tests rest on this.
        view = CreateWindow("Scrolled",
                            "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                            0,
                            0,
                            200,
                            100,
                            frame,
                            reinterpret_cast<HMENU>(1),
                            nullptr,
                            nullptr);
        ASSERT_NE(view, nullptr);
        wintest::PumpMessages();
        seen.clear();
    }
    static RECT Client(HWND h)
    {
        RECT r;
        GetClientRect(h, &r);
        return r;
    }
    static SCROLLINFO Info(HWND h, int bar)
    {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        GetScrollInfo(h, bar, &si);
        return si;
    }
    // Searches the frame's descendants by object name and gives null when there is no such bar, so
    // assert on the result before using it.
    QScrollBar* Bar(const char* name) { return QtClientOf(frame)->findChild<QScrollBar*>(name); }
    HWND frame = nullptr;
    HWND view = nullptr;
};

TEST_F(ScrollBarTest, BarsTakeTheirThicknessFromTheClientAreaAndShowingOneSendsWmSize)
{
    // The vertical bar is 16 wide and takes its room from the right: 200 - 16 = 184. With no
    // horizontal bar yet, the height stays whole.
    EXPECT_EQ(Client(view).right, 200 - 16);
    EXPECT_EQ(Client(view).bottom, 100);
    ShowScrollBar(view, SB_HORZ, TRUE);
    EXPECT_EQ(Client(view).bottom, 100 - 16);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, UINT(WM_SIZE));
    // The low word is the width and the high word the height. Both bars are shown by now, so both
    // sizes are reduced: 200 - 16 and 100 - 16.
    EXPECT_EQ(seen.back().lParam, MAKELPARAM(184, 84));
    ShowScrollBar(view, SB_BOTH, FALSE);
    EXPECT_EQ(Client(view).right, 200);
    EXPECT_EQ(Client(view).bottom, 100);
    // Hiding the bars also clears their style bits, so the style can be read to learn which bars
    // are shown.
    EXPECT_EQ(GetWindowLong(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    RECT adjusted{0, 0, 100, 100};
    AdjustWindowRect(&adjusted, WS_CHILD | WS_VSCROLL, FALSE);
    EXPECT_EQ(adjusted.right, 100) << "the bars are not part of AdjustWindowRect, as on Windows";
}

TEST_F(ScrollBarTest, PageAndPositionAreClampedToTheRange)
{
    // The page is limited to the number of values in the range, max - min + 1, and the position to
    // min..max - (page - 1). For 100..200 with page 500 that gives page 101 and a last position of
    // 200 - 100 = 100, so 150 becomes 100. With page 0 the position may reach max itself, so 60
    // becomes 50.
    struct Case {
        int min, max, page, pos;
        int wantPage, wantPos;
    } cases[] = {
        {0, 1000, 200, 500, 200, 500},
        {0, 1000, 200, 900, 200, 801},  // the last page starts at max - (page - 1)
        {0, 1000, 200, -5, 200, 0},
        {100, 200, 500, 150, 101, 100},  // a page beyond the range is the range
        {-50, 50, 0, 60, 0, 50},
    };
    for (const Case& c : cases) {
        SCROLLINFO si;
        // Range, page and position are all set in each round, so no row depends on the one before.
        // SIF_DISABLENOSCROLL keeps the bar shown in the fourth row, whose page covers the whole
        // range.
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = c.min;
        si.nMax = c.max;
        si.nPage = UINT(c.page);
        si.nPos = c.pos;
        // The call returns the position after clamping, not the one asked for, which is why it is
        // compared with wantPos below.
        const int result = SetScrollInfo(view, SB_VERT, &si, TRUE);
        const SCROLLINFO got = Info(view, SB_VERT);
        EXPECT_EQ(int(got.nPage), c.wantPage) << c.min << ".." << c.max << " page " << c.page;
        EXPECT_EQ(got.nPos, c.wantPos) << c.min << ".." << c.max << " pos " << c.pos;
        EXPECT_EQ(result, c.wantPos);
    }
}

TEST_F(ScrollBarTest, ARangeThatCannotScrollHidesTheBarUnlessItIsDisabledInstead)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    si.nMax = 100;
    // A page of 500 is larger than a range that ends at 100, so there is nowhere to scroll to.
    si.nPage = 500;
    SetScrollInfo(view, SB_VERT, &si, TRUE);
    EXPECT_NE(GetWindowLong(view, GWL_STYLE) & WS_VSCROLL, 0);
    ASSERT_NE(Bar("vertical scroll bar"), nullptr);
    EXPECT_FALSE(Bar("vertical scroll bar")->isEnabled());

    // The same numbers without SIF_DISABLENOSCROLL: now the bar is hidden instead of disabled, its
    // style bit goes, and the client area gets back its full 200.
    si.fMask = SIF_RANGE | SIF_PAGE;
    SetScrollInfo(view, SB_VERT, &si, TRUE);
    EXPECT_EQ(GetWindowLong(view, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(Client(view).right, 200);

    // The structure is reused for the other bar, which the window was not created with. A page of
    // 50 leaves room to scroll, so setting the range alone brings the bar up and the height drops
    // to 100 - 16 = 84.
    si.nPage = 50;
    SetScrollInfo(view, SB_HORZ, &si, TRUE);
    EXPECT_NE(GetWindowLong(view, GWL_STYLE) & WS_HSCROLL, 0) << "a range that scrolls shows its bar";
    EXPECT_EQ(Client(view).bottom, 84);
}

TEST_F(ScrollBarTest, APersonsClicksAskTheWindowAndTheBarWaitsForItsAnswer)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 1000;
    si.nPage = 100;
    si.nPos = 300;
    SetScrollInfo(view, SB_VERT, &si, TRUE);
    QScrollBar* bar = Bar("vertical scroll bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(184, 0, 16, 100));
    // Drops whatever setting up the bar has logged, so that seen[0] below is the first message of
    // the click.
    seen.clear();
    // The bar is 16 x 100, so this point is in the middle of its width and 3 pixels above its
    // lower end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, 97));  // the down arrow
    wintest::PumpMessages();
    // Only the first and the last message are checked, so further ones between the line-down
    // request and the end of scrolling do not fail the test.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, UINT(WM_VSCROLL));
    EXPECT_EQ(LOWORD(seen[0].wParam), SB_LINEDOWN);
    EXPECT_EQ(LOWORD(seen.back().wParam), SB_ENDSCROLL);
    // ScrollProc only logs the request and nobody sets a new position, so both the window's state
    // and the Qt bar must still be at 300. SetScrollPos below plays the window's answer, and only
    // then does the slider move.
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 300) << "the window moves its bar itself";
    EXPECT_EQ(bar->sliderPosition(), 300);
    SetScrollPos(view, SB_VERT, 340, TRUE);
    EXPECT_EQ(bar->sliderPosition(), 340);
}

TEST_F(ScrollBarTest, ScrollWindowMovesThePixelsAndTheUpdateRegionAndInvalidatesWhatItUncovers)
{
    // Hiding the bar makes the client area the full 200 x 100, which the band checked at the
    // bottom counts on.
    ShowScrollBar(view, SB_VERT, FALSE);
    HDC dc = GetDC(view);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT spot{10, 40, 20, 50};
    FillRect(dc, &spot, red);
    ReleaseDC(view, dc);
    DeleteObject(red);
    // Empties the update region, so that the rectangle invalidated next is the only pending one
    // when the scroll happens. The red pixels are left as they are.
    ValidateRect(view, nullptr);
    RECT pending{0, 60, 10, 70};
    InvalidateRect(view, &pending, FALSE);

    ScrollWindow(view, 0, -30, nullptr, nullptr);
    // The spot at y 40..50 moves up by 30 to 10..20, so y 15 is inside it. What is now at y 45
    // came from y 75, which was not red.
    EXPECT_EQ(wintest::WindowPixel(view, 15, 15), RGB(255, 0, 0));
    EXPECT_NE(wintest::WindowPixel(view, 15, 45), RGB(255, 0, 0));
    RECT update;
    ASSERT_TRUE(GetUpdateRect(view, &update, FALSE));
    // The pending rectangle 60..70 becomes 30..40 and the uncovered band is 70..100. GetUpdateRect
    // gives the box around both, hence 30 to 100 although the part between them needs no painting.
    EXPECT_EQ(update.top, 30) << "the pending area moved up with the pixels";
    EXPECT_EQ(update.bottom, 100) << "and the uncovered band at the bottom is to be painted";
    ValidateRect(view, nullptr);
    EXPECT_FALSE(GetUpdateRect(view, &update, FALSE));
}

}  // namespace
