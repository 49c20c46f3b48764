// Tests of the date-time type: days since 30.12.1899 (day 0), the time of day as the fraction (0.5
// = noon).
#include "platform/base/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "platform/base/Errors.h"

namespace {

// Checks the calendar and clock functions from several sides: fixed tables of known serials, walks
// across the whole range that encode what was decoded, and a comparison with std::chrono. Whole
// days are compared as exact doubles. The tests don't depend on each other's results, but the
// clock test changes a process-wide setting and has to put it back.
struct DateCase {
    int year, month, day;
    double serial;
};

TEST(Dates, EncodeGivesDaysSince30December1899)
{
    // The serials fix both the origin and the leap rule. 1.1.1900 is 2, January adds 31 and
    // February 28, so 1.3.1900 is 61; a 29.2.1900 would make it 62. -693593 and 2958465 are the
    // first and last day the type accepts.
    const DateCase cases[] = {
        {1899, 12, 30, 0},
        {1899, 12, 31, 1},
        {1900, 1, 1, 2},
        {1900, 3, 1, 61},
        {2000, 1, 1, 36526},
        {2024, 2, 29, 45351},
        {1899, 12, 29, -1},
        {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial) << c.day << "." << c.month << "." << c.year;
        int y, m, d;
        DecodeDate(c.serial, y, m, d);
        // Packing the parts into one number compares them at once: 29.2.2024 becomes 20240229.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.serial;
    }
}

TEST(Dates, DatesThatDoNotExistRaiseConvertError)
{
    // The rows sit just past a limit: day 29 in two kinds of common year, months 0 and 13, days 0
    // and 32, years 0 and 10000.
    const int cases[][3] = {
        {2024, 2, 30},
        {2023, 2, 29},
        {1900, 2, 29},
        {2024, 4, 31},
        {2024, 13, 1},
        {2024, 0, 1},
        {2024, 1, 0},
        {2024, 1, 32},
        {0, 1, 1},
        {10000, 1, 1},
        {-5, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(EncodeDate(c[0], c[1], c[2]), EConvertError) << c[2] << "." << c[1] << "." << c[0];
        // 123 is a marker: the Try form must leave its output as it was when it fails.
        TDateTime value = 123;
        EXPECT_FALSE(TryEncodeDate(c[0], c[1], c[2], value));
        EXPECT_EQ(value, 123);
    }
}

TEST(Dates, EveryDayRoundTripsThroughDecode)
{
    // Steps of 97 days take 37651 samples from the range. 97 is not a multiple of 7 or of a
    // month's length, so the samples move through weekdays and days of the month.
    for (long day = -693593; day <= 2958465; day += 97) {
        int y, m, d;
        DecodeDate(day, y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), day);
    }
}

TEST(Dates, AgreeWithTheStandardLibraryCalendar)
{
    using namespace std::chrono;
    // The standard calendar extends the Gregorian rules back to year 1, so agreement here means
    // that DecodeDate does the same.
    const sys_days epoch = year{1899} / December / 30;
    for (long day = -693593; day <= 2958465; day += 89) {
        const year_month_day ymd{epoch + days{day}};
        int y, m, d;
        DecodeDate(day, y, m, d);
        ASSERT_EQ(y, static_cast<int>(ymd.year())) << day;
        ASSERT_EQ(m, static_cast<int>(static_cast<unsigned>(ymd.month()))) << day;
        ASSERT_EQ(d, static_cast<int>(static_cast<unsigned>(ymd.day()))) << day;
        // c_encoding counts Sunday as 0 to Saturday as 6, hence the 1 added to match DayOfWeek.
        ASSERT_EQ(DayOfWeek(day), static_cast<int>(weekday{sys_days{ymd}}.c_encoding()) + 1) << day;
    }
}

TEST(Dates, ValuesOutsideTheYearsRaiseRangeError)
{
    int y, m, d;
    // One day beyond either end must fail. NaN compares false with both limits, and 1e300 fits no
    // integer type, so the range check has to catch them before a conversion.
    for (double v : {-693594.0, 2958466.0, std::nan(""), 1e300}) EXPECT_THROW(DecodeDate(v, y, m, d), ERangeError) << v;
}

TEST(Dates, LeapYearsAndMonthLengths)
{
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2023, 2), 28);
    EXPECT_EQ(DaysInAMonth(2023, 4), 30);
    // A bad month is a range error here, while EncodeDate reports it as a convert error.
    EXPECT_THROW(DaysInAMonth(2023, 13), ERangeError);
}

