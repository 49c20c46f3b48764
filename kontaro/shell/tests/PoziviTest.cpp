// The form openers' rules, the picker round trip, and the module menus of the main window.
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/shell/_1110100GlavnaForma.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/shell/_1118600mSistem.h"
#include "kontaro/shell/_1118700mProjektant.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

namespace {
// A register as later forms build it: ordinary use or a picker for the calling window.
class TfmTestRegistar : public TForm, public IUlazRegistra {
public:
    explicit TfmTestRegistar(TComponent* o) : TForm(o) {}
    void Pokreni(const UlazForme& ulaz) override
    {
        // Keeps each call in order, so a test can check the mode, the caller and whether the
        // window was already open.
        pozivi.push_back(ulaz);
        SetCaption(!ObicnaUporaba(ulaz.nacin) ? "Izbornik - Test" : "Test");
    }
    // The user chooses a row: its code goes back to the caller.
    void Izaberi(const std::string& sifra)
    {
        // The value has to be in the global before the return. Returning activates the caller,
        // whose OnActivate takes the value at once and leaves the global null.
        IzabranaVrijednost = sifra;
        VratiIzIzbornika(this, pozivi.back().pozivatelj);
    }
    std::vector<UlazForme> pozivi;
};

// Stands for a form that has one window per kind. The first opening comes through PokreniVrstu and
// sets the key; Pokreni is reached when an open window is used again, so ponovno lists the reuses
// alone.
class TfmTestVrsta : public TForm, public IUlazRegistra, public IProzorVrste {
public:
    explicit TfmTestVrsta(TComponent* o) : TForm(o) {}
    void Pokreni(const UlazForme& ulaz) override { ponovno.push_back(ulaz.nacin); }
    Variant KljucVrste() const override { return kljuc; }
    void PokreniVrstu(const Variant& k, const UlazForme&) override { kljuc = k; }
    Variant kljuc;
    std::vector<std::string> ponovno;
};

class TfmTestUpit : public TForm, public IIzborIzvjestaja {
public:
    explicit TfmTestUpit(TComponent* o) : TForm(o) {}
    void IzaberiIzvjestaj(int i) override { tab = i; }
    // Stays -1 until a report is chosen, which tells "never called" from the first report.
    int tab = -1;
};

// The window with a code field that calls the register.
class TfmPozivatelj : public TForm {
public:
    explicit TfmPozivatelj(TComponent* o) : TForm(o)
    {
        SetName("fmPozivatelj");
        edSifra = new TEdit(this);
        edSifra->SetName("edSifra");
        edSifra->SetParent(this);
        edSifra->TabStop = true;
        edNaziv = new TEdit(this);
        edNaziv->SetName("edNaziv");
        edNaziv->SetParent(this);
        edNaziv->TabStop = true;
        // The picker does not write into the field itself. The code is fetched here when the
        // window becomes active again.
        OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
        edSifra->OnKeyPress = [this](TObject*, TChar& k) {
            // Keys that do not open the picker leave the handler untouched and are typed as usual.
            if (!TipkaOtvaraIzbornik(k)) return;
            // The letter is copied before k is set to 0. Zero swallows the key, and reading k
            // afterwards would pass on an empty character instead of "K".
            const std::string slovo(1, char(k));
            k = 0;
            // The letter goes in as the mode. This window is not named in the call, yet the round
            // trip test expects the register to receive it as the caller.
            pozivi::Registar("TfmTestRegistar", slovo, {});
        };
    }
    TEdit* edSifra;
    TEdit* edNaziv;
};

class Pozivi : public LjuskaTest {
protected:
    void SetUp() override
    {
        LjuskaTest::SetUp();
        // The openers create forms by class name, so the test classes have to be registered before
        // a test calls one.
        RegistrirajFormu("TfmTestRegistar", [](TComponent* o) -> TCustomForm* { return new TfmTestRegistar(o); });
        RegistrirajFormu("TfmTestVrsta", [](TComponent* o) -> TCustomForm* { return new TfmTestVrsta(o); });
        RegistrirajFormu("TfmTestUpit", [](TComponent* o) -> TCustomForm* { return new TfmTestUpit(o); });
    }
    void TearDown() override
    {
        for (const char* k : {"TfmTestRegistar", "TfmTestVrsta", "TfmTestUpit"}) {
            // Windows made by the openers outlive the test body. They are deleted before their
            // class is unregistered, so the next test starts without windows from this one.
            for (TCustomForm* f : ProzoriKlase(k)) delete f;
            OdregistrirajFormu(k);
        }
        LjuskaTest::TearDown();
    }
};

TEST_F(Pozivi, MenuUseOpensANewWindowEachTimeAndPickerUseReusesOne)
{
    // Two menu calls give two windows, named fmTestRegistar and fmTestRegistar_1. The picker call
    // further down adds none, so the count stays at 2.
    auto* a = pozivi::Registar("TfmTestRegistar", "meni", {});
    auto* b = pozivi::Registar("TfmTestRegistar", "meni", {});
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "fmTestRegistar");
    EXPECT_EQ(b->Name(), "fmTestRegistar_1");
    EXPECT_EQ(ProzoriKlase("TfmTestRegistar").size(), 2u);
    EXPECT_EQ(FormaKlase("TfmTestRegistar"), b) << "the form variable is the newest window";
    EXPECT_EQ(dynamic_cast<TfmTestRegistar*>(a)->pozivi[0].pozivatelj, nullptr);

