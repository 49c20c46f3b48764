// Moving and sizing on the layout view with a person's mouse and keyboard
// (real Qt events through the window system's path): a box's corner dragged
// onto a guide, a corner dragged with and without Ctrl (which keeps a box's
// proportions), a box moved, two boxes moved as one group, a drag cancelled
// with Escape, arrow-key nudges, a rest at the window's edge that scrolls, and
// a page guide dragged to a new place.

#include "pagora/app/tests/HandSteps.h"
#include "pagora/app/tests/ViewFixture.h"

#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/DragTracker.h"
#include "pagora/layout/SlabTracker.h"
#include "pagora/text/Page.h"
#include "platform/testing/RealInput.h"


namespace {

using app_testing::ViewTest;

// Checks what real mouse and key events do to boxes and page guides. A test places them in page
// twips, shows the view, turns twips into window pixels with Device, and hands Run a list of
// steps: press, move held, release, with keys in between. Once Run is back it compares the
// rectangles or guide positions; at 100 % one pixel is 15 twips. The drag steps hold the test's
// locals by reference, so they must have been played before the test goes on. CheckEdgeScrolling
// differs: it calls the tracker's timer procedure itself in the middle of a drag.
class ViewTrackingTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // The session is dropped last, so it still exists while the base fixture takes its own
        // things down.
        ViewTest::TearDown();
        fSession.reset();
    }
    void ShowAt100()
    {
        Show(800, 600, 5);
        // Real events go to whatever is on the screen, so the window has to be up before a test
        // presses anything.
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    }
    void Serve()
    {
        realinput::Settle();
        wintest::PumpMessages();
    }
    void Run(std::vector<std::function<void()>> steps, int everyMs = 30)
    {
        app_testing::HandSteps().Run(std::move(steps), everyMs);
    }
    CBBoxSlab* Box(const CRect& rect)
    {
        // A slab of another kind, or none, comes out of the cast as null; it gets no class code
        // and null is returned.
        auto* box = dynamic_cast<CBBoxSlab*>(Layout().CreateSlab(rect, 1, 0x380));
        if (box) box->SetClassCode(4);
        return box;
    }
    CBPage* Page1() { return Layout().FindPageByNumberPtr(1); }
    // The page's guides at page twips (y across, x down), both shown.
    void Guides(LONG y, LONG x)
    {
        // The fields are assigned directly; the Paint at the end brings the window up to date
        // before a test aims at the lines.
        Page1()->m_hGuide = y;
        Page1()->m_vGuide = x;
        Page1()->m_guideMode = 3;
        Paint();
    }

    std::unique_ptr<realinput::Session> fSession;
};

TEST_F(ViewTrackingTest, ABoxCornerDraggedNearAGuideSnapsOntoIt)
{
    CBBoxSlab* box = Box(CRect(1440, 1440, 4320, 4320));
    ShowAt100();
    // The vertical guide stays out of reach: the right edge is dropped near 5520, some 3480 twips
    // short of 9000, so only the bottom edge has a guide to snap to.
    Guides(7200, 9000);
    fView->SelectObjectById(box->GetId());
    Paint();
    const CPoint corner = Device(CPoint(4320, 4320));
    const int guideY = Device(CPoint(0, 7200)).y;
    // The bottom-right handle lies just outside the corner; the edge ends 6 pixels above the guide.
    const CPoint grab(corner.x + 3, corner.y + 3);
    Run({[&] { realinput::PressAt(grab.x, grab.y); },
         [&] { realinput::MoveHeldTo(grab.x + 40, grab.y + 60); },
         [&] { realinput::MoveHeldTo(grab.x + 80, guideY - 6 + 3); },
         [&] { realinput::ReleaseAt(grab.x + 80, guideY - 6 + 3); }});
    const CRect r = box->GetRect();
    // Six pixels are 90 twips, so without the snap the bottom would end at 7110.
    EXPECT_EQ(r.bottom, 7200) << "the bottom sits on the guide";
    EXPECT_NEAR(r.right, 4320 + 80 * 15, 15);
    EXPECT_EQ(r.TopLeft(), CPoint(1440, 1440)) << "the opposite corner stays";
    EXPECT_TRUE(fDoc->IsModified());
    EXPECT_EQ(UndoCount(), 1u) << "one undo step";
}

