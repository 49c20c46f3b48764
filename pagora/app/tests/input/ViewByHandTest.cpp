// The layout view worked with a person's mouse (real Qt events through the
// window system's path): a box and a line dragged out on the page, two text
// boxes connected with the link tool, the page scrolled with its bar.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/layout/Line.h"
#include "platform/mfc/PrintPreview.h"
#include "platform/testing/RealInput.h"

namespace {

using app_testing::ViewTest;

// Real mouse input is sent to the layout view, and the outcome is read back from the layout, the
// view's tools or the screen. Positions are given in page units and turned into window pixels by
// Device, so a test first shows the view and waits until its window is up. After the input a test
// calls Serve before it checks anything, since the clicks take effect only as events and messages
// are handled.
class ViewByHandTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // The base fixture is torn down while the input session still exists; the session ends
        // last.
        ViewTest::TearDown();
        fSession.reset();
    }
    // What the queue holds is served, as the program's loop would.
    void Serve()
    {
        // Input events come first, then the window messages, so that those the input leaves in the
        // queue are handled too.
        realinput::Settle();
        wintest::PumpMessages();
    }
    // The page must exist, as the result of the search is used unchecked. The order is that of the
    // page's child ids.
    std::vector<CBObject*> Objects(int page)
    {
        CBIdArray ids;
        Layout().FindPageByNumberPtr(page)->GetChildIds(ids);
        std::vector<CBObject*> objects;
        for (int i = 0; i < ids.GetSize(); ++i) objects.push_back(Layout().FindObjectById(ids[i]));
        return objects;
    }
    // Relies on a new object's id being last among the page's children; null on an empty page,
    // which the tests' dynamic_cast passes on to their assertion.
    CBObject* Newest(int page) { return Objects(page).empty() ? nullptr : Objects(page).back(); }
    std::unique_ptr<realinput::Session> fSession;
};

TEST_F(ViewByHandTest, ABoxDraggedOutOnThePageIsMadeAndSelected)
{
    Show(800, 600, 5);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    fView->UseBoxTool(0x381);
    // The page already holds the body text box, so the new box is counted against this number.
    const size_t before = Objects(1).size();
    const CPoint from = Device(CPoint(2880, 2880)), to = Device(CPoint(7200, 5760));
    realinput::DragAt(from.x, from.y, to.x, to.y);
    Serve();
    ASSERT_EQ(Objects(1).size(), before + 1);
    auto* box = dynamic_cast<CBLayoutObject*>(Newest(1));
    ASSERT_NE(box, nullptr);
    const CRect r = box->GetRect();
    // At this display mode a pixel covers 15 page units, so the tolerance is one pixel of
    // rounding.
    EXPECT_NEAR(r.left, 2880, 15);
    EXPECT_NEAR(r.top, 2880, 15);
    EXPECT_NEAR(r.right, 7200, 15);
    EXPECT_NEAR(r.bottom, 5760, 15);
    // Finishing the box puts the selection tool back, with the new box as its only selection.
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{box->GetId()});
    Paint();
    // On the top edge, y 2880, and between the corners at x 2880 and 7200, so the pixel belongs to
    // the frame line.
    const CPoint edge = Device(CPoint(4000, 2880));
    EXPECT_EQ(Pixel(edge.x, edge.y), RGB(0, 0, 0)) << "its frame is drawn";
    // In the page's margin, beside the body text box that fills the live area.
    const CPoint empty = Device(CPoint(600, 600));
    realinput::ClickAt(empty.x, empty.y);
    Serve();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW)) << "the drawing tool's cursor does not stay";
}

TEST_F(ViewByHandTest, ADiagonalDragMakesAHorizontalLine)
{
    Show(800, 600, 5);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    fView->UseLineTool();
    // The drag goes 7200 across and 700 down. A line that followed the mouse would have bounds
    // about 700 high, well over the 200 allowed below.
    const CPoint from = Device(CPoint(1440, 7200)), to = Device(CPoint(8640, 7900));
    realinput::DragAt(from.x, from.y, to.x, to.y);
    Serve();
    auto* line = dynamic_cast<CBLine*>(Newest(1));
    ASSERT_NE(line, nullptr);
    CRect bounds;
    ASSERT_TRUE(line->GetBounds(bounds));
    EXPECT_NEAR(bounds.left, 1440, 20);
    EXPECT_NEAR(bounds.right, 8640, 20);
    EXPECT_LT(bounds.Height(), 200) << "horizontal";
}

