// The classifications: a new one proposes the selected code, the checks
// before saving, cancelling restores the grid's record, saves under `_lockRob`;
// the list print, all or a range of codes.
#include "kontaro/registers/_1500900Klas.h"
#include "kontaro/registers/_1500901KlasRepUpit.h"
#include "kontaro/registers/_1500902KlasRep.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Tests the register of classifications on two seeded records, 01 and 02, with the form opened in
// SetUp and ready in f. Entries go through the form's fields and buttons; the outcome is read from
// its state, its browse table and the messages answered by a DialogScript. The list print is
// rendered to a PDF and searched as text. The derived fixture sets rukom_ before the shared SetUp
// runs, so that the input session is there when the window opens.
class Klas : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(firma_, {"klas"});
        KreirajTablice(godina_, {"_lockRob"});
        // The global path has to point at the directory holding _lockRob before the form is opened
        // and anything is saved.
        PutGodine = godina_.Path();
        Dodaj("01", "Prehrana");
        Dodaj("02", "Pića");
        if (rukom_) sesija_ = std::make_unique<realinput::Session>();  // before the window shows
        Pozovi1500900Klas("meni");
        f = dynamic_cast<Tfm1500900Klas*>(Screen->ActiveForm());
        // A fatal failure in SetUp keeps the test body from running, so the tests use f without
        // checking it.
        ASSERT_NE(f, nullptr);
    }
    static void Dodaj(const char* sifra, const char* naziv)
    {
        TData d;
        DodajRed(d.taKlas, PutSkupnePar, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}});
    }
    Tfm1500900Klas* f = nullptr;
    bool rukom_ = false;
    ScratchDir godina_;
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(Klas, ANewClassificationProposesTheSelectedCodeWhichIsThenADuplicate)
{
    EXPECT_EQ(f->Caption(), "Klasifikacije (nomenklature)");
    EXPECT_EQ(f->cbTrazi->Text(), "naziv ");
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant("02")}));
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Only the code is taken over from the selected record; the name starts empty. Saved
    // unchanged, 02 clashes with the record it came from.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "02");
    EXPECT_EQ(f->Polje("Naziv")->Text(), "");
    EXPECT_EQ(f->ActiveControl(), f->Polje("Sifra"));
    Upisi(f, "Naziv", "Sokovi");
    DialogScript script;
    OdgovoriPoruci(
        script, "Klasifikacija već postoji...", 1, [](Tfm0003000Poruka& p) { EXPECT_EQ(p.Caption(), "Obavijest"); });
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(Klas, TheChecksBeforeSaving)
{
    struct Slucaj {
        const char *sifra, *naziv, *poruka;
    };
    // Each case breaks one rule. "PIĆA" against the stored "Pića" shows that names are compared
    // without regard to case, including the letter Ć.
    const Slucaj slucajevi[] = {
        {"", "Voće", "Neispravan unos u polje klasifikacija, niste upisali podatak"},
        {"01", "Voće", "Klasifikacija već postoji..."},
        {"03", "", "Neispravan unos, niste upisali podatak"},
        {"03", "PIĆA", "Naziv već postoji"},
    };
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    DialogScript script;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        Upisi(f, "Sifra", s.sifra);
        Upisi(f, "Naziv", s.naziv);
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(f->Stanje(), dsInsert);
    }
    EXPECT_EQ(script.Pending(), 0u);
    // 01.1 begins with the existing 01 and is still accepted: the duplicate check compares whole
    // codes.
    Upisi(f, "Sifra", "01.1");
    Upisi(f, "Naziv", "Voće");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsString(), "01.1");
    // Two seeded records and the one just saved make 3, so none of the four refused attempts left
    // a record behind.
    EXPECT_EQ(f->Pregled()->RecordCount(), 3);
}

TEST_F(Klas, ChangingOnlyTheNameKeepsTheCodeAndOdustaniRestoresTheRecord)
{
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant("01")}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "Naziv", "Prehrambeni proizvodi");
    // With no answer queued, this save shows that a record does not clash with its own unchanged
    // code.
    DialogScript script;  // no message
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Prehrambeni proizvodi");

    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "Sifra", "09");
    Upisi(f, "Naziv", "Nešto drugo");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    // Both fields go back to the last saved state, so the name is the one stored above and not the
    // seeded "Prehrana".
    EXPECT_EQ(f->Polje("Sifra")->Text(), "01");
    EXPECT_EQ(f->Polje("Naziv")->Text(), "Prehrambeni proizvodi");
}

