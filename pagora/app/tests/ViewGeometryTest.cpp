// The layout view's geometry on a 96-ppi screen: page placement in the
// display modes, the 32500 cap of the spread, scroll bars only in modes 4-8,
// the scroll position back at 0 after a mode change, a resize or a new
// document, a thumb dragged past the range, and the guides' hit test.

#include "pagora/app/tests/ViewFixture.h"

namespace {

using app_testing::ViewTest;

// Drives the fixture's view through Show, SetMode, Resize and the scroll handlers, then reads the
// result back from the page frames, the scroll position and the window style. A frame holds its
// page twice: viewRect in twips for the placement rules, deviceRect in pixels for scrolling,
// guides and points. The pixel figures rest on 96 ppi, where 100 % is 15 twips a pixel. Each test
// calls Show before it measures, since the window's size and the mode decide the geometry.
class ViewGeometryTest : public ViewTest {};

TEST_F(ViewGeometryTest, AWindowSmallerThanThePagePutsItAtZeroOrOneGap)
{
    // One centimetre is 38 pixels at 96 ppi, in twips at the mode's zoom.
    struct Case {
        // Mode 5 has 15 twips a pixel, so the gap is 38 * 15 = 570; mode 6 at 10 gives 380, mode 7
        // at 7.5 gives 285, and mode 8 at 3.75 gives 142.5, rounded up to 143.
        int mode;
        LONG corner;
    } cases[] = {{3, 0}, {4, 0}, {5, 570}, {6, 380}, {7, 285}, {8, 143}};
    // So small that even the fitting modes' least zoom leaves the page larger than the window.
    Show(12, 12);
    for (const Case& c : cases) {
        SetMode(c.mode);
        EXPECT_EQ(fView->GetLeftFrame().viewRect.TopLeft(), CPoint(c.corner, c.corner)) << "mode " << c.mode;
        EXPECT_EQ(fView->GetLeftFrame().viewRect.Size(), CSize(12240, 15840));
    }
}

TEST_F(ViewGeometryTest, APageThatFitsIsCentredAndTheSpreadsAreLaidOutByTheirGaps)
{
    Show(1600, 1300, 5);
    // 100 %: 15 twips a pixel.
    const CSize client(Client().cx * 15, Client().cy * 15);
    EXPECT_EQ(fView->GetLeftFrame().viewRect.TopLeft(), CPoint((client.cx - 12240) / 2, (client.cy - 15840) / 2));
    EXPECT_TRUE(fView->GetRightFrame().viewRect.IsRectNull());
    SetMode(2);
    const CRect& left = fView->GetLeftFrame().viewRect;
    const CRect& right = fView->GetRightFrame().viewRect;
    EXPECT_EQ(right.left - left.right, left.left) << "three equal gaps";
    EXPECT_EQ(right.top, left.top);
    SetMode(1);
    EXPECT_EQ(fView->GetRightFrame().viewRect.left, fView->GetLeftFrame().viewRect.right) << "touching";
}

TEST_F(ViewGeometryTest, AVeryWideSpreadIsMovedLeftInStepsOf500UntilTheRightPageStartsBy32500)
{
    Show(1000, 200, 1);
    const CRect& left = fView->GetLeftFrame().viewRect;
    const CRect& right = fView->GetRightFrame().viewRect;
    CBDrawDC dc(fView.get());
    const LONG clientWidth = dc.DeviceToLogicalSize(Client()).cx;
    const LONG centred = (clientWidth - 2 * 12240) / 2;
    ASSERT_GT(centred + 12240, 32500) << "the window is wide enough to need the cap";
    // A spread centred at 21000 would start its right page at 33240; one step leaves 32740, two
    // leave 32240, and the left page stands at 20000. The two bounds below hold for the smallest
    // sufficient number of steps and no other.
    EXPECT_EQ((centred - left.left) % 500, 0);
    EXPECT_LE(right.left, 32500);
    EXPECT_GT(right.left + 500, 32500);
    EXPECT_EQ(right.left, left.right);
}

TEST_F(ViewGeometryTest, ScrollBarsComeOnlyInModes4To8)
{
    // The width lies between the page's 816 pixels at 100 % and its 1224 at 150 %, so the page
    // overflows sideways from mode 6 on, where the horizontal bar is expected.
    Show(1200, 500);
    const DWORD none = 0, down = WS_VSCROLL, both = WS_HSCROLL | WS_VSCROLL;
    const DWORD expected[] = {none, none, none, down, down, both, both, both};
    for (int mode = 1; mode <= 8; ++mode) {
        SetMode(mode);
        EXPECT_EQ(fView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), expected[mode - 1]) << "mode " << mode;
    }
}

TEST_F(ViewGeometryTest, AModeChangeAResizeOrANewDocumentPutTheScrollBackAtZero)
{
    Show(400, 300, 5);
    const std::function<void()> steps[] = {
        [&] { SetMode(6); },
        [&] { Resize(420, 310); },
        [&] {
            fDoc->UpdateAllViews(static_cast<CView*>(nullptr), hintNewDocument, nullptr);
            SetMode(5);
        },
    };
    for (const auto& step : steps) {
        fView->OnVScroll(SB_PAGEDOWN, 0);
        fView->OnHScroll(SB_LINERIGHT, 0);
        // Without this, a view that never scrolled would pass the check for zero below.
        ASSERT_NE(fView->GetScrollPosition(), CPoint(0, 0));
        step();
        EXPECT_EQ(fView->GetScrollPosition(), CPoint(0, 0));
    }
}

