// The login: the list without the designer, the command line's log-in, a
// wrong password retried, the designer's gestures, and a tree with nobody
// but the designer. (Ending the program is tested on the whole program.)
#include "kontaro/registers/_1500803KorisniciUpit.h"
#include "kontaro/registers/tests/KorisniciTest.h"

#include "kontaro/data/Shema.h"
#include "platform/base/Paths.h"
#include "platform/db/Store.h"
#include "platform/db/TableUpkeep.h"

namespace kontaro {

namespace {

// Drives the login dialog over a stand-by main window and checks who ends up logged in. The
// fixture makes that window the application's main form, records the codes passed to NakonPrijave
// and sets TekuciKorisnik to -1. A test then fills the users, sets a command line if it needs one,
// opens the dialog and types or clicks. A successful login shows in the hidden dialog, the new
// TekuciKorisnik, one recorded code and the main window enabled again.
class Prijava : public KorisniciTest {
protected:
    void SetUp() override
    {
        KorisniciTest::SetUp();
        glavna_ = std::make_unique<TForm>(Application);
        glavna_->Show();
        Application->SetMainForm(glavna_.get());
        NakonPrijave = [this](int k) { prijavljen_.push_back(k); };
        // Nobody is logged in. Zero would not do as the starting value, because it is the
        // designer's own code.
        TekuciKorisnik = -1;
    }
    void TearDown() override
    {
        // The callback holds this fixture's pointer, so it goes first. The windows are closed
        // while the main window still exists, and the application forgets that window before it is
        // destroyed.
        NakonPrijave = nullptr;
        Naredba({});
        RegistriTest::ZatvoriProzore();
        Application->SetMainForm(nullptr);
        glavna_.reset();
        KorisniciTest::TearDown();
    }
    static void Naredba(std::vector<const char*> argumenti)
    {
        // The first argument of a command line is the program's name, so Naredba({}) means no
        // parameters. The vector is taken by value, which leaves the rows of a test's table
        // unchanged.
        argumenti.insert(argumenti.begin(), "kontaro");
        InitCommandLine(int(argumenti.size()), argumenti.data());
    }
    Tfm1500803KorisniciUpit* Otvori()
    {
        Pozovi1500803KorisniciUpit();
        // The dialog is looked up by its class and not as the active form, because after a login
        // from the command line it exists but is not visible.
        return dynamic_cast<Tfm1500803KorisniciUpit*>(FormaKlase("Tfm1500803KorisniciUpit"));
    }
    static void Lozinka(Tfm1500803KorisniciUpit* f, const std::string& tekst)
    {
        ASSERT_TRUE(vcltest::Click(f->edLozinka));
        vcltest::TypeText(tekst);
    }
    std::unique_ptr<TForm> glavna_;
    std::vector<int> prijavljen_;
};

TEST_F(Prijava, TheListHoldsTheUsersSortedWithoutTheDesignerOverTheDisabledMainWindow)
{
    DodajSve();
    DodajKorisnika(3, "Čedo", "c");
    auto* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Identifikacija korisnika");
    // The designer is left out, and Čedo stands between Ana and Marko. A plain byte comparison
    // would put Č after M, so this also checks the alphabetical order.
    EXPECT_EQ(f->lsbNaziv->Items().Text(), "Ana\r\nČedo\r\nMarko\r\n");
    EXPECT_EQ(f->lsbNaziv->ItemIndex(), 0);
    EXPECT_FALSE(glavna_->Enabled());
    EXPECT_EQ(f->FormStyle(), fsStayOnTop) << "a window of its own, no child of the main window";
    EXPECT_EQ(f->BorderIcons, 0u);
    f->lsbNaziv->SelectItem(2);
    ASSERT_TRUE(vcltest::Click(f->edLozinka));
    EXPECT_EQ(f->lbLozinka->Caption(), "Marko vaša lozinka je ...");
}

TEST_F(Prijava, TheCommandLineLogsInWithoutInputOrLeavesTheDialogWaiting)
{
    DodajSve();
    // The waiting cases cover a password in the wrong case, a missing password, a code that is no
    // number, an unknown user and no parameters. None of them counts as a try.
    const struct {
        std::vector<const char*> naredba;
        int korisnik;  // -1: the dialog waits
    } slucajevi[] = {
        {{"2", "marko"}, 2},
        {{"0", "tajna"}, 0},
        {{"2", "Marko"}, -1},
        {{"2"}, -1},
        {{"x", "marko"}, -1},
        {{"9", "marko"}, -1},
        {{}, -1},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naredba.empty() ? "no parameters" : s.naredba[0]);
        Naredba(s.naredba);
        TekuciKorisnik = -1;
        prijavljen_.clear();
        auto* f = Otvori();
        ASSERT_NE(f, nullptr);
        if (s.korisnik >= 0) {
            EXPECT_FALSE(f->Visible());
            EXPECT_EQ(TekuciKorisnik, s.korisnik);
            EXPECT_EQ(prijavljen_, std::vector<int>{s.korisnik});
            EXPECT_TRUE(glavna_->Enabled());
        } else {
            EXPECT_TRUE(f->Visible());
            EXPECT_EQ(f->BrojPokusaja(), 0);
            EXPECT_TRUE(prijavljen_.empty());
            EXPECT_FALSE(glavna_->Enabled());
        }
        // A waiting dialog leaves the main window disabled. Both are put back here, so that the
        // next row's checks do not see what this one left.
        RegistriTest::ZatvoriProzore();
        glavna_->SetEnabled(true);
    }
}

TEST_F(Prijava, AWrongPasswordIsRetriedAndTheRightOneLogsIn)
{
    DodajSve();
    auto* f = Otvori();
    ASSERT_NE(f, nullptr);
    f->lsbNaziv->SelectItem(1);  // Marko
    // Ana's password is valid in itself, but it is compared with the chosen user's digest, so for
    // Marko it is wrong.
    Lozinka(f, "ana");
    DialogScript script;
    OdgovoriPoruci(script, "Neispravna lozinka...\r\n\r\nProbajte ponovo.", 1);
    ASSERT_TRUE(vcltest::Click(f->bbOK));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->BrojPokusaja(), 1);
    EXPECT_EQ(f->edLozinka->Text(), "") << "the wrong password is cleared for the next try";
    Lozinka(f, "marko");
    vcltest::PressKey(VK_RETURN, {}, f->edLozinka);
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(TekuciKorisnik, 2);
    EXPECT_EQ(prijavljen_, std::vector<int>{2});
    EXPECT_TRUE(glavna_->Enabled());
}