    // Minimized on purpose: reuse must also bring the window back, or the user would press a key
    // and see nothing happen.
    a->SetWindowState(wsMinimized);
    auto* c = pozivi::Registar("TfmTestRegistar", "", {});
    EXPECT_EQ(c, a) << "picker use turns the open window into a picker";
    EXPECT_NE(a->WindowState(), wsMinimized);
    EXPECT_EQ(ProzoriKlase("TfmTestRegistar").size(), 2u);
    // The last recorded call is the picker call; the first one, checked above, came from the menu
    // and had no caller.
    const auto& poziv = dynamic_cast<TfmTestRegistar*>(a)->pozivi.back();
    EXPECT_EQ(poziv.nacin, "");
    EXPECT_TRUE(poziv.vecOtvoren);
}

TEST_F(Pozivi, ThePickerRoundTrip)
{
    // Both settings are globals that steer the return: 3 closes the picker after a choice, and
    // true moves the focus to the next field. They are set here so that the expectations below do
    // not depend on stored settings.
    NacinIzlazaIzSifrarnika = 3;
    SljedecePoljeKodIzbornika = true;
    TfmPozivatelj pozivatelj(Application);
    pozivatelj.Show();
    // Runs the whole chain: the key handler, the opener, and a new register window that has the
    // letter as its mode.
    vcltest::TypeText(pozivatelj.edSifra, "K");
    EXPECT_EQ(pozivatelj.edSifra->Text(), "") << "the key opens the picker and is not typed";
    auto prozori = ProzoriKlase("TfmTestRegistar");
    ASSERT_EQ(prozori.size(), 1u);
    auto* registar = dynamic_cast<TfmTestRegistar*>(prozori[0]);
    ASSERT_EQ(registar->pozivi.size(), 1u);
    EXPECT_EQ(registar->pozivi[0].nacin, "K");
    EXPECT_EQ(registar->pozivi[0].pozivatelj, &pozivatelj);
    EXPECT_EQ(registar->Caption(), "Izbornik - Test");

    registar->Izaberi("1200");
    EXPECT_TRUE(IzabranaVrijednost.IsNull()) << "the caller took the code when it was activated";
    EXPECT_EQ(pozivatelj.edSifra->Text(), "1200");
    EXPECT_EQ(pozivatelj.ActiveControl(), pozivatelj.edNaziv) << "the focus moves on";
    // Lets pending messages run, since closing may finish only there. The check then accepts a
    // window that is gone or merely hidden, and the order of the condition keeps registar from
    // being touched once the list is empty.
    Application->ProcessMessages();
    EXPECT_TRUE(ProzoriKlase("TfmTestRegistar").empty() || !registar->Visible()) << "mode 3 closes the picker";
}

