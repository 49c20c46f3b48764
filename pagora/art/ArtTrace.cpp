// Tracing a rendered bitmap's foreground into closed contours for text wrap:
// a boundary follower over the eight neighbours, started from the leftmost
// and rightmost pixel of every row and the lowest and highest of every column.

#include "pagora/art/ArtGraphic.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Turns the pixels that differ from the background into contours, appended to the outline as one
// run of points with a count per contour. TraceOutline scans rows and then columns for starting
// pixels, and Trace walks the boundary from each. All walks share one visited map, so a start that
// an earlier walk passed adds nothing.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
// Even directions are straight steps and odd ones diagonal; the searches below run through them in
// falling order.
constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};

class Tracer {
public:
    Tracer(const CBOutlineBitmap& bitmap, CBWrapOutline* outline)
        : b_(bitmap),
          outline_(outline),
          visited_(std::size_t(bitmap.width) * bitmap.height, false)
    {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < b_.width && y < b_.height; }

    bool Foreground(int x, int y) const
    {
        // The caller must have checked the position with Inside or its own loop bounds.
        const unsigned char* p = b_.pixels + std::size_t(y) * b_.bytesPerRow + std::size_t(x) * b_.bytesPerPixel;
        std::uint32_t v = 0;
        switch (b_.bytesPerPixel) {
            case 1: v = p[0]; break;
            case 2: v = p[0] | p[1] << 8; break;
            case 3:  // the low 24 bits of a 32-bit read, without reading the fourth byte
                v = p[0] | p[1] << 8 | std::uint32_t(p[2]) << 16;
                return v != (b_.background & 0xFFFFFF);
            default: v = p[0] | p[1] << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24; break;
        }
        return v != b_.background;
    }

    void Trace(int startX, int startY, int direction)
    {
        if (visited_[Index(startX, startY)]) return;
        std::size_t before = outline_->points.size();
        visited_[Index(startX, startY)] = true;
        int x = startX, y = startY, search = direction, previous = -1;
        // Each pixel can be entered from eight sides: more steps than that
        // cannot be a boundary walk, so the walk ends there whatever happens.
        long long steps = 8LL * b_.width * b_.height + 8;
        while (steps-- > 0) {
            int examined = 0, d = search, found = -1;
            for (int tries = 0; tries < 8; ++tries, d = (d + 7) % 8) {
                int nx = x + kDx[d], ny = y + kDy[d];
                if (!Inside(nx, ny)) continue;
                if (Foreground(nx, ny)) {
                    found = d;
                    break;
                }
                if (++examined == 7) break;
            }
            if (found < 0) {  // isolated
                outline_->points.push_back(POINT{x, y});
                break;
            }
            // A point is stored only where the direction changes. A row of three pixels from (0,
            // 0) gives (0, 0), (2, 0) and the closing (0, 0), a count of 3.
            if (found != previous) outline_->points.push_back(POINT{x, y});
            previous = found;
            // The search resumes so that its eighth and last direction is a neighbour already
            // rejected from the previous pixel: after step 0 it starts at 1 and would end at 2,
            // the old pixel's direction 1.
            search = found % 2 == 0 ? (found + 1) % 8 : (found + 2) % 8;
            x += kDx[found];
            y += kDy[found];
            visited_[Index(x, y)] = true;
            if (x == startX && y == startY) break;
        }
        outline_->points.push_back(POINT{startX, startY});
        outline_->counts.push_back(int(outline_->points.size() - before));
    }

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * b_.width + x; }

    const CBOutlineBitmap& b_;
    CBWrapOutline* outline_;
    std::vector<bool> visited_;
};

}  // namespace

bool TraceOutline(const CBOutlineBitmap& bitmap, CBWrapOutline* outline)
{
    if (!outline || !bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.bytesPerPixel < 1 ||
        bitmap.bytesPerPixel > 4 || bitmap.bytesPerRow < bitmap.width * bitmap.bytesPerPixel)
        return true;
    Tracer tracer(bitmap, outline);
    int firstRow = -1, lastRow = -1, leastX = INT_MAX, greatestX = -1;
    for (int y = 0; y < bitmap.height; ++y) {
        int left = 0;
        while (left < bitmap.width && !tracer.Foreground(left, y)) ++left;
        if (left == bitmap.width) continue;
        if (firstRow < 0) firstRow = y;
        lastRow = y;
        leastX = std::min(leastX, left);
        // Each start direction puts the side known to be empty last in the search: from 3 the
        // eighth try is 4, the pixel to the left. The starts 7, 1 and 5 do the same for their
        // sides.
        tracer.Trace(left, y, 3);
        int right = bitmap.width - 1;
        while (!tracer.Foreground(right, y)) --right;
        greatestX = std::max(greatestX, right);
        tracer.Trace(right, y, 7);
    }
    if (firstRow < 0) return true;
    // The greatest column is left out because each foreground pixel there ends its row and was
    // already a start. A column with no foreground simply starts no walk.
    for (int x = leastX; x < greatestX; ++x) {
        for (int y = lastRow; y >= 0; --y)
            if (tracer.Foreground(x, y)) {
                tracer.Trace(x, y, 1);
                break;
            }
        for (int y = firstRow; y < bitmap.height; ++y)
            if (tracer.Foreground(x, y)) {
                tracer.Trace(x, y, 5);
                break;
            }
    }
    return true;
}