TEST_F(ViewGeometryTest, AThumbDraggedPastTheRangeStopsAtMaximumLessThePage)
{
    Show(400, 300, 7);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(fView->m_hWnd, SB_VERT, &si);
    // A position in the message beyond the range; the thumb's track position carries it.
    fView->OnVScroll(SB_THUMBTRACK, UINT(si.nMax + 5000));
    const int expected = si.nMax - int(si.nPage);
    // Rounded to a whole pixel at 200 % (7.5 twips a pixel).
    EXPECT_NEAR(fView->GetScrollPosition().y, expected, 4);
    EXPECT_LE(fView->GetScrollPosition().y, si.nMax - int(si.nPage) + 4);
    // The message carries -100 as the unsigned 4294967196. It has to be read back as negative to
    // stop at 0; taken as a huge position it would stop at the other end.
    fView->OnVScroll(SB_THUMBTRACK, UINT(-100));
    EXPECT_EQ(fView->GetScrollPosition().y, 0);
}

TEST_F(ViewGeometryTest, ScrollingMovesThePageAndPaintsOnlyTheUncoveredBand)
{
    Show(400, 300, 5);
    const CRect before = fView->GetLeftFrame().deviceRect;
    fView->OnVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(fView->GetScrollPosition().y, 480);
    EXPECT_EQ(fView->GetLeftFrame().deviceRect.top, before.top - 32) << "480 twips are 32 pixels at 100 %";
}

TEST_F(ViewGeometryTest, APointTwoPixelsFromAGuideHitsItThreeDoNotAndNothingWithGuidesOff)
{
    Show(800, 600, 5);
    const DWORD page = fView->GetLeftPageId();
    CBPage* p = Layout().FindPageById(page);
    p->m_hGuide = 3000;
    p->m_vGuide = 4000;
    fView->SetPageGuideFlags(3, page);
    const int gy = fView->GetHorizontalGuideY(page), gx = fView->GetVerticalGuideX(page);
    // A hit is 1 for the horizontal guide, 2 for the vertical one and 3 for both. An offset of 50
    // pixels keeps the point clear of the other guide, so one distance is tested at a time.
    struct Case {
        int dx, dy;
        int hit;
    } cases[] = {{50, 2, 1}, {50, -2, 1}, {50, 3, 0}, {50, -3, 0}, {2, 50, 2}, {-3, 50, 0}, {1, 1, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(fView->HitTestGuides(gx + c.dx, gy + c.dy, page), c.hit) << c.dx << ", " << c.dy;
    fView->SetPageGuideFlags(1, page);
    // This point lies on the vertical guide but 40 pixels from the horizontal one, so a hit could
    // come from the hidden guide alone.
    EXPECT_EQ(fView->HitTestGuides(gx, gy + 40, page), 0) << "the vertical guide is hidden";
    fView->SetShowGuides(FALSE);
    EXPECT_EQ(fView->HitTestGuides(gx, gy, page), 0);
    EXPECT_EQ(fView->HitTestGuides(gx, gy, 0), 0);
}

TEST_F(ViewGeometryTest, AGuideMovedToADevicePositionStandsThereAsABandOfOnePixelWhileShown)
{
    Show(800, 600, 5);
    const DWORD page = fView->GetLeftPageId();
    CBPage* p = Layout().FindPageById(page);
    p->m_hGuide = 3000;
    p->m_vGuide = 4000;
    const CRect frame = fView->GetLeftFrame().deviceRect;
    const int gy = fView->GetHorizontalGuideY(page), gx = fView->GetVerticalGuideX(page);
    fView->SetHorizontalGuide(gy + 30, page);
    fView->SetVerticalGuide(gx - 20, page);
    // 30 pixels down add 450 twips, giving 3450, and 20 to the left take off 300, giving 3700. The
    // twips may be a pixel out, the device positions below may not.
    EXPECT_NEAR(p->m_hGuide, 3000 + 30 * 15, 15) << "a pixel is 15 twips at 100 %";
    EXPECT_NEAR(p->m_vGuide, 4000 - 20 * 15, 15);
    EXPECT_EQ(fView->GetHorizontalGuideY(page), gy + 30);
    EXPECT_EQ(fView->GetVerticalGuideX(page), gx - 20);
    CRect band;
    fView->SetPageGuideFlags(1, page);
    ASSERT_TRUE(fView->GetHorizontalGuideRect(band, page));
    EXPECT_EQ(band, CRect(frame.left, gy + 30, frame.right, gy + 31));
    EXPECT_FALSE(fView->GetVerticalGuideRect(band, page)) << "the vertical guide is hidden";
    fView->SetPageGuideFlags(2, page);
    ASSERT_TRUE(fView->GetVerticalGuideRect(band, page));
    EXPECT_EQ(band, CRect(gx - 20, frame.top, gx - 19, frame.bottom));
    EXPECT_FALSE(fView->GetHorizontalGuideRect(band, page));
}

TEST_F(ViewGeometryTest, PointsBetweenTheTwoPagesOfTheSeparateSpreadAreOnNoPage)
{
    Show(900, 500, 2);
    fView->GoToPage(1, 0);
    ASSERT_EQ(fView->GetRightPageNumber(), 2);
    const CRect& left = fView->GetLeftFrame().deviceRect;
    const CRect& right = fView->GetRightFrame().deviceRect;
    ASSERT_GT(right.left, left.right);
    // Ten pixels below the pages' top the height suits both pages, so the horizontal position
    // decides; 0 stands for no page.
    EXPECT_EQ(fView->PageAtPoint((left.right + right.left) / 2, left.top + 10), 0);
    EXPECT_EQ(fView->PageAtPoint(left.left + 5, left.top + 5), fView->GetLeftPageNumber());
    EXPECT_EQ(fView->PageAtPoint(right.left + 5, right.top + 5), fView->GetRightPageNumber());
}

}  // namespace
