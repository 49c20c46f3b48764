#pragma once
// A memory bitmap to paint charts on, and its pixels read back.

#include "platform/gdi/Gdi.h"
#include "platform/testing/OffscreenApp.h"

namespace chart {

class Slika {
public:
    Slika(int w, int h) : w_(w), h_(h)
    {
        EnsureOffscreenApp();
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateBitmap(w, h, 1, 32, nullptr);
        stari_ = SelectObject(dc_, bitmap_);
    }
    ~Slika()
    {
        SelectObject(dc_, stari_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    RECT sve() const { return RECT{0, 0, w_, h_}; }
    COLORREF u(int x, int y) const { return GetPixel(dc_, x, y); }
    COLORREF sredina(const RECT& r) const { return u((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

private:
    int w_, h_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ stari_;
};

}  // namespace chart
