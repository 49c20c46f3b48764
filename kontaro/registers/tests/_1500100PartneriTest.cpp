// The business partners register: numbering and the defaults of a new
// partner, the checks before saving, all names in capitals in one change,
// the side grid of contact persons, the bank field's picker and the way to
// the contact persons of a partner.
#include "kontaro/registers/tests/PartneriTest.h"

#include "platform/db/Table.h"
#include "platform/win/VirtualKeys.h"

namespace kontaro {

namespace {

// A name as typed and the capitals expected for it.
struct VelikaSlova {
    const char* naziv;
    const char* velika;
};

TEST(NazivVelikimSlovima, CapitalsWithTheFirstDooPutBackInSmallLetters)
{
    // Only the first "d.o.o." returns to small letters, so the second one in the beta row ends as
    // "D.O.O.". The Delta row shows that it is written small even when it was typed in capitals,
    // and the čakovec and đurđa rows cover the Croatian letters.
    const VelikaSlova slucajevi[] = {
        {"alfa d.o.o. zagreb", "ALFA d.o.o. ZAGREB"},
        {"čakovec d.o.o.", "ČAKOVEC d.o.o."},
        {"đurđa, šišić i žganec", "ĐURĐA, ŠIŠIĆ I ŽGANEC"},
        {"beta d.o.o. i gama d.o.o.", "BETA d.o.o. I GAMA D.O.O."},
        {"Delta D.O.O.", "DELTA d.o.o."},
        {"", ""},
    };
    for (const VelikaSlova& s : slucajevi) EXPECT_EQ(NazivVelikimSlovima(s.naziv), s.velika) << s.naziv;
}

// The window is opened in SetUp, before a test adds any partner. Rows added later go past the
// window straight into the table, so a test that needs to see or edit them calls Refresh on
// Pregled first. Tests then work through f and save through Spremi, which also queues the answer
// to a message that is expected.
class Partneri : public PartneriTest {
protected:
    void SetUp() override
    {
        PartneriTest::SetUp();
        f = OtvoriPartnere();
        // A fatal failure here makes the framework skip the test body, so the tests can use f
        // without checking it.
        ASSERT_NE(f, nullptr);
    }
    // With no text given, nothing is queued and the save is expected to pass silently. A failed
    // ASSERT in here leaves only this helper, not the test that called it.
    void Spremi(DialogScript& script, const std::string& poruka = "")
    {
        if (!poruka.empty()) OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    }
    Tfm1500100Partneri* f = nullptr;
};

TEST_F(Partneri, TheFirstPartnerGetsCodeOneAndIsATaxPayer)
{
    EXPECT_EQ(f->Caption(), "Poslovni partneri - poduzeća");
    EXPECT_TRUE(f->gbRedoslijed->Enabled());
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_FALSE(f->gbRedoslijed->Enabled()) << "the order waits while a partner is edited";
    // The table is empty, so numbering starts from 1.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "1");
    // The new partner is a tax payer by default: code 1 is filled in and its name is looked up
    // beside it.
    EXPECT_EQ(f->porezniObveznik.sifra->Text(), "1");
    EXPECT_EQ(f->porezniObveznik.naziv->Text(), "Obveznik PDV-a");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    Upisi(f, "Naziv", "Alfa d.o.o.");
    DialogScript script;
    Spremi(script);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(NazivPartnera(1), "Alfa d.o.o.");
    EXPECT_TRUE(f->gbRedoslijed->Enabled());
    EXPECT_EQ(f->Pregled()->FieldByName("cfPorezni_obveznik")->AsString(), "Obveznik PDV-a");
}

TEST_F(Partneri, ACodeTakenMeanwhileGivesWayToTheNextFreeOneSilently)
{
    DodajPartnera(1, "Alfa");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Highest code 1, plus one. This number is only a suggestion until the save.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "2");
    Upisi(f, "Naziv", "Beta");
    // The suggested 2 is taken while the entry is open, and 3 as well, so the save has to look for
    // the highest code again and use 3 + 1 = 4.
    DodajPartnera(2, "Gama");  // another workstation saved first
    DodajPartnera(3, "Delta");
    DialogScript script;
    Spremi(script);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Asked().size(), 0u);
    EXPECT_EQ(NazivPartnera(4), "Beta");
}

