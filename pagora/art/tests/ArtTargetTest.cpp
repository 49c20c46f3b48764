// The drawing target on a device context: lazy pens and brushes, tinted
// palette-relative colours, outline-only and fill-only calls, one-polygon
// poly-polygons, and the context handed back as it was.

#include "pagora/art/ArtDrawTarget.h"
#include "pagora/art/tests/Canvas.h"

#include "platform/gdi/GdiRecording.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// rfind with a start of 0 can match only at the beginning of the call, so the prefix "Polygon"
// does not count a "PolyPolygon" line. Arguments after the prefix are left open.
int Count(const std::vector<std::string>& calls, const std::string& prefix)
{
    return int(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// The first point is repeated at the end, so the closed triangle is passed as 4 points. Its top
// edge runs along y = 10 from x = 10 to 60 and its tip is at (35, 50). The pixel checks below rely
// on this: (35, 10) is on the outline, and (35, 25) is well inside, where the triangle spans about
// x = 19 to 51.
const POINT kTriangle[] = {{10, 10}, {60, 10}, {35, 50}, {10, 10}};

}  // namespace

TEST(ArtGdiTarget, PensAreMadeOnlyWhenTheyChange)
{
    art_testing::Canvas canvas(100, 100);
    HDC dc = canvas.dc()->m_hDC;
    CBGdiTarget target(false);
    target.SetDC(dc, nullptr);
    target.SetLineColour(RGB(255, 0, 0));
    target.MoveTo(0, 0);
    // The first line needs a pen. Setting the same red again before the second line must not cause
    // another one.
    target.LineTo(50, 50);
    target.SetLineColour(RGB(255, 0, 0));
    target.LineTo(60, 60);
    EXPECT_EQ(target.PensMade(), 1) << "the same colour twice is one pen";
    target.SetPenWidth(3);
    EXPECT_EQ(target.PensMade(), 1) << "made at the next line, not at the setter";
    target.LineTo(70, 70);
    EXPECT_EQ(target.PensMade(), 2);
    target.SetFillColour(RGB(0, 0, 255));
    target.FillPolygon(kTriangle, 4);
    target.FillPolygon(kTriangle, 4);
    EXPECT_EQ(target.BrushesMade(), 1);
}

TEST(ArtGdiTarget, TintedColoursArePaletteRelative)
{
    art_testing::Canvas canvas(100, 100);
    HDC dc = canvas.dc()->m_hDC;
    // Recording starts before the target exists, so its very first selections are in the list too.
    StartRecording(dc);
    {
        CBGdiTarget target(false);
        target.SetDC(dc, dc);
        // At tint 50 a channel of 0 gets half of 255, cut to 127, while a channel already at 255
        // stays there. Red therefore becomes 255, 127, 127.
        target.SetTint(50);
        target.SetFillColour(RGB(255, 0, 0));
        target.FillRect(0, 0, 40, 40);
        target.SetTint(0);
        target.SetLineColour(RGB(12, 34, 56));
        target.LineTo(80, 80);
    }
    auto calls = RecordedCalls(dc);
    EXPECT_EQ(Count(calls, "SelectObject brush #ff7f7f"), 1) << "tint 50 of pure red";
    EXPECT_EQ(Count(calls, "SelectObject pen PS_SOLID 1 #ffffff"), 1) << "tint 0 is white";
    EXPECT_EQ(canvas.Pixel(30, 10), RGB(255, 127, 127));
}

TEST(ArtGdiTarget, OutlineOnlyFillOnlyAndOnePolygonPolyPolygons)
{
    art_testing::Canvas canvas(100, 100);
    HDC dc = canvas.dc()->m_hDC;
    CBGdiTarget target(false);
    target.SetDC(dc, nullptr);
    target.SetLineColour(RGB(0, 0, 0));
    target.SetFillColour(RGB(0, 255, 0));
    StartRecording(dc);
    int one = 4;
    target.PolyPolygon(kTriangle, &one, 1);
    target.FramePolyPolygon(kTriangle, &one, 1);
    EXPECT_EQ(canvas.Pixel(35, 10), RGB(0, 0, 0)) << "outlined";
    target.FillPolyPolygon(kTriangle, &one, 1);
    // Each of the three calls passes one polygon, so each must end up as one "Polygon" line. The
    // frame may change only the brush and the fill only the pen, which the selection counts below
    // tell apart.
    auto calls = RecordedCalls(dc);
    EXPECT_EQ(Count(calls, "PolyPolygon"), 0) << "one polygon is drawn by the single-polygon call";
    EXPECT_EQ(Count(calls, "Polygon"), 3);
    EXPECT_EQ(Count(calls, "SelectObject brush null"), 1) << "the frame without a fill";
    EXPECT_EQ(Count(calls, "SelectObject pen null"), 0);
    EXPECT_EQ(Count(calls, "SelectObject pen PS_NULL"), 1) << "the fill without an outline";
    // The frame drawn in between must leave this inner pixel alone, and the last fill paints it
    // green again.
    EXPECT_EQ(canvas.Pixel(35, 25), RGB(0, 255, 0));
}

TEST(ArtGdiTarget, TheContextGetsItsPenAndBrushBackAndNothingLeaks)
{
    art_testing::Canvas canvas(100, 100);
    HDC dc = canvas.dc()->m_hDC;
    HPEN ownPen = ::CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    HBRUSH ownBrush = ::CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ oldPen = ::SelectObject(dc, ownPen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ownBrush);
    // The baseline is taken after the canvas and the test's own pen and brush exist, so only
    // objects made by the target can move the count.
    int before = LiveGdiObjectCount();
    {
        // The inner block destroys the target before the checks that follow, because the context's
        // old pen and brush are looked for only after that.
        CBGdiTarget target(true);
        target.SetDC(dc, nullptr);
        target.SetLineColour(RGB(200, 0, 0));
        target.SetFillColour(RGB(0, 200, 0));
        target.Polygon(kTriangle, 4);
        // A new colour after a drawing call makes the target replace a pen that was in use. The
        // final count also covers such replaced pens, not just the last one.
        target.SetLineColour(RGB(0, 0, 200));
        target.FramePolygon(kTriangle, 4);
        target.SetFillColour(RGB(9, 9, 9));
        target.FillPolygon(kTriangle, 4);
        EXPECT_TRUE(target.NativePaths());
        EXPECT_EQ(target.GetResolution().x, ::GetDeviceCaps(dc, LOGPIXELSX));
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ownPen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ownBrush);
    // This has to come before the test deletes its own pen and brush, which would lower the count
    // by two.
    EXPECT_EQ(LiveGdiObjectCount(), before) << "every pen and brush the target made is gone";
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(ownPen);
    ::DeleteObject(ownBrush);
}