// A tree made before the current digests: its narrow field is widened when
// the dialog opens, and each older digest is replaced at its user's login.
TEST_F(Prijava, AnOlderDigestLogsInAndIsReplacedByACurrentOne)
{
    // Only the size of the password field differs from the current definition. The table is
    // rebuilt with it before the rows are added, so they are stored in the narrow field.
    TFieldDefs uska = DefinicijePolja(*OpisPoTablici("korisnici"));
    for (TFieldDef& polje : uska.Items())
        if (polje.Name == "Lozinka") polje.Size = kDuljinaStarogZapisa;
    RestructureTable(MapPath(PutSkupne), "korisnici", uska, DefinicijeIndeksa(*OpisPoTablici("korisnici")));
    {
        TData d;
        DodajRed(d.taKorisnici,
                 PutSkupne,
                 {{"Sifra", Variant(2)},
                  {"Tip_korisnika", Variant(2)},
                  {"Naziv", Variant("Marko")},
                  {"Lozinka", Variant(StariSazetakLozinke("marko", "sol12"))}});
        DodajRed(d.taKorisnici,
                 PutSkupne,
                 {{"Sifra", Variant(1)},
                  {"Tip_korisnika", Variant(2)},
                  {"Naziv", Variant("Ana")},
                  {"Lozinka", Variant(StariSazetakLozinke("ana", "sol34"))}});
    }
    const std::string anin = Zapis(1);

    auto* f = Otvori();
    ASSERT_NE(f, nullptr);
    f->lsbNaziv->SelectItem(1);  // Marko
    Lozinka(f, "marko");
    vcltest::PressKey(VK_RETURN, {}, f->edLozinka);
    EXPECT_EQ(TekuciKorisnik, 2);
    const std::string novi = Zapis(2);
    EXPECT_EQ(novi.rfind("$p", 0), 0u) << novi;
    EXPECT_FALSE(LozinkuTrebaObnoviti(novi));
    EXPECT_TRUE(LozinkaOdgovara(novi, "marko"));
    EXPECT_EQ(Zapis(1), anin) << "a user who did not log in keeps the older digest";
    // The field is widened for the whole table, although only the digest of the user who logged in
    // was replaced.
    EXPECT_EQ(StoreForDirectory(MapPath(PutSkupne))->Schema("korisnici").Fields.Find("Lozinka")->Size,
              kDuljinaZapisaLozinke);

    // The new digest logs in again.
    RegistriTest::ZatvoriProzore();
    glavna_->SetEnabled(true);
    TekuciKorisnik = -1;
    f = Otvori();
    ASSERT_NE(f, nullptr);
    f->lsbNaziv->SelectItem(1);
    Lozinka(f, "marko");
    vcltest::PressKey(VK_RETURN, {}, f->edLozinka);
    EXPECT_EQ(TekuciKorisnik, 2);
    // A current digest is not written again at login: the stored text is the same as after the
    // first one.
    EXPECT_EQ(Zapis(2), novi);
}

