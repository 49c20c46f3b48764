#pragma once
// The numbers behind every drawn chart, screen or page: the vertices of a
// cycle's curve across a month, and the rectangle of a compatibility bar.

#include "ritmex/BioDate.h"

#include <vector>

namespace ritmex {

struct Vertex {
    int x = 0;
    int y = 0;
    bool operator==(const Vertex&) const = default;
};

// A curve frame: `unit` pixels per day, the first day's left edge at `left`,
// the zero line at `middle`, the peaks `amplitude` above and below it.
struct CurveFrame {
    int unit = 19;
    int left = 13;
    int middle = 170;
    int amplitude = 113;
};
constexpr CurveFrame kScreenCurveFrame{};

// One vertex per day boundary of the month of `month`, from the birth day in
// the birth month (else day 1) to the right edge of the last day, which
// carries the next month's first day.
std::vector<Vertex> CurveVertices(const BioDate& birth, const BioDate& month, int cycle, const CurveFrame& frame);

// A bar of the compatibility chart: left, top, right, bottom.
struct BarBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// Screen bar i of a value 0..100: left 28 + 141 i, width 100, bottom 285,
// height 200 × value / 100.
BarBox ScreenBar(int index, int value);

// The day cell of day d on the screen chart: x from 12 + 19(d − 1) to 31 + 19(d − 1).
int DayCellLeft(int day);

}  // namespace ritmex
