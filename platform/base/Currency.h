#pragma once
// Money: a 64-bit fixed-point number with four decimals (raw value = amount x 10000).
// Adding, subtracting, negating and comparing are exact. Products and quotients use
// 128-bit intermediates and round to the nearest ten-thousandth, exact halves to the
// even neighbour; so does every conversion from double. Overflow raises ERangeError.

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

struct TFormatSettings;

enum class RoundingMode {
    HalfEven,          // banker's rounding: 0.125 -> 0.12, 0.135 -> 0.14
    HalfAwayFromZero,  // 0.125 -> 0.13, -0.125 -> -0.13
    TowardZero,        // truncation
};

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // A whole amount (5 -> 5.0000). Raises ERangeError when out of range.
    template <std::integral I>
    explicit Currency(I whole) : raw_(WholeToRaw(static_cast<long double>(whole)))
    {}

    static constexpr Currency FromRaw(std::int64_t raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // The nearest ten-thousandth, ties to even; NaN, infinities and overflow raise ERangeError.
    static Currency FromDouble(double value);
    // The nearest integer of an already scaled value (amount x 10000), ties to even.
    static Currency FromScaled(long double scaledValue);

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const;
    long double ToLongDouble() const;

    static constexpr Currency Zero() { return Currency(); }
    static constexpr Currency MaxValue() { return FromRaw(INT64_MAX); }
    static constexpr Currency MinValue() { return FromRaw(INT64_MIN); }
    constexpr bool IsZero() const { return raw_ == 0; }
    constexpr bool IsNegative() const { return raw_ < 0; }

    // The amount rounded to `decimals` (0..4) places.
    Currency RoundedTo(int decimals, RoundingMode mode = RoundingMode::HalfAwayFromZero) const;
    // Whole part toward zero, and the rounded whole amount.
    std::int64_t Trunc() const;
    std::int64_t Round(RoundingMode mode = RoundingMode::HalfEven) const;

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) = default;

    Currency operator-() const;
    Currency operator+() const { return *this; }
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);  // division by zero raises ERangeError

    // With whole numbers: exact product, quotient rounded ties to even.
    template <std::integral I>
    friend Currency operator*(Currency a, I b)
    {
        return MulInt(a, static_cast<std::int64_t>(b));
    }
    template <std::integral I>
    friend Currency operator*(I a, Currency b)
    {
        return MulInt(b, static_cast<std::int64_t>(a));
    }
    template <std::integral I>
    friend Currency operator/(Currency a, I b)
    {
        return DivInt(a, static_cast<std::int64_t>(b));
    }

    // With doubles, computed in extended precision and rounded once, ties to even:
    // `total + x` is the nearest ten-thousandth of total + x.
    friend Currency operator+(Currency a, double b);
    friend Currency operator-(Currency a, double b);
    friend Currency operator*(Currency a, double b);
    friend Currency operator*(double a, Currency b);
    friend Currency operator/(Currency a, double b);

    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }
    Currency& operator+=(double b) { return *this = *this + b; }
    Currency& operator-=(double b) { return *this = *this - b; }
    template <std::integral I>
    Currency& operator*=(I b)
    {
        return *this = *this * b;
    }
    Currency& operator*=(double b) { return *this = *this * b; }

private:
    static std::int64_t WholeToRaw(long double whole);
    static Currency MulInt(Currency a, std::int64_t b);
    static Currency DivInt(Currency a, std::int64_t b);
    std::int64_t raw_ = 0;
};

// Nearest integer of x with exact halves to the even neighbour (the FPU's own rounding);
// ERangeError when the result does not fit in 64 bits.
std::int64_t RoundHalfEven(long double x);
// Nearest integer of x with exact halves away from zero.
std::int64_t RoundHalfAwayFromZero(long double x);

// Text: shortest form with the regional decimal separator, no thousands ("1234,5").
std::string CurrToStr(Currency value);
std::string CurrToStr(Currency value, const TFormatSettings& settings);
// Parses a number (regional decimal separator, optional sign, blanks around it) to the
// nearest ten-thousandth; EConvertError on malformed text or more than it can hold.
Currency StrToCurr(const std::string& text);
Currency StrToCurr(const std::string& text, const TFormatSettings& settings);
bool TryStrToCurr(const std::string& text, Currency& value);
bool TryStrToCurr(const std::string& text, Currency& value, const TFormatSettings& settings);
Currency StrToCurrDef(const std::string& text, Currency fallback);
