// Boxes and lines drawn through the program's drawing context into offscreen
// images at 25 %, 100 % and 400 %, checked by pixels: every band inked (none
// thinner than a pixel), every gap wide enough to see left white, the shadow
// where it belongs.

#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/gdi/GdiRecording.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using art_testing::Canvas;

class Drawing : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        SetScreenSizeForTesting(1920, 1080);  // 96 pixels to the inch
    }
    void TearDown() override
    {
        SetScreenSizeForTesting(0, 0);
        OffscreenTest::TearDown();
    }
};

const double kZooms[] = {0.25, 1.0, 4.0};

// Twips to device pixels at a zoom (96 ppi), as the mapping puts them.
double Pixels(double twips, double zoom)
{
    return twips * 96 * zoom / 1440;
}

constexpr COLORREF kInk = RGB(0, 0, 0);

bool InkAt(const Canvas& c, bool alongX, int fixed, int v)
{
    return (alongX ? c.Pixel(v, fixed) : c.Pixel(fixed, v)) == kInk;
}

// Whether any pixel in [from, to) of a row (horizontal) or column is black.
bool InkIn(const Canvas& c, bool alongX, int fixed, int from, int to)
{
    for (int v = from; v < to; ++v)
        if (InkAt(c, alongX, fixed, v)) return true;
    return false;
}

// The bands of a style from a start (twips): each black, each gap of three
// pixels or more showing what lies below in its middle.
void ExpectBands(const Canvas& c, bool alongX, int fixed, int start, const CBLineWidths& widths, double zoom)
{
    int at = start;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i % 2 == 0 && widths[i] == 0) break;
        const double from = Pixels(at, zoom), to = Pixels(at + widths[i], zoom);
        if (i % 2 == 0) {
            const int a = static_cast<int>(from) - 1, b = static_cast<int>(to) + 2;
            EXPECT_TRUE(InkIn(c, alongX, fixed, a, b)) << "band " << i / 2 << " at zoom " << zoom;
        } else if (to - from >= 3) {
            const int middle = static_cast<int>((from + to) / 2);
            EXPECT_FALSE(InkAt(c, alongX, fixed, middle)) << "gap " << i / 2 << " at zoom " << zoom;
        }
        at += widths[i];
    }
}

TEST_F(Drawing, ABoxsShadowBandsAndThreeFrameLinesCentredOnTheirBands)
{
    for (double zoom : kZooms) {
        Canvas canvas(int(Pixels(2880, zoom)) + 4, int(Pixels(1440, zoom)) + 4);
        CBDrawDC dc(canvas.dc());
        dc.SetZoom(zoom);
        CBBoxSlab box;
        box.SetRect(CRect(0, 0, 2880, 1440));
        box.m_shadowOn = TRUE;
        box.m_frameWidths = g_LineStyles[10];  // 40, 20, 60, 20, 40
        box.SetFillColor(RGB(255, 255, 0));
        EXPECT_TRUE(box.Draw(&dc));
        const int middleY = int(Pixels(700, zoom)), middleX = int(Pixels(1400, zoom));
        ExpectBands(canvas, true, middleY, 0, box.m_frameWidths, zoom);   // left edge
        ExpectBands(canvas, false, middleX, 0, box.m_frameWidths, zoom);  // top edge
        EXPECT_EQ(canvas.Pixel(middleX, middleY), RGB(255, 255, 0)) << "the fill, at " << zoom;
        // the shadow: right and bottom bands, 90 twips in from the corners
        const int shadowX = int(Pixels(2880 - 45, zoom)), shadowY = int(Pixels(1440 - 45, zoom));
        EXPECT_EQ(canvas.Pixel(shadowX, middleY), RGB(165, 165, 165)) << zoom;
        EXPECT_EQ(canvas.Pixel(middleX, shadowY), RGB(165, 165, 165)) << zoom;
        if (zoom >= 1.0) {
            EXPECT_EQ(canvas.Pixel(shadowX, int(Pixels(30, zoom))), RGB(255, 255, 255)) << "above the shadow's start";
            EXPECT_EQ(canvas.Pixel(int(Pixels(30, zoom)), shadowY), RGB(255, 255, 255)) << "left of its start";
        }
    }
}

TEST_F(Drawing, EveryLineStylesBandsAtEveryZoom)
{
    for (double zoom : kZooms)
        for (size_t style = 0; style < g_LineStyles.size(); ++style) {
            SCOPED_TRACE(style);
            Canvas canvas(int(Pixels(2880, zoom)) + 4, int(Pixels(2880, zoom)) + 4);
            CBDrawDC dc(canvas.dc());
            dc.SetZoom(zoom);
            CBLine horizontal, vertical;
            horizontal.m_widths = vertical.m_widths = g_LineStyles[style];
            horizontal.SetEndPoints({0, 720}, {2880, 720});
            vertical.SetEndPoints({2160, 0}, {2160, 2880});
            EXPECT_TRUE(horizontal.Draw(&dc));
            EXPECT_TRUE(vertical.Draw(&dc));
            const int t = LineThickness(g_LineStyles[style]);
            ExpectBands(canvas, false, int(Pixels(700, zoom)), 720 - t / 2, g_LineStyles[style], zoom);
            ExpectBands(canvas, true, int(Pixels(1500, zoom)), 2160 - t / 2, g_LineStyles[style], zoom);
            // nothing far off the line
            EXPECT_FALSE(canvas.Inked(int(Pixels(700, zoom)), int(Pixels(720 + t + 150, zoom))));
        }
    CBLine unplaced;
    Canvas canvas(10, 10);
    CBDrawDC dc(canvas.dc());
    EXPECT_FALSE(unplaced.Draw(&dc));
}

}  // namespace
