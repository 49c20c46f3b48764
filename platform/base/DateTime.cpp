// The date-time type: days since 30.12.1899 (day 0), the time of day as the fraction (0.5 = noon).
#include "platform/base/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/base/Errors.h"

namespace {

// Days from 01.01.1970 of a proleptic Gregorian date (valid for every year).
long long DaysFromCivil(int y, int m, int d)
{
    // Counts years from March, so January and February belong to the year before and the leap day
    // falls at the very end of the year.
    y -= m <= 2;
    // Floors toward minus infinity, which plain division would not do: y = -1 gives era -1, so yoe
    // below stays within 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, with 01.03 as 0; (153 * mp + 2) / 5 sums the 31/30-day month
    // pattern. For 01.01, mp is 10 and the result is 306.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 is the distance from 01.03.0000 to 01.01.1970,
    // so that 01.01.1970 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The exact inverse of DaysFromCivil; the two must keep the same March-based year and the same
// 719468 shift.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe before dividing by 365, so the last day of a 4-, 100- or
    // 400-year span does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Works out to -25569; adding it to a day number gives days from 01.01.1970, subtracting it goes
// back.
const long long Epoch = DaysFromCivil(1899, 12, 30);  // day 0
constexpr double MinDateTime = -693593.0;             // 01.01.0001
constexpr double MaxDateTime = 2958466.0;             // 01.01.10000, exclusive

std::string TwoDigits(int v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// The value as whole days and milliseconds into that day (rounded to the millisecond).
void Split(TDateTime value, long long& day, long long& msOfDay)
{
    // Written as a negated "in range" test because every comparison with NaN is false, so NaN also
    // ends up in the throw.
    if (!(value >= MinDateTime && value < MaxDateTime))
        throw ERangeError("Date value out of range: " + std::to_string(value));
    // Everything that decodes goes through this rounding, so date and time agree: a value less
    // than half a millisecond before midnight reads as 00:00 of the next day in both.
    const long long total = std::llround(static_cast<long double>(value) * MSecsPerDay);
    day = total / MSecsPerDay;  // toward zero: the date part of a negative value
    // The magnitude is used because time runs forward on negative dates: -1.25 gives total
    // -108000000, so day -1 and 21600000 ms, which is 06:00.
    msOfDay = (total < 0 ? -total : total) % MSecsPerDay;
    // Checked again because rounding can carry a value just under the upper limit into
    // 01.01.10000.
    if (day < static_cast<long long>(MinDateTime) || day >= static_cast<long long>(MaxDateTime))
        throw ERangeError("Date value out of range: " + std::to_string(value));
}

// A date part and a time part as one value; time counts forward on negative dates too.
TDateTime Compose(TDateTime datePart, TDateTime timePart)
{
    // The inverse of Split: day -1 with time 0.25 must become -1.25, since -0.75 would truncate to
    // day 0.
    return datePart < 0 ? datePart - timePart : datePart + timePart;
}

// While this holds a value, Now() returns it, and Date() and Time() follow because they are built
// on Now().
std::optional<TDateTime> fixedNow;

}  // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table access below, which uses month - 1 as its index.
    if (month < 1 || month > 12) throw ERangeError("Month out of range: " + std::to_string(month));
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DaysInAYear(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

// Returns false and leaves date untouched when the day does not exist. The month is tested before
// DaysInAMonth is called, since that would throw instead of returning false.
bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) return false;
    // For 01.01.1900 this is -25567 - (-25569) = 2.
    date = static_cast<double>(DaysFromCivil(year, month, day) - Epoch);
    return true;
}

// Turns the false of TryEncodeDate into an exception; 31, 2, 2024 reports "Invalid date:
// 31.02.2024".
TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("Invalid date: " + TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year));
    return date;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    // The largest input, 23:59:59.999, gives 86399999 ms, so the fraction stays below 1 and never
    // reaches the next day.
    const long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    time = static_cast<double>(ms) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    TDateTime time = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, time))
        throw EConvertError("Invalid time: " + TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second) +
                            "." + std::to_string(millisecond));
    return time;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return Compose(EncodeDate(year, month, day), EncodeTime(hour, minute, second, millisecond));
}

