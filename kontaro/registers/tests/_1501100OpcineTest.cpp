// The municipalities register: the proposed code, the required county and
// tax office, names unique ignoring case, a code taken meanwhile.
#include "kontaro/registers/_1501100Opcine.h"
#include "kontaro/registers/tests/RegistriTest.h"

namespace kontaro {

namespace {

// Tests the municipalities register by entering a new one through the form, and by using the open
// register as a picker. The fixture stores one county, one tax office and the municipality Zagreb,
// then opens the form. Dodaj writes straight to the table, past the form's checks, which also lets
// it play a second workstation while an insert is open.
class Opcine : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(skupne_, {"opcine"});
        DodajVrijednost("zupanije", 1, "Grad Zagreb");
        DodajVrijednost("porezne_ispostave", 3, "Zagreb - Centar");
        Dodaj(1, "Zagreb");
        Pozovi1501100Opcine("meni");
        f = dynamic_cast<Tfm1501100Opcine*>(Screen->ActiveForm());
        ASSERT_NE(f, nullptr);
    }
    void Dodaj(int sifra, const char* naziv)
    {
        TData d;
        DodajRed(d.taOpcine,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Zupanija", Variant(1)},
                  {"Porezna_ispostava", Variant(3)}});
    }
    Tfm1501100Opcine* f = nullptr;
};

TEST_F(Opcine, ANewMunicipalityNeedsItsCountyAndTaxOfficeAndAUniqueName)
{
    EXPECT_EQ(f->Caption(), "Popis gradova/općina");
    EXPECT_EQ(f->Pregled()->FieldByName("cfZupanija")->AsString(), "Grad Zagreb");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "2");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Sifra"));
    struct Slucaj {
        const char* naziv;
        const char* zupanija;
        const char* ispostava;
        const char* poruka;
    };
    // "ZAGREB" collides with "Zagreb" when case is ignored. An empty tax office and an unknown
    // county 9 are both refused, so a code must be given and must exist.
    const Slucaj slucajevi[] = {
        {"ZAGREB", "1", "3", "Naziv već postoji"},
        {"Velika Gorica", "1", "", "Porezna ispostava nije evidentirana"},
        {"Velika Gorica", "9", "3", "Županija nije evidentirana"},
    };
    DialogScript script;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        Upisi(f, "Naziv", s.naziv);
        Upisi(f, "Zupanija", s.zupanija);
        Upisi(f, "Porezna_ispostava", s.ispostava);
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(f->Stanje(), dsInsert);
    }
    // The last row left only the county wrong; the name and tax office 3 are still in the form, so
    // this one correction makes the record valid.
    Upisi(f, "Zupanija", "1");
    EXPECT_EQ(f->zupanija.naziv->Text(), "Grad Zagreb");
    Dodaj(2, "Sesvete");  // another workstation took code 2 meanwhile
    // The form still holds the proposed code 2, which Sesvete now has. One click is enough here:
    // the save moves on to 3 and stores the record.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Pending(), 0u);
    ASSERT_TRUE(f->Pregled()->Locate("Naziv", {Variant("Velika Gorica")}));
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 3) << "the next free code, without a message";
}

TEST_F(Opcine, InPickerUseEnterHandsTheCodeBack)
{
    TForm pozivatelj(Application);
    pozivatelj.Show();
    // "Z" finds Zagreb, so Enter gives its code 1. The window that was active before the call is
    // kept as the receiver of the choice.
    Pozovi1501100Opcine("Z");
    ASSERT_EQ(Screen->ActiveForm(), f) << "the open register is reused";
    EXPECT_EQ(f->Caption(), "Izbornik - Popis gradova/općina");
    EXPECT_EQ(f->Pozivatelj(), &pozivatelj);
    vcltest::PressKey(VK_RETURN, {}, f->edTrazi);
    EXPECT_EQ(IzabranaVrijednost.AsInteger(), 1);
    EXPECT_EQ(PrimateljIzbora, &pozivatelj);
}

}  // namespace

}  // namespace kontaro