TEST_F(ViewTrackingTest, ACornerDraggedWithCtrlHeldKeepsTheBoxsProportionsAndWithoutDoesNot)
{
    // 2 by 3 inches (192 by 288 pixels); the bottom-right handle dragged. The
    // axis on which the cursor lies farther from the staying corner drives.
    const CRect start(1440, 1440, 4320, 5760);
    struct Case {
        // True means that Ctrl is held, whatever the name says.
        bool shift;
        int dx, dy;
        CSize size;  // twips, 15 a pixel at 100 %
    };
    // In the first case the cursor ends 192 + 120 = 312 pixels across and 288 + 10 = 298 down from
    // the staying corner, so the width drives: 4680 twips, and the height follows as 7020. In the
    // second it is 202 across and 348 down, so the height drives: 5220, and the width follows as
    // 3480. Without Ctrl the two axes simply grow by their own pixels.
    const Case cases[] = {
        {true, 120, 10, {2880 + 1800, (2880 + 1800) * 3 / 2}},
        {true, 10, 60, {(4320 + 900) * 2 / 3, 4320 + 900}},
        {false, 120, 10, {2880 + 1800, 4320 + 150}},
        {false, 10, 60, {2880 + 150, 4320 + 900}},
    };
    CBBoxSlab* box = Box(start);
    ShowAt100();
    for (const Case& c : cases) {
        // The cases share one box, so it goes back to its first size before each drag; the grab
        // point is worked out from that same rectangle.
        box->SetRect(start);
        fView->SelectObjectById(box->GetId());
        Paint();
        const CPoint corner = Device(start.BottomRight());
        const CPoint grab(corner.x + 3, corner.y + 3), to(grab.x + c.dx, grab.y + c.dy);
        Run({[&] {
                 // Ctrl goes down before the button and comes up only after its release, so it is
                 // held for the whole drag, the drop included.
                 if (c.shift) realinput::KeyDown("Ctrl");
             },
             [&] { realinput::PressAt(grab.x, grab.y); },
             [&] { realinput::MoveHeldTo(grab.x + c.dx / 2, grab.y + c.dy / 2); },
             [&] { realinput::MoveHeldTo(to.x, to.y); },
             [&] { realinput::ReleaseAt(to.x, to.y); },
             [&] {
                 if (c.shift) realinput::KeyUp("Ctrl");
             }});
        const CRect r = box->GetRect();
        const std::string which =
            std::string(c.shift ? "Ctrl, " : "") + std::to_string(c.dx) + "," + std::to_string(c.dy);
        EXPECT_EQ(r.TopLeft(), start.TopLeft()) << which << ": the opposite corner stays";
        EXPECT_NEAR(r.Width(), c.size.cx, 15) << which;
        EXPECT_NEAR(r.Height(), c.size.cy, 15) << which;
        if (c.shift) {
            // Exact proportions would make the two products equal. One pixel of width counts 3
            // times 15 twips here, which gives the tolerance of 45.
            EXPECT_NEAR(r.Height() * 2, r.Width() * 3, 45) << which << ": still 2 by 3";
        }
        // A finished drag must have given the mouse capture back, or the next case would start
        // with it still held.
        EXPECT_EQ(::GetCapture(), nullptr) << which;
    }
}

