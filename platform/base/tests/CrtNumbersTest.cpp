// Numbers read and written as the C run time does, with a "." whatever the locale.

#include "platform/base/CrtNumbers.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Checks reading that stops at the first character that cannot continue the number, and gives 0
// when no number has begun. CrtAtoi and CrtAtof return just the value, while CrtScanDouble also
// reports whether it found one, so the same table serves both double readers. The second test
// covers writing with a fixed number of decimals, and repeats a reading while another locale is
// asked for.
TEST(CrtNumbers, ReadAsMuchOfANumberAsTheTextStartsWith)
{
    struct IntCase {
        const char* text;
        int value;
    };
    // The last two texts are too large for an int and stop at its ends. The lowest int is written
    // as a subtraction because the literal 2147483648 does not fit an int.
    for (IntCase k : {IntCase{"12abc", 12},
                      IntCase{" -7", -7},
                      IntCase{"+3", 3},
                      IntCase{"007", 7},
                      IntCase{"abc", 0},
                      IntCase{"", 0},
                      IntCase{"99999999999", 2147483647},
                      IntCase{"-99999999999", -2147483647 - 1}})
        EXPECT_EQ(CrtAtoi(k.text), k.value) << k.text;
    struct DoubleCase {
        const char* text;
        double value;
        int scanned;
    };
    for (DoubleCase k : {DoubleCase{"-.5", -0.5, 1},
                         DoubleCase{"  8.501", 8.501, 1},
                         DoubleCase{"1e3x", 1000, 1},
                         DoubleCase{"3,5", 3, 1},
                         DoubleCase{"abc", 0, 0},
                         DoubleCase{"-", 0, 0},
                         DoubleCase{".", 0, 0},
                         DoubleCase{"", 0, 0}}) {
        EXPECT_EQ(CrtAtof(k.text), k.value) << k.text;
        // The 42 shows whether the variable was written: a scan that returns 0 must leave it
        // alone.
        double v = 42;
        EXPECT_EQ(CrtScanDouble(k.text, &v), k.scanned) << k.text;
        EXPECT_EQ(v, k.scanned ? k.value : 42) << k.text;
    }
}

TEST(CrtNumbers, FixedDecimalsRoundTheBinaryValueExactHalvesToEven)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Ties look at the last digit kept: 0.125 lies exactly between 0.12 and 0.13 and goes to the
    // even 2, while 0.375 goes up to 0.38 because 8 is even.
    const Case cases[] = {
        {3.14159, 2, "3.14"},
        {7, 2, "7.00"},
        {-0.5, 1, "-0.5"},
        {8.5, 3, "8.500"},
        {0.125, 2, "0.12"},  // an exact half: to even, as glibc prints it
        {0.375, 2, "0.38"},
        {2.675, 2, "2.67"},  // 2.675 is 2.67499999... in binary
        {10, 1, "10.0"},
        {0, 3, "0.000"},
    };
    // A locale with a decimal comma changes nothing.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The string that setlocale returns may be overwritten by the next call, so it is copied
    // before the locale changes.
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "hr_HR.UTF-8");
    for (const Case& k : cases) EXPECT_EQ(CrtFixed(k.value, k.decimals), k.text) << k.value;
    EXPECT_EQ(CrtAtof("2.5"), 2.5);
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
