// The index rebuild window: a kind rebuilt, a stop by the user, and the
// window that can only be left while other windows are open.
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/data/Indeksi.h"
#include "kontaro/shell/_0002500Indeksi.h"

#include <algorithm>
#include <filesystem>
#include "platform/base/Paths.h"
#include "platform/db/TableUpkeep.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/ExtCtrls.h"

namespace kontaro {

namespace {
class IndeksiProzor : public LjuskaTest {
protected:
    void TearDown() override
    {
        OdjaviStanicu();
        LjuskaTest::TearDown();
    }
};

std::vector<std::string> ImenaIndeksa(TTable& t)
{
    std::vector<std::string> imena;
    t.GetIndexNames(imena);
    return imena;
}

TEST_F(IndeksiProzor, TheSystemKindIsRebuiltWithEveryIndex)
{
    ASSERT_TRUE(PrijaviStanicu());
    Tfm0002500Indeksi forma(Application);
    forma.Pokreni(false);
    EXPECT_EQ(forma.Caption(), "Kreiranje indeksa");
    EXPECT_FALSE(forma.paProgres->Visible());
    forma.rbSistem->SetChecked(true);
    DialogScript script;
    OdgovoriPoruci(script, "Indeksiranje je uspješno završeno!", 1, [&](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.Caption(), "Obavijest");
        EXPECT_EQ(forma.ProgBar->Position(), forma.ProgBar->Max()) << "every table of the kind was worked";
    });
    forma.bbIndeksiraj->Click();
    EXPECT_EQ(forma.lbIndeksiranje->Caption(), "Kraj indeksiranja, popravka datoteka");
    EXPECT_TRUE(forma.bbIndeksiraj->Enabled());
    EXPECT_FALSE(forma.bbPrekid->Enabled());

    TData d;
    OtvoriTablicu(d.taPrekid, PutSkupne);  // another kind, untouched, still opens
    d.taPrekid->Close();
    for (const OpisTablice* opis : TabliceZaIndeksiranje(vdSistem)) {
        TTable t;
        t.SetTableName(std::string(opis->tablica));
        OtvoriTablicu(&t, PutSistem);
        std::size_t imenovanih = 0;
        for (const OpisIndeksa& i : opis->indeksi)
            if (!i.ime.empty()) ++imenovanih;
        EXPECT_EQ(ImenaIndeksa(t).size(), imenovanih) << opis->tablica;
        t.Close();
    }
    // The lock of the exclusive run is given back.
    EXPECT_NO_THROW(Stanica().taLockNet.LockTable(ltWriteLock));
    Stanica().taLockNet.UnlockTable(ltWriteLock);
}

TEST_F(IndeksiProzor, TheUsersStopEndsTheRunAtTheNextTable)
{
    Tfm0002500Indeksi forma(Application);
    forma.Pokreni(true);  // repair mode: no presence check and no lock
    forma.rbSkupneProgram->SetChecked(true);
    // The user presses "Prekid" while the work lets the window's events run.
    TTimer pritisak(nullptr);
    pritisak.SetInterval(1);
    pritisak.OnTimer = [&](TObject*) {
        pritisak.SetEnabled(false);
        EXPECT_TRUE(forma.bbPrekid->Enabled());
        forma.bbPrekid->Click();
    };
    DialogScript script;
    OdgovoriPoruci(script, "Indeksiranje je prekinuto od strane korisnika!", 1, [](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.Caption(), "Upozorenje");
    });
    forma.bbIndeksiraj->Click();
    EXPECT_EQ(forma.lbIndeksiranje->Caption(), "Nepotpuno indeksiranje...");
    EXPECT_TRUE(forma.bbIndeksiraj->Enabled());

    // The next full run puts every index back.
    forma.rbSkupneProgram->SetChecked(true);
    OdgovoriPoruci(script, "Indeksiranje je uspješno završeno!", 1);
    forma.bbIndeksiraj->Click();
}

TEST_F(IndeksiProzor, WithAnotherWindowOpenOnlyTheExitWorks)
{
    TForm glavna(nullptr);
    glavna.SetFormStyle(fsMDIForm);
    Application->SetMainForm(&glavna);
    TForm dijete(&glavna);
    dijete.SetFormStyle(fsMDIChild);
    Tfm0002500Indeksi forma(Application);
    forma.Pokreni(false);
    EXPECT_FALSE(forma.bbIndeksiraj->Enabled());
    EXPECT_FALSE(forma.bbPrekid->Enabled());
    EXPECT_TRUE(forma.bbIzlaz->Enabled());
    Application->SetMainForm(nullptr);
}

// Repair mode, as a person uses it: started with "popravak", the choice of
// the current firm's files clicked, "Indeksiraj" pressed. No firm is chosen
// in that mode, so the run says it did not succeed, and it leaves no store
// behind in the program's folder.
TEST_F(IndeksiProzor, RepairModeByHandMakesNoStoreInTheProgramFolder)
{
    const std::string sacuvaniPar = PutSkupnePar, sacuvanaGodina = PutGodine;
    PutSkupnePar.clear();  // what repair mode leaves unset
    PutGodine.clear();
    const std::filesystem::path trgovina = std::filesystem::path(MapPath(PutPrograma)) / "tables.sqlite";
    ASSERT_FALSE(std::filesystem::exists(trgovina));
    std::vector<std::string> izbori;
    {
        realinput::Session osoba;
        realinput::When("POPRAVAK INDEKSNIH DATOTEKA", [&] {
            izbori = realinput::VisibleTexts();
            realinput::Click("Skupne datoteke za tekuću firmu");
            realinput::Click("Indeksiraj");
            realinput::Click("Izlaz");
        });
        realinput::When("Greška", [] { realinput::Click("Prekid"); });
        Pozovi0002500Indeksi(true);
    }
    PutSkupnePar = sacuvaniPar;
    PutGodine = sacuvanaGodina;
    EXPECT_FALSE(std::filesystem::exists(trgovina)) << "an empty store was made in the program folder";
    EXPECT_NE(std::find(izbori.begin(), izbori.end(), "Prazne datoteke za godinu"), izbori.end());
    EXPECT_NE(std::find(izbori.begin(), izbori.end(), "Prazne datoteke skupne za partnera"), izbori.end());
}

TEST_F(IndeksiProzor, FirmAndYearFoldersAreFoundByTheirPattern)
{
    EXPECT_EQ(PopisMapa(PutPrograma + "data\\partner*"), (std::vector<std::string>{"partner1"}));
    EXPECT_EQ(PopisMapa(PutFirme + "\\godina*"), (std::vector<std::string>{"godina" + std::to_string(kTestnaGodina)}));
    EXPECT_TRUE(PopisMapa(PutPrograma + "data\\nema*").empty());
}
}  // namespace

}  // namespace kontaro
