// The left-to-right evaluator: worked cases under both regional settings,
// and the errors that must never come out as a number.

#include "brissa/components/Expression.h"

#include "brissa/components/MathErrors.h"
#include "brissa/components/TextUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brissa {

namespace {

struct ExpressionCase {
    std::string text;
    long double value;
};

void PrintTo(const ExpressionCase& c, std::ostream* os)
{
    *os << "'" << c.text << "'";
}

class CroatianExpressions : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(CroatianExpressions, Evaluate)
{
    const long double value = Izracunaj(GetParam().text, TFormatSettings::Croatian());
    EXPECT_NEAR(double(value), double(GetParam().value), 1e-12 * std::max(1.0, std::fabs(double(GetParam().value))));
}

INSTANTIATE_TEST_SUITE_P(Cases, CroatianExpressions,
                         ::testing::Values(
                             // No precedence: strictly left to right; parentheses group.
                             ExpressionCase{"2+3*4", 20}, ExpressionCase{"(2+3)*4", 20}, ExpressionCase{"2*(3+4)", 14},
                             ExpressionCase{"10-2*3", 24}, ExpressionCase{"2+(3*4)", 14}, ExpressionCase{"200%15", 30},
                             ExpressionCase{"2**10", 1024}, ExpressionCase{"2#10", 1024}, ExpressionCase{"2//9", 3},
                             ExpressionCase{"3$27", 3}, ExpressionCase{"--5", 5}, ExpressionCase{"", 0},
                             ExpressionCase{"   ", 0},
                             // A minus multiplies the result of the next operation.
                             ExpressionCase{"2**-3", -8}, ExpressionCase{"10/-4", -2.5}, ExpressionCase{"-5+2", -3},
                             ExpressionCase{"5-3", 2}, ExpressionCase{"2*-3", -6}, ExpressionCase{"2//-9", -3},
                             // Operands side by side multiply; a pending operator at the end is ignored.
                             ExpressionCase{"2(3+4)", 14}, ExpressionCase{"2 3", 6}, ExpressionCase{"5+", 5},
                             ExpressionCase{"((1+2)*(3+4))", 21}, ExpressionCase{"(2+3", 5},
                             // A later operator replaces an earlier one.
                             ExpressionCase{"6+*2", 12},
                             // Regional numbers: thousands dots are skipped, the comma is decimal.
                             ExpressionCase{"1.234,5", 1234.5}, ExpressionCase{"2.5", 25}, ExpressionCase{"0,5*3", 1.5},
                             ExpressionCase{",5", 0.5}, ExpressionCase{"\t7 \t+ 1", 8},
                             // Letters are skipped, so a formatted amount reads back as its amount.
                             ExpressionCase{"1.234,50 Kn", 1234.5}, ExpressionCase{"-12,50 Kn", -12.5},
                             ExpressionCase{"12,50 Kn + 1,50 Kn", 14}));

class EnglishExpressions : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(EnglishExpressions, Evaluate)
{
    const long double value = Izracunaj(GetParam().text, TFormatSettings::English());
    EXPECT_NEAR(double(value), double(GetParam().value), 1e-12 * std::max(1.0, std::fabs(double(GetParam().value))));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnglishExpressions,
                         ::testing::Values(ExpressionCase{"1,234.5", 1234.5}, ExpressionCase{"2.5", 2.5},
                                           ExpressionCase{"2,5", 25}, ExpressionCase{"1,234.50 Kn", 1234.5},
                                           ExpressionCase{"100/8", 12.5}));

TEST(ExpressionTest, ComputesInExtendedPrecision)
{
    // The sum of the doubles 0.1 and 0.2 is exact in extended precision; in
    // double it would round to 0.30000000000000004.
    const long double sum = Izracunaj("0,1+0,2", TFormatSettings::Croatian());
    EXPECT_EQ(sum, static_cast<long double>(0.1) + static_cast<long double>(0.2));
    EXPECT_NE(sum, static_cast<long double>(0.1 + 0.2));
}

TEST(ExpressionTest, FormattedAmountsReadBack)
{
    const TFormatSettings hr = TFormatSettings::Croatian();
    for (double amount : {0.0, 0.5, 12.5, 1234.56, -98765.43, 1234567.89})
        EXPECT_NEAR(double(Izracunaj(FormatirajKune(0, amount, hr), hr)), amount, 1e-9) << amount;
}

TEST(ExpressionTest, FollowsTheProgramWideSettings)
{
    const TFormatSettings saved = FormatSettings;
    UseCroatianFormatSettings();
    EXPECT_EQ(Izracunaj("1.000,25"), 1000.25L);
    UseEnglishFormatSettings();
    EXPECT_EQ(Izracunaj("1,000.25"), 1000.25L);
    FormatSettings = saved;
}

// Every malformed or impossible expression raises; none yields a number.
TEST(ExpressionErrorsTest, MalformedNumbers)
{
    const TFormatSettings hr = TFormatSettings::Croatian();
    for (const char* text : {",", "1,2,3", "5+,", "(,)"}) EXPECT_THROW(Izracunaj(text, hr), EConvertError) << text;
    EXPECT_THROW(Izracunaj(",", TFormatSettings::English()), EConvertError);
    EXPECT_THROW(Izracunaj("1.2.3", TFormatSettings::English()), EConvertError);
}

TEST(ExpressionErrorsTest, UnmatchedClosingParenthesis)
{
    const TFormatSettings hr = TFormatSettings::Croatian();
    for (const char* text : {"2)+3", ")", "(1+2))*3"}) EXPECT_THROW(Izracunaj(text, hr), EConvertError) << text;
}

TEST(ExpressionErrorsTest, TooDeeplyNested)
{
    EXPECT_THROW(Izracunaj(std::string(100000, '(') + "1", TFormatSettings::Croatian()), EConvertError);
    EXPECT_EQ(Izracunaj(std::string(50, '(') + "1" + std::string(50, ')'), TFormatSettings::Croatian()), 1);
}

TEST(ExpressionErrorsTest, FloatingPointErrors)
{
    const TFormatSettings hr = TFormatSettings::Croatian();
    EXPECT_THROW(Izracunaj("5/0", hr), EZeroDivide);
    EXPECT_THROW(Izracunaj("5/(2-2)", hr), EZeroDivide);
    EXPECT_THROW(Izracunaj("0/0", hr), EInvalidOp);
    // Power and root take the logarithm of the base or the radicand.
    EXPECT_THROW(Izracunaj("-2**2", hr), EInvalidOp);
    EXPECT_THROW(Izracunaj("0**2", hr), EZeroDivide);
    EXPECT_THROW(Izracunaj("2//(0-9)", hr), EInvalidOp);
    EXPECT_THROW(Izracunaj("2//0", hr), EZeroDivide);
    EXPECT_THROW(Izracunaj("0//9", hr), EZeroDivide);  // the 0th root
    EXPECT_THROW(Izracunaj("10**100000", hr), EOverflow);
    // All of them are the one family of floating-point errors.
    EXPECT_THROW(Izracunaj("1/0", hr), EMathError);
}

}  // namespace

}  // namespace brissa
