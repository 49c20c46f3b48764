// Tests of the arithmetic of the four biorhythm cycles.
#include "ritmex/Cycles.h"
#include "ritmex/Texts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ritmex;

namespace {

// Pins the path from a count of lived days to what the user sees: the count is reduced to a day
// within each cycle, and that day gives a level, a phase text, a picture and a sound. A second
// path turns the days between two births into a percentage per cycle and then into a worded band.
// Expected values are mostly literals, so the program's own rounding is held and not the
// mathematically exact curve.
TEST(CycleLevel, PhysicalLevelsForEveryDayOfTheCycle)
{
    // 3.14 rather than pi, the half period 11 rather than 11.5, truncation.
    const int expected[23] = {0,   28,  54,  75,  90,  98,  98,  91,  75,  54,  28, 0,
                              -28, -53, -75, -90, -98, -99, -91, -75, -54, -28, 0};
    // The table fits 100 * sin(3.14 * day / 11), cut toward zero. Day 2 gives 54.04 and so 54, but
    // day 13 gives -53.9 and so -53; that is why the two halves are not mirror images. Day 22
    // gives -0.3, which becomes 0.
    for (int day = 0; day < 23; ++day) EXPECT_EQ(CycleLevel(day, 23), expected[day]) << "day " << day;
}

TEST(CycleLevel, WorkedValuesOfTheOtherCycles)
{
    // The half periods here are 14, 16 and 19. Day 7 of 28 is sin(1.57), a hair below 1, so
    // truncation makes the peak 99 and not 100; code that tests for a top level must allow for
    // that.
    const struct {
        int day;
        int period;
        int level;
    } cases[] = {
        {7, 28, 99},
        {14, 28, 0},
        {8, 33, 99},
        {16, 33, 0},
        {9, 38, 99},
        {10, 38, 99},
        {19, 38, 0},
        {30, 38, -97},
    };
    for (const auto& c : cases) EXPECT_EQ(CycleLevel(c.day, c.period), c.level) << c.day << " of " << c.period;
}

TEST(CycleDay, IsTheDayCountModuloThePeriod)
{
    // 10470 = 455 * 23 + 5 and 275 * 38 + 20. A full period, such as 28 days of the emotional
    // cycle, returns to day 0.
    EXPECT_EQ(CycleDay(10470, kPhysical), 5);
    EXPECT_EQ(CycleDay(10470, kIntuitional), 20);
    EXPECT_EQ(CycleDay(0, kEmotional), 0);
    EXPECT_EQ(CycleDay(28, kEmotional), 0);
}

TEST(ClassifyPhase, PhaseRangesOfEachCycle)
{
    // cycle, first and last day of a range, string id
    const struct {
        // The ranges of a cycle join without gaps up to its last day, which shares string 4 with
        // day 0. Day 0 of the other three cycles is covered by the next test.
        int cycle, first, last, id;
    } ranges[] = {
        {kPhysical, 0, 0, 4},        {kPhysical, 1, 3, 12},      {kPhysical, 4, 6, 6},
        {kPhysical, 7, 9, 13},       {kPhysical, 10, 12, 5},     {kPhysical, 13, 15, 14},
        {kPhysical, 16, 18, 7},      {kPhysical, 19, 21, 15},    {kPhysical, 22, 22, 4},
        {kEmotional, 1, 5, 12},      {kEmotional, 6, 7, 6},      {kEmotional, 8, 12, 13},
        {kEmotional, 13, 14, 5},     {kEmotional, 15, 19, 14},   {kEmotional, 20, 21, 7},
        {kEmotional, 22, 26, 15},    {kEmotional, 27, 27, 4},    {kIntellectual, 1, 6, 12},
        {kIntellectual, 7, 8, 6},    {kIntellectual, 9, 14, 13}, {kIntellectual, 15, 17, 5},
        {kIntellectual, 18, 23, 14}, {kIntellectual, 24, 25, 7}, {kIntellectual, 26, 31, 15},
        {kIntellectual, 32, 32, 4},  {kIntuitional, 1, 7, 12},   {kIntuitional, 8, 10, 6},
        {kIntuitional, 11, 17, 13},  {kIntuitional, 18, 19, 5},  {kIntuitional, 20, 26, 14},
        {kIntuitional, 27, 29, 7},   {kIntuitional, 30, 36, 15}, {kIntuitional, 37, 37, 4},
    };
    for (const auto& r : ranges)
        for (int day = r.first; day <= r.last; ++day)
            EXPECT_EQ(ClassifyPhase(r.cycle, day), r.id) << kCycleNames[r.cycle] << " day " << day;
}

TEST(ClassifyPhase, WorkedDaysAndTheirTexts)
{
    for (int cycle = 0; cycle < kCycleCount; ++cycle)
        EXPECT_EQ(Text(ClassifyPhase(cycle, 0)), "WARNING !  Zero day vicinity ");
    EXPECT_EQ(Text(ClassifyPhase(kPhysical, 11)), "WARNING ! Critical day vicinity");
    // The critical days 10 to 12 surround the middle of the physical cycle, where the level passes
    // through zero on its way down.
    EXPECT_EQ(CycleLevel(11, 23), 0);
    EXPECT_EQ(Text(ClassifyPhase(kPhysical, 5)), "Very high level !");
    EXPECT_EQ(Text(ClassifyPhase(kEmotional, 3)), "Active phase (increasing)");
}

TEST(Compatibility, PersonsBornTheSameDayOrDaysApart)
{
    EXPECT_EQ(Compatibility({1969, 5, 8}, {1969, 5, 8}), (std::array<int, 4>{100, 100, 100, 100}));
    // 14 days are half of the emotional period, hence 0. For the physical cycle |100 - 200 * 14 /
    // 23| = 21.7, shown as 22.
    const auto fourteen = Compatibility({1969, 5, 8}, {1969, 5, 22});
    EXPECT_EQ(fourteen[kEmotional], 0);
    EXPECT_EQ(fourteen[kPhysical], 22);
    const auto seven = Compatibility({1969, 5, 15}, {1969, 5, 8});  // either order
    EXPECT_EQ(seven[kPhysical], 39);
    EXPECT_EQ(seven[kEmotional], 50);
    // Across years and whole periods.
    // 10470 days: cycle days 5, 26, 9 and 20.
    EXPECT_EQ(Compatibility({1969, 5, 8}, {1998, 1, 6}), (std::array<int, 4>{57, 86, 46, 5}));
    EXPECT_EQ(CompatibilityPercent(kIntuitional, 19), 0);
    EXPECT_EQ(CompatibilityPercent(kIntellectual, 16), 3);
    // A day equal to the whole period is accepted too and counts as full agreement, like day 0.
    EXPECT_EQ(CompatibilityPercent(kIntellectual, 33), 100);
}

TEST(Compatibility, PhysicalAndEmotionalTablesFollowTheirRule)
{
    // |100 - 200 d / P| to the nearest whole number, for every entry.
    for (int cycle : {kPhysical, kEmotional}) {
        // The rule is asserted for these two tables only. For day 9 of the intellectual cycle it
        // would give 45.45, rounded to 45, whereas the test above expects 46, so that table cannot
        // be replaced by this formula.
        const int period = kCyclePeriods[cycle];
        for (int d = 0; d < period; ++d)
            EXPECT_EQ(CompatibilityPercent(cycle, d), int(std::lround(std::fabs(100.0 - 200.0 * d / period))))
                << kCycleNames[cycle] << " " << d;
    }
}

TEST(CompatibilityBand, BandEdges)
{
    // The upper edges 10, 30, 70 and 90 belong to the lower band.
    const std::pair<int, const char*> cases[] = {
        {0, "Very low"},
        {10, "Very low"},
        {11, "Low"},
        {30, "Low"},
        {31, "Medium"},
        {70, "Medium"},
        {71, "High"},
        {90, "High"},
        {91, "Very high"},
        {100, "Very high"},
    };
    for (const auto& [percent, text] : cases) EXPECT_EQ(Text(CompatibilityBand(percent)), text) << percent;
}

TEST(ReportCycles, LivedDaysAndCycleDays)
{
    const ReportValues values = ComputeReportCycles({1969, 5, 8}, {1998, 1, 6});
    EXPECT_EQ(values.livedDays, 10470);
    EXPECT_EQ(values.cycleDays, (std::array<int, 4>{5, 26, 9, 20}));
    // On the day of birth itself nothing has been lived yet and the four cycles stand at day 0.
    const ReportValues birthday = ComputeReportCycles({1969, 5, 8}, {1969, 5, 8});
    EXPECT_EQ(birthday.livedDays, 0);
    EXPECT_EQ(birthday.cycleDays, (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace

#include "ritmex/PhaseMedia.h"

namespace {

TEST(PhaseMedia, PicturesAndSoundsOfThePhases)
{
    // The high and low phases have a picture of their own for each cycle, which is why the table
    // lists four of both. The rising and falling phases have an empty sound name.
    const struct {
        int cycle, day;
        const char* picture;
        const char* sound;
    } cases[] = {
        {kPhysical, 0, "IDB_ZERO", "IDW_ATTENTIO"},
        {kPhysical, 5, "IDB_MUSCLE", "IDW_GREAT"},
        {kEmotional, 3, "IDB_ACTIVEU", ""},
        {kEmotional, 7, "IDB_VIC", "IDW_GREAT"},
        {kIntellectual, 8, "IDB_IDEA", "IDW_GREAT"},
        {kIntuitional, 9, "IDB_HIGHEST", "IDW_GREAT"},
        {kPhysical, 17, "IDB_PLOW", "IDW_BAD"},
        {kEmotional, 21, "IDB_MAD", "IDW_BAD"},
        {kIntellectual, 24, "IDB_ILOW", "IDW_BAD"},
        {kIntuitional, 28, "IDB_LOWEST", "IDW_BAD"},
        {kPhysical, 11, "IDB_CRITICAL", "IDW_ATTENTIO"},
        {kPhysical, 8, "IDB_ACTIVED", ""},
        {kPhysical, 14, "IDB_PASSIVED", ""},
        {kPhysical, 20, "IDB_PASSIVEU", ""},
    };
    for (const auto& c : cases) {
        // The picture needs the cycle as well as the phase code; the sound depends on the code
        // alone.
        const int code = PhaseCode(c.cycle, c.day);
        EXPECT_EQ(PictureForPhase(c.cycle, code), c.picture) << kCycleNames[c.cycle] << " " << c.day;
        EXPECT_EQ(SoundForPhase(code), c.sound) << kCycleNames[c.cycle] << " " << c.day;
    }
}

}  // namespace
