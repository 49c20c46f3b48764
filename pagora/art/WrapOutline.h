#pragma once
// CBWrapOutline: the shape text wraps around, as closed polygons: the points
// of every polygon one after the other, and each polygon's point count. The
// layout objects build it; the art renderer's outline tracing appends to it.

#include "platform/gdi/WinDef.h"

#include <vector>

struct CBWrapOutline {
    std::vector<POINT> points;
    std::vector<int> counts;  // points per closed polygon, in order
};
