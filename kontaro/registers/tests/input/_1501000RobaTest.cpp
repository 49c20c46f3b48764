// The articles and services: numbering and type of a new article, the
// switches behind the checks and the preselected search, the required unit
// and tariff, the classification's picker on Ctrl+Enter only; the catalogue
// print by name, code or classification, plain and extended.
#include "kontaro/registers/_1500900Klas.h"
#include "kontaro/registers/_1501000Roba.h"
#include "kontaro/registers/_1501001RobaRepUpit.h"
#include "kontaro/registers/_1501002RobaRep.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/base/Text.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Tests the register of articles and services and its catalogue print. SetUp seeds the lists an
// article refers to, but leaves opening the form to Otvori, so that a test can first store the
// switches and articles the form should meet. Novi then starts an article that passes the checks,
// and a test spoils one field at a time or saves it. The print fixture adds a small catalogue and
// opens the request window, whose controls decide what each rendered report holds. The real input
// fixture opens the form within a session.
class Roba : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(skupne_, {"porPromet"});
        KreirajTablice(firma_, {"klas", "roba"});
        KreirajTablice(godina_, {"_lockRob"});
        PutGodine = godina_.Path();
        DodajVrijednost("jedinice_mjera", 1, "komad", false, "", "kom");
        TData d;
        // Tariff 2, classification A1 and partner 7 are the valid references here, along with unit
        // 1. The check cases use codes next to them, such as tariff 3 or partner 8, as the ones
        // that don't exist.
        DodajRed(d.taPorPromet,
                 PutSkupne,
                 {{"Sifra", Variant(2)}, {"Naziv", Variant("Opća stopa")}, {"Stopa", Variant(25.0)}});
        DodajRed(d.taKlas, PutSkupnePar, {{"Sifra", Variant("A1")}, {"Naziv", Variant("Alati")}});
        DodajRed(d.taPartneri, PutSkupne, {{"Sifra", Variant(7)}, {"Naziv", Variant("Proizvođač d.o.o.")}});
    }
    // Opens a new form and can be called repeatedly in one test, provided the previous windows
    // were closed. The ASSERT leaves only this helper when it fails, not the calling test. With
    // rukom_ set the session starts here, so a derived fixture has to set the flag before the
    // call.
    void Otvori()
    {
        if (rukom_) sesija_ = std::make_unique<realinput::Session>();  // before the window shows
        Pozovi1501000Roba("meni");
        f = dynamic_cast<Tfm1501000Roba*>(Screen->ActiveForm());
        ASSERT_NE(f, nullptr);
    }
    // Stores a switch by its name, with its value in the field Sifra. The tests write it before
    // Otvori, so that the form opens with the switch in place.
    static void Prekidac(const char* ime, int vrijednost)
    {
        TData d;
        DodajRed(d.taPrekid,
                 PutSkupne,
                 {{"Prekidac", Variant(ime)}, {"Sifra", Variant(vrijednost)}, {"Grupa", Variant("rob")}});
    }
    // Seeds an article past the form's checks. Unit 1 and tariff 2 match the records from SetUp,
    // so its computed columns have something to show.
    static void Artikl(int sifra, const char* naziv, int tip, const char* katbroj = "")
    {
        TData d;
        DodajRed(d.taRoba,
                 PutSkupnePar,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Tip", Variant(tip)},
                  {"Jedmj", Variant(1)},
                  {"Porez", Variant(2)},
                  {"Katbroj", Variant(katbroj)}});
    }
    // A new article filled as far as the checks need.
    void Novi(const char* naziv)
    {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        Upisi(f, "Naziv", naziv);
        Upisi(f, "Jedmj", "1");
        Upisi(f, "Porez", "2");
    }
    Tfm1501000Roba* f = nullptr;
    bool rukom_ = false;
    ScratchDir godina_;
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(Roba, TheFirstArticleIsCodeOneAndAnArticleLaterOnesTakeTheGridsType)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Artikli i usluge");
    EXPECT_EQ(f->cbTrazi->Text(), "naziv ") << "no switch: search by name";
    EXPECT_EQ(f->gbRedoslijed->ItemIndex(), 1);
    // the three orders side by side, each column wide enough for its text
    EXPECT_EQ(f->gbRedoslijed->Columns, 3);
    EXPECT_GE(f->gbRedoslijed->Width() / 3, 80);
    Novi("Čekić");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Sifra")->AsInteger(), 1);
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Tip")->AsInteger(), 1);
    EXPECT_EQ(f->jedinica.naziv->Text(), "kom komad");
    EXPECT_EQ(f->tarifa.naziv->Text(), "25% Opća stopa");
    // No answer is queued: saving must go through without any message.
    DialogScript script;  // an empty classification and producer pass
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("cfTip")->AsString(), "Artikl");
    EXPECT_EQ(f->Pregled()->FieldByName("cfJedmj")->AsString(), "kom");
    EXPECT_EQ(f->Pregled()->FieldByName("cfPorez")->AsString(), "2 25%");
    // Code 5 leaves a gap after 1, so the next proposal must come from the highest code: 5 + 1 =
    // 6. Type 6 is a service, and the new article takes it from the row located below. The two
    // expected sixes thus have different sources.
    Artikl(5, "Servis", 6);
    f->Pregled()->Refresh();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(5)}));
    Novi("Popravak");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Sifra")->AsInteger(), 6);
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Tip")->AsInteger(), 6) << "the type of the grid's row";
    Upisi(f, "Sifra", "1");  // taken: the next free code, silently
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    // Code 1 belongs to the first article, so saving replaced it with the highest code plus one,
    // which is 6 again.
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 6);
    EXPECT_EQ(f->Pregled()->FieldByName("cfTip")->AsString(), "Usluga");
}

