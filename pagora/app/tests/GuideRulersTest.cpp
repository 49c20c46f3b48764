// The guide tool in the program's frame: a drag of the vertical guide that ends beside the page
// moves no guide but has both rulers repainted; one cancelled with Escape
// repaints neither.

#include "pagora/app/PubView.h"
#include "pagora/app/tests/AppFixture.h"
#include "pagora/text/Page.h"

namespace {

using app_testing::AppTest;

class GuideRulersTest : public AppTest {
protected:
    // A mouse message at a point of the view, the cursor moved there first.
    void Post(CPubView* view, UINT message, CPoint at)
    {
        POINT screen = at;
        ::ClientToScreen(view->m_hWnd, &screen);
        ::SetCursorPos(screen.x, screen.y);
        ::PostMessage(view->m_hWnd, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    bool RulersWaitForPaint()
    {
        CRect h, v;
        return ::GetUpdateRect(Frame()->hRuler.m_hWnd, &h, FALSE) && ::GetUpdateRect(Frame()->vRuler.m_hWnd, &v, FALSE);
    }
};

TEST_F(GuideRulersTest, ADragBesideThePageRepaintsTheRulersOnlyEscapeRepaintsNothing)
{
    Start();
    auto* view = dynamic_cast<CPubView*>(Frame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    CBPage* page = ShowFirstPageGuides(5760, 7200);
    const CRect shown = view->GetLeftFrame().deviceRect;
    ASSERT_GT(shown.left, 20) << "the page leaves room beside it";
    CPoint on;
    view->PagePointToDevice(on, view->GetLeftPageId(), CPoint(5760, 3000));  // on the vertical guide
    for (bool cancel : {false, true}) {
        Frame()->hRuler.UpdateWindow();
        Frame()->vRuler.UpdateWindow();
        ASSERT_FALSE(RulersWaitForPaint());
        Post(view, WM_LBUTTONDOWN, on);
        const CPoint beside(shown.left - 10, on.y + 20);
        Post(view, WM_MOUSEMOVE, CPoint(on.x - 10, on.y));
        Post(view, WM_MOUSEMOVE, beside);
        if (cancel) ::PostMessage(view->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
        Post(view, WM_LBUTTONUP, beside);
        // Served up to the track's end, before anything is painted.
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_PAINT &&
               ::GetMessage(&msg, nullptr, 0, 0))
            ::DispatchMessage(&msg);
        EXPECT_EQ(page->m_vGuide, 5760) << cancel;
        EXPECT_EQ(page->m_hGuide, 7200) << cancel;
        EXPECT_EQ(RulersWaitForPaint(), !cancel) << (cancel ? "Escape: nothing" : "beside the page: the rulers");
        EXPECT_EQ(view->GetMouseTool(), &view->selectionTool);
        wintest::PumpMessages();
    }
}

}  // namespace