TEST_F(ViewByHandTest, TwoClicksWithTheLinkToolConnectTwoTextBoxes)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 7200, 4000), true);
    CBTextSlab* b = TextBox(1, CRect(1440, 6000, 7200, 9000), false);
    Show(800, 600, 5);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    fView->UseLinkTool();
    // The order matters: the box clicked first heads the chain, and the second is joined after it.
    // Each click is served before the next is sent.
    for (CBTextSlab* box : {a, b}) {
        const CPoint p = Device(box->GetRect().CenterPoint());
        realinput::ClickAt(p.x, p.y);
        Serve();
    }
    EXPECT_EQ(Chain(a), (std::vector<DWORD>{a->GetId(), b->GetId()}));
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    // Both clicks together leave a single undo step.
    EXPECT_EQ(fDoc->GetUndoList().size(), 1u);
}

TEST_F(ViewByHandTest, TheDownArrowOfTheViewsBarScrollsALineAndMovesThePage)
{
    Show(800, 600, 5);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    // Without the bar, the click below would land beside the view instead of on an arrow.
    ASSERT_NE(fView->GetStyle() & WS_VSCROLL, 0u);
    const CSize client = Client();
    const LONG top = fView->GetLeftFrame().deviceRect.top;
    realinput::ClickAt(client.cx + 8, client.cy - 6);  // the bar's down arrow, right of the client area
    Serve();
    EXPECT_EQ(fView->GetScrollPosition().y, 480);
    // One line is 480 page units, and 480 / 15 gives the 32 pixels by which the page moves up.
    EXPECT_EQ(fView->GetLeftFrame().deviceRect.top, top - 32);
    const CPoint corner = Device(CPoint(0, 0));
    EXPECT_EQ(corner.y, top - 32) << "the page is drawn where it now is";
}

TEST_F(ViewByHandTest, ThePreviewTurnsItsPagesAndGreysTheButtonWithNowhereToGo)
{
    Show(800, 600, 3);
    fView->OnFilePrintPreview();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Print Preview"); }));
    CPrintPreviewWnd* preview = CPrintPreviewWnd::Current();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    EXPECT_FALSE(realinput::IsEnabled("Prev Page")) << "on the first page";
    EXPECT_TRUE(realinput::IsEnabled("Next Page"));
    // Two turns lead from page 1 to page 3, the last, where Next Page is greyed.
    realinput::Click("Next Page");
    realinput::Click("Next Page");
    Serve();
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    EXPECT_FALSE(realinput::IsEnabled("Next Page")) << "on the last page";
    EXPECT_TRUE(realinput::IsEnabled("Prev Page"));
    realinput::Click("Prev Page");
    Serve();
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_TRUE(realinput::IsEnabled("Next Page"));
    realinput::Click("Close");
    Serve();
    // Asks Current() afresh instead of using the pointer taken before the window closed.
    EXPECT_EQ(CPrintPreviewWnd::Current(), nullptr);
}

// Counts the button messages the view hands to its tool.
struct ClickCounter : CBMouseTool {
    int downs = 0, doubles = 0;
    int OnLButtonDown(UINT, int, int) override
    {
        ++downs;
        return 1;
    }
    int OnLButtonDblClk(UINT, int, int) override
    {
        ++doubles;
        return 1;
    }
};

TEST_F(ViewByHandTest, ADoubleClickReachesTheToolAsADoubleClickOnlyThroughTheViewsClassStyle)
{
    Show(800, 600, 5);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    // A local that the view keeps pointing to, so the selection tool must be set again before the
    // test ends.
    ClickCounter counter;
    fView->SetMouseTool(&counter);
    const CPoint p = Device(CPoint(2880, 2880));
    realinput::DoubleClickAt(p.x, p.y);
    Serve();
    EXPECT_EQ(counter.doubles, 1);
    // With CS_DBLCLKS the first press arrives as a button down and the second as a double click:
    // one of each.
    EXPECT_EQ(counter.downs, 1);

    // The style belongs to the window class, not to this one window, so it is kept here and put
    // back before the checks.
    const ULONG_PTR style = ::GetClassLongPtr(fView->m_hWnd, GCL_STYLE);
    ::SetClassLongPtr(fView->m_hWnd, GCL_STYLE, LONG_PTR(style & ~ULONG_PTR(CS_DBLCLKS)));
    realinput::DoubleClickAt(p.x + 40, p.y + 40);  // apart from the first, so no triple click
    Serve();
    ::SetClassLongPtr(fView->m_hWnd, GCL_STYLE, LONG_PTR(style));
    EXPECT_EQ(counter.doubles, 1) << "without the style the second press is a press";
    // One press from the first double click and two from the second, 1 + 2, while the double
    // clicks stay at one.
    EXPECT_EQ(counter.downs, 3);
    fView->SetMouseTool(&fView->selectionTool);
}

}  // namespace
