// The employees register: the defaults of a new employee, the sixteen checks
// in their order each on its field, a taken code replaced with a message, the
// unique surname and first name, the maiden name by sex, the section buttons,
// and the delete that keeps an employee with payroll rows.
#include "kontaro/payroll/_3000100Radnici.h"
#include "kontaro/payroll/tests/PlacaTest.h"

#include "platform/vcl/DBRichEdit.h"

namespace kontaro {

namespace {

// Keeps the opened form in `f` for the helpers. A test stores its employees first where the form
// should find them on opening, then calls Otvori, and uses Odbijeno for each save that has to be
// refused.
class Radnici : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        // The check of the job accepts only a stored code, so job 1 has to exist before an
        // employee can be saved.
        Posao(1, "Kuhar");
    }
    void Otvori()
    {
        Pozovi3000100Radnici("meni");
        f = Aktivni<Tfm3000100Radnici>();
        ASSERT_NE(f, nullptr);
    }
    // Saves, expecting the check's text and the focus on `polje`; the record stays in its state.
    void Odbijeno(const std::string& poruka, TWinControl* polje, TDataSetState stanje = dsInsert)
    {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        // Nothing pending means that the expected message did appear and was answered.
        EXPECT_EQ(script.Pending(), 0u) << poruka;
        EXPECT_EQ(f->Stanje(), stanje) << poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), polje) << poruka;
        EXPECT_EQ(f->PageControl->ActivePage(), f->tsEkran);
    }
    Tfm3000100Radnici* f = nullptr;
};

TEST_F(Radnici, ANewEmployeeOnAnEmptyRegisterGetsTheDefaults)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Popis djelatnika");
    EXPECT_EQ(f->cbTrazi->ItemIndex(), 1) << "search by surname";
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    // With no employee stored, the proposed code starts at 1.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "1");
    EXPECT_EQ(f->spol.sifra->Text(), "1");
    EXPECT_EQ(f->spol.naziv->Text(), "Muški");
    EXPECT_EQ(f->radniOdnos.sifra->Text(), "1");
    EXPECT_EQ(f->nacinIsplate.sifra->Text(), "1");
    EXPECT_EQ(f->nacinIsplate.naziv->Text(), "Gotovina");
    auto* vojska = dynamic_cast<TDBCheckBox*>(f->FindComponent("cbVojska"));
    ASSERT_NE(vojska, nullptr);
    EXPECT_TRUE(vojska->Checked());
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Prezime"));
    EXPECT_EQ(f->sbEkran->VertPosition(), 0);
}

TEST_F(Radnici, TheChecksRunInTheirOrderEachFocusingItsField)
{
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The first text answers an empty field, the second a code that is not among the allowed or
    // stored ones.
    const char* nema = "Neispravan unos, niste upisali podatak";
    const char* pogresno = "Neispravan unos!";
    // The proposed code is cleared to reach the first check, then put back so that the next save
    // gets as far as the surname.
    Upisi(f, "Sifra", "");
    Odbijeno("Neispravan unos u polje šifra, niste upisali podatak", f->Polje("Sifra"));
    Upisi(f, "Sifra", "1");
    Odbijeno(nema, f->Polje("Prezime"));
    Upisi(f, "Prezime", "Horvat");
    Odbijeno(nema, f->Polje("Ime"));
    Upisi(f, "Ime", "Ivan");
    // Each step mends the field refused and the next check refuses its own.
    struct Korak {
        const char* polje;
        const char* los;
        const char* dobar;
        const char* poruka;
    } koraci[] = {
        {"Spol", "3", "2", pogresno},
        {"Radni_odnos", "5", "1", pogresno},
        {"Nacin_isplate", "4", "1", pogresno},
        {"Datum_rodjenja", "", "17.05.1980", nema},
        {"Faktor_odbitaka", "0", "0,8", nema},
        {"Opcina_stan", "", "133", pogresno},
        {"Jedinica", "2", "1", pogresno},
        {"Datum_zaposlenja", "", "01.03.2020", nema},
        {"Posao", "3", "1", pogresno},
        {"Posao2", "2", "", pogresno},
    };
    for (const Korak& k : koraci) {
        SCOPED_TRACE(k.polje);
        Upisi(f, k.polje, k.los);
        Odbijeno(k.poruka, f->Polje(k.polje));
        Upisi(f, k.polje, k.dobar);
    }
    // Left, he needs the manner and the date of leaving.
    f->Uredjivanje()->FieldByName("Prestao")->SetAsBoolean(true);
    Odbijeno(pogresno, f->Polje("Prestao_nacin"));
    Upisi(f, "Prestao_nacin", "1");
    Odbijeno(nema, f->Polje("Prestao_datum"));
    // With the flag taken back the record is saved although the date of leaving is still empty.
    f->Uredjivanje()->FieldByName("Prestao")->SetAsBoolean(false);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("cfPrezime_ime")->AsString(), "Horvat Ivan");
    // The factor was typed with a decimal comma, 0,8, and is stored as the number 0.8.
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Faktor_odbitaka")->AsFloat(), 0.8);
    EXPECT_TRUE(f->Pregled()->FieldByName("Posao2")->IsNull());
}

