#pragma once
// The scale of a ruler: which step between labels and how many subdivisions
// a unit gets for a ruler of a given length in pixels and a range in inches
// or centimetres, the ticks and labels that follow from it, and their
// drawing on a context along a horizontal or a vertical ruler.

#include "platform/win/Windows.h"

#include <vector>

// User units per twip: 1/1440 in inches, 2.54/1440 in centimetres.
double RulerUnitFactor(bool metric);

struct RulerScale {
    int step = 1;          // units between labels (and between whole-unit ticks)
    int subdivisions = 1;  // ticks per step at the finest level
};

// The scale for a ruler of `length` pixels showing 0..rangeEnd user units.
RulerScale ChooseRulerScale(int length, double rangeEnd, bool metric);

struct RulerTick {
    int position;  // pixels from the ruler's start
    int length;    // pixels from the outer edge inwards
};

// Every tick in drawing order, the finest level first (coarser ticks over finer ones).
std::vector<RulerTick> RulerTicks(int length, double rangeStart, double rangeEnd, RulerScale scale, bool metric);

struct RulerLabel {
    int number;    // the whole unit written
    int position;  // pixels from the ruler's start
};

std::vector<RulerLabel> RulerLabels(int length, double rangeStart, double rangeEnd, int step);

// The pixel of a position in user units on a ruler of `length` pixels.
int RulerPixel(int length, double rangeEnd, double position);

// Ticks (black, one pixel) and labels ("Arial" 9 point) of a ruler occupying
// `rect` on the context: horizontal ticks rise from the bottom edge, vertical
// ones run leftwards from the right edge.
void DrawRulerScale(HDC dc, const RECT& rect, double rangeStart, double rangeEnd, bool metric, bool vertical);
