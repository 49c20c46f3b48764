// Tests of dates and times to text and back.
#include "platform/base/DateFormat.h"

#include <gtest/gtest.h>

#include "platform/base/Errors.h"

namespace {

// Checks dates and times written by picture strings and read back under Croatian and English
// settings. One fixed moment with different day, month, hour and minute numbers feeds the picture
// tests, so a swapped field shows in the text. The reading tests compare with values built by
// EncodeDate and EncodeTime, whose sum is a date with its time of day. Reading a short or missing
// year depends on the current date, so the fixture pins the clock around each test.
class DateText : public ::testing::Test {
protected:
    // Half a day is added to the date, so the clock stands at noon. The expected years in
    // StrToDateReadsTheRegionalOrder hold only for a current year of 2026.
    void SetUp() override { SetFixedNow(EncodeDate(2026, 6, 15) + 0.5); }
    // TearDown also runs after a fatal assertion, so the pinned time does not reach the next test.
    void TearDown() override { SetFixedNow(std::nullopt); }

    TFormatSettings hr = TFormatSettings::Croatian();
    TFormatSettings en = TFormatSettings::English();
    // Tuesday 5 March 2024, 14:07:09.045
    TDateTime moment = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
};

struct PictureCase {
    const char* picture;
    const char* expected;
};

TEST_F(DateText, CroatianPictures)
{
    // The letters mm mean the month unless an hour comes just before them, so "dd/mm/yyyy" gives
    // 03 and "hh:mm:ss.zzz" gives 07. Text in quotes is copied as it stands: without them the d in
    // "dana" would be read as a day.
    const PictureCase cases[] = {
        {"dd.MM.yyyy", "05.03.2024"},
        {"d.M.yyyy", "5.3.2024"},
        {"MM'/'dd'/'yy", "03/05/24"},
        {"dd/mm/yyyy", "05.03.2024"},  // "/" is the regional date separator
        {"dddd, d. mmmm yyyy.", "utorak, 5. ožujak 2024."},
        {"ddd mmm", "uto ožu"},
        {"MMMM, YYYY", "ožujak, 2024"},
        {"hh:nn:ss", "14:07:09"},
        {"h:mm", "14:07"},  // m right after h is the minute
        {"hh:mm:ss.zzz", "14:07:09.045"},
        {"ddddd", "05.03.2024"},
        {"dddddd", "05.ožujak.2024"},
        {"c", "05.03.2024 14:07:09"},
        {"\"Ispisano:\" dd.mm.yyyy", "Ispisano: 05.03.2024"},
        {"yy", "24"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"d \"dana\"", "5 dana"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.picture, moment, hr), c.expected) << c.picture;
    // At midnight the picture "c" leaves the time out and gives the date alone.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5), hr), "05.03.2024");
    EXPECT_EQ(DateToStr(moment, hr), "05.03.2024");
    EXPECT_EQ(TimeToStr(moment, hr), "14:07:09");
}

TEST_F(DateText, EnglishPicturesAndTheTwelveHourClock)
{
    // With "am/pm" the case follows the picture, so small letters give "pm".
    const PictureCase cases[] = {
        {"h:nn am/pm", "2:07 pm"},
        {"hh:nn AM/PM", "02:07 PM"},
        {"hh:nn AMPM", "02:07 PM"},
        {"h a/p", "2 p"},
        {"mmmm d, yyyy", "March 5, 2024"},
        {"dddd", "Tuesday"},
        {"ddddd", "3/5/2024"},
        {"c", "3/5/2024 2:07:09 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.picture, moment, en), c.expected) << c.picture;
    // The twelve-hour clock has no hour 0: half past midnight is 12:30 AM, and 12:05 after noon is
    // PM. A small "ampm" still gives capitals, unlike "am/pm".
    EXPECT_EQ(FormatDateTime("h:nn ampm", EncodeTime(0, 30, 0, 0), en), "12:30 AM");
    EXPECT_EQ(FormatDateTime("h:nn ampm", EncodeTime(12, 5, 0, 0), en), "12:05 PM");
}

TEST_F(DateText, StrToDateReadsTheRegionalOrder)
{
    struct Case {
        const char* text;
        int y, m, d;
    };
    // With 2026 as the current year, two digits fall between 1976 and 2075. So 76 is read as 1976,
    // 75 as 2075 and 0 as 2000.
    const Case cases[] = {
        {"05.03.2024", 2024, 3, 5},
        {"5.3.2024", 2024, 3, 5},
        {" 5.3.2024 ", 2024, 3, 5},
        {"29.02.2024", 2024, 2, 29},
        {"31.12.9999", 9999, 12, 31},
        {"1.1.0001", 1, 1, 1},
        {"5.3.24", 2024, 3, 5},  // two-digit years land within 50 years back and 49 ahead of 2026
        {"5.3.76", 1976, 3, 5},
        {"5.3.75", 2075, 3, 5},
        {"5.3.0", 2000, 3, 5},
        {"5.3", 2026, 3, 5},  // no year: the current one
    };
    for (const auto& c : cases) EXPECT_EQ(StrToDate(c.text, hr), EncodeDate(c.y, c.m, c.d)) << c.text;
    EXPECT_EQ(StrToDate("3/5/2024", en), EncodeDate(2024, 3, 5));
}

TEST_F(DateText, BadDatesRaiseConvertErrorAndChangeNothing)
{
    // Having digits in the right places is not enough: 29.02.2023 fails because that year has no
    // such day. A date may leave out the year, as "5.3" does above, but "05.03." with its open
    // separator is refused, and so is a time after the date.
    const char* cases[] = {
        "31.02.2024",  "29.02.2023", "32.01.2024",  "00.01.2024",
        "01.13.2024",  "01.00.2024", "01.01.10000", "01.01.00000",
        "abc",         "",           "   ",         "5/3/2024",
        "05.03.2024x", "05.03.",     "05.",         "1.1.2024 12:00",
        "1..2024",     "-1.1.2024",  "1.1.2024.",   "1234567890.1.2024",
        "1,1,2024",
    };
    for (const char* text : cases) {
        EXPECT_THROW(StrToDate(text, hr), EConvertError) << text;
        // The 7 must survive, so a failed TryStrToDate writes nothing, not even a partly read
        // date.
        TDateTime value = 7;
        EXPECT_FALSE(TryStrToDate(text, value, hr)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}

TEST_F(DateText, StrToTime)
{
    // Values are compared for exact equality, so the reader has to arrive at the very same
    // fraction of a day as EncodeTime. A lone "14" is a full hour, and "12:00 AM" is 0.
    const std::pair<const char*, TDateTime> good[] = {
        {"14:07", EncodeTime(14, 7, 0, 0)},
        {"14:07:09", EncodeTime(14, 7, 9, 0)},
        {"14", EncodeTime(14, 0, 0, 0)},
        {"2:07 PM", EncodeTime(14, 7, 0, 0)},
        {"12:00 AM", 0},
        {"12:30 pm", EncodeTime(12, 30, 0, 0)},
        {"0:00:01.250", EncodeTime(0, 0, 1, 250)},
    };
    for (const auto& [text, value] : good) EXPECT_EQ(StrToTime(text, hr), value) << text;
    // With AM or PM the hour must lie between 1 and 12, so "13 PM" and "0 AM" fail although 13 and
    // 0 are valid hours without them. Four digits of milliseconds are refused, not cut.
    for (const char* text : {"24:00", "12:60", "13 PM", "0 AM", "x", "", "12:", "12:00:00.1234", "12.30"})
        EXPECT_THROW(StrToTime(text, hr), EConvertError) << text;
}

TEST_F(DateText, StrToDateTime)
{
    EXPECT_EQ(StrToDateTime("05.03.2024 14:07:09", hr), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(StrToDateTime("05.03.2024", hr), EncodeDate(2024, 3, 5));
    // A time without a date gives just the fraction, with day 0 as its whole part.
    EXPECT_EQ(StrToDateTime("14:07", hr), EncodeTime(14, 7, 0, 0));
    EXPECT_EQ(StrToDateTime("3/5/2024 2:07:09 PM", en), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    for (const char* text : {"05.03.2024 25:00", "31.02.2024 10:00", "05.03.2024 10:00 x", "sutra"})
        EXPECT_THROW(StrToDateTime(text, hr), EConvertError) << text;
}

TEST_F(DateText, TextRoundTrips)
{
    for (const TFormatSettings* s : {&hr, &en}) {
        // The step of 1009 days keeps this to about 3,600 dates, spread over different days and
        // months. Years far outside 1976 to 2075 come back unchanged only if DateToStr writes them
        // in full.
        for (long day = -693593; day <= 2958465; day += 1009)
            ASSERT_EQ(StrToDate(DateToStr(day, *s), *s), day) << DateToStr(day, *s);
        // The milliseconds are zero because the text stops at seconds; any others would be lost on
        // the way.
        const TDateTime t = EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 58, 0);
        EXPECT_EQ(StrToDateTime(DateTimeToStr(t, *s), *s), t);
    }
}

}  // namespace
