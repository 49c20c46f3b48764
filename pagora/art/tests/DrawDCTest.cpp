// The drawing context on an offscreen image: zoom mapping, size rounding,
// rules and frames that never vanish, and font selection with its fallbacks.

#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"

#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using art_testing::Canvas;

// The screen size and the default face name are shared by the whole process. Each test starts from
// a 1920 by 1080 screen, and TearDown resets both so that a changed face cannot reach the next
// test.
class DrawDCTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        SetScreenSizeForTesting(1920, 1080);
    }
    void TearDown() override
    {
        SetScreenSizeForTesting(0, 0);
        CBDrawDC::DefaultFaceName() = "Arial";
        OffscreenTest::TearDown();
    }
};

TEST_F(DrawDCTest, PixelsPerInchComeFromTheScreensPixelsAndMillimetres)
{
    // The expected numbers follow from pixels * 25.4 / millimetres. At 96 pixels an inch, 1024
    // pixels are 270.9 mm, held as 271; 1024 * 25.4 / 271 is 95.98, which is cut to 95. With 1920
    // pixels the 508 mm are exact and 96 comes back.
    struct Case {
        int width;
        int ppi;
    };
    // The screen's millimetres are rounded, so 800 and 1024 pixels give 95.
    for (Case k : {Case{1920, 96}, Case{1024, 95}, Case{800, 95}}) {
        // The size is set before the canvas and the context are made, so both are built on the new
        // screen.
        SetScreenSizeForTesting(k.width, 768);
        Canvas c(10, 10);
        CBDrawDC dc(c.dc());
        EXPECT_EQ(dc.GetPixelsPerInch(), k.ppi) << k.width;
    }
}

TEST_F(DrawDCTest, ZoomMapsEightInchesOfTwipsAndNeverFallsBelowEightPixels)
{
    struct Case {
        double zoom;
        int viewport;
    };
    // The window extent is always 8 inches * 1440 twips = 11520. The viewport is 8 * 96 * zoom +
    // 0.5, truncated, and at least 8. Zoom 0.5 gives 384.
    const Case cases[] = {
        {1.0, 768},
        {4.0, 3072},
        {0.5, 384},
        {0.01, 8},   // 7.68 + 0.5 truncated
        {0.0, 8},    // zoom 0 acts as 0.01
        {0.005, 8},  // 4 pixels would be too few
        {0.1, 77},   // 76.8 + 0.5 truncated
    };
    Canvas c(10, 10);
    for (const Case& k : cases) {
        // All passes share one canvas, so every context after the first meets the mapping left by
        // the last zoom and must replace all of it.
        CBDrawDC dc(c.dc());
        dc.SetZoom(k.zoom);
        EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC);
        EXPECT_EQ(dc.GetWindowExt(), CSize(11520, 11520)) << k.zoom;
        EXPECT_EQ(dc.GetViewportExt(), CSize(k.viewport, k.viewport)) << k.zoom;
    }
}

TEST_F(DrawDCTest, SizesConvertByTheExtentsWithHalvesAwayFromZero)
{
    Canvas c(10, 10);
    CBDrawDC dc(c.dc());
    // One device unit is two logical ones. -3 becomes -1.5 and then -2, and 5 becomes 2.5 and then
    // 3; plain truncation would give -1 and 2.
    dc.SetIsotropicMapping(CSize(100, 100), CSize(50, 50));
    EXPECT_EQ(dc.LogicalToDeviceSize(CSize(-3, 3)), CSize(-2, 2));
    EXPECT_EQ(dc.LogicalToDeviceSize(CSize(-4, 5)), CSize(-2, 3));
    EXPECT_EQ(dc.DeviceToLogicalSize(CSize(-3, 3)), CSize(-6, 6));
    // Origins play no part.
    dc.SetWindowOrg(1000, 1000);
    EXPECT_EQ(dc.LogicalToDeviceSize(CSize(10, 10)), CSize(5, 5));

    Canvas other(10, 10);
    dc.CopyMappingTo(other.dc());
    EXPECT_EQ(other.dc()->GetMapMode(), MM_ISOTROPIC);
    EXPECT_EQ(other.dc()->GetViewportExt(), CSize(50, 50));
    // The source's window origin is 1000, 1000 by now, so a 0, 0 here shows that only the mode and
    // the extents are carried over.
    EXPECT_EQ(other.dc()->GetWindowOrg(), CPoint(0, 0));
}

