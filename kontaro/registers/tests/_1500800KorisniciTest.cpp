// The users register: the masked password column, user 0 guarded, the checks
// before saving, passwords stored as digests, and who sets whose password.
#include "kontaro/registers/_1500800Korisnici.h"
#include "kontaro/registers/_1500801KorisniciRep.h"
#include "kontaro/registers/tests/KorisniciTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kontaro {

namespace {

// Checks who may edit, delete, rename and set passwords in the users register, first by calling
// the rule functions directly and then through the open form. The fixture fills the tables and
// opens the register before a test body runs. Tests on the form move to a user, click its buttons,
// type into its fields, and compare the form's state with the stored digest read back through
// Zapis. TekuciKorisnik decides whose rights apply: the form tests begin as Ana, user 1, and some
// switch it to 0 to go on as the designer with the same form open.
TEST(PravaKorisnika, TheDesignerSetsEveryPasswordOthersOnlyTheirOwnAndANewUsersFirst)
{
    // Null stands for a user who has no code yet and must not be read as 0: user 5 may set the
    // password for Null, but not for code 0, which is the designer's.
    const struct {
        int tekuci;
        Variant sifra;
        bool smije;
    } slucajevi[] = {
        {0, Variant(0), true},
        {0, Variant(5), true},
        {5, Variant(5), true},
        {5, Variant(6), false},
        {5, Variant(0), false},
        {5, Variant::Null(), true},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(SmijePostavitiLozinku(s.tekuci, s.sifra), s.smije) << s.tekuci << " -> " << s.sifra.AsString();
    // Opening a record is allowed more widely than setting its password: user 3 may edit user 1,
    // but codes 0 and -2 are closed to him.
    EXPECT_TRUE(SmijeMijenjatiKorisnika(0, 0));
    EXPECT_TRUE(SmijeMijenjatiKorisnika(3, 1));
    EXPECT_FALSE(SmijeMijenjatiKorisnika(3, 0));
    EXPECT_FALSE(SmijeMijenjatiKorisnika(3, -2));
}

class Korisnici : public KorisniciTest {
protected:
    void SetUp() override
    {
        KorisniciTest::SetUp();
        // The rows go in before the form opens, so the register already has users to show and a
        // highest code to count on from.
        DodajSve();
        Otvori();
    }
    void Otvori()
    {
        Pozovi1500800Korisnici("meni");
        // The cast gives null when some other window is active. The failed assertion then counts
        // against SetUp, and the test body does not run with a null f.
        f = dynamic_cast<Tfm1500800Korisnici*>(Screen->ActiveForm());
        ASSERT_NE(f, nullptr);
    }
    // A failed ASSERT in a helper leaves only the helper. The calling test goes on, so a missing
    // user shows up as this failure followed by later ones.
    void NaKorisnika(int sifra) { ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(sifra)})); }
    void Lozinka(const std::string& tekst)
    {
        ASSERT_TRUE(vcltest::Click(f->edLozinka));
        f->edLozinka->SelectAll();
        // An empty text still needs a keystroke: the backspace deletes the selected content,
        // whereas typing nothing would leave the previous password in the field.
        vcltest::TypeText(tekst.empty() ? std::string("\b") : tekst);
    }
    // Borrowed pointer: the fixture does not delete the form, and f is good only while the
    // register stays open.
    Tfm1500800Korisnici* f = nullptr;
};

TEST_F(Korisnici, TheGridMasksEveryPasswordAndThePasswordFieldShowsOnlyWhileEditing)
{
    EXPECT_EQ(f->Caption(), "Korisnici programa");
    EXPECT_EQ(f->cbTrazi->Text(), "naziv");
    int redova = 0;
    for (f->Pregled()->First(); !f->Pregled()->Eof(); f->Pregled()->Next(), ++redova) {
        EXPECT_EQ(f->Pregled()->FieldByName("cfLozinka")->AsString(), "**********");
        EXPECT_NE(f->Pregled()->FieldByName("cfTip_korisnika")->AsString(), "");
    }
    // The count keeps the loop honest: over an empty grid its expectations would pass without
    // checking a row.
    EXPECT_EQ(redova, 3);
    EXPECT_FALSE(f->edLozinka->Visible());
    NaKorisnika(1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_TRUE(f->edLozinka->Visible());
    EXPECT_EQ(f->edLozinka->Text(), "") << "the stored digest is never shown";
    EXPECT_EQ(vcltest::FocusedControl(f), f->tipKorisnika.sifra);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    EXPECT_FALSE(f->edLozinka->Visible());
}

TEST_F(Korisnici, UserZeroIsEditedOnlyByTheDesignerAndNeverDeleted)
{
    NaKorisnika(0);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), dsBrowse) << "nothing happens for another user";
    DialogScript script;
    // The answer is queued before the click because the message appears during the click.
    // Pending() back at zero then proves that the message was really shown.
    OdgovoriPoruci(script, "Ne može se obrisati zapis!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Pregled()->RecordCount(), 3);

    // The open form asks for the current user again at the next click, so the same record that
    // stayed in dsBrowse above now goes into dsEdit.
    TekuciKorisnik = 0;
    NaKorisnika(0);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), dsEdit);
    Upisi(f, "Naziv", "Glavni projektant");
    OdgovoriPoruci(script, "Neispravan unos u polje šifra, šifra > 0", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse) << "the designer stores code 0 after the message";
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(LozinkaOdgovara(Zapis(0), "tajna")) << "an untouched password field keeps the password";
}