TEST_F(ViewTrackingTest, APressOnAnUnselectedBoxSelectsAndMovesItAndEscapeCancels)
{
    CBBoxSlab* box = Box(CRect(1440, 1440, 4320, 4320));
    ShowAt100();
    const CPoint middle = Device(CPoint(2880, 2880));
    // Nothing was selected beforehand, so this one press has to select the box and begin the move
    // as well.
    Run({[&] { realinput::PressAt(middle.x, middle.y); },
         [&] { realinput::MoveHeldTo(middle.x + 20, middle.y + 10); },
         [&] { realinput::MoveHeldTo(middle.x + 40, middle.y + 20); },
         [&] { realinput::ReleaseAt(middle.x + 40, middle.y + 20); }});
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{box->GetId()});
    EXPECT_EQ(box->GetRect(), CRect(1440 + 600, 1440 + 300, 4320 + 600, 4320 + 300)) << "40 and 20 pixels at 100 %";
    EXPECT_EQ(::GetCapture(), nullptr);

    const CRect before = box->GetRect();
    // The box has moved, so the second grab is taken from its new centre, (3480, 3180), not from
    // the old one.
    const CPoint again = Device(before.CenterPoint());
    Run({[&] { realinput::PressAt(again.x, again.y); },
         [&] { realinput::MoveHeldTo(again.x + 50, again.y + 50); },
         [&] { realinput::KeyDown("Escape"); },
         [&] { realinput::KeyUp("Escape"); },
         [&] { realinput::ReleaseAt(again.x + 50, again.y + 50); }});
    EXPECT_EQ(box->GetRect(), before) << "Escape leaves it where it was";
}

TEST_F(ViewTrackingTest, TwoSelectedBoxesMoveAsOneGroupWithoutHandles)
{
    CBBoxSlab* a = Box(CRect(1440, 1440, 2880, 2880));
    CBBoxSlab* b = Box(CRect(4320, 4320, 5760, 5760));
    ShowAt100();
    fView->SelectObjectById(a->GetId());
    // Add extends the selection made by the line before, so the tracker is prepared for both
    // boxes.
    fView->selectionTool.Add(b->GetId());
    ASSERT_TRUE(fView->selectionTool.PrepareTracker());
    EXPECT_EQ(fView->selectionTool.tracker.GetHandleMask(), 0u);
    // The point lies inside the second box and well outside the first, so the first can move only
    // as part of the group.
    const CPoint inB = Device(CPoint(5000, 5000));
    Run({[&] { realinput::PressAt(inB.x, inB.y); },
         [&] { realinput::MoveHeldTo(inB.x + 10, inB.y + 30); },
         [&] { realinput::ReleaseAt(inB.x + 10, inB.y + 30); }});
    // Both boxes shift by the same 10 and 30 pixels, 150 and 450 twips, so the distance between
    // them stays as it was.
    EXPECT_EQ(a->GetRect(), CRect(1440 + 150, 1440 + 450, 2880 + 150, 2880 + 450));
    EXPECT_EQ(b->GetRect(), CRect(4320 + 150, 4320 + 450, 5760 + 150, 5760 + 450));
    // The press on one member must not cut the selection down to that box.
    EXPECT_EQ(fView->selectionTool.Selected().size(), 2u);
}

