// Page miniatures: the mapping of a Letter page into a 120 x 150 preview,
// the placement of page 2 and the captions in formats 5 and 7, and an
// object's pixels within the miniature.

#include "pagora/app/PageMiniature.h"
#include "pagora/app/tests/ViewFixture.h"

namespace {

using app_testing::ViewTest;

// Checks the miniature's arithmetic directly, without a window, and then its drawing through a
// live preview control. For the second, ShowPreview builds a frame with the control in it, hands
// over the document's layout and a format, and paints; only then are the placements and pixels
// read. Placements are in twips and become control pixels by multiplying with the scale.
class PageMiniatureTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterPageMiniatureStrings();
    }
    // A preview control of width x height pixels in a frame, showing the document's layout.
    void ShowPreview(int width, int height, WORD format)
    {
        ASSERT_TRUE(fFrame.CreateEx(
            0, nullptr, "Preview", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
        ASSERT_TRUE(fPreview.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + width, 10 + height), &fFrame));
        fPreview.SetPageFormat(&Layout(), format);
        fPreview.UpdateWindow();
        // The placements and pixels are read straight after this, so painting has to be finished
        // here.
        wintest::PumpMessages();
    }
    void TearDown() override
    {
        // The handle is null when a test made no preview or has already destroyed it.
        if (fPreview.m_hWnd) fPreview.DestroyWindow();
        ViewTest::TearDown();
    }
    COLORREF At(int x, int y) { return wintest::WindowPixel(fPreview.m_hWnd, x, y); }
    CBPagePreview fPreview;
};

TEST_F(PageMiniatureTest, ALetterPageInA120By150PreviewIsScaledByItsHeight)
{
    CBPageMiniature miniature;
    CBDrawDC dc(static_cast<CWnd*>(nullptr));
    miniature.SetMapping(12240, 15840, 120, 150, &dc, 1);
    // 17280 is the page height of 15840 plus 720 twips above and below.
    EXPECT_DOUBLE_EQ(miniature.scale, 150.0 / 17280.0);
    // 120 pixels at this scale are 13824 twips, leaving (13824 - 12240) / 2 = 792 on each side of
    // the page. The small addend keeps the cast from cutting a quotient just under the whole
    // number down to 13823.
    EXPECT_EQ(LONG(120 / miniature.scale + 1e-9), 13824);
    EXPECT_EQ(miniature.firstPlacement, CRect(792, 720, 13032, 16560));
    EXPECT_EQ(miniature.deviceRect, CRect(0, 0, 120, 150));
    EXPECT_NEAR(miniature.zoom, miniature.scale / dc.GetPixelsPerInch() * 1440.0, 1e-12);
    CRect corner;
    miniature.LayoutToDeviceRect(corner, CRect(0, 0, 1440, 1440), 0);
    // 792 twips are 6.875 pixels at this scale; less the 3 pixels and cut to a whole number, that
    // is 3.
    EXPECT_EQ(corner.left, 3) << "3 pixels left of the page's corner at 792 twips";
    miniature.firstPlacement = CRect(0, 0, 12240, 15840);
    miniature.LayoutToDeviceRect(corner, CRect(0, 0, 1440, 1440), 0);
    // With the page at the origin the same 3 pixels would lead to a negative corner, so the device
    // rectangle limits it to 0.
    EXPECT_EQ(corner.TopLeft(), CPoint(0, 0)) << "clipped at the miniature's corner";
}

TEST_F(PageMiniatureTest, Format5PutsPage2BesideIt7BelowItsCaptionEachWithItsCaption)
{
    struct Case {
        WORD format;
        bool below;
    } cases[] = {{5, false}, {7, true}};
    for (const Case& c : cases) {
        ShowPreview(240, 300, c.format);
        const CRect first = fPreview.firstPlacement, second = fPreview.secondPlacement;
        if (c.below) {
            EXPECT_EQ(second.left, first.left);
            EXPECT_GT(second.top, first.bottom) << "below page 1 and its caption";
        } else {
            EXPECT_EQ(second.top, first.top);
            // The gap between the pages therefore equals the space left of page 1.
            EXPECT_EQ(second.left, first.left + first.right) << "right by page 1's right edge";
        }
        // Each caption's ink lies under its page.
        auto inkBelow = [&](const CRect& page) {
            // Looks for pure black in a strip 14 pixels high across the page's width. It starts 5
            // pixels down so that the page's own bottom edge is not taken for text.
            const int top = int(page.bottom * fPreview.scale) + 5, left = int(page.left * fPreview.scale),
                      right = int(page.right * fPreview.scale);
            for (int y = top; y < top + 14; ++y)
                for (int x = left; x < right; ++x)
                    if (At(x, y) == RGB(0, 0, 0)) return true;
            return false;
        };
        EXPECT_TRUE(inkBelow(first)) << "format " << c.format;
        EXPECT_TRUE(inkBelow(second)) << "format " << c.format;
        // ShowPreview creates both windows anew for the next format, so they must be gone by then,
        // the child before its parent.
        fPreview.DestroyWindow();
        fFrame.DestroyWindow();
    }
}

}  // namespace
