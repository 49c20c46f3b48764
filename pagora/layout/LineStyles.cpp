// The program's twenty line styles, shared by lines and box frames: five band widths in twips each
// (line, gap, line, gap, line; a line of width 0 ends the stack).
#include "pagora/layout/LineStyles.h"

#include <cstddef>
#include <numeric>

// Style 15 ends with a third line 1 twip wide; styles 9 and 19 are equal.
const std::array<CBLineWidths, 20> g_LineStyles = {{
    {10, 0, 0, 0, 0},     {20, 0, 0, 0, 0},     {40, 0, 0, 0, 0},     {60, 0, 0, 0, 0},   {40, 20, 40, 0, 0},
    {60, 40, 60, 0, 0},   {40, 40, 40, 40, 40}, {80, 0, 0, 0, 0},     {20, 40, 40, 0, 0}, {40, 60, 80, 0, 0},
    {40, 20, 60, 20, 40}, {120, 0, 0, 0, 0},    {10, 20, 10, 0, 0},   {10, 20, 40, 0, 0}, {10, 10, 60, 0, 0},
    {10, 30, 10, 20, 1},  {10, 20, 10, 50, 10}, {10, 20, 40, 40, 10}, {60, 20, 20, 0, 0}, {40, 60, 80, 0, 0},
}};

int FindLineStyle(const CBLineWidths& widths)
{
    for (std::size_t i = 0; i < g_LineStyles.size(); ++i)
        if (g_LineStyles[i] == widths) return static_cast<int>(i);
    return -1;
}

int32_t LineThickness(const CBLineWidths& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}
