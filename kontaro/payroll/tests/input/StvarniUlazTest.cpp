// The staff registers as a personnel clerk works them: real Qt mouse and key
// events to the windows shown, message boxes answered in their own loops.
#include "kontaro/payroll/_3000100Radnici.h"
#include "kontaro/payroll/_3000200Poslovi.h"
#include "kontaro/payroll/_3000300Djeca.h"
#include "kontaro/payroll/tests/PlacaTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// The fixture runs a real input session on top of the payroll test data. Its SetUp adds job 1,
// "Kuhar", to the base data, so an employee can be given job code 1 and the next job typed gets
// number 2. Aktivan has to pass before keys are typed, because they go to whichever window has the
// keyboard.
class StvarniUlaz : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        Posao(1, "Kuhar");
    }
    void TearDown() override
    {
        // Teardown undoes SetUp in reverse: the windows close while the input session still
        // exists, and the base fixture goes last.
        ZatvoriProzore();
        sesija_.reset();
        PlacaTest::TearDown();
    }
    // The views are refreshed first, then the title is polled until it matches. A failed
    // ASSERT_TRUE returns only from this helper, so the test that called it runs on.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // The field is found by its component name, such as "deSpol", not by its label. Ctrl+A selects
    // the old content, so the typed text replaces it instead of being added to it.
    static void Upisi(const char* polje, const char* tekst)
    {
        realinput::ClickNamed(polje);
        realinput::Key("Ctrl+A");
        realinput::Type(tekst);
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlaz, AnEmployeeIsTypedSectionBySectionAndSaved)
{
    Pozovi3000100Radnici("meni");
    auto* f = Aktivni<Tfm3000100Radnici>();
    ASSERT_NE(f, nullptr);
    Aktivan("Popis djelatnika");
    realinput::Click("Unos");
    ASSERT_EQ(f->sb->Panels()[0].Text, "Unos");
    // Nothing is clicked before typing: "Unos" has to put the focus on the surname by itself.
    realinput::Type("Šimić");
    realinput::Key("Tab");
    realinput::Type("Željka");
    // The heading follows the fields while the record is still unsaved: number 1, then surname and
    // name.
    EXPECT_EQ(f->lbPrezimeIme->Caption(), "1 Šimić Željka");
    Upisi("deSpol", "2");
    // Code 2 in "deSpol" is what enables this field, so the test waits for that before it clicks
    // into it and types.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Djev_prezime")->Enabled(); }));
    Upisi("deDjev_prezime", "Đurić");
    Upisi("deDatum_rodjenja", "17.05.1980");
    // Each Tab moves one field on, so these counts fix the tab order. A field added or moved in a
    // section sends the text that follows into the wrong place.
    realinput::Key("Tab Tab Tab Tab Tab");  // citizenship, nationality, children, marital status, factor
    realinput::Type("1,2");
    // The sections' buttons bring each heading to the top; Tab goes on from field to field.
    realinput::Click("2 Stan");
    EXPECT_EQ(f->sbEkran->VertPosition(), f->bevStanovanje->Top());
    realinput::Key("Tab Tab Tab");  // the place, the address, the municipality
    realinput::Type("133");
    realinput::Click("3 Posao");
    EXPECT_EQ(f->sbEkran->VertPosition(), f->bevPosao->Top());
    realinput::Key("Tab Tab Tab Tab Tab");  // telephone, occupation, qualification, school, unit
    realinput::Type("1");
    realinput::Key("Tab");
    // This has to be a job that exists; 1 is the one made in SetUp, and it is read back from
    // "Posao" after saving.
    realinput::Type("1");
    realinput::Key("Tab Tab Tab Tab Tab");  // second job, first employment, previous service, joining
    realinput::Type("01.03.2020");
    // The fourth section is reached by its shortcut instead of its button, and must scroll to the
    // top in the same way.
    realinput::Key("Alt+4");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->sbEkran->VertPosition() == f->bevDokumenti->Top(); }))
        << f->sbEkran->VertPosition();
    realinput::Key("Tab Tab Tab Tab Tab Tab");  // military service, type, left, manner, date, JMBG
    realinput::Type("1705980330001");
    realinput::Click("Spremi");
    // The return to browsing shows that the record was accepted; only then are the stored values
    // read.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Pregled()->FieldByName("cfPrezime_ime")->AsString(), "Šimić Željka");
    EXPECT_EQ(f->Pregled()->FieldByName("Djev_prezime")->AsString(), "Đurić");
    EXPECT_EQ(f->Pregled()->FieldByName("Jmbg")->AsString(), "1705980330001");
    EXPECT_EQ(f->Pregled()->FieldByName("Posao")->AsInteger(), 1);

    // A second employee under the same name is refused, the record stays for mending.
    realinput::Click("Unos");
    // The name differs from the stored "Šimić Željka" only in letter case, so the refusal also
    // shows that the comparison ignores case for letters such as Š and Ž.
    realinput::Type("ŠIMIĆ");
    realinput::Key("Tab");
    realinput::Type("željka");
    // The answer is arranged before the click, because the message box runs its own loop while
    // "Spremi" is still being handled.
    realinput::When("Obavijest", [] { realinput::Click("OK"); });
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Obavijest"); }));
    EXPECT_EQ(f->Stanje(), dsInsert);
    vcl::views::ActivateWindowOf(*f);
    Aktivan("Popis djelatnika");
    realinput::Click("Odustani");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    // Only the first employee remains, so the refused record left nothing behind once it was
    // dropped.
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
}