TEST_F(Pozivi, OneWindowPerKindAndReportTabs)
{
    // The mode for "zemlja" would allow reuse, but the open window has another key, so a second
    // one is made. Only "valuta" with mode "x" meets both conditions and gets the first window
    // back.
    auto* valuta = pozivi::ProzorVrste("TfmTestVrsta", Variant("valuta"), "meni");
    auto* zemlja = pozivi::ProzorVrste("TfmTestVrsta", Variant("zemlja"), "");
    EXPECT_NE(valuta, zemlja) << "windows of different kinds are different windows";
    EXPECT_EQ(pozivi::ProzorVrste("TfmTestVrsta", Variant("valuta"), "x"), valuta);
    EXPECT_EQ(dynamic_cast<TfmTestVrsta*>(valuta)->ponovno, (std::vector<std::string>{"x"}));
    EXPECT_NE(pozivi::ProzorVrste("TfmTestVrsta", Variant("valuta"), "meni"), valuta)
        << "ordinary use opens a new window even when one of the kind is open";

    auto* upit = dynamic_cast<TfmTestUpit*>(pozivi::IzvjestajUpit("TfmTestUpit", 3));
    EXPECT_EQ(upit->tab, 3);
    // The second call returns the same window and moves it from report 3 to report 1, so reuse
    // must pass the new number on.
    EXPECT_EQ(pozivi::IzvjestajUpit("TfmTestUpit", 1), upit) << "a report request window exists once";
    EXPECT_EQ(upit->tab, 1);
}

TEST_F(Pozivi, AnOpenerOfAFormNotBuiltYetSaysSo)
{
    // The test needs a class that is not registered. Once this form is built, both expectations
    // fail and another name has to be put here.
    EXPECT_FALSE(FormaPostoji("Tfm2000100Dnegk"));
    EXPECT_THROW(Pozovi2000100Dnegk("meni"), Exception);
}

// Creates the real main window for each test, without the start-up and without a workstation
// log-on. That is why the workstation count is 0 in the network test.
class GlavnaForma : public LjuskaTest {
protected:
    void SetUp() override
    {
        LjuskaTest::SetUp();
        Application->CreateForm(glavna);
        Application->SetMainForm(glavna);
    }
    void TearDown() override
    {
        // The application must let go of the window before it is deleted. OnHint is cleared
        // afterwards because it may still point to a handler of that window.
        Application->SetMainForm(nullptr);
        delete glavna;
        Application->OnHint = nullptr;
        LjuskaTest::TearDown();
    }
    Tfm1110100GlavnaForma* glavna = nullptr;
};

int BrojStavki(TMenuItem* korijen, bool samoOmogucene)
{
    int n = 0;
    // Counts form items alone. Headings, separators and plain actions are not TStavkaPoziva, so
    // the system menu gives 12 although it also has two network actions.
    ZaSvakuStavku(korijen, [&](TMenuItem* s) {
        if (dynamic_cast<TStavkaPoziva*>(s) && (!samoOmogucene || s->Enabled)) ++n;
    });
    return n;
}

TEST_F(GlavnaForma, TheMainWindowReadsItsSettingsAndShowsTheFirm)
{
    EXPECT_EQ(glavna->Caption(), "Kontaro - knjigovodstvo");
    EXPECT_EQ(Application->Title, "Kontaro");
    EXPECT_EQ(TekuciPartner, "1");
    EXPECT_EQ(glavna->sbTekucaFirma->Caption(), "Demo d.o.o. god. " + TekucaGodina);
    EXPECT_TRUE(glavna->sbGlavniIzbornik->Down());
    EXPECT_EQ(glavna->Menu, glavna->mProzori);
    EXPECT_EQ(glavna->IzborniciModula.size(), 16u);
    EXPECT_EQ(glavna->statusZadnji->Panel(0).Text, "F1 pomoć");
    // A comparison of the beginning only: rfind from position 0 gives 0 when the text starts this
    // way, and the release number after it may change.
    EXPECT_EQ(glavna->statusZadnji->Panel(1).Text.rfind("Kontaro - knjigovodstvo  ---  ver. 1.0 rel. ", 0), 0u)
        << glavna->statusZadnji->Panel(1).Text;
    EXPECT_FALSE(glavna->sbProjektant->Visible());
    EXPECT_FALSE(glavna->sbMPKalkulacije->Enabled());
}

