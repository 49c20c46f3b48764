// Money: a 64-bit fixed-point number with four decimals (raw value = amount x 10000).
#include "platform/base/Currency.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/base/Errors.h"
#include "platform/base/FormatSettings.h"

namespace {

// Does decimal arithmetic on a 64-bit raw integer that counts ten-thousandths. Integer operations
// widen to this 128-bit type, round in DivideHalfEven where a quotient is needed and come back
// through Narrow, while those with a double operand work in long double and end in FromScaled and
// RoundHalfEven. Both routes raise ERangeError rather than wrap. ParseCurrency builds the raw
// value straight from the typed digits, with no floating-point step, and CurrToStr takes it apart
// again. Overloads without a settings argument use the shared FormatSettings.
__extension__ typedef __int128 Int128;

// 2^63 is exact in any binary floating type, while INT64_MAX may round up to it. Hence the tests
// use >= at the top and a strict < at the bottom, which still admits INT64_MIN.
constexpr long double TwoPow63 = 9223372036854775808.0L;

[[noreturn]] void Overflow()
{
    throw ERangeError("Currency value out of range");
}

std::int64_t Narrow(Int128 v)
{
    // Must precede the cast, which would quietly keep the low 64 bits.
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min()) Overflow();
    return static_cast<std::int64_t>(v);
}

// num / den rounded to the nearest integer, exact halves to the even one.
Int128 DivideHalfEven(Int128 num, Int128 den)
{
    if (den == 0) throw ERangeError("Currency division by zero");
    // With den positive, |r| is enough for the half test and the sign of num alone gives the
    // direction.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Int128 q = num / den;
    Int128 r = num % den;  // same sign as num
    Int128 twice = (r < 0 ? -r : r) * 2;
    // The division truncated toward zero, so a step goes away from zero. 25/10 gives q 2 and twice
    // 10, a tie on an even q, and stays 2; 35/10 becomes 4. The sign comes from num because q can
    // be 0: -7/10 becomes -1.
    if (twice > den || (twice == den && (q % 2) != 0)) q += (num < 0) ? -1 : 1;
    return q;
}

}  // namespace

std::int64_t RoundHalfEven(long double x)
{
    // NaN has to be caught here, since it compares false in both range tests below.
    if (!std::isfinite(x)) throw ERangeError("Value is not a finite number");
    // nearbyintl obeys the current rounding mode, so ties go to even only under FE_TONEAREST. The
    // caller's mode is restored before the range check, so a throw cannot leave it changed.
    const int saved = std::fegetround();
    if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    long double r = std::nearbyintl(x);
    if (saved != FE_TONEAREST) std::fesetround(saved);
    if (r >= TwoPow63 || r < -TwoPow63) Overflow();
    return static_cast<std::int64_t>(r);
}

std::int64_t RoundHalfAwayFromZero(long double x)
{
    if (!std::isfinite(x)) throw ERangeError("Value is not a finite number");
    // roundl ignores the rounding mode, so no switch is needed: 2.5 gives 3 and -2.5 gives -3.
    long double r = std::roundl(x);
    if (r >= TwoPow63 || r < -TwoPow63) Overflow();
    return static_cast<std::int64_t>(r);
}

std::int64_t Currency::WholeToRaw(long double whole)
{
    long double scaled = whole * Scale;
    // Tests the scaled value, not the whole one: 10^15 fits in 64 bits, but its raw value 10^19
    // does not.
    if (scaled >= TwoPow63 || scaled < -TwoPow63) Overflow();
    return static_cast<std::int64_t>(scaled);
}

Currency Currency::FromDouble(double value)
{
    // Widened before multiplying, so that where long double is wider the product is not first
    // rounded to a double.
    return FromScaled(static_cast<long double>(value) * Scale);
}

Currency Currency::FromScaled(long double scaledValue)
{
    return FromRaw(RoundHalfEven(scaledValue));
}

double Currency::ToDouble() const
{
    // Up to 2^53 a double holds each integer exactly, so converting raw_ loses nothing there.
    constexpr std::int64_t exactLimit = 1LL << 53;
    if (raw_ < exactLimit && raw_ > -exactLimit)
        return static_cast<double>(raw_) / Scale;  // one correctly rounded division
    return static_cast<double>(ToLongDouble());
}

