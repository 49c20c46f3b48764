// Tests of the Format family: a format string with %-specifiers and a list of arguments.
#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include "platform/base/Errors.h"

namespace {

// Runs tables of format strings against Format and compares the whole result. A row carries its
// own argument list, and Check formats it with settings passed in, so the outcome doesn't depend
// on the process-wide FormatSettings. The last test does use those settings, and saves and
// restores them around its checks. In the table of errors the expected text is unused.
struct FormatCase {
    const char* format;
    std::vector<FmtArg> args;
    const char* expected;
};

class FormatFamily : public ::testing::Test {
protected:
    TFormatSettings hr = TFormatSettings::Croatian();
    TFormatSettings en = TFormatSettings::English();

    // Formats row by row under the given settings. A mismatch is reported with its format string
    // and the remaining rows still run.
    void Check(const std::vector<FormatCase>& cases, const TFormatSettings& settings)
    {
        for (const auto& c : cases)
            EXPECT_EQ(Format(c.format, std::span<const FmtArg>(c.args), settings), c.expected) << c.format;
    }
};

TEST_F(FormatFamily, Integers)
{
    // Width counts the sign, and zeros go between sign and digits: -42 in "%05d" is -0042. A star
    // takes its width from the list before the value, so {5, 42} pads 42 to five places. -1 in
    // hexadecimal shows 32 bits. The lowest int is written as a subtraction because 2147483648
    // itself doesn't fit an int.
    Check(
        {
            {"%d", {42}, "42"},
            {"%5d", {42}, "   42"},
            {"%-5d|", {42}, "42   |"},
            {"%05d", {-42}, "-0042"},
            {"%08d", {123}, "00000123"},
            {"%.3d", {7}, "007"},
            {"%d", {-2147483647 - 1}, "-2147483648"},
            {"%u", {4000000000u}, "4000000000"},
            {"%x", {255}, "ff"},
            {"%X", {255}, "FF"},
            {"0x%08x", {48879}, "0x0000beef"},
            {"%x", {-1}, "ffffffff"},
            {"%*d", {5, 42}, "   42"},
            {"%-*d|", {4, 7}, "7   |"},
            {"%d %%", {50}, "50 %"},
            {"%d%%", {7}, "7%"},
            {"BMP_%08d", {1234}, "BMP_00001234"},
            {"%i tokens, %ld, %0.8lX", {3, 4, 0x4090000}, "3 tokens, 4, 04090000"},
        },
        hr);
}

TEST_F(FormatFamily, TextCountsLettersNotBytes)
{
    // Letters such as č take two bytes in UTF-8. "%.2s" must keep four bytes of "čćž", and "%4s"
    // must add two blanks to "čć"; counting bytes would keep one letter and add none. Argument
    // indexes such as "%1:s" start at zero.
    Check(
        {
            {"%s", {"abc"}, "abc"},
            {"%5s|", {"ab"}, "   ab|"},
            {"%-5s|", {"ab"}, "ab   |"},
            {"%.2s", {"čćž"}, "čć"},
            {"%4s|", {"čć"}, "  čć|"},
            {"%s: %d", {"a", 3}, "a: 3"},
            {"%s%d", {std::string("x"), 5}, "x5"},
            {"%s  %s", {"Ana", "01.02.1990"}, "Ana  01.02.1990"},
            {"%1:s %0:s", {"a", "b"}, "b a"},
            {"%s", {'c'}, "c"},
        },
        hr);
}

TEST_F(FormatFamily, NumbersUseTheRegionalSeparators)
{
    // Halves round away from zero, so 0.25 gives 0,3 and 2.5 gives 3. With "%e" the precision
    // counts significant digits, not decimals: three digits of 0.000123 are 1,23E-004. A raw
    // Currency counts ten-thousandths, so 12345678 is 1.234,5678.
    Check(
        {
            {"%f", {1.5}, "1,50"},
            {"%.3f", {2.0}, "2,000"},
            {"%8.2f", {3.14159}, "    3,14"},
            {"%6.3f", {-1.0}, "-1,000"},
            {"%.1f", {0.25}, "0,3"},
            {"%.0f", {2.5}, "3"},
            {"%08.2f", {-3.5}, "-0003,50"},
            {"%e", {1234.5}, "1,23450000000000E+003"},
            {"%.3e", {0.000123}, "1,23E-004"},
            {"%g", {0.5}, "0,5"},
            {"%n", {1234567.891}, "1.234.567,89"},
            {"%1.2n Kn", {1234.5}, "1.234,50 Kn"},
            {"%1.4n Kn", {0.12345}, "0,1235 Kn"},
            {"%n Kn", {Currency::FromRaw(-12345678901234)}, "-1.234.567.890,12 Kn"},
            {"%.4n", {Currency::FromRaw(12345678)}, "1.234,5678"},
            {"%m", {1234.5}, "1.234,50 kn"},
            {"%m", {-1234.5}, "-1.234,50 kn"},
            {"%.2f", {3}, "3,00"},  // whole numbers are accepted as numbers
        },
        hr);
    // Beyond the separators, the settings decide where the currency sign stands and how a negative
    // amount looks: brackets here, a minus above.
    Check(
        {
            {"%.3f", {2.5}, "2.500"},
            {"%n", {1234567.891}, "1,234,567.89"},
            {"%m", {-1234.5}, "($1,234.50)"},
        },
        en);
}

TEST_F(FormatFamily, WrongOrMissingArgumentsRaiseConvertError)
{
    // Arguments aren't converted between text and numbers, so "%f" refuses "1,5". Other rows run
    // out of arguments, end before the type letter, name an unknown one or point past the list.
    // The twenty-digit index must be refused, not wrapped round to a small number that happens to
    // exist.
    const std::vector<FormatCase> cases = {
        {"%d", {"x"}, ""},
        {"%d", {1.5}, ""},
        {"%s", {5}, ""},
        {"%d", {}, ""},
        {"%", {1}, ""},
        {"%q", {1}, ""},
        {"%f", {"1,5"}, ""},
        {"%d %d", {1}, ""},
        {"%x", {2.0}, ""},
        {"%*d", {"a", 1}, ""},
        {"%5", {1}, ""},
        {"%3:d", {1}, ""},
        {"%p", {1}, ""},
        {"%99999999999999999999:d", {1}, ""},
        {"%.2", {1.5}, ""},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Format(c.format, std::span<const FmtArg>(c.args), hr), EConvertError) << c.format;
}

TEST_F(FormatFamily, CallForms)
{
    // The calls without settings read this process-wide value. The checks are EXPECTs, which go on
    // after a mismatch, so the restore below is still reached; an ASSERT would return before it.
    const TFormatSettings saved = FormatSettings;
    FormatSettings = hr;
    EXPECT_EQ(Format("%s: %d", {FmtArg("a"), FmtArg(3)}), "a: 3");
    EXPECT_EQ(Format("%s: %d", "a", 3), "a: 3");
    EXPECT_EQ(Format("%1.2n", 1234.5), "1.234,50");
    // Settings given in the call win over the process-wide ones, which are Croatian at this point.
    EXPECT_EQ(Format("%.2f", {1.5}, en), "1.50");
    EXPECT_EQ(Format("bez argumenata", {}), "bez argumenata");
    FormatSettings = saved;
}

}  // namespace