TEST_F(Roba, TheSwitchPreselectsTheSearch)
{
    // Values 0 and 1 pick the name and the catalogue number, and 2 leaves the search empty. The
    // trailing space in "naziv " belongs to the text and is compared too.
    for (auto [vrijednost, tekst] :
         std::initializer_list<std::pair<int, const char*>>{{0, "naziv "}, {1, "kataloški broj"}, {2, ""}}) {
        SCOPED_TRACE(vrijednost);
        TData d;
        // The switches are emptied before each round, so that the value stored next is the only
        // one. Each Delete removes the current record, and the loop ends with the last.
        OtvoriTablicu(d.taPrekid, PutSkupne);
        while (!d.taPrekid->IsEmpty()) d.taPrekid->Delete();
        Prekidac("inicijalno_trazenje_artikala", vrijednost);
        Otvori();
        EXPECT_EQ(f->cbTrazi->Text(), tekst);
        // The form is closed so that the next round opens a new one under the new switch value.
        ZatvoriProzore();
    }
}

TEST_F(Roba, TheChecksBeforeSavingFollowTheSwitches)
{
    Artikl(1, "Čekić", 1, "K-1");
    struct Slucaj {
        const char* prekidac;                                                       // switched on, or none
        const char *naziv, *katbroj, *jedmj, *porez, *klas, *proizvodjac, *poruka;  // poruka "": saved
    };
    // The first case shows that a repeated name and catalogue number pass while no switch is on.
    // The name check and the number check are switched separately, and both ignore case: "ČEKIĆ"
    // meets "Čekić", "k-1" meets "K-1". An empty catalogue number is refused only under the
    // "_unos" switch and passes the duplicate check. Unit and tariff must be filled in and exist,
    // whereas an empty classification or producer is fine and only an unknown code is refused.
    const Slucaj slucajevi[] = {
        {nullptr, "ČEKIĆ", "K-1", "1", "2", "", "", ""},
        {"artikli_kontrola_naziv", "ČEKIĆ", "", "1", "2", "", "", "Naziv već postoji"},
        {"artikli_kontrola_katbroj_unos", "Kliješta", "", "1", "2", "", "", "Neispravan unos, niste upisali podatak"},
        {"artikli_kontrola_katbroj", "Kliješta", "k-1", "1", "2", "", "", "Kataloški broj je već evidentiran"},
        {"artikli_kontrola_katbroj", "Kliješta", "", "1", "2", "", "", ""},
        {nullptr, "Pila", "", "", "2", "", "", "Jedinica mjere nije evidentirana"},
        {nullptr, "Pila", "", "9", "2", "", "", "Jedinica mjere nije evidentirana"},
        {nullptr, "Pila", "", "1", "", "", "", "Tarifa poreza nije evidentirana"},
        {nullptr, "Pila", "", "1", "3", "", "", "Tarifa poreza nije evidentirana"},
        {nullptr, "Pila", "", "1", "2", "B9", "", "Klasifikacija nije evidentirana"},
        {nullptr, "Pila", "", "1", "2", "", "8", "Poslovni partner-proizvođač nije evidentiran"},
        {nullptr, "Pila", "", "1", "2", "A1", "7", ""},
        {nullptr, "", "", "1", "2", "", "", "Neispravan unos, niste upisali podatak"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.prekidac ? s.prekidac : "-") + " " + s.naziv + " " + s.poruka);
        TData d;
        OtvoriTablicu(d.taPrekid, PutSkupne);
        while (!d.taPrekid->IsEmpty()) d.taPrekid->Delete();
        if (s.prekidac) Prekidac(s.prekidac, 1);
        // Opened after the switch is stored, so that the form works with the setting of this case.
        Otvori();
        Novi(s.naziv);
        // Novi has already put valid values into the unit and the tariff; these lines overwrite
        // them, so that an empty string in the table really empties the field.
        Upisi(f, "Katbroj", s.katbroj);
        Upisi(f, "Jedmj", s.jedmj);
        Upisi(f, "Porez", s.porez);
        Upisi(f, "Klas", s.klas);
        Upisi(f, "Proizvodjac", s.proizvodjac);
        // Counted before the save, so that an accepted article shows as exactly one more record.
        const int prije = f->Pregled()->RecordCount();
        DialogScript script;
        if (*s.poruka) OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
        // A refused article stays in entry, an accepted one brings the form back to browsing.
        EXPECT_EQ(f->Stanje(), *s.poruka ? dsInsert : dsBrowse);
        if (!*s.poruka) {
            EXPECT_EQ(f->Pregled()->RecordCount(), prije + 1);
            // Saved articles go again, so that every case meets the same catalogue.
            f->Pregled()->Delete();
        }
        ZatvoriProzore();
    }
}

