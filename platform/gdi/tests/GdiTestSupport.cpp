// Tests of helpers for the gdi tests: a memory DC over a white colour bitmap, and ways to look at
// the pixels drawn.
#include "GdiTestSupport.h"

#include <algorithm>
#include <cstring>

// Builds a bitmap to draw on and reads it back pixel by pixel, so tests can compare boxes, counts
// or strings. The constructor starts the offscreen application, then selects the bitmap, and only
// then clears it, since drawing needs a bitmap in the DC. The readers go through GetPixel and so
// follow the DC's current clip region and mapping.
CanvasDC::CanvasDC(int width, int height, bool monochrome) : width_(width), height_(height)
{
    EnsureOffscreenApp();
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = monochrome ? CreateBitmap(width, height, 1, 1, nullptr) : CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    clear();
}

CanvasDC::~CanvasDC()
{
    // A bitmap cannot be deleted while selected, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void CanvasDC::clear(COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

// Starts from an inverted box that the first ink pixel replaces. Right and bottom are exclusive: a
// lone pixel at (3, 4) gives {3, 4, 4, 5}.
RECT CanvasDC::inkBox() const
{
    RECT box{width_, height_, 0, 0};
    bool any = false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y) != RGB(255, 255, 255)) {
                any = true;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return any ? box : RECT{};
}

int CanvasDC::inkCount(COLORREF color) const
{
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) n += at(x, y) == color;
    return n;
}

// The end is exclusive, so the string has to - from characters, and is empty when from is not
// below to.
std::string CanvasDC::row(int y, int from, int to, COLORREF color) const
{
    std::string s;
    for (int x = from; x < to; ++x) s += at(x, y) == color ? '#' : '.';
    return s;
}

std::string CanvasDC::column(int x, int from, int to, COLORREF color) const
{
    std::string s;
    for (int y = from; y < to; ++y) s += at(x, y) == color ? '#' : '.';
    return s;
}

// A negative height sets the em size, and escapement counts tenths of a degree, so 450 is 45
// degrees.
LOGFONT MakeLogFont(const char* face, LONG height, LONG weight, LONG escapement)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}
