// Tests of numbers to text and back with the regional separators of TFormatSettings.
#include "platform/base/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Errors.h"

namespace {

// Checks the way from numbers to text and back under Croatian and English settings. Tables go
// through the pattern formatter, the exact Currency formatter, the general and fixed forms, and
// then the readers, which are stricter than the writers are generous: grouped output isn't
// accepted as input. Settings are mostly passed in; the test of the process-wide ones saves and
// restores them. The last test joins both directions.
struct PatternCase {
    const char* pattern;
    double value;
    const char* expected;
};

class CroatianNumbers : public ::testing::Test {
protected:
    TFormatSettings hr = TFormatSettings::Croatian();
    TFormatSettings en = TFormatSettings::English();
};

TEST_F(CroatianNumbers, ThreeSectionPatterns)
{
    // Sections stand for positive, negative and zero, and the rounded value picks among them:
    // -0.004 shows as zero with two decimals, so it takes the third. An empty negative section
    // means a minus before the whole positive one, literals included, hence "-=1.234,56". An empty
    // zero section falls back to the positive one. Rounding may also add a digit and a group:
    // 999.995 becomes 1.000,00.
    const PatternCase cases[] = {
        {",0.00;;-", 1234.56, "1.234,56"},
        {",0.00;;-", 0, "-"},
        {",0.00;;-", -1234.56, "-1.234,56"},
        {",0.00;;-", -0.004, "-"},  // a negative that rounds to zero
        {",0.00;;-", 0.004, "-"},
        {",0.00;;-", 999.995, "1.000,00"},
        {",0.00;;-", 1234567890.5, "1.234.567.890,50"},
        {",0.00", -0.004, "0,00"},  // zero shows without a sign
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;(0.00)", -0.001, "0,00"},
        {"0.00;(0.00)", 5, "5,00"},
        {"0.00;(0.00);\"nula\"", 0, "nula"},
        {"0.00;;'nula'", -0.001, "nula"},
        {",0.00########;;", 0, "0,00"},  // empty zero section: the positive one
        {",0.00########;;", 1234.5, "1.234,50"},
        {",0.00########;;", 0.1234567891, "0,1234567891"},
        {",0.00########;;", -2.5, "-2,50"},  // empty negative section: minus and the positive one
        {",0.00;; ", 0, " "},
        {"\"=\",0.00;; ", 1234.56, "=1.234,56"},
        {"\"=\",0.00;; ", -1234.56, "-=1.234,56"},
        {"0;;-", 0, "-"},
        {"0;; ", 7, "7"},
        {"###;;-", 0, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value, hr), c.expected) << c.pattern << " with " << c.value;
}

TEST_F(CroatianNumbers, DigitPlaceholdersLiteralsAndRounding)
{
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1,00; rounding the decimal form gives 1,01. A 0 forces a digit and # shows one if needed:
    // ",0.00####" gives 25 two decimals and 0.123456789 six. A percent sign is plain text and
    // doesn't multiply by 100. "E+" shows the sign of a positive exponent, "E-" leaves it out.
    const PatternCase cases[] = {
        {"0.00", 1.005, "1,01"},  // half away from zero on the decimal form
        {"0.00", 2.675, "2,68"},
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.125, "-0,13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.4, "0"},
        {"00", 5, "05"},
        {"0000", 12345, "12345"},
        {"#", 0, ""},
        {"#.##", 0.5, ",5"},
        {"0.##", 5, "5"},  // no decimal separator without decimals
        {"0.##", 5.1, "5,1"},
        {",0.###;;-", 1234.5, "1.234,5"},
        {",0.###;;-", 12, "12"},
        {",0.00####", 25, "25,00"},
        {",0.00####", 0.123456789, "0,123457"},
        {"#,###\" KB\"", 1048576, "1.048.576 KB"},
        {"#,###\" KB\"", 0, " KB"},
        {",0.0000'%'", 25, "25,0000%"},
        {",0.00#%;;-", 12.3456, "12,346%"},
        {",0.000", -1234.5678, "-1.234,568"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E-00", 0.0012345, "1,23E-03"},
        {"0.00E-00", 12345, "1,23E04"},
        {"", 1234.5, "1234,5"},
        {",0.00", 1e17, "100.000.000.000.000.000,00"},
        {"0.00'abc", 1.5, "1,50abc"},  // an unclosed quote runs to the end
        {";;", 5, "5"},                // nothing to show with: the general form
        {"0;;;;x", 0, "0"},            // sections after the third are ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value, hr), c.expected) << c.pattern << " with " << c.value;
}

TEST_F(CroatianNumbers, EnglishSettingsSwapTheSeparators)
{
    // Comma and point in a pattern are placeholders, not the characters printed; the settings
    // supply those.
    EXPECT_EQ(FormatFloat(",0.00;;-", 1234.56, en), "1,234.56");
    EXPECT_EQ(FormatFloat("0.000", 2.5, en), "2.500");
}

TEST_F(CroatianNumbers, ProcessWideSettingsAreReadByDefault)
{
    // The two Use functions replace this process-wide value, so it is put back at the end for the
    // tests that follow.
    const TFormatSettings saved = FormatSettings;
    UseCroatianFormatSettings();
    EXPECT_EQ(FormatFloat(",0.00;;-", 1234.56), "1.234,56");
    UseEnglishFormatSettings();
    EXPECT_EQ(FormatFloat(",0.00;;-", 1234.56), "1,234.56");
    FormatSettings = saved;
}

TEST_F(CroatianNumbers, FormatCurrIsExactOnFourDecimals)
{
    struct Case {
        const char* pattern;
        // Counted in ten-thousandths: 12345600 is 1234.56.
        std::int64_t raw;
        const char* expected;
    };
    // The extremes have 19 digits, more than a double can hold, so a way through double would
    // spoil the last ones. The lowest value has no positive counterpart in 64 bits and can't
    // simply be negated to print its digits.
    const Case cases[] = {
        {",0.00;;-", 12345600, "1.234,56"},
        {",0.00;;-", 0, "-"},
        {",0.00;;-", -49, "-"},      // -0.0049 shows as zero
        {",0.00;;-", -50, "-0,01"},  // -0.005 rounds away from zero
        {"0.00", 50, "0,01"},
        {"0.00", 49, "0,00"},
        {",0.0000", std::numeric_limits<std::int64_t>::max(), "922.337.203.685.477,5807"},
        {",0.00", std::numeric_limits<std::int64_t>::min(), "-922.337.203.685.477,58"},
        {",0.00##", 12345678, "1.234,5678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurr(c.pattern, Currency::FromRaw(c.raw), hr), c.expected) << c.pattern << " " << c.raw;
}

TEST_F(CroatianNumbers, FloatToStrIsShortestAtFifteenDigits)
{
    // 0.1 + 0.2 is slightly more than 0.3 in binary, and the difference disappears at 15 digits.
    // Whole numbers of up to 15 digits are written out, while 1e15 needs 16 and switches to an
    // exponent; on the small side the switch lies between 0.0001 and 0.00001.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1234.5, "1234,5"},
        {0.1, "0,1"},
        {0.1 + 0.2, "0,3"},
        {-2.5, "-2,5"},
        {1.0 / 3, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1,25E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatToStr(value, hr), text) << value;
}

TEST_F(CroatianNumbers, FloatToStrFForms)
{
    EXPECT_EQ(FloatToStrF(1234.567, ffFixed, 15, 2, hr), "1234,57");
    EXPECT_EQ(FloatToStrF(-1234.567, ffNumber, 15, 2, hr), "-1.234,57");
    // For the exponent form the 4 counts significant digits and the 2 is the least number of
    // exponent digits.
    EXPECT_EQ(FloatToStrF(1234.567, ffExponent, 4, 2, hr), "1,235E+03");
    // Three digits can't show the four before the decimal separator, so the general form turns to
    // an exponent.
    EXPECT_EQ(FloatToStrF(1234.567, ffGeneral, 3, 0, hr), "1,23E3");
    EXPECT_EQ(FloatToStrF(1234.567, ffCurrency, 15, 2, hr), "1.234,57 kn");
    EXPECT_EQ(FloatToStrF(-1234.567, ffCurrency, 15, 2, hr), "-1.234,57 kn");
    EXPECT_EQ(FloatToStrF(1234.567, ffCurrency, 15, 2, en), "$1,234.57");
    EXPECT_EQ(FloatToStrF(-1234.567, ffCurrency, 15, 2, en), "($1,234.57)");
    // A negative amount that rounds to zero loses its minus.
    EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2, hr), "0,00");
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(-12345678), ffNumber, 4, hr), "-1.234,5678");
}

TEST_F(CroatianNumbers, StrToFloatReadsRegionalNumbers)
{
    // Blanks around the number are accepted, and digits may be missing on one side of the
    // separator. A number too small for a double reads as 0, while one too large is an error in
    // the next test.
    const std::pair<const char*, double> cases[] = {
        {"1234,5", 1234.5},
        {" -0,25 ", -0.25},
        {"1e3", 1000},
        {"1,5E-2", 0.015},
        {"+7", 7},
        {",5", 0.5},
        {"5,", 5},
        {"0", 0},
        {"1e-400", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToFloat(text, hr), value) << text;
    EXPECT_EQ(StrToFloat("1.5", en), 1.5);
}

TEST_F(CroatianNumbers, MalformedNumbersRaiseConvertError)
{
    // A group separator is refused, so 1.5 fails under Croatian settings instead of being read as
    // 15. Also refused are forms that the C library's strtod accepts, such as nan, inf and 0x10,
    // and a separator or sign without digits.
    const char* cases[] = {"",
                           " ",
                           "abc",
                           "1.234,5",
                           "1.5",
                           "1,2,3",
                           "12abc",
                           "1e",
                           "--1",
                           "1e999",
                           "nan",
                           "inf",
                           "0x10",
                           "1 000",
                           ",",
                           "-",
                           "e5",
                           "5 5"};
    for (const char* text : cases) {
        EXPECT_THROW(StrToFloat(text, hr), EConvertError) << text;
        // 42 is a marker: a failed try must leave the variable alone.
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(text, value, hr)) << text;
        EXPECT_EQ(value, 42) << text;
    }
    EXPECT_EQ(StrToFloatDef("x", -1), -1);
}

TEST(Integers, StrToIntAcceptsOnlyWholeNumbersInRange)
{
    // Hexadecimal may fill all 32 bits, so $FFFFFFFF reads as -1, but $1FFFFFFFF needs 33 and is
    // refused below. Decimal text must fit the signed range. Leading zeros don't mean octal.
    const std::pair<const char*, int> good[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"$FF", 255},
        {"0x10", 16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"007", 7},
    };
    for (const auto& [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;
    const char* bad[] = {"2147483648",
                         "-2147483649",
                         "12.0",
                         "12,0",
                         "",
                         "1 2",
                         "abc",
                         "$",
                         "+",
                         "99999999999999999999",
                         "$1FFFFFFFF",
                         "--1",
                         "1e3"};
    for (const char* text : bad) {
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
        // No row contains -99, so getting it back proves that the default was used.
        EXPECT_EQ(StrToIntDef(text, -99), -99) << text;
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
}

TEST(Integers, ToText)
{
    EXPECT_EQ(IntToStr(-1234567), "-1234567");
    // The second argument is the least number of digits; longer results aren't cut.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0, 0), "0");
    // The value is widened to 64 bits, so -1 gives 16 digits.
    EXPECT_EQ(IntToHex(-1, 4), "FFFFFFFFFFFFFFFF");
}

TEST_F(CroatianNumbers, FormattedAmountsReadBack)
{
    // The pattern has no grouping because StrToFloat refuses group separators, and its ten
    // decimals are just enough for 1e-10. These values must come back exactly.
    for (double v : {0.0, 0.01, -0.01, 1234.56, -98765.43, 0.1, 1e-10, 123456789.125})
        EXPECT_EQ(StrToFloat(FormatFloat("0.00########", v, hr), hr), v) << v;
    // Fifteen digits don't always identify a double, so the result is compared by ratio. That
    // needs values other than zero.
    for (double v : {0.1, 1.0 / 3, -2.5e-7, 6.02e23})
        EXPECT_NEAR(StrToFloat(FloatToStr(v, hr), hr) / v, 1.0, 1e-14) << v;  // 15 digits
}

}  // namespace
