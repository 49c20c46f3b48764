// The rebuild of the automatic stock from the stock cards: the averages of
// the stored floats, the lines that do not count, head-less lines deleted and
// named, one transaction that a stop leaves untouched, and the same rows as
// the stock update kept while the documents were entered.
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "kontaro/stock/UskladjivanjeZaliha.h"
#include "kontaro/stock/tests/RobaTest.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

namespace kontaro {

namespace {

using namespace robatest;

// Fixture for the rebuild. A test writes stock cards straight into the tables at put_, calls
// Uskladi and compares the resulting rows, held in a map from warehouse and article to quantity
// and average price. put_ is a member and not fixed to godina_, so that the table of cases can
// point it at a fresh directory each time.
class Uskladjivanje : public ::testing::Test {
protected:
    void SetUp() override
    {
        KreirajTablice(godina_, {"dnerob", "stavrob", "zalRob", "_lockRob"});
        put_ = godina_.Path();
    }
    // Opens the three tables anew for each run and closes over nothing from the test, so the
    // rebuild sees just what is stored. An exception thrown from the progress callback passes
    // through to the caller.
    IshodUskladjivanja Uskladi(const TijekUskladjivanja& tijek = {})
    {
        TData d;
        OtvoriTablice({d.taZalrob, d.taStavrob, d.taDnerob}, put_);
        return UskladiZalihe(d, tijek);
    }
    static TDateTime Dan(int dan) { return EncodeDate(2003, 3, dan); }

