// Tests of good and bad days of a person: days when three or more cycles stand near their top, or
// when every cycle is at its low or crossing zero.
#include "ritmex/GoodBadDays.h"

#include <gtest/gtest.h>

using namespace ritmex;

namespace {

using Levels = std::array<int, kCycleCount>;

TEST(GoodAndBadLevels, ThresholdsOfTheTests)
{
    const struct {
        Levels levels;
        bool good;
        bool bad;
    } cases[] = {
        {{97, 98, 99, 0}, true, false},     // three at the top
        {{97, 98, 99, 99}, true, false},    // four
        {{97, 98, 96, 50}, false, false},   // exactly two
        {{-98, -99, 50, 60}, false, true},  // physical and emotional low: bad whatever else
        {{0, -97, -98, 1}, false, true},    // every cycle low or at zero
        {{0, -97, -98, 16}, false, false},  // the intuitional one is neither
        {{-1, 1, 0, -99}, false, true},
        {{-98, 0, 2, -99}, false, false},  // 2 is not a zero crossing
        {{-96, -99, -99, -99}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsGoodLevels(c.levels), c.good)
            << c.levels[0] << " " << c.levels[1] << " " << c.levels[2] << " " << c.levels[3];
        EXPECT_EQ(IsBadLevels(c.levels), c.bad)
            << c.levels[0] << " " << c.levels[1] << " " << c.levels[2] << " " << c.levels[3];
    }
}

BioDate advance(BioDate day, long n)
{
    for (long i = 0; i < n; ++i) day = NextDay(day);
    return day;
}

// The first day after `from` that passes the test.
BioDate firstPassing(const BioDate& birth, BioDate from, DayKind kind)
{
    for (;;) {
        from = NextDay(from);
        if (kind == DayKind::Good ? IsGoodDay(birth, from) : IsBadDay(birth, from)) return from;
    }
}

TEST(ScanDays, ListsEveryPassingDayAfterTheStartInOrder)
{
    const BioDate birth{1969, 5, 8};
    const BioDate start{1998, 1, 6};
    for (DayKind kind : {DayKind::Good, DayKind::Bad}) {
        std::vector<BioDate> list;
        const int count = ScanDays(birth, start, kScanDays, kind, list);
        ASSERT_EQ(count, int(list.size()));
        ASSERT_GT(count, 0);
        std::vector<BioDate> expected;
        BioDate day = start;
        for (int i = 0; i < kScanDays; ++i) {
            day = NextDay(day);
            const long n = DaysBetween(birth, day);
            const Levels levels = CycleLevels(n);
            if (kind == DayKind::Good ? IsGoodLevels(levels) : IsBadLevels(levels)) expected.push_back(day);
        }
        EXPECT_EQ(list, expected);
    }
}

TEST(ScanDays, SkipsTheStartAndEndsOnTheLastDayExamined)
{
    const BioDate birth{1969, 5, 8};
    const BioDate good = firstPassing(birth, BioDate{1990, 1, 1}, DayKind::Good);

    std::vector<BioDate> fromGood;
    ScanDays(birth, good, 1, DayKind::Good, fromGood);
    EXPECT_TRUE(fromGood.empty() || !(fromGood.front() == good));

    // Start 1825 days before a good day: that day is the last one examined.
    const BioDate later = firstPassing(birth, advance(good, kScanDays), DayKind::Good);
    const long gap = DaysBetween(good, later);
    const BioDate start = advance(good, gap - kScanDays);
    std::vector<BioDate> list;
    ScanDays(birth, start, kScanDays, DayKind::Good, list);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), later);
    std::vector<BioDate> oneShort;
    ScanDays(birth, start, kScanDays - 1, DayKind::Good, oneShort);
    EXPECT_TRUE(oneShort.empty() || !(oneShort.back() == later));
}

}  // namespace
