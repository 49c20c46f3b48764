// Tests of calendar dates as the biorhythm program keeps them, and all day counting.
#include "ritmex/BioDate.h"

#include <gtest/gtest.h>

using namespace ritmex;

namespace {

// Pins the calendar rules that the rest of the program counts with: day differences, stepping to
// the next day, month lengths, ordering, and the way from typed text to a date and back. The tests
// share no state and mostly run tables of literal cases. The entry checks return a result code and
// hand the date back through their second argument, changing the caller's text on the way. NextDay
// serves as an independent yardstick for DaysBetween.
struct DayCountCase {
    BioDate from;
    BioDate to;
    long days;
};

TEST(DaysBetween, CountsExactDaysWithTheFullLeapRule)
{
    // The 10470 is 28 years from 8 May 1969 to 8 May 1997, 28 * 365 + 7 leap days = 10227, plus
    // 243 days to 6 January 1998. The last case gives -365 and not -364 because 2000 has 366 days.
    const DayCountCase cases[] = {
        {{1969, 5, 8}, {1969, 5, 8}, 0},
        {{1999, 12, 31}, {2000, 1, 1}, 1},
        {{2000, 2, 28}, {2000, 3, 1}, 2},  // 29 February 2000 counts
        {{1900, 2, 28}, {1900, 3, 1}, 1},  // 1900 is a common year
        {{1996, 2, 28}, {1996, 3, 1}, 2},
        {{1969, 5, 8}, {1998, 1, 6}, 10470},
        {{1600, 1, 1}, {1601, 1, 1}, 366},  // 1600 is a leap year
        {{1999, 1, 15}, {1999, 3, 1}, 45},  // common year, from in January
        {{1969, 5, 8}, {1969, 3, 1}, -68},  // later `from` within a year is negative
        {{2000, 12, 31}, {2000, 1, 1}, -365},
    };
    for (const DayCountCase& c : cases)
        EXPECT_EQ(DaysBetween(c.from, c.to), c.days) << c.from.year << "-" << c.from.month << "-" << c.from.day
                                                     << " to " << c.to.year << "-" << c.to.month << "-" << c.to.day;
}

TEST(DaysBetween, AgreesWithStepwiseCountingOverCenturies)
{
    // Walking day by day with NextDay must give the same count as the
    // month-and-year arithmetic, across 1700, 1800, 1900 and 2000.
    const BioDate start{1699, 11, 20};
    BioDate day = start;
    // 120000 days reach the year 2028, so the walk passes three common century years and the leap
    // year 2000.
    for (long n = 1; n <= 120000; ++n) {
        day = NextDay(day);
        // A wrong leap rule first shows on 1 March, so that day is checked in each year walked;
        // the prime step 997 adds days scattered over the months. ASSERT stops at the first
        // mismatch, as an error would repeat at later checks.
        if (n % 997 == 0 || (day.month == 3 && day.day == 1)) {
            ASSERT_EQ(DaysBetween(start, day), n) << day.year << "-" << day.month << "-" << day.day;
        }
    }
}

TEST(NextDay, StepsOverMonthsYearsAndLeapDays)
{
    const std::pair<BioDate, BioDate> cases[] = {
        {{1998, 5, 8}, {1998, 5, 9}},
        {{1998, 4, 30}, {1998, 5, 1}},
        {{1998, 12, 31}, {1999, 1, 1}},
        {{2000, 2, 28}, {2000, 2, 29}},
        {{1999, 2, 28}, {1999, 3, 1}},
        {{1900, 2, 28}, {1900, 3, 1}},
        {{2000, 2, 29}, {2000, 3, 1}},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NextDay(in), out);
}

TEST(Calendar, LeapYearsValidDatesAndMonthSpan)
{
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(1996));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(1999));
    EXPECT_FALSE(IsValidDate({1900, 2, 29}));
    EXPECT_TRUE(IsValidDate({2000, 2, 29}));
    EXPECT_FALSE(IsValidDate({1990, 4, 31}));
    // Zero must be refused as a month or day because an empty day field is parsed to 0 and reaches
    // the calendar check.
    EXPECT_FALSE(IsValidDate({1990, 0, 1}));
    EXPECT_FALSE(IsValidDate({1990, 13, 1}));
    EXPECT_FALSE(IsValidDate({1990, 1, 0}));
    // The second argument is a factor per day: February 1999 at 19 gives 532, leap February 2000
    // gives 551, and a factor of 1 gives the plain month length.
    EXPECT_EQ(MonthSpan({1999, 2, 1}, 19), 28 * 19);
    EXPECT_EQ(MonthSpan({2000, 2, 1}, 19), 29 * 19);
    EXPECT_EQ(MonthSpan({2000, 12, 1}, 1), 31);
}

