// The pictures of the line and box style dialogs, drawn by the program: where a style's bands fall in
// pixels.
#include "pagora/layout/StylePictures.h"

#include <algorithm>

// Turns a style's widths into pixel bands and paints the grid of style cells from a test for each
// pixel. StyleBands stacks the lines and gaps from the outer edge, and Covers tells whether a
// depth falls on a line, the end of each range being outside it.
bool CBStyleBands::Covers(int depth) const
{
    return std::any_of(
        lines.begin(), lines.end(), [&](auto band) { return depth >= band.first && depth < band.second; });
}

// Even entries are lines, odd ones gaps; a line of zero width ends the list. With 15 twips per
// pixel, widths 30, 15, 20, 0 give the lines [0, 2) and [3, 4) and a total of 4.
CBStyleBands StyleBands(const CBLineWidths& widths, int twipsPerPixel)
{
    CBStyleBands bands;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i % 2 == 0 && widths[i] == 0) break;
        const int pixels = widths[i] == 0 ? 0 : std::max(1, (widths[i] + twipsPerPixel / 2) / twipsPerPixel);
        if (i % 2 == 0) bands.lines.push_back({bands.total, bands.total + pixels});
        bands.total += pixels;
    }
    return bands;
}

std::vector<std::uint8_t> StyleGridPicture(int columns, int rows, int cellWidth, int cellHeight, int chosen,
                                           const std::function<bool(int cell, int x, int y)>& onBand)
{
    const int width = columns * cellWidth, height = rows * cellHeight;
    return PackedDib(width, height, [&](int x, int y) -> COLORREF {
        const int cell = (y / cellHeight) * columns + x / cellWidth;
        const int cx = x % cellWidth, cy = y % cellHeight;
        if (cx == 0 || cy == 0 || x == width - 1 || y == height - 1) return RGB(128, 128, 128);
        const bool band = onBand(cell, cx, cy);
        if (cell == chosen) return band ? RGB(255, 255, 255) : RGB(0, 0, 128);
        return band ? RGB(0, 0, 0) : RGB(255, 255, 255);
    });
}