TEST_F(StvarniUlaz, ALetterInAChildsParentCodeOpensTheEmployeesAndEnterHandsTheCodeBack)
{
    Radnik(1, "Kovač", "Marija");
    Radnik(2, "Horvat", "Ivan");
    // "Knežević" sorts before "Kovač", so a search for "K" by surname must stop at code 3,
    // although code 1 also begins with K.
    Radnik(3, "Knežević", "Ana");
    Pozovi3000300Djeca("meni", 0);
    auto* f = Aktivni<Tfm3000300Djeca>();
    ASSERT_NE(f, nullptr);
    Aktivan("Djeca djelatnika");
    realinput::Click("Unos");
    NacinIzlazaIzSifrarnika = 3;  // the picker closes after the choice
    // The parent field takes a code, so a letter opens the picker instead, and the letter becomes
    // the picker's search text.
    realinput::Type("K");
    Aktivan("Izbornik - Popis djelatnika");
    EXPECT_EQ(realinput::FocusedText(), "K");
    // The picker is the employees' register itself, found by its class name; only its window title
    // differs.
    auto* izbornik = dynamic_cast<Tfm3000100Radnici*>(FormaKlase("Tfm3000100Radnici"));
    ASSERT_NE(izbornik, nullptr);
    EXPECT_EQ(izbornik->Pregled()->FieldByName("Prezime")->AsString(), "Knežević") << "searched by surname";
    realinput::Key("Return");
    // The code arrives after the picker has closed, so it is waited for and not read at once.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->radnik.sifra->Text() == "3"; })) << f->radnik.sifra->Text();
    EXPECT_EQ(Screen->ActiveForm(), f);
    EXPECT_EQ(f->radnik.naziv->Text(), "Knežević Ana");
    vcl::views::ActivateWindowOf(*f);  // the offscreen platform gives no window the keyboard back
    Aktivan("Djeca djelatnika");
    Upisi("deIme", "Lucija");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Pregled()->FieldByName("cfSifra_radnika")->AsString(), "3 Knežević Ana");
    // The test never enters this value; a new child is insured unless the clerk changes it.
    EXPECT_EQ(f->Pregled()->FieldByName("cfOsiguran")->AsString(), "DA");
    // Takes back the value 3 set for the picker above.
    NacinIzlazaIzSifrarnika = 0;
}

TEST_F(StvarniUlaz, AJobIsTypedAndSavedWithEnterAndTheNextOneStarts)
{
    Pozovi3000200Poslovi("meni");
    auto* f = Aktivni<Tfm3000200Poslovi>();
    ASSERT_NE(f, nullptr);
    Aktivan("Popis poslova djelatnika");
    realinput::Click("Unos");
    EXPECT_EQ(f->Polje("Sifra")->Text(), "2");
    realinput::Type("Konobar");
    Upisi("deBodovi", "1,5");
    // No Ctrl+A this time: the key continues the "1,5" already there and gives "1,57".
    realinput::Type("7");
    EXPECT_EQ(f->Polje("Bodovi")->Text(), "1,57");
    // The first 5 completes "1,575"; the second would be a fourth decimal and is dropped.
    realinput::Type("55");
    EXPECT_EQ(f->Polje("Bodovi")->Text(), "1,575") << "three decimals at most";
    Upisi("deKvalifikacija", "4");
    realinput::Key("Return");
    // Number 3 appears only after job 2 is stored and a new record has begun, so it serves as the
    // sign that Enter did both.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Sifra")->Text() == "3"; }));
    EXPECT_EQ(f->Stanje(), dsInsert) << "the next job starts";
    realinput::Click("Odustani");
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(2)}));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Konobar");
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Bodovi")->AsFloat(), 1.575);
}

TEST_F(StvarniUlaz, TheChildrenOfAnEmployeeOpenFromHisRecord)
{
    Radnik(1, "Kovač", "Marija");
    Radnik(2, "Horvat", "Ivan");
    // Two children belong to employee 2 and one to employee 1, so the window must both filter by
    // parent and put "Ana" ahead of "Petra", who was added first.
    Dijete(2, "Petra");
    Dijete(2, "Ana");
    Dijete(1, "Luka");
    Pozovi3000100Radnici("meni");
    auto* f = Aktivni<Tfm3000100Radnici>();
    ASSERT_NE(f, nullptr);
    Aktivan("Popis djelatnika");
    // Typing in the register searches by surname and moves the current record to Horvat, whose
    // children are opened next.
    realinput::Type("Hor");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Sifra")->AsInteger() == 2; }));
    realinput::Click("Ekranski prikaz");
    realinput::Click("Djeca djelatnika");
    Aktivan("Djeca djelatnika");
    auto* djeca = Aktivni<Tfm3000300Djeca>();
    ASSERT_NE(djeca, nullptr);
    EXPECT_EQ(djeca->Pregled()->FieldByName("Ime")->AsString(), "Ana");
    EXPECT_EQ(djeca->Pregled()->FieldByName("Sifra_radnika")->AsInteger(), 2);
}

}  // namespace

}  // namespace kontaro
