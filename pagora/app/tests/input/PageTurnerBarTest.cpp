// The page turner at the bottom of the program's frame: its layout in each
// display mode at two frame widths, its arrows and page numbers clicked with
// the mouse, and the view-mode list chosen by hand.

#include "pagora/app/PageTurnerBar.h"
#include "pagora/app/PubView.h"
#include "pagora/app/tests/AppFixture.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/StyleSet.h"
#include "platform/testing/RealInput.h"

#include <map>

namespace {

namespace ri = realinput;

// Runs the whole program and checks the page turner bar against the view it controls. StartWith
// must come first in a test, since the frame, view, bar and document that the other helpers reach
// exist only after it. Mode and ClickOn let the program settle before they return, so the next
// line can read the result. The layout tests compare rectangles in the bar's own window
// coordinates, while the others compare the view's page numbers with the texts in the bar and
// count beeps where a turn is refused.
class PageTurnerBarTest : public app_testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The input session starts after the base fixture is set up and is dropped before that
        // fixture is torn down.
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        session.reset();
        AppTest::TearDown();
    }
    // The program started on a document of `pages` pages.
    void StartWith(int pages)
    {
        Start();
        ASSERT_NE(View(), nullptr);
        CBPubDoc* doc = Document();
        ASSERT_TRUE(doc->MakeBlankPageTemplate(1));
        // Adds pages after the last one until the count is reached: with one page the next goes in
        // at 2. A document that already has enough pages is left alone.
        while (doc->m_layout.GetPageCount() < pages)
            ASSERT_TRUE(doc->InsertTemplatePage(doc->m_layout.GetPageCount() + 1));
        // The inserted pages mark the document as modified, and MFC would ask about saving when it
        // closes.
        doc->SetModifiedFlag(FALSE);
        ri::Settle();
    }
    // Null without a frame or when the active view is of another class. Bar and Mode don't check
    // for this, so they need a started program.
    CPubView* View() const { return Frame() ? dynamic_cast<CPubView*>(Frame()->GetActiveView()) : nullptr; }
    CBPageTurnerBar& Bar() const { return Frame()->pageTurnerBar; }
    void Mode(UINT command)
    {
        // Sent rather than posted, so the command has been handled when the call returns.
        View()->SendMessage(WM_COMMAND, command);
        ri::Settle();
    }
    // A control's rectangle in the bar's window.
    CRect InBar(const CWnd& control) const
    {
        CRect bar, r;
        Bar().GetWindowRect(&bar);
        control.GetWindowRect(&r);
        // Both rectangles are in screen coordinates, and taking off the bar's corner makes them
        // relative to it. The bar itself then starts at 0, so its right edge equals its width.
        r.OffsetRect(-bar.left, -bar.top);
        return r;
    }
    // The view's horizontal centre in the bar's window.
    int ViewCentre() const
    {
        CRect bar, view;
        Bar().GetWindowRect(&bar);
        View()->GetWindowRect(&view);
        // Half the width is rounded up: a view 801 wide that starts 6 to the right of the bar has
        // its centre at 6 + 401 = 407.
        return view.left - bar.left + (view.Width() + 1) / 2;
    }
    // A real click on the middle of a control of the bar (it need not be shown).
    void ClickOn(const CWnd& control)
    {
        CRect r;
        control.GetWindowRect(&r);
        // The control's centre is in screen coordinates, so the client area's origin is taken off
        // and the menu bar's height added back for the click.
        POINT client{0, 0};
        ::ClientToScreen(Frame()->m_hWnd, &client);
        const CPoint at = r.CenterPoint();
        // The frame's window holds its menu bar above the client area.
        ri::ClickAt(at.x - client.x, at.y - client.y + ::GetSystemMetrics(SM_CYMENU));
        ri::Settle();
    }
    std::string Text(const CWnd& control) const
    {
        CString text;
        control.GetWindowText(text);
        return text.str();
    }
    std::map<std::string, bool> Shown() const
    {
        // The labels serve as keys, so a failed comparison prints which control differs.
        // IsWindowVisible is also false for a control whose parent is hidden.
        const CBPageTurnerBar& b = Bar();
        return {{"first <", b.firstBack.IsWindowVisible() != 0},
                {"first number", b.firstNumber.IsWindowVisible() != 0},
                {"first >", b.firstForward.IsWindowVisible() != 0},
                {"second <", b.secondBack.IsWindowVisible() != 0},
                {"second number", b.secondNumber.IsWindowVisible() != 0},
                {"second >", b.secondForward.IsWindowVisible() != 0}};
    }
    std::unique_ptr<ri::Session> session;
};

