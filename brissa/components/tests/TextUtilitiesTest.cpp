// Tidying, column alignment, amount texts and code numbers.

#include "brissa/components/TextUtilities.h"

#include "platform/base/Errors.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Checks the text helpers against tables of input and expected output, one test per row for
// tidying and alignment. Tidying is checked on both the returned text and the argument, since
// SrediTekst changes its argument in place. Alignment runs each row through all three routines at
// one width, so cutting and padding are compared side by side. Amounts are tested with explicit
// settings and with the program-wide ones, and codes for both accepted and refused input.
struct TidyCase {
    std::string typed;
    std::string tidied;
};

class SrediTekstTest : public ::testing::TestWithParam<TidyCase> {};

TEST_P(SrediTekstTest, TidiesInPlaceAndReturnsTheText)
{
    std::string text = GetParam().typed;
    EXPECT_EQ(SrediTekst(text), GetParam().tidied);
    EXPECT_EQ(text, GetParam().tidied);
}

INSTANTIATE_TEST_SUITE_P(Cases, SrediTekstTest,
                         ::testing::Values(TidyCase{"  Mlijeko ,  1 l  ", "Mlijeko,1 l"}, TidyCase{"a , b", "a,b"},
                                           TidyCase{"( 5 + 3 )", "(5+3)"}, TidyCase{"Čaj   od  šipka", "Čaj od šipka"},
                                           TidyCase{"1 . 5 - 2 / 3", "1.5-2/3"},
                                           TidyCase{"a\t ,\tb", "a\t,\tb"},  // tabs stay
                                           TidyCase{"     ", ""}, TidyCase{"", ""}));

struct AlignCase {
    std::string text;
    int width;
    std::string centred;
    std::string left;
    std::string right;
};

class AlignmentTest : public ::testing::TestWithParam<AlignCase> {};

// Centring puts an odd spare column on the left: "ABC" in 6 has 3 to spare, 2 before and 1 after.
// Cutting drops the smaller half from the front: "ABCDEF" to 3 loses 1 letter there and 2 at the
// end, leaving "BCD".
TEST_P(AlignmentTest, CutsOrPadsToTheWidth)
{
    const AlignCase& c = GetParam();
    EXPECT_EQ(Centriraj(c.text, c.width), c.centred);
    EXPECT_EQ(PoravnajLijevo(c.text, c.width), c.left);
    EXPECT_EQ(PoravnajDesno(c.text, c.width), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlignmentTest,
    ::testing::Values(AlignCase{"ABC", 6, "  ABC ", "ABC   ", "   ABC"},
                      AlignCase{"ABCD", 6, " ABCD ", "ABCD  ", "  ABCD"}, AlignCase{"ABCDEF", 3, "BCD", "ABC", "DEF"},
                      AlignCase{"ABCDE", 2, "BC", "AB", "DE"}, AlignCase{"ABC", 3, "ABC", "ABC", "ABC"},
                      AlignCase{"12,50 Kn", 10, " 12,50 Kn ", "12,50 Kn  ", "  12,50 Kn"},
                      AlignCase{"12,50 Kn", 5, "2,50 ", "12,50", "50 Kn"}, AlignCase{"ABC", 0, "", "", ""},
                      AlignCase{"", 2, "  ", "  ", "  "},
                      // Letters, not bytes: each of č, ž, đ is one column.
                      AlignCase{"čžđ", 5, " čžđ ", "čžđ  ", "  čžđ"}, AlignCase{"ćevapčići", 3, "apč", "ćev", "ići"}));

// Texts longer than 255 characters are aligned by their true length.
TEST(AlignmentLongTextTest, CutsBeyond255Characters)
{
    // 303 characters in all; a length kept in one byte would wrap to 47 and cut in the wrong
    // place.
    const std::string text = std::string(300, 'a') + "END";
    EXPECT_EQ(PoravnajDesno(text, 3), "END");
    EXPECT_EQ(Centriraj(std::string(150, 'x') + "MID" + std::string(150, 'y'), 3), "MID");
}

TEST(AmountTextTest, CroatianAndEnglishSeparators)
{
    const TFormatSettings hr = TFormatSettings::Croatian();
    const TFormatSettings en = TFormatSettings::English();
    EXPECT_EQ(FormatirajIznos(1234.5, hr), "1.234,50");
    EXPECT_EQ(FormatirajIznos(-1234567.891, hr), "-1.234.567,89");
    EXPECT_EQ(FormatirajIznos(0, hr), "0,00");
    EXPECT_EQ(FormatirajIznos(1234.5, en), "1,234.50");
    // Width 0 leaves the text at its natural length, while any other width here aligns right and
    // cuts from the left, so 5 keeps only "50 Kn".
    EXPECT_EQ(FormatirajKune(0, 1234.5, hr), "1.234,50 Kn");
    EXPECT_EQ(FormatirajKune(14, 12.5, hr), "      12,50 Kn");
    EXPECT_EQ(FormatirajKune(5, 12.5, hr), "50 Kn");
}

TEST(AmountTextTest, FollowsTheProgramWideSettings)
{
    // FormatSettings is shared by the whole process, so it is put back for the tests that follow.
    const TFormatSettings saved = FormatSettings;
    UseCroatianFormatSettings();
    EXPECT_EQ(FormatirajIznos(1234.5), "1.234,50");
    EXPECT_EQ(FormatirajKune(12, 1234.5), " 1.234,50 Kn");
    FormatSettings = saved;
}

TEST(KodUBrojTest, PutsAOneBeforeTheDigits)
{
    EXPECT_EQ(KodUBroj(""), 1);
    EXPECT_EQ(KodUBroj("23"), 123);
    // The leading 1 keeps leading zeros significant, so "0023" and "23" get different numbers.
    // Nine digits give at most 1999999999, which still fits a 32-bit int; a tenth would not.
    EXPECT_EQ(KodUBroj("0023"), 10023);
    EXPECT_NE(KodUBroj("0023"), KodUBroj("23"));
    EXPECT_EQ(KodUBroj("999999999"), 1999999999);
}

TEST(KodUBrojTest, RefusesAnythingButUpToNineDigits)
{
    // Ten zeros are refused for their length alone.
    for (const char* code : {"12a", "-5", " 23", "23 ", "$1F", "1.5", "0000000000", "1234567890"})
        EXPECT_THROW(KodUBroj(code), EConvertError) << code;
}

}  // namespace

}  // namespace brissa
