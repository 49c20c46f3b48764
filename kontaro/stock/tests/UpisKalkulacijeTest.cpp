// What a calculation writes under the goods lock, on a scratch year: the cost
// runs (one transaction: a failure half way writes nothing, and a repeat does
// not spread a total twice), deleting and renumbering items, deleting a
// calculation with its items only, and the item's price row.
#include "kontaro/data/testing/PodaciTest.h"
#include "kontaro/stock/UpisKalkulacije.h"
#include "platform/db/Table.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

namespace kontaro {

namespace {

// Fixture with two scratch directories, one for the year's calculations and the lock table, the
// other for the price lists. The tests write through the cursors in d_, while Redbr and Tros1 read
// the items back through a TData of their own, so they see what reached the table and do not move
// the cursor under test.
class UpisKalkulacije : public ::testing::Test {
protected:
    void SetUp() override
    {
        KreirajTablice(godina_, {"kalk", "kalkst", "_lockRob"});
        KreirajTablice(firma_, {"Cjenici"});
        OtvoriTablice({d_.taKalk, d_.taKalkSt, d_.taLockRob}, godina_.Path());
        OtvoriTablicu(d_.taCjenici, firma_.Path());
    }
    // Writes just the key of a calculation head: the year 2003 and the number.
    void Glava(std::int64_t broj)
    {
        d_.taKalk->Append();
        d_.taKalk->FieldByName("Godina")->SetAsInteger(2003);
        d_.taKalk->FieldByName("Broj")->SetAsInteger(broj);
        d_.taKalk->Post();
    }
    // Appends an item whose article code equals its item number. StavkaUZapis fills the record's
    // amounts from the struct, so it has to run between Append and Post.
    void Stavka(std::int64_t broj, int redbr, double kolicina, double fc, double marza = 0)
    {
        TTable* t = d_.taKalkSt;
        t->Append();
        t->FieldByName("Godina")->SetAsInteger(2003);
        t->FieldByName("Broj")->SetAsInteger(broj);
        t->FieldByName("Redbr")->SetAsInteger(redbr);
        t->FieldByName("Sifra")->SetAsInteger(redbr);
        StavkaKalkulacije s;
        s.kolicina = kolicina;
        s.fc = fc;
        s.marza = marza;
        StavkaUZapis(s, t);
        t->Post();
    }
    // Returns the item numbers of one calculation in index order, so gaps and renumbering show
    // directly. It walks the whole table and filters by calculation number, since an item of
    // another calculation may be present.
    std::vector<int> Redbr(std::int64_t broj)
    {
        TData d;
        OtvoriTablicu(d.taKalkSt, godina_.Path());
        d.taKalkSt->SetIndexName("god_broj_redbr");
        std::vector<int> r;
        for (d.taKalkSt->First(); !d.taKalkSt->Eof(); d.taKalkSt->Next())
            if (d.taKalkSt->FieldByName("Broj")->AsInteger() == broj)
                r.push_back(int(d.taKalkSt->FieldByName("Redbr")->AsInteger()));
        return r;
    }
    // Returns the first of the four costs of each item, per unit and not per line.
    std::vector<double> Tros1(std::int64_t broj)
    {
        TData d;
        OtvoriTablicu(d.taKalkSt, godina_.Path());
        std::vector<double> r;
        for (const StavkaKalkulacije& s : CitajStavkeKalkulacije(d.taKalkSt, 2003, broj).stavke) r.push_back(s.tros[0]);
        return r;
    }

    ScratchDir godina_, firma_;
    // Declared after the directories and therefore destroyed before them, so the cursors go before
    // the directories their tables were opened in.
    TData d_;
};

TEST_F(UpisKalkulacije, ACostRunWritesTheSpreadOnceAndARepeatFindsNoBase)
{
    Glava(1);
    Stavka(1, 1, 10, 100);
    Stavka(1, 2, 5, 40);
    Glava(2);
    Stavka(2, 1, 1, 500);
    // Just the first of the four cost totals is set; the empty ones are zero.
    const std::array<Currency, 4> t = {Currency(120), {}, {}, {}};
    auto r = RasporediTroskoveKalkulacije(
        d_.taKalkSt, d_.taLockRob, 2003, 1, t, MetodaTroskova::FiksnaMarza, SlucajTroskova::PovecanjeProdajne);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->upisano[0], Currency(120));
    // The items are worth 10 × 100 = 1000 and 5 × 40 = 200. Spreading 120 over 1200 is 10 %, so
    // the unit costs are 10 and 4, and 10 × 10 + 5 × 4 gives the 120 back.
    EXPECT_EQ(Tros1(1), (std::vector<double>{10, 4}));
    EXPECT_EQ(Tros1(2), (std::vector<double>{0})) << "another calculation is not touched";
    r = RasporediTroskoveKalkulacije(
        d_.taKalkSt, d_.taLockRob, 2003, 1, t, MetodaTroskova::FiksnaMarza, SlucajTroskova::PovecanjeProdajne);
    ASSERT_TRUE(r);
    // The repeat still succeeds but reports zero written. Had it spread the total again, the unit
    // costs would have become 20 and 8.
    EXPECT_EQ(r->upisano[0], Currency());
    EXPECT_EQ(Tros1(1), (std::vector<double>{10, 4}));

