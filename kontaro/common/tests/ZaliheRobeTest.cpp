// The automatic stock level moved by AzurirajZalihu: the moving average in
// four-decimal fixed point, refusals below zero, the row made and deleted,
// the manual method; and the numbering of stock documents.
#include "kontaro/common/BrojeviRobe.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace kontaro {

namespace {

// Exercises stock keeping on real tables in a scratch folder, in two halves. The first posts
// movements through AzurirajZalihu and reads back the quantity and average price of the row,
// including refusals, deletion at zero and rollback. The second fills document and voucher tables
// and asks for the next free numbers. In both, a long-lived set of tables serves the code under
// test, while a second, short-lived one reads results or adds rows. The stock half depends on the
// global MetodaZaliha being 1 and on Croatian number formats.
struct Red {
    double stanje, cijena;
};

class ZaliheRobe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables have to exist in the folder before a cursor can be opened on them.
        KreirajTablice(godina_, {"zalRob", "dnerob", "dnegk"});
        OtvoriTablicu(d_.taZalrob, godina_.Path());
        d_.taZalrob->SetIndexName("skladiste_sifra");
        UseCroatianFormatSettings();
        MetodaZaliha = 1;
    }
    // MetodaZaliha is a global; left at 1 it would switch later tests in the same process to
    // automatic stock.
    void TearDown() override { MetodaZaliha = 0; }

    // Writes the row for warehouse 1 and article 7 straight into the table, past AzurirajZalihu,
    // so that a test can start from states such as -10 in stock.
    void Postavi(double stanje, double cijena)
    {
        d_.taZalrob->Append();
        d_.taZalrob->FieldByName("Skladiste")->SetAsInteger(1);
        d_.taZalrob->FieldByName("Sifra")->SetAsInteger(7);
        d_.taZalrob->FieldByName("Stanje")->SetAsFloat(stanje);
        d_.taZalrob->FieldByName("Cijena")->SetAsFloat(cijena);
        d_.taZalrob->Post();
    }
    // Opens the table anew, so the answer comes from what was stored and the position of the
    // cursor under test is not moved. No row gives nullopt, which keeps a deleted row apart from
    // one with quantity 0.
    std::optional<Red> Stanje(int skladiste = 1, int sifra = 7)
    {
        TData d;
        OtvoriTablicu(d.taZalrob, godina_.Path());
        if (!d.taZalrob->Locate("Skladiste;Sifra", {Variant(skladiste), Variant(sifra)})) return std::nullopt;
        return Red{d.taZalrob->FieldByName("Stanje")->AsFloat(), d.taZalrob->FieldByName("Cijena")->AsFloat()};
    }
    // Takes the quantity before the price, whereas AzurirajZalihu wants the price first; swapping
    // them would still compile. The texts use a decimal comma, which StrToCurr reads by the format
    // set in SetUp.
    bool Pomak(int dokument, const char* kolicina, const char* cijena, bool bezKolicine = false)
    {
        return AzurirajZalihu(
            d_, dokument, 1, 7, EncodeDate(2003, 5, 6), StrToCurr(cijena), StrToCurr(kolicina), bezKolicine);
    }

    ScratchDir godina_;
    TData d_;
};

