// Numbers to text and back with the regional separators of TFormatSettings.
#include "platform/base/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/Errors.h"

namespace {

// A decimal number: value = 0.digits x 10^point. Digits hold no leading or
// trailing zeros; no digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May be negative or exceed the number of digits: 123.45 is "12345" with point 3, 0.00123 is
    // "123" with point -2, and 1200 is "12" with point 4.
    int point = 0;

    // Relies on the digits being normalized; "00" would not count as zero.
    bool IsZero() const { return digits.empty(); }
};

// Restores the rules of Decimal after its digits were set or changed. Each leading zero removed
// lowers point by one, so "00123" with point 3 becomes "123" with point 1, still 1.23. Dropping
// trailing zeros leaves point alone.
void Normalize(Decimal& d)
{
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        d.negative = false;  // zero has no sign
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// The double at `precision` (1..17) significant digits, correctly rounded.
Decimal FromDouble(double value, int precision)
{
    Decimal d;
    // signbit also reports the sign of -0.0, which Normalize then clears.
    d.negative = std::signbit(value);
    char buffer[64];
    // Scientific form has one digit before the point, so precision - 1 after it gives precision
    // digits in total. to_chars ignores the locale, which is why '.' can be skipped by name below.
    // value must be finite: the text of an infinity or NaN has no exponent to read.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, precision - 1);
    std::string text(buffer, result.ptr);  // d.ddde+XX
    std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    // The text has one digit before the point and Decimal has none, hence the + 1: 1234.5 is
    // printed as 1.2345e+03 and gets point 4.
    d.point = std::stoi(text.substr(e + 1)) + 1;
    Normalize(d);
    if (d.IsZero()) d.negative = false;
    return d;
}

// Works on the raw integer, which counts ten-thousandths, so no binary rounding comes in. Raw
// 123400 is "123400" with point 2, normalized to "1234", that is 12.34; raw 5 is "5" with point
// -3, that is 0.0005.
Decimal FromCurrency(Currency value)
{
    Decimal d;
    const std::int64_t raw = value.Raw();
    d.negative = raw < 0;
    // The negation is done unsigned because the lowest 64-bit value has no positive counterpart in
    // the signed type.
    const std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    d.digits = std::to_string(mag);
    d.point = static_cast<int>(d.digits.size()) - 4;
    Normalize(d);
    if (d.IsZero()) d.negative = false;
    return d;
}

// Keeps `keep` leading digits, rounding the rest half away from zero.
void RoundDigits(Decimal& d, long keep)
{
    if (keep >= static_cast<long>(d.digits.size())) return;
    // A negative keep means that the first digit lies at least two places below the last one kept,
    // too small to round up: 0.06 to no decimals is 0. With keep at 0 the first digit still
    // decides, so 0.6 becomes 1.
    if (keep < 0) {
        d.digits.clear();
    } else {
        bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            // Carries through trailing nines. 9.96 kept to two digits goes from "99" to "00"; the
            // carry runs off the front, a '1' is inserted and point rises to 2, giving 10.
            long i = keep - 1;
            while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
                d.digits[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                d.digits.insert(d.digits.begin(), '1');
                ++d.point;
            } else {
                ++d.digits[static_cast<std::size_t>(i)];
            }
        }
    }
    // Removes the zeros left by a carry and, when no digits remain, the sign as well.
    Normalize(d);
}

void RoundToDecimals(Decimal& d, int decimals)
{
    // point digits stand before the decimal point, so point + decimals is the number to keep:
    // 1.005 to two decimals keeps 3 of "1005" and gives 1.01.
    RoundDigits(d, static_cast<long>(d.point) + decimals);
}

// Digits of the integer part ("" for zero) and `count` fraction digits.
std::string IntegerDigits(const Decimal& d)
{
    if (d.point <= 0) return "";
    std::string s = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
    // Restores the trailing zeros that Normalize removed: "12" with point 4 becomes "1200".
    s.append(static_cast<std::size_t>(d.point) - s.size(), '0');
    return s;
}

// Cuts off after count digits without rounding, so callers round first.
std::string FractionDigits(const Decimal& d, int count)
{
    std::string s;
    for (int k = 0; k < count; ++k) {
        // A negative index stands for a zero between the decimal point and the first digit: "5"
        // with point -2 and count 3 gives "005".
        long index = static_cast<long>(d.point) + k;
        s += (index >= 0 && index < static_cast<long>(d.digits.size())) ? d.digits[static_cast<std::size_t>(index)]
                                                                        : '0';
    }
    return s;
}