// Command ids that Mode sends to the view. They must agree with the program's own.
constexpr UINT kTwoAdjacent = 32864, kTwoSeparate = 32862, kSingle = 32784, kPercent200 = 32863;

TEST_F(PageTurnerBarTest, EachModeShowsItsPageGroupCentredUnderTheViewAtTwoWidths)
{
    StartWith(6);
    for (int width : {1100, 760}) {
        CRect frame;
        Frame()->GetWindowRect(&frame);
        Frame()->MoveWindow(frame.left, frame.top, width, frame.Height());
        ri::Settle();
        SCOPED_TRACE("frame width " + std::to_string(width));
        CBPageTurnerBar& bar = Bar();
        // b serves twice: as the width of an arrow and as the gap beside the list, the style set's
        // name and the message.
        const int b = InBar(bar.firstBack).Width() + 1;  // widths counted inclusively
        // Measured anew for each width, because the view is resized with the frame. The checks of
        // all three modes use this one value.
        const int c = ViewCentre();

        Mode(kSingle);
        EXPECT_EQ(Shown(),
                  (std::map<std::string, bool>{{"first <", true},
                                               {"first number", true},
                                               {"first >", true},
                                               {"second <", false},
                                               {"second number", false},
                                               {"second >", false}}));
        CRect number = InBar(bar.firstNumber);
        // A number with Width() 39 counts as 40 wide and starts at c - 20.
        EXPECT_EQ(number.left, c - (number.Width() + 1) / 2);
        EXPECT_EQ(InBar(bar.firstBack).right, number.left) << "the arrow's right edge meets the number";
        EXPECT_EQ(InBar(bar.firstForward).left, number.right);
        EXPECT_EQ(InBar(bar.viewModeList).left, InBar(bar.firstForward).right + b);
        EXPECT_EQ(InBar(bar.styleSetName).left, InBar(bar.viewModeList).right + b);
        EXPECT_EQ(InBar(bar.styleSetName).right, InBar(bar).right) << "the name reaches the bar's end";
        EXPECT_EQ(InBar(bar.messageField).right, InBar(bar.firstBack).left - b);
        EXPECT_EQ(InBar(bar.messageField).top, InBar(bar.firstBack).top);

        // Facing pages turn together, so only the outer arrows remain: back on the left page,
        // forward on the right one.
        Mode(kTwoAdjacent);
        EXPECT_EQ(Shown(),
                  (std::map<std::string, bool>{{"first <", true},
                                               {"first number", true},
                                               {"first >", false},
                                               {"second <", false},
                                               {"second number", true},
                                               {"second >", true}}));
        number = InBar(bar.firstNumber);
        // With Width() 39 the first number starts at c - 42 and ends at c - 3, and the second
        // starts at c + 2, which leaves a small gap around the centre.
        EXPECT_EQ(number.left, c - (number.Width() + 1) - 2);
        EXPECT_EQ(InBar(bar.secondNumber).left, c + 2);
        EXPECT_EQ(InBar(bar.firstBack).right, number.left);
        EXPECT_EQ(InBar(bar.secondForward).left, InBar(bar.secondNumber).right);
        EXPECT_EQ(InBar(bar.viewModeList).left, InBar(bar.secondForward).right + b);

        Mode(kTwoSeparate);
        for (const auto& [name, shown] : Shown()) EXPECT_TRUE(shown) << name;
        // With b = 18 the inner arrows mirror each other: the first starts at c - 27 and ends at c
        // - 10, and the second starts at c + 10.
        EXPECT_EQ(InBar(bar.firstForward).left, c - b - b / 2);
        EXPECT_EQ(InBar(bar.firstNumber).right, InBar(bar.firstForward).left);
        EXPECT_EQ(InBar(bar.firstBack).right, InBar(bar.firstNumber).left);
        EXPECT_EQ(InBar(bar.secondBack).left, c + b / 2 + 1);
        EXPECT_EQ(InBar(bar.secondNumber).left, InBar(bar.secondBack).right);
        EXPECT_EQ(InBar(bar.secondForward).left, InBar(bar.secondNumber).right);
        EXPECT_TRUE(bar.styleSetName.IsWindowVisible());
        EXPECT_TRUE(bar.messageField.IsWindowVisible());
    }
}

