// The numbers behind every drawn chart, screen or page: the vertices of a cycle's curve across a
// month, and the rectangle of a compatibility bar.
#include "ritmex/ChartGeometry.h"

#include "ritmex/Cycles.h"

#include <cmath>

namespace ritmex {

std::vector<Vertex> CurveVertices(const BioDate& birth, const BioDate& month, int cycle, const CurveFrame& frame)
{
    const int period = kCyclePeriods[cycle];
    BioDate first{month.year, month.month, 1};
    int offset = 0;
    if (SameMonth(birth, month)) {
        first.day = birth.day;
        offset = frame.unit * (int(birth.day) - 1);
    }
    const long c = DaysBetween(birth, first) % period;
    const int halfSpan = frame.unit * period / 2;
    const int span = MonthSpan(month, frame.unit);

    std::vector<Vertex> vertices;
    for (int s = 0;; s += frame.unit) {
        const double angle = double(frame.unit * c + s) * 3.14 / double(halfSpan);
        const double y = double(frame.middle) - double(frame.amplitude) * std::sin(angle);
        vertices.push_back(Vertex{frame.left + offset + s, int(std::trunc(y))});
        if (offset + s >= span) break;
    }
    return vertices;
}

BarBox ScreenBar(int index, int value)
{
    BarBox bar;
    bar.left = 28 + 141 * index;
    bar.right = bar.left + 100;
    bar.bottom = 285;
    bar.top = 285 - 200 * value / 100;
    return bar;
}

int DayCellLeft(int day)
{
    return 12 + 19 * (day - 1);
}

}  // namespace ritmex
