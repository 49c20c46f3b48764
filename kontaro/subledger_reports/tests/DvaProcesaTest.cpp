// Two workstations making open-item reports at once in one temporary
// directory: each run makes its own pair of work tables, prints its own
// figures and deletes only its pair, so nothing is lost and nothing is left.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

namespace kontaro {

namespace {

class DvaProcesaTest : public OtvoreneStavkeTest {
protected:
    void SetUp() override
    {
        OtvoreneStavkeTest::SetUp();
        Partner(1, "Alfa");
        const StranaIzvjestaja& k = IzvjestajiKupci();
        Dokument(k, 1, 1, 1, 1, 1000, Dan(1));
        Dokument(k, 2, 3, 1, 1, 600, Dan(3));
        Dokument(k, 3, 3, 2, 1, 400, Dan(15));
        Zatvaranje(k, 1, 2, 600);
        Zatvaranje(k, 1, 3, 400);
    }
};

TEST_F(DvaProcesaTest, FiftyReportsEachAtOnceKeepTheirOwnTablesAndFiguresAndLeaveNothing)
{
    const std::vector<std::string> argumenti{KONTARO_IZVJESTAJI,
                                             InstaliraniPodaci::Dohvati().Mapa(),
                                             skupne_.Path(),
                                             firma_.Path(),
                                             godina_.Path(),
                                             temp_.Path(),
                                             "50"};
    Proces a(argumenti), b(argumenti);
    ASSERT_TRUE(a.Started() && b.Started());
    a.Send("kreni");
    b.Send("kreni");
    EXPECT_EQ(a.Red(), "gotovo 50 0");
    EXPECT_EQ(b.Red(), "gotovo 50 0");
    EXPECT_EQ(a.Zavrsi(), 0);
    EXPECT_EQ(b.Zavrsi(), 0);
    EXPECT_EQ(RadnihTablica(), 0);
}

}  // namespace

}  // namespace kontaro