TEST_F(PageTurnerBarTest, NarrowingTheFrameHidesTheNameFirstThenTheMessageAndTheList)
{
    StartWith(2);
    CBPageTurnerBar& bar = Bar();
    CRect frame;
    Frame()->GetWindowRect(&frame);
    bool nameGone = false, bothGone = false;
    int nameGoneAt = 0, bothGoneAt = 0;
    // Narrows the frame in steps of 10 and stops once the message is gone. The limit of 200 ends
    // the loop if that never happens.
    for (int width = frame.Width(); width > 200 && !bothGone; width -= 10) {
        Frame()->MoveWindow(frame.left, frame.top, width, frame.Height());
        ri::Settle();
        const int list = InBar(bar.viewModeList).Width() + 1;
        // Taken only at the first width where the name is hidden, while the message must still be
        // there.
        if (!nameGone && !bar.styleSetName.IsWindowVisible()) {
            nameGone = true;
            nameGoneAt = width;
            // A hidden control keeps its rectangle, so its width can still be compared. With a
            // list 150 wide, the name goes once it has less than 100.
            EXPECT_LT(InBar(bar.styleSetName).Width() + 1, list * 2 / 3);
            EXPECT_TRUE(bar.messageField.IsWindowVisible());
        }
        if (!bar.messageField.IsWindowVisible()) {
            bothGone = true;
            bothGoneAt = width;
            EXPECT_FALSE(bar.viewModeList.IsWindowVisible());
            // The message goes when it would be narrower than the list, and the list goes with it.
            EXPECT_GT(list, InBar(bar.messageField).Width() + 1);
        }
    }
    EXPECT_TRUE(nameGone);
    EXPECT_TRUE(bothGone);
    EXPECT_GT(nameGoneAt, bothGoneAt) << "the style set's name goes first";
}

TEST_F(PageTurnerBarTest, TheArrowsTurnThePagesOfASpreadAndBeepAtTheEnds)
{
    StartWith(6);
    Mode(kTwoAdjacent);
    View()->GoToPage(2, 0);
    ri::Settle();
    CBPageTurnerBar& bar = Bar();
    EXPECT_EQ(Text(bar.firstNumber), "2");
    EXPECT_EQ(Text(bar.secondNumber), "3");

    ClickOn(bar.firstBack);
    // Zero stands for no page on that side, and the number field then holds a single space.
    EXPECT_EQ(View()->GetLeftPageNumber(), 0);
    EXPECT_EQ(View()->GetRightPageNumber(), 1) << "page 1 stands alone on the right";
    EXPECT_EQ(Text(bar.firstNumber), " ");
    EXPECT_EQ(Text(bar.secondNumber), "1");

    // Beeps add up over the test, so the count is taken just before the click and compared with
    // one more.
    const size_t beeps = wintest::Beeps().size();
    ClickOn(bar.firstBack);
    EXPECT_EQ(wintest::Beeps().size(), beeps + 1) << "nothing before page 1";
    EXPECT_EQ(View()->GetRightPageNumber(), 1);

    // Page 1 is still showing from the clicks above, so the forward turns start again from the
    // spread of 2 and 3.
    View()->GoToPage(2, 0);
    ClickOn(bar.secondForward);
    EXPECT_EQ(View()->GetLeftPageNumber(), 4);
    EXPECT_EQ(View()->GetRightPageNumber(), 5);
    EXPECT_EQ(View()->GetActiveSide(), 0) << "page 4 is even: the left side";
    ClickOn(bar.secondForward);
    EXPECT_EQ(View()->GetLeftPageNumber(), 6);
    EXPECT_EQ(Text(bar.secondNumber), " ") << "the last page alone on the left";
    const size_t before = wintest::Beeps().size();
    ClickOn(bar.secondForward);
    EXPECT_EQ(wintest::Beeps().size(), before + 1) << "no second page to turn from";
    EXPECT_EQ(View()->GetLeftPageNumber(), 6);

    // Two separate pages: the second "<" stops at 2 whatever the first page.
    Mode(kTwoSeparate);
    // In this mode each side turns by itself: two clicks take the first page from 3 to 5 while 6
    // stays.
    View()->ShowPages(3, 6);
    ri::Settle();
    ClickOn(bar.firstForward);
    ClickOn(bar.firstForward);
    EXPECT_EQ(View()->GetLeftPageNumber(), 5);
    EXPECT_EQ(View()->GetRightPageNumber(), 6) << "the right page stays";
    // The second page may lie before the first one. Here it is already at 2, so its back arrow
    // only beeps.
    View()->ShowPages(4, 2);
    const size_t atTwo = wintest::Beeps().size();
    ClickOn(bar.secondBack);
    EXPECT_EQ(wintest::Beeps().size(), atTwo + 1);
    EXPECT_EQ(View()->GetRightPageNumber(), 2);

    // One page: the arrows step through the document.
    Mode(kSingle);
    View()->GoToPage(3, 0);
    ClickOn(bar.firstForward);
    EXPECT_EQ(View()->GetLeftPageNumber(), 4);
    EXPECT_EQ(Text(bar.firstNumber), "4");
    // From page 4, two steps back pass 3 and end at 2.
    ClickOn(bar.firstBack);
    ClickOn(bar.firstBack);
    EXPECT_EQ(View()->GetLeftPageNumber(), 2);
}

