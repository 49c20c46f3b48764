#pragma once
// A memory bitmap to paint charts on, its pixels read back, and the texts a
// drawing wrote (from gdi's call recording).

#include "platform/gdi/Gdi.h"
#include "platform/testing/OffscreenApp.h"

#include <string>
#include <vector>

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

// The texts of the TextOut calls among recorded calls, in order.
inline std::vector<std::string> Tekstovi(const std::vector<std::string>& pozivi)
{
    std::vector<std::string> t;
    for (const std::string& p : pozivi) {
        const auto i = p.find("TextOut ");
        if (i == std::string::npos) continue;
        const auto a = p.find('\'', i);
        t.push_back(p.substr(a + 1, p.rfind('\'') - a - 1));
    }
    return t;
}

}  // namespace chart
