// The copy and coefficient runs over a price list, in their dialogs: what
// lands in the target, what a coefficient makes of margins and prices, which
// rows go, and the texts of each step.
#include "kontaro/invoicing/ObradeCjenika.h"
#include "kontaro/invoicing/_2500102CjeniciKopiranje.h"
#include "kontaro/invoicing/_2500103CjeniciPovecanje.h"
#include "kontaro/invoicing/tests/CjeniciTest.h"

namespace kontaro {

namespace {

using std::nullopt;

// Fills price lists with known margins and prices, runs the copy or the coefficient dialog on them
// by real clicks and typing, and then compares the whole price table with the rows expected. The
// message boxes are scripted before the click that raises them, and a script with nothing pending
// shows that the expected boxes came up. Dialogs pick a list by its position in a combo box, so
// the tests rest on the three lists written at set-up. A row carries a margin or a price, and the
// two are treated differently by the coefficient.
class ObradeCjenika : public CjeniciTest {
protected:
    void SetUp() override
    {
        CjeniciTest::SetUp();
        // Numbers 0, 1 and 2 in this order make the combo position equal to the list number:
        // SetItemIndex(1) picks "1 Akcija". A list added in between would shift the positions the
        // tests use.
        Cjenik(0, "Osnovni cjenik");
        Cjenik(1, "Akcija");
        Cjenik(2, "Veleprodaja");
    }
    // The coefficient dialog run on list `cjenik` with `k` typed, every box answered.
    void Povecaj(int cjenik, const std::string& k, const std::string& zavrsetak)
    {
        Tfm2500103CjeniciPovecanje d(nullptr);
        d.Show();
        d.cbCjenik->SetItemIndex(cjenik);
        // The click gives the edit the focus that typing needs, and SelectAll lets the typed text
        // replace the starting "1,000" instead of adding to it.
        ASSERT_TRUE(vcltest::Click(d.edKoeficijent));
        d.edKoeficijent->SelectAll();
        vcltest::TypeText(k);
        // The edit drops some typed characters, so this makes sure the run gets exactly `k` and
        // not a filtered remainder.
        ASSERT_EQ(d.edKoeficijent->Text(), k);
        DialogScript script;
        // Answer 1 goes on with the run; `zavrsetak` may be just a part of the closing message,
        // such as its count.
        OdgovoriPoruci(script, "Početak povećanja/smanjenja cijena u cjeniku: " + d.cbCjenik->Text() + "!!", 1);
        OdgovoriPoruci(script, zavrsetak, 1);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
};

TEST_F(ObradeCjenika, ACopyOverwritesTheSameArticlesAndKeepsTheTargetsOthers)
{
    // Article 2 stands in both lists, with a margin in the target and a price in the source. The
    // copy must replace both fields, so the margin 5.0 ends as null beside the price 10.5. Article
    // 1 is new to the target and article 3 is unknown to the source, which gives 2 copied prices
    // and 5 rows in the end.
    Cijena(1, 1, 20.0, nullopt);
    Cijena(1, 2, nullopt, 10.5);
    Cijena(2, 2, 5.0, nullopt);
    Cijena(2, 3, nullopt, 7.0);
    Tfm2500102CjeniciKopiranje d(nullptr);
    d.Show();
    EXPECT_EQ(d.Caption(), "Kopiranje cjenika");
    ASSERT_EQ(d.cbIzCjenika->Items().Count(), 3);
    EXPECT_EQ(d.cbIzCjenika->Text(), "0 Osnovni cjenik");
    d.cbIzCjenika->SetItemIndex(1);
    d.cbUCjenik->SetItemIndex(2);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak kopiranja cijena iz cjenika: 1 Akcija u cjenik: 2 Veleprodaja!!", 2);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Cijene().size(), 4u) << "\"&Prekid\" copies nothing";
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak kopiranja", 1);
        OdgovoriPoruci(script, "Kopiranje cjenika je uspješno završeno\nUkupno kopirano cijena: 2", 1);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Cijene(),
              (std::vector<Red>{{1, 1, 20.0, nullopt},
                                {1, 2, nullopt, 10.5},
                                {2, 1, 20.0, nullopt},
                                {2, 2, nullopt, 10.5},
                                {2, 3, nullopt, 7.0}}));
}

TEST_F(ObradeCjenika, AListIsNotCopiedOntoItselfAndAnEmptyOneCopiesNothing)
{
    Cijena(2, 3, nullopt, 7.0);
    Tfm2500102CjeniciKopiranje d(nullptr);
    d.Show();
    for (const std::string& upute : {std::string("ishodišnog cjenika upisat će"), std::string("ostaju nepromijenjene")})
        EXPECT_NE(d.mmUputa->Lines().Text().find(upute), std::string::npos) << "the text tells what the copy does";
    // The refusal leaves the dialog open and usable: the same window then copies from list 1,
    // which has no prices. That run ends normally with the count 0, and the target's article 3
    // stays, so an empty source does not clear the target.
    d.cbIzCjenika->SetItemIndex(2);
    d.cbUCjenik->SetItemIndex(2);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Ishodišni i cijljni cjenik moraju biti različiti!", 1);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    d.cbIzCjenika->SetItemIndex(1);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak kopiranja", 1);
        OdgovoriPoruci(script, "Ukupno kopirano cijena: 0", 1);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Cijene(), (std::vector<Red>{{2, 3, nullopt, 7.0}}));
}

