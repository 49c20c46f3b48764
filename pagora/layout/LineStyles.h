#pragma once
// The program's twenty line styles, shared by lines and box frames: five
// band widths in twips each (line, gap, line, gap, line; a line of width 0
// ends the stack).

#include <array>
#include <cstdint>

using CBLineWidths = std::array<int32_t, 5>;

extern const std::array<CBLineWidths, 20> g_LineStyles;

// The first style with these widths, -1 for none.
int FindLineStyle(const CBLineWidths& widths);
// The sum of the five widths.
int32_t LineThickness(const CBLineWidths& widths);
