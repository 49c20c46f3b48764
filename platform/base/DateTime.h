#pragma once
// The date-time type: days since 30.12.1899 (day 0), the time of day as the
// fraction (0.5 = noon). Negative values are dates before 30.12.1899; their
// fraction still counts forward from midnight (-1.25 = 29.12.1899 06:00).
// Years 1..9999 are valid.

#include <cstdint>
#include <optional>

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = 24 * 60;
constexpr int SecsPerDay = 24 * 60 * 60;
constexpr std::int64_t MSecsPerDay = 24LL * 60 * 60 * 1000;
// Days between 01.01.0001 and 30.12.1899.
constexpr int DateDelta = 693594;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // 28..31; ERangeError for a month outside 1..12
int DaysInAYear(int year);

// A date that does not exist (31.02.2024, month 13, year 0 or 10000) raises EConvertError.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// Hour 0..23, minute 0..59, second 0..59, millisecond 0..999; otherwise EConvertError.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);

// Values outside years 1..9999 (and NaN) raise ERangeError.
void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond);
// Also gives the day of the week, 1 = Sunday .. 7 = Saturday; returns whether the year is a leap year.
bool DecodeDateFully(TDateTime date, int& year, int& month, int& day, int& dayOfWeek);

int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
// ISO order: 1 = Monday .. 7 = Sunday.
int DayOfTheWeek(TDateTime value);

// The date part (midnight of that day) and the time part (the fraction, 0 <= t < 1).
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// Moves by whole months keeping the time; a day past the end of the target month
// becomes its last day (31.01.2024 + 1 month = 29.02.2024).
TDateTime IncMonth(TDateTime value, int months = 1);
TDateTime IncYear(TDateTime value, int years = 1);

// The local clock: today at midnight, now, the time of day now.
TDateTime Date();
TDateTime Now();
TDateTime Time();

// Tests pin the clock: Now() returns the given moment until it is reset with std::nullopt.
void SetFixedNow(std::optional<TDateTime> now);
