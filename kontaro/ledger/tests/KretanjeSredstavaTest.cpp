// The movement of funds on an account: periods, the opening balance, the
// running balance, dates outside the year, the animation's step.
#include "kontaro/ledger/KretanjeSredstava.h"
#include "kontaro/ledger/tests/DnevnikTest.h"

#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

// Checks the figures behind the movement chart without opening a window. Izracunaj opens the item
// and head tables of the year and passes them to IzracunajKretanje, which returns parallel lists
// of labels, outflow, inflow and running balance with one entry per period. The lists count from
// 0, while Razdoblje numbers periods from 1 and keeps 0 for dates outside the year. KorakAnimacije
// is tested by itself, as it works only on the two axis limits passed to it.
class KretanjeSredstavaTest : public DnevnikTest {
protected:
    static KretanjeSredstava Izracunaj(const std::string& konto, PrikazPo prikaz, int godina = 2003)
    {
        TData d;
        OtvoriTablice({d.taStavGk, d.taDneGk}, PutGodine);
        return IzracunajKretanje(d.taStavGk, d.taDneGk, konto, prikaz, godina);
    }
    static std::vector<double> Iznosi(const std::vector<Currency>& v)
    {
        std::vector<double> d;
        for (Currency c : v) d.push_back(c.ToDouble());
        return d;
    }
};

TEST_F(KretanjeSredstavaTest, MonthsTakeCreditsAsOutflowDebitsAsInflowAndTheBalanceRunsOn)
{
    Glava(1, 51, 1);
    Stavka(1, 1, "1000", 0, 100, {{"Datum", Variant(EncodeDate(2003, 3, 10))}});
    Stavka(1, 2, "10001", 300, 0, {{"Datum", Variant(EncodeDate(2003, 5, 2))}});  // "1000" takes "10001" too
    // 1001 does not begin with 1000, so its 999 must appear nowhere.
    Stavka(1, 3, "1001", 999, 0, {{"Datum", Variant(EncodeDate(2003, 5, 2))}});
    const KretanjeSredstava k = Izracunaj("1000", PrikazPo::mjesecima);
    ASSERT_EQ(k.Perioda(), 12);
    EXPECT_EQ(k.oznake[2], "3");
    EXPECT_EQ(Iznosi(k.odliv), (std::vector<double>{0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Iznosi(k.priliv), (std::vector<double>{0, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0}));
    // The balance carries on through months without items: -100 from March, then -100 + 300 = 200
    // from May to the end.
    EXPECT_EQ(Iznosi(k.stanje), (std::vector<double>{0, 0, -100, -100, 200, 200, 200, 200, 200, 200, 200, 200}));
}

TEST_F(KretanjeSredstavaTest, AnOpeningBalanceRaisesOnlyTheBalance)
{
    // Document code 1 marks the opening balance; the other tests use 51, whose debits do count as
    // inflow.
    Glava(1, 1, 1);
    Stavka(1, 1, "1000", 500, 0, {{"Datum", Variant(EncodeDate(2003, 1, 1))}});
    const KretanjeSredstava k = Izracunaj("1000", PrikazPo::danima);
    EXPECT_EQ(k.priliv[0], Currency());
    EXPECT_EQ(k.stanje[0], Currency(500));
    EXPECT_EQ(k.stanje[364], Currency(500));
    // Index 64 is the 65th day: 31 + 28 + 6, so 6 March in a year that is not a leap year.
    EXPECT_EQ(k.oznake[64], "06.03.");
}

TEST_F(KretanjeSredstavaTest, WeeksAndDaysHaveTheirPeriods)
{
    struct Slucaj {
        PrikazPo prikaz;
        int godina;
        TDateTime datum;
        int razdoblje;
    };
    // A month has four weeks, the last one running to its end. 31 March would fall in a fifth week
    // but stays in the fourth, 2 * 4 + 4 = 12, and 8 March opens the second, 2 * 4 + 2 = 10.
    for (const Slucaj& s : {Slucaj{PrikazPo::tjednima, 2003, EncodeDate(2003, 2, 22), 8},
                            Slucaj{PrikazPo::tjednima, 2003, EncodeDate(2003, 2, 28), 8},
                            Slucaj{PrikazPo::tjednima, 2003, EncodeDate(2003, 3, 31), 12},
                            Slucaj{PrikazPo::tjednima, 2003, EncodeDate(2003, 3, 8), 10},
                            Slucaj{PrikazPo::danima, 2003, EncodeDate(2003, 1, 1), 1},
                            Slucaj{PrikazPo::danima, 2004, EncodeDate(2004, 12, 31), 366},
                            Slucaj{PrikazPo::mjesecima, 2003, EncodeDate(2004, 1, 2), 0},
                            Slucaj{PrikazPo::danima, 2003, EncodeDate(2002, 12, 31), 0}})
        EXPECT_EQ(Razdoblje(s.prikaz, s.godina, s.datum), s.razdoblje) << DateToStr(s.datum);
    EXPECT_EQ(PraznaRazdoblja(PrikazPo::danima, 2004).Perioda(), 366);
    EXPECT_EQ(PraznaRazdoblja(PrikazPo::tjednima, 2003).oznake[7], "2/4");
}

TEST_F(KretanjeSredstavaTest, ItemsOutsideTheYearAreLeftOutAndANoMatchGivesZeros)
{
    Glava(1, 51, 1);
    Stavka(1, 1, "1000", 40, 0, {{"Datum", Variant(EncodeDate(2004, 1, 3))}});
    const KretanjeSredstava k = Izracunaj("1000", PrikazPo::mjesecima);
    EXPECT_EQ(k.stanje[11], Currency());
    // 47 is the last of 12 * 4 weeks; an account without items still gets the full list of
    // periods.
    EXPECT_EQ(Izracunaj("7", PrikazPo::tjednima).stanje[47], Currency());
}

TEST_F(KretanjeSredstavaTest, TheAnimationMovesOnePeriodAndStartsAgainAfterTheLast)
{
    double min = 0, max = 11;
    KorakAnimacije(PrikazPo::mjesecima, 12, min, max);
    // Both limits move by one, so the width of 11 is kept.
    EXPECT_EQ(std::pair(min, max), std::pair(1.0, 12.0));
    min = 12;
    KorakAnimacije(PrikazPo::mjesecima, 12, min, max);
    // Once the left limit reaches the last period, the view restarts just before the first one,
    // with its right limit at 0.
    EXPECT_EQ(std::pair(min, max), std::pair(-11.0, 0.0));
    min = 365;
    KorakAnimacije(PrikazPo::danima, 365, min, max);
    // The day view is wider: it restarts at -14, where months and weeks restart at -11.
    EXPECT_EQ(std::pair(min, max), std::pair(-14.0, 0.0));
    // 12.4 is never equal to 12, so the restart has to test for reaching or passing the last
    // period.
    min = 12.4;  // a chart panned by hand stands between positions
    KorakAnimacije(PrikazPo::tjednima, 12, min, max);
    EXPECT_EQ(std::pair(min, max), std::pair(-11.0, 0.0));
}

}  // namespace

}  // namespace kontaro
