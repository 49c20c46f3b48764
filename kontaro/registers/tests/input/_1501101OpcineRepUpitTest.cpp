// The municipalities' print: the request's ranges and checks, the list read
// back from PDF, and the road from the register through the request into the
// preview with a person's mouse.
#include "kontaro/registers/_1501100Opcine.h"
#include "kontaro/registers/_1501101OpcineRepUpit.h"
#include "kontaro/registers/_1501102OpcineRep.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Sample data in which code order and name order disagree: Zagreb has code 1 and Zabok code 2, yet
// Zabok comes first by name. Each pair shares one county and one tax office, so a printed row also
// brings their names into the text, which the searches below have to reckon with.
class OpcineIspis : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(skupne_, {"opcine"});
        DodajVrijednost("zupanije", 1, "Grad Zagreb");
        DodajVrijednost("zupanije", 17, "Splitsko-dalmatinska");
        DodajVrijednost("porezne_ispostave", 3, "Zagreb - Centar");
        DodajVrijednost("porezne_ispostave", 40, "Split");
        Dodaj(1, "Zagreb", 1, 3);
        Dodaj(2, "Zabok", 1, 3);
        Dodaj(3, "Split", 17, 40);
        Dodaj(4, "Čakovec", 17, 40);
    }
    static void Dodaj(int sifra, const char* naziv, int zupanija, int ispostava)
    {
        TData d;
        DodajRed(d.taOpcine,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Zupanija", Variant(zupanija)},
                  {"Porezna_ispostava", Variant(ispostava)}});
    }
    // Opens the request through its public opener and picks it up as the active form, so the cast
    // gives null if another window came to the front. A function that returns a value can't use
    // ASSERT, so each caller must stop the test itself on null.
    Tfm1501101OpcineRepUpit* Upit()
    {
        Pozovi1501101OpcineRepUpit();
        auto* u = dynamic_cast<Tfm1501101OpcineRepUpit*>(Screen->ActiveForm());
        EXPECT_NE(u, nullptr);
        return u;
    }
    ScratchDir izlaz_;
};

TEST_F(OpcineIspis, ANameRangeTakesEveryNameBeginningWithTheUpperBound)
{
    Tfm1501101OpcineRepUpit* u = Upit();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Općine - izvještaji");
    EXPECT_EQ(u->edOpcineNaslov->Text(), "Popis općina");
    EXPECT_FALSE(u->PoSifri()) << "by name first";
    u->cbOpcineSve->SetChecked(false);
    // With both bounds "Za", plain comparison would put "Zabok" above the upper bound and leave
    // the list empty. Both Zabok and Zagreb are expected because the upper bound takes in the
    // names that begin with it.
    u->edOpcineNazivOd->SetText("Za");
    u->edOpcineNazivDo->SetText("Za");
    Tfm1501102OpcineRep izvjestaj(*u);
    const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz_);
    EXPECT_NE(t.find("Nazivi: od Za do Za"), std::string::npos) << t;
    EXPECT_NE(t.find("1 Grad Zagreb"), std::string::npos) << t;
    EXPECT_NE(t.find("3 Zagreb - Centar"), std::string::npos) << t;
    // Compares the first places found; a missing "Zabok" gives npos, the largest value, and so
    // fails too.
    EXPECT_LT(t.find("Zabok"), t.find("Zagreb")) << "by name";
    // "Splitsko-dalmatinska" contains "Split" as well, so this one search rules out both rows of
    // county 17.
    EXPECT_EQ(t.find("Split"), std::string::npos) << t;
    EXPECT_NE(t.find("Stranica: 1"), std::string::npos);
}