std::string Grouped(const std::string& integer, char separator)
{
    std::string out;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += integer[i];
        // Digits still to come decide where a separator goes, so groups are counted from the
        // right: "1234567" is split after the 1 and after the 4, with none at the end.
        std::size_t rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += separator;
    }
    return out;
}

// ---- the general forms (FloatToStrF) ---------------------------------------

std::string ExponentText(int exponent, bool alwaysSign, int minDigits)
{
    std::string s;
    if (exponent < 0)
        s += '-';
    else if (alwaysSign)
        s += '+';
    std::string digits = std::to_string(std::abs(exponent));
    // minDigits pads and does not cut: 5 with minDigits 2 is "05", while 123 stays "123".
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return s + digits;
}

// Shortest text at the given precision, without trailing zeros. d is a copy, so rounding here does
// not affect the caller's number.
std::string GeneralText(Decimal d, int precision, int expDigits, const TFormatSettings& s)
{
    RoundDigits(d, precision);
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    // Exponent form is used when the integer part has more digits than precision, or when the
    // value is below 0.0001: 0.0001 has point -3 and stays plain, 0.00001 has point -4 and becomes
    // "1E-5".
    if (d.point > precision || d.point < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += s.DecimalSeparator;
            out += d.digits.substr(1);
        }
        out += 'E';
        out += ExponentText(d.point - 1, false, expDigits);
        return out;
    }
    std::string integer = IntegerDigits(d);
    out += integer.empty() ? "0" : integer;
    // Zero or negative for a whole number, as for "12" with point 4, and then no separator is
    // written.
    int fraction = static_cast<int>(d.digits.size()) - d.point;
    if (fraction > 0) {
        out += s.DecimalSeparator;
        out += FractionDigits(d, fraction);
    }
    return out;
}

std::string ExponentForm(Decimal d, int precision, int expDigits, const TFormatSettings& s)
{
    RoundDigits(d, precision);
    std::string out = d.negative ? "-" : "";
    std::string digits = d.digits;
    // Puts back the trailing zeros dropped by Normalize, so precision digits are shown. For zero,
    // which has no digits, it also makes digits[0] exist.
    digits.resize(static_cast<std::size_t>(precision), '0');
    out += digits[0];
    if (precision > 1) {
        out += s.DecimalSeparator;
        out += digits.substr(1);
    }
    out += 'E';
    // Zero has point 0, which would otherwise print as exponent -1.
    out += ExponentText(d.IsZero() ? 0 : d.point - 1, true, expDigits);
    return out;
}

std::string FixedForm(Decimal d, int decimals, bool thousands, const TFormatSettings& s)
{
    // Rounding comes before the sign is looked at, so -0.001 with two decimals prints as zero
    // without a minus.
    RoundToDecimals(d, decimals);
    std::string integer = IntegerDigits(d);
    // IntegerDigits gives "" below 1, and this form shows a zero before the separator.
    if (integer.empty()) integer.push_back('0');
    std::string out = d.negative ? "-" : "";
    out += thousands ? Grouped(integer, s.ThousandSeparator) : integer;
    if (decimals > 0) {
        out += s.DecimalSeparator;
        out += FractionDigits(d, decimals);
    }
    return out;
}

std::string CurrencyForm(Decimal d, int decimals, const TFormatSettings& s)
{
    const bool negative = d.negative;
    // The number is formatted without its sign because NegCurrFormat decides where the minus or
    // the parentheses go.
    d.negative = false;
    std::string n = FixedForm(d, decimals, true, s);
    // FixedForm rounded its own copy, so the rounding is repeated here to tell whether the shown
    // amount is zero. -0.001 with two decimals then takes the positive layout.
    RoundToDecimals(d, decimals);
    const std::string& c = s.CurrencyString;
    if (!negative || d.IsZero()) {
        switch (s.CurrencyFormat) {
            case 1: return n + c;
            case 2: return c + " " + n;
            case 3: return n + " " + c;
            default: return c + n;
        }
    }
    switch (s.NegCurrFormat) {
        case 1: return "-" + c + n;
        case 2: return c + "-" + n;
        case 3: return c + n + "-";
        case 4: return "(" + n + c + ")";
        case 5: return "-" + n + c;
        case 6: return n + "-" + c;
        case 7: return n + c + "-";
        case 8: return "-" + n + " " + c;
        case 9: return "-" + c + " " + n;
        case 10: return n + " " + c + "-";
        case 11: return c + " " + n + "-";
        case 12: return c + " -" + n;
        case 13: return n + "- " + c;
        case 14: return "(" + c + " " + n + ")";
        case 15: return "(" + n + " " + c + ")";
        // Layout 0, and also the result for a setting outside 1 to 15.
        default: return "(" + c + n + ")";
    }
}