TEST_F(Partneri, ChecksKeepThePartnerInEntryWithTheFocusOnTheFieldAtFault)
{
    DodajPartnera(1, "ABC");
    struct Slucaj {
        const char* naziv;
        const char* porezni;
        const char* poruka;
        const char* polje;
    };
    // The name check ignores capitals, so "abc" collides with the stored "ABC". The tax payer code
    // must exist, and both the unknown 9 and an empty code fail with the same message.
    const Slucaj slucajevi[] = {
        {"", "1", "Neispravan unos, niste upisali podatak", "deNaziv"},
        {"abc", "1", "Naziv već postoji", "deNaziv"},
        {"Beta", "9", "Šifra ne postoji", "dePorezni_obveznik"},
        {"Beta", "", "Šifra ne postoji", "dePorezni_obveznik"},
    };
    // One entry serves all four cases, so each refused save must leave it open for the next. Both
    // fields are rewritten every time.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    DialogScript script;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        Upisi(f, "Naziv", s.naziv);
        Upisi(f, "Porezni_obveznik", s.porezni);
        // The table page is put in front on purpose, so the failed check has to bring the entry
        // page back before it can set the focus.
        f->PageControl->SetActivePage(f->tsTabela);
        Spremi(script, s.poruka);
        EXPECT_EQ(f->Stanje(), dsInsert);
        EXPECT_EQ(f->PageControl->ActivePage(), f->tsEkran);
        EXPECT_EQ(vcltest::FocusedControl(f)->Name(), s.polje);
    }
    EXPECT_EQ(script.Pending(), 0u);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

TEST_F(Partneri, RenamingOnlyTheCapitalsOfItsOwnNamePasses)
{
    DodajPartnera(1, "Abc");
    f->Pregled()->Refresh();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // Without regard to capitals this equals the stored "Abc", so the duplicate check has to leave
    // out the partner's own row.
    Upisi(f, "Naziv", "ABC");
    DialogScript script;
    Spremi(script);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(NazivPartnera(1), "ABC");
}

TEST_F(Partneri, UpperCasingChangesEveryNameInOneGo)
{
    DodajPartnera(1, "alfa d.o.o. zagreb");
    DodajPartnera(2, "čakovec d.o.o.");
    DodajPartnera(3, "OMEGA");
    DialogScript script;
    // Answer 2 goes ahead with the change. Answer 1, used further down, is "Prekid".
    OdgovoriPoruci(script, "Promjena svih naziva u velika slova!?", 2);
    ASSERT_TRUE(vcltest::Click(f->btVelikaSlova));
    EXPECT_EQ(NazivPartnera(1), "ALFA d.o.o. ZAGREB");
    EXPECT_EQ(NazivPartnera(2), "ČAKOVEC d.o.o.");
    EXPECT_EQ(NazivPartnera(3), "OMEGA");
    // No Refresh is called here, so the window must have read the table again by itself.
    EXPECT_TRUE(f->Pregled()->Locate("Sifra", {Variant(2)}));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "ČAKOVEC d.o.o.") << "the grid shows the new names";

    DodajPartnera(4, "zeta");
    OdgovoriPoruci(script, "Promjena svih naziva u velika slova!?", 1);
    ASSERT_TRUE(vcltest::Click(f->btVelikaSlova));
    EXPECT_EQ(NazivPartnera(4), "zeta") << "\"Prekid\" changes nothing";
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(Partneri, UpperCasingThatFailsOnTheWayChangesNothingAndSaysSo)
{
    DodajPartnera(1, "alfa");
    DodajPartnera(2, "beta");
    DodajPartnera(3, "gama");
    // someone edits the third partner: its record lock stops the run there
    TData drugi;
    // A separate set of tables is used, so its record lock stands in the way of the window just as
    // another user's would.
    OtvoriTablicu(drugi.taPartneri, PutSkupne);
    ASSERT_TRUE(drugi.taPartneri->Locate("Sifra", {Variant(3)}));
    drugi.taPartneri->Edit();
    DialogScript script;
    OdgovoriPoruci(script, "Promjena svih naziva u velika slova!?", 2);
    OdgovoriPoruci(script, "Promjena naziva u velika slova nije uspjela, nazivi su ostali nepromijenjeni!", 1);
    ASSERT_TRUE(vcltest::Click(f->btVelikaSlova));
    // The edit is dropped before the names are read back, as it has done its work once the run has
    // failed.
    drugi.taPartneri->Cancel();
    // Partners 1 and 2 were free to change and must still have their small letters, because the
    // change is kept for all or for none.
    EXPECT_EQ(NazivPartnera(1), "alfa");
    EXPECT_EQ(NazivPartnera(2), "beta");
    EXPECT_EQ(script.Pending(), 0u);
    TData brava;
    OtvoriTablicu(brava.taLockSkupne, PutSkupne);
    // Taking the same write lock would throw if the failed run still held it.
    EXPECT_NO_THROW(brava.taLockSkupne->LockTable(ltWriteLock)) << "the lock was given back";
    brava.taLockSkupne->UnlockTable(ltWriteLock);
}

