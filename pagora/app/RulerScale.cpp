// The ruler scale: the step and subdivisions chosen for the room a ruler
// has, its ticks by level and its whole-unit labels, and their drawing.

#include "pagora/app/RulerScale.h"

#include <cmath>
#include <cstdio>

namespace {

// Chooses how densely a ruler is divided and draws the result. DrawRulerScale takes the length
// along its axis, has ChooseRulerScale pick a label step and a subdivision count from the pixels a
// unit gets, then draws what RulerTicks and RulerLabels compute from that step. Positions are
// pixels counted from unit 0, so rangeStart moves where the series begins, not the pixel a unit
// falls on. The calculating functions need no device context and keep no state.
constexpr int kInchTickLengths[8] = {16, 13, 10, 8, 6, 4, 3, 2};  // level 1 (whole units) to 8
constexpr int kInchSubdivisions[8] = {128, 64, 32, 16, 8, 4, 2, 1};
constexpr int kMetricSubdivisions[4] = {10, 5, 2, 1};
constexpr int kMetricTickLengths[3] = {6, 10, 16};  // counted from the finest level
constexpr int kLeastLabelRoom = 52;                 // pixels a step wants at least

// The choices run from large to small, so the first one strictly below the limit is the largest
// that fits: in the inch table a limit of 20 gives 16, but a limit of 16 gives 8.
int FirstBelow(const int* choices, int count, int limit)
{
    for (int i = 0; i < count; ++i)
        if (choices[i] < limit) return choices[i];
    return 1;
}

// The ticks of one level: every `spacing` units from rangeStart to rangeEnd.
void AddLevel(std::vector<RulerTick>& ticks, int length, double rangeStart, double rangeEnd, double spacing,
              int tickLength)
{
    if (spacing <= 0 || rangeEnd <= 0) return;
    for (int i = 0;; ++i) {
        // Multiplied from the index rather than added up, so rounding errors do not pile up; the
        // small tolerance below keeps a tick that falls on rangeEnd itself.
        const double x = rangeStart + i * spacing;
        if (x > rangeEnd + 1e-9) break;
        ticks.push_back({RulerPixel(length, rangeEnd, x), tickLength});
    }
}

}  // namespace

double RulerUnitFactor(bool metric)
{
    return metric ? 2.54 / 1440.0 : 1.0 / 1440.0;
}

int RulerPixel(int length, double rangeEnd, double position)
{
    if (rangeEnd <= 0) return 0;
    return int(length / rangeEnd * position + 0.5);
}

RulerScale ChooseRulerScale(int length, double rangeEnd, bool metric)
{
    int units = int(rangeEnd);
    // A range shorter than one unit counts as one, which keeps the division below from dividing by
    // zero.
    if (units <= 0) units = 1;
    RulerScale scale;
    int room = length / units;
    if (!metric) {
        // Doubles the step until a label has room. With 200 pixels for 8.5 inches, units go 8, 4,
        // 2 and room 25, 50, 100, so the step ends at 4. When units reach 0 the last room is kept.
        while (room < kLeastLabelRoom && units > 0) {
            units /= 2;
            scale.step *= 2;
            if (units > 0) room = length / units;
        }
        // A fifth of the room as the strict limit leaves more than five pixels between the finest
        // ticks, unless the choice falls back to 1.
        scale.subdivisions = FirstBelow(kInchSubdivisions, 8, room / 5);
    } else {
        const auto per = [&](int step) { return length / (units / step > 0 ? units / step : 1); };
        if (room < kLeastLabelRoom) {
            scale.step = 2;
            room = per(2);
            if (room < kLeastLabelRoom) {
                scale.step = 5;
                room = per(5);
            }
        }
        scale.subdivisions = FirstBelow(kMetricSubdivisions, 4, room / 5);
    }
    return scale;
}

std::vector<RulerTick> RulerTicks(int length, double rangeStart, double rangeEnd, RulerScale scale, bool metric)
{
    std::vector<RulerTick> ticks;
    int d = scale.subdivisions > 0 ? scale.subdivisions : 1;
    if (!metric) {
        int levels = 1;
        for (int v = d; v > 1; v /= 2) ++levels;
        levels = levels > 8 ? 8 : levels;
        // Each coarser level halves d. With step 1 and d = 16 there are five levels, from
        // sixteenths 6 pixels long up to whole units 16 pixels long.
        for (int level = levels; level >= 1 && d >= 1; --level, d /= 2)
            AddLevel(ticks, length, rangeStart, rangeEnd, double(scale.step) / d, kInchTickLengths[level - 1]);
        return ticks;
    }
    for (int level = 0; level < 3 && d > 0; ++level) {
        AddLevel(ticks, length, rangeStart, rangeEnd, double(scale.step) / d, kMetricTickLengths[level]);
        // The next d is chosen so that coarser ticks land on round values: from d = 10, step 1
        // gives spacings 0.1, 0.5, 1; step 2 gives 0.2, 1, 2; step 5 gives 0.5, 1, 5.
        if (d == 10)
            d = (scale.step == 1 || scale.step == 2) ? 2 : 5;
        else if (d == 5)
            d = scale.step == 2 ? 2 : 1;
        else if (d == 2)
            d = 1;
        else
            d = 0;
    }
    return ticks;
}

std::vector<RulerLabel> RulerLabels(int length, double rangeStart, double rangeEnd, int step)
{
    std::vector<RulerLabel> labels;
    if (rangeEnd <= 0 || step <= 0) return labels;
    for (int n = int(rangeStart); n <= int(rangeEnd); n += step)
        labels.push_back({n, int(length * double(n) / rangeEnd + 0.5)});
    return labels;
}

void DrawRulerScale(HDC dc, const RECT& rect, double rangeStart, double rangeEnd, bool metric, bool vertical)
{
    const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    if (length <= 0 || rangeEnd <= 0) return;
    const RulerScale scale = ChooseRulerScale(length, rangeEnd, metric);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    for (const RulerTick& tick : RulerTicks(length, rangeStart, rangeEnd, scale, metric)) {
        if (vertical) {
            // LineTo leaves out its end pixel, so the line is exactly tick.length pixels long.
            const int y = rect.top + tick.position;
            ::MoveToEx(dc, rect.right - 1, y, nullptr);
            ::LineTo(dc, rect.right - 1 - tick.length, y);
        } else {
            const int x = rect.left + tick.position;
            ::MoveToEx(dc, x, rect.bottom - 1, nullptr);
            ::LineTo(dc, x, rect.bottom - 1 - tick.length);
        }
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);

    LOGFONT lf{};
    // Nine points in device pixels, rounded by the 36: at 96 dpi this is -12. The negative sign
    // asks for character height rather than cell height.
    lf.lfHeight = -(9 * ::GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    HFONT font = ::CreateFontIndirect(&lf);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, RGB(0, 0, 0));
    for (const RulerLabel& label : RulerLabels(length, rangeStart, rangeEnd, scale.step)) {
        char text[16];
        const int count = std::snprintf(text, sizeof text, "%d", label.number);
        if (vertical)
            ::TextOut(dc, rect.left + 1, rect.top + label.position + 1, text, count);
        else
            ::TextOut(dc, rect.left + label.position + 3, rect.top, text, count);
    }
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}