long double Currency::ToLongDouble() const
{
    return static_cast<long double>(raw_) / Scale;
}

Currency Currency::RoundedTo(int decimals, RoundingMode mode) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) throw ERangeError("Currency rounding: decimals must be 0 to 4");
    std::int64_t unit = 1;
    // unit is the raw size of one step: 100 for two decimals, 10000 for none.
    for (int i = decimals; i < 4; ++i) unit *= 10;
    Int128 q = raw_ / unit;
    Int128 r = raw_ % unit;
    Int128 twice = (r < 0 ? -r : r) * 2;
    bool up = false;
    // 1.2250 to two decimals has q 122 and r 50, a tie: HalfEven keeps 1.22, HalfAwayFromZero
    // gives 1.23.
    switch (mode) {
        case RoundingMode::HalfEven: up = twice > unit || (twice == unit && (q % 2) != 0); break;
        case RoundingMode::HalfAwayFromZero: up = twice >= unit; break;
        case RoundingMode::TowardZero: break;
    }
    if (up) q += (raw_ < 0) ? -1 : 1;
    // Rounding up near the limits can leave the 64-bit range, so the product stays 128-bit until
    // Narrow has checked it.
    return FromRaw(Narrow(q * unit));
}

std::int64_t Currency::Trunc() const
{
    return raw_ / Scale;
}

std::int64_t Currency::Round(RoundingMode mode) const
{
    // RoundedTo returns a multiple of Scale, so this division is exact.
    return RoundedTo(0, mode).raw_ / Scale;
}

Currency Currency::operator-() const
{
    // The smallest value has no positive counterpart in 64 bits.
    if (raw_ == std::numeric_limits<std::int64_t>::min()) Overflow();
    return FromRaw(-raw_);
}

Currency operator+(Currency a, Currency b)
{
    std::int64_t r;
    // Plain signed overflow would be undefined behaviour; the builtin reports it instead.
    if (__builtin_add_overflow(a.raw_, b.raw_, &r)) Overflow();
    return Currency::FromRaw(r);
}

Currency operator-(Currency a, Currency b)
{
    std::int64_t r;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &r)) Overflow();
    return Currency::FromRaw(r);
}

Currency operator*(Currency a, Currency b)
{
    // Both factors carry Scale, so one is divided out: 1.5 x 2.25 is 15000 x 22500 / 10000 =
    // 33750, or 3.3750.
    return Currency::FromRaw(Narrow(DivideHalfEven(Int128(a.raw_) * b.raw_, Currency::Scale)));
}

Currency operator/(Currency a, Currency b)
{
    // The two scales would cancel, so the dividend is scaled once more: 1 / 3 is 10000 x 10000 /
    // 30000, rounded to 3333.
    return Currency::FromRaw(Narrow(DivideHalfEven(Int128(a.raw_) * Currency::Scale, b.raw_)));
}

Currency Currency::MulInt(Currency a, std::int64_t b)
{
    // b carries no scale, so the product needs no division and no rounding.
    return FromRaw(Narrow(Int128(a.raw_) * b));
}

Currency Currency::DivInt(Currency a, std::int64_t b)
{
    return FromRaw(Narrow(DivideHalfEven(a.raw_, b)));
}

Currency operator+(Currency a, double b)
{
    // b is scaled but not rounded on its own; the sum is rounded once.
    return Currency::FromScaled(static_cast<long double>(a.raw_) + static_cast<long double>(b) * Currency::Scale);
}

Currency operator-(Currency a, double b)
{
    return Currency::FromScaled(static_cast<long double>(a.raw_) - static_cast<long double>(b) * Currency::Scale);
}

Currency operator*(Currency a, double b)
{
    return Currency::FromScaled(static_cast<long double>(a.raw_) * b);
}

Currency operator*(double a, Currency b)
{
    return b * a;
}

Currency operator/(Currency a, double b)
{
    if (b == 0.0) throw ERangeError("Currency division by zero");
    return Currency::FromScaled(static_cast<long double>(a.raw_) / b);
}

// ---- text ---------------------------------------------------------------

std::string CurrToStr(Currency value)
{
    return CurrToStr(value, FormatSettings);
}