TEST_F(Partneri, TheSideGridFollowsThePartnerAndIsReadAgainOnActivation)
{
    DodajPartnera(1, "Alfa");
    DodajPartnera(2, "Beta");
    DodajSuradnika(1, "Horvat", "Ana", 1);
    DodajSuradnika(2, "Kovač", "Ivo", 2);
    DodajSuradnika(3, "Babić", "Eva", 2);
    f->Pregled()->Refresh();
    f->Pregled()->First();
    EXPECT_EQ(f->Suradnici()->RecordCount(), 1);
    // The calculated name has a blank at each end, and the comparison includes both.
    EXPECT_EQ(f->Suradnici()->FieldByName("cfSuradnik")->AsString(), " Horvat Ana ");
    f->Pregled()->Next();
    ASSERT_EQ(f->Suradnici()->RecordCount(), 2);
    // Babić was added after Kovač, so only the order by surname puts her first.
    EXPECT_EQ(f->Suradnici()->FieldByName("Prezime")->AsString(), "Babić") << "by surname";

    DodajSuradnika(4, "Anić", "Mia", 2);  // added in the contact persons window
    TForm drugi(Application);
    drugi.Show();
    // Showing another form and then this one again makes it active anew. The pending events must
    // be processed for the activation to arrive.
    f->Show();
    ProcessPendingEvents();
    // Two persons plus the one just added, with no call to Refresh from the test.
    EXPECT_EQ(f->Suradnici()->RecordCount(), 3);
}

TEST_F(Partneri, ThePartnersContactPersonsOpenWithItsCode)
{
    DodajPartnera(17, "Alfa");
    f->Pregled()->Refresh();
    ASSERT_TRUE(vcltest::Click(f->bbSuradnici));
    auto* s = dynamic_cast<Tfm1500200Suradnici*>(Screen->ActiveForm());
    ASSERT_NE(s, nullptr);
    // The code is handed over as text, hence "17" and not a number.
    EXPECT_EQ(s->SuradnikPartner(), "17");
    EXPECT_EQ(s->Caption(), "Izbornik - Poslovni suradnici - fizičke osobe");
}

TEST_F(Partneri, ALetterInTheBankFieldPicksAPartnerOfThisWindow)
{
    DodajPartnera(1, "Alfa");
    DodajPartnera(2, "Zagrebačka banka");
    f->Pregled()->Refresh();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Naziv", "Gama");
    // The focus must be in the bank field, since the letter typed next goes to the focused control
    // and is what starts the picking.
    ASSERT_TRUE(vcltest::Click(f->banka.sifra));
    vcltest::TypeText("Z");
    EXPECT_EQ(Screen->ActiveForm(), f) << "the same window";
    EXPECT_EQ(f->Caption(), "Izbornik - Poslovni partneri - poduzeća");
    EXPECT_EQ(f->PageControl->ActivePage(), f->tsTabela);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Zagrebačka banka");
    // The unfinished partner Gama must stay in entry while the same window serves as its own
    // picker.
    EXPECT_EQ(f->Stanje(), dsInsert);
    vcltest::PressKey(VK_RETURN, {}, f->edTrazi);  // Enter chooses, it does not save
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(f->PageControl->ActivePage(), f->tsEkran);
    EXPECT_EQ(f->banka.sifra->Text(), "2");
    EXPECT_EQ(f->banka.naziv->Text(), "Zagrebačka banka");
    // After the choice the window is an ordinary register again: the caption loses its prefix and
    // the transfer button is hidden.
    EXPECT_EQ(f->Caption(), "Poslovni partneri - poduzeća");
    EXPECT_FALSE(f->bbPrijenos->Visible());
    DialogScript script;
    Spremi(script);
    // The bank is read from the saved row, so the picked code reached the table and not only the
    // field.
    ASSERT_TRUE(f->Pregled()->Locate("Naziv", {Variant("Gama")}));
    EXPECT_EQ(f->Pregled()->FieldByName("Banka")->AsInteger(), 2);
}

TEST_F(Partneri, InPickerUseEnterHandsThePartnerBack)
{
    DodajPartnera(1, "Alfa");
    DodajPartnera(2, "Beta");
    f->Pregled()->Refresh();
    TForm pozivatelj(Application);
    // This form has to be active when the register is called, because the active form is the one
    // recorded as the recipient.
    pozivatelj.Show();
    Pozovi1500100Partneri("B");
    ASSERT_EQ(Screen->ActiveForm(), f);
    EXPECT_EQ(f->Caption(), "Izbornik - Poslovni partneri - poduzeća");
    vcltest::PressKey(VK_RETURN, {}, f->edTrazi);
    // The search text "B" stands on Beta, so Enter hands back code 2.
    EXPECT_EQ(IzabranaVrijednost.AsInteger(), 2);
    EXPECT_EQ(PrimateljIzbora, &pozivatelj);
}

}  // namespace

}  // namespace kontaro
