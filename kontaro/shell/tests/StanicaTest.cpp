// Two workstations on one data tree: the second one counted, the index
// rebuild refused while both run, and the module lock serialising two saves.
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/testing/Proces.h"
#include "kontaro/shell/_0002500Indeksi.h"

#include <chrono>
#include <thread>

namespace kontaro {

namespace {
class Stanice : public LjuskaTest {
protected:
    void TearDown() override
    {
        OdjaviStanicu();
        LjuskaTest::TearDown();
    }
    std::vector<std::string> Pomocnik(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), {KONTARO_STANICA, InstaliraniPodaci::Dohvati().Mapa()});
        return argumenti;
    }
};

TEST_F(Stanice, ASecondWorkstationIsCountedAndBlocksTheIndexRebuild)
{
    ASSERT_TRUE(PrijaviStanicu());
    EXPECT_EQ(BrojStanica(), 1) << "a lone workstation counts itself";

    Proces druga(Pomocnik({"prijavi"}));
    ASSERT_EQ(druga.Red(), "prijavljen");
    EXPECT_EQ(BrojStanica(), 2);

    Tfm0002500Indeksi indeksi(Application);
    indeksi.Pokreni(false);
    EXPECT_TRUE(indeksi.bbIndeksiraj->Enabled());
    DialogScript script;
    OdgovoriPoruci(script, "Ne može se ekskluzivno preuzeti nadzor nad programom!", 1);
    indeksi.bbIndeksiraj->Click();
    EXPECT_EQ(indeksi.lbIndeksiranje->Caption(), "") << "nothing was rebuilt";

    EXPECT_EQ(druga.Zavrsi(), 0);
    EXPECT_EQ(BrojStanica(), 1) << "the record is free again once the other program ends";
}

TEST_F(Stanice, TheModuleLockWaitsForTheOtherSave)
{
    TData d;
    OtvoriTablicu(d.taLockFink, PutGodine);
    Proces druga(Pomocnik({"zakljucaj", "_lockFink", "1200", std::to_string(kTestnaGodina)}));
    ASSERT_EQ(druga.Red(), "zakljucano");

    int cekanja = 0;
    CekanjeZakljucavanja = [&](int ms) {
        EXPECT_EQ(ms, 500);
        ++cekanja;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    DialogScript script;  // no message is expected
    EXPECT_TRUE(ZakljucajTablice({d.taLockFink}));
    EXPECT_GE(cekanja, 1);
    EXPECT_LE(cekanja, 8) << "obtained before the ninth attempt";
    OtkljucajTablice({d.taLockFink});
    EXPECT_EQ(druga.Zavrsi(), 0);
}

TEST_F(Stanice, ALockThatStaysTakenFailsAfterNineAttemptsAndReleasesTheList)
{
    TData d, drugi;
    OtvoriTablice({d.taLockKup, d.taLockFink}, PutGodine);
    OtvoriTablicu(drugi.taLockKup, PutGodine);
    Proces druga(Pomocnik({"zakljucaj", "_lockFink", "60000", std::to_string(kTestnaGodina)}));
    ASSERT_EQ(druga.Red(), "zakljucano");

    int cekanja = 0;
    CekanjeZakljucavanja = [&](int) { ++cekanja; };
    DialogScript script;
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1, [&](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.Caption(), "Obavijest");
        // The first table of the list is already free again when the message shows.
        EXPECT_NO_THROW(drugi.taLockKup->LockTable(ltWriteLock));
        drugi.taLockKup->UnlockTable(ltWriteLock);
    });
    EXPECT_FALSE(ZakljucajTablice({d.taLockKup, d.taLockFink}));
    EXPECT_EQ(cekanja, 9);
}

TEST_F(Stanice, AWorkstationCannotStartWhenEveryPlaceIsTaken)
{
    // Nine other workstations take the remaining places of the ten.
    ASSERT_TRUE(ZauzmiZapisStanice());
    std::vector<std::unique_ptr<Proces>> ostale;
    for (int i = 1; i < kMjestaStanica; ++i) {
        ostale.push_back(std::make_unique<Proces>(Pomocnik({"prijavi"})));
        ASSERT_EQ(ostale.back()->Red(), "prijavljen") << i;
    }
    EXPECT_EQ(BrojStanica(), kMjestaStanica);
    Proces visak(Pomocnik({"prijavi"}));
    EXPECT_EQ(visak.Red(), "neuspjeh");
    EXPECT_EQ(visak.Zavrsi(), 1);

    // This program gives up its place, another takes it: the log-on at start-up now fails with its message.
    OdjaviStanicu();
    Proces zadnja(Pomocnik({"prijavi"}));
    ASSERT_EQ(zadnja.Red(), "prijavljen");
    DialogScript script;
    OdgovoriPoruci(
        script, "Neuspjela prijava na mrežu!", 1, [](Tfm0003000Poruka& p) { EXPECT_EQ(p.bb[0]->Caption(), "Prekid"); });
    EXPECT_FALSE(PrijaviStanicu());
}
}  // namespace

}  // namespace kontaro
