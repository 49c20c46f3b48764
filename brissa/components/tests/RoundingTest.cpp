// The 0.4985 rounding rule, the four settings and the percentage routines.

#include "brissa/components/Rounding.h"

#include "platform/base/Errors.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Puts the four settings back to their start values after each test.
class RoundingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PostaviZaokruzivanje(2);
        PostaviZaokruzivanje2(5);
        PostaviZaokruzivanje3(2);
        PostaviZaokruzivanje4(5);
    }
};

TEST_F(RoundingTest, SettingsStartAtTwoFiveTwoFive)
{
    EXPECT_EQ(Decimale1, 2);
    EXPECT_EQ(Decimale2, 5);
    EXPECT_EQ(Decimale3, 2);
    EXPECT_EQ(Decimale4, 5);
    EXPECT_DOUBLE_EQ(Zaokruzi1(1.23456789), 1.23);
    EXPECT_DOUBLE_EQ(Zaokruzi2(1.23456789), 1.23457);
    EXPECT_DOUBLE_EQ(Zaokruzi3(1.23456789), 1.23);
    EXPECT_DOUBLE_EQ(Zaokruzi4(1.23456789), 1.23457);
}

struct RoundCase {
    double value;
    double rounded;
};

class Zaokruzi1Cases : public RoundingTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(Zaokruzi1Cases, RoundsAwayFromZeroFromTheFraction04985)
{
    // The results are the doubles nearest the decimal results, so compare exactly.
    EXPECT_EQ(Zaokruzi1(GetParam().value), GetParam().rounded) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, Zaokruzi1Cases,
                         ::testing::Values(RoundCase{1.00498, 1.00}, RoundCase{1.00499, 1.01},
                                           RoundCase{-1.00499, -1.01}, RoundCase{-1.00498, -1.00}, RoundCase{0, 0},
                                           RoundCase{1.005, 1.01}, RoundCase{2.675, 2.68}, RoundCase{0.1 + 0.2, 0.3},
                                           RoundCase{1234567.8949, 1234567.89}, RoundCase{-0.004, 0}));

TEST_F(RoundingTest, ZaokruziNaCijeli)
{
    EXPECT_EQ(ZaokruziNaCijeli(2.499), 3);  // ordinary rounding gives 2
    EXPECT_EQ(ZaokruziNaCijeli(-2.499), -3);
    EXPECT_EQ(ZaokruziNaCijeli(2.498), 2);
    EXPECT_EQ(ZaokruziNaCijeli(-2.498), -2);
    EXPECT_EQ(ZaokruziNaCijeli(0), 0);
    EXPECT_EQ(ZaokruziNaCijeli(2147483647.0), 2147483647);
    EXPECT_EQ(ZaokruziNaCijeli(-2147483648.0), -2147483647 - 1);
    EXPECT_THROW(ZaokruziNaCijeli(2147483647.5), ERangeError);
    EXPECT_THROW(ZaokruziNaCijeli(-3e9), ERangeError);
}

TEST_F(RoundingTest, ZaokruziNaDecimaleTakesZeroToTenDecimals)
{
    EXPECT_EQ(ZaokruziNaDecimale(2.499, 0), 3);
    EXPECT_EQ(ZaokruziNaDecimale(1.23456789, 3), 1.235);
    EXPECT_EQ(ZaokruziNaDecimale(0.12345678905, 10), 0.1234567891);
    EXPECT_EQ(ZaokruziNaDecimale(-0.00000499, 5), -0.00001);
    EXPECT_THROW(ZaokruziNaDecimale(1, 11), ERangeError);
    EXPECT_THROW(ZaokruziNaDecimale(1, -1), ERangeError);
}