TEST_F(ObradeCjenika, WithNoListTheDialogsSaySoAndClose)
{
    // The lists from the set-up have to go first. Delete moves on to the next record, so the loop
    // needs no Next and ends when the table is empty.
    TData d;
    OtvoriTablicu(d.taCjeniciPop, PutSkupnePar);
    while (!d.taCjeniciPop->IsEmpty()) d.taCjeniciPop->Delete();
    DialogScript script;
    OdgovoriPoruci(script, "Nema otvorenih cjenika za partnera.\nOtvorite nove cjenike u popisu cjenika.", 1);
    OdgovoriPoruci(script, "Nema otvorenih cjenika za partnera.", 1);
    Tfm2500102CjeniciKopiranje kopiranje(nullptr);
    EXPECT_EQ(kopiranje.Prikazi(), 1);
    Tfm2500103CjeniciPovecanje povecanje(nullptr);
    EXPECT_EQ(povecanje.Prikazi(), 1);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(ObradeCjenika, ACoefficientMovesMarginsOverThePurchasePriceAndMultipliesPrices)
{
    // `prije` is the one row written before the run and `poslije` the whole table after it. A
    // margin m becomes K x (100 + m) - 100, since it is the price over the purchase price that is
    // multiplied: 2 x 120 - 100 = 140, and 0,5 x 120 - 100 = -40. A price is just multiplied: 2 x
    // 10.5 = 21.
    struct Slucaj {
        const char* k;
        Red prije, poslije;
    };
    const Slucaj slucajevi[] = {
        {"2", {1, 1, 20.0, nullopt}, {1, 1, 140.0, nullopt}},
        {"2", {1, 1, nullopt, 10.5}, {1, 1, nullopt, 21.0}},
        {"0,5", {1, 1, 20.0, nullopt}, {1, 1, -40.0, nullopt}},  // stays, counts as no price
        {"0", {1, 1, 20.0, nullopt}, {1, 1, -100.0, nullopt}},   // stays
        {"0,98", {1, 1, nullopt, 10.0}, {1, 1, nullopt, 9.8}},
        {"1,000", {1, 1, 12.34567, nullopt}, {1, 1, 12.3457, nullopt}},  // to 1/10000
        {"1,00005", {1, 1, nullopt, 1.0}, {1, 1, nullopt, 1.0}},         // K 1.0000 (1.00005 to even)
        {"100", {1, 1, nullopt, 2.5}, {1, 1, nullopt, 250.0}},
    };
    // The table is emptied for each case because the comparison covers all its rows. The count is
    // 1 even where the value comes out unchanged, as with 1,00005: it counts rows handled, not
    // values that differ.
    for (const Slucaj& s : slucajevi) {
        TData d;
        OtvoriTablicu(d.taCjenici, PutSkupnePar);
        while (!d.taCjenici->IsEmpty()) d.taCjenici->Delete();
        Cijena(s.prije.cjenik, s.prije.artikl, s.prije.marza, s.prije.cijena);
        Povecaj(1, s.k, "Ukupno promjena cijena: 1");
        EXPECT_EQ(Cijene(), (std::vector<Red>{s.poslije})) << "k " << s.k;
    }
}

TEST_F(ObradeCjenika, RowsLeftWithNeitherGoConsecutiveOnesTooAndOtherListsStay)
{
    // With 0 the prices of articles 1 and 2 become 0 and their rows go, while the margin of
    // article 3 becomes -100 and its row stays. Articles 1 and 2 are neighbours on purpose: a walk
    // that steps on after deleting would jump over the second. The count 4 includes the deleted
    // rows.
    Cijena(0, 1, nullopt, 4.0);
    Cijena(1, 1, nullopt, 4.0);
    Cijena(1, 2, nullopt, 6.0);
    Cijena(1, 3, 15.0, nullopt);
    Cijena(1, 4, nullopt, 0.0);  // a row with both 0 goes even at 1
    Cijena(2, 1, nullopt, 5.0);
    Povecaj(1, "0", "Povećanje/smanjenje cijena je uspješno završeno\nUkupno promjena cijena: 4");
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 1, nullopt, 4.0}, {1, 3, -100.0, nullopt}, {2, 1, nullopt, 5.0}}));
}

TEST_F(ObradeCjenika, ACoefficientOutsideZeroToHundredOrNoNumberIsRefused)
{
    for (const char* tekst : {"-1", "101", "abc", "", "1,2,3"}) EXPECT_FALSE(KoeficijentIzTeksta(tekst)) << tekst;
    // Zero is a valid coefficient and must stay distinct from a refusal. Both ends of the range
    // are accepted, and further decimals are rounded to four: 1,23456 gives 12346 ten-thousandths.
    EXPECT_EQ(KoeficijentIzTeksta("0"), Currency());
    EXPECT_EQ(KoeficijentIzTeksta("100"), Currency(100));
    EXPECT_EQ(KoeficijentIzTeksta("1,23456"), Currency::FromRaw(12346));

    Cijena(1, 1, 20.0, nullopt);
    Tfm2500103CjeniciPovecanje d(nullptr);
    d.Show();
    EXPECT_EQ(d.edKoeficijent->Text(), "1,000");
    d.cbCjenik->SetItemIndex(1);
    for (const char* tekst : {"-1", "101", "abc"}) {
        // SetText goes round the filter on typed keys, so texts that could not be typed still
        // reach the check made by the button.
        d.edKoeficijent->SetText(tekst);
        DialogScript script;
        OdgovoriPoruci(script, "Neispravan koeficijent!", 1);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u) << tekst;
    }
    EXPECT_EQ(Cijene(), (std::vector<Red>{{1, 1, 20.0, nullopt}}));
    ASSERT_TRUE(vcltest::Click(d.edKoeficijent));
    d.edKoeficijent->SelectAll();
    // The letter is dropped at the start and the 7 at the end, as it would be the seventh decimal.
    vcltest::TypeText("a1,1234567");
    EXPECT_EQ(d.edKoeficijent->Text(), "1,123456") << "digits and a comma, six decimals";
}

}  // namespace

}  // namespace kontaro