TEST_F(Radnici, ATakenCodeIsReplacedByTheLargestPlusOneAndTheSecondSaveStores)
{
    Radnik(1, "Horvat", "Ivan");
    Otvori();
    // Saving an unchanged employee shows that his own code and name are not taken for duplicates
    // of themselves.
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_EQ(f->Stanje(), dsEdit);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi)) << "unchanged, it passes every check";
    ASSERT_EQ(f->Stanje(), dsBrowse);

    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "2");
    Radnik(2, "Kovač", "Marija");  // another workstation took code 2 meanwhile
    // Codes 2 and 5 appear after the form has proposed 2, so the next code is 5 + 1 = 6, not the
    // free 3.
    Radnik(5, "Babić", "Ana");
    Upisi(f, "Prezime", "Novak");
    Upisi(f, "Ime", "Petar");
    Upisi(f, "Datum_rodjenja", "02.02.1990");
    Upisi(f, "Faktor_odbitaka", "1");
    Upisi(f, "Opcina_stan", "133");
    Upisi(f, "Jedinica", "1");
    Upisi(f, "Datum_zaposlenja", "01.01.2024");
    Upisi(f, "Posao", "1");
    // The refused save only puts the new code in the field and keeps the record in insert; the
    // user has to save again.
    Odbijeno("Šifra već postoji, stavljam sljedeću veću...", f->Polje("Sifra"));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "6");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 6);
}

TEST_F(Radnici, ANamesakesFirstNameIsRefusedAChangeOfCaseIsNot)
{
    Radnik(1, "Horvat", "Ivan");
    Radnik(2, "Horvat", "Ana");
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(2)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "Ime", "Ivan");
    // The focus goes to the surname even though the first name was changed, as the check is on the
    // two together.
    Odbijeno("Prezime i ime već postoje", f->Polje("Prezime"), dsEdit);
    // The name now differs from the employee's own stored one only in case, and no other employee
    // has it.
    Upisi(f, "Ime", "ANA");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
}

TEST_F(Radnici, TheSexCodeTwoEnablesTheMaidenNameAndAnUnknownCodeOnlyClearsTheName)
{
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    TDBEdit* djevojacko = f->Polje("Djev_prezime");
    // A new employee starts with sex code 1, for which the maiden name is closed.
    EXPECT_FALSE(djevojacko->Enabled());
    Upisi(f, "Spol", "2");
    EXPECT_TRUE(djevojacko->Enabled());
    EXPECT_EQ(f->spol.naziv->Text(), "Ženski");
    // Code 7 has no name to show, and the maiden name keeps the state that code 2 gave it.
    Upisi(f, "Spol", "7");
    EXPECT_EQ(f->spol.naziv->Text(), "");
    EXPECT_TRUE(djevojacko->Enabled()) << "as it was";
    Upisi(f, "Spol", "1");
    EXPECT_FALSE(djevojacko->Enabled());
}