    ASSERT_TRUE(ObrisiTroskoveKalkulacije(d_.taKalkSt, d_.taLockRob, 2003, 1, MetodaTroskova::FiksnaCijena));
    EXPECT_EQ(Tros1(1), (std::vector<double>{0, 0}));
    const StavkeKalkulacije s = CitajStavkeKalkulacije(d_.taKalkSt, 2003, 1);
    // The margin was entered as 0. With the selling price held fixed, taking away the unit cost of
    // 10 raises the margin to 10.
    EXPECT_DOUBLE_EQ(s.stavke[0].marza, 10) << "the fixed price gave the margin the costs back";
}

TEST_F(UpisKalkulacije, AFailureHalfWayWritesNothing)
{
    Glava(1);
    Stavka(1, 1, 10, 100);
    Stavka(1, 2, 5, 40);
    // A second workstation's cursor holds item 2 in edit.
    TData druga;
    OtvoriTablicu(druga.taKalkSt, godina_.Path());
    // With this index the last record is item 2 of calculation 1, so Last lands on the item that
    // comes second in the run. Item 1 can then be written before the run meets the lock.
    druga.taKalkSt->SetIndexName("god_broj_redbr");
    druga.taKalkSt->Last();
    druga.taKalkSt->Edit();
    const auto r = RasporediTroskoveKalkulacije(d_.taKalkSt,
                                                d_.taLockRob,
                                                2003,
                                                1,
                                                {Currency(120), {}, {}, {}},
                                                MetodaTroskova::FiksnaMarza,
                                                SlucajTroskova::PovecanjeProdajne);
    // The other cursor leaves edit mode before the results are checked, so nothing stays locked by
    // it.
    druga.taKalkSt->Cancel();
    EXPECT_FALSE(r);
    EXPECT_EQ(Tros1(1), (std::vector<double>{0, 0})) << "item 1 was rolled back";
}

TEST_F(UpisKalkulacije, DeletedItemsLeaveGapsUntilRenumbered)
{
    Glava(1);
    // The prices 1, 2 and 3 serve as marks by which an item can be recognised after its number has
    // changed.
    Stavka(1, 1, 1, 1);
    Stavka(1, 2, 1, 2);
    Stavka(1, 3, 1, 3);
    Glava(2);
    Stavka(2, 7, 1, 1);
    d_.taKalkSt->SetIndexName("god_broj_redbr");
    // The delete takes no key of its own: it acts on the record the cursor stands on, so the
    // cursor has to be placed on item 2 first.
    ASSERT_TRUE(d_.taKalkSt->FindKey({Variant(2003), Variant(1), Variant(2)}));
    ASSERT_TRUE(ObrisiStavkuKalkulacije(d_.taKalkSt, d_.taLockRob));
    EXPECT_EQ(Redbr(1), (std::vector<int>{1, 3}));
    ASSERT_TRUE(RenumerirajStavkeKalkulacije(d_.taKalkSt, d_.taLockRob, 2003, 1));
    EXPECT_EQ(Redbr(1), (std::vector<int>{1, 2}));
    // A lone item numbered 7 in another calculation would become 1 if renumbering reached beyond
    // the calculation asked for.
    EXPECT_EQ(Redbr(2), (std::vector<int>{7}));
    const StavkeKalkulacije s = CitajStavkeKalkulacije(d_.taKalkSt, 2003, 1);
    EXPECT_DOUBLE_EQ(s.stavke[1].fc, 3) << "the items keep their order";
}

TEST_F(UpisKalkulacije, DeletingACalculationTakesItsItemsOnly)
{
    Glava(1);
    Stavka(1, 1, 1, 1);
    Stavka(1, 2, 1, 2);
    Glava(2);
    Stavka(2, 1, 1, 1);
    // The delete works from the current head, so the cursor must be on calculation 1 before Edit
    // locks it.
    d_.taKalk->SetIndexName("god_broj");
    ASSERT_TRUE(d_.taKalk->FindKey({Variant(2003), Variant(1)}));
    d_.taKalk->Edit();  // the form holds the head's record lock first
    ASSERT_TRUE(ObrisiKalkulaciju(d_.taKalk, d_.taKalkSt, d_.taLockRob));
    EXPECT_EQ(d_.taKalk->RecordCount(), 1);
    EXPECT_EQ(Redbr(1), (std::vector<int>{}));
    EXPECT_EQ(Redbr(2), (std::vector<int>{1}));
}

TEST_F(UpisKalkulacije, ThePriceRowHoldsARateOrAPrice)
{
    // The third value tells whether the amount is a rate or a price: false puts it in Cijena1,
    // true in MarzaStopa.
    UpisiCijenuStavke(d_.taCjenici, {1, 7, false, Currency::FromDouble(120.5)});
    TTable* c = d_.taCjenici;
    ASSERT_EQ(c->RecordCount(), 1);
    c->First();
    EXPECT_TRUE(c->FieldByName("MarzaStopa")->IsNull());
    EXPECT_DOUBLE_EQ(c->FieldByName("Cijena1")->AsFloat(), 120.5);
    // The same 1 and 7 find the existing row, so it is changed in place. The field not chosen must
    // be emptied, or the row would hold both a price and a rate.
    UpisiCijenuStavke(d_.taCjenici, {1, 7, true, Currency(20)});
    ASSERT_EQ(c->RecordCount(), 1);
    c->First();
    EXPECT_DOUBLE_EQ(c->FieldByName("MarzaStopa")->AsFloat(), 20);
    EXPECT_TRUE(c->FieldByName("Cijena1")->IsNull());
}

}  // namespace

}  // namespace kontaro