TEST_F(DrawDCTest, ScreenRulesAreAsThickAsTheZoomMakesThemAndNeverThinnerThanAPixel)
{
    struct Case {
        double zoom;
        int thickness;  // twips
        int pixels;
    };
    // The pixel count is the thickness * viewport / 11520, rounded, and at least 1. At zoom 0.25
    // the viewport is 192, so 30 twips are half a pixel and still have to show.
    const Case cases[] = {
        {4.0, 20, 5},  // 20 twips at 3072 / 11520 = 5.33
        {4.0, 0, 1},
        {1.0, 0, 1},
        {0.25, 0, 1},
        {0.01, 0, 1},
        {20.0, 0, 1},   // one twip is more than a pixel here
        {1.0, 30, 2},   // 15 twips a pixel
        {0.25, 30, 1},  // thinner than a pixel: one pixel
    };
    for (const Case& k : cases) {
        Canvas c(300, 300);
        CBDrawDC dc(c.dc());
        dc.SetZoom(k.zoom);
        // Positions are given as multiples of one pixel's logical size, so the rule falls on the
        // canvas at each zoom. At zoom 1.0 a pixel is 15 twips and the rule lies at 2250. Where
        // the size is rounded the rule shifts a little, but it still crosses the column or row
        // that is counted.
        const CSize onePixel = dc.DeviceToLogicalSize(CSize(1, 1));
        // A rule across the middle of the canvas, and one down it.
        dc.DrawHorzRule(0, 150 * onePixel.cy, 280 * onePixel.cx, 150 * onePixel.cy, k.thickness, RGB(0, 0, 0));
        EXPECT_EQ(c.InkedInColumn(100), k.pixels) << "horizontal, zoom " << k.zoom << " thickness " << k.thickness;
        // The vertical rule gets a canvas of its own, since a horizontal one on the same canvas
        // would add ink to the count.
        Canvas v(300, 300);
        CBDrawDC vdc(v.dc());
        vdc.SetZoom(k.zoom);
        vdc.DrawVertRule(150 * onePixel.cx, 0, 150 * onePixel.cx, 280 * onePixel.cy, k.thickness, RGB(0, 0, 0));
        EXPECT_EQ(v.InkedInRow(100), k.pixels) << "vertical, zoom " << k.zoom << " thickness " << k.thickness;
    }
}

TEST_F(DrawDCTest, ScreenRulesLandWhereTheMappingPutsAFillUnderAViewportOrigin)
{
    Canvas rule(200, 200), fill(200, 200);
    // Both canvases get the same mapping and the same band, 15 twips or one pixel high, once as a
    // rule and once as a fill. The fill is the reference for where the mapping puts it.
    for (Canvas* c : {&rule, &fill}) {
        CBDrawDC dc(c->dc());
        dc.SetZoom(1.0);  // 15 twips a pixel
        dc.SetViewportOrg(20, 30);
        dc.SetWindowOrg(150, 300);
        if (c == &rule)
            dc.DrawHorzRule(150, 1200, 1500, 1200, 15, RGB(0, 0, 0));
        else
            dc.FillSolidRect(150, 1200, 1500, 1215, RGB(0, 0, 0));
    }
    // Column 50 is inside the band: its left end maps to 20 + (150 - 150) / 15 = 20 and its right
    // end to 20 + (1500 - 150) / 15 = 110. The row worked out below is 90.
    EXPECT_EQ(rule.FirstInkedRow(50), fill.FirstInkedRow(50));
    EXPECT_EQ(rule.FirstInkedRow(50), 30 + (1200 - 300) / 15);
}

TEST_F(DrawDCTest, PrintedRulesAreFilledBandsAndTheVerticalOneIsOneUnitNarrower)
{
    // A horizontal rule has max(t, 1) rows and a vertical one max(t - 1, 1) columns, so t = 0 and
    // t = 1 still leave one column.
    struct Case {
        int thickness;
        int horizontalRows;
        int verticalColumns;
    };
    // In MM_TEXT one unit is one pixel: t = 1 gives one column, t = 3 two.
    for (Case k : {Case{1, 1, 1}, Case{3, 3, 2}, Case{6, 6, 5}, Case{0, 1, 1}}) {
        Canvas h(100, 100), v(100, 100);
        CBDrawDC hdc(h.dc()), vdc(v.dc());
        // The flag must be set before drawing, as it selects the filled bands in place of the
        // screen rules tested above.
        hdc.m_bPrinting = vdc.m_bPrinting = TRUE;
        hdc.SetMapMode(MM_TEXT);
        vdc.SetMapMode(MM_TEXT);
        hdc.DrawHorzRule(10, 50, 90, 999, k.thickness, RGB(0, 0, 0));  // y2 is not used
        vdc.DrawVertRule(50, 10, 50, 90, k.thickness, RGB(0, 0, 0));
        EXPECT_EQ(h.InkedInColumn(40), k.horizontalRows) << k.thickness;
        EXPECT_EQ(v.InkedInRow(40), k.verticalColumns) << k.thickness;
    }
}

TEST_F(DrawDCTest, AFrameAtLeastHalfAsThickAsItIsWideIsFilledWhole)
{
    Canvas c(200, 200);
    CBDrawDC dc(c.dc());
    dc.SetMapMode(MM_TEXT);
    // The thickness of 60 is over half the width of 100, so the two side bands would meet. The
    // result is the plain rectangle from 50 up to, but not including, 150, without the overhang of
    // half a thickness that a banded frame has.
    dc.DrawFrame(50, 50, 150, 150, 60, RGB(0, 0, 0));
    for (int x : {50, 100, 149})
        for (int y : {50, 100, 149}) EXPECT_TRUE(c.Inked(x, y)) << x << "," << y;
    EXPECT_FALSE(c.Inked(150, 100));
    EXPECT_FALSE(c.Inked(49, 100));
}

