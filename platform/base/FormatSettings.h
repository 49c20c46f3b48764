#pragma once
// Regional settings: separators, date and time pictures, month and day names.
// Each program fixes them once at start-up (UseCroatianFormatSettings() or
// UseEnglishFormatSettings()); every formatting and parsing routine reads the
// process-wide object `FormatSettings` unless it is handed settings of its own.

#include <array>
#include <string>

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    char TimeSeparator = ':';

    // Date and time pictures in the FormatDateTime language (see DateFormat.h).
    std::string ShortDateFormat = "M/d/yyyy";
    std::string LongDateFormat = "dddd, MMMM d, yyyy";
    std::string ShortTimeFormat = "h:nn AMPM";
    std::string LongTimeFormat = "h:nn:ss AMPM";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";

    // Money as printed by Format's %m and FloatToStrF(ffCurrency).
    std::string CurrencyString = "$";
    int CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;   // 0 "($1)", 1 "-$1", 5 "-1$", 8 "-1 $" (the common ones)
    int CurrencyDecimals = 2;

    // Names in UTF-8. Months January first; days Sunday first (as DayOfWeek counts).
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames;
    std::array<std::string, 7> LongDayNames;

    // A year typed with one or two digits lands in the hundred years that begin
    // TwoDigitYearCenturyWindow years before the current year (0 = the current century).
    int TwoDigitYearCenturyWindow = 50;

    // The Croatian programs: decimal comma, thousands dot, date separator ".",
    // short date "dd.MM.yyyy", long date "dd.MMMM.yyyy", no AM/PM strings,
    // Croatian month and day names, money in "kn".
    static TFormatSettings Croatian();
    // The English programs: decimal point, thousands comma, US dates "M/d/yyyy".
    static TFormatSettings English();
};

// The process-wide settings every routine reads by default.
extern TFormatSettings FormatSettings;

// Set once at start-up.
void UseCroatianFormatSettings();
void UseEnglishFormatSettings();
