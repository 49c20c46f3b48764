// Mapping modes: logical to device conversion, extents, origins and the
// isotropic adjustment, on a 96-dpi memory DC and a 600-dpi PDF DC.

#include "GdiTestSupport.h"
#include "platform/gdi/GdiQt.h"

#include <QPainter>

namespace {

// Sets mapping modes, origins and extents on a device context, then checks where logical points
// land in device pixels, which extents are reported back and which pixels a mapped fill covers.
// The canvases have 96 pixels to the inch, the PDF printer and preview contexts 600, so the same
// 254 tenths of a millimetre become 96 or 600 pixels. Mapping state stays in the context, so the
// test that reads ink from a canvas first puts it back to plain pixels.
class MappingModes : public GdiTest {};

struct MappingCase {
    const char* name;
    int mode;
    POINT logical;
    POINT device;
};

TEST_F(MappingModes, FixedMappingModesScaleByTheLogicalInch)
{
    // A fixed mode multiplies by pixels per inch over units per inch and rounds to the nearest
    // pixel: 100 tenths of a millimetre give 100 * 96 / 254 = 37.8, so 38, and 1 gives 0.38, so 0.
    // The sign of y flips except in MM_TEXT.
    const MappingCase cases[] = {
        {"text", MM_TEXT, {100, 100}, {100, 100}},
        {"lometric inch", MM_LOMETRIC, {254, -254}, {96, 96}},
        {"lometric rounds", MM_LOMETRIC, {100, -100}, {38, 38}},
        {"lometric small", MM_LOMETRIC, {1, -2}, {0, 1}},
        {"himetric inch", MM_HIMETRIC, {2540, -2540}, {96, 96}},
        {"loenglish inch", MM_LOENGLISH, {100, -100}, {96, 96}},
        {"hienglish inch", MM_HIENGLISH, {1000, -1000}, {96, 96}},
        {"twips", MM_TWIPS, {720, -360}, {48, 24}},
        {"y grows upwards", MM_TWIPS, {0, 1440}, {0, -96}},
    };
    CanvasDC c(10, 10);
    for (const MappingCase& k : cases) {
        SetMapMode(c, k.mode);
        POINT p = k.logical;
        ASSERT_TRUE(LPtoDP(c, &p, 1));
        EXPECT_EQ(p.x, k.device.x) << k.name;
        EXPECT_EQ(p.y, k.device.y) << k.name;
    }
}

TEST_F(MappingModes, AnisotropicMappingUsesOriginsAndExtents)
{
    CanvasDC c(10, 10);
    EXPECT_EQ(SetMapMode(c, MM_ANISOTROPIC), MM_TEXT);
    SetWindowOrgEx(c, 10, 20, nullptr);
    SetWindowExtEx(c, 100, 200, nullptr);
    SetViewportOrgEx(c, 5, 5, nullptr);
    SetViewportExtEx(c, 50, -100, nullptr);
    // Device = (logical - window origin) * viewport extent / window extent + viewport origin. For
    // y = 220 that is (220 - 20) * -100 / 200 + 5 = -95. The last two points lie half a pixel
    // either side of the origin.
    POINT points[] = {{110, 220}, {10, 20}, {11, 20}, {9, 20}};
    LPtoDP(c, points, 4);
    EXPECT_EQ(points[0].x, 55);
    EXPECT_EQ(points[0].y, -95);
    EXPECT_EQ(points[1].x, 5);
    EXPECT_EQ(points[1].y, 5);
    EXPECT_EQ(points[2].x, 6) << "half a unit rounds away from zero";
    EXPECT_EQ(points[3].x, 4);
    POINT back{55, -95};
    DPtoLP(c, &back, 1);
    EXPECT_EQ(back.x, 110);
    EXPECT_EQ(back.y, 220);
}

TEST_F(MappingModes, IsotropicMappingKeepsBothAxesAtTheSmallerScale)
{
    struct Case {
        SIZE window, viewport, adjusted;
    };
    const Case cases[] = {
        {{100, 100}, {200, 50}, {50, 50}},
        {{100, 100}, {200, -50}, {50, -50}},
        {{100, 200}, {100, 400}, {100, 200}},
        {{1440, 1440}, {96, 96}, {96, 96}},
    };
    for (const Case& k : cases) {
        CanvasDC c(10, 10);
        SetMapMode(c, MM_ISOTROPIC);
        SetWindowExtEx(c, k.window.cx, k.window.cy, nullptr);
        // With 100 x 100 units on 200 x 50 pixels the scales are 2 and 0.5. The smaller one wins,
        // so the viewport shrinks to 50 x 50; a negative extent keeps its sign.
        SetViewportExtEx(c, k.viewport.cx, k.viewport.cy, nullptr);
        SIZE v;
        GetViewportExtEx(c, &v);
        EXPECT_EQ(v.cx, k.adjusted.cx);
        EXPECT_EQ(v.cy, k.adjusted.cy);
    }
}

TEST_F(MappingModes, ExtentsChangeOnlyInTheProgrammableModes)
{
    CanvasDC c(10, 10);
    SetMapMode(c, MM_LOMETRIC);
    EXPECT_TRUE(SetWindowExtEx(c, 5, 5, nullptr));  // accepted and ignored
    SIZE w;
    GetWindowExtEx(c, &w);
    EXPECT_EQ(w.cx, 254);
    SetMapMode(c, MM_ANISOTROPIC);  // keeps the extents of the mode before
    GetWindowExtEx(c, &w);
    EXPECT_EQ(w.cx, 254);
    // A window extent is a divisor in the conversion, so zero has to be refused.
    EXPECT_FALSE(SetWindowExtEx(c, 0, 5, nullptr));
    EXPECT_EQ(SetMapMode(c, 99), 0);
}

TEST_F(MappingModes, ShapesAndFontsFollowTheMappingMode)
{
    CanvasDC c(100, 100);
    SetMapMode(c, MM_LOMETRIC);
    SetViewportOrgEx(c, 0, 100, nullptr);  // logical (0, 0) at the bottom left
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 254, 254, 0};  // one inch square standing on the bottom edge
    FillRect(c, &r, red);
    DeleteObject(red);
    SetMapMode(c, MM_TEXT);
    SetViewportOrgEx(c, 0, 0, nullptr);
    RECT ink = c.inkBox();
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 96);
    EXPECT_EQ(ink.top, 4);
    EXPECT_EQ(ink.bottom, 100);

    // A 12-point font in twips is 16 pixels of character height at 96 dpi.
    SetMapMode(c, MM_TWIPS);
    LOGFONT lf = MakeLogFont("Arial", -240);
    Selected font(c, CreateFontIndirect(&lf));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c, &tm));
    // Metrics come back in logical units, and one pixel is 1440 / 96 = 15 twips, hence the
    // tolerance.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 240, 15);
}