TEST_F(ViewTrackingTest, ArrowKeysNudgeTheSelectionAPixelAPress)
{
    CBBoxSlab* box = Box(CRect(1440, 1440, 4320, 4320));
    ShowAt100();
    fView->SelectObjectById(box->GetId());
    Serve();
    // Each press starts a nudge that its release ends.
    auto press = [&](const char* key) { Run({[key] { realinput::KeyDown(key); }, [key] { realinput::KeyUp(key); }}); };
    // One pixel at 100 % moves both sides by 15 twips, so the size stays the same.
    press("Right");
    EXPECT_EQ(box->GetRect(), CRect(1455, 1440, 4335, 4320));
    // Two presses down add 30 twips to the top, 1440 to 1470, and the press left takes back the
    // earlier one to the right.
    for (const char* key : {"Down", "Down", "Left"}) press(key);
    EXPECT_EQ(box->GetRect(), CRect(1440, 1470, 4320, 4350));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The timer's ticks, given by hand while a drag rests: `tick` is the
// tracker's timer procedure, `cursor` its cursor field.
template <class Tracker>
void CheckEdgeScrolling(CPubView& view, CPoint& cursor, int (*ticks)(),
                        void(CALLBACK* tick)(HWND, UINT, UINT_PTR, DWORD))
{
    CRect client;
    view.GetClientRect(&client);
    // A tick is a direct call of the procedure, so the checks count exact ticks and need no
    // waiting.
    auto Tick = [&] { tick(view.m_hWnd, WM_TIMER, 1, 0); };
    cursor = client.CenterPoint();  // outside the strips: the count starts again
    // At least one tick is given even when the count already reads 0, so that the tracker sees the
    // moved cursor; after that the loop ends at the first 0, or after ten ticks.
    for (int i = 0; i < 10 && (i == 0 || ticks() != 0); ++i) Tick();
    ASSERT_EQ(ticks(), 0);
    // Four pixels above the bottom edge lies within the strip that scrolls down.
    cursor = CPoint(client.CenterPoint().x, client.bottom - 4);
    const CPoint start = view.GetScrollPosition();
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(view.GetScrollPosition(), start) << "three ticks in the strip do not scroll";
    Tick();
    const LONG first = view.GetScrollPosition().y;
    EXPECT_GT(first, start.y) << "the fourth does";
    Tick();
    EXPECT_GT(view.GetScrollPosition().y, first) << "and then every tick";
    // Far more ticks than the scroll range should need, so that the view comes to rest at its end.
    for (int i = 0; i < 400; ++i) Tick();
    const CPoint end = view.GetScrollPosition();
    // Painting what the scrolling left over empties the update region, so anything found in it
    // below must come from the four ticks that follow.
    view.UpdateWindow();
    bool restarted = false;
    // Scrolling is tried on the fourth tick, so four in a row are enough to meet the moment when
    // the count falls back to 0.
    for (int i = 0; i < 4; ++i) {
        Tick();
        restarted = restarted || ticks() == 0;
    }
    EXPECT_EQ(view.GetScrollPosition(), end);
    EXPECT_TRUE(restarted) << "at the end the count starts again";
    CRect update;
    EXPECT_FALSE(::GetUpdateRect(view.m_hWnd, &update, FALSE)) << "and nothing is repainted";
    // The corner of the left and the top strip scrolls both ways at once.
    cursor = CPoint(client.left + 2, client.top + 2);
    for (int i = 0; i < 4; ++i) Tick();
    const CPoint corner = view.GetScrollPosition();
    // Both comparisons need room to scroll back, so the view must not stand at the far left when
    // the helper is called.
    EXPECT_LT(corner.x, end.x);
    EXPECT_LT(corner.y, end.y);
}

TEST_F(ViewTrackingTest, RestingAtTheEdgeScrollsFromTheFourthTickAndStopsAtTheEnd)
{
    Show(800, 600, 8);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    // The view is moved off its left end first, because the corner check later scrolls left and
    // needs somewhere to go.
    fView->OnHScroll(SB_THUMBPOSITION, 1200);
    Paint();
    ASSERT_GT(fView->GetScrollPosition().x, 0);
    CPoint a, b;  // a box where the view shows it at 400 %
    // The box is laid out backwards, from window pixels to page twips, so that the press at (250,
    // 250) is sure to land in its middle.
    fView->DeviceToPage(a, fView->GetLeftPageId(), CPoint(200, 200));
    fView->DeviceToPage(b, fView->GetLeftPageId(), CPoint(300, 300));
    CBBoxSlab* box = Box(CRect(a, b));
    const LONG top = box->GetRect().top;
    Paint();
    const CPoint middle(250, 250);
    const CSize client = Client();
    CBSlabTracker& t = fView->selectionTool.tracker;
    bool active = false;
    Run({[&] { realinput::PressAt(middle.x, middle.y); },
         [&] { realinput::MoveHeldTo(middle.x, client.cy - 4); },
         [&] {
             // The tracker is active only during the drag, so this is noted inside a step. If it
             // is not active the scrolling checks are skipped, and the expectation after the run
             // reports it.
             active = CBSlabTracker::Active() == &t;
             if (active)
                 CheckEdgeScrolling<CBSlabTracker>(
                     *fView, t.cursor, &CBSlabTracker::Ticks, &CBSlabTracker::OnTrackTimer);
         },
         [&] { realinput::ReleaseAt(middle.x, client.cy - 4); }});
    EXPECT_TRUE(active);
    EXPECT_EQ(CBSlabTracker::Active(), nullptr);
    EXPECT_GT(box->GetRect().top, top) << "the box went along with the view";
}

TEST_F(ViewTrackingTest, AGuideDraggedFromItsLineMovesToTheEndAndTheSelectToolTakesOver)
{
    ShowAt100();
    Guides(7200, 5760);
    const int guideY = Device(CPoint(0, 7200)).y;
    // The grab at x 3000 is 2760 twips, 184 pixels, from the vertical guide, so only the
    // horizontal one is picked up.
    const CPoint onLine(Device(CPoint(3000, 0)).x, guideY);
    Run({[&] { realinput::PressAt(onLine.x, onLine.y); },
         [&] { realinput::MoveHeldTo(onLine.x, onLine.y + 20); },
         [&] { realinput::MoveHeldTo(onLine.x + 5, onLine.y + 40); },
         [&] { realinput::ReleaseAt(onLine.x + 5, onLine.y + 40); }});
    // The 40 pixels down add 600 twips, 7200 to 7800; the 5 pixels sideways must leave no trace.
    EXPECT_EQ(Page1()->m_hGuide, 7200 + 40 * 15);
    EXPECT_EQ(Page1()->m_vGuide, 5760) << "only the horizontal guide";
    EXPECT_EQ(Page1()->m_guideMode, 3u);
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    EXPECT_EQ(CBDragTracker::Active(), nullptr);
}

TEST_F(ViewTrackingTest, ADragFromWhereBothGuidesCrossMovesBothToTheEndAndSetsBothFlags)
{
    ShowAt100();
    Guides(7200, 5760);
    Page1()->m_guideMode = 3;
    const CPoint cross = Device(CPoint(5760, 7200));
    Run({[&] { realinput::PressAt(cross.x, cross.y); },
         [&] { realinput::MoveHeldTo(cross.x - 30, cross.y - 10); },
         [&] { realinput::ReleaseAt(cross.x - 30, cross.y - 10); }});
    // Moving up and left takes twips away: 150 from 7200 gives 7050, and 450 from 5760 gives 5310.
    EXPECT_EQ(Page1()->m_hGuide, 7200 - 10 * 15);
    EXPECT_EQ(Page1()->m_vGuide, 5760 - 30 * 15);
    EXPECT_EQ(Page1()->m_guideMode, 3u);
}

TEST_F(ViewTrackingTest, EscapeOrTheRightButtonMovesNoGuideAndRepaintsNothing)
{
    ShowAt100();
    Guides(7200, 5760);
    const CPoint onLine(Device(CPoint(3000, 0)).x, Device(CPoint(0, 7200)).y);
    // The first pass ends the drag with Escape, the second with the right button.
    for (int ending = 0; ending < 2; ++ending) {
        // The window is painted up to date first, so an update region found later can only come
        // from the drag.
        Paint();
        bool clean = false;
        Run({[&] { realinput::PressAt(onLine.x, onLine.y); },
             [&] { realinput::MoveHeldTo(onLine.x, onLine.y + 30); },
             [&] {
                 if (ending == 0)
                     realinput::KeyDown("Escape");
                 else
                     ::PostMessage(fView->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(onLine.x, onLine.y + 30));
             },
             [&] {
                 CRect update;
                 // This is read in a step of its own, before the left button comes up, so it shows
                 // the state the cancelling itself left behind.
                 clean = !::GetUpdateRect(fView->m_hWnd, &update, FALSE) && CBDragTracker::Active() == nullptr;
             },
             [&] {
                 if (ending == 0) realinput::KeyUp("Escape");
                 // The left button is let go in both passes, so the second one starts with it up.
                 realinput::ReleaseAt(onLine.x, onLine.y + 30);
             }});
        EXPECT_EQ(Page1()->m_hGuide, 7200) << ending;
        EXPECT_TRUE(clean) << ending << ": nothing waits to be repainted";
        EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool) << ending;
    }
}