// Shifts the day number from Split to the 1970 count that CivilFromDays expects.
void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    long long d, ms;
    Split(date, d, ms);
    CivilFromDays(d + Epoch, year, month, day);
}

// Accepts a full date-time as well as a bare fraction; the day part is dropped, but it still has
// to be in range. The milliseconds stay below 86400000, so hour needs no modulo.
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond)
{
    long long d, ms;
    Split(time, d, ms);
    millisecond = static_cast<int>(ms % 1000);
    second = static_cast<int>(ms / 1000 % 60);
    minute = static_cast<int>(ms / 60000 % 60);
    hour = static_cast<int>(ms / 3600000);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond)
{
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, millisecond);
}

bool DecodeDateFully(TDateTime date, int& year, int& month, int& day, int& dayOfWeek)
{
    DecodeDate(date, year, month, day);
    dayOfWeek = DayOfWeek(date);
    return IsLeapYear(year);
}

int YearOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}
int MonthOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}
int DayOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}

int DayOfWeek(TDateTime value)
{
    long long d, ms;
    Split(value, d, ms);
    // 30.12.1899 was a Saturday (7).
    long long w = (d + 6) % 7;
    // The remainder of a negative number is negative in C++: day -8 gives -2, which becomes 5 and
    // so 6, Friday.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

int DayOfTheWeek(TDateTime value)
{
    int w = DayOfWeek(value) - 1;  // 0 = Sunday
    return w == 0 ? 7 : w;
}

TDateTime DateOf(TDateTime value)
{
    long long d, ms;
    Split(value, d, ms);
    return static_cast<double>(d);
}

TDateTime TimeOf(TDateTime value)
{
    long long d, ms;
    Split(value, d, ms);
    return static_cast<double>(ms) / MSecsPerDay;
}

TDateTime IncMonth(TDateTime value, int months)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    // Counts months from year 0, so that year and month carry together. 31.01.2024 plus 1 gives
    // 24289: year 2024, month 2, and the day is cut to 29.
    long long index = static_cast<long long>(y) * 12 + (m - 1) + months;
    // Rounds down for negative totals too, keeping nm within 1..12 before the year is checked.
    long long ny = index >= 0 ? index / 12 : (index - 11) / 12;
    int nm = static_cast<int>(index - ny * 12) + 1;
    if (ny < 1 || ny > 9999) throw ERangeError("Date out of range after adding months");
    int nd = std::min(d, DaysInAMonth(static_cast<int>(ny), nm));
    // Compose attaches the time afresh, so it survives a move across day 0, where the sign of the
    // fraction changes.
    return Compose(EncodeDate(static_cast<int>(ny), nm, nd), TimeOf(value));
}

// Inherits the cut to the month's end from IncMonth: 29.02.2024 plus 1 year is 28.02.2025.
TDateTime IncYear(TDateTime value, int years)
{
    return IncMonth(value, years * 12);
}

TDateTime Now()
{
    if (fixedNow) return *fixedNow;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same clock reading as the seconds, so the two parts belong to one moment.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm_sec may be 60 in a leap second, which EncodeTime would reject, hence the cap at 59.
    return EncodeDateTime(local.tm_year + 1900,
                          local.tm_mon + 1,
                          local.tm_mday,
                          local.tm_hour,
                          local.tm_min,
                          std::min(local.tm_sec, 59),
                          ms < 0 ? 0 : ms);
}

// Date() and Time() each read the clock, so a pair of calls can straddle midnight; splitting one
// Now() with DateOf and TimeOf keeps both parts consistent.
TDateTime Date()
{
    return DateOf(Now());
}

TDateTime Time()
{
    return TimeOf(Now());
}

void SetFixedNow(std::optional<TDateTime> now)
{
    fixedNow = now;
}
