// The ruler bars of the started program: the page rulers lie over the pages
// the view shows in each display mode (the second only in the two-page
// modes), measure the page in inches or centimetres, paint only the page's
// visible part with a white face for the active page and a grey one for the
// other, and the vertical ruler runs down the left page.

#include "pagora/app/RulerBars.h"

#include "pagora/app/tests/AppFixture.h"
#include "pagora/art/DrawDC.h"
#include "pagora/dialogs/BDialog.h"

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

}  // namespace
}  // namespace app_testing