TEST_F(Prijava, CtrlPInThePasswordFieldOrADoubleClickOnTheCornerCallsTheDesigner)
{
    DodajSve();
    auto* f = Otvori();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->edLozinka));
    // The combinations that must do nothing come first, because once the designer is called
    // Projektant() stays true and could no longer show it.
    vcltest::PressKey('P', ssCtrl | ssShift, f->edLozinka);
    vcltest::PressKey('P', ssCtrl | ssAlt, f->edLozinka);
    EXPECT_FALSE(f->Projektant()) << "Ctrl alone";
    vcltest::PressKey('P', ssCtrl, f->edLozinka);
    EXPECT_TRUE(f->Projektant());
    EXPECT_EQ(f->lbLozinka->Caption(), "Projektant vaša lozinka je ...");
    EXPECT_EQ(f->edLozinka->Text(), "") << "the key types nothing";
    Lozinka(f, "ana");  // Ana's password is not the designer's; the tries count together
    DialogScript script;
    OdgovoriPoruci(script, "Probajte ponovo.", 1);
    ASSERT_TRUE(vcltest::Click(f->bbOK));
    // The failed try leaves the dialog with the designer, so his password works without pressing
    // Ctrl+P again.
    Lozinka(f, "tajna");
    ASSERT_TRUE(vcltest::Click(f->bbOK));
    EXPECT_EQ(TekuciKorisnik, 0);
    EXPECT_EQ(prijavljen_, std::vector<int>{0});

    auto* druga = Otvori();
    ASSERT_NE(druga, nullptr);
    EXPECT_EQ(druga->paProjektant->Left() + druga->paProjektant->Width(), druga->ClientWidth());
    EXPECT_EQ(druga->paProjektant->Top(), 0);
    // The click moves the focus to the list first; otherwise the focus check below could pass
    // without the double click doing anything.
    ASSERT_TRUE(vcltest::Click(druga->lsbNaziv));
    druga->paProjektant->DblClick();
    EXPECT_TRUE(druga->Projektant());
    EXPECT_EQ(vcltest::FocusedControl(druga), druga->edLozinka);
}

TEST_F(Prijava, WithNobodyButTheDesignerHisPasswordIsAskedAtOnce)
{
    DodajKorisnika(0, "Projektant", "tajna", 1);
    auto* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lsbNaziv->Items().Count(), 0);
    EXPECT_TRUE(f->Projektant());
    EXPECT_EQ(f->lbLozinka->Caption(), "Projektant vaša lozinka je ...");
    EXPECT_EQ(vcltest::FocusedControl(f), f->edLozinka);
    // No field is clicked and no target is given, so the text and Enter arrive only if the dialog
    // itself put the focus on the password.
    vcltest::TypeText("tajna");
    vcltest::PressKey(VK_RETURN);
    EXPECT_EQ(TekuciKorisnik, 0);
}

}  // namespace

}  // namespace kontaro