// The worked figures as one history: each step starts from the row the one before left.
TEST_F(ZaliheRobe, TheMovingAverageFollowsEachMovementInFourDecimals)
{
    struct Slucaj {
        const char* opis;
        int dokument;
        const char *kolicina, *cijena;
        bool prihvacen;
        std::optional<Red> poslije;
    };
    Postavi(10, 5);
    // Step one: (10 x 5 + 10 x 6) / 20 = 5,5. The revaluation adds 1,00 to the price and leaves
    // the 16 pieces alone. The return gives (16 x 6,5 - 15 x 10) / 1 = -46, stored as 46. The last
    // step divides 4,625 by 4 to get 1,15625, a tie that goes to the even 1,1562. The cases cannot
    // be reordered.
    const Slucaj slucajevi[] = {
        {"receipt of 10 at 6,00 into 10 at 5,00", 2, "10", "6", true, Red{20, 5.5}},
        {"issue of 4 keeps the average", 11, "-4", "5,5", true, Red{16, 5.5}},
        {"revaluation of 16 by 1,00", 6, "16", "1", true, Red{16, 6.5}},
        {"issue of 17 from 16 is refused", 11, "-17", "6,5", false, Red{16, 6.5}},
        {"a return above the stock's value averages below zero: its absolute value", 3, "-15", "10", true, Red{1, 46}},
        {"an issue to exactly 0 deletes the row", 11, "-1", "46", true, std::nullopt},
        {"the next receipt makes a new row at its price", 2, "2", "1,25", true, Red{2, 1.25}},
        {"2 at 1,2500 plus 2 at 1,0625: 1,15625 to even", 2, "2", "1,0625", true, Red{4, 1.1562}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        EXPECT_EQ(Pomak(s.dokument, s.kolicina, s.cijena), s.prihvacen);
        const std::optional<Red> r = Stanje();
        // Checked with ASSERT because the lines below dereference both values on the strength of r
        // alone.
        ASSERT_EQ(r.has_value(), s.poslije.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(r->stanje, s.poslije->stanje);
            EXPECT_DOUBLE_EQ(r->cijena, s.poslije->cijena);
        }
    }
}

TEST_F(ZaliheRobe, BelowZeroOnlyAMovementRaisingTheQuantityIsTaken)
{
    struct Slucaj {
        const char* opis;
        double stanje;
        const char* kolicina;
        bool prihvacen;
        std::optional<double> poslije;
    };
    // The result may stay below zero only if the movement brings it closer: -10 + 5 = -5 is taken,
    // while -10 + 0 is not, as nothing rises. A refusal leaves the old quantity in the row.
    const Slucaj slucajevi[] = {
        {"receipt of 5 into -10 raises it to -5", -10, "5", true, -5.0},
        {"receipt of 10 into -10 deletes the row", -10, "10", true, std::nullopt},
        {"receipt of 15 into -10 leaves 5", -10, "15", true, 5.0},
        {"issue from -10 goes further below: refused", -10, "-1", false, -10.0},
        {"issue of 3 from 2 goes below: refused", 2, "-3", false, 2.0},
        {"a zero movement on a row below zero: refused", -10, "0", false, -10.0},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        // Unlike the history above, these cases are independent. Without emptying the table,
        // Postavi would append a second row for the same warehouse and article.
        d_.taZalrob->EmptyTable();
        d_.taZalrob->Refresh();
        Postavi(s.stanje, 2);
        // Document kind 2 is passed even for the issues, so the outcome here hangs on the sign and
        // size of the quantity.
        EXPECT_EQ(Pomak(2, s.kolicina, "2"), s.prihvacen);
        const std::optional<Red> r = Stanje();
        ASSERT_EQ(r.has_value(), s.poslije.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(r->stanje, *s.poslije);
        }
    }
}

TEST_F(ZaliheRobe, AFirstMovementMakesTheRowAndAZeroOneMakesNone)
{
    // A zero movement without a row counts as accepted, yet leaves no row behind.
    EXPECT_TRUE(Pomak(11, "0", "3"));
    EXPECT_FALSE(Stanje().has_value());
    EXPECT_TRUE(Pomak(11, "-3", "4,5"));  // a first issue: a row below zero at the price
    ASSERT_TRUE(Stanje().has_value());
    EXPECT_DOUBLE_EQ(Stanje()->stanje, -3);
    EXPECT_DOUBLE_EQ(Stanje()->cijena, 4.5);
    // Called directly because Pomak is tied to warehouse 1. Here "1" is the price difference and
    // "4" the quantity.
    EXPECT_TRUE(AzurirajZalihu(d_, 6, 2, 7, EncodeDate(2003, 5, 6), StrToCurr("1"), StrToCurr("4"), false));
    ASSERT_TRUE(Stanje(2, 7).has_value());  // a revaluation without a row: quantity K at the difference
    EXPECT_DOUBLE_EQ(Stanje(2, 7)->stanje, 4);
    EXPECT_DOUBLE_EQ(Stanje(2, 7)->cijena, 1);
    EXPECT_EQ(d_.taZalrob->Lookup("Skladiste;Sifra", {Variant(1), Variant(7)}, "Datum").AsDateTime(),
              EncodeDate(2003, 5, 6));
}

TEST_F(ZaliheRobe, WithoutQuantityOnlyThePriceMoves)
{
    // The value falls from 10 x 6 = 60 by 10 x 1 to 50; divided by the unchanged 10 pieces that is
    // 5. Had the quantity moved too, the row would hold 20.
    Postavi(10, 6);
    EXPECT_TRUE(Pomak(21, "10", "-1", true));  // a reversed revaluation undone: 10 at 5,00 again
    EXPECT_DOUBLE_EQ(Stanje()->stanje, 10);
    EXPECT_DOUBLE_EQ(Stanje()->cijena, 5);
}

TEST_F(ZaliheRobe, TheManualMethodChangesNothing)
{
    MetodaZaliha = 0;
    Postavi(10, 5);
    // With automatic stock this issue of 17 from 10 would be refused. Under the manual method the
    // call reports success and leaves the row untouched, so callers need no case of their own.
    EXPECT_TRUE(Pomak(11, "-17", "5"));
    EXPECT_TRUE(Pomak(2, "3", "5"));
    EXPECT_DOUBLE_EQ(Stanje()->stanje, 10);
}

TEST_F(ZaliheRobe, ItRunsInsideTheCallersTransaction)
{
    Postavi(10, 5);
    {
        // Leaving the block without confirming undoes both movements: the change to the row of
        // article 7 and the new row for article 8. AzurirajZalihu must therefore not commit
        // anything by itself.
        Transakcija t(d_.taZalrob);
        EXPECT_TRUE(Pomak(2, "10", "6"));
        EXPECT_TRUE(AzurirajZalihu(d_, 2, 1, 8, EncodeDate(2003, 5, 6), StrToCurr("1"), StrToCurr("1"), false));
    }  // not confirmed
    // The cursor was last used inside the transaction and is refreshed to match the table after
    // the rollback.
    d_.taZalrob->Refresh();
    EXPECT_DOUBLE_EQ(Stanje()->stanje, 10);
    EXPECT_FALSE(Stanje(1, 8).has_value());
}

TEST_F(ZaliheRobe, TheAverageIsRoundedOnceTiesToEven)
{
    struct Slucaj {
        const char *q0, *p0, *k, *c, *q, *p;
    };
    // The expected value is (q0 x p0 + k x c) / q, rounded to four decimals at the end. In the
    // last row (1 x 5 - 3 x 6) / -2 = 6,5. The results are compared exactly, as fixed-point
    // amounts, not as doubles.
    const Slucaj slucajevi[] = {
        {"2", "1,25", "2", "1,0625", "4", "1,1562"},
        {"2", "1,25", "2", "1,0627", "4", "1,1564"},  // 1,15635: to even upwards
        {"3", "1", "0", "0", "3", "1"},
        {"1", "0,0001", "2", "0", "3", "0"},  // 0,0000333: to 0
        {"1", "5", "-3", "6", "-2", "6,5"},   // below zero the sign stays for the caller
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.q0) + " x " + s.p0 + " + " + s.k + " x " + s.c);
        EXPECT_EQ(ProsjecnaCijena(StrToCurr(s.q0), StrToCurr(s.p0), StrToCurr(s.k), StrToCurr(s.c), StrToCurr(s.q)),
                  StrToCurr(s.p));
    }
}