std::string NonFinite(double value)
{
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// digits has two meanings: the least number of exponent digits for ffExponent and ffGeneral, and
// the number of decimals for the other three formats.
std::string FloatFormText(const Decimal& d, TFloatFormat format, int precision, int digits, const TFormatSettings& s)
{
    switch (format) {
        case ffExponent: return ExponentForm(d, precision, std::clamp(digits, 0, 4), s);
        case ffFixed:
        case ffNumber:
        case ffCurrency: {
            Decimal r = d;
            RoundDigits(r, precision);
            // The check uses the rounded number because rounding can add an integer digit: 999.6
            // at precision 3 becomes 1000 with point 4, and is shown as "1E3".
            if (r.point > precision) return GeneralText(d, precision, 0, s);
            const int decimals = std::clamp(digits, 0, 18);
            if (format == ffCurrency) return CurrencyForm(r, decimals, s);
            return FixedForm(r, decimals, format == ffNumber, s);
        }
        case ffGeneral:
        default: return GeneralText(d, precision, std::clamp(digits, 0, 4), s);
    }
}

// ---- the pattern language (FormatFloat, FormatCurr) ------------------------

std::vector<std::string> SplitSections(const std::string& format)
{
    // Starts with one section, so the result has at least one even for an empty format and callers
    // may index it at 0.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        // Quotes are tracked so that a ';' inside them stays text. The quote characters remain in
        // the section, since ShapeOf and RenderSection need them to skip or copy the literals.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// What ShapeOf counts in a section before rendering: it fixes how far the value is rounded and how
// the digits spread over the places. "#,##0.00#" has 4 integer places with a minimum of 1, and 3
// fraction places with a minimum of 2.
struct SectionShape {
    int integerPlaces = 0;   // 0 and # before the point
    int minInteger = 0;      // places from the first 0 before the point
    int fractionPlaces = 0;  // 0 and # after the point
    int minFraction = 0;     // places up to the last 0 after the point
    bool thousands = false;
    bool scientific = false;
    bool hasPlaceholders = false;
};

// The sign is required, so an 'E' in ordinary text without '+' or '-' after it is copied as a
// literal.
bool IsExponentAt(const std::string& s, std::size_t i)
{
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// Reads quotes, places, points and exponents by the same rules as the loop in RenderSection. The
// two must stay in step, or the digit positions computed there no longer fit the pattern.
SectionShape ShapeOf(const std::string& section)
{
    SectionShape shape;
    bool afterPoint = false;
    bool seenZero = false;
    char quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            shape.hasPlaceholders = true;
            if (afterPoint) {
                ++shape.fractionPlaces;
                if (c == '0') shape.minFraction = shape.fractionPlaces;
            } else {
                ++shape.integerPlaces;
                if (c == '0') seenZero = true;
                // Once a 0 has been seen, later '#' places count as required too: "0##" asks for
                // three digits.
                if (seenZero) ++shape.minInteger;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',') {
            shape.thousands = true;
        } else if (IsExponentAt(section, i)) {
            shape.scientific = true;
            break;  // the exponent's own zeros follow
        }
    }
    return shape;
}

// Expects a value that FormatDecimal has already rounded and stripped of its sign; leadingMinus
// stands in for the sign and goes before any literal text.
std::string RenderSection(const std::string& section, const SectionShape& shape, Decimal d, bool leadingMinus,
                          const TFormatSettings& s)
{
    std::string integer, fraction;
    int exponent = 0;
    if (shape.scientific) {
        const int places = std::max(1, shape.integerPlaces + shape.fractionPlaces);
        RoundDigits(d, places);
        const int intPlaces = std::max(1, shape.integerPlaces);
        // The digits are shared between the integer and fraction places, and the exponent makes up
        // the rest. 12345 with "0.00E+00" is rounded to "123" with point 5; one integer place
        // leaves exponent 4, hence 1.23E+04.
        exponent = d.IsZero() ? 0 : d.point - intPlaces;
        integer = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(intPlaces)));
        integer.append(static_cast<std::size_t>(intPlaces) - integer.size(), '0');
        // Capped at the digits present, since substr throws when its start is past the end.
        std::size_t rest = std::min(d.digits.size(), static_cast<std::size_t>(intPlaces));
        fraction = d.digits.substr(rest);
        fraction.resize(static_cast<std::size_t>(shape.fractionPlaces), '0');
    } else {
        integer = IntegerDigits(d);
        fraction = FractionDigits(d, shape.fractionPlaces);
    }
    // Pads up to the places required by 0, so 5 with "000" gives "005". With '#' alone a zero
    // integer part stays empty and prints nothing.
    if (static_cast<int>(integer.size()) < shape.minInteger)
        integer.insert(0, static_cast<std::size_t>(shape.minInteger) - integer.size(), '0');
    int significantFraction = static_cast<int>(fraction.find_last_not_of('0') + 1);
    if (fraction.find_last_not_of('0') == std::string::npos) significantFraction = 0;
    // Fraction digits are shown at least up to the last 0 place, and beyond it as far as the last
    // nonzero digit: 1.5 with "0.00##" prints two decimals, 1.50.
    const int shownFraction = std::max(shape.minFraction, significantFraction);

    const int length = static_cast<int>(integer.size());
    const int places = shape.integerPlaces;
    const bool group = shape.thousands && !shape.scientific;
    std::string out = leadingMinus ? "-" : "";
    // Appends a range of integer digits with their separators. Starting from max(from, 0) makes
    // places to the left of the first digit print nothing.
    auto emitInteger = [&](int from, int to) {  // digits [from, to)
        for (int j = std::max(from, 0); j < to; ++j) {
            out += integer[static_cast<std::size_t>(j)];
            int rest = length - 1 - j;
            if (group && rest > 0 && rest % 3 == 0) out += s.ThousandSeparator;
        }
    };

    int integerIndex = 0, fractionIndex = 0;
    bool afterPoint = false, integerDone = false;
    char quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            // Digits are aligned to the places from the right. 12345 with "#0" has 5 digits for 2
            // places, so the first place prints indexes 0 to 3 and the second prints index 4. 5
            // with "##0" gives -2, -1 and 0, so only the last place prints.
            const int first = length - places + integerIndex;  // digit for this place
            emitInteger(integerIndex == 0 ? 0 : first, first + 1);
            ++integerIndex;
            if (integerIndex == places) integerDone = true;
        } else if ((c == '0' || c == '#') && afterPoint) {
            if (fractionIndex < shownFraction) {
                // The separator waits for the first fraction digit that is shown, so 5 with "0.##"
                // prints "5" with nothing after it.
                if (fractionIndex == 0) out += s.DecimalSeparator;
                out += fraction[static_cast<std::size_t>(fractionIndex)];
            }
            ++fractionIndex;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            // A pattern such as ".00" has no place to carry the integer part, so its digits are
            // written when the point is reached; for 0.5 there are none to write.
            if (!integerDone && places == 0) {
                emitInteger(0, length);
                integerDone = true;
            }
        } else if (c == ',') {
            // only turns the thousands separators on
        } else if (shape.scientific && IsExponentAt(section, i)) {
            out += c;
            const bool alwaysSign = section[i + 1] == '+';
            std::size_t j = i + 2;
            int minDigits = 0;
            // The zeros after the sign give the least number of exponent digits: "E+00" asks for
            // two.
            while (j < section.size() && section[j] == '0') {
                ++minDigits;
                ++j;
            }
            out += ExponentText(exponent, alwaysSign, minDigits);
            // Steps back one because the loop's ++i follows.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Picks one of up to three sections, for positive, negative and zero values in that order, then
// rounds and renders with it. A missing or empty second or third section falls back to the first.
// precision matters just where the text comes from GeneralText.
std::string FormatDecimal(const std::string& format, const Decimal& value, const TFormatSettings& s, int precision)
{
    std::vector<std::string> sections = SplitSections(format);
    if (format.empty()) return GeneralText(value, precision, 0, s);
    std::size_t index = 0;
    if (value.negative && sections.size() > 1 && !sections[1].empty())
        index = 1;
    else if (value.IsZero() && sections.size() > 2 && !sections[2].empty())
        index = 2;

    if (sections[index].empty())  // ";-": nothing to show a positive value with
        return GeneralText(value, precision, 0, s);
    SectionShape shape = ShapeOf(sections[index]);
    // An integer part of more than 18 digits, that is 1E18 and up, goes to the general form
    // instead of the pattern.
    if (!shape.scientific && value.point > 18) return GeneralText(value, precision, 0, s);

    // Rounded by the chosen section's own places, because the test for zero that follows depends
    // on what would be shown.
    Decimal rounded = value;
    if (shape.scientific)
        RoundDigits(rounded, std::max(1, shape.integerPlaces + shape.fractionPlaces));
    else
        RoundToDecimals(rounded, shape.fractionPlaces);
    if (rounded.IsZero() && index != 2) {
        // A value that shows as zero is printed as zero, without a sign.
        index = (sections.size() > 2 && !sections[2].empty()) ? 2 : 0;
        // The shape has to belong to the section that is rendered. -0.001 with "0.00;(0.00)" first
        // picks the second section, rounds to zero and ends in the first one as 0.00.
        shape = ShapeOf(sections[index]);
        rounded = Decimal();
    }
    // A separate negative section supplies its own sign, so -5 with "0.00;(0.00)" is (5.00), while
    // with "0.00" alone it gets a minus.
    const bool leadingMinus = index == 0 && rounded.negative;
    Decimal magnitude = rounded;
    magnitude.negative = false;
    return RenderSection(sections[index], shape, magnitude, leadingMinus, s);
}

// ---- parsing ------------------------------------------------------------

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Returns the range [begin, end) rather than a copy, so parsers can index the original text. For
// blank text the two are equal.
void TrimBlanks(const std::string& text, std::size_t& begin, std::size_t& end)
{
    begin = 0;
    end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
}

// Checks the syntax itself and builds a plain copy, because from_chars knows neither the regional
// separator nor a leading '+'. Thousands separators are not accepted. value is changed on success
// alone.
bool ParseFloat(const std::string& text, double& value, const TFormatSettings& s)
{
    std::size_t i, n;
    TrimBlanks(text, i, n);
    std::string plain;  // the number in the C form from_chars reads
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) plain += text[i];
    if (i < n && text[i] == s.DecimalSeparator) {
        plain += '.';
        for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) plain += text[i];
    }
    // Digits on one side of the separator are enough, so "5." and ".5" pass where '.' is the
    // separator; the separator alone fails.
    if (!digits) return false;
    bool negativeExponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain += text[i++];
        }
        bool expDigits = false;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, expDigits = true) plain += text[i];
        // An 'e' must be followed by digits: "1e" and "1e+" are refused.
        if (!expDigits) return false;
    }
    // Stopping before the end means that something other than a number follows, such as a unit or
    // a second separator.
    if (i != n) return false;
    double parsed = 0;
    const char* first = plain.data();
    const char* last = first + plain.size();
    auto result = std::from_chars(first, last, parsed);
    if (result.ptr != last) return false;
    // from_chars reports too large and too small alike and leaves parsed unset, so the sign of the
    // written exponent tells them apart: "1e400" fails, "1e-400" becomes zero with the sign of the
    // text.
    if (result.ec == std::errc::result_out_of_range) {
        if (!negativeExponent) return false;  // too large for a double
        parsed = plain[0] == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

// Reads a sign, an optional "$" or "0x" prefix, and the magnitude as unsigned, which leaves room
// for all 64 bits. value is changed on success alone.
bool ParseInt64(const std::string& text, std::int64_t& value)
{
    std::size_t i, n;
    TrimBlanks(text, i, n);
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches blank text and a sign or prefix with no digits after it.
    if (i >= n) return false;
    std::uint64_t magnitude = 0;
    auto result = std::from_chars(text.data() + i, text.data() + n, magnitude, base);
    // The whole trimmed text must be used up. A second sign, as in "--5", fails here too, since
    // from_chars takes no minus for an unsigned type.
    if (result.ec != std::errc() || result.ptr != text.data() + n) return false;
    if (base == 16 && !negative) {
        // Hexadecimal spells the bit pattern: $FFFFFFFFFFFFFFFF is -1.
        value = static_cast<std::int64_t>(magnitude);
        return true;
    }
    // The negative side reaches one further: 2^63 is allowed with a minus, 2^63 - 1 without. A
    // hexadecimal number with a minus comes here as well, so "-$10" is -16.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    if (magnitude > limit) return false;
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

}  // namespace

// ---- public -------------------------------------------------------------

std::string FormatFloat(const std::string& format, double value)
{
    return FormatFloat(format, value, FormatSettings);
}

std::string FormatFloat(const std::string& format, double value, const TFormatSettings& settings)
{
    // Comes first because FromDouble cannot take an infinity or NaN.
    if (!std::isfinite(value)) return NonFinite(value);
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is formatted as 0.3.
    return FormatDecimal(format, FromDouble(value, 15), settings, 15);
}

std::string FormatCurr(const std::string& format, Currency value)
{
    return FormatCurr(format, value, FormatSettings);
}

std::string FormatCurr(const std::string& format, Currency value, const TFormatSettings& settings)
{
    // The raw 64-bit amount has at most 19 digits, so this precision drops none of them.
    return FormatDecimal(format, FromCurrency(value), settings, 19);
}

std::string FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings);
}