TEST_F(OpcineIspis, ACodeRangeIsByCodeAndAllShowsEveryMunicipality)
{
    Tfm1501101OpcineRepUpit* u = Upit();
    ASSERT_NE(u, nullptr);
    // Index 0 is the order by code; the request opens by name, as the test above checks.
    u->rgOpcineRedoslijed->SetItemIndex(0);
    u->cbOpcineSve->SetChecked(false);
    u->edOpcineSifraOd->SetText("3");
    u->edOpcineSifraDo->SetText("4");
    {
        Tfm1501102OpcineRep izvjestaj(*u);
        const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz_);
        EXPECT_NE(t.find("Šifre: od 3 do 4"), std::string::npos) << t;
        // By code Split (3) precedes Čakovec (4); by name they would stand the other way round.
        EXPECT_LT(t.find("Split"), t.find("Čakovec"));
        EXPECT_NE(t.find("17 Splitsko-dalmatinska"), std::string::npos) << t;
        // Zabok's row would also carry "Zagreb" in its county and tax office, so this excludes
        // codes 1 and 2 together.
        EXPECT_EQ(t.find("Zagreb"), std::string::npos) << t;
    }
    // The bounds 3 and 4 stay in their fields. Zabok, with code 2, can appear only if the choice
    // of all overrides them.
    u->cbOpcineSve->SetChecked(true);
    Tfm1501102OpcineRep sve(*u);
    const std::string t = PdfTekst(sve.ispis.qrIspis, izlaz_);
    EXPECT_NE(t.find("Sve općine"), std::string::npos) << t;
    EXPECT_NE(t.find("Zabok"), std::string::npos) << t;
}

TEST_F(OpcineIspis, ALetterInACodeBoundIsRefusedBeforeTheReportStarts)
{
    Tfm1501101OpcineRepUpit* u = Upit();
    ASSERT_NE(u, nullptr);
    u->rgOpcineRedoslijed->SetItemIndex(0);
    u->cbOpcineSve->SetChecked(false);
    u->edOpcineSifraOd->SetText("1");
    u->edOpcineSifraDo->SetText("9a");
    DialogScript script;
    // The answer must be in the script before the click, because the message comes up while the
    // click is still being handled.
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    // Nothing pending means that the expected message did appear and took its answer.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(vcltest::FocusedControl(u), u->edOpcineSifraDo);
    for (int i = 0; i < Screen->FormCount(); ++i)
        EXPECT_EQ(dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i)), nullptr) << "no report";
}

// Repeats the path with real mouse and keyboard input. The session starts after the data is ready
// and ends before the base class cleans up; windows are closed while it still exists.
class OpcineIspisStvarno : public OpcineIspis {
protected:
    void SetUp() override
    {
        OpcineIspis::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        OpcineIspis::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(OpcineIspisStvarno, FromTheRegisterThroughTheRequestIntoThePreview)
{
    Pozovi1501100Opcine("meni");
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Popis gradova/općina"; }));
    realinput::Click("Izvještaji");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Općine - izvještaji"; }));
    realinput::Click("Ispis svih općina");
    // Order by name is left as the request opens with it, so the two name fields are the ones that
    // count. From "S" to "S" leaves Split alone, again through the rule on beginnings.
    realinput::ClickNamed("edOpcineNazivOd");
    realinput::Type("S");
    realinput::ClickNamed("edOpcineNazivDo");
    realinput::Type("S");
    realinput::Click("Ispis");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Popis općina"); }));
    Tfm0002000Preview* pregled = OtvoreniPregled();
    ASSERT_NE(pregled, nullptr);
    const auto stranice = pregled->QRPreview->QRPrinter();
    ASSERT_NE(stranice, nullptr);
    // A single page makes the two searches on page 0 cover the whole report.
    ASSERT_EQ(stranice->PageCount(), 1);
    EXPECT_NE(stranice->FindText(0, "Split"), nullptr);
    EXPECT_EQ(stranice->FindText(0, "Zagreb"), nullptr);
    // The preview now lies over the request, so the request is looked up by class name and not as
    // the active form.
    auto* upit = dynamic_cast<Tfm1501101OpcineRepUpit*>(FormaKlase("Tfm1501101OpcineRepUpit"));
    ASSERT_NE(upit, nullptr);
    EXPECT_TRUE(upit->bbIzlaz->Enabled()) << "the preview is ready";
}

}  // namespace

}  // namespace kontaro