TEST_F(ViewTrackingTest, AGuideDroppedBesideThePageMovesNoGuide)
{
    Show(800, 600, 3);  // the whole page, with room beside it
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    Guides(7200, 5760);
    const CRect page = fView->GetLeftFrame().deviceRect;
    // The drop is 10 pixels left of the page, so this margin keeps it inside the window and yet
    // off the page.
    ASSERT_GT(page.left, 20);
    const CPoint onLine(page.CenterPoint().x, Device(CPoint(0, 7200)).y);
    Run({[&] { realinput::PressAt(onLine.x, onLine.y); },
         [&] { realinput::MoveHeldTo(page.left - 10, onLine.y + 20); },
         [&] { realinput::ReleaseAt(page.left - 10, onLine.y + 20); }});
    EXPECT_EQ(Page1()->m_hGuide, 7200);
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
}

TEST_F(ViewTrackingTest, OverAGuideTheCursorShowsWhichWayItMoves)
{
    ShowAt100();
    Guides(7200, 5760);
    const int guideY = Device(CPoint(0, 7200)).y, guideX = Device(CPoint(5760, 0)).x;
    struct Case {
        CPoint at;
        LPCSTR cursor;
    };
    // The last point is one pixel off both lines, so it also checks that the cursor need not hit
    // the crossing exactly.
    const Case cases[] = {{{guideX - 100, guideY}, IDC_SIZENS},
                          {{guideX, guideY + 100}, IDC_SIZEWE},
                          {{guideX + 1, guideY - 1}, IDC_SIZEALL}};
    for (const Case& c : cases) {
        ::SetCursor(nullptr);
        // SetCursorPos takes screen coordinates. The pointer has to be moved for real because
        // WM_SETCURSOR carries no position.
        POINT screen = c.at;
        ::ClientToScreen(fView->m_hWnd, &screen);
        ::SetCursorPos(screen.x, screen.y);
        ::SendMessage(fView->m_hWnd, WM_SETCURSOR, WPARAM(fView->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, c.cursor)) << c.at.x << "," << c.at.y;
        // The same points are asked of the guide tool directly, with the cursor cleared again so
        // that the view's earlier answer cannot pass for the tool's.
        fView->guideTool.Activate(fView.get());
        ::SetCursor(nullptr);
        fView->guideTool.OnSetCursor(fView.get(), HTCLIENT, WM_MOUSEMOVE);
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, c.cursor)) << "the guide tool's, " << c.at.x;
        fView->guideTool.Deactivate();
    }
}