// Adds five articles whose order by code differs from that by name: Cijev is 2 and Bušilica 3, but
// Bušilica comes first by name. They are stored before Otvori, and the tests start from the
// request window in u.
class RobaIspis : public Roba {
protected:
    void SetUp() override
    {
        Roba::SetUp();
        Artikl(1, "Alat", 1, "K-1");
        Artikl(2, "Cijev", 1);
        Artikl(3, "Bušilica", 1);
        Artikl(4, "Dlijeto", 1);
        Artikl(5, "Servis", 6);
        TData d;
        // Only article 3 gets a description, classification, EAN code, producer and stock limits.
        // The other four stand for records with those fields left unfilled.
        OtvoriTablicu(d.taRoba, PutSkupnePar);
        ASSERT_TRUE(d.taRoba->Locate("Sifra", {Variant(3)}));
        d.taRoba->Edit();
        d.taRoba->FieldByName("Opis")->SetAsString("Udarna, 800 W");
        d.taRoba->FieldByName("Klas")->SetAsString("A1");
        d.taRoba->FieldByName("Ean13")->SetAsString("3850123456789");
        d.taRoba->FieldByName("Proizvodjac")->SetAsInteger(7);
        d.taRoba->FieldByName("Minz")->SetAsFloat(1);
        d.taRoba->FieldByName("Maxz")->SetAsFloat(12.5);
        d.taRoba->Post();
        Otvori();
        ASSERT_TRUE(f->bbIspis->Enabled()) << "the request window is there";
        ASSERT_TRUE(vcltest::Click(f->bbIspis));
        u = dynamic_cast<Tfm1501001RobaRepUpit*>(Screen->ActiveForm());
        ASSERT_NE(u, nullptr);
    }
    // Builds a new report from the current state of the request window, so a test changes the
    // controls and calls it again.
    std::string Tekst()
    {
        Tfm1501002RobaRep izvjestaj(*u);
        return PdfTekst(izvjestaj.ispis.qrIspis, izlaz_);
    }
    Tfm1501001RobaRepUpit* u = nullptr;
    ScratchDir izlaz_;
};

