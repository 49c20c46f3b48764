// Tests of money: a 64-bit fixed-point number with four decimals (raw value = amount x 10000).
#include "platform/base/Currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Errors.h"
#include "platform/base/FormatSettings.h"

namespace {

// Pins down money arithmetic in raw units, ten-thousandths of the currency, so that expected
// values are whole numbers and not doubles. This helper builds amounts directly from such units.
// The tests move from rounding through arithmetic and its limits to text, where the fixture
// supplies the Croatian decimal comma. Ties go to the even neighbour unless a mode says otherwise,
// and a result outside 64 bits raises an error.
Currency Raw(std::int64_t raw)
{
    return Currency::FromRaw(raw);
}

struct ScaledCase {
    // The input is already multiplied by 10000, so 2.5 here means two and a half raw units, not an
    // amount of 2.50.
    long double scaled;
    std::int64_t raw;
};

TEST(CurrencyRounding, ScaledValuesRoundHalfToEven)
{
    // Only an exact half looks for the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.5000001
    // is past the half and gives 3.
    const ScaledCase cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-3.5L, -4},
        {0.5L, 0},
        {1.5L, 2},
        {2.5000001L, 3},
        {2.4999999L, 2},
        {-0.4999L, 0},
        {12345.5L, 12346},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::FromScaled(c.scaled).Raw(), c.raw) << static_cast<double>(c.scaled);
}

TEST(CurrencyRounding, DoublesGoToTheNearestTenThousandth)
{
    EXPECT_EQ(Currency::FromDouble(1234.56).Raw(), 12345600);
    EXPECT_EQ(Currency::FromDouble(-0.0001).Raw(), -1);
    // This is 1234.4999 raw units, below the half, so it goes down.
    EXPECT_EQ(Currency::FromDouble(0.12344999).Raw(), 1234);
    // 0.00005 is a shade above the half as a double, so it rounds up.
    EXPECT_EQ(Currency::FromDouble(0.00005).Raw(), 1);
    EXPECT_EQ(Currency::FromDouble(0.1).ToDouble(), 0.1);
}

TEST(CurrencyRounding, ProductsAndQuotientsTieToEven)
{
    struct Case {
        Currency result;
        std::int64_t raw;
    };
    // A product of two raw values carries the factor 10000 twice and is divided by it once: 3 x
    // 5000 / 10000 = 1.5, a tie that goes to 2. With 1 x 5000 the result is 0.5 and goes to 0.
    const Case cases[] = {
        {Raw(1) * Raw(5000), 0},  // 0.00005 -> 0.0000
        {Raw(3) * Raw(5000), 2},  // 0.00015 -> 0.0002
        {Raw(-3) * Raw(5000), -2},
        {Raw(5) / 2, 2},  // 0.00025 -> 0.0002
        {Raw(7) / 2, 4},
        {Raw(-5) / 2, -2},
        {Currency(1) / Currency(3), 3333},
        {Currency(2) / Currency(3), 6667},
        {Raw(1) * 0.5, 0},
        {Raw(3) * 0.5, 2},
        {Currency(10) / 4.0, 25000},
        {Currency(2) * 3, 60000},
        {3 * Currency(2), 60000},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result.Raw(), cases[i].raw) << "case " << i;
}

TEST(CurrencyRounding, RoundedToDecimalsByMode)
{
    struct Case {
        std::int64_t raw;
        int decimals;
        RoundingMode mode;
        std::int64_t expected;
    };
    // Two decimals mean steps of 100 raw units. 1250 is 12.5 steps, so HalfEven gives 12 steps, or
    // 1200, and HalfAwayFromZero gives 13, or 1300. With no decimals the step is 10000, and 25000
    // is the tie 2.5.
    const Case cases[] = {
        {1250, 2, RoundingMode::HalfEven, 1200},
        {1350, 2, RoundingMode::HalfEven, 1400},
        {-1250, 2, RoundingMode::HalfEven, -1200},
        {1250, 2, RoundingMode::HalfAwayFromZero, 1300},
        {-1250, 2, RoundingMode::HalfAwayFromZero, -1300},
        {1249, 2, RoundingMode::HalfAwayFromZero, 1200},
        {1290, 2, RoundingMode::TowardZero, 1200},
        {-1290, 2, RoundingMode::TowardZero, -1200},
        {25000, 0, RoundingMode::HalfEven, 20000},
        {25000, 0, RoundingMode::HalfAwayFromZero, 30000},
        {12345, 4, RoundingMode::HalfEven, 12345},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Raw(c.raw).RoundedTo(c.decimals, c.mode).Raw(), c.expected) << c.raw << " to " << c.decimals;
    EXPECT_EQ(Raw(25000).Round(), 2);
    EXPECT_EQ(Raw(35000).Round(), 4);
    // Trunc drops the fraction towards zero: -2.9999 gives -2, where rounding down would give -3.
    EXPECT_EQ(Raw(-29999).Trunc(), -2);
}

