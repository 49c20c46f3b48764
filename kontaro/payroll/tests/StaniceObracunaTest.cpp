// Two real workstations starting the payroll run on one firm: while the other's
// run holds the payroll lock, a run here waits through the retries, says so,
// ends failed and writes nothing (no pay row, not the period's notes); the
// other's run then finishes with its rows.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/payroll/_3101100ObracunPlace.h"
#include "kontaro/payroll/tests/ObracunPlaceTest.h"
#include "platform/base/Paths.h"

namespace kontaro {

namespace {

class StaniceObracuna : public ObracunPlaceTest {
protected:
    void SetUp() override
    {
        ObracunPlaceTest::SetUp();
        Prekidac("obracun_rezijski1", true);
        for (int radnik : {1, 2, 3}) Red(kOzujak, radnik, 1, {{"SatiRada", Variant(100 + radnik)}});
        Uredi(TData().taRazdoblja, PutSkupnePar, {Variant(kOzujak)}, {{"Zabiljeska", Variant("Stara bilješka\r\n")}});
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    static std::string Zabiljeska()
    {
        TData d;
        OtvoriTablicu(d.taRazdoblja, PutSkupnePar);
        EXPECT_TRUE(d.taRazdoblja->FindKey({Variant(kOzujak)}));
        return d.taRazdoblja->FieldByName("Zabiljeska")->AsString();
    }
    int cekanja_ = 0;
};

TEST_F(StaniceObracuna, ASecondRunWaitsTheRetriesAndEndsFailedWritingNothing)
{
    Proces druga({KONTARO_OBRACUN, RunFolder(), PutSistem, PutSkupne, PutSkupnePar});
    ASSERT_EQ(druga.Red(), "u toku");  // the other's run stands at its stop question
    const std::string zabiljeskaDruge = Zabiljeska();
    EXPECT_EQ(zabiljeskaDruge, "") << "the other's run of the whole firm cleared the notes";

    Pozovi3101100ObracunPlace();
    auto* f = Aktivni<Tfm3101100ObracunPlace>();
    ASSERT_NE(f, nullptr);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak obračuna plaća!?", 1);
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        OdgovoriPoruci(script, "Obračun je završen neuspješno!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbObracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(cekanja_, 9);
    for (int radnik : {1, 2, 3}) EXPECT_TRUE(Redovi(kOzujak, radnik).at(1).praznoIznos) << radnik;
    EXPECT_EQ(Zabiljeska(), zabiljeskaDruge) << "a run without the lock does not write the notes";
    EXPECT_NE(f->edZabiljeske->Lines().Text().find("GREŠKA: prekid obračuna!!!"), std::string::npos);
    EXPECT_FALSE(f->paStatus->Visible());

    // The other goes on and finishes with its rows and notes.
    druga.Send("");
    EXPECT_EQ(druga.Red(), "Obračun je uspješno završen! Broj obračunatih djelatnika: 3");
    EXPECT_EQ(druga.Zavrsi(), 0);
    for (int radnik : {1, 2, 3}) EXPECT_EQ(Redovi(kOzujak, radnik).at(1).iznos, Currency((100 + radnik) * 10));
    EXPECT_NE(Zabiljeska().find("Djelatnik: 3 Šimić Marko"), std::string::npos);
}

}  // namespace

}  // namespace kontaro