TEST(Dates, DayOfWeekCountsFromSunday)
{
    EXPECT_EQ(DayOfWeek(0), 7);                       // 30.12.1899 was a Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 1)), 2);  // Monday
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 20)), 1);
    // The day is the whole part cut towards zero: -1.25 belongs to day -1. Rounding down would
    // give day -2, a Thursday.
    EXPECT_EQ(DayOfWeek(-1.25), 6);  // 29.12.1899, a Friday
    // DayOfTheWeek counts from Monday as 1 to Sunday as 7, so the same two dates give 2 and 1
    // above but 1 and 7 here.
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 1, 1)), 1);
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2026, 12, 20)), 7);
}

TEST(Times, EncodeAndDecode)
{
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    int h, n, s, ms;
    // The last millisecond of the day has no exact binary fraction, so decoding must round;
    // cutting off could show 998.
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
    const int bad[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : bad) EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
}

TEST(Times, FractionsRoundToTheMillisecondAndCarryIntoTheDate)
{
    int y, m, d, h, n, s, ms;
    // This is less than a thousandth of a millisecond before midnight. It rounds up to 24:00,
    // which must become 0:00 on the next day, 31.12.1899.
    DecodeDateTime(0.99999999999, y, m, d, h, n, s, ms);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(h + n + s + ms, 0);
    // A negative value: the date counts back, the time forward from that midnight.
    DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    EXPECT_EQ(h, 6);
    // Before day 0 the time is subtracted from the date: -1 and 0.25 give -1.25. Adding them would
    // give -0.75, which is 18:00 on day 0.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    EXPECT_EQ(DateOf(45351.75), 45351);
    EXPECT_EQ(TimeOf(45351.75), 0.75);
}

TEST(Dates, IncMonthKeepsTheDayWhereTheMonthHasIt)
{
    struct Case {
        int y, m, d, months, ey, em, ed;
    };
    // A day the target month lacks becomes its last day, so 31.1.2024 plus one month is 29.2.2024.
    // Steps may be negative and cross years: 13 months back from January 2024 is December 2022.
    const Case cases[] = {
        {2024, 1, 31, 1, 2024, 2, 29},
        {2023, 1, 31, 1, 2023, 2, 28},
        {2024, 3, 31, -1, 2024, 2, 29},
        {2024, 12, 15, 1, 2025, 1, 15},
        {2024, 1, 15, -13, 2022, 12, 15},
        {2024, 5, 31, 0, 2024, 5, 31},
        {2024, 2, 29, 12, 2025, 2, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncMonth(EncodeDate(c.y, c.m, c.d), c.months), EncodeDate(c.ey, c.em, c.ed))
            << c.d << "." << c.m << "." << c.y << " + " << c.months;
    // Without a count the step is one month, and the time of day is carried over.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15) + 0.5), EncodeDate(2024, 2, 15) + 0.5);
    EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28));
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), ERangeError);
}

TEST(Clock, FixedNowForTests)
{
    SetFixedNow(EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0));
    EXPECT_EQ(Date(), EncodeDate(2024, 3, 5));
    EXPECT_EQ(Time(), EncodeTime(14, 30, 0, 0));
    // The fixed time holds for the whole process; without this reset, later tests would go on
    // seeing 5.3.2024.
    SetFixedNow(std::nullopt);
    const TDateTime now = Now();
    EXPECT_GT(now, EncodeDate(2020, 1, 1));
    EXPECT_EQ(Date(), std::floor(Now()));
}

}  // namespace