TEST_F(RoundingTest, SettersChangeDecimalsAndRoutine)
{
    PostaviZaokruzivanje(0);
    EXPECT_EQ(Decimale1, 0);
    EXPECT_EQ(Zaokruzi1(2.499), 3);
    PostaviZaokruzivanje2(1);
    EXPECT_EQ(Zaokruzi2(0.1499), 0.2);
    PostaviZaokruzivanje3(10);
    EXPECT_EQ(Decimale3, 10);
    EXPECT_EQ(Zaokruzi3(1.00000000005), 1.0000000001);
    PostaviZaokruzivanje4(3);
    EXPECT_EQ(Zaokruzi4(1.234499), 1.235);

    EXPECT_THROW(PostaviZaokruzivanje(11), ERangeError);
    EXPECT_EQ(Decimale1, 0);  // unchanged
    EXPECT_EQ(Zaokruzi1(2.499), 3);
}

TEST_F(RoundingTest, IznosOdPostotka)
{
    EXPECT_EQ(IznosOdPostotka1(200, 15), 30);
    EXPECT_EQ(IznosOdPostotka1(0, 15), 0);
    EXPECT_EQ(IznosOdPostotka1(200, 0), 0);
    EXPECT_EQ(IznosOdPostotka1(3, 33.3), 1.00);  // 0.999 rounds up
    EXPECT_EQ(IznosOdPostotka1(150, 6.67), 10.01);
    EXPECT_EQ(IznosOdPostotka2(3, 33.3), 0.999);
    EXPECT_EQ(IznosOdPostotka3(-200, 15), -30);
    EXPECT_EQ(IznosOdPostotka4(7, 1.2345), 0.08642);  // 0.086415 rounds up
}

struct PercentCase {
    double base;
    double amount;
    double percentage;
};

class PostotakOdIznosa1Cases : public RoundingTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PostotakOdIznosa1Cases, FindsTheShortestPercentageThatGivesTheAmount)
{
    const PercentCase& c = GetParam();
    const double percentage = PostotakOdIznosa1(c.base, c.amount);
    EXPECT_EQ(percentage, c.percentage) << c.base << " " << c.amount;
    if (c.amount != 0 && c.base != 0) {
        EXPECT_LE(IznosOdPostotka1(c.base, percentage), c.amount);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PostotakOdIznosa1Cases,
                         ::testing::Values(PercentCase{200, 30, 15},     // no decimals needed
                                           PercentCase{3, 1, 33.3},      // 33 gives 0.99, 33.3 gives 1.00
                                           PercentCase{150, 10, 6.667},  // 6.67 gives 10.01
                                           PercentCase{200, 0, 0}, PercentCase{0, 30, 0}, PercentCase{-200, -30, 15},
                                           PercentCase{200, -30, -15}, PercentCase{-200, 30, -15}));

// With a base so large that six decimals of percentage cannot hit the amount,
// the search brings the seventh decimal down until the amount is not exceeded,
// for a negative base as well (where the percentage must rise instead).
TEST_F(RoundingTest, PostotakOdIznosaWithoutAnExactPercentage)
{
    const double positive = PostotakOdIznosa1(1e9, 5.5);
    EXPECT_LE(IznosOdPostotka1(1e9, positive), 5.5);
    EXPECT_GT(IznosOdPostotka1(1e9, positive + 1e-7), 5.5);

    // A tiny base needs a huge percentage and many steps of the seventh decimal.
    const double tiny = PostotakOdIznosa1(1e-9, 4.997);
    EXPECT_NEAR(tiny, 4.99e11, 1e9);
    EXPECT_LE(IznosOdPostotka1(1e-9, tiny), 4.997);

    const double negative = PostotakOdIznosa1(-1e9, 5.5);
    EXPECT_LE(IznosOdPostotka1(-1e9, negative), 5.5);
    EXPECT_GT(IznosOdPostotka1(-1e9, negative - 1e-7), 5.5);
}

TEST_F(RoundingTest, PercentageRoutinesUseTheirOwnSetting)
{
    PostaviZaokruzivanje3(0);
    EXPECT_EQ(PostotakOdIznosa3(3, 1), 33);  // 33 % of 3 is 0.99, which rounds to 1
    EXPECT_EQ(PostotakOdIznosa1(3, 1), 33.3);
    EXPECT_EQ(IznosOdPostotka3(3, 33), 1);
}

}  // namespace

}  // namespace brissa
