// The slab tracker's rules, step by step: handles by class code, the group
// of several objects, snapping to guides and letting go, proportional
// resizing, the two clamp modes and the spread's two bounds, and the
// keyboard track.

#include "pagora/layout/SlabTracker.h"

#include "platform/mfc/Wnd.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

namespace {

// A tracker whose cursor is the key position, so that a step can be taken
// without a mouse; no limit unless a test sets one.
struct StepTracker : CBSlabTracker {
    // Mode 2 makes a step read its cursor from keyPosition, and clamp mode 2 leaves the rectangle
    // unlimited, so a test that needs bounds has to set its own clampMode.
    StepTracker()
    {
        trackMode = 2;
        clampMode = 2;
    }
    // The rectangle comes in by value and AdjustRect changes that copy in place. Snap flags,
    // anchor and bounds stay in the tracker, so successive calls behave like successive mouse
    // moves of one drag.
    CRect Step(int handle, CRect r, CPoint at)
    {
        keyPosition = at;
        AdjustRect(handle, &r);
        return r;
    }
};

// A guide is a rectangle one pixel thick and 1000 long whose top or left is the guide's position:
// 100 gives (0, 100, 1000, 101) when horizontal and (100, 0, 101, 1000) when vertical.
std::vector<CRect> Guides(std::initializer_list<LONG> at, bool horizontal)
{
    std::vector<CRect> out;
    for (LONG v : at) out.push_back(horizontal ? CRect(0, v, 1000, v + 1) : CRect(v, 0, v + 1, 1000));
    return out;
}

TEST(SlabTrackerTest, TheClassCodeChoosesTheHandles)
{
    struct Case {
        int style;
        UINT mask;
    };
    // The bits follow CRectTracker's handle numbers: corners 0 to 3, then top 4, right 5, bottom
    // 6, left 7. So 0xA0 is left and right, 0x50 is top and bottom, 0x0F the corners. Style 4
    // comes again after 0 to show that an empty mask doesn't stick.
    const Case cases[] = {{1, 0xA0}, {2, 0x50}, {3, 0x0F}, {4, 0xFF}, {0, 0}, {4, 0xFF}, {5, 0}, {7, 0}};
    CBSlabTracker t;
    for (const Case& c : cases) {
        t.SetHandleStyle(c.style);
        EXPECT_EQ(t.GetHandleMask(), c.mask) << "style " << c.style;
    }
    t.m_rect = CRect(100, 100, 200, 200);
    t.SetHandleStyle(1);
    // Three pixels outside the left edge is still on the left handle. The matching point above the
    // top edge hits nothing, because bit 4 isn't in this style's mask.
    EXPECT_EQ(t.HitTest(CPoint(97, 150)), CRectTracker::hitLeft);
    EXPECT_EQ(t.HitTest(CPoint(150, 97)), -1) << "a line's top handle is not there";
    EXPECT_EQ(t.HitTest(CPoint(150, 150)), CRectTracker::hitMiddle);
}

TEST(SlabTrackerTest, SeveralObjectsHaveNoHandlesAndMoveAsOneGroup)
{
    CBSlabTracker t;
    t.SetHandleStyle(0);
    t.m_rect = CRect(10, 10, 60, 60);
    // The two frames lie in opposite corners of m_rect, so a point can be inside the rectangle and
    // still miss both of them.
    t.SetSelection({CRect(10, 10, 20, 20), CRect(40, 40, 60, 60)});
    EXPECT_TRUE(t.IsGroup());
    EXPECT_EQ(t.HitTest(CPoint(15, 15)), CRectTracker::hitMiddle);
    EXPECT_EQ(t.HitTest(CPoint(50, 50)), CRectTracker::hitMiddle);
    EXPECT_EQ(t.HitTest(CPoint(30, 30)), -1) << "between the frames";
    EXPECT_EQ(t.HitTest(CPoint(10, 10 - 3)), -1) << "no handle";
    StepTracker s;
    s.m_rect = CRect(10, 10, 60, 60);
    s.SetSelection({CRect(10, 10, 20, 20), CRect(40, 40, 60, 60)});
    // The proposal is m_rect shifted by (5, 2), and each frame has to move by that same offset:
    // (40, 40, 60, 60) becomes (45, 42, 65, 62).
    s.Step(CRectTracker::hitMiddle, CRect(15, 12, 65, 62), CPoint(30, 30));
    std::vector<CRect> moved;
    s.GetSelectionRects(moved);
    EXPECT_EQ(moved, (std::vector<CRect>{CRect(15, 12, 25, 22), CRect(45, 42, 65, 62)}));
}

TEST(SlabTrackerTest, AnEdgeTenPixelsFromAGuideSnapsElevenDoesNot)
{
    struct Case {
        int handle;
        CRect proposed;
        CRect expected;
    };
    // A horizontal guide at y 100 and a vertical one at x 300.
    const Case cases[] = {
        {CRectTracker::hitMiddle, CRect(0, 90, 50, 140), CRect(0, 100, 50, 150)},     // top, 10
        {CRectTracker::hitMiddle, CRect(0, 89, 50, 139), CRect(0, 89, 50, 139)},      // top, 11
        {CRectTracker::hitMiddle, CRect(0, 40, 50, 110), CRect(0, 30, 50, 100)},      // bottom, 10
        {CRectTracker::hitMiddle, CRect(290, 0, 340, 50), CRect(300, 0, 350, 50)},    // left, 10
        {CRectTracker::hitMiddle, CRect(239, 0, 289, 50), CRect(239, 0, 289, 50)},    // right, 11
        {CRectTracker::hitBottomRight, CRect(0, 0, 310, 91), CRect(0, 0, 300, 100)},  // both edges resized
        {CRectTracker::hitTop, CRect(0, 111, 50, 200), CRect(0, 111, 50, 200)},       // 11 above the edge
        {CRectTracker::hitLeft, CRect(309, 0, 400, 50), CRect(300, 0, 400, 50)},      // 9
    };
    // Every case gets a new tracker, since a snap left over from one case would change the next. A
    // move keeps its size when it snaps (top 90 to 100 takes the bottom from 140 to 150), while a
    // resize shifts only the dragged edges (right 310 to 300, bottom 91 to 100).
    for (const Case& c : cases) {
        StepTracker t;
        t.horizontalGuides = Guides({100}, true);
        t.verticalGuides = Guides({300}, false);
        t.startSize = c.proposed.Size();
        t.lastRect = c.proposed;
        EXPECT_EQ(t.Step(c.handle, c.proposed, CPoint(20, 20)), c.expected) << c.proposed.top << "," << c.proposed.left;
    }
}

TEST(SlabTrackerTest, WhileMovingTheFarEdgeSnapsOnlyWhenTheNearOneHasNot)
{
    StepTracker t;
    t.horizontalGuides = Guides({100, 300}, true);
    t.verticalGuides = Guides({100, 300}, false);
    // The rectangle is 210 pixels wide and high and the guides are 200 apart, so both edges can't
    // lie on guides at once. Snapping top and left moves everything by 5 and leaves the far edges
    // at 310.
    t.lastRect = CRect(95, 95, 305, 305);
    // Top 5 from one guide, bottom 5 from the other: the top wins.
    EXPECT_EQ(t.Step(CRectTracker::hitMiddle, CRect(95, 95, 305, 305), CPoint(20, 20)), CRect(100, 100, 310, 310));
    EXPECT_TRUE(t.snappedTop);
    EXPECT_FALSE(t.snappedBottom);
    EXPECT_TRUE(t.snappedLeft);
    EXPECT_FALSE(t.snappedRight);
    // With no guide near the top, the bottom goes from 295 to 300 and carries the top from 150 to
    // 155.
    StepTracker u;
    u.horizontalGuides = Guides({300}, true);
    u.lastRect = CRect(0, 150, 50, 295);
    EXPECT_EQ(u.Step(CRectTracker::hitMiddle, CRect(0, 150, 50, 295), CPoint(20, 20)), CRect(0, 155, 50, 300))
        << "alone, the bottom snaps";
    EXPECT_TRUE(u.snappedBottom);
}

TEST(SlabTrackerTest, ASnappedEdgeLetsGoOnceTheCursorIsElevenPixelsFromTheAnchor)
{
    StepTracker t;
    t.horizontalGuides = Guides({100}, true);
    t.lastRect = CRect(0, 92, 50, 142);
    // The top is 8 pixels from the guide and snaps. The cursor's position at that moment, y 40,
    // becomes the anchor against which later steps are measured.
    EXPECT_EQ(t.Step(CRectTracker::hitMiddle, CRect(0, 92, 50, 142), CPoint(20, 40)).top, 100);
    EXPECT_EQ(t.snapAnchor.y, 40);
    EXPECT_EQ(t.Step(CRectTracker::hitMiddle, CRect(0, 100, 50, 150), CPoint(20, 50)).top, 100) << "10: it holds";
    // The cursor is now at 51, 11 past the anchor, so the top goes to 100 + 11 = 111. That is also
    // 11 from the guide, out of its reach, so the edge isn't caught again in the same step.
    const CRect released = t.Step(CRectTracker::hitMiddle, CRect(0, 100, 50, 150), CPoint(20, 51));
    EXPECT_EQ(released.top, 111) << "11: it jumps by the cursor's offset";
    EXPECT_FALSE(t.snappedTop);
}

TEST(SlabTrackerTest, AProportionalCornerFollowsTheAxisDraggedMostAndSidesKeepTheCentre)
{
    struct Case {
        int handle;
        CRect proposed;
        CPoint cursor;
        CRect expected;
    };
    // Start 100 x 50 at (0, 0).
    const Case cases[] = {
        {CRectTracker::hitBottomRight, CRect(0, 0, 160, 70), {160, 70}, CRect(0, 0, 160, 80)},     // sideways
        {CRectTracker::hitBottomRight, CRect(0, 0, 110, 150), {110, 150}, CRect(0, 0, 300, 150)},  // downwards
        {CRectTracker::hitTopLeft, CRect(-100, 0, 100, 50), {-100, 0}, CRect(-100, -50, 100, 50)},
        {CRectTracker::hitBottom, CRect(0, 0, 100, 100), {50, 100}, CRect(-50, 0, 150, 100)},
        {CRectTracker::hitRight, CRect(0, 0, 200, 50), {200, 25}, CRect(0, -25, 200, 75)},
    };
    for (const Case& c : cases) {
        StepTracker t;
        // The start size fixes the ratio at 2 to 1. A corner dragged 60 sideways and 20 down
        // follows the width: 160 wide, so 80 high. Dragged 10 and 100 it follows the height: 150
        // high, so 300 wide. The bottom side at 100 high needs a width of 200, spread evenly about
        // x 50, from -50 to 150.
        t.proportional = TRUE;
        t.startSize = CSize(100, 50);
        t.lastRect = CRect(0, 0, 100, 50);
        EXPECT_EQ(t.Step(c.handle, c.proposed, c.cursor), c.expected) << c.handle << " " << c.cursor.x;
    }
    // Without the flag the same corner proposal passes through with its ratio changed.
    StepTracker plain;
    plain.startSize = CSize(100, 50);
    plain.lastRect = CRect(0, 0, 100, 50);
    EXPECT_EQ(plain.Step(CRectTracker::hitBottomRight, CRect(0, 0, 160, 70), {160, 70}), CRect(0, 0, 160, 70));
}

TEST(SlabTrackerTest, ClampModeZeroKeepsInsideOneKeepsTouchingOthersDoNotLimit)
{
    struct Case {
        UINT mode;
        int handle;
        CRect proposed;
        CRect expected;
    };
    // Bounds (0, 0, 500, 400).
    const Case cases[] = {
        {0, CRectTracker::hitMiddle, CRect(450, 10, 550, 60), CRect(400, 10, 500, 60)},
        {0, CRectTracker::hitMiddle, CRect(-20, -30, 80, 20), CRect(0, 0, 100, 50)},
        {0, CRectTracker::hitBottomRight, CRect(100, 100, 600, 450), CRect(100, 100, 500, 400)},
        {1, CRectTracker::hitMiddle, CRect(450, 10, 550, 60), CRect(450, 10, 550, 60)},  // hangs over
        {1, CRectTracker::hitMiddle, CRect(520, 10, 620, 60), CRect(500, 10, 600, 60)},
        {1, CRectTracker::hitMiddle, CRect(-150, 410, -50, 460), CRect(-100, 400, 0, 450)},
        {3, CRectTracker::hitMiddle, CRect(900, 900, 1000, 950), CRect(900, 900, 1000, 950)},
    };
    for (const Case& c : cases) {
        StepTracker t;
        // In mode 0 a move is pushed back whole (right 550 becomes 500, left 450 becomes 400), but
        // a resize has its dragged edges cut at the bounds. Mode 1 acts only once the rectangle
        // has left the bounds entirely: left 520 goes back to 500, where the edges just touch.
        t.clampMode = c.mode;
        t.bounds = CRect(0, 0, 500, 400);
        t.startSize = CSize(100, 50);
        t.lastRect = CRect(100, 100, 200, 150);
        // The cursor lies far outside the bounds in every case, so the results follow from the
        // proposed rectangle alone.
        EXPECT_EQ(t.Step(c.handle, c.proposed, CPoint(-1000, -1000)), c.expected) << c.mode << " " << c.proposed.left;
    }
}

TEST(SlabTrackerTest, EnteringTheOtherPageOfASpreadSwitchesToItsBounds)
{
    StepTracker t;
    t.clampMode = 0;
    t.pageAreaA = CRect(0, 0, 300, 400);
    t.pageAreaB = CRect(300, 0, 600, 400);
    t.pageBoundsA = CRect(0, 0, 300, 400);
    t.pageBoundsB = CRect(300, 0, 600, 400);
    t.bounds = t.pageBoundsA;
    // The drag starts on the left page, so the first step, with the cursor at x 310, crosses the
    // border at 300. The proposal at 260 is then held to the right page and moved to 300.
    t.previousCursor = CPoint(250, 100);
    t.lastRect = CRect(200, 50, 280, 90);
    EXPECT_EQ(t.Step(CRectTracker::hitMiddle, CRect(260, 50, 340, 90), CPoint(310, 100)), CRect(300, 50, 380, 90));
    EXPECT_EQ(t.bounds, t.pageBoundsB);
    // With the cursor at 290 the left page's bounds apply again, so the right edge at 360 is
    // pulled back to 300 and the left edge to 220.
    EXPECT_EQ(t.Step(CRectTracker::hitMiddle, CRect(280, 50, 360, 90), CPoint(290, 100)), CRect(220, 50, 300, 90))
        << "back on the left page, its bounds again";
}

class SlabTrackerWindowTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // A failed assertion here skips the test body, but TearDown still runs, which is why it
        // checks the window handle first.
        ASSERT_TRUE(
            fWindow.CreateEx(0, nullptr, "Slabs", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The window has to go while the windowing state and the base fixture still exist, so the
        // order is the reverse of SetUp.
        if (fWindow.m_hWnd) fWindow.DestroyWindow();
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
    CWnd fWindow;
};

TEST_F(SlabTrackerWindowTest, AKeyTrackWithRepeatCountFiveMovesFivePixelsAtOnce)
{
    CBSlabTracker t;
    t.clampMode = 2;
    t.trackMode = 2;
    t.startKey = VK_RIGHT;
    t.m_rect = CRect(100, 100, 150, 150);
    t.SetSelection({t.m_rect});
    ::PostMessage(fWindow.m_hWnd, WM_KEYDOWN, VK_RIGHT, 5);
    ::PostMessage(fWindow.m_hWnd, WM_KEYUP, VK_RIGHT, 1);
    // Track runs until the key is released, so its messages have to be in the queue beforehand.
    // The start key itself gives one pixel and the repeat count in the posted message gives five:
    // 100 + 1 + 5 = 106.
    EXPECT_TRUE(t.Track(&fWindow, CPoint(120, 120)));
    EXPECT_EQ(t.m_rect, CRect(106, 100, 156, 150)) << "the first press, then five at once";
    EXPECT_EQ(CBSlabTracker::Active(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);

    // The same tracker goes on from the rectangle the first track left. Only a release is queued,
    // so just the start key's own pixel is added, upwards.
    t.startKey = VK_UP;
    ::PostMessage(fWindow.m_hWnd, WM_KEYUP, VK_UP, 1);
    EXPECT_TRUE(t.Track(&fWindow, CPoint(120, 120))) << "one press nudges one pixel";
    EXPECT_EQ(t.m_rect, CRect(106, 99, 156, 149));
}

TEST_F(SlabTrackerWindowTest, NoKeyTrackStartsWhileACaptureIsHeldAndOtherModesDoNothing)
{
    CBSlabTracker t;
    t.trackMode = 2;
    t.startKey = VK_LEFT;
    t.m_rect = CRect(100, 100, 150, 150);
    ::SetCapture(fWindow.m_hWnd);
    EXPECT_FALSE(t.Track(&fWindow, CPoint(120, 120)));
    EXPECT_EQ(t.m_rect, CRect(100, 100, 150, 150));
    ::ReleaseCapture();
    // The capture is released first, so this refusal can only come from the mode.
    t.trackMode = 3;
    EXPECT_FALSE(t.Track(&fWindow, CPoint(120, 120)));
    CBSlabTracker empty;
    empty.trackMode = 3;
    empty.m_rect = CRect(10, 10, 10, 10);
    // Mode 3 tracks nothing, yet the rectangle changes: the widening doesn't depend on a track
    // taking place.
    empty.Track(&fWindow, CPoint(10, 10));
    EXPECT_EQ(empty.m_rect, CRect(10, 10, 11, 11)) << "an empty rectangle is widened to a pixel";
}

}  // namespace