TEST(CurrencyArithmetic, SumsAreExactWhereDoublesDrift)
{
    Currency total;
    double drifting = 0;
    for (int i = 0; i < 10; ++i) {
        // Each 0.1 becomes exactly 1000 raw units, so ten of them make 10000; the double keeps the
        // small error of 0.1 and adds to it.
        total += 0.1;  // the running total rounds once per addition
        drifting += 0.1;
    }
    EXPECT_EQ(total, Currency(1));
    EXPECT_NE(drifting, 1.0);
    EXPECT_EQ(Currency::FromDouble(0.1) * 10, Currency(1));
    EXPECT_LT(Raw(-1), Currency());
    EXPECT_EQ(-Raw(5), Raw(-5));
    EXPECT_EQ(Currency(7) - Currency(10), Currency(-3));
}

TEST(CurrencyArithmetic, OverflowRaisesRangeError)
{
    const Currency max = Currency::MaxValue();
    EXPECT_THROW(max + Raw(1), ERangeError);
    EXPECT_THROW(Currency::MinValue() - Raw(1), ERangeError);
    // The lowest 64-bit value has no positive counterpart, so even a change of sign can overflow.
    EXPECT_THROW(-Currency::MinValue(), ERangeError);
    EXPECT_THROW(max * 2, ERangeError);
    EXPECT_THROW(max * Currency(2), ERangeError);
    // Division by zero raises the same error as overflow, for a Currency, an integer and a double
    // divisor alike.
    EXPECT_THROW(Currency(1) / Currency(), ERangeError);
    EXPECT_THROW(Currency(1) / 0, ERangeError);
    EXPECT_THROW(Currency(1) / 0.0, ERangeError);
    EXPECT_THROW(Currency::FromDouble(1e20), ERangeError);
    EXPECT_THROW(Currency::FromDouble(std::nan("")), ERangeError);
    EXPECT_THROW(Currency::FromDouble(std::numeric_limits<double>::infinity()), ERangeError);
    // The constructor takes whole units, and multiplying this one by 10000 leaves the 64-bit
    // range.
    EXPECT_THROW(Currency(std::numeric_limits<std::int64_t>::max()), ERangeError);
    // The result fits, but the raw product before the division by 10000 does not fit 64 bits, so
    // the intermediate value must be wider.
    EXPECT_NO_THROW(max * Currency(1));
}

class CurrencyText : public ::testing::Test {
protected:
    TFormatSettings hr = TFormatSettings::Croatian();
};

TEST_F(CurrencyText, CurrToStrIsShortestAndExact)
{
    // Trailing zeros go, and so does the comma when no decimals remain: raw 10000 is "1". The
    // lowest value is listed because its sign cannot simply be removed within 64 bits.
    const std::pair<std::int64_t, const char*> cases[] = {
        {12345600, "1234,56"},
        {0, "0"},
        {-1, "-0,0001"},
        {10000, "1"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477,5808"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477,5807"},
    };
    for (const auto& [raw, text] : cases) EXPECT_EQ(CurrToStr(Raw(raw), hr), text);
    EXPECT_EQ(CurrToStr(Raw(12345600), TFormatSettings::English()), "1234.56");
}

TEST_F(CurrencyText, StrToCurrRoundsTheExactDecimalHalfToEven)
{
    // The decimal digits are rounded as written, with no double in between. "0,00005" is an exact
    // half and gives 0, whereas the double 0.00005 above gives 1.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1234,56", 12345600},
        {" -0,5 ", -5000},
        {"0,00005", 0},
        {"0,00015", 2},
        {"-0,00015", -2},
        {"0,000051", 1},
        {"0,0000499999", 0},
        {"1e2", 1000000},
        {"922337203685477,5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477,5808", std::numeric_limits<std::int64_t>::min()},
        {"0", 0},
        {",5", 5000},
        {"7,", 70000},
    };
    for (const auto& [text, raw] : cases) EXPECT_EQ(StrToCurr(text, hr).Raw(), raw) << text;
}

TEST_F(CurrencyText, MalformedTextRaisesConvertErrorAndLeavesTheValue)
{
    // A thousands separator is refused, even a correctly placed one. The amount one raw unit above
    // the maximum raises EConvertError here, not the ERangeError of arithmetic.
    const char* cases[] = {
        "", "  ", "abc", "1.234,56", "1,2,3", "12kn", "--1", "1e", "922337203685477,5808", "1e20", "1 000"};
    for (const char* text : cases) {
        EXPECT_THROW(StrToCurr(text, hr), EConvertError) << text;
        // The value 77 shows that a failed attempt does not touch the caller's variable.
        Currency value = Raw(77);
        EXPECT_FALSE(TryStrToCurr(text, value, hr)) << text;
        EXPECT_EQ(value, Raw(77));
    }
}

TEST_F(CurrencyText, TextRoundTrips)
{
    // The largest value is 461168601842738,7904 as text. Doubles of that size lie 0.0625 apart, so
    // a path through double would lose its last decimals.
    for (std::int64_t raw : {0LL, 1LL, -1LL, 12345678LL, -98765432100LL, 4611686018427387904LL})
        EXPECT_EQ(StrToCurr(CurrToStr(Raw(raw), hr), hr).Raw(), raw);
}

}  // namespace
