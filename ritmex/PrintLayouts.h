#pragma once
// The printed pages: units from the printer's resolution, the printer's
// colours and pen styles, and every layout.

#include "platform/win/Windows.h"

#include <array>

namespace ritmex {

// Page units from the horizontal and vertical resolution H and V.
struct PageUnits {
    int H = 0;
    int V = 0;
    int u = 0;  // vertical unit V / 45
    int r = 0;  // top unit V / 40
    int m = 0;  // margin H / 15
    int w = 0;  // horizontal unit (H − 2m) / 65
    int f = 0;  // list font height u / 2 + u / 4
};
PageUnits ComputePageUnits(int horizontal, int vertical);

// Black and four pen styles on a printer of exactly two colours, else the
// screen colours, all solid.
struct PrinterPens {
    std::array<COLORREF, 4> colors{};
    std::array<int, 4> styles{};
};
PrinterPens PrinterPensFor(int numberOfColors);

// Draws the page of the current view and print choice.
void DrawPrintedPage(HDC dc, const PageUnits& units, const PrinterPens& pens);

}  // namespace ritmex