TEST(Calendar, OrderAndSameMonth)
{
    EXPECT_TRUE(DateNotAfter({1969, 5, 8}, {1969, 5, 8}));
    EXPECT_TRUE(DateNotAfter({1969, 5, 8}, {1969, 5, 9}));
    // In both refused pairs the later date has the smaller day number, so a comparison that does
    // not go by year, then month, then day fails here.
    EXPECT_FALSE(DateNotAfter({1969, 6, 1}, {1969, 5, 31}));
    EXPECT_FALSE(DateNotAfter({1970, 1, 1}, {1969, 12, 31}));
    EXPECT_TRUE(SameMonth({1969, 5, 1}, {1969, 5, 31}));
    EXPECT_FALSE(SameMonth({1969, 5, 1}, {1970, 5, 1}));
}

struct EntryCase {
    DateText text;
    int expected;
};

TEST(DateEntry, ChecksTextThenCalendarThenEarliestDate)
{
    const EntryCase cases[] = {
        {{"MAY", "8", "1969"}, kDateAccepted},
        {{"may", "8", "1969"}, kDateAccepted},  // month upper-cased first
        {{"FEB", "29", "1900"}, kDateNoSuchDate},
        {{"FEB", "29", "2000"}, kDateAccepted},
        {{"FEB", "29", "1996"}, kDateAccepted},
        {{"APR", "31", "1990"}, kDateNoSuchDate},
        {{"MAY", "8", "69"}, kDateBadText},  // fewer than four digits
        {{"MAY", "8", "19a9"}, kDateBadText},
        {{"MAI", "8", "1969"}, kDateBadText},
        {{"MAY", "x", "1969"}, kDateBadText},
        {{"MAY", "", "1969"}, kDateNoSuchDate},  // empty day parses to 0
        {{"MAY", "  ", "1969"}, kDateNoSuchDate},
        {{"DEC", "31", "1599"}, kDateTooEarly},
        {{"JAN", "1", "1600"}, kDateAccepted},
        {{"JAN", "1", "0000"}, kDateTooEarly},
        {{"JAN", "1", "19690"}, kDateBadText},  // longer than the year field
        {{"JAN", "123", "1969"}, kDateBadText},
    };
    // The cases are copied because the check upper-cases the month inside the text it is given,
    // and the table is const.
    for (EntryCase c : cases) {
        BioDate date;
        EXPECT_EQ(CheckDateEntry(c.text, date), c.expected) << c.text.month << " " << c.text.day << " " << c.text.year;
    }
}

TEST(DateEntry, ParsesTheAcceptedDate)
{
    DateText text{"may", " 8", "1969"};
    BioDate date;
    ASSERT_EQ(CheckDateEntry(text, date), kDateAccepted);
    EXPECT_EQ(date, (BioDate{1969, 5, 8}));
    EXPECT_EQ(text.month, "MAY");
}

TEST(MonthEntry, TakesTheMonthsLastDay)
{
    // The day text is left empty in these cases: a month entry supplies its own day.
    struct Case {
        DateText text;
        int expected;
        BioDate date;
    };
    const Case cases[] = {
        {{"FEB", "", "1999"}, kMonthAccepted, {1999, 2, 28}},
        {{"FEB", "", "2000"}, kMonthAccepted, {2000, 2, 29}},
        {{"APR", "", "1998"}, kMonthAccepted, {1998, 4, 30}},
        {{"DEC", "", "1599"}, kMonthTooEarly, {1599, 12, 31}},
        {{"XYZ", "", "1999"}, kMonthBadText, {}},
        {{"FEB", "", "99"}, kMonthBadText, {}},
    };
    for (Case c : cases) {
        BioDate date;
        EXPECT_EQ(CheckMonthEntry(c.text, date), c.expected) << c.text.month << " " << c.text.year;
        // The date is compared even for a month that is too early, since it is filled in before
        // that refusal. After bad text its content is not part of the contract.
        if (c.expected != kMonthBadText) {
            EXPECT_EQ(date, c.date);
        }
        // The day text is set to "1" whatever the result, bad text included.
        EXPECT_EQ(c.text.day, "1");
    }
}

TEST(DateText, FormatsAndShowsDates)
{
    // DateToString pads the day to two columns, while FormatDateText gives the bare "5" that goes
    // into an edit field.
    EXPECT_EQ(DateToString({1969, 5, 8}), "MAY  8 1969");
    EXPECT_EQ(DateToString({1599, 12, 31}), "DEC 31 1599");
    const DateText text = FormatDateText({2000, 1, 5});
    EXPECT_EQ(text, (DateText{"JAN", "5", "2000"}));
    // A damaged month never reads outside the month table.
    EXPECT_EQ(FormatDateText({2000, 13, 5}).month, "");
}

}  // namespace