// Sets up just the document and voucher tables, without stock rows. The cursors in d_ go to the
// numbering functions; test rows are added through separate cursors, so adding them does not
// disturb the order or position of d_.
class BrojeviRobe : public ::testing::Test {
protected:
    void SetUp() override
    {
        KreirajTablice(godina_, {"dnerob", "dnegk"});
        OtvoriTablicu(d_.taDnerob, godina_.Path());
        OtvoriTablicu(d_.taDneGk, godina_.Path());
    }
    // The year is fixed at 2003, matching the year the tests ask for.
    void Dokument(int knjizenje, int skladiste, int dokument, int broj)
    {
        TData d;
        OtvoriTablicu(d.taDnerob, godina_.Path());
        d.taDnerob->Append();
        d.taDnerob->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taDnerob->FieldByName("Skladiste")->SetAsInteger(skladiste);
        d.taDnerob->FieldByName("Dokument")->SetAsInteger(dokument);
        d.taDnerob->FieldByName("Godina")->SetAsInteger(2003);
        d.taDnerob->FieldByName("Broj")->SetAsInteger(broj);
        d.taDnerob->Post();
    }
    // Takes the year as a parameter so that a test can add a voucher from another year, which must
    // not count. The Dokument field holds the voucher code here, such as 55.
    void Temeljnica(int knjizenje, int dokument, int godina, int broj)
    {
        TData d;
        OtvoriTablicu(d.taDneGk, godina_.Path());
        d.taDneGk->Append();
        d.taDneGk->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taDneGk->FieldByName("Dokument")->SetAsInteger(dokument);
        d.taDneGk->FieldByName("Godina")->SetAsInteger(godina);
        d.taDneGk->FieldByName("Broj")->SetAsInteger(broj);
        d.taDneGk->Post();
    }
    ScratchDir godina_;
    TData d_;
};

