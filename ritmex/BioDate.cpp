// Calendar dates as the biorhythm program keeps them, and all day counting.
#include "ritmex/BioDate.h"

#include <cctype>
#include <cstring>
#include <ctime>

namespace ritmex {

// Converts dates between typed text and numbers, and counts days between them. An entry goes
// through CheckDateEntry or CheckMonthEntry, which check the form of the text before ParseDateText
// reads it and then test the resulting date. DaysInMonth underlies validity, the next-day step and
// chart widths, while DaysBetween reads this table directly and makes its own February correction.
// Nothing here keeps state between calls.
const int kMonthTable[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The position is the month number less one. Entries are upper case because a typed month is
// upper-cased before it is compared.
const char* const kMonthAbbreviations[12] = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kMonthNames[12] = {"January",
                                     "February",
                                     "March",
                                     "April",
                                     "May",
                                     "Jun",
                                     "July",
                                     "August",
                                     "September",
                                     "October",
                                     "November",
                                     "December"};

namespace {

bool inMonthRange(std::uint32_t month)
{
    return month >= 1 && month <= 12;
}

// Decimal value of a text: leading blanks skipped, stops at the first
// non-digit, empty gives 0. Saturates instead of overflowing.
std::uint32_t decimalValue(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // 64 bits hold the largest step, 4294967295 * 10 + 9, so the cap applies before anything can
    // wrap: "99999999999" gives 4294967295.
    std::uint64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + std::uint64_t(text[i] - '0');
        if (value > 0xFFFFFFFFu) value = 0xFFFFFFFFu;
    }
    return std::uint32_t(value);
}

int yearLength(std::uint32_t year)
{
    return IsLeapYear(year) ? 366 : 365;
}

}  // namespace

bool IsLeapYear(std::uint32_t year)
{
    // 1900 divides by 100 but not by 400 and is a common year; 2000 divides by 400 and is a leap
    // year.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(std::uint32_t year, std::uint32_t month)
{
    if (!inMonthRange(month)) return 0;
    if (month == 2 && !IsLeapYear(year)) return 28;
    return kMonthTable[month - 1];
}

bool IsValidDate(const BioDate& date)
{
    // The day is unsigned and the test below sets only an upper limit, so day 0 has to be refused
    // here.
    if (date.month == 0 || date.day == 0) return false;
    return inMonthRange(date.month) && date.day <= std::uint32_t(DaysInMonth(date.year, date.month));
}

bool IsUsableDate(const BioDate& date)
{
    // The year limit also bounds the year-by-year loop in DaysBetween.
    return IsValidDate(date) && DateNotAfter(kEarliestDate, date) && date.year <= 9999;
}

std::size_t UpperCaseText(std::string& text)
{
    // toupper is undefined for negative values, which a plain char above 127 may have; hence the
    // cast.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text.size();
}

bool IsValidDateText(DateText& text)
{
    UpperCaseText(text.month);
    bool monthKnown = false;
    for (const char* abbreviation : kMonthAbbreviations) monthKnown = monthKnown || text.month == abbreviation;
    if (!monthKnown) return false;
    // Blanks pass, and so does an empty day. decimalValue then reads 0, which CheckDateEntry
    // reports as kDateNoSuchDate.
    for (char c : text.day)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ' ') return false;
    if (text.year.size() < 4) return false;
    for (char c : text.year)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Run IsValidDateText first: with an unknown month, the day and year are replaced while the old
// month stays, giving a mixed date.
void ParseDateText(DateText& text, BioDate& date)
{
    UpperCaseText(text.month);
    for (int i = 0; i < 12; ++i)
        if (text.month == kMonthAbbreviations[i]) date.month = std::uint32_t(i + 1);
    date.day = decimalValue(text.day);
    date.year = decimalValue(text.year);
}

DateText FormatDateText(const BioDate& date)
{
    DateText text;
    if (inMonthRange(date.month)) text.month = kMonthAbbreviations[date.month - 1];
    text.day = std::to_string(date.day);
    text.year = std::to_string(date.year);
    return text;
}

std::string DateTextToString(const DateText& text)
{
    std::string result = text.month + " ";
    // A one-digit day gets an extra blank, so the year starts in the same column for day 8 as for
    // day 18.
    if (text.day.size() < 2) result += ' ';
    return result + text.day + " " + text.year;
}

std::string DateToString(const BioDate& date)
{
    return DateTextToString(FormatDateText(date));
}

bool DateNotAfter(const BioDate& a, const BioDate& b)
{
    // The first field that differs decides, from the year down; equal dates give true.
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day <= b.day;
}

bool SameMonth(const BioDate& a, const BioDate& b)
{
    return a.year == b.year && a.month == b.month;
}

BioDate GetToday()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, while BioDate holds the full year and months
    // from 1.
    return BioDate{std::uint32_t(local.tm_year + 1900), std::uint32_t(local.tm_mon + 1), std::uint32_t(local.tm_mday)};
}

// Adds the rest of the first year, the whole years between and the start of the last year,
// counting both end days. `from` must not lie in a later year than `to`. MAY 8 to MAY 10 1969: 24
// + 214 to the year's end, 121 + 10 - 1 from its start, together 368; less 365 is 3, less 1 is 2.
long DaysBetween(const BioDate& from, const BioDate& to)
{
    // Callers pass usable dates; out-of-range months are clamped so that a
    // damaged value can never index outside the table.
    const std::uint32_t fromMonth = inMonthRange(from.month) ? from.month : 1;
    const std::uint32_t toMonth = inMonthRange(to.month) ? to.month : 1;
    long days = kMonthTable[fromMonth - 1] - long(from.day) + 1;
    for (std::uint32_t m = fromMonth + 1; m <= 12; ++m) days += kMonthTable[m - 1];
    // The table's 29-day February was counted only if the start is in January or February.
    if (!IsLeapYear(from.year) && fromMonth <= 2) days -= 1;
    for (std::uint32_t y = from.year + 1; y < to.year; ++y) days += yearLength(y);
    for (std::uint32_t m = 1; m < toMonth; ++m) days += kMonthTable[m - 1];
    days += long(to.day);
    if (!IsLeapYear(to.year) && toMonth > 2) days -= 1;
    // Within one year the two partial sums overlap by exactly one whole year.
    if (from.year == to.year) days -= yearLength(from.year);
    return days - 1;
}

BioDate NextDay(const BioDate& date)
{
    BioDate next = date;
    // FEB 28 1999 fails this test and becomes MAR 1; FEB 28 2000 passes and becomes FEB 29.
    if (int(date.day) < DaysInMonth(date.year, date.month)) {
        next.day += 1;
    } else if (date.month < 12) {
        next.month += 1;
        next.day = 1;
    } else {
        next = BioDate{date.year + 1, 1, 1};
    }
    return next;
}

int MonthSpan(const BioDate& date, int unit)
{
    return DaysInMonth(date.year, date.month) * unit;
}

int CheckDateEntry(DateText& text, BioDate& date)
{
    // The dialogs limit the day to 2 and the year to 4 characters; a longer
    // text (pasted, or set by a program) is refused rather than cut.
    if (text.day.size() > 2 || text.year.size() > 4 || !IsValidDateText(text)) return kDateBadText;
    // From here on `date` is overwritten, even when a later check refuses it.
    ParseDateText(text, date);
    if (!IsValidDate(date)) return kDateNoSuchDate;
    if (!DateNotAfter(kEarliestDate, date)) return kDateTooEarly;
    return kDateAccepted;
}

int CheckMonthEntry(DateText& text, BioDate& date)
{
    text.day = "1";
    if (text.year.size() > 4 || !IsValidDateText(text)) return kMonthBadText;
    ParseDateText(text, date);
    // With the last day set, JAN 1600 compares as JAN 31 1600 and passes, while DEC 1599 fails.
    date.day = std::uint32_t(DaysInMonth(date.year, date.month));
    if (!DateNotAfter(kEarliestDate, date)) return kMonthTooEarly;
    return kMonthAccepted;
}

}  // namespace ritmex