TEST_F(RobaIspis, TheCatalogueByNamesFromAToCTakesEveryNameBeginningWithC)
{
    EXPECT_EQ(u->Caption(), "Artikli, usluge - izvještaji");
    EXPECT_EQ(u->edRobaNaslov->Text(), "Popis artikala i usluga");
    // Order 1 is by name; further down 0 selects by code and 2 by classification.
    EXPECT_EQ(u->Redoslijed(), 1);
    EXPECT_TRUE(u->cbRobaSve->Checked());
    EXPECT_FALSE(u->cbRobaProsireni->Checked());
    std::string t = Tekst();
    EXPECT_NE(t.find("Svi artikli, usluge"), std::string::npos) << t;
    EXPECT_LT(t.find("Bušilica"), t.find("Cijev")) << "by name";
    EXPECT_EQ(t.find("Dugi opis"), std::string::npos) << "not extended";

    u->cbRobaSve->SetChecked(false);
    u->edRobaNazivOd->SetText("A");
    // The upper bound counts as a beginning: "Cijev" sorts after a bare "C" and is still taken,
    // while "Dlijeto" is the first name left out.
    u->edRobaNazivDo->SetText("C");
    t = Tekst();
    EXPECT_NE(t.find("Nazivi: od A do C"), std::string::npos) << t;
    for (const char* ima : {"Alat", "Bušilica", "Cijev"}) EXPECT_NE(t.find(ima), std::string::npos) << ima;
    for (const char* nema : {"Dlijeto", "Servis"}) EXPECT_EQ(t.find(nema), std::string::npos) << nema;
    EXPECT_NE(t.find("TB2 25%"), std::string::npos) << t;
    EXPECT_NE(t.find("kom"), std::string::npos) << t;
    // The limits 1 and 12.5 of article 3, printed with three decimals and a decimal comma.
    EXPECT_NE(t.find("1,000 - 12,500"), std::string::npos) << t;
    EXPECT_NE(t.find("K-1"), std::string::npos) << t;

    u->rgRobaRedoslijed->SetItemIndex(0);
    u->edRobaSifraOd->SetText("4");
    // The order also decides which pair of bounds counts. A to C still stands in the name fields,
    // yet codes 4 and 5 are printed, which those names would have excluded.
    u->edRobaSifraDo->SetText("5");
    t = Tekst();
    EXPECT_NE(t.find("Šifre: od 4 do 5"), std::string::npos) << t;
    EXPECT_NE(t.find("usluga"), std::string::npos) << t;
    EXPECT_EQ(t.find("Cijev"), std::string::npos) << t;

    u->rgRobaRedoslijed->SetItemIndex(2);
    // A to A takes Bušilica through its classification A1. Articles without a classification fall
    // outside the range.
    u->edRobaKlasOd->SetText("A");
    u->edRobaKlasDo->SetText("A");
    t = Tekst();
    EXPECT_NE(t.find("Klasifikacije: od A do A"), std::string::npos) << t;
    EXPECT_NE(t.find("Bušilica"), std::string::npos) << "A1 begins with A";
    EXPECT_EQ(t.find("Cijev"), std::string::npos) << "no classification";
}

TEST_F(RobaIspis, TheExtendedPrintShowsADotForAnArticleWithoutALongDescription)
{
    u->cbRobaProsireni->SetChecked(true);
    // By code, Cijev (2) follows directly after Alat (1), so the text between the two names is
    // Alat's own block.
    u->rgRobaRedoslijed->SetItemIndex(0);
    const std::string t = Tekst();
    for (const char* stupac : {"Proizvođač", "EAN13 kod", "Klasifikacija", "Dugi opis", "Min/max zalihe"})
        EXPECT_NE(t.find(stupac), std::string::npos) << stupac;
    EXPECT_NE(t.find("7 Proizvođač d.o.o."), std::string::npos) << t;
    EXPECT_NE(t.find("3850123456789"), std::string::npos) << t;
    EXPECT_NE(t.find("Udarna, 800 W"), std::string::npos) << t;
    // Alat (1) has no description: the line under it is a single dot.
    const std::size_t alat = t.find("Alat"), cijev = t.find("Cijev");
    ASSERT_NE(alat, std::string::npos);
    const std::string ispodAlata = t.substr(alat, cijev - alat);
    const std::size_t red = ispodAlata.find('\n');
    ASSERT_NE(red, std::string::npos);
    // The text between the first and the second newline is the line under Alat. Trimming removes
    // the padding of the PDF text and must leave just the dot.
    EXPECT_EQ(Trim(ispodAlata.substr(red + 1, ispodAlata.find('\n', red + 1) - red - 1)), ".") << ispodAlata;
}