    ScratchDir godina_;
    std::string put_;
};

TEST_F(Uskladjivanje, EachHistoryEndsInItsRow)
{
    struct Slucaj {
        const char* opis;
        std::function<void(const std::string&)> dokumenti;
        Zalihe ocekivano;
    };
    // A line reads article, quantity in, quantity out, price and, for a revaluation, the old
    // price. The expected map holds the rows that must remain, so an empty one means that no stock
    // row is left.
    const Slucaj slucajevi[] = {
        {"receipt 10 at 5,00, delivery 4: 6 at 5,00",
         [](const std::string& p) {
             Dokument(p, 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
             Dokument(p, 2, 11, 1, Dan(2), {{7, 0, 4, 5}});
         },
         {{{1, 7}, {6, 5}}}},
        {"revaluation of 10 from 5,00 to 6,00: 10 at 6,00",
         [](const std::string& p) {
             // The revaluation line carries the 10 as a quantity in, but it may change just the
             // price; counted as a receipt it would give 20.
             Dokument(p, 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
             Dokument(p, 2, 6, 1, Dan(2), {{7, 10, 0, 6, 5}});
         },
         {{{1, 7}, {10, 6}}}},
        {"a first issue of 3: -3 at its price; a receipt of 3 then removes the row",
         [](const std::string& p) {
             // Articles 7 and 8 start alike at -3. Only 8 gets a receipt of 3, which brings it to
             // 0, and a row at zero is removed.
             Dokument(p, 1, 11, 1, Dan(1), {{7, 0, 3, 4}, {8, 0, 3, 4}});
             Dokument(p, 2, 2, 1, Dan(2), {{8, 3, 0, 4}});
         },
         {{{1, 7}, {-3, 4}}}},
        {"a delivery of the whole quantity removes the row",
         [](const std::string& p) {
             Dokument(p, 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
             Dokument(p, 2, 11, 1, Dan(2), {{7, 0, 10, 5}});
         },
         {}},
        {"a revaluation without a row changes nothing, nor does a zero line",
         [](const std::string& p) {
             Dokument(p, 1, 6, 1, Dan(1), {{7, 10, 0, 6, 5}, {8, 0, 0, 3}});
         },
         {}},
        {"a negative average is kept as its absolute value",
         [](const std::string& p) {
             Dokument(p, 1, 2, 1, Dan(1), {{7, 2, 0, 1}});
             // The value is 2 × 1 - 1 × 5 = -3 over a quantity of 2 - 1 = 1, so the average is -3
             // and is stored as 3.
             Dokument(p, 2, 3, 1, Dan(2), {{7, -1, 0, 5}});
         },
         {{{1, 7}, {1, 3}}}},
        {"reversals and reversed documents do not count, warehouses apart",
         [](const std::string& p) {
             Dokument(p, 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
             Dokument(p, 2, 2, 1, Dan(2), {{7, 10, 0, 9}});
             // The last argument names posting 2 as the one reversed. Both drop out, leaving the
             // 10 at 5 of posting 1, while warehouse 2 keeps a row of its own for the same
             // article.
             Dokument(p, 3, 21, 1, Dan(3), {{7, -10, 0, 9}}, 2);
             Dokument(p, 4, 2, 2, Dan(1), {{7, 1, 0, 2}});
         },
         {{{1, 7}, {10, 5}}, {{2, 7}, {1, 2}}}},
        {"lines of one date in the index's order, averages to four decimals",
         [](const std::string& p) {
             Dokument(p, 1, 2, 1, Dan(1), {{7, 3, 0, 1}});
             // 3 × 1 + 3 × 2 = 9 over 6 gives 1.5. The next line makes it 11 over 7, which is
             // 1.571428…, kept as 1.5714.
             Dokument(p, 2, 2, 1, Dan(2), {{7, 3, 0, 2}, {7, 1, 0, 2}});
         },
         {{{1, 7}, {7, 1.5714}}}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        // Each case gets its own directory, so that no row from one history can reach the next.
        ScratchDir dir;
        KreirajTablice(dir, {"dnerob", "stavrob", "zalRob"});
        put_ = dir.Path();
        s.dokumenti(put_);
        Zalihu(put_, 1, 99, 5, 5);  // a stale row the rebuild removes
        Uskladi();
        EXPECT_EQ(Procitaj(put_), s.ocekivano);
    }
}

TEST_F(Uskladjivanje, LinesWithoutAHeadAreDeletedAndNamed)
{
    Dokument(put_, 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
    // The closing true writes the two lines of posting 9 without a head.
    Dokument(put_, 9, 2, 1, Dan(2), {{7, 5, 0, 1}, {8, 2, 0, 1}}, 0, true);
    const IshodUskladjivanja ishod = Uskladi();
    // The count covers the lines read, including the two that are deleted: 1 + 2 = 3.
    EXPECT_EQ(ishod.stavaka, 3);
    ASSERT_EQ(ishod.obrisane.size(), 2u);
    EXPECT_EQ(ishod.obrisane[0].knjizenje, 9);
    EXPECT_EQ(ishod.obrisane[0].redbr, 1);
    EXPECT_EQ(ishod.obrisane[1].sifra, 8);
    EXPECT_EQ(Redova(put_, "Stavrob"), 1);
    EXPECT_EQ(Procitaj(put_), (Zalihe{{{1, 7}, {10, 5}}}));
}

TEST_F(Uskladjivanje, AStopLeavesStockAndLinesAsTheyWere)
{
    Dokument(put_, 1, 2, 1, Dan(1), {{7, 10, 0, 5}, {8, 1, 0, 1}});
    Dokument(put_, 9, 2, 1, Dan(2), {{7, 5, 0, 1}}, 0, true);
    Zalihu(put_, 1, 99, 5, 5);
    int n = 0;
    // A local type, so that the expectation cannot be met by some other exception from the
    // rebuild.
    struct Stop {};
    EXPECT_THROW(Uskladi({[&](int, int) {
                     // Throws on the third progress call, when the run is already under way.
                     if (++n == 3) throw Stop();
                 }}),
                 Stop);
    // The stale row of article 99 must survive and no new row may appear. The head-less line of
    // posting 9 is still there as well, which keeps the line count at 3.
    EXPECT_EQ(Procitaj(put_), (Zalihe{{{1, 99}, {5, 5}}}));
    EXPECT_EQ(Redova(put_, "Stavrob"), 3);
}

// Documents entered one by one through the stock update, then rebuilt: the same rows.
TEST_F(Uskladjivanje, TheRebuiltRowsAreThoseTheStockUpdateKept)
{
    // A global that switches on the stock update called below. It is set back to 0 before the
    // rebuild, so the rebuild runs without it and later tests do not inherit it.
    MetodaZaliha = 1;
    TData d;
    OtvoriTablice({d.taZalrob}, put_);
    d.taZalrob->SetIndexName("skladiste_sifra");
    // Quantities are signed here. They run 10, 13, 9, 16, then the revaluation of exactly those
    // 16, then 14 and 15.
    const struct {
        int vrsta;
        double kolicina, cijena;
    } pokreti[] = {{2, 10, 5}, {2, 3, 5.3333}, {11, -4, 0}, {2, 7, 6.1}, {6, 16, 0.25}, {12, -2, 0}, {2, 1, 9.99}};
    int knjizenje = 0;
    for (const auto& m : pokreti) {
        ++knjizenje;
        const auto z = Procitaj(put_);
        // Read from the stored row before each movement, so the next document uses the average the
        // update really kept, rounding included.
        const double prosjek = z.count({1, 7}) ? z.at({1, 7}).cijena : 0;
        // For a revaluation the table gives the rise in price, so 0.25 is added to the average. A
        // price of 0 means an issue at the current average.
        const double cijena = m.vrsta == 6 ? prosjek + m.cijena : m.cijena != 0 ? m.cijena : prosjek;
        if (m.vrsta == 6)
            Dokument(put_, knjizenje, 6, 1, Dan(knjizenje), {{7, m.kolicina, 0, cijena, prosjek}});
        else if (m.kolicina > 0)
            Dokument(put_, knjizenje, m.vrsta, 1, Dan(knjizenje), {{7, m.kolicina, 0, cijena}});
        else
            Dokument(put_, knjizenje, m.vrsta, 1, Dan(knjizenje), {{7, 0, -m.kolicina, cijena}});
        // The update takes the signed quantity, and for a revaluation the price difference,
        // whereas the stock card written above holds the new and the old price.
        ASSERT_TRUE(AzurirajZalihu(d,
                                   m.vrsta,
                                   1,
                                   7,
                                   Dan(knjizenje),
                                   Currency::FromDouble(m.vrsta == 6 ? m.cijena : cijena),
                                   Currency::FromDouble(m.kolicina),
                                   false));
    }
    MetodaZaliha = 0;
    // Must be read before the rebuild, which replaces these very rows.
    const Zalihe vodjeno = Procitaj(put_);
    Uskladi();
    const Zalihe obnovljeno = Procitaj(put_);
    ASSERT_EQ(obnovljeno.size(), 1u);
    EXPECT_EQ(obnovljeno.at({1, 7}).stanje, vodjeno.at({1, 7}).stanje);
    // Averages are kept to four decimals, so the two ways of calculating may differ by one in the
    // last place. The quantities above must match exactly.
    EXPECT_NEAR(obnovljeno.at({1, 7}).cijena, vodjeno.at({1, 7}).cijena, 0.00011);
}

}  // namespace

}  // namespace kontaro
