// The corner where the rulers meet, worked by hand: a press on it and a drag
// into the view puts both guides of the page under the release there, with
// the guide tool current only for the drag; the page rulers then mark the
// new guide's band, drawn again at every paint.

#include "pagora/app/GuideTool.h"
#include "pagora/app/RulerBars.h"

#include "pagora/app/tests/AppFixture.h"
#include "pagora/app/tests/HandSteps.h"
#include "pagora/text/Page.h"
#include "platform/testing/RealInput.h"

namespace app_testing {
namespace {

namespace ri = realinput;

class RulerCornerTest : public AppByHandTest {
protected:
    // A point of a window's client area in the frame's, as a hand aims
    // (the frame's menu bar counted in).
    CPoint InFrame(HWND window, CPoint at) const
    {
        POINT p = at;
        ::ClientToScreen(window, &p);
        ::ScreenToClient(Frame()->m_hWnd, &p);
        return CPoint(p.x, p.y + ::GetSystemMetrics(SM_CYMENU));
    }
    static COLORREF Shown(HWND window, int x, int y)
    {
        HDC dc = ::GetDC(window);
        const COLORREF c = ::GetPixel(dc, x, y) & 0xFFFFFF;
        ::ReleaseDC(window, dc);
        return c;
    }
};

TEST_F(RulerCornerTest, ADragFromTheCornerPutsBothGuidesAtTheReleaseAndTheRulersMarkThem)
{
    Start();
    CPubView* view = View();
    ASSERT_NE(view, nullptr);
    CBPage* page = ShowFirstPageGuides(1440, 1440);
    CBHRulerBar& bar = Frame()->hRuler;
    ASSERT_TRUE(bar.corner.m_hWnd);
    CRect corner;
    bar.corner.GetClientRect(&corner);
    EXPECT_EQ(corner.Width(), bar.originOffset) << "the corner fills the room over the vertical bar";
    EXPECT_GT(corner.Height(), 0);

    CPoint drop;
    view->PagePointToDevice(
        drop, view->GetLeftPageId(), CPoint(4752, 6192));  // 3.3 in across, 4.3 in down, off the whole-unit ticks
    const CPoint from = InFrame(bar.corner.m_hWnd, corner.CenterPoint());
    const CPoint to = InFrame(view->m_hWnd, drop);
    int toolDuringDrag = 0;
    HandSteps().Run({[&] { ri::PressAt(from.x, from.y); },
                     [&] { ri::MoveHeldTo((from.x + to.x) / 2, (from.y + to.y) / 2); },
                     [&] {
                         ri::MoveHeldTo(to.x, to.y);
                         toolDuringDrag = view->GetMouseTool() ? view->GetMouseTool()->GetToolKind() : 0;
                     },
                     [&] { ri::ReleaseAt(to.x, to.y); }});
    EXPECT_EQ(toolDuringDrag, int(toolGuide));
    EXPECT_EQ(view->GetMouseTool(), &view->selectionTool) << "the mouse back with the selection";
    EXPECT_EQ(GuideHitAt(view, drop), 3) << "both guides at the release";
    EXPECT_NEAR(page->m_vGuide, 4752, 30);
    EXPECT_NEAR(page->m_hGuide, 6192, 30);

    // Each paint marks the guide's band anew, inverted over the ruler's face.
    CBPageRuler& first = bar.firstRuler;
    CBVertRuler& vertical = Frame()->vRuler.ruler;
    for (int paint = 0; paint < 2; ++paint) {
        SCOPED_TRACE(paint);
        ::RedrawWindow(first.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ::RedrawWindow(vertical.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        POINT across = drop, down = drop;
        ::ClientToScreen(view->m_hWnd, &across);
        ::ScreenToClient(first.m_hWnd, &across);
        ::ClientToScreen(view->m_hWnd, &down);
        ::ScreenToClient(vertical.m_hWnd, &down);
        EXPECT_EQ(Shown(first.m_hWnd, across.x, 4), RGB(0, 0, 0)) << "the vertical guide on the top ruler";
        EXPECT_EQ(Shown(first.m_hWnd, across.x + 3, 4), RGB(255, 255, 255));
        EXPECT_EQ(Shown(vertical.m_hWnd, 2, down.y), RGB(0, 0, 0)) << "the horizontal guide on the left ruler";
        EXPECT_EQ(Shown(vertical.m_hWnd, 2, down.y + 3), RGB(255, 255, 255));
    }
}

TEST_F(RulerCornerTest, TheFirstGuidesOfAPageShowAcrossTheWholePageAtTheRelease)
{
    Start();
    CPubView* view = View();
    ASSERT_NE(view, nullptr);
    CBPage* page = ShowFirstPageGuides(1440, 1440);
    page->m_guideMode = 0;  // a page that has no guides yet
    view->Invalidate(TRUE);
    view->UpdateWindow();
    const CRect shown = view->GetLeftFrame().deviceRect;
    CBHRulerBar& bar = Frame()->hRuler;
    CRect corner;
    bar.corner.GetClientRect(&corner);
    CPoint drop;
    view->PagePointToDevice(drop, view->GetLeftPageId(), CPoint(4752, 6192));
    const CPoint from = InFrame(bar.corner.m_hWnd, corner.CenterPoint());
    const CPoint to = InFrame(view->m_hWnd, drop);
    HandSteps().Run({[&] { ri::PressAt(from.x, from.y); },
                     [&] { ri::MoveHeldTo((from.x + to.x) / 2, (from.y + to.y) / 2); },
                     [&] { ri::MoveHeldTo(to.x, to.y); },
                     [&] { ri::ReleaseAt(to.x, to.y); }});
    ASSERT_EQ(page->m_guideMode, 3u);
    // Only the queued paints: no repaint asked for here.
    wintest::PumpMessages();
    const int x = view->GetVerticalGuideX(view->GetLeftPageId());
    const int y = view->GetHorizontalGuideY(view->GetLeftPageId());
    const COLORREF guide = RGB(0x00, 0xf0, 0xf0);
    EXPECT_EQ(Shown(view->m_hWnd, x, shown.top + 4), guide) << "the vertical guide by the page's top edge";
    EXPECT_EQ(Shown(view->m_hWnd, x, shown.bottom - 5), guide) << "the vertical guide by the page's bottom edge";
    EXPECT_EQ(Shown(view->m_hWnd, shown.left + 4, y), guide) << "the horizontal guide by the page's left edge";
    EXPECT_EQ(Shown(view->m_hWnd, shown.right - 5, y), guide) << "the horizontal guide by the page's right edge";
}

}  // namespace
}  // namespace app_testing
