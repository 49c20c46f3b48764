#pragma once
// Dates and times to text and back.
//
// FormatDateTime pictures (letters in either case):
//   c        short date, then long time unless the time is midnight
//   d dd     day 1..31 / 01..31          ddd dddd  short / long day name
//   ddddd    short date format           dddddd    long date format
//   m mm     month 1..12 / 01..12 (minutes right after h or hh)
//   mmm mmmm short / long month name     yy yyyy   two-digit / four-digit year
//   h hh     hour (12-hour clock when an am/pm item follows)
//   n nn     minute                      s ss      second      z zzz  millisecond
//   t tt     short / long time format
//   am/pm  a/p  ampm   the half of the day ("ampm" prints TimeAMString / TimePMString)
//   /        the regional date separator  :   the regional time separator
//   "..." '...'  literal text; any other character is printed as it is.
//
// StrToDate reads day, month and year in the order of ShortDateFormat, separated by the
// regional date separator (blanks around the text allowed). Two numbers mean the current
// year; a year of one or two digits lands in the century window. A date that does not
// exist raises EConvertError; so does any other text.

#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"

std::string FormatDateTime(const std::string& format, TDateTime value);
std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings);

std::string DateToStr(TDateTime value);  // short date format
std::string DateToStr(TDateTime value, const TFormatSettings& settings);
std::string TimeToStr(TDateTime value);  // long time format
std::string TimeToStr(TDateTime value, const TFormatSettings& settings);
std::string DateTimeToStr(TDateTime value);  // "c"
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings);

TDateTime StrToDate(const std::string& text);
TDateTime StrToDate(const std::string& text, const TFormatSettings& settings);
bool TryStrToDate(const std::string& text, TDateTime& value);
bool TryStrToDate(const std::string& text, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDateDef(const std::string& text, TDateTime fallback);

// hour[:minute[:second[.millisecond]]] with the regional time separator, optionally
// followed by the AM/PM string (or "am"/"pm").
TDateTime StrToTime(const std::string& text);
TDateTime StrToTime(const std::string& text, const TFormatSettings& settings);
bool TryStrToTime(const std::string& text, TDateTime& value);
bool TryStrToTime(const std::string& text, TDateTime& value, const TFormatSettings& settings);

// A date, optionally followed by blanks and a time.
TDateTime StrToDateTime(const std::string& text);
TDateTime StrToDateTime(const std::string& text, const TFormatSettings& settings);
bool TryStrToDateTime(const std::string& text, TDateTime& value);
bool TryStrToDateTime(const std::string& text, TDateTime& value, const TFormatSettings& settings);
