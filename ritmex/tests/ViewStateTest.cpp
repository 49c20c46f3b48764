// Tests of the one view state of the program: whose cycles are shown, for which month, in which
// view, and the values the reports show.
#include "ritmex/ChartGeometry.h"
#include "ritmex/ViewState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ritmex;

namespace {

class ViewStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset comes first so that the fixed dates below override what it sets. chartIdle must be
        // false, since steps and chart clicks do nothing while it is set.
        state.Reset(BioDate{1999, 6, 15});
        state.birth = BioDate{1998, 5, 10};
        state.reportDate = BioDate{1998, 12, 20};
        state.chartIdle = false;
    }
    ViewState state;
};

TEST_F(ViewStateTest, BackAndForwardDoNothingWhileIdleOrInTheBarChart)
{
    // Starting from -1 shows that StepBack writes status even when it does nothing: 0 here,
    // against 52 when the birth month stops it.
    int status = -1;
    state.chartIdle = true;
    EXPECT_FALSE(StepBack(state, status));
    EXPECT_FALSE(StepForward(state));
    state.chartIdle = false;
    state.view = ViewMode::BarChart;
    EXPECT_FALSE(StepBack(state, status));
    EXPECT_FALSE(StepForward(state));
    EXPECT_EQ(state.reportDate, (BioDate{1998, 12, 20}));
    EXPECT_EQ(status, 0);
}

TEST_F(ViewStateTest, ForwardFromDecemberGoesToJanuaryDayOne)
{
    ASSERT_TRUE(StepForward(state));
    EXPECT_EQ(state.reportDate, (BioDate{1999, 1, 1}));
}

TEST_F(ViewStateTest, BackStopsInTheBirthMonthAtTheBirthDay)
{
    int status = 0;
    state.reportDate = BioDate{1998, 7, 20};
    ASSERT_TRUE(StepBack(state, status));
    EXPECT_EQ(state.reportDate, (BioDate{1998, 6, 1}));
    ASSERT_TRUE(StepBack(state, status));
    EXPECT_EQ(state.reportDate, (BioDate{1998, 5, 10}));  // birth month: the birth day
    // A refused step can still change the state: day 25 of the birth month is pulled back to 10
    // although StepBack returns false.
    state.reportDate.day = 25;
    EXPECT_FALSE(StepBack(state, status));
    EXPECT_EQ(status, 52);
    EXPECT_EQ(state.reportDate, (BioDate{1998, 5, 10}));
    state.reportDate = BioDate{1999, 1, 5};
    ASSERT_TRUE(StepBack(state, status));
    EXPECT_EQ(state.reportDate, (BioDate{1998, 12, 1}));
}

// The later birth month is the limit: November 1998 of the second person, not March 1960. The day
// is carried along unchecked, so 31 December steps back to 31 November, and compatibilityMonth
// need not be a real calendar date.
TEST_F(ViewStateTest, CompatibilityMonthStepsKeepTheDayAndStopAtABirthMonth)
{
    int status = 0;
    state.view = ViewMode::CompatibilityCycles;
    state.person1Birth = BioDate{1960, 3, 2};
    state.person2Birth = BioDate{1998, 11, 7};
    state.compatibilityMonth = BioDate{1998, 12, 31};
    ASSERT_TRUE(StepForward(state));
    EXPECT_EQ(state.compatibilityMonth, (BioDate{1999, 1, 31}));
    ASSERT_TRUE(StepBack(state, status));
    ASSERT_TRUE(StepBack(state, status));
    EXPECT_EQ(state.compatibilityMonth, (BioDate{1998, 11, 31}));
    EXPECT_FALSE(StepBack(state, status));
    EXPECT_EQ(status, 52);
}

