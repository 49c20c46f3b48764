// Page frames and the view background, pixel by pixel at 25, 100 and 400 %:
// the outline and the shadow 180 twips right and below (not around), nothing
// for an all-zero page or a paint inside the page's ring, and a background
// of a wide zoomed-out pasteboard that needs a divisor yet stops exactly at
// the pages.

#include "pagora/app/PageFrame.h"

#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/art/DrawDC.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/WinTesting.h"

namespace {

using app_testing::DocumentTest;

// Paints page frames and the pasteboard background into a real window and reads the pixels back,
// or records the GDI calls where a count says more than a picture. Each test gets a fresh 800 x
// 700 window; the pixel tests first fill it with a known colour, then set a mapping on a CBDrawDC
// and draw through that DC. At converts twips to pixels through the same DC, so the mapping must
// not change between the drawing and the reading.
constexpr COLORREF kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128), kBlack = RGB(0, 0, 0);

class PageFrameTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(
            fWindow.CreateEx(0, nullptr, "Frames", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800, 700, nullptr, nullptr));
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp failed, so the window may not exist. It goes
        // before the windowing state is reset, and the base class comes last, the reverse of
        // SetUp.
        if (fWindow.m_hWnd) fWindow.DestroyWindow();
        wintest::ResetWindowing();
        DocumentTest::TearDown();
    }
    void Whiten(COLORREF color = kWhite)
    {
        // Fills through a DC of its own, so the rectangle is in plain pixels whatever mapping a
        // test sets on its CBDrawDC.
        HDC dc = ::GetDC(fWindow.m_hWnd);
        const RECT all{0, 0, 800, 700};
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::ReleaseDC(fWindow.m_hWnd, dc);
    }
    // The colour at a logical point of the DC's mapping.
    COLORREF At(CDC& dc, LONG x, LONG y)
    {
        POINT p{x, y};
        // LPtoDP converts in place; WindowPixel needs the device point, not the twips passed in.
        dc.LPtoDP(&p);
        return wintest::WindowPixel(fWindow.m_hWnd, p.x, p.y);
    }
    CWnd fWindow;
};

TEST_F(PageFrameTest, TheOutlineAndTheShadowRightAndBelowAtEveryZoom)
{
    // Chosen to fit the window at each zoom: at 400 % a pixel is 3.75 twips, so the right edge
    // falls at pixel 640 and the bottom at 480; at 25 % a pixel is 60 twips and the page is still
    // 30 x 20 pixels.
    const CRect page(600, 600, 2400, 1800);  // twips
    for (double zoom : {0.25, 1.0, 4.0}) {
        Whiten();
        CBDrawDC dc(&fWindow);
        dc.SetZoom(zoom);
        CBPageFrame frame;
        frame.viewRect = page;
        frame.DrawShadow(&dc);
        frame.DrawOutline(&dc, FALSE);
        const LONG midY = page.CenterPoint().y, midX = page.CenterPoint().x;
        EXPECT_EQ(At(dc, page.left, midY), kBlack) << zoom << ": the left edge";
        EXPECT_EQ(At(dc, midX, page.top), kBlack) << zoom << ": the top edge";
        EXPECT_EQ(At(dc, midX, midY), kWhite) << zoom << ": nothing inside";
        // 90 twips is the middle of the 180 twip band. At 25 % the band is only 3 pixels wide, so
        // a probe nearer either edge could miss it by rounding.
        EXPECT_EQ(At(dc, page.right + 90, midY), kGrey) << zoom << ": the shadow on the right";
        EXPECT_EQ(At(dc, midX, page.bottom + 90), kGrey) << zoom << ": the shadow below";
        EXPECT_EQ(At(dc, page.right + 90, page.top + 60), kWhite) << zoom << ": it starts 180 twips down";
        EXPECT_EQ(At(dc, page.left + 60, page.bottom + 90), kWhite) << zoom << ": and 180 twips in";
        EXPECT_EQ(At(dc, page.left - 90, midY), kWhite) << zoom << ": none on the left";
        EXPECT_EQ(At(dc, midX, page.top - 90), kWhite) << zoom << ": none above";
        // 240 is 60 twips past the shadow's end, which is one whole pixel at 25 %.
        EXPECT_EQ(At(dc, page.right + 240, midY), kWhite) << zoom << ": 180 twips deep";
    }
}

