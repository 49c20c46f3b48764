// The posting of invoices into the customer subledger as a clerk works it:
// the invoice list before, the dialog by real Qt mouse and key events (a bad
// number told and mended, the question and the closing message answered in
// their own loops), and the subledger's invoice window after, holding what
// was posted.
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/invoicing/tests/PrijenosTest.h"
#include "kontaro/subledgers/DokumentSaldakonti.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

class StvarniUlazPrijenosa : public SaStvarnimUlazom<PrijenosTest> {};

TEST_F(StvarniUlazPrijenosa, InvoicesChosenByNumberArePostedAndShowInTheSubledger)
{
    for (int broj = 1; broj <= 3; ++broj) {
        Racun(2003, broj);
        Stavka(2003, broj, 1, 1, broj, 10, 0);
    }
    Pozovi2500300RacuniVP("meni");
    Aktivan("Veleprodajni računi");
    realinput::ClickNamed("bbIzlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Veleprodajni računi"); }));

    Pozovi2500302RacuniPrijenos();
    auto* f = dynamic_cast<Tfm2500302RacuniPrijenos*>(FormaKlase("Tfm2500302RacuniPrijenos"));
    ASSERT_NE(f, nullptr);
    Aktivan("Prijenos veleprodajnih računa u saldakonti kupaca");
    EXPECT_TRUE(Vidi("Od do broja"));
    realinput::ClickNamed("edBrojOd");
    realinput::Type("2x");
    realinput::Key("Tab");
    realinput::Type("3");
    bool neispravan = false;
    realinput::When("Kontaro", [&neispravan] {
        neispravan = Vidi("Neispravan broj!");
        realinput::Click("OK");
    });
    realinput::Key("Return");  // "Prijenos" is the dialog's default button
    ASSERT_TRUE(realinput::WaitUntil([&neispravan] { return neispravan; }));
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->ActiveControl() == f->edBrojOd; }))
        << "the focus is back on the bad number";
    realinput::Key("Ctrl+A");
    realinput::Type("2");

    bool pitanje = false, kraj = false;
    realinput::When("Prijenos računa", [&pitanje] {
        pitanje = Vidi("Početak prijenosa računa u saldakonti!?");
        realinput::Click("Prijenos");
    });
    realinput::When("Obavijest", [&kraj] {
        kraj = Vidi("Prijenos je uspješno završen:\n- prijenosa računa   : 2\n- upisa u knjige IRA : 2");
        realinput::Click("OK");
    });
    realinput::Click("Prijenos");
    ASSERT_TRUE(realinput::WaitUntil([] {
        return !realinput::WindowShown("Prijenos veleprodajnih računa u saldakonti kupaca");
    })) << "the dialog goes after a run that posted; pitanje "
        << pitanje << " kraj " << kraj << " dokumenata " << Tablica("taDneKup")->RecordCount();
    EXPECT_TRUE(pitanje);
    EXPECT_TRUE(kraj);

    Pozovi2100100RacunKup("meni");
    auto* racuni = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100100RacunKup"));
    ASSERT_NE(racuni, nullptr);
    Aktivan("Saldakonti kupaca - izlazni računi");
    EXPECT_EQ(racuni->Pregled()->RecordCount(), 2);
    racuni->Pregled()->Last();
    EXPECT_EQ(racuni->Pregled()->FieldByName("Broj")->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(racuni->Pregled()->FieldByName("Iznos")->AsFloat(), 36.6) << "3 x 10 at 22 %";
}

}  // namespace

}  // namespace kontaro
