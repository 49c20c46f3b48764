// The ruler scale as a table of cases: the step and subdivisions chosen for
// a page or a text box on rulers of several lengths, in inches and in
// centimetres, the tick lengths by level and the labels; and the scale drawn
// on a memory context: the ticks rise from the bottom edge and are black.

#include "pagora/app/RulerScale.h"

#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct ScaleCase {
    const char* what;
    int length;
    double range;
    bool metric;
    int step, subdivisions;
    std::vector<int> tickLengths;  // the distinct lengths, in drawing order
    std::vector<int> labels;
};

const double kLetterInches = 12240 * RulerUnitFactor(false);
const double kLetterCm = 12240 * RulerUnitFactor(true);

std::vector<int> DistinctLengths(const std::vector<RulerTick>& ticks)
{
    std::vector<int> lengths;
    for (const RulerTick& t : ticks)
        if (lengths.empty() || lengths.back() != t.length) lengths.push_back(t.length);
    return lengths;
}

TEST(RulerScaleTest, StepSubdivisionsTicksAndLabelsByRoom)
{
    const ScaleCase cases[] = {
        {"letter on 550", 550, kLetterInches, false, 1, 8, {8, 10, 13, 16}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"letter on 300", 300, kLetterInches, false, 2, 8, {8, 10, 13, 16}, {0, 2, 4, 6, 8}},
        {"1-inch box", 120, 1.0, false, 1, 16, {6, 8, 10, 13, 16}, {0, 1}},
        {"narrow 1-inch box", 40, 1.0, false, 2, 4, {10, 13, 16}, {0}},
        {"21.59 cm on 600", 600, kLetterCm, true, 2, 10, {6, 10, 16}, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {"21.59 cm on 1200", 1200, kLetterCm, true, 1, 10, {6, 10, 16}, {}},
        {"21.59 cm on 200", 200, kLetterCm, true, 5, 5, {6, 10}, {0, 5, 10, 15, 20}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RulerScale scale = ChooseRulerScale(c.length, c.range, c.metric);
        EXPECT_EQ(scale.step, c.step);
        EXPECT_EQ(scale.subdivisions, c.subdivisions);
        const auto ticks = RulerTicks(c.length, 0.0, c.range, scale, c.metric);
        EXPECT_EQ(DistinctLengths(ticks), c.tickLengths);
        if (!c.labels.empty()) {
            std::vector<int> numbers;
            for (const RulerLabel& l : RulerLabels(c.length, 0.0, c.range, scale.step)) numbers.push_back(l.number);
            EXPECT_EQ(numbers, c.labels);
        }
    }
}

TEST(RulerScaleTest, TicksAndLabelsLieWhereTheirUnitsAre)
{
    // Letter on 550: eighths; the whole inches are the last, longest level.
    const RulerScale scale = ChooseRulerScale(550, kLetterInches, false);
    const auto ticks = RulerTicks(550, 0.0, kLetterInches, scale, false);
    std::set<int> wholes;
    for (const RulerTick& t : ticks)
        if (t.length == 16) wholes.insert(t.position);
    EXPECT_EQ(wholes, (std::set<int>{0, 65, 129, 194, 259, 324, 388, 453, 518}));
    EXPECT_EQ(ticks.size(), 69u + 35u + 18u + 9u) << "eighths, quarters, halves and inches up to 8.5";
    const auto labels = RulerLabels(550, 0.0, kLetterInches, 1);
    ASSERT_EQ(labels.size(), 9u);
    EXPECT_EQ(labels[1].position, 65);
    EXPECT_EQ(labels[8].position, 518);
    // A left indent of 720 twips in centimetres lies at 1.27 on the scale.
    EXPECT_EQ(RulerPixel(600, kLetterCm, 720 * RulerUnitFactor(true)), RulerPixel(600, kLetterCm, 1.27));
    EXPECT_NE(RulerPixel(600, kLetterCm, 720 * RulerUnitFactor(true)), RulerPixel(600, kLetterCm, 0.5));
    EXPECT_TRUE(RulerLabels(100, 0.0, 0.0, 1).empty()) << "no range, no labels (and no division by zero)";
}

class RulerDrawingTest : public OffscreenTest {};

TEST_F(RulerDrawingTest, TicksRiseFromTheBottomEdgeInBlack)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateBitmap(560, 20, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, 560, 20};
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(dc, &all, white);
    ::DeleteObject(white);
    RECT ruler{0, 0, 550, 20};
    DrawRulerScale(dc, ruler, 0.0, kLetterInches, false, false);
    const auto ink = [&](int x, int y) { return (::GetPixel(dc, x, y) & 0xFFFFFF) == 0; };
    // The inch at 65: a 16-pixel tick from row 19 up to row 4.
    EXPECT_TRUE(ink(65, 19));
    EXPECT_TRUE(ink(65, 4));
    EXPECT_FALSE(ink(65, 2));
    // The eighth at 8 (1/8 inch): 8 pixels, rows 19..12.
    EXPECT_TRUE(ink(8, 12));
    EXPECT_FALSE(ink(8, 10));
    // The half inch at 32 (13 pixels), between them no ink near the bottom.
    EXPECT_TRUE(ink(32, 7));
    EXPECT_FALSE(ink(20, 18));
    // A label right of the inch tick, at the top.
    bool label = false;
    for (int x = 68; x < 80; ++x)
        for (int y = 0; y < 12; ++y) label = label || (::GetPixel(dc, x, y) & 0xFFFFFF) != RGB(255, 255, 255);
    EXPECT_TRUE(label);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

}  // namespace
