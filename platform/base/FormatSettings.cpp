// Regional settings: separators, date and time pictures, month and day names.
#include "platform/base/FormatSettings.h"

// Only the four name tables need filling; changing a member default in the struct therefore
// changes this result too.
TFormatSettings TFormatSettings::English()
{
    TFormatSettings s;  // the member defaults are the English settings
    s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = {"January",
                        "February",
                        "March",
                        "April",
                        "May",
                        "June",
                        "July",
                        "August",
                        "September",
                        "October",
                        "November",
                        "December"};
    s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}

// Sets every field except TwoDigitYearCenturyWindow, which keeps its default of 50.
TFormatSettings TFormatSettings::Croatian()
{
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.DateSeparator = '.';
    s.TimeSeparator = ':';
    s.ShortDateFormat = "dd.MM.yyyy";
    s.LongDateFormat = "dd.MMMM.yyyy";
    // With no am/pm item in the picture, h counts on the 24-hour clock.
    s.ShortTimeFormat = "h:nn";
    s.LongTimeFormat = "h:nn:ss";
    s.TimeAMString = "";
    s.TimePMString = "";
    s.CurrencyString = "kn";
    // Together with the lines around it, this gives "1,00 kn", and "-1,00 kn" for a negative
    // amount.
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    s.CurrencyDecimals = 2;
    s.ShortMonthNames = {"sij", "vlj", "ožu", "tra", "svi", "lip", "srp", "kol", "ruj", "lis", "stu", "pro"};
    s.LongMonthNames = {"siječanj",
                        "veljača",
                        "ožujak",
                        "travanj",
                        "svibanj",
                        "lipanj",
                        "srpanj",
                        "kolovoz",
                        "rujan",
                        "listopad",
                        "studeni",
                        "prosinac"};
    // Sunday comes first, so the index is DayOfWeek() - 1.
    s.ShortDayNames = {"ned", "pon", "uto", "sri", "čet", "pet", "sub"};
    s.LongDayNames = {"nedjelja", "ponedjeljak", "utorak", "srijeda", "četvrtak", "petak", "subota"};
    return s;
}

// Starts out English, so a program that makes no choice still has complete settings. Static
// initialisers in other source files must not rely on it, as their order is not fixed.
TFormatSettings FormatSettings = TFormatSettings::English();

// Replaces the whole object, including any field changed by hand before. Nothing locks it, so call
// it before other threads start formatting.
void UseCroatianFormatSettings()
{
    FormatSettings = TFormatSettings::Croatian();
}
void UseEnglishFormatSettings()
{
    FormatSettings = TFormatSettings::English();
}
