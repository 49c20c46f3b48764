// The opening stock carried over from an earlier year: the balances and
// prices of the stock cards, the heads and lines written, what does not
// count, one transaction that a stop leaves untouched, and the refused stock
// updates named.
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "kontaro/stock/PrijenosZaliha.h"
#include "kontaro/stock/tests/RobaTest.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

namespace kontaro {

namespace {

using namespace robatest;

// One row of stavrob as read back. The comparison is exact, doubles included, which works because
// the expected quantities and prices are whole numbers.
struct Linija {
    int knjizenje, redbr, skladiste, sifra;
    double ulaz, izlaz, cijena;
    bool operator==(const Linija&) const = default;
};

// Two years in two scratch directories. The old one has no zalRob, so the balances carried over
// can come only from its heads and lines; the current one starts with an empty zalRob, which shows
// what the carry-over posts to the cards.
class PrijenosZaliha : public ::testing::Test {
protected:
    void SetUp() override
    {
        KreirajTablice(stara_, {"dnerob", "stavrob", "_lockRob"});
        KreirajTablice(tekuca_, {"dnerob", "stavrob", "zalRob", "_lockRob"});
        // A global of the process, put back to 0 in TearDown() so that a later test does not
        // inherit it.
        MetodaZaliha = 1;
    }
    void TearDown() override { MetodaZaliha = 0; }
    // Runs the carry-over into 2004 on tables opened anew for each call: t holds the current year,
    // s the old one.
    IshodPrijenosaZaliha Prenesi(const TijekPrijenosaZaliha& tijek = {})
    {
        TData t, s;
        OtvoriTablice({t.taDnerob, t.taStavrob, t.taZalrob}, tekuca_.Path());
        // Set before the call, or zalRob would stand in its Record order and not by warehouse and
        // article.
        t.taZalrob->SetIndexName("skladiste_sifra");
        OtvoriTablice({s.taDnerob, s.taStavrob}, stara_.Path());
        return PrenesiZalihe(t, s, 2004, tijek);
    }
    // No index is selected, so the rows come in Record order, the order of their writing, and a
    // comparison checks the sequence too. The date check takes in every row, so a test may not put
    // lines of another date into the current year.
    std::vector<Linija> Linije()
    {
        TData d;
        OtvoriTablicu(d.taStavrob, tekuca_.Path());
        std::vector<Linija> l;
        for (d.taStavrob->First(); !d.taStavrob->Eof(); d.taStavrob->Next()) {
            TTable* t = d.taStavrob;
            EXPECT_EQ(t->FieldByName("Datum")->AsDateTime(), EncodeDate(2004, 1, 1));
            l.push_back({int(t->FieldByName("Knjizenje")->AsInteger()),
                         int(t->FieldByName("Redbr")->AsInteger()),
                         int(t->FieldByName("Skladiste")->AsInteger()),
                         int(t->FieldByName("Sifra")->AsInteger()),
                         t->FieldByName("Ulaz")->AsFloat(),
                         t->FieldByName("Izlaz")->AsFloat(),
                         t->FieldByName("Cijena")->AsFloat()});
        }
        return l;
    }
    static TDateTime Dan(int dan) { return EncodeDate(2003, 6, dan); }
    std::string Stara() const { return stara_.Path(); }

