// The reviews' prints laid out from their rows: the users' recapitulation,
// the article lists of a closing and of a day, the tax recapitulation, and
// the texts amounts and prices print as.

#include "brissa/components/PosFields.h"
#include "brissa/components/TextUtilities.h"
#include "brissa/pos/ReviewPrint.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Text.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

using Lines = std::vector<std::string>;

// Sets the Croatian formats before each test, because the texts compared below hold a decimal
// comma and, in prices, a full stop between thousands.
class ReviewPrintTest : public ::testing::Test {
protected:
    void SetUp() override { UseCroatianFormatSettings(); }
};

TEST_F(ReviewPrintTest, AUserWithThreeRowsGetsOneHeadingAndTheRecapitulationEndsWithOneRule)
{
    // A new heading comes only when the user changes: the three rows of user 1 share one, with an
    // empty line before each name. A row is 39 characters wide, 13 for the kind and 26 for payment
    // and amount, so "Storno RAČUN" with its 12 still leaves a space.
    Lines lines = RekapitulacijaKorisnika({"NASLOV"},
                                          {{1, "Ana Anić", "RAČUN", "Gotovina", "30"},
                                           {1, "Ana Anić", "RAČUN", "Kartica", "70"},
                                           {1, "Ana Anić", "POVRAT", "Gotovina", "5,5"},
                                           {2, "Ivo Ivić", "Storno RAČUN", "Gotovina", "10"}});
    Lines expected = {"NASLOV",
                      "",
                      "Ana Anić",
                      std::string(39, '-'),
                      "RAČUN        Gotovina                30",
                      "RAČUN        Kartica                 70",
                      "POVRAT       Gotovina               5,5",
                      "",
                      "Ivo Ivić",
                      std::string(39, '-'),
                      "Storno RAČUN Gotovina                10",
                      std::string(39, '=')};
    EXPECT_EQ(lines, expected);
}

TEST_F(ReviewPrintTest, ArticleRowsOfAClosingAndOfADay)
{
    struct Slucaj {
        bool dnevni;
        RedArtikla red;
        std::string redak;
    };
    // A closing gives the name 16 characters straight after a code of 7, so a full code touches
    // "Kruh"; a day puts a space after the code and cuts "Mlijeko trajno 1 l" to 14. Price and
    // quantity take 8 each, and both layouts make 39.
    for (const Slucaj& s : std::vector<Slucaj>{
             {false, {"10", "Mlijeko trajno 1 l", "10,00", "3"}, "10     Mlijeko trajno 1   10,00       3"},
             {false, {"1234567", "Kruh", "", ""}, "1234567Kruh" + std::string(28, ' ')},
             {false,
              {"12", "Vrećica", "- ", "2"},
              "12     Vrećica" + std::string(15, ' ') + "- " + std::string(7, ' ') + "2"},
             {true, {"1234567", "Mlijeko trajno 1 l", "1.234,50", "2,5"}, "1234567 Mlijeko trajno 1.234,50     2,5"}}) {
        Lines lines = PregledArtikala({}, {s.red}, s.dnevni);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0],
                  s.dnevni ? "Šifra   Naziv          Cijena   Prodano" : "Šifra  Naziv           Cijena   Prodano");
        EXPECT_EQ(lines[1], std::string(39, '-'));
        EXPECT_EQ(lines[2], s.redak);
        // Counts characters, not bytes: the "ć" of "Vrećica" takes two bytes in UTF-8, so size()
        // would give 40.
        EXPECT_EQ(CharCount(lines[2]), 39);
        EXPECT_EQ(lines[3], std::string(39, '='));
    }
}

TEST_F(ReviewPrintTest, TariffsWithoutTaxesPrintBlankColumnsAndTheSumLine)
{
    // The code takes 6 characters and each amount 16, so rows are 38 wide, one less than the
    // rules. An empty amount still fills its column.
    Lines lines = RekapitulacijaPoreza({"N"}, {{"PDV0", "", ""}, {"PDV25", "20", "1,5"}}, "", "");
    Lines expected = {"N",
                      "Tbr.        PDV           Potrošnja    ",
                      std::string(39, '-'),
                      "PDV0" + std::string(34, ' '),
                      "PDV25 " + std::string(14, ' ') + "20" + std::string(13, ' ') + "1,5",
                      std::string(39, '-'),
                      "SUMA: " + std::string(32, ' '),
                      std::string(39, '=')};
    EXPECT_EQ(lines, expected);
}

TEST_F(ReviewPrintTest, HeadingsOfAClosingAndOfADay)
{
    // The control character stands before the first title only and is not counted in the centring.
    EXPECT_EQ(NaslovZakljucka("12", "PREGLED PROMETA", true),
              (Lines{"\x03" + Centriraj("ZAKLJUČAK BR. 12", 39), Centriraj("PREGLED PROMETA", 39)}));
    EXPECT_EQ(NaslovDana("PREGLED DNEVNOG PROMETA", "19.12.2026", "ZA "),
              (Lines{Centriraj("PREGLED DNEVNOG PROMETA", 39), Centriraj("ZA 19.12.2026", 39)}));
}

TEST_F(ReviewPrintTest, AmountsPrintInTheGeneralFormAndPricesWithTwoDecimals)
{
    struct Slucaj {
        double v;
        std::string iznos, cijena;
    };
    // Zero prints as nothing in the general form but as "- " in a price, and only the price groups
    // thousands: 1234.5 gives "1234,5" and "1.234,50".
    for (const Slucaj& s : std::vector<Slucaj>{
             {0, "", "- "}, {12.5, "12,5", "12,50"}, {1234.5, "1234,5", "1.234,50"}, {-3, "-3", "-3,00"}}) {
        EXPECT_EQ(pos::TekstVrste(1, s.v), s.iznos);
        EXPECT_EQ(pos::TekstVrste(-11, s.v), s.cijena);
    }
    // A null price is empty, unlike a price of zero.
    EXPECT_EQ(TekstIznosa(nullptr), "");
    EXPECT_EQ(TekstCijene(nullptr), "");
}

}  // namespace

}  // namespace brissa