// Day columns are 19 pixels wide from x = 12, so day n begins at 12 + 19 * (n - 1). The added 5
// lands inside a column: 12 + 19 * 27 + 5 = 530 is day 28. A result of 0 means no day was hit.
TEST_F(ViewStateTest, ClickPicksADayOfTheReportMonth)
{
    state.reportDate = BioDate{1999, 2, 10};
    EXPECT_EQ(DayAtChartPoint(state, 13, 100), 1);
    EXPECT_EQ(DayAtChartPoint(state, 12 + 19 * 27 + 5, 100), 28);
    EXPECT_EQ(DayAtChartPoint(state, 12 + 19 * 28 + 5, 100), 0);  // no 29 February 1999
    state.reportDate = BioDate{2000, 2, 10};
    EXPECT_EQ(DayAtChartPoint(state, 12 + 19 * 28 + 5, 100), 29);
    EXPECT_EQ(DayAtChartPoint(state, 12, 100), 0);  // on the edge, not inside
    EXPECT_EQ(DayAtChartPoint(state, 100, 312), 0);
    state.reportDate = BioDate{1998, 5, 20};  // birth month: not before day 10
    EXPECT_EQ(DayAtChartPoint(state, 12 + 19 * 8 + 5, 100), 0);
    EXPECT_EQ(DayAtChartPoint(state, 12 + 19 * 9 + 5, 100), 10);
    state.chartIdle = true;
    EXPECT_EQ(DayAtChartPoint(state, 12 + 19 * 9 + 5, 100), 0);
}

TEST(ChartGeometry, CurveStartsAtTheBirthDayOnTheZeroLine)
{
    const BioDate birth{1998, 5, 10};
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
        const auto vertices = CurveVertices(birth, BioDate{1998, 5, 20}, cycle, kScreenCurveFrame);
        ASSERT_FALSE(vertices.empty());
        // Day 10 starts nine columns in, 9 * 19 = 171 pixels from the left edge at 13, and y = 170
        // is the zero line.
        EXPECT_EQ(vertices.front(), (Vertex{13 + 171, 170}));
        EXPECT_EQ(vertices.back().x, 13 + 31 * 19);  // right edge of 31 May
        // Days 10 to 31 give 22 vertices, and the right edge of the last day adds one more, 23 in
        // all. The report day, 20, does not cut the curve short.
        EXPECT_EQ(vertices.size(), std::size_t(31 - 10 + 2));
    }
}

TEST(ChartGeometry, CurveOfAWholeMonthFollowsTheCycleLevels)
{
    const BioDate birth{1969, 5, 8};
    const auto vertices = CurveVertices(birth, BioDate{1999, 2, 1}, kPhysical, kScreenCurveFrame);
    ASSERT_EQ(vertices.size(), 29u);  // 28 days and the right edge
    // The distance is 10861 days, which leaves 5 after division by 23. The angle is then 19 * 5 *
    // 3.14 / 218, about 1.368, and the first y is int(170 - 110.7) = 59.
    const long first = DaysBetween(birth, BioDate{1999, 2, 1});
    // With H = 218 the screen curve is the level curve scaled to 113 pixels.
    const double angle = double(19 * (first % 23)) * 3.14 / 218.0;
    // Screen y grows downward, so a positive level is subtracted. The expected value depends on
    // 3.14 rather than a finer pi and on truncation to int; changing either can shift it by a
    // pixel.
    EXPECT_EQ(vertices[0].y, int(170 - 113 * std::sin(angle)));
    EXPECT_EQ(vertices[0].x, 13);
    EXPECT_EQ(vertices[28].x, 13 + 28 * 19);
}

// Bars are two pixels high per percent, so 95 gives 190. They are 100 wide and repeat every 141
// pixels, which leaves gaps of 41 and puts the fourth bar at 28 + 3 * 141 = 451.
TEST(ChartGeometry, BarHeights)
{
    const std::pair<int, int> cases[] = {{100, 200}, {0, 0}, {50, 100}, {95, 190}};
    for (int i = 0; i < 4; ++i) {
        const BarBox bar = ScreenBar(i, cases[i].first);
        EXPECT_EQ(bar.bottom - bar.top, cases[i].second);
        EXPECT_EQ(bar.left, 28 + 141 * i);
        EXPECT_EQ(bar.right - bar.left, 100);
    }
}

}  // namespace
