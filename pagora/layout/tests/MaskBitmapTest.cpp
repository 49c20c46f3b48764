// The transparent bitmap: the colour of the top-left pixel lets the target
// show everywhere, other pixels cover it, a piece lands over its own
// background, and a second target reuses the work bitmap of the first.

#include <gtest/gtest.h>

#include <vector>

#include "pagora/layout/MaskBitmap.h"
#include "platform/mfc/DC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);

// A target: a memory context over a 32-bit bitmap painted by the function.
class Target {
public:
    Target(int width, int height, COLORREF (*paint)(int, int))
    {
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateBitmap(width, height, 1, 32, nullptr);
        old_ = ::SelectObject(dc_, bitmap_);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) ::SetPixel(dc_, x, y, paint(x, y));
    }
    ~Target()
    {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// 6 x 4: white, with a red square at (2..3, 1..2) and a white pixel inside it.
COLORREF Picture(int x, int y)
{
    return (x >= 2 && x <= 3 && y >= 1 && y <= 2 && !(x == 3 && y == 2)) ? kRed : kWhite;
}
COLORREF Chequer(int x, int y)
{
    return (x + y) % 2 ? RGB(0, 0, 255) : RGB(0, 128, 0);
}

void MakePicture(CBMaskBitmap& bitmap)
{
    std::vector<DWORD> bits;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const COLORREF c = Picture(x, y);
            bits.push_back(DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c));
        }
    bitmap.Attach(::CreateBitmap(6, 4, 1, 32, bits.data()));
}

}  // namespace

TEST(MaskBitmap, EveryPixelOfTheTopLeftColourIsTransparent)
{
    CBMaskBitmap bitmap;
    MakePicture(bitmap);
    EXPECT_EQ(bitmap.GetWidth(), 6);
    EXPECT_EQ(bitmap.GetHeight(), 4);
    Target target(20, 10, Chequer);
    bitmap.DrawTransparent(target.dc(), 5, 3, 6, 4, 0, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 11 && y >= 3 && y < 7;
            const COLORREF expected = inside && Picture(x - 5, y - 3) == kRed ? kRed : Chequer(x, y);
            EXPECT_EQ(target.At(x, y), expected) << x << ", " << y;
        }

    // a piece of the picture lands over its own background
    Target piece(20, 10, Chequer);
    bitmap.DrawTransparent(piece.dc(), 7, 4, 2, 2, 2, 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 7 && x < 9 && y >= 4 && y < 6;
            const COLORREF expected = inside && Picture(x - 5, y - 3) == kRed ? kRed : Chequer(x, y);
            EXPECT_EQ(piece.At(x, y), expected) << x << ", " << y;
        }
}

TEST(MaskBitmap, ASecondTargetReusesTheWorkBitmapAndTheMaskStaysUntilRebuilt)
{
    CBMaskBitmap bitmap;
    MakePicture(bitmap);
    Target first(10, 10, Chequer);
    bitmap.DrawTransparent(first.dc(), 0, 0, 6, 4, 0, 0);
    const HBITMAP work = bitmap.GetWorkBitmap();
    const HBITMAP mask = bitmap.GetMask();
    ASSERT_NE(work, nullptr);
    Target second(12, 12, [](int, int) { return RGB(9, 9, 9); });
    bitmap.DrawTransparent(second.dc(), 1, 1, 6, 4, 0, 0);
    EXPECT_EQ(bitmap.GetWorkBitmap(), work);
    EXPECT_EQ(bitmap.GetMask(), mask);
    EXPECT_EQ(second.At(1, 1), RGB(9, 9, 9));
    EXPECT_EQ(second.At(3, 2), kRed);
    bitmap.BuildMask(second.dc());
    EXPECT_NE(bitmap.GetMask(), nullptr);
}