TEST_F(Korisnici, ANewUserPassesTheChecksInTheirOrderAndGetsADigestOfHisPassword)
{
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "3");
    EXPECT_EQ(vcltest::FocusedControl(f), f->tipKorisnika.sifra);
    EXPECT_TRUE(f->edLozinka->Enabled());
    // Each row has a single fault, so its message can come from one check only. "ANA" collides
    // with the stored "Ana" because names are compared ignoring case.
    const struct {
        const char* tip;
        const char* naziv;
        const char* lozinka;
        const char* poruka;
    } slucajevi[] = {
        {"9", "Iva", "iva", "Neispravan unos u polje tip korisnika, ne postoji"},
        {"2", "", "iva", "Neispravan unos, niste upisali podatak"},
        {"2", "ANA", "iva", "Naziv korisnika već postoji"},
        {"2", "Iva", "", "Neispravan unos, niste upisali podatak"},
    };
    DialogScript script;
    // The form stays in the same insert through all the rows, so each pass writes all three fields
    // again; otherwise type 9 of the first row would spoil the second.
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        Upisi(f, "Tip_korisnika", s.tip);
        Upisi(f, "Naziv", s.naziv);
        Lozinka(s.lozinka);
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(f->Stanje(), dsInsert);
        EXPECT_EQ(script.Pending(), 0u);
    }
    // An empty name and an empty password give the same message; the focus shows that the last
    // refusal was about the password.
    EXPECT_EQ(vcltest::FocusedControl(f), f->edLozinka);
    Lozinka("iva123");
    EXPECT_EQ(f->tipKorisnika.naziv->Text(), "Knjigovođa");
    DodajKorisnika(3, "Petra", "petra");  // another workstation took code 3 meanwhile
    OdgovoriPoruci(script, "Šifra već postoji, stavljam sljedeću veću...", 1);
    // The form still holds the proposed code 3, now Petra's. This save only shows the message and
    // moves the code to 4; the record is stored by the second click.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "4");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Pending(), 0u);
    const std::string zapis = Zapis(4);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and not a "$p" somewhere inside the digest.
    EXPECT_EQ(zapis.rfind("$p", 0), 0u) << "a current digest: " << zapis;
    EXPECT_EQ(zapis.find("iva123"), std::string::npos);
    EXPECT_TRUE(LozinkaOdgovara(zapis, "iva123"));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Iva");
}

