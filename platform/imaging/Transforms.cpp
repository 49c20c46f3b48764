// Quarter turns, mirrors and crops of a picture, at its own depth: indexed
// pictures keep their table and move their indexes, 24-bit ones their pixels.

#include "platform/imaging/ImagingInternal.h"

#include <algorithm>
#include <cstring>

namespace imaging {
namespace {

std::vector<RGBQUAD> TableCopy(const Dib& dib)
{
    return std::vector<RGBQUAD>(dib.Table(), dib.Table() + dib.TableSize());
}

// out(x, y) = source(from(x, y)) for every pixel of out.
template <typename From>
Dib Remap(const Dib& source, int width, int height, From from)
{
    Dib out(width, height, source.Bits(), source.Bits() <= 8 ? TableCopy(source) : std::vector<RGBQUAD>{});
    const bool trueColour = source.Bits() == 24;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = trueColour ? out.Row(y) : nullptr;
        for (int x = 0; x < width; ++x) {
            const auto [sx, sy] = from(x, y);
            if (trueColour)
                std::memcpy(row + 3 * x, source.Row(sy) + 3 * sx, 3);
            else
                out.SetIndex(x, y, source.Index(sx, sy));
        }
    }
    return out;
}

struct Point {
    int x, y;
};

}  // namespace

Dib QuarterTurn(const Dib& s, int code)
{
    const int w = s.Width(), h = s.Height();
    switch (code) {
        case 3: return Remap(s, h, w, [&](int x, int y) { return Point{w - 1 - y, x}; });  // a quarter left
        case 1: return Remap(s, h, w, [&](int x, int y) { return Point{y, h - 1 - x}; });  // a quarter right
        default: return Remap(s, w, h, [&](int x, int y) { return Point{w - 1 - x, h - 1 - y}; });
    }
}

Dib Mirror(const Dib& s, int code)
{
    const int w = s.Width(), h = s.Height();
    if (code == 0) return Remap(s, w, h, [&](int x, int y) { return Point{w - 1 - x, y}; });
    return Remap(s, w, h, [&](int x, int y) { return Point{x, h - 1 - y}; });
}

Dib Crop(const Dib& s, const RECT& r)
{
    return Remap(s, r.right - r.left, r.bottom - r.top, [&](int x, int y) { return Point{r.left + x, r.top + y}; });
}

}  // namespace imaging