TEST_F(BrojeviRobe, TheFirstDocumentOfTheYearIsPostingOneNumberOne)
{
    // With empty tables there is no highest number to add to, so numbering starts at 1, for
    // transfers (kind 5) as well.
    EXPECT_EQ(SljedeceKnjizenjeRobe(d_.taDnerob), 1);
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 1, 2, 2003), 1);
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 1, 5, 2003), 1);
    EXPECT_EQ(BrojTemeljniceRobe(d_.taDneGk, 2, 55, 2003), 1);
}

TEST_F(BrojeviRobe, NumbersRunWithinWarehouseAndKindAndTransfersOverAllWarehouses)
{
    Dokument(1, 1, 2, 4);
    Dokument(2, 1, 11, 9);
    // Posting 7 is entered before 3, 4 and 5, so the 8 expected below comes from the highest
    // posting number and not from the row added last.
    Dokument(7, 2, 2, 1);
    Dokument(3, 1, 5, 7);  // a transfer from warehouse 1, issuing side
    Dokument(4, 3, 5, 7);  // its receiving side in warehouse 3
    Dokument(5, 2, 21, 2);
    d_.taDnerob->SetIndexName("datum");
    EXPECT_EQ(SljedeceKnjizenjeRobe(d_.taDnerob), 8);
    // Warehouse 1 already has number 4 of kind 2 and goes on to 5; warehouse 2 has only 1 and goes
    // on to 2. Kind 5 is the exception that looks across warehouses.
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 1, 2, 2003), 5);
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 2, 2, 2003), 2);
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 1, 11, 2003), 10);
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 3, 11, 2003), 1);
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 2, 5, 2003), 8);  // after transfer 7 from warehouse 1
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 2, 21, 2003), 3);
    EXPECT_EQ(SljedeciBrojRobe(d_.taDnerob, 1, 21, 2003), 1);
    EXPECT_EQ(d_.taDnerob->IndexName(), "datum");  // the cursor's order is put back
}

TEST_F(BrojeviRobe, TheVoucherNumberIsTheYearsHighestOfItsCodePlusOneAndZeroForTheOpeningInventory)
{
    // For code 55 only the 3 from 2003 counts, giving 4; the 9 belongs to 2002. Code 56 runs on
    // its own from 12 to 13. The 40 stands under code 1 and affects neither.
    Temeljnica(1, 55, 2003, 3);
    Temeljnica(2, 55, 2002, 9);
    Temeljnica(3, 56, 2003, 12);
    Temeljnica(4, 1, 2003, 40);
    EXPECT_EQ(BrojTemeljniceRobe(d_.taDneGk, 2, 55, 2003), 4);
    EXPECT_EQ(BrojTemeljniceRobe(d_.taDneGk, 11, 56, 2003), 13);
    // Code 55 would give 4 here as above, but document kind 1, the opening inventory, gets 0
    // whatever the table holds.
    EXPECT_EQ(BrojTemeljniceRobe(d_.taDneGk, 1, 55, 2003), 0);
}

}  // namespace

}  // namespace kontaro