TEST_F(GlavnaForma, AModuleButtonSwapsInItsMenuFollowedByWindowsAndHelp)
{
    glavna->sbKupci->Click();
    TMainMenu* kupci = glavna->IzbornikModula("Tfm1115200mKupci");
    ASSERT_EQ(glavna->Menu, kupci);
    TMenuItem* bar = kupci->Items();
    // Four menus of its own plus "Prozori" and "Pomoć". After the next button the system menu has
    // 3 + 2 = 5 and this bar is back at 4, because the two shared menus are moved and not copied.
    ASSERT_EQ(bar->Count(), 6);
    EXPECT_EQ(bar->Items(0)->Caption, "Saldakonti kupaca");
    EXPECT_EQ(bar->Items(4)->Caption, "Prozori");
    EXPECT_EQ(bar->Items(5)->Caption, "Pomoć");
    EXPECT_EQ(bar->Items(2)->Find("Kartice kupaca")->Parent(), bar->Items(2));

    glavna->sbSistem->Click();
    TMenuItem* sistem = glavna->IzbornikModula("Tfm1118600mSistem")->Items();
    EXPECT_EQ(sistem->Count(), 5);
    EXPECT_EQ(bar->Count(), 4) << "the window and help menus moved on";
    EXPECT_TRUE(sistem->Find("Nadzornik")->Find("Indeksiranje - popravak indeksnih datoteka")->Enabled);
    EXPECT_TRUE(sistem->Find("Nadzornik")->Find("Korisnici programa")->Enabled);
    EXPECT_TRUE(sistem->Find("Mreža")->Find("Broj korisnika na mreži")->Enabled);

    DialogScript script;
    // The answer must be queued before the click, as the message is modal. The button is disabled,
    // so its handler is called directly rather than through Click.
    OdgovoriPoruci(script, "Modul u radu!", 1);
    glavna->sbMPKalkulacije->OnClick(glavna->sbMPKalkulacije);
    EXPECT_EQ(glavna->Menu->Items()->Items(0)->Caption, "Maloprodajne kalkulacije");
}

TEST_F(GlavnaForma, EveryMenuHoldsAllItsItemsAndOnlyBuiltFormsAreEnabled)
{
    // Expected numbers of form items, including those added by shared helpers. For the tax
    // records, 10 are written in its constructor and 4 come from PopisiPorev, which makes 14.
    // Adding a menu item means changing its number here.
    const struct {
        const char* klasa;
        int stavki;
    } izbornici[] = {{"Tfm1115100mFinancijsko", 13},
                     {"Tfm1115200mKupci", 20},
                     {"Tfm1115300mDobavljaci", 20},
                     {"Tfm1115400mBlagajna", 8},
                     {"Tfm1115500mFakturiranje", 22},
                     {"Tfm1115600mRobno", 39},
                     {"Tfm1115700mMPKalkulacije", 0},
                     {"Tfm1115800mPCBlagajna", 0},
                     {"Tfm1116200mOSredstva", 0},
                     {"Tfm1115900mPlace", 27},
                     {"Tfm1116000mKadrovska", 17},
                     {"Tfm1118800mSifrarnici", 49},
                     {"Tfm1118700mProjektant", 15},
                     {"Tfm1118600mSistem", 12},
                     {"Tfm1116600mPomProgrami", 3},
                     {"Tfm1116300mPorev", 14}};
    for (const auto& m : izbornici) {
        SCOPED_TRACE(m.klasa);
        // Looked up by class name, so the order of the rows is free and differs from the order in
        // IzborniciModula.
        TMainMenu* izbornik = glavna->IzbornikModula(m.klasa);
        ASSERT_NE(izbornik, nullptr);
        EXPECT_EQ(BrojStavki(izbornik->Items(), false), m.stavki);
        ZaSvakuStavku(izbornik->Items(), [](TMenuItem* s) {
            if (auto* p = dynamic_cast<TStavkaPoziva*>(s)) {
                // The expected state comes from the registration and not from a list, so a newly
                // built form needs no change in this test.
                EXPECT_EQ(p->Enabled, FormaPostoji(p->klasa)) << s->Caption;
            }
        });
    }
    // The stock documents in their order with access keys 1-9 and A-C.
    TMenuItem* dokumenti = glavna->IzbornikModula("Tfm1115600mRobno")->Items()->Find("Skladišni dokumenti");
    ASSERT_NE(dokumenti, nullptr);
    EXPECT_EQ(dokumenti->Items(0)->Caption, "&1. Početna inventura");
    EXPECT_EQ(dokumenti->Items(dokumenti->Count() - 1)->Caption, "&C. Revalorizacije nabavnih cijena");
}

