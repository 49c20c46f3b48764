// The business units of a firm: a code taken meanwhile is replaced with a
// message and the second save saves, the type follows the unit shown, an
// account is optional but analytic, each firm has its own list, the list
// report is fed row by row.
#include "kontaro/registers/_1500500Jedinice.h"
#include "kontaro/registers/_1500501JediniceRep.h"
#include "kontaro/registers/_1500502JediniceRepUpit.h"
#include "kontaro/registers/tests/KontaTest.h"
#include "kontaro/common/testing/PdfTekst.h"

namespace kontaro {

namespace {

// Tests the units form and its list on two seeded units, an organisational one and a warehouse.
// Rows are also written past the form, through separate table objects, which lets a test change
// the data while the form is in the middle of an insert. The firm is chosen by the global path
// PutSkupnePar, so pointing it at another folder before opening the form shows another firm's
// units. The list is printed from its request form and checked as PDF text.
class Jedinice : public KontaTest {
protected:
    void SetUp() override
    {
        KontaTest::SetUp();
        KreirajTablice(firma_, {"jedinice"});
        DodajKonto("6", "Zalihe", "S");
        DodajKonto("660", "Roba", "A");
        Dodaj(1, 0, "Uprava");
        Dodaj(2, 2, "Skladište Dubrava");
    }
    // Uses its own TData and not the form's dataset, so it can add a row while the form is
    // editing. The row goes to the firm PutSkupnePar points at when it is called.
    static void Dodaj(int sifra, int tip, const char* naziv)
    {
        TData d;
        DodajRed(
            d.taJedinice, PutSkupnePar, {{"Sifra", Variant(sifra)}, {"Tip", Variant(tip)}, {"Naziv", Variant(naziv)}});
    }
    void Otvori()
    {
        Pozovi1500500Jedinice("meni");
        f = dynamic_cast<Tfm1500500Jedinice*>(Screen->ActiveForm());
        ASSERT_NE(f, nullptr);
    }
    Tfm1500500Jedinice* f = nullptr;
};

TEST_F(Jedinice, ACodeTakenMeanwhileIsReplacedWithAMessageAndTheSecondSaveSaves)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Poslovne jedinice u firmi");
    // Moves to unit 2, a warehouse with Tip 2, so that the type proposed for the new unit differs
    // from the 0 of the first unit.
    f->Pregled()->Last();
    EXPECT_EQ(f->Pregled()->FieldByName("cfTip")->AsString(), "skladište");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "3");
    EXPECT_EQ(f->rgTip->ItemIndex(), 2) << "the type of the warehouse shown";
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Sifra"));
    Upisi(f, "Naziv", "Prodavaonica Centar");
    Dodaj(3, 1, "Pogon");  // another workstation took code 3
    DialogScript script;
    // The first save only swaps the code 3 for the next free one, 4, and keeps the insert open, so
    // the user sees the new code before anything is stored.
    OdgovoriPoruci(script, "Šifra već postoji, stavljam sljedeću veću...", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(f->Polje("Sifra")->Text(), "4");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Sifra"));
    // No answer is queued for this save, as 4 is free and no message is expected.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Prodavaonica Centar");
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 4);
}

TEST_F(Jedinice, AnAccountIsOptionalButMustBeAnAnalyticAccountOfTheChart)
{
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Naziv", "Pogon Sesvete");
    struct Slucaj {
        const char* konto;
        // 661 is not in the chart and 6 is there but synthetic, so each case meets a different
        // check.
        const char* poruka;
    } slucajevi[] = {{"661", "Konto ne postoji"}, {"6", "Upisali ste sintetiku, konto mora biti analitički"}};
    DialogScript script;
    for (const Slucaj& s : slucajevi) {
        Upisi(f, "Konto", s.konto);
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(f->Stanje(), dsInsert) << s.konto;
        EXPECT_EQ(vcltest::FocusedControl(f), f->konto.sifra);
    }
    // Corrects the account in the same insert, which both refusals left open with its name kept.
    Upisi(f, "Konto", "660");
    EXPECT_EQ(f->konto.naziv->Text(), "A Roba");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    // A second unit is saved without touching the account field, to show that only an account
    // actually entered is checked.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Naziv", "Bez konta");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(Jedinice, EachFirmHasItsOwnUnits)
{
    ScratchDir druga;
    KreirajTablice(druga, {"jedinice"});
    // The path is global, so the first firm's is kept to be put back. The form is closed before
    // the switch and opened again after it.
    const std::string prva = PutSkupnePar;
    PutSkupnePar = druga.Path();
    Otvori();
    EXPECT_TRUE(f->Pregled()->IsEmpty());
    f->Close();
    PutSkupnePar = prva;
    Otvori();
    // The two units from SetUp are back, so the visit to the empty firm left them as they were.
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);
}

TEST_F(Jedinice, TheListAsksForEachUnitItself)
{
    Tfm1500502JediniceRepUpit upit(Application);
    EXPECT_EQ(upit.edNaslov->Text(), "Poslovne jedinice u firmi");
    // By name Skladište Dubrava (2) comes before Uprava (1), the reverse of the order by code.
    upit.rgRedoslijed->SetItemIndex(1);
    Tfm1500501JediniceRep izvjestaj(upit);
    // With no dataset attached, the report has to step through the units on its own and also
    // return to the first one for a new run.
    EXPECT_EQ(izvjestaj.ispis.qrIspis.DataSet, nullptr);
    ScratchDir izlaz;
    for (int i = 0; i < 2; ++i) {  // a second run starts again at the first unit
        const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz);
        EXPECT_LT(t.find("Skladište Dubrava"), t.find("Uprava")) << t;
        // The search respects case, so the small letter matches the printed type and not the name
        // "Skladište Dubrava".
        EXPECT_NE(t.find("skladište"), std::string::npos) << t;
        EXPECT_NE(t.find("organizacijska"), std::string::npos) << t;
    }
}

}  // namespace

}  // namespace kontaro
