// A memory DC over a white bitmap for drawing tests, read back pixel by pixel.
#pragma once

#include "platform/mfc/DC.h"

namespace art_testing {

// A memory DC over a white bitmap, on a 96-ppi screen (1920 pixels = 508 mm).
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height)
    {
        screen_ = ::GetDC(nullptr);
        dc_.CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateCompatibleBitmap(screen_, width, height);
        old_ = ::SelectObject(dc_, bitmap_);
        const RECT all{0, 0, width, height};
        ::FillRect(dc_, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas()
    {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::ReleaseDC(nullptr, screen_);
    }
    CDC* dc() { return &dc_; }
    // Pixels are read in device units, whatever mapping the drawing left.
    COLORREF Pixel(int x, int y) const
    {
        ::SetMapMode(dc_, MM_TEXT);
        ::SetWindowOrgEx(dc_, 0, 0, nullptr);
        ::SetViewportOrgEx(dc_, 0, 0, nullptr);
        return ::GetPixel(dc_, x, y);
    }
    bool Inked(int x, int y) const
    {
        ::SetMapMode(dc_, MM_TEXT);
        ::SetWindowOrgEx(dc_, 0, 0, nullptr);
        ::SetViewportOrgEx(dc_, 0, 0, nullptr);
        return ::GetPixel(dc_, x, y) != RGB(255, 255, 255);
    }
    // Inked pixels in a column (or row) of the device.
    int InkedInColumn(int x) const
    {
        int n = 0;
        for (int y = 0; y < height_; ++y) n += Inked(x, y);
        return n;
    }
    int InkedInRow(int y) const
    {
        int n = 0;
        for (int x = 0; x < width_; ++x) n += Inked(x, y);
        return n;
    }
    int FirstInkedRow(int x) const
    {
        for (int y = 0; y < height_; ++y)
            if (Inked(x, y)) return y;
        return -1;
    }

private:
    int width_, height_;
    HDC screen_ = nullptr;
    CDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace art_testing