TEST_F(GlavnaForma, TheWorkstationCountAndTheRefusedNetworkSwitch)
{
    // Depends on the position in IzborniciModula. If the menus are reordered, the cast gives null
    // and the next line stops the test.
    auto* sistem = dynamic_cast<Tfm1118600mSistem*>(glavna->IzborniciModula[13]);
    ASSERT_NE(sistem, nullptr);
    DialogScript script;
    OdgovoriPoruci(script, "Broj korisnika na mreži = 0", 1);
    sistem->BrojKorisnikaNaMrezi();                         // this test process has not logged on
    OdgovoriPoruci(script, "Mrežni rad je isključen!", 1);  // "Prekid"
    sistem->PromjenaMreznogRada();
    EXPECT_EQ(CitajSistem("mrezni_rad"), "0");

    // Alone on the data, the choice is written for the next start.
    OdgovoriPoruci(script, "Mrežni rad je isključen!", 2);  // "Uključi"
    sistem->PromjenaMreznogRada();
    EXPECT_EQ(CitajSistem("mrezni_rad"), "1");
    // The message reads the stored setting again, so it now says "uključen!" although the program
    // has not been restarted.
    OdgovoriPoruci(script, "Mrežni rad je uključen!", 3);  // "Isključi"
    sistem->PromjenaMreznogRada();
    EXPECT_EQ(CitajSistem("mrezni_rad"), "0");
}

TEST_F(GlavnaForma, TheStatusBarShowsHintsOrTheVersionLine)
{
    Application->SetHint("Poslovni partneri - firme");
    EXPECT_EQ(glavna->statusZadnji->Panel(1).Text, "Poslovni partneri - firme");
    // An empty hint brings the version line back instead of leaving the panel blank.
    Application->SetHint("");
    EXPECT_EQ(glavna->statusZadnji->Panel(1).Text, "Kontaro - knjigovodstvo" + glavna->TekstVerzije);
}

TEST_F(GlavnaForma, TheDesignersMessageTests)
{
    auto* projektant = dynamic_cast<Tfm1118700mProjektant*>(glavna->IzborniciModula[14]);
    ASSERT_NE(projektant, nullptr);
    DialogScript script;
    // Answer 4 must come back as number 4 in the second message. Both answers are queued first,
    // because TestPorukeUpit opens the two boxes one after the other.
    OdgovoriPoruci(script, "od ponuđenih opcija", 4, [](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.Caption(), "Važna obavijest");
        // Answers count from 1 but bb counts from 0: with six buttons bb[5] is the last one shown
        // and bb[6] stays hidden.
        EXPECT_TRUE(p.bb[5]->Visible());
        EXPECT_FALSE(p.bb[6]->Visible());
    });
    OdgovoriPoruci(script, "Opcija koju ste pritisnuli je bila pod brojem 4", 1);
    projektant->TestPorukeUpit();
    OdgovoriPoruci(script, "Ovo je probna poruka", 1, [](Tfm0003000Poruka& p) {
        EXPECT_GT(p.lbPoruka->Caption().size(), 255u);
        EXPECT_EQ(p.bb[0]->Caption(), "Tipka za dalje ...");
    });
    projektant->TestPoruke();
    // The wait window is not modal, so the call returns with the window still open. It needs no
    // scripted answer, but the test has to close it.
    projektant->TestCekaj();
    ASSERT_TRUE(CekajOtvoren);
    EXPECT_EQ(fm0005500Cekaj->lbPoruka->Caption(), "Da li radi timer?");
    CekajProzor("zatvori", {});
}