TEST_F(RobaIspis, ARangeIsCheckedBeforeTheReportIsMade)
{
    u->cbRobaSve->SetChecked(false);
    DialogScript script;
    u->rgRobaRedoslijed->SetItemIndex(0);
    u->edRobaSifraOd->SetText("x");
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    // The "x" still stands in the code field, but by classification only the classification bounds
    // are checked. Those are empty, which gives the other message.
    u->rgRobaRedoslijed->SetItemIndex(2);
    OdgovoriPoruci(script, "Neispravan unos!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
    // After the refusal the cursor waits in the lower bound, the first field to fill in.
    EXPECT_EQ(u->ActiveControl(), u->edRobaKlasOd);
}

class RobaRukom : public Roba {
protected:
    void SetUp() override
    {
        // The flag must be set before Otvori, which starts the session on its account and then
        // opens the window.
        rukom_ = true;
        Roba::SetUp();
        Otvori();
    }
    void TearDown() override
    {
        // The windows are closed while the session still runs, and the base cleans up after both.
        ZatvoriProzore();
        sesija_.reset();
        Roba::TearDown();
    }
};

TEST_F(RobaRukom, AnArticleIsEnteredAndTheClassificationPickerOpensOnCtrlEnterOnly)
{
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Artikli i usluge"; }));
    realinput::Click("Unos");
    EXPECT_EQ(f->Stanje(), dsInsert);
    // A new article starts with the cursor in the name, so typing goes there without a click. The
    // code is proposed by the form and is checked as 1 at the end, the catalogue being empty.
    realinput::Type("Odvijač");
    realinput::ClickNamed("deJedmj");
    realinput::Type("1");
    realinput::ClickNamed("dePorez");
    realinput::Type("2");
    realinput::ClickNamed("deKlas");
    realinput::Type("A");
    EXPECT_EQ(realinput::FocusedText(), "A") << "a letter is typed, no picker";
    EXPECT_EQ(realinput::ActiveWindowTitle(), "Artikli i usluge");
    NacinIzlazaIzSifrarnika = 3;  // the picker closes after the choice
    realinput::Key("Ctrl+Return");
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Izbornik - Klasifikacije (nomenklature)"; }));
    realinput::Key("Return");  // the only classification goes back
    // The setting is global, so it goes back to 0 as soon as the picker has been answered;
    // otherwise it would apply to pickers opened later.
    NacinIzlazaIzSifrarnika = 0;
    EXPECT_EQ(Screen->ActiveForm(), f) << "the article is active again";
    // The chosen code must replace the typed A, not be added to it, and the name beside it must
    // follow.
    ASSERT_TRUE(realinput::WaitUntil([this] { return f->klasifikacija.sifra->Text() == "A1"; }));
    EXPECT_EQ(f->klasifikacija.naziv->Text(), "Alati");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([this] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Odvijač");
    EXPECT_EQ(f->Pregled()->FieldByName("Klas")->AsString(), "A1");
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 1);
}

// From the register through the request into the preview of the extended print.
TEST_F(RobaRukom, TheExtendedCatalogueIsPreviewedFromTheRegister)
{
    Artikl(1, "Alat", 1);
    // The article was stored after the form had opened, so the browse table has to be read again.
    f->Pregled()->Refresh();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Artikli i usluge"; }));
    realinput::Click("Izvještaji");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Artikli, usluge - izvještaji"; }));
    // The box starts unchecked, so one click turns the extended print on.
    realinput::Click("Prošireni ispis, uključujući i dugi opis");
    realinput::Click("Ispis");
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Popis artikala i usluga"); }));
    Tfm0002000Preview* pregled = OtvoreniPregled();
    ASSERT_NE(pregled, nullptr);
    const auto stranice = pregled->QRPreview->QRPrinter();
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Alat"), nullptr);
    // This heading is absent from the plain print, so finding it proves that the checked box
    // reached the report.
    EXPECT_NE(stranice->FindText(0, "Dugi opis"), nullptr);
}

}  // namespace

}  // namespace kontaro