TEST_F(MappingModes, PrinterMappingUsesThePrinterResolution)
{
    PrinterChoice choice;
    choice.pdfPath = "/tmp/unused.pdf";
    HDC dc = CreatePrinterDC(choice);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    SetMapMode(dc, MM_LOMETRIC);
    POINT p{254, -254};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 600);
    EXPECT_EQ(p.y, 600);
    DeleteDC(dc);
}


class PreviewPages : public GdiTest {};

TEST_F(PreviewPages, PreviewDCDrawsAPrinterPageOnAScaledPainter)
{
    // A page of 1200 x 600 printer pixels at 600 dpi shown at a tenth of its size.
    QImage screen(120, 60, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    painter.scale(0.1, 0.1);
    HDC dc = CreateDCOnPainter(&painter, &screen, DcKind::Preview);
    SetDCResolution(dc, 600, 600);
    SetDCSurfaceSize(dc, 1200, 600);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1200);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    SetMapMode(dc, MM_LOMETRIC);  // half an inch square, 127 units
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // 127 tenths of a millimetre are 300 printer pixels, which the painter's scale turns into 30
    // screen pixels, so (25, 25) lies inside the square and (35, 35) outside. The bottom is
    // negative because y grows upwards in this mode.
    RECT r{0, 0, 127, -127};
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDCOnPainter(dc);
    painter.end();
    EXPECT_EQ(screen.pixel(25, 25), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(35, 35), qRgb(255, 255, 255));
}

}  // namespace