// "idle_done": 1 installs the idle handler answering "wait", 2 one answering
// "call again", anything else (0, 3, missing) none.
TEST_F(LjuskaTest, TheIdleSwitchChoosesTheIdleHandler)
{
    const struct {
        int sifra;  // -1: the switch is missing
        bool handler, done;
    } slucajevi[] = {{1, true, true}, {2, true, false}, {0, false, false}, {3, false, false}, {-1, false, false}};
    TData d;
    OtvoriTablice({d.taPrekid}, PutSkupne);
    ASSERT_TRUE(d.taPrekid->FindKey({"idle_done"}));
    // The value found at the start is put back at the end, since the cases below change the record
    // and the last one deletes it.
    const int izvorno = int(d.taPrekid->FieldByName("Sifra")->AsInteger());
    // Edits the record or creates it when it is missing, so it also works after the case that
    // deletes it.
    const auto postavi = [&](int sifra) {
        if (d.taPrekid->FindKey({"idle_done"})) {
            d.taPrekid->Edit();
        } else {
            d.taPrekid->Append();
            d.taPrekid->FieldByName("Prekidac")->SetAsString("idle_done");
        }
        d.taPrekid->FieldByName("Sifra")->SetAsInteger(sifra);
        d.taPrekid->Post();
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.sifra);
        if (s.sifra < 0) {
            if (d.taPrekid->FindKey({"idle_done"})) d.taPrekid->Delete();
        } else {
            postavi(s.sifra);
        }
        // Cleared before each window is created, so a handler left by an earlier one cannot pass
        // for the result of this case.
        Application->OnIdle = nullptr;
        Tfm1110100GlavnaForma* glavna = nullptr;
        Application->CreateForm(glavna);
        EXPECT_EQ(bool(Application->OnIdle), s.handler);
        if (Application->OnIdle) {
            // Starts as the opposite of the expected answer. A handler that did not set the value
            // would therefore fail the check.
            bool done = !s.done;
            Application->OnIdle(nullptr, done);
            EXPECT_EQ(done, s.done);
        }
        delete glavna;
        // The handlers may belong to the window just deleted, so they must not stay with the
        // application.
        Application->OnIdle = nullptr;
        Application->OnHint = nullptr;
    }
    postavi(izvorno);
    d.taPrekid->Close();
}

TEST_F(GlavnaForma, ClosingWithOpenWindowsWarnsAndCanContinue)
{
    glavna->Show();
    TForm dijete(glavna);
    // The child style makes the window count as open in the main window's warning. Being a local,
    // it is destroyed before the fixture deletes the main window that owns it.
    dijete.SetFormStyle(fsMDIChild);
    DialogScript script;
    OdgovoriPoruci(script, "Broj otvorenih prozora= 1.", 1, [](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.Caption(), "Upozorenje");
        EXPECT_EQ(p.bb[0]->Caption(), "Nastavak rada");
    });
    glavna->Close();
    EXPECT_TRUE(glavna->Visible());
}

TEST_F(GlavnaForma, ClosingAsksFirstAndContinuingKeepsTheProgram)
{
    glavna->Show();
    DialogScript script;
    // The same question is answered both ways in one test: 2 must leave the window visible, so
    // that the second Close still has something to close, and 1 must hide it.
    OdgovoriPoruci(script, "Kraj rada sa programom?", 2);  // "Nastavak"
    glavna->Close();
    EXPECT_TRUE(glavna->Visible());
    OdgovoriPoruci(script, "Kraj rada sa programom?", 1);
    glavna->Close();
    EXPECT_FALSE(glavna->Visible());
}
}  // namespace

}  // namespace kontaro