TEST_F(ViewTrackingTest, TheSelectedBoxShowsItsTrackerAndASideHandleResizesOneWay)
{
    CBBoxSlab* box = Box(CRect(1440, 1440, 4320, 4320));
    ShowAt100();
    fView->SelectObjectById(box->GetId());
    Paint();
    const CPoint corner = Device(CPoint(4320, 4320)), topLeft = Device(CPoint(1440, 1440));
    EXPECT_EQ(Pixel(corner.x + 3, corner.y + 3), RGB(0, 0, 0)) << "the bottom-right handle";
    // The sample is taken one pixel left of the box and 20 above the middle of the side, which
    // keeps it clear of the handle there.
    EXPECT_EQ(Pixel(topLeft.x - 1, (topLeft.y + corner.y) / 2 - 20), RGB(255, 0, 255)) << "the magenta frame";
    const CPoint right(corner.x + 3, (topLeft.y + corner.y) / 2);
    Run({[&] { realinput::PressAt(right.x, right.y); },
         [&] { realinput::MoveHeldTo(right.x + 30, right.y + 50); },
         [&] { realinput::ReleaseAt(right.x + 30, right.y + 50); }});
    // The 30 pixels across add 450 twips to the right side; the 50 pixels down are ignored by a
    // side handle.
    EXPECT_EQ(box->GetRect(), CRect(1440, 1440, 4320 + 450, 4320)) << "the right side moved, across only";
}

}  // namespace