TEST_F(Korisnici, AUserSetsOnlyHisOwnPasswordAndAnUntouchedFieldKeepsIt)
{
    NaKorisnika(2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_FALSE(f->edLozinka->Enabled()) << "Ana may not change Marko's password";
    f->edLozinka->SetText("preuzeto");  // even when text reaches the field
    // Disabling the field is not enough, since the text is already in it. The save itself has to
    // leave the password out, and Marko's old one must still match.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_TRUE(LozinkaOdgovara(Zapis(2), "marko"));

    NaKorisnika(1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_TRUE(f->edLozinka->Enabled());
    Upisi(f, "Naziv", "ANA");  // her own name in capitals is no other user's
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_TRUE(LozinkaOdgovara(Zapis(1), "ana"));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Lozinka("nova");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_TRUE(LozinkaOdgovara(Zapis(1), "nova"));
    EXPECT_EQ(f->edLozinka->Text(), "") << "nothing typed stays behind";

    TekuciKorisnik = 0;
    NaKorisnika(2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_TRUE(f->edLozinka->Enabled()) << "the designer sets anyone's";
    Lozinka("m2");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_TRUE(LozinkaOdgovara(Zapis(2), "m2"));
}

// Ana (user 1) may not delete Marko (user 2) to add him again with a password
// of her choosing; the designer may.
TEST_F(Korisnici, OnlyTheDesignerDeletesAnotherUser)
{
    // Deleting is narrower than editing: Ana may edit Marko but delete only herself. User 0 stays
    // even when the designer asks, so (0, 0) is false.
    EXPECT_FALSE(SmijeBrisatiKorisnika(1, 2));
    EXPECT_TRUE(SmijeBrisatiKorisnika(1, 1));
    EXPECT_TRUE(SmijeBrisatiKorisnika(0, 2));
    EXPECT_FALSE(SmijeBrisatiKorisnika(0, 0));
    NaKorisnika(2);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Drugog korisnika briše samo projektant!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Pregled()->RecordCount(), 3);
    EXPECT_TRUE(LozinkaOdgovara(Zapis(2), "marko"));

    TekuciKorisnik = 0;
    NaKorisnika(2);
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);  // "&Briši"
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(f->Pregled()->RecordCount(), 2) << "the designer deletes him";
}

// Ana (user 1) may not rename Marko (user 2) or give him another code: his
// old name or code would then be free for a user with a password of her
// choosing. His type she may change; the designer renames him.
TEST_F(Korisnici, OnlyTheDesignerRenamesAnotherUser)
{
    NaKorisnika(2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_FALSE(f->Polje("Naziv")->Enabled());
    EXPECT_FALSE(f->Polje("Sifra")->Enabled());
    EXPECT_TRUE(f->tipKorisnika.sifra->Enabled());
    const struct {
        const char* polje;
        Variant vrijednost;
    } promjene[] = {{"Naziv", Variant("Marko Stari")}, {"Sifra", Variant(9)}};
    // Name and code are changed in separate passes, so that either one alone is refused.
    // Cancelling drops the change and the next click starts a new edit, which after the last pass
    // is the one used for the type below.
    for (const auto& p : promjene) {
        SCOPED_TRACE(p.polje);
        f->Uredjivanje()->FieldByName(p.polje)->SetValue(p.vrijednost);  // even when it reaches the record
        DialogScript script;
        OdgovoriPoruci(script, "Naziv i šifru drugog korisnika mijenja samo projektant!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Stanje(), dsEdit);
        ASSERT_TRUE(vcltest::Click(f->bbOdustani));
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    }
    Upisi(f, "Tip_korisnika", "1");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(2)}));
    EXPECT_EQ(f->Pregled()->FieldByName("Tip_korisnika")->AsInteger(), 1);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Marko");
    EXPECT_TRUE(LozinkaOdgovara(Zapis(2), "marko"));
    {
        // So his name stays taken: she cannot add "Marko" with her own password.
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        // The lower-case "marko" must still collide with "Marko", or a change of capitals would be
        // enough to get a second user of that name.
        Upisi(f, "Tip_korisnika", "1");
        Upisi(f, "Naziv", "marko");
        Lozinka("preuzeto");
        DialogScript script;
        OdgovoriPoruci(script, "Naziv korisnika već postoji", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
        ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    }
    NaKorisnika(1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_TRUE(f->Polje("Naziv")->Enabled()) << "her own";
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    TekuciKorisnik = 0;
    NaKorisnika(2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_TRUE(f->Polje("Naziv")->Enabled());
    Upisi(f, "Naziv", "Marko Horvat");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Marko Horvat");
}

TEST_F(Korisnici, TheListOfUsersPrintsThemByNameWithTheirTypesAndNoPassword)
{
    ScratchDir izlaz;
    Tfm1500801KorisniciRep izvjestaj("Popis korisnika za rad sa programom");
    std::string greska;
    ASSERT_TRUE(izvjestaj.ispis.qrIspis.ExportToPdf(izlaz.File("k.pdf"), &greska)) << greska;
    // The test needs the pdftotext program on the machine; a missing program or a failed
    // conversion gives a nonzero result and stops the test here.
    ASSERT_EQ(std::system(("pdftotext -layout '" + izlaz.File("k.pdf") + "' '" + izlaz.File("k.txt") + "'").c_str()),
              0);
    std::ifstream ulaz(izlaz.File("k.txt"));
    std::stringstream tekst;
    tekst << ulaz.rdbuf();
    const std::string t = tekst.str();
    EXPECT_NE(t.find("Popis korisnika za rad sa programom"), std::string::npos) << t;
    EXPECT_NE(t.find("Tip korisnika"), std::string::npos);
    // Positions in the text give the printed order. By code the list would run 0, 1, 2 with
    // Projektant first; by name he comes after Ana and Marko.
    EXPECT_LT(t.find("Ana"), t.find("Marko"));
    EXPECT_LT(t.find("Marko"), t.find("Projektant"));
    EXPECT_NE(t.find("Knjigovođa"), std::string::npos);
    EXPECT_EQ(t.find(Zapis(1)), std::string::npos) << "no password, not even its digest";
}

TEST_F(Korisnici, InPickerUseEnterHandsTheCodeBack)
{
    TForm pozivatelj(Application);
    pozivatelj.Show();
    // The register opened in SetUp is reused as a picker. "M" brings it to Marko, so Enter gives
    // 2; without the search the first name, Ana, would have given 1.
    Pozovi1500800Korisnici("M");
    ASSERT_EQ(Screen->ActiveForm(), f);
    EXPECT_EQ(f->Caption(), "Izbornik - Korisnici programa");
    vcltest::PressKey(VK_RETURN, {}, f->edTrazi);
    EXPECT_EQ(IzabranaVrijednost.AsInteger(), 2);
}

}  // namespace

}  // namespace kontaro
