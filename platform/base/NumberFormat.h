#pragma once
// Numbers to text and back with the regional separators of TFormatSettings.
//
// FormatFloat / FormatCurr patterns: up to three sections "positive;negative;zero".
// An empty or missing negative section uses the positive one with a leading minus;
// an empty or missing zero section uses the positive one. A negative value that
// rounds to zero in the negative section's digits takes the zero section.
// In a section: 0 a digit always shown, # a digit shown when significant,
// . the decimal point (printed as the regional decimal separator), , anywhere
// before the point turns on thousands separators, E+ E- e+ e- scientific notation
// with the count of following 0s as the least exponent digits, "..." and '...'
// literal text, any other character ("-", "%", blanks, letters) printed as it is.
// Rounding to the shown digits is half away from zero on the value's decimal form
// (a double is first taken to 15 significant digits, so 1.005 shows as 1.01).

#include <cstdint>
#include <string>

#include "platform/base/Currency.h"
#include "platform/base/FormatSettings.h"

std::string FormatFloat(const std::string& format, double value);
std::string FormatFloat(const std::string& format, double value, const TFormatSettings& settings);
// Exact: formats the currency's four decimals without going through double.
std::string FormatCurr(const std::string& format, Currency value);
std::string FormatCurr(const std::string& format, Currency value, const TFormatSettings& settings);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Shortest text of the value at 15 significant digits ("1234,5", "0,1");
// exponent form for 1E15 and beyond and below 0,0001 ("1,5E20", "1E-5").
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& settings);
// ffGeneral: shortest at `precision` significant digits; ffExponent: d.dddE+xxxx with
// `precision` digits and at least `digits` exponent digits; ffFixed: `digits` decimals;
// ffNumber: like ffFixed with thousands separators; ffCurrency: with CurrencyString.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings);
// The same for money, exact on all four decimals (precision is taken as 19).
std::string CurrToStrF(Currency value, TFloatFormat format, int digits);
std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& settings);

// Parsing: blanks around the text are allowed, nothing else. StrToFloat takes an optional
// sign, digits with the regional decimal separator, and an optional exponent; no thousands
// separators. Malformed text, or a value out of range, raises EConvertError.
double StrToFloat(const std::string& text);
double StrToFloat(const std::string& text, const TFormatSettings& settings);
bool TryStrToFloat(const std::string& text, double& value);
bool TryStrToFloat(const std::string& text, double& value, const TFormatSettings& settings);
double StrToFloatDef(const std::string& text, double fallback);

// Integers: optional sign, decimal digits or "$" and hexadecimal digits.
int StrToInt(const std::string& text);
std::int64_t StrToInt64(const std::string& text);
int StrToIntDef(const std::string& text, int fallback);
std::int64_t StrToInt64Def(const std::string& text, std::int64_t fallback);
bool TryStrToInt(const std::string& text, int& value);
bool TryStrToInt64(const std::string& text, std::int64_t& value);

std::string IntToStr(std::int64_t value);
// Upper-case hexadecimal, zero-filled to at least `digits`.
std::string IntToHex(std::int64_t value, int digits);
