// The text ruler's marks drawn offscreen, checked by their pixels: each tab
// type's stem, triangle and foot or dot in dark teal and teal, and the three
// indent triangles in dark red on their side of the ruler's middle.

#include "pagora/app/RulerMarks.h"

#include <gtest/gtest.h>

namespace {

// Draws ruler marks into an offscreen bitmap and reads single pixels back, so the shapes are
// checked without a window. A canvas starts out white; a marker function then draws at column X,
// and the expectations name points relative to that column and to the rows B, T and M. White
// pixels next to coloured ones pin down where a shape ends.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Canvas {
public:
    // Filling the bitmap white matters because CreateBitmap without initial bits leaves its
    // contents undefined, and the tests compare untouched pixels with white.
    Canvas(int width, int height) : client{0, 0, width, height}
    {
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateBitmap(width, height, 1, 32, nullptr);
        old = ::SelectObject(dc, bitmap);
        HBRUSH white = ::CreateSolidBrush(kWhite);
        ::FillRect(dc, &client, white);
        ::DeleteObject(white);
    }
    // The bitmap must be selected out of the context before it is deleted, so the old object goes
    // back in first.
    ~Canvas()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    // The mask drops the top byte, leaving the red, green and blue that an RGB value holds.
    COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y) & 0xFFFFFF; }
    RECT client;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// A 20-pixel ruler: bottom row B = 19, stem top T = 19 - 1 - 15 = 3, middle M = 10.
constexpr int B = 19, T = 3, M = 10, X = 30;

TEST(RulerMarksTest, TabMarkersByAlignment)
{
    struct Case {
        DWORD alignment;
        bool footRight, footLeft, dot;
    };
    for (const Case& c : {Case{0, true, false, false},
                          Case{1, false, false, false},
                          Case{2, false, true, false},
                          Case{3, false, false, true}}) {
        SCOPED_TRACE(c.alignment);
        Canvas canvas(60, 20);
        DrawTabMarker(canvas.dc, canvas.client, X, c.alignment);
        EXPECT_EQ(canvas.At(X, T), kTabStemColor) << "the stem's top";
        EXPECT_EQ(canvas.At(X, B - 6), kTabStemColor) << "the stem above the triangle";
        EXPECT_EQ(canvas.At(X, B), kTabTriangleColor) << "the triangle's point";
        EXPECT_EQ(canvas.At(X - 4, B - 4), kTabTriangleColor) << "the triangle's widest row";
        EXPECT_EQ(canvas.At(X + 4, B - 4), kTabTriangleColor);
        // The triangle spans columns 26 to 34 in row 15; column 26 is already white again in row
        // 16.
        EXPECT_EQ(canvas.At(X - 4, B - 3), kWhite) << "a row narrower below";
        EXPECT_EQ(canvas.At(X, T - 1), kWhite);
        // Comparing against the flag checks both directions: a foot must appear where the case has
        // one and be absent elsewhere.
        EXPECT_EQ(canvas.At(X + 4, T) == kTabStemColor, c.footRight);
        // The decimal dot also covers this pixel, at column 26 in row 3, so both flags count here.
        EXPECT_EQ(canvas.At(X - 4, T) == kTabStemColor, c.footLeft || c.dot);
        EXPECT_EQ(canvas.At(X - 2, T + 2) == kTabStemColor, c.dot) << "the decimal dot's corner";
        EXPECT_EQ(canvas.At(X - 3, T + 1) == kTabStemColor, c.dot);
    }
}

TEST(RulerMarksTest, IndentTrianglesInDarkRed)
{
    Canvas canvas(60, 20);
    DrawLeftIndentMarker(canvas.dc, canvas.client, X);
    EXPECT_EQ(canvas.At(X + 6, M + 1), kIndentColor) << "the left indent's narrow end";
    EXPECT_EQ(canvas.At(X + 6, M + 2), kWhite);
    EXPECT_EQ(canvas.At(X + 1, M + 6), kIndentColor) << "its tall column";
    EXPECT_EQ(canvas.At(X + 1, M), kWhite) << "nothing above the middle";
    EXPECT_EQ(canvas.At(X, M + 3), kWhite);

    // Drawn on the same canvas as the left indent, so the check of row 10 below covers both
    // triangles together.
    DrawFirstLineIndentMarker(canvas.dc, canvas.client, X);
    EXPECT_EQ(canvas.At(X + 6, M - 1), kIndentColor);
    EXPECT_EQ(canvas.At(X + 6, M - 2), kWhite);
    EXPECT_EQ(canvas.At(X + 1, M - 6), kIndentColor);
    EXPECT_EQ(canvas.At(X + 3, M), kWhite) << "the middle row stays free between them";

    // A fresh canvas keeps the earlier triangles out of these checks. This marker lies left of X
    // and its wide column 29 reaches from row 4 to row 14, across the middle.
    Canvas right(60, 20);
    DrawRightIndentMarker(right.dc, right.client, X);
    EXPECT_EQ(right.At(X - 6, M - 1), kIndentColor) << "the point";
    EXPECT_EQ(right.At(X - 6, M), kWhite);
    EXPECT_EQ(right.At(X - 1, M - 6), kIndentColor) << "the wide column";
    EXPECT_EQ(right.At(X - 1, M + 4), kIndentColor);
    EXPECT_EQ(right.At(X, M - 1), kWhite);
}

}  // namespace