std::string CurrToStr(Currency value, const TFormatSettings& settings)
{
    const std::int64_t raw = value.Raw();
    // Magnitude as unsigned so that the smallest value has no overflow.
    const std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string text = raw < 0 ? "-" : "";
    text += std::to_string(mag / Currency::Scale);
    std::uint64_t frac = mag % Currency::Scale;
    if (frac != 0) {
        // Adding 10000 keeps the leading zeros: 500 becomes "10500", then "0500", and "05" once
        // trailing zeros go.
        std::string digits = std::to_string(frac + Currency::Scale).substr(1);  // four digits
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        text += settings.DecimalSeparator;
        text += digits;
    }
    return text;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The exact decimal value of the text, rounded to four decimals ties to even.
bool ParseCurrency(const std::string& text, Currency& out, const TFormatSettings& settings)
{
    std::size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;  // significant digits, leading zeros dropped
    int pointShift = 0;  // value = digits x 10^(pointShift)
    bool any = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        if (!(digits.empty() && text[i] == '0')) digits += text[i];
    }
    if (i < n && text[i] == settings.DecimalSeparator) {
        ++i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            any = true;
            if (!(digits.empty() && text[i] == '0')) digits += text[i];
            --pointShift;
        }
    }
    // One digit on either side is enough: "5." and ".5" pass, a lone separator does not.
    if (!any) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        if (i >= n) return false;
        int exponent = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            // The cap keeps a long exponent from overflowing int; its remaining digits are still
            // consumed.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        pointShift += expNegative ? -exponent : exponent;
    }
    if (i != n) return false;
    if (digits.empty()) {
        out = Currency();
        return true;
    }
    // Scale to ten-thousandths: digits x 10^(pointShift + 4).
    const long long shift = static_cast<long long>(pointShift) + 4;
    const long long integerDigits = static_cast<long long>(digits.size()) + shift;
    // INT64_MAX has 19 digits. This bound also keeps the loops below within 128 bits.
    if (integerDigits > 19) return false;  // beyond 64 bits for sure
    Int128 value = 0;
    // How many digits survive: "0.00015" has digits "15" and shift -1, so one is kept and the 5 is
    // dropped.
    Int128 kept = static_cast<long long>(digits.size()) + std::min(shift, 0LL);
    for (long long k = 0; k < kept; ++k) value = value * 10 + (digits[k] - '0');
    for (long long k = 0; k < shift; ++k) value *= 10;
    if (kept < static_cast<long long>(digits.size())) {
        // Rounding the dropped digits: above, below or exactly half.
        std::size_t first = static_cast<std::size_t>(std::max<Int128>(kept, 0));
        // "0.00015" is a tie on an odd 1 and becomes 0.0002; "0.00025" stays 0.0002, but
        // "0.000251" becomes 0.0003.
        int cmp = 0;
        if (kept < 0) {
            cmp = -1;  // the dropped part starts below the half: |value| < 0.00005
        } else {
            char d = digits[first];
            if (d > '5')
                cmp = 1;
            else if (d < '5')
                cmp = -1;
            else
                cmp = digits.find_first_not_of('0', first + 1) == std::string::npos ? 0 : 1;
        }
        if (cmp > 0 || (cmp == 0 && (value % 2) != 0)) value += 1;
    }
    // The sign goes on before the range test, so the smallest value can be read too.
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        return false;
    // Written on success only, so a caller's variable keeps its value when parsing fails.
    out = Currency::FromRaw(static_cast<std::int64_t>(value));
    return true;
}

}  // namespace

Currency StrToCurr(const std::string& text)
{
    return StrToCurr(text, FormatSettings);
}

Currency StrToCurr(const std::string& text, const TFormatSettings& settings)
{
    Currency value;
    if (!ParseCurrency(text, value, settings)) throw EConvertError("'" + text + "' is not a valid currency value");
    return value;
}

bool TryStrToCurr(const std::string& text, Currency& value)
{
    return TryStrToCurr(text, value, FormatSettings);
}

bool TryStrToCurr(const std::string& text, Currency& value, const TFormatSettings& settings)
{
    return ParseCurrency(text, value, settings);
}

Currency StrToCurrDef(const std::string& text, Currency fallback)
{
    Currency value;
    return ParseCurrency(text, value, FormatSettings) ? value : fallback;
}