TEST_F(Klas, TheListTakesEveryCodeBeginningWithTheUpperBound)
{
    Dodaj("01.1", "Mliječni proizvodi");
    Dodaj("011", "Kruh");
    ASSERT_TRUE(f->bbIspis->Enabled()) << "the request window is there";
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    auto* u = dynamic_cast<Tfm1500901KlasRepUpit*>(Screen->ActiveForm());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Klasifikacije - izvještaji");
    EXPECT_EQ(u->edKlasNaslov->Text(), "Popis klasifikacija");
    EXPECT_TRUE(u->cbKlasSve->Checked());
    ScratchDir izlaz;
    {
        // The block ends this report before the request is changed; the ranged print below gets a
        // report of its own.
        Tfm1500902KlasRep izvjestaj(*u);
        const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz);
        EXPECT_NE(t.find("Naziv klasifikacije"), std::string::npos) << t;
        EXPECT_EQ(t.find("Klasifikacije: od"), std::string::npos) << "no criteria line for all";
        EXPECT_LT(t.find("Prehrana"), t.find("Pića")) << "in code order";
    }
    u->cbKlasSve->SetChecked(false);
    // With both bounds at 01 the range still takes 01.1 and 011, because the upper bound counts as
    // a beginning. A plain comparison would drop them, as both sort after 01. Code 02 does not
    // begin with 01 and stays out.
    u->edKlasOd->SetText("01");
    u->edKlasDo->SetText("01");
    Tfm1500902KlasRep izvjestaj(*u);
    const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz);
    EXPECT_NE(t.find("Klasifikacije: od 01 do 01"), std::string::npos) << t;
    for (const char* ima : {"Prehrana", "Mliječni proizvodi", "Kruh"}) EXPECT_NE(t.find(ima), std::string::npos) << ima;
    EXPECT_EQ(t.find("Pića"), std::string::npos) << t;
}

class KlasRukom : public Klas {
protected:
    void SetUp() override
    {
        // Set first, because the shared SetUp reads it to decide whether to start the session
        // ahead of the window.
        rukom_ = true;
        Klas::SetUp();
    }
    void TearDown() override
    {
        // Windows go first, while the session they were driven through still exists, then the
        // session, then the base.
        ZatvoriProzore();
        sesija_.reset();
        Klas::TearDown();
    }
};

TEST_F(KlasRukom, AClassificationIsEnteredWithTheMouseAndTheKeyboard)
{
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Klasifikacije (nomenklature)"; }));
    realinput::Click("Unos");
    EXPECT_EQ(f->Stanje(), dsInsert);
    // The proposed code 01 stays in the field. End puts the cursor behind it, so typing .5 gives
    // 01.5.
    realinput::Key("End");
    realinput::Type(".5");
    realinput::Key("Tab");
    realinput::Type("Žitarice");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([this] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsString(), "01.5");
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Žitarice");
}

TEST_F(KlasRukom, TheListIsPreviewedFromTheRegister)
{
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Klasifikacije (nomenklature)"; }));
    realinput::Click("Izvještaji");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Klasifikacije - izvještaji"; }));
    // The box starts checked, so this click clears it and makes the bounds count.
    realinput::Click("Uključi sve klasifikacije");
    realinput::ClickNamed("edKlasOd");
    realinput::Type("02");
    realinput::ClickNamed("edKlasDo");
    realinput::Type("02");
    realinput::Click("Ispis");
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Popis klasifikacija"); }));
    Tfm0002000Preview* pregled = OtvoreniPregled();
    ASSERT_NE(pregled, nullptr);
    const auto stranice = pregled->QRPreview->QRPrinter();
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Pića"), nullptr);
    // Leaving out 01 proves that the typed bounds reached the report.
    EXPECT_EQ(stranice->FindText(0, "Prehrana"), nullptr);
}

}  // namespace

}  // namespace kontaro
