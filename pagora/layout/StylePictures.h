#pragma once
// The pictures of the line and box style dialogs, drawn by the program
// (packed DIBs from pixel functions, PackedDib): where a style's bands fall
// in pixels.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "pagora/dialogs/PictureControls.h"  // PackedDib
#include "pagora/layout/LineStyles.h"
#include "platform/win/Windows.h"

// The style's lines as pixel ranges [from, to) from its outer edge, each at
// least a pixel; total is the whole stack's depth in pixels.
struct CBStyleBands {
    std::vector<std::pair<int, int>> lines;
    int total = 0;
    bool Covers(int depth) const;
};
CBStyleBands StyleBands(const CBLineWidths& widths, int twipsPerPixel);

// A grid of columns x rows style cells with grey cell borders; the chosen
// cell (-1: none) in reverse. onBand(cell, x, y) tells whether a pixel of a
// cell (0, 0 at its top left) lies on the cell's style.
std::vector<std::uint8_t> StyleGridPicture(int columns, int rows, int cellWidth, int cellHeight, int chosen,
                                           const std::function<bool(int cell, int x, int y)>& onBand);
