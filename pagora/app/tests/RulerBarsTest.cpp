// The ruler bars of the started program: the page rulers lie over the pages
// the view shows in each display mode (the second only in the two-page
// modes), measure the page in inches or centimetres, paint only the page's
// visible part with a white face for the active page and a grey one for the
// other, and the vertical ruler runs down the left page.

#include "pagora/app/RulerBars.h"
#include "pagora/app/RulerScale.h"

#include "pagora/app/tests/AppFixture.h"
#include "pagora/art/DrawDC.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

#include <gtest/gtest.h>

namespace app_testing {
namespace {

class RulerBarsTest : public AppTest {
protected:
    CPubView* View() const { return Frame() ? dynamic_cast<CPubView*>(Frame()->GetActiveView()) : nullptr; }
    // The rectangle of a window in screen coordinates.
    static CRect OnScreen(CWnd& wnd)
    {
        CRect r;
        wnd.GetClientRect(&r);
        CPoint corner(0, 0);
        wnd.ClientToScreen(&corner);
        r.OffsetRect(corner.x, corner.y);
        return r;
    }
    CRect PageOnScreen(bool right)
    {
        CBDrawDC dc(View());
        View()->OnPrepareDC(&dc);
        CRect page;
        if (right)
            View()->GetRightPageDeviceRect(page, &dc);
        else
            View()->GetLeftPageDeviceRect(page, &dc);
        CPoint corner(0, 0);
        View()->ClientToScreen(&corner);
        page.OffsetRect(corner.x, corner.y);
        return page;
    }
    void Show(int mode)
    {
        View()->SetDisplayMode(mode);
        View()->UpdateWindow();
        ProcessPendingEvents();
        CBDrawDC dc(View());
        View()->OnPrepareDC(&dc);
    }
    // A ruler's face as painted into a memory context of its size, at (x, 1).
    static COLORREF FaceAt(CBPageRuler& ruler, int x)
    {
        CRect client;
        ruler.GetClientRect(&client);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ruler.Paint(dc, client);
        const COLORREF c = ::GetPixel(dc, x, 1) & 0xFFFFFF;
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        return c;
    }
};

TEST_F(RulerBarsTest, PageRulersLieOverTheShownPagesInEveryMode)
{
    Start();
    ASSERT_TRUE(View());
    CMainFrame& frame = *Frame();
    for (int mode : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        Show(mode);
        CBPageRuler& first = frame.hRuler.firstRuler;
        ASSERT_TRUE(first.positioned);
        const CRect page = PageOnScreen(false);
        const CRect ruler = OnScreen(first);
        EXPECT_EQ(ruler.left, page.left);
        EXPECT_EQ(ruler.Width(), page.Width());
        EXPECT_NEAR(first.rangeEnd, 8.5, 1e-9) << "a letter page in inches";
        // Only the part the view shows is painted.
        const CRect viewArea = OnScreen(*View());
        EXPECT_GE(first.clipRect.left + ruler.left, std::max(viewArea.left, page.left));
        EXPECT_LE(first.clipRect.right + ruler.left, std::min(viewArea.right, page.right));
        const bool two = mode == 1 || mode == 2;
        EXPECT_EQ(frame.hRuler.secondRuler.IsWindowVisible() != FALSE, two);
        if (two) {
            const CRect right = PageOnScreen(true);
            EXPECT_EQ(OnScreen(frame.hRuler.secondRuler).left, right.left);
        }
        CBVertRuler& vertical = frame.vRuler.ruler;
        ASSERT_TRUE(vertical.positioned);
        EXPECT_EQ(OnScreen(vertical).top, page.top);
        EXPECT_EQ(OnScreen(vertical).Height(), page.Height());
        EXPECT_NEAR(vertical.rangeEnd, 11.0, 1e-9);
    }
}

TEST_F(RulerBarsTest, ActivePageRulerIsWhiteTheOtherGreyAndUnitsFollowThePreference)
{
    Start();
    ASSERT_TRUE(View());
    CMainFrame& frame = *Frame();
    Show(1);
    frame.hRuler.SetActiveSide(0);
    EXPECT_EQ(FaceAt(frame.hRuler.firstRuler, 40), RGB(255, 255, 255));
    EXPECT_EQ(FaceAt(frame.hRuler.secondRuler, 40), ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
    frame.hRuler.SetActiveSide(1);
    EXPECT_EQ(FaceAt(frame.hRuler.firstRuler, 40), ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
    EXPECT_EQ(FaceAt(frame.hRuler.secondRuler, 40), RGB(255, 255, 255));

    UnitsPreference() = 1;
    frame.hRuler.UpdateUnits();
    frame.vRuler.UpdateUnits();
    EXPECT_NEAR(frame.hRuler.firstRuler.rangeEnd, 21.59, 1e-9);
    EXPECT_NEAR(frame.vRuler.ruler.rangeEnd, 27.94, 1e-9);
    UnitsPreference() = 0;
}

// The colour of a ruler's window at a point, as the screen shows it.
COLORREF Shown(CWnd& ruler, int x, int y)
{
    HDC dc = ::GetDC(ruler.m_hWnd);
    const COLORREF c = ::GetPixel(dc, x, y) & 0xFFFFFF;
    ::ReleaseDC(ruler.m_hWnd, dc);
    return c;
}

TEST_F(RulerBarsTest, MouseLineFollowsTheCursorAndGoesWhenItLeavesTheView)
{
    Start();
    ASSERT_TRUE(View());
    CMainFrame& frame = *Frame();
    Show(3);
    CBPageRuler& first = frame.hRuler.firstRuler;
    CBVertRuler& vertical = frame.vRuler.ruler;
    const CRect page = PageOnScreen(false);
    const CPoint over(page.left + 100, page.top + 120);
    ::SetCursorPos(over.x, over.y);
    frame.hRuler.UpdateIdle();
    frame.vRuler.UpdateIdle();
    const int x = over.x - OnScreen(first).left, y = over.y - OnScreen(vertical).top;
    EXPECT_EQ(first.lastMark, CRect(x, 0, x + 1, OnScreen(first).Height()));
    EXPECT_EQ(Shown(first, x, 2), RGB(0, 0, 0)) << "the white face inverted";
    EXPECT_EQ(Shown(vertical, 2, y), RGB(0, 0, 0));
    EXPECT_FALSE(frame.hRuler.secondRuler.IsWindowVisible()) << "mode 3 has no second ruler, nor its line";

    // Out of the view: gone at the next idle update, from both rulers.
    ::SetCursorPos(2, 2);
    frame.hRuler.UpdateIdle();
    frame.vRuler.UpdateIdle();
    EXPECT_TRUE(first.lastMark.IsRectEmpty());
    EXPECT_EQ(Shown(first, x, 2), RGB(255, 255, 255));
    EXPECT_EQ(Shown(vertical, 2, y), RGB(255, 255, 255));

    // A line drawn, then a repaint: no trace, and the next move draws one line only.
    ::SetCursorPos(over.x, over.y);
    frame.hRuler.UpdateIdle();
    ::RedrawWindow(first.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(first.lastMark.IsRectEmpty());
    EXPECT_EQ(Shown(first, x, 2), RGB(255, 255, 255));
    ::SetCursorPos(over.x + 10, over.y);
    frame.hRuler.UpdateIdle();
    EXPECT_EQ(Shown(first, x, 2), RGB(255, 255, 255));
    EXPECT_EQ(Shown(first, x + 10, 2), RGB(0, 0, 0));
}

// Over a page ruler the status bar shows its prompt; off the rulers the idle
// message again, and a ruler's prompt is not taken back by the other bar.
TEST_F(RulerBarsTest, ThePromptOfTheRulerUnderTheCursorShowsInTheStatusBar)
{
    Start();
    ASSERT_TRUE(View());
    CMainFrame& frame = *Frame();
    Show(1);
    const auto over = [&](CWnd& ruler) {
        const CRect r = OnScreen(ruler);
        ::SetCursorPos(r.left + 20, r.top + 4);
        frame.hRuler.UpdateIdle();
        frame.vRuler.UpdateIdle();
        return std::string(frame.GetStatusText().str());
    };
    frame.SendMessage(WM_SETMESSAGESTRING, 0, LPARAM("typed"));
    EXPECT_EQ(over(frame.hRuler.secondRuler), "For Help. Press F1") << "the second page ruler's own prompt";
    EXPECT_EQ(over(frame.hRuler.firstRuler), "For Help, press F1");
    EXPECT_EQ(over(frame.hRuler.secondRuler), "For Help. Press F1");
    const CRect view = OnScreen(*View());
    ::SetCursorPos(view.CenterPoint().x, view.CenterPoint().y);
    frame.hRuler.UpdateIdle();
    frame.vRuler.UpdateIdle();
    EXPECT_EQ(std::string(frame.GetStatusText().str()), "For Help, press F1")
        << "the idle message, once the cursor left";
    frame.SendMessage(WM_SETMESSAGESTRING, 0, LPARAM("a command's prompt"));
    frame.hRuler.UpdateIdle();
    frame.vRuler.UpdateIdle();
    EXPECT_EQ(std::string(frame.GetStatusText().str()), "a command's prompt")
        << "off the rulers they leave the bar alone";
}

TEST_F(RulerBarsTest, TextRulerOverTheEditedBoxAloneActiveWithItsStopsAndIndents)
{
    Start();
    ASSERT_TRUE(View());
    CMainFrame& frame = *Frame();
    Show(3);
    CBLayoutManager& layout = *View()->GetLayout();
    auto* box = dynamic_cast<CBTextSlab*>(layout.CreateSlab(CRect(1440, 1440, 4320, 4320), 1, kindText));
    ASSERT_TRUE(box);
    CBStory* story = layout.CreateStory();
    box->SetStory(story->GetId());
    story->InsertFrameAfter(0, box->GetId());
    View()->SetMouseTool(&View()->textTool);
    ASSERT_TRUE(View()->textTool.ActivateAt(box, 0, 0));
    ASSERT_TRUE(View()->textTool.GetStory());
    ASSERT_TRUE(View()->textTool.GetSlab());
    POINT o{};
    ASSERT_TRUE(View()->GetPageOrigin(box->GetPageId(), o));
    EXPECT_EQ(box->GetRect(), CRect(1440, 1440, 4320, 4320));
    frame.hRuler.ShowTextRuler();
    CBTextRuler& text = frame.hRuler.textRuler;
    ASSERT_TRUE(frame.hRuler.textRulerShown);
    EXPECT_TRUE(text.IsWindowVisible());
    EXPECT_NEAR(text.rangeEnd, 2.0, 1e-9) << "the box is two inches wide";
    EXPECT_TRUE(text.active);
    EXPECT_FALSE(frame.hRuler.firstRuler.active) << "while text is edited the text ruler alone is active";

    // The box's left edge on the screen is the text ruler's.
    CBDrawDC dc(View());
    View()->OnPrepareDC(&dc);
    CRect device;
    LONG width = 0;
    ASSERT_TRUE(GetTextCaretRect(View(), device, width, &dc));
    CPoint corner(0, 0);
    View()->ClientToScreen(&corner);
    EXPECT_EQ(OnScreen(text).left, device.left + corner.x);

    // The stops held follow SetTabStops: changed only when a stop differs.
    CBTabList stops;
    stops.AddTail(CBTab(0, ' ', 720));
    stops.AddTail(CBTab(3, '.', 1440));
    EXPECT_TRUE(text.SetTabStops(720, stops));
    EXPECT_FALSE(text.SetTabStops(720, stops));
    CBTabList moved;
    moved.AddTail(CBTab(0, ' ', 720));
    moved.AddTail(CBTab(3, '-', 1440));
    EXPECT_TRUE(text.SetTabStops(720, moved)) << "a leader differs";
    CBParaFormat format = kDefaultParaFormat;
    EXPECT_FALSE(text.SetIndents(format));
    format.firstIndent = 360;
    EXPECT_TRUE(text.SetIndents(format));
    format.alignment = 2;
    EXPECT_FALSE(text.SetIndents(format)) << "only the three indents count";

    // Painted: the decimal tab at one inch in teal, the left indent in dark red.
    ::RedrawWindow(text.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect client;
    text.GetClientRect(&client);
    const int inch = RulerPixel(client.Width(), 2.0, 1.0);
    EXPECT_EQ(Shown(text, inch + 2, client.bottom - 3), RGB(0, 128, 128)) << "the decimal tab's triangle";
    EXPECT_EQ(Shown(text, inch - 3, client.bottom - 2 - 3 * client.Height() / 4 + 1), RGB(0, 64, 64)) << "its dot";
    const int left = RulerPixel(client.Width(), 2.0, 0.5);
    EXPECT_EQ(Shown(text, left + 1, client.Height() / 2 + 4), RGB(128, 0, 0)) << "the left indent at half an inch";

    frame.hRuler.HideTextRuler();
    EXPECT_FALSE(frame.hRuler.textRulerShown);
    EXPECT_FALSE(text.IsWindowVisible());
    EXPECT_TRUE(frame.hRuler.firstRuler.active);
}

}  // namespace
}  // namespace app_testing