TEST_F(Radnici, EachSectionButtonBringsItsHeadingToTheTopAndEditingKeepsThePlace)
{
    Radnik(1, "Horvat", "Ivan");
    Otvori();
    const int dokumenti = f->bevDokumenti->Top();
    EXPECT_GT(dokumenti, f->bevPosao->Top());
    // The jump is tried from three different places, since the position reached must not depend on
    // where the view stood before.
    for (TButton* prije : {f->btOstaloTop, f->btOsobniTop, f->btStanovanjeTop}) {
        ASSERT_TRUE(vcltest::Click(prije));
        ASSERT_TRUE(vcltest::Click(f->btDokumentiTop));
        EXPECT_EQ(f->PageControl->ActivePage(), f->tsEkran);
        EXPECT_EQ(f->sbEkran->VertPosition(), dokumenti) << prije->Caption();
    }
    ASSERT_TRUE(vcltest::Click(f->btOstaloTop));
    EXPECT_EQ(f->sbEkran->VertPosition(), f->bevOstalo->Top()) << "room below the last heading";
    ASSERT_TRUE(vcltest::Click(f->btPosaoTop));
    // The position is kept to compare with after the change to editing, which must not scroll the
    // view.
    const int posao = f->sbEkran->VertPosition();
    EXPECT_EQ(posao, f->bevPosao->Top());
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_EQ(f->Stanje(), dsEdit);
    EXPECT_EQ(f->sbEkran->VertPosition(), posao);
    EXPECT_EQ(f->lbPrezimeIme->Caption(), "1 Horvat Ivan");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    ASSERT_TRUE(vcltest::Click(f->btOsobniTop));
    EXPECT_EQ(f->sbEkran->VertPosition(), 0);
}

TEST_F(Radnici, AnEmployeeWithPayrollRowsIsNotDeletedOneWithoutIs)
{
    Radnik(1, "Horvat", "Ivan");
    Radnik(2, "Kovač", "Marija");
    TData d;
    // A row in the totals table is what makes employee 1 one with calculated pay; employee 2 has
    // none.
    DodajRed(d.taOpSuma, PutSkupnePar, {{"Razdoblje", Variant("20250101")}, {"Radnik", Variant(1)}});
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    DialogScript script;
    // Button 2 confirms the deletion, and button 1 gives it up. The script matches one part of the
    // question, and the callback checks another part while the message is open.
    OdgovoriPoruci(script, "Ako djelatnik više nije u radnom odnosu, ne brišite ga", 2, [](Tfm0003000Poruka& p) {
        EXPECT_NE(p.lbPoruka->Caption().find("Brisanje djelatnika iz evidencije?!"), std::string::npos);
    });
    // This refusal comes only after the question has been confirmed, so the two answers are queued
    // in that order.
    OdgovoriPoruci(script, "Djelatnik ima obračunate plaće i ne može se obrisati.", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);

    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(2)}));
    // The same employee is tried twice, first with the giving-up button and then with the
    // confirming one, so the count falls from 2 to 1 only at the end.
    OdgovoriPoruci(script, "Brisanje djelatnika iz evidencije?!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(f->Pregled()->RecordCount(), 2) << "Odustani keeps him";
    OdgovoriPoruci(script, "Brisanje djelatnika iz evidencije?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
}

TEST_F(Radnici, TheQuestionIsAskedOnAnEmptyRegisterToo)
{
    Otvori();
    DialogScript script;
    // The deletion is confirmed with no employee stored, and no further message is expected after
    // the question.
    OdgovoriPoruci(script, "Brisanje djelatnika iz evidencije?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace

}  // namespace kontaro