std::string FloatToStr(double value, const TFormatSettings& settings)
{
    // With 0 for digits the exponent is not padded, so 1E20 prints as "1E20".
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings);
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings)
{
    if (!std::isfinite(value)) return NonFinite(value);
    precision = std::clamp(precision, 1, 15);  // what a double holds reliably
    return FloatFormText(FromDouble(value, precision), format, precision, digits, settings);
}

std::string CurrToStrF(Currency value, TFloatFormat format, int digits)
{
    return CurrToStrF(value, format, digits, FormatSettings);
}

std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& settings)
{
    // 19 covers the digits of a raw amount, so the precision step rounds nothing away; with
    // ffExponent it also means that 19 digits are shown.
    return FloatFormText(FromCurrency(value), format, 19, digits, settings);
}

double StrToFloat(const std::string& text)
{
    return StrToFloat(text, FormatSettings);
}

double StrToFloat(const std::string& text, const TFormatSettings& settings)
{
    double value = 0;
    if (!ParseFloat(text, value, settings)) throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

bool TryStrToFloat(const std::string& text, double& value)
{
    // On failure value keeps what the caller had in it.
    return ParseFloat(text, value, FormatSettings);
}

bool TryStrToFloat(const std::string& text, double& value, const TFormatSettings& settings)
{
    return ParseFloat(text, value, settings);
}

double StrToFloatDef(const std::string& text, double fallback)
{
    double value = 0;
    // The fallback covers malformed and too large numbers; one too small for a double gives zero
    // instead.
    return ParseFloat(text, value, FormatSettings) ? value : fallback;
}

int StrToInt(const std::string& text)
{
    int value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

std::int64_t StrToInt64(const std::string& text)
{
    std::int64_t value = 0;
    if (!ParseInt64(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

int StrToIntDef(const std::string& text, int fallback)
{
    int value = 0;
    // A well-formed number outside the range of int gives the fallback as well.
    return TryStrToInt(text, value) ? value : fallback;
}

std::int64_t StrToInt64Def(const std::string& text, std::int64_t fallback)
{
    std::int64_t value = 0;
    return ParseInt64(text, value) ? value : fallback;
}

bool TryStrToInt(const std::string& text, int& value)
{
    std::int64_t wide = 0;
    if (!ParseInt64(text, wide)) return false;
    // A hexadecimal bit pattern of 32 bits ($FFFFFFFF) is an int as written.
    std::size_t i, n;
    TrimBlanks(text, i, n);
    // ParseInt64 has already accepted the text, so one of these characters inside the trimmed
    // range can only be the hexadecimal prefix.
    const bool hex = text.find_first_of("$xX", i) != std::string::npos && text.find_first_of("$xX", i) < n;
    // "$FFFFFFFF" becomes -1 and "$80000000" the lowest int, while the same value written in
    // decimal, 4294967295, falls to the range check and fails. Hexadecimal with a minus is
    // negative here and is range-checked too.
    if (hex && wide >= 0 && wide <= 0xFFFFFFFFLL) {
        value = static_cast<int>(static_cast<std::uint32_t>(wide));
        return true;
    }
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
}

bool TryStrToInt64(const std::string& text, std::int64_t& value)
{
    return ParseInt64(text, value);
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

std::string IntToHex(std::int64_t value, int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    // A negative value is shown as its 64-bit pattern, so -1 gives sixteen F's whatever digits
    // says. Being unsigned, v shifts in zeros and the loop ends.
    std::uint64_t v = static_cast<std::uint64_t>(value);
    std::string out;
    // The body runs once before the test, so 0 gives "0" rather than empty text.
    do {
        out.insert(out.begin(), hex[v & 15]);
        v >>= 4;
    } while (v != 0);
    // Pads with zeros and does not cut: 255 with 4 digits is "00FF", with 1 digit it stays "FF".
    if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
    return out;
}
