// The invoicing request window as a clerk works it: every tab clicked by its
// caption, codes typed, boxes clicked, a range of invoices previewed and the
// window left, with real Qt mouse and key events to the windows shown.
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

class StvarniUlazFakRep : public SaStvarnimUlazom<IzvjestajiFaktTest> {};

constexpr const char* kNaslov = "Fakturiranje u veleprodaji - izvještaji";

TEST_F(StvarniUlazFakRep, EveryTabIsReachedByItsCaptionAndAPreviewHoldsTheWindow)
{
    for (int broj = 1; broj <= 3; ++broj) {
        Racun(2003, broj);
        StavkaGrupe(broj, 1, 1, 22, 1, 10, 0);
    }
    Tfm2500500FakRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    Aktivan(kNaslov);
    // Each caption whole on its row of tabs, reached by a click.
    for (int i = 8; i >= 0; --i) {
        const std::string natpis = u->PageControl->Pages(i)->Caption();
        realinput::Click(natpis);
        ASSERT_TRUE(realinput::WaitUntil([u, i] { return u->PageControl->ActivePageIndex() == i; })) << natpis;
        EXPECT_EQ(u->HelpContext, 250050000 + i);
    }

    // The calculation tab: a customer typed unticks its box, the heads take the items along.
    realinput::Click("Popis računa-kalkulacija");
    EXPECT_TRUE(realinput::SeenWhole("edRacunkalkKupac"));
    EXPECT_TRUE(realinput::SeenWhole("edRacunkalkJedinica"));
    EXPECT_TRUE(realinput::SeenWhole("cbRacunkalkSveJedinice"));
    realinput::ClickNamed("edRacunkalkKupac");
    realinput::Type("100");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->filtriRacunkalk[1].svi->Checked(); }));
    EXPECT_EQ(u->filtriRacunkalk[1].naziv->Text(), "Alfa d.o.o.");
    realinput::Click("Uključi sve kupce");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->filtriRacunkalk[1].sifra->Text().empty(); }));
    realinput::Click("Uključi glave računa");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->racunkalk.cbStavke->Checked(); }));
    realinput::Click("Uključi stavke računa");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->racunkalk.cbGlave->Checked(); }));

    // Invoices 2 to 3 to the screen.
    realinput::Click("Ispis računa");
    // The criterion by its keys: from the number to the radio group, one down.
    realinput::ClickNamed("edRacunBroj");
    realinput::Key("Tab Down");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->racun.rgKriterij->ItemIndex() == 1; }))
        << u->racun.rgKriterij->ItemIndex();
    realinput::Click("Ispis svih dokumenata");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->racun.cbSvi->Checked(); }));
    realinput::ClickNamed("edRacunBrojOd");
    realinput::Type("2");
    realinput::ClickNamed("edRacunBrojDo");
    realinput::Type("3");
    realinput::Click("Ispis");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Račun br."); }));
    ASSERT_EQ(Pregledi().size(), 1u);
    EXPECT_EQ(Pregledi()[0]->Caption(), "Pregled izvještaja - Račun br.  od 2 do 3");
    EXPECT_FALSE(u->bbIzlaz->Enabled());
    Aktivan(Pregledi()[0]->Caption());
    realinput::Key("Alt+Z");  // the preview's own "I&zlaz"
    // The application frees a closed window when it next handles its messages.
    ASSERT_TRUE(realinput::WaitUntil([] {
        Application->ProcessMessages();
        return Pregledi().empty();
    }));
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->bbIzlaz->Enabled(); }));
    vcl::views::ActivateWindowOf(*u);
    Aktivan(kNaslov);
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown(kNaslov); }));
    ZatvoriProzore();
}

}  // namespace

}  // namespace kontaro