    ScratchDir stara_, tekuca_;
};

TEST_F(PrijenosZaliha, BalancesGoOverAtTheirAveragePrice)
{
    // Article 7 is worth 10 * 5 = 50, and the revaluation adds 10 * (6 - 5), so 60 / 10 gives 6.
    // Article 9 nets to 2 - 5 = -3 pieces worth 6 - 15 = -9, again 3 a piece.
    Dokument(Stara(), 1, 2, 1, Dan(1), {{7, 10, 0, 5}, {8, 4, 0, 2}, {9, 2, 0, 3}, {10, 5, 0, 0}, {11, 1, 0, 4}});
    Dokument(Stara(), 2, 6, 1, Dan(2), {{7, 10, 0, 6, 5}});  // revalued to 6,00: only the value moves
    Dokument(Stara(), 3, 11, 1, Dan(3), {{8, 0, 4, 2}, {9, 0, 5, 3}, {11, 0, 1, 4}});
    // An issue of -2 raises the balance, 0 - (-2) = 2, so the opening line has it under Ulaz.
    Dokument(Stara(), 4, 13, 1, Dan(4), {{12, 0, -2, 1}});
    const IshodPrijenosaZaliha ishod = Prenesi();
    EXPECT_EQ(ishod.glava, 1);
    // Six articles less 8 and 11; the line numbers below run 1 to 4 without a gap for the two left
    // out.
    EXPECT_EQ(ishod.stavaka, 4);
    EXPECT_TRUE(ishod.odbijene.empty());
    // 8 and 11 net to 0 and stay behind; 9 goes over below zero at the absolute price;
    // 10, received free of charge, at 0; the customer's return 12 as a receipt.
    EXPECT_EQ(Linije(),
              (std::vector<Linija>{
                  {1, 1, 1, 7, 10, 0, 6}, {1, 2, 1, 9, -3, 0, 3}, {1, 3, 1, 10, 5, 0, 0}, {1, 4, 1, 12, 2, 0, 1}}));
    EXPECT_EQ(Procitaj(tekuca_.Path()),
              (Zalihe{{{1, 7}, {10, 6}}, {{1, 9}, {-3, 3}}, {{1, 10}, {5, 0}}, {{1, 12}, {2, 1}}}));
}

TEST_F(PrijenosZaliha, EachWarehouseGetsOneOpeningInventoryNumberedOne)
{
    Dokument(Stara(), 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
    Dokument(Stara(), 2, 2, 3, Dan(1), {{7, 2, 0, 4}, {8, 1, 0, 1}});
    // Its 40 is the highest posting of the year, so the openings must take 41 and 42. It has no
    // lines, as Linije() would fail on their February date.
    Dokument(tekuca_.Path(), 40, 2, 1, EncodeDate(2004, 2, 1), {});  // the year's own document
    Prenesi();
    TData d;
    OtvoriTablicu(d.taDnerob, tekuca_.Path());
    // The table's own order is by Knjizenje, so the range keeps document 40 out of the heads
    // compared.
    d.taDnerob->SetRange({Variant(41)}, {Variant(99)});
    struct Glava {
        int knjizenje, dokument, godina, broj, skladiste, dokumTem, brojTemeljnice;
        std::string opis;
        bool operator==(const Glava&) const = default;
    };
    std::vector<Glava> glave;
    for (d.taDnerob->First(); !d.taDnerob->Eof(); d.taDnerob->Next()) {
        TTable* t = d.taDnerob;
        EXPECT_EQ(t->FieldByName("Datum")->AsDateTime(), EncodeDate(2004, 1, 1));
        glave.push_back({int(t->FieldByName("Knjizenje")->AsInteger()),
                         int(t->FieldByName("Dokument")->AsInteger()),
                         int(t->FieldByName("Godina")->AsInteger()),
                         int(t->FieldByName("Broj")->AsInteger()),
                         int(t->FieldByName("Skladiste")->AsInteger()),
                         int(t->FieldByName("DokumTem")->AsInteger()),
                         int(t->FieldByName("BrojTemeljnice")->AsInteger()),
                         t->FieldByName("Opisknj")->AsString()});
    }
    EXPECT_EQ(glave, (std::vector<Glava>{{41, 1, 2004, 1, 1, 55, 0, "PS"}, {42, 1, 2004, 1, 3, 55, 0, "PS"}}));
    EXPECT_EQ(Linije(), (std::vector<Linija>{{41, 1, 1, 7, 10, 0, 5}, {42, 1, 3, 7, 2, 0, 4}, {42, 2, 3, 8, 1, 0, 1}}));
    TTable* t = d.taDnerob;
    t->CancelRange();
    EXPECT_TRUE(ImaPocetnuInventuru(t));
}

TEST_F(PrijenosZaliha, ReversalsReversedAndHeadlessLinesDoNotCount)
{
    Dokument(Stara(), 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
    Dokument(Stara(), 2, 2, 1, Dan(2), {{7, 10, 0, 9}});
    // Document 3 reverses 2. Leaving out only 3 would give 20 pieces at (50 + 90) / 20 = 7, and
    // leaving out only 2 would net the card to 0 with no line at all.
    Dokument(Stara(), 3, 21, 1, Dan(3), {{7, -10, 0, 9}}, 2);
    Dokument(Stara(), 4, 2, 1, Dan(4), {{7, 50, 0, 1}}, 0, true);
    EXPECT_EQ(Prenesi().stavaka, 1);
    EXPECT_EQ(Linije(), (std::vector<Linija>{{1, 1, 1, 7, 10, 0, 5}}));
}

TEST_F(PrijenosZaliha, AStopLeavesTheCurrentYearAsItWas)
{
    for (int i = 1; i <= 5; ++i) Dokument(Stara(), i, 2, i, Dan(1), {{7, 1, 0, 1}});
    // A type of the test's own, so that no other exception can satisfy EXPECT_THROW.
    struct Stop {};
    int n = 0;
    EXPECT_THROW(Prenesi({{},
                          [&](int) {
                              if (++n == 3) throw Stop();
                          }}),
                 Stop);
    EXPECT_EQ(Redova(tekuca_.Path(), "Dnerob"), 0);
    EXPECT_EQ(Redova(tekuca_.Path(), "Stavrob"), 0);
    EXPECT_TRUE(Procitaj(tekuca_.Path()).empty());
}

TEST_F(PrijenosZaliha, RefusedStockUpdatesAreNamed)
{
    Dokument(Stara(), 1, 11, 1, Dan(1), {{7, 0, 5, 2}, {8, 1, 0, 1}});
    Zalihu(tekuca_.Path(), 1, 7, -10, 2);  // already below zero in the new year: -5 more is refused
    const IshodPrijenosaZaliha ishod = Prenesi();
    // The refusal touches only the card: both opening lines are still written, and article 8 gets
    // a new card.
    EXPECT_EQ(ishod.stavaka, 2);
    ASSERT_EQ(ishod.odbijene.size(), 1u);
    EXPECT_EQ(ishod.odbijene[0].skladiste, 1);
    EXPECT_EQ(ishod.odbijene[0].sifra, 7);
    EXPECT_EQ(Procitaj(tekuca_.Path()), (Zalihe{{{1, 7}, {-10, 2}}, {{1, 8}, {1, 1}}}));
}

}  // namespace

}  // namespace kontaro