TEST_F(PageFrameTest, AnAllZeroPageAndAPaintInsideThePagesRingDrawNothing)
{
    CBDrawDC dc(&fWindow);
    dc.SetZoom(1.0);
    // The recording shows that no call is made at all, which a look at the pixels could not prove.
    StartRecording(dc.m_hDC);
    CBPageFrame none;
    none.DrawOutline(&dc, TRUE);
    none.DrawShadow(&dc);
    EXPECT_TRUE(RecordedCalls(dc.m_hDC).empty());

    CBPageFrame frame;
    frame.viewRect = CRect(600, 600, 2400, 1800);
    auto linesDrawn = [&](const CRect& clip, BOOL current) {
        ClearRecording(dc.m_hDC);
        // IntersectClipRect can only shrink the clip, so without the save and restore each case
        // would inherit the clips of the cases before it.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&clip);
        frame.DrawOutline(&dc, current);
        dc.RestoreDC(saved);
        int lines = 0;
        // rfind with position 0 matches only at the start of the text, and the comparison adds 1
        // or 0.
        for (const std::string& call : RecordedCalls(dc.m_hDC)) lines += call.rfind("LineTo", 0) == 0;
        return lines;
    };
    // One pixel is 15 twips at 100 %.
    EXPECT_EQ(linesDrawn(CRect(700, 700, 2300, 1700), FALSE), 0) << "wholly inside";
    // Only the left edge is within the clip, yet all four sides are drawn: the test is made for
    // the ring as a whole, not side by side.
    EXPECT_EQ(linesDrawn(CRect(600, 700, 2300, 1700), FALSE), 4) << "reaching the left edge";
    EXPECT_EQ(linesDrawn(CRect(630, 630, 2370, 1770), FALSE), 0) << "inside the outer ring";
    // The same clip as the line before, 30 twips or two pixels inside every edge; only the active
    // flag differs. 8 lines are two rings of four sides.
    EXPECT_EQ(linesDrawn(CRect(630, 630, 2370, 1770), TRUE), 8) << "the active page's ring is two pixels";
    StopRecording(dc.m_hDC);
}

TEST_F(PageFrameTest, AWideZoomedOutPasteboardIsDividedDownAndStillStopsAtThePages)
{
    // Magenta marks what the background leaves alone, since it can't be confused with the window
    // colour used for the fill.
    Whiten(RGB(255, 0, 255));
    CBDrawDC dc(&fWindow);
    dc.SetMapMode(MM_ISOTROPIC);
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because the
    // latter is adjusted to keep the units square.
    dc.SetWindowExt(200000, 200000);
    dc.SetViewportExt(800, 800);  // 250 twips a pixel
    dc.SetWindowOrg(7000, 3500);
    CBViewBackground background;
    background.SetVisibleArea(&dc, CRect(0, 0, 800, 700));
    // 800 x 700 pixels are 200000 x 175000 twips here. With a divisor of 1 the checks below would
    // not exercise the divided mapping.
    EXPECT_GT(background.divisor, 1);
    // Pixel = (twips - origin) / 250: 27000 gives 80, 57000 gives 200 and 87000 gives 320 across;
    // 23500 gives 80 and 63500 gives 240 down. The two pages share the edge at pixel 200, where no
    // background may show through.
    const CRect left(27000, 23500, 57000, 63500), right(57000, 23500, 87000, 63500);
    background.ExcludeRect(left);
    background.ExcludeRect(right);
    background.Fill(&dc);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW), page = RGB(255, 0, 255);
    // Pages from pixel 80 to 320 across and 80 to 240 down.
    struct Case {
        int x, y;
        COLORREF color;
    };
    // The edges are half open: the first pixel of a page is 80 and the last 319, so a rounding
    // error of one pixel in the divided coordinates fails a pair.
    const Case cases[] = {{79, 150, window},
                          {80, 150, page},
                          {319, 150, page},
                          {320, 150, window},
                          {150, 79, window},
                          {150, 80, page},
                          {150, 239, page},
                          {150, 240, window},
                          {200, 150, page},
                          {5, 5, window},
                          {700, 600, window}};
    for (const Case& c : cases) EXPECT_EQ(wintest::WindowPixel(fWindow.m_hWnd, c.x, c.y), c.color) << c.x << "," << c.y;
    EXPECT_EQ(dc.GetWindowExt(), CSize(200000, 200000)) << "the mapping is given back";
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(7000, 3500));
}

}  // namespace
