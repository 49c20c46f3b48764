// Tracing a bitmap's foreground into wrap polygons: a lone pixel, a one-pixel
// bitmap, a filled disc's edge, pixels of one to four bytes, and two shapes.

#include "pagora/art/ArtGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Each row is three bytes longer than its pixels need, so a reader must step by row and not by
// width * bpp. With 8 pixels of 3 bytes a row is 27 bytes, not 24. The member order matters:
// pixels is sized from row, so row must be declared before it.
struct Bitmap {
    Bitmap(int w, int h, int bytes = 1, std::uint32_t background = 0)
        : width(w),
          height(h),
          bpp(bytes),
          row(w * bytes + 3),
          pixels(std::size_t(row) * h, 0),
          back(background)
    {
        // The buffer starts as zeros, so every pixel is written once to hold the background, which
        // may be another value. The padding bytes stay 0.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, background);
    }
    void Set(int x, int y, std::uint32_t v)
    {
        // Copies the first bpp bytes of v in memory, which are its low bytes on a little-endian
        // machine. With bpp 3, 0xABFFFFFF is stored as FF FF FF. The coordinates are not checked,
        // so callers must stay within width and height.
        std::memcpy(&pixels[std::size_t(y) * row + std::size_t(x) * bpp], &v, bpp);
    }
    // The description points into pixels and copies nothing, so the Bitmap must outlive its use.
    CBOutlineBitmap Description() const { return {pixels.data(), width, height, back, bpp, row}; }
    int width, height, bpp, row;
    std::vector<unsigned char> pixels;
    std::uint32_t back;
};

// Success is expected for each bitmap, even one with only background: that is a true result with
// no contours, not a failure.
CBWrapOutline Trace(const Bitmap& b)
{
    CBWrapOutline outline;
    EXPECT_TRUE(TraceOutline(b.Description(), &outline));
    return outline;
}

}  // namespace

TEST(ArtTrace, ALonePixelIsOnePolygonOfTwoPoints)
{
    Bitmap b(9, 7);
    b.Set(4, 3, 1);
    CBWrapOutline outline = Trace(b);
    ASSERT_EQ(outline.counts, std::vector<int>{2});
    EXPECT_EQ(outline.points[0].x, 4);
    EXPECT_EQ(outline.points[1].y, 3);

    Bitmap one(1, 1);
    one.Set(0, 0, 1);
    EXPECT_EQ(Trace(one).counts, std::vector<int>{2}) << "a one-pixel bitmap ends";
    EXPECT_TRUE(Trace(Bitmap(5, 5)).counts.empty()) << "nothing but background";
}

TEST(ArtTrace, AFilledDiscGivesOneClosedContourAlongItsEdge)
{
    Bitmap b(60, 60);
    const double cx = 30, cy = 30, r = 20;
    // The disc holds pixels whose centre is at most 20 from (30, 30). Contour points are expected
    // to be foreground pixels, so none may lie beyond 20, and none deeper than 18.5.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (std::hypot(x - cx, y - cy) <= r) b.Set(x, y, 1);
    CBWrapOutline outline = Trace(b);
    ASSERT_EQ(outline.counts.size(), 1u);
    int n = outline.counts[0];
    ASSERT_GT(n, 16);
    EXPECT_EQ(outline.points.front().x, outline.points.back().x) << "closed";
    EXPECT_EQ(outline.points.front().y, outline.points.back().y);
    for (const POINT& p : outline.points) {
        double d = std::hypot(p.x - cx, p.y - cy);
        EXPECT_GT(d, r - 1.5) << p.x << "," << p.y << " lies on the edge";
        EXPECT_LE(d, r + 0.01);
    }
}

TEST(ArtTrace, PixelsOfOneToFourBytesCompareWithTheBackground)
{
    struct Case {
        int bytes;
        std::uint32_t background, foreground, alsoBackground;
    } cases[] = {
        {1, 0xFF, 0x00, 0xFF},
        {2, 0xFFFF, 0x00FF, 0xFFFF},
        {3, 0x00FFFFFF, 0x00FFFF00, 0xABFFFFFF},  // the fourth byte does not count
        {4, 0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        Bitmap b(8, 8, c.bytes, c.background);
        // Only this pixel may be traced. If the one at (5, 5) were taken for foreground, counts
        // would have a second entry. In the four-byte case the two colours differ in the top byte
        // alone, so that byte must be compared.
        b.Set(2, 2, c.foreground);
        b.Set(5, 5, c.alsoBackground);
        CBWrapOutline outline = Trace(b);
        EXPECT_EQ(outline.counts, std::vector<int>{2}) << c.bytes << " bytes";
    }
}

TEST(ArtTrace, TwoSeparateShapesGiveTwoContours)
{
    Bitmap b(40, 20);
    for (int y = 3; y < 10; ++y)
        for (int x = 2; x < 10; ++x) b.Set(x, y, 7);
    for (int y = 5; y < 15; ++y)
        for (int x = 25; x < 35; ++x) b.Set(x, y, 7);
    CBWrapOutline outline = Trace(b);
    EXPECT_EQ(outline.counts.size(), 2u);
    int total = 0;
    for (int c : outline.counts) total += c;
    // The contours lie one after another in points, and counts says where each ends, so the counts
    // must add up to the whole list.
    EXPECT_EQ(std::size_t(total), outline.points.size());
    // Straight runs are reduced to their ends. The 8 by 7 rectangle has 26 edge pixels but gives
    // only 5 points.
    EXPECT_EQ(outline.counts[0], 5) << "a rectangle's four corners and its start again";
}
