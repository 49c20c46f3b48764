// Flood fill on images: border and surface fills, brushes, clipping, and the
// bar chart's faces; refused on a printer page.

#include "GdiTestSupport.h"

namespace {

// Checks where flood fills spread and stop by drawing black shapes on a white canvas, filling from
// a seed point with the selected brush and reading pixels back. The brush holders are declared
// after the canvas, so they go first and put the earlier brush back while the DC still exists. The
// printer test has no canvas and looks at return values alone.
class FloodFills : public GdiTest {};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Draws a one-pixel frame with the current pen; the null brush leaves the inside untouched.
// Rectangle leaves out the right and bottom coordinates, so 10 to 30 covers pixels 10 to 29 and
// encloses 11 to 28, the 18 by 18 counted below.
void Outline(HDC dc, int l, int t, int r, int b)
{
    HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, l, t, r, b);
    SelectObject(dc, old);
}

TEST_F(FloodFills, BorderFillStopsAtTheBorderColour)
{
    CanvasDC c(40, 40);
    Outline(c, 10, 10, 30, 30);
    Selected brush(c, CreateSolidBrush(kRed));
    ASSERT_TRUE(FloodFill(c, 20, 20, kBlack));
    EXPECT_EQ(c.inkCount(kRed), 18 * 18);
    EXPECT_EQ(c.at(10, 20), kBlack);
    EXPECT_EQ(c.at(5, 5), kWhite);
    EXPECT_FALSE(FloodFill(c, 10, 10, kBlack)) << "starting on the border fills nothing";
    EXPECT_FALSE(FloodFill(c, 100, 100, kBlack)) << "outside the bitmap";
}

TEST_F(FloodFills, SurfaceFillReplacesOneConnectedColour)
{
    CanvasDC c(40, 40);
    Outline(c, 10, 10, 30, 30);
    Selected brush(c, CreateSolidBrush(kRed));
    ASSERT_TRUE(ExtFloodFill(c, 1, 1, kWhite, FLOODFILLSURFACE));
    EXPECT_EQ(c.at(0, 39), kRed);
    EXPECT_EQ(c.at(20, 20), kWhite) << "the inside is not connected";
    // The pixel at (10, 10) is black, not the white named as the surface, so there is nothing to
    // fill.
    EXPECT_FALSE(ExtFloodFill(c, 10, 10, kWhite, FLOODFILLSURFACE));
    // A brush of the surface colour itself must not loop.
    Selected same(c, CreateSolidBrush(kWhite));
    EXPECT_TRUE(ExtFloodFill(c, 20, 20, kWhite, FLOODFILLSURFACE));
}

TEST_F(FloodFills, HatchedFillLeavesGapsInTransparentMode)
{
    CanvasDC c(40, 40);
    Outline(c, 0, 0, 40, 40);
    Selected brush(c, CreateHatchBrush(HS_HORIZONTAL, kRed));
    SetBkMode(c, TRANSPARENT);
    ASSERT_TRUE(FloodFill(c, 20, 20, kBlack));
    // The frame takes columns 0 and 39, which leaves 38 pixels for a hatch line, columns 1 to 38.
    EXPECT_EQ(c.row(15, 1, 39, kRed), std::string(38, '#'));
    EXPECT_EQ(c.at(20, 14), kWhite);
    SetBkMode(c, OPAQUE);
    SetBkColor(c, RGB(0, 0, 255));
    // Only black stops this fill, so the red lines left by the first one do not hold it back.
    ExtFloodFill(c, 20, 20, kBlack, FLOODFILLBORDER);
    EXPECT_EQ(c.at(20, 14), RGB(0, 0, 255));
}

TEST_F(FloodFills, ClipRegionBoundsTheFill)
{
    CanvasDC c(40, 40);
    HRGN clip = CreateRectRgn(0, 0, 20, 40);
    SelectClipRgn(c, clip);
    // The DC keeps its own copy of the region, so the handle can go at once.
    DeleteObject(clip);
    Selected brush(c, CreateSolidBrush(kRed));
    ASSERT_TRUE(FloodFill(c, 5, 5, kBlack));
    EXPECT_EQ(c.at(19, 39), kRed);
    // GetPixel fails outside the clip region, so the clip is lifted before column 20 is read.
    SelectClipRgn(c, nullptr);
    EXPECT_EQ(c.at(20, 0), kWhite);
}

TEST_F(FloodFills, BarChartFacesFillBetweenTheirEdges)
{
    // A bar of value 50: its front, then the depth lines, then the side and
    // top faces filled from inside them, bounded by black.
    CanvasDC c(200, 300);
    const int left = 28, right = 128, bottom = 285, top = 185;
    Selected brush(c, CreateSolidBrush(kRed));
    Rectangle(c, left, top, right, bottom);
    MoveToEx(c, left, top, nullptr);
    LineTo(c, left + 33, top - 20);
    LineTo(c, right + 33, top - 20);
    // Rectangle draws its right edge at right - 1, and the depth lines must meet it there to close
    // the faces.
    LineTo(c, right - 1, top);
    MoveToEx(c, right + 33, top - 20, nullptr);
    LineTo(c, right + 33, bottom - 20);
    LineTo(c, right - 1, bottom);
    ASSERT_TRUE(FloodFill(c, right + 1, bottom - 2, kBlack));
    ASSERT_TRUE(FloodFill(c, left + 33, top - 2, kBlack));
    EXPECT_EQ(c.at(right + 15, top + 50), kRed) << "side face";
    EXPECT_EQ(c.at(left + 60, top - 10), kRed) << "top face";
    EXPECT_EQ(c.at(right + 40, top), kWhite) << "beyond the side face";
    EXPECT_EQ(c.at(left + 10, top - 15), kWhite) << "above the top face";
}

TEST_F(FloodFills, PrinterPageRefusesFloodFill)
{
    PrinterChoice choice;
    choice.pdfPath = "/tmp/gdi-flood-unused.pdf";
    HDC dc = CreatePrinterDC(choice);
    DOCINFO info;
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    EXPECT_FALSE(FloodFill(dc, 10, 10, kBlack));
    EXPECT_FALSE(ExtFloodFill(dc, 10, 10, kWhite, FLOODFILLSURFACE));
    AbortDoc(dc);
    DeleteDC(dc);
}

}  // namespace
