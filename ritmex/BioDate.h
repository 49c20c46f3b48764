#pragma once
// Calendar dates as the biorhythm program keeps them, and all day counting:
// leap years, validity, the three-field date text the date dialogs exchange,
// the exact day count between two dates and the next-day step.

#include <cstdint>
#include <string>

namespace ritmex {

// A calendar date: full year, month 1..12, day of month 1..31. No time.
struct BioDate {
    std::uint32_t year = 0;
    std::uint32_t month = 0;
    std::uint32_t day = 0;
    bool operator==(const BioDate&) const = default;
};

// A date as the user edits it: the month abbreviation, the day and the year
// as typed. All three empty is the empty state.
struct DateText {
    std::string month;
    std::string day;
    std::string year;
    bool operator==(const DateText&) const = default;
};

// Month-length table, February held as 29 (corrected where a year is known).
extern const int kMonthTable[12];
// "JAN" .. "DEC": the items of every month combo box.
extern const char* const kMonthAbbreviations[12];
// "January" .. "December" for chart and page titles ("Jun" is three letters).
extern const char* const kMonthNames[12];

// The earliest date any dialog accepts.
constexpr BioDate kEarliestDate{1600, 1, 1};

bool IsLeapYear(std::uint32_t year);
// Days in the month of that year (February 28 or 29); 0 for a month outside 1..12.
int DaysInMonth(std::uint32_t year, std::uint32_t month);
bool IsValidDate(const BioDate& date);
// A date the day arithmetic can work on: valid and from the earliest date to year 9999.
bool IsUsableDate(const BioDate& date);

// Upper-cases the text in place; returns its length.
std::size_t UpperCaseText(std::string& text);
// Upper-cases the month text, then checks the three fields' form.
bool IsValidDateText(DateText& text);
// Upper-cases the month text and reads the three numbers (month left as it
// was when no abbreviation matches).
void ParseDateText(DateText& text, BioDate& date);
// Month abbreviation and the numbers without leading zeros; an impossible
// month gives an empty month text.
DateText FormatDateText(const BioDate& date);
// "MAY  8 1969", "DEC 31 1599".
std::string DateTextToString(const DateText& text);
// DateTextToString of FormatDateText.
std::string DateToString(const BioDate& date);

bool DateNotAfter(const BioDate& a, const BioDate& b);
bool SameMonth(const BioDate& a, const BioDate& b);
BioDate GetToday();
// Days from `from` to `to`: 0 for the same day, negative when `from` is later
// in the same year.
long DaysBetween(const BioDate& from, const BioDate& to);
BioDate NextDay(const BioDate& date);
// Days of the date's month times unit: the width of a month on a chart.
int MonthSpan(const BioDate& date, int unit);

// The string id that a typed date earns, checked in the fixed order text,
// calendar, earliest date; 0 when accepted (the parsed date is in `date`).
enum DateCheck : int {
    kDateAccepted = 0,
    kDateBadText = 1,     // "Sorry, incorrect input. (format ex: MAY 8 1969)"
    kDateNoSuchDate = 2,  // "There's no such date !"
    kDateTooEarly = 51,   // "Date must be later than: DEC 31 1599"
};
int CheckDateEntry(DateText& text, BioDate& date);

// The month dialog's check: the day text becomes "1", the result's day the
// month's last day. 0, or 60 (bad text) or 61 (before 1600).
enum MonthCheck : int {
    kMonthAccepted = 0,
    kMonthBadText = 60,   // "Incorrect month!"
    kMonthTooEarly = 61,  // "Date must be later than DEC 1599 !"
};
int CheckMonthEntry(DateText& text, BioDate& date);

}  // namespace ritmex
