// The slider control worked by a person (real Qt events): the thumb dragged,
// the channel clicked beside the thumb, the arrow, page and Home/End keys,
// each heard by the parent as its scroll code with the position; a disabled
// slider takes nothing. Its messages keep the position inside the range.

#include "platform/testing/RealInput.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives a slider inside a plain top-level window and checks the scroll messages that window hears
// along with the position the slider ends at. The fixture builds both windows and waits until they
// are on screen, since the events go in as real input. The tests done by hand go through Run: it
// resets the position, measures where thumb and channel lie, performs the act and lets its events
// drain, while OwnerProc fills heard with what arrives. They read heard after Run has returned.
constexpr int kSlider = 101;

// What the owner heard: (code, position the slider had then).
std::vector<std::pair<int, int>> heard;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        const int code = LOWORD(wParam);
        const int pos = int(SendMessage(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
        // Only the two thumb codes carry the position in the high word, so it is compared with the
        // slider's for those alone; for the others the first half is true and the check passes.
        EXPECT_TRUE((code != TB_THUMBTRACK && code != TB_THUMBPOSITION) || SHORT(HIWORD(wParam)) == pos);
        heard.push_back({code, pos});
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class TrackbarTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        owner = wintest::MakeTopLevelWindow(
            "SliderOwner", OwnerProc, "Slider", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, RECT{40, 40, 340, 160});
        ASSERT_NE(owner, nullptr);
        // 0 .. 24, a tick in the middle, pages and lines of 2, at 12.
        slider = CreateWindow(TRACKBAR_CLASS,
                              "",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS,
                              20,
                              20,
                              200,
                              36,
                              owner,
                              reinterpret_cast<HMENU>(kSlider),
                              nullptr,
                              nullptr);
        ASSERT_NE(slider, nullptr);
        // The range comes first, with the minimum in the low word and the maximum in the high
        // word: the slider refuses a tick outside it and holds the position inside it.
        SendMessage(slider, TBM_SETRANGE, TRUE, MAKELONG(0, 24));
        SendMessage(slider, TBM_SETTIC, 0, 12);
        SendMessage(slider, TBM_SETPAGESIZE, 0, 2);
        SendMessage(slider, TBM_SETLINESIZE, 0, 2);
        SendMessage(slider, TBM_SETPOS, TRUE, 12);
        SetActiveWindow(owner);
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Slider"); }));
        realinput::Settle();
    }
    void TearDown() override
    {
        RealInputTest::TearDown();
        wintest::ResetWindowing();
    }
    // The slider's thumb centre and channel ends in the owner's client area.
    struct Places {
        POINT thumb, channelLeft, channelRight;
    };
    Places PlacesNow() const
    {
        RECT thumb{}, channel{};
        SendMessage(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        SendMessage(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        // Two pixels in from each end, so that a click there still lands on the channel.
        POINT points[3] = {{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2},
                           {channel.left + 2, (channel.top + channel.bottom) / 2},
                           {channel.right - 2, (channel.top + channel.bottom) / 2}};
        MapWindowPoints(slider, owner, points, 3);
        return {points[0], points[1], points[2]};
    }
    // `act` done by hand from position 12; the position afterwards.
    int Run(const std::function<void(const Places&)>& act)
    {
        SendMessage(slider, TBM_SETPOS, TRUE, 12);
        heard.clear();
        act(PlacesNow());
        realinput::Settle();
        wintest::PumpMessages();
        return int(SendMessage(slider, TBM_GETPOS, 0, 0));
    }

    HWND owner = nullptr;
    HWND slider = nullptr;
};

using Heard = std::vector<std::pair<int, int>>;

TEST_F(TrackbarTest, TheThumbDraggedToAnEndTracksEachNewPositionAndEndsThere)
{
    // The drag ends 30 pixels beyond the channel's right point, yet the position stops at the
    // maximum, 24.
    const int at =
        Run([](const Places& p) { realinput::DragAt(p.thumb.x, p.thumb.y, p.channelRight.x + 30, p.thumb.y); });
    EXPECT_EQ(at, 24);
    ASSERT_GE(heard.size(), 3u);
    // The last two entries are the drop and the end, so the loop takes those before them.
    // Requiring three entries makes sure there is a tracked move and keeps size() - 2 from
    // wrapping round.
    for (std::size_t i = 0; i + 2 < heard.size(); ++i) {
        EXPECT_EQ(heard[i].first, TB_THUMBTRACK);
        if (i) {
            EXPECT_GT(heard[i].second, heard[i - 1].second) << "each a new position";
        }
    }
    EXPECT_EQ(heard[heard.size() - 2], std::make_pair(int(TB_THUMBPOSITION), 24));
    EXPECT_EQ(heard.back().first, int(TB_ENDTRACK));
    EXPECT_EQ(GetFocus(), slider) << "the press gave it the keyboard";
}

TEST_F(TrackbarTest, ClicksBesideTheThumbAndKeysMoveItByPagesLinesAndToTheEnds)
{
    // Run starts each row at 12 and the steps are 2: two clicks on the right give 14 and 16, and
    // Right, Right, Left gives 14, 16, 14. The slider has moved before it tells its parent, and a
    // TB_ENDTRACK closes each press. The rows with clicks come first, as a press gives the slider
    // the keyboard that the key rows need.
    const struct {
        const char* what;
        std::function<void(const Places&)> act;
        int at;
        Heard heard;
    } cases[] = {
        {"a click left of the thumb",
         [](const Places& p) { realinput::ClickAt(p.channelLeft.x, p.channelLeft.y); },
         10,
         {{TB_PAGEUP, 10}, {TB_ENDTRACK, 10}}},
        {"two clicks right of it",
         [](const Places& p) {
             realinput::ClickAt(p.channelRight.x, p.channelRight.y);
             realinput::ClickAt(p.channelRight.x, p.channelRight.y);
         },
         16,
         {{TB_PAGEDOWN, 14}, {TB_ENDTRACK, 14}, {TB_PAGEDOWN, 16}, {TB_ENDTRACK, 16}}},
        {"a click on the thumb",
         [](const Places& p) { realinput::ClickAt(p.thumb.x, p.thumb.y); },
         12,
         {{TB_THUMBPOSITION, 12}, {TB_ENDTRACK, 12}}},
        {"Right twice and Left",
         [](const Places&) { realinput::Key("Right Right Left"); },
         14,
         {{TB_LINEDOWN, 14},
          {TB_ENDTRACK, 14},
          {TB_LINEDOWN, 16},
          {TB_ENDTRACK, 16},
          {TB_LINEUP, 14},
          {TB_ENDTRACK, 14}}},
        {"Page Down", [](const Places&) { realinput::Key("PageDown"); }, 14, {{TB_PAGEDOWN, 14}, {TB_ENDTRACK, 14}}},
        {"Home and End",
         [](const Places&) { realinput::Key("Home End"); },
         24,
         {{TB_TOP, 0}, {TB_ENDTRACK, 0}, {TB_BOTTOM, 24}, {TB_ENDTRACK, 24}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.act), c.at) << c.what;
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST_F(TrackbarTest, ADisabledSliderTakesNeitherClicksNorDragsNorKeys)
{
    EnableWindow(slider, FALSE);
    const int at = Run([](const Places& p) {
        realinput::ClickAt(p.channelLeft.x, p.channelLeft.y);
        realinput::DragAt(p.thumb.x, p.thumb.y, p.channelRight.x, p.thumb.y);
        realinput::Key("End");
    });
    // An accepted click would move it to 10, and the drag or End to 24; the empty list also rules
    // out a move that a later one undid.
    EXPECT_EQ(at, 12);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TrackbarTest, MessagesKeepThePositionInTheRangeAndAnswerTheSizes)
{
    // A slider of its own, hiding the fixture's, so that the defaults can be read before a range
    // or size is set.
    HWND slider = CreateWindow(TRACKBAR_CLASS, "", WS_VISIBLE, 0, 0, 200, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), 100) << "the default range";
    EXPECT_EQ(SendMessage(slider, TBM_GETPAGESIZE, 0, 0), 20);
    SendMessage(slider, TBM_SETRANGE, FALSE, MAKELONG(0, 8));
    const struct {
        int set, get;
    } cases[] = {{4, 4}, {9, 8}, {-3, 0}, {8, 8}};
    for (const auto& c : cases) {
        SendMessage(slider, TBM_SETPOS, TRUE, c.set);
        EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), c.get) << c.set;
    }
    EXPECT_EQ(SendMessage(slider, TBM_SETPAGESIZE, 0, 1), 20) << "the old page size";
    EXPECT_EQ(SendMessage(slider, TBM_SETLINESIZE, 0, 1), 1);
    EXPECT_FALSE(SendMessage(slider, TBM_SETTIC, 0, 9)) << "outside the range";
    EXPECT_TRUE(SendMessage(slider, TBM_SETTIC, 0, 4));
    EXPECT_EQ(SendMessage(slider, TBM_GETNUMTICS, 0, 0), 3) << "both ends and the one set";
    // The ticks at the ends are counted in the 3, but index 0 passes over the low end and gives
    // the first tick that was set.
    EXPECT_EQ(SendMessage(slider, TBM_GETTIC, 0, 0), 4);
    // Raising the minimum to 2 raises the lower limit for positions too: 0 is now held at 2.
    SendMessage(slider, TBM_SETRANGEMIN, FALSE, 2);
    SendMessage(slider, TBM_SETPOS, FALSE, 0);
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 2);
    RECT thumb{}, channel{};
    SendMessage(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessage(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    EXPECT_LE(channel.left, thumb.left) << "at the low end";
    EXPECT_LT(thumb.right, (channel.left + channel.right) / 2);
    DestroyWindow(slider);
}

}  // namespace