TEST_F(DrawDCTest, AFrameIsFourBandsCentredOnTheEdges)
{
    Canvas c(200, 200);
    CBDrawDC dc(c.dc());
    dc.SetMapMode(MM_TEXT);
    dc.DrawFrame(50, 50, 150, 150, 10, RGB(0, 0, 0));
    // Bands from edge - 5 to edge + 5 on every side, the middle left white.
    EXPECT_EQ(c.InkedInColumn(100), 20);
    EXPECT_TRUE(c.Inked(45, 45));
    EXPECT_FALSE(c.Inked(44, 100));
    EXPECT_TRUE(c.Inked(154, 154));
    EXPECT_FALSE(c.Inked(155, 100));
    EXPECT_FALSE(c.Inked(100, 100));
}

struct FontCase {
    const char* asked;
    const char* defaultFace;
    const char* selected;      // what the device then reports
    const char* defaultAfter;  // the default face name afterwards
};

TEST_F(DrawDCTest, SelectFontFindsTheSymbolFaceAndFallsBackToTheDefaultFaceThenArial)
{
    // The default face name is rewritten only when that face is missing too, as in the last row,
    // where it becomes Arial. A missing requested face alone leaves it as it was.
    const FontCase cases[] = {
        {"UserSet", "Arial", "Nesbrik Symbols", "Arial"},
        {"Times New Roman", "Arial", "Times New Roman", "Arial"},
        {"No Such Face", "Arial", "Arial", "Arial"},
        {"No Such Face", "Courier New", "Courier New", "Courier New"},
        {"No Such Face", "Missing Too", "Arial", "Arial"},
    };
    for (const FontCase& k : cases) {
        // DefaultFaceName returns a reference to the shared name, so each pass has to set it again
        // after the last one may have changed it.
        CBDrawDC::DefaultFaceName() = k.defaultFace;
        Canvas c(10, 10);
        CBDrawDC dc(c.dc());
        CFont original;
        LOGFONT lf{};
        lf.lfHeight = -200;
        std::strcpy(lf.lfFaceName, "Arial");
        original.CreateFontIndirect(&lf);
        // A known font is selected first, so that the pointer returned by SelectFont can be
        // checked.
        dc.SelectObject(&original);

        CFont font;
        std::strcpy(lf.lfFaceName, k.asked);
        font.CreateFontIndirect(&lf);
        CFont* previous = dc.SelectFont(&font);
        EXPECT_EQ(previous, &original) << k.asked;
        CString face;
        dc.GetTextFace(face);
        EXPECT_EQ(std::string(face), k.selected) << k.asked << " / " << k.defaultFace;
        // Even after a fallback the selected object is the caller's own CFont, not a substitute,
        // so the caller still owns it.
        EXPECT_EQ(dc.GetCurrentFont(), &font);
        EXPECT_EQ(std::string(CBDrawDC::DefaultFaceName()), k.defaultAfter);
        // font is destroyed at the end of this pass before the context is, so it must be out of
        // the context by then.
        dc.SelectObject(previous);
    }
}

// ---- contexts on windows ----

class ZoomedView : public CView {
public:
    // The mapping differs on purpose from the context's own: anisotropic, with 10 logical units to
    // 20 pixels, so a size of 5 becomes 10. The test can thus tell who prepared the context.
    void OnPrepareDC(CDC* dc, CPrintInfo*) override
    {
        ++prepared;
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(10, 10);
        dc->SetViewportExt(20, 20);
    }
    int prepared = 0;
};

TEST_F(DrawDCTest, OnAWindowTheContextIsPreparedByTheViewAndReleasedAfterwards)
{
    // Counted before any window exists. Each context sits in its own block, so it is gone before
    // its window and before the final count.
    const int liveBefore = LiveDCCount();
    {
        ZoomedView view;
        ASSERT_TRUE(view.CreateEx(0, nullptr, "View", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        {
            CBDrawDC dc(&view);
            EXPECT_EQ(view.prepared, 1);
            EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
            EXPECT_EQ(dc.LogicalToDeviceSize(CSize(5, 5)), CSize(10, 10));
        }
        CWnd plain;
        ASSERT_TRUE(plain.CreateEx(0, nullptr, "Plain", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        {
            // A plain window has no OnPrepareDC, so the context falls back to its own isotropic
            // mapping.
            CBDrawDC dc(&plain);
            EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC);
        }
        {
            // The cast chooses the window constructor; a bare nullptr would fit the one taking a
            // CDC pointer as well.
            CBDrawDC desktop(static_cast<CWnd*>(nullptr));
            EXPECT_NE(desktop.m_hDC, nullptr);
        }
    }
    EXPECT_EQ(LiveDCCount(), liveBefore);
}

}  // namespace