TEST_F(PageTurnerBarTest, AShownNumberOpensGoToPageAHiddenOneDoesNothing)
{
    StartWith(4);
    Mode(kSingle);
    CBPageTurnerBar& bar = Bar();
    int shown = 0;
    // Queued before the click, because the dialog has to be answered while it is open.
    ri::When("Go to Page", [&] {
        ++shown;
        // Removes the last digit of the number in the field, which is enough because this document
        // has only four pages.
        ri::Key("End Backspace");
        ri::Type("3");
        ri::Key("Return");
    });
    ClickOn(bar.firstNumber);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(View()->GetLeftPageNumber(), 3);
    EXPECT_EQ(Text(bar.firstNumber), "3");

    // The hidden field still has a rectangle to click on. This makes sure it really is hidden, or
    // the next click would prove nothing.
    ASSERT_FALSE(bar.secondNumber.IsWindowVisible());
    ClickOn(bar.secondNumber);
    EXPECT_FALSE(ri::WindowShown("Go to Page"));
    EXPECT_EQ(View()->GetLeftPageNumber(), 3);
}

TEST_F(PageTurnerBarTest, TheViewModeListSendsItsCommandAndKeepsShowingTheMode)
{
    StartWith(3);
    CBPageTurnerBar& bar = Bar();
    EXPECT_EQ(int(bar.viewModeList.SendMessage(CB_GETCURSEL)), 2) << "Single Page after start-up";
    ClickOn(bar.viewModeList);  // the list drops down on Single Page
    // Down moves from entry 2 to entry 3 and Return takes it. The list's index and the view's
    // display mode are numbered differently: entry 3 gives mode 4.
    ri::Key("Down Return");
    ri::Settle();
    EXPECT_EQ(View()->GetDisplayMode(), 4) << "Page Width";
    EXPECT_EQ(int(bar.viewModeList.SendMessage(CB_GETCURSEL)), 3);
    EXPECT_EQ(::GetFocus(), View()->m_hWnd) << "the view has the keyboard again";

    // The field follows the style set's name.
    Document()->m_layout.GetStyleSet()->m_name = "Harbour";
    // The name was changed in the style set itself, so the field is read only after a page turn
    // has brought the bar up to date.
    View()->GoToPage(2, 0);
    EXPECT_EQ(Text(bar.styleSetName), "Harbour");

    // Here the mode changes by command and not through the list, so the list has to follow the
    // view.
    Mode(kPercent200);
    EXPECT_EQ(int(bar.viewModeList.SendMessage(CB_GETCURSEL)), 6) << "the menu's choice shows in the list";
}

}  // namespace
