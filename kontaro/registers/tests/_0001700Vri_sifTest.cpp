// The values window of a code list driven as a person would: numbering, the
// checks and how they leave the record, protections, hidden columns, the
// picker round trip from a code field, delete and closing.
#include "kontaro/registers/_0001700Vri_sif.h"
#include "kontaro/registers/tests/RegistriTest.h"

namespace kontaro {

namespace {

// Two code lists are set up: valuta with a protected EUR under code 1 and USD under code 12, and
// zemlja with one value. The gap between 1 and 12 and the user limit of 10 are what the numbering
// and the checks are measured against. Tests open the window by list name and drive its buttons
// and fields, queuing an answer before any click that brings up a message.
class Vrijednosti : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        // With korisnikPrvi at 10, codes below 10 are refused to users when they type one.
        DodajPopis({.sifrarnik = "valuta", .naziv = "Popis valuta", .korisnikPrvi = 10});
        // The last argument marks EUR as protected, which the protection test relies on.
        DodajVrijednost("valuta", 1, "EUR", true);
        DodajVrijednost("valuta", 12, "USD");
        DodajPopis({.sifrarnik = "zemlja", .naziv = "Popis zemalja"});
        DodajVrijednost("zemlja", 1, "Hrvatska");
    }
    Tfm0001700Vri_sif* Otvori(const std::string& sifrarnik, const std::string& nacin = "meni")
    {
        Pozovi0001700Vri_sif(sifrarnik, nacin);
        auto* f = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Finds a column by its field name, so the tests don't depend on the order of the columns. It
    // gives -1 when no column shows that field.
    static int RedakGrida(Tfm0001700Vri_sif* f, const std::string& polje)
    {
        for (int i = 0; i < f->DBGrid1->Columns().Count(); ++i)
            if (f->DBGrid1->Columns()[i]->FieldName == polje) return i;
        return -1;
    }
};

TEST_F(Vrijednosti, ANewValueTakesTheHighestCodePlusOneAndEnterSavesAndStartsTheNext)
{
    Tfm0001700Vri_sif* f = Otvori("valuta");
    EXPECT_EQ(f->Caption(), "Popis valuta");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    EXPECT_EQ(f->PageControl->ActivePage(), f->tsEkran);
    EXPECT_EQ(f->Polje("Sifra")->Text(), "13") << "12 + 1, although users start at 10";
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    EXPECT_FALSE(f->CloseQuery()) << "no closing while a value is entered";
    vcltest::TypeText("GBP");
    vcltest::PressKey(VK_RETURN);  // "Sljedeći": saved, the next one starts
    EXPECT_EQ(f->Stanje(), dsInsert);
    // GBP was stored under 13, so the entry that follows gets 13 + 1.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "14");
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_EQ(f->Stanje(), dsInsert) << "Escape does nothing";
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    // EUR, USD and GBP. The entry numbered 14 was cancelled and left no row.
    EXPECT_EQ(f->Pregled()->RecordCount(), 3);
    // The key is the list name together with the code, since codes are unique only within one
    // list.
    EXPECT_TRUE(NadjiPoIndeksu(f->Pregled(), "", {Variant("valuta"), Variant(13)}));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "GBP");
    EXPECT_TRUE(f->CloseQuery());
}

TEST_F(Vrijednosti, AFailedCheckSaysWhyAndLeavesTheValueInEntryOnTheScreenPage)
{
    // One failing entry: what is typed into the two fields, the message expected, and the field
    // that must get the focus.
    struct Slucaj {
        const char* sifra;
        const char* naziv;
        const char* poruka;
        const char* polje;
    };
    // Each row breaks one rule: 5 is below the user limit of 10, then the code is empty, then the
    // name is empty, and last USD is already the name of code 12.
    const Slucaj slucajevi[] = {
        {"5", "CHF", "Kao korisnik koristite šifre od 10 na dalje!", "Sifra"},
        {"", "CHF", "Neispravan unos u polje šifra, niste upisali podatak", "Sifra"},
        {"20", "", "Neispravan unos, niste upisali podatak", "Naziv"},
        {"20", "USD", "Naziv već postoji", "Naziv"},
    };
    Tfm0001700Vri_sif* f = Otvori("valuta");
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        // Each case has its own new entry, which is cancelled at the end of the loop, so nothing
        // typed in one case carries over to the next.
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        Upisi(f, "Sifra", s.sifra);
        Upisi(f, "Naziv", s.naziv);
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Stanje(), dsInsert);
        EXPECT_EQ(f->PageControl->ActivePage(), f->tsEkran);
        EXPECT_EQ(vcltest::FocusedControl(f), f->Polje(s.polje));
        ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    }
    // Still only EUR and USD, so none of the refused entries reached the table.
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);
}

TEST_F(Vrijednosti, ATakenCodeBecomesTheNextFreeOneAndANameMayRepeatInAnotherList)
{
    Tfm0001700Vri_sif* f = Otvori("valuta");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // USD already holds 12, so the save moves on to 13 by itself.
    Upisi(f, "Sifra", "12");
    // Hrvatska exists in zemlja but not in valuta, and the name check looks only inside the list
    // being edited.
    Upisi(f, "Naziv", "Hrvatska");
    DialogScript script;  // no message
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_TRUE(NadjiPoIndeksu(f->Pregled(), "", {Variant("valuta"), Variant(13)}));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Hrvatska");
    // An empty list of questions shows that the change of code happened without telling the user.
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(Vrijednosti, ProtectionsDisableTheButtonsAndGuardProtectedValues)
{
    DodajPopis({.sifrarnik = "spol", .naziv = "Spol", .zasticenUnos = true});
    DodajVrijednost("spol", 1, "muški");
    Tfm0001700Vri_sif* spol = Otvori("spol");
    EXPECT_FALSE(spol->bbUnos->Enabled());
    EXPECT_TRUE(spol->bbIzmjena->Enabled());
    // Going into an edit and out again sets the buttons anew, and the list's protection has to
    // survive that.
    ASSERT_TRUE(vcltest::Click(spol->bbIzmjena));
    ASSERT_TRUE(vcltest::Click(spol->bbOdustani));
    EXPECT_FALSE(spol->bbUnos->Enabled()) << "still closed to new values after editing";

    Tfm0001700Vri_sif* f = Otvori("valuta");
    f->Pregled()->First();  // EUR, protected
    ASSERT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "EUR");
    DialogScript script;
    // Deletion is refused with a message before any question is asked, and both rows stay.
    OdgovoriPoruci(script, "Podatak je zaštićen od promjena!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_FALSE(f->Polje("Sifra")->Enabled()) << "a protected value keeps its code";
    EXPECT_TRUE(f->Polje("Naziv")->Enabled());
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

TEST_F(Vrijednosti, DeletingAsksFirstAndTakesTheRow)
{
    Tfm0001700Vri_sif* f = Otvori("valuta");
    // The last row is USD, which is not protected, so the delete gets as far as the question.
    f->Pregled()->Last();
    DialogScript script;
    // Two answers wait for the same text and are used in order: the first click keeps the row, the
    // second removes it.
    OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 1);  // "&Odustani"
    OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);  // "&Briši"
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
}

TEST_F(Vrijednosti, TheListsSwitchesHideTheirColumnsAndFields)
{
    // Only konto and tip are switched on, so those two columns must show and the short name must
    // not.
    DodajPopis({.sifrarnik = "dokum_gk", .naziv = "Glavna knjiga", .konto = true, .tip = true});
    Tfm0001700Vri_sif* f = Otvori("dokum_gk");
    const auto vidljiv = [f](const char* polje) { return f->DBGrid1->Columns()[RedakGrida(f, polje)]->Visible; };
    EXPECT_TRUE(vidljiv("Konto"));
    EXPECT_TRUE(vidljiv("cfTip"));
    EXPECT_FALSE(vidljiv("Skr_naziv"));
    EXPECT_FALSE(vidljiv("Sifrarnik"));
    EXPECT_FALSE(vidljiv("Zasticen"));
    EXPECT_FALSE(f->Polje("Skr_naziv")->Visible());
    EXPECT_TRUE(f->rgTip->Visible());
    EXPECT_FALSE(f->paTekst->Visible());
    EXPECT_FALSE(f->Polje("Sifrarnik")->Visible());

    // An empty list name opens the values of all the lists together, and the Sifrarnik field shows
    // because rows from different lists are now mixed.
    Tfm0001700Vri_sif* svi = Otvori("");
    EXPECT_EQ(svi->Caption(), "Svi šifrarnici");
    // Two values in valuta and one in zemlja. The list dokum_gk was added without values, so it
    // doesn't count.
    EXPECT_EQ(svi->Pregled()->RecordCount(), 3);
    EXPECT_TRUE(svi->Polje("Sifrarnik")->Visible());
}

TEST_F(Vrijednosti, SearchGoesToTheNearestNameAndIgnoresLettersInACode)
{
    Tfm0001700Vri_sif* f = Otvori("valuta");
    // EUR sorts before U, so the nearest name from there on is USD.
    vcltest::TypeText(f->edTrazi, "U");
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "USD");
    // Item 1 of the combo box changes the search from names to codes.
    f->cbTrazi->SetItemIndex(1);
    f->edTrazi->Clear();
    vcltest::TypeText(f->edTrazi, "x");
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "USD") << "the grid stays where it was";
    // The x has to go first, or the next key would make the text "x1" instead of "1".
    f->edTrazi->Clear();
    // Code 1 is EUR, so the grid moves again once the text is a number.
    vcltest::TypeText(f->edTrazi, "1");
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "EUR");
}


TEST_F(Vrijednosti, ALetterInACodeFieldOpensThePickerAndEnterHandsTheCodeBack)
{
    KreirajTablice(skupne_, {"tecaj"});
    auto* forma = new TfmSaValutom(Application);
    forma->Show();
    forma->Pokreni(UlazForme{.nacin = "meni"});
    ASSERT_TRUE(vcltest::Click(forma->bbUnos));
    // The click puts the focus on the code field, and the letter typed next goes to whichever
    // control has the focus.
    ASSERT_TRUE(vcltest::Click(forma->valuta.sifra));
    vcltest::TypeText("U");
    auto* izbornik = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
    ASSERT_NE(izbornik, nullptr);
    EXPECT_EQ(izbornik->Caption(), "Izbornik - Popis valuta");
    EXPECT_EQ(izbornik->edTrazi->Text(), "U");
    EXPECT_EQ(izbornik->Pregled()->FieldByName("Naziv")->AsString(), "USD");
    EXPECT_EQ(forma->valuta.sifra->Text(), "") << "the key went to the picker, not into the field";
    EXPECT_TRUE(izbornik->bbPrijenos->Visible());

    NacinIzlazaIzSifrarnika = 0;  // the picker stays open
    vcltest::PressKey(VK_RETURN, {}, izbornik->edTrazi);
    // The handler is called by hand here. The calling form collects the picked code when it is
    // activated, not at the moment of Enter.
    forma->OnActivate(forma);  // the calling window is active again
    EXPECT_EQ(forma->valuta.sifra->Text(), "12");
    EXPECT_EQ(forma->valuta.naziv->Text(), "USD");

    // A second call from the field reuses the picker; its caption keeps one prefix.
    forma->Show();
    ASSERT_TRUE(vcltest::Click(forma->valuta.gumb));
    // The same pointer as before, so the form was brought back and not created a second time.
    EXPECT_EQ(Screen->ActiveForm(), izbornik);
    EXPECT_EQ(izbornik->Caption(), "Izbornik - Popis valuta");
    EXPECT_EQ(ProzoriKlase("Tfm0001700Vri_sif").size(), 1u);
    // Two menu calls give two more windows.
    Pozovi0001700Vri_sif("valuta", "meni");
    Pozovi0001700Vri_sif("valuta", "meni");
    // The one picker plus two menu windows. Windows opened from the menu are not shared the way
    // the picker is.
    EXPECT_EQ(ProzoriKlase("Tfm0001700Vri_sif").size(), 3u);
    // The new record was never saved, so the edit is cancelled before the test ends.
    forma->Uredjivanje()->Cancel();
}

TEST_F(Vrijednosti, APickedCodeGoesOnlyToTheWindowThatAsked)
{
    KreirajTablice(skupne_, {"tecaj"});
    auto* forma = new TfmSaValutom(Application);
    forma->Show();
    ASSERT_TRUE(vcltest::Click(forma->bbUnos));
    ASSERT_TRUE(vcltest::Click(forma->valuta.gumb));
    auto* izbornik = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
    ASSERT_NE(izbornik, nullptr);
    // The picker remembers which form called it, and the choice is addressed to that form.
    EXPECT_EQ(izbornik->Pozivatelj(), forma);
    auto* drugi = new TfmSaValutom(Application);
    drugi->Show();
    ASSERT_TRUE(vcltest::Click(drugi->bbUnos));
    // The second form is made as ready as it can be, in entry and with the focus on the same kind
    // of field, so only the check of the recipient can keep the code out.
    drugi->valuta.sifra->SetFocus();
    // Another form was active in between, so the picker is brought to the front again. It still
    // belongs to the first form.
    izbornik->Show();
    ASSERT_TRUE(vcltest::Click(izbornik->bbPrijenos));
    drugi->OnActivate(drugi);  // an unrelated window with an active edit
    EXPECT_EQ(drugi->valuta.sifra->Text(), "");
    // The choice is still waiting when its recipient is destroyed. It must be cleared then, or it
    // would be left with no window to go to.
    delete forma;  // the window that asked goes: its code goes with it
    EXPECT_TRUE(IzabranaVrijednost.IsNull());
    drugi->Uredjivanje()->Cancel();
}

}  // namespace

}  // namespace kontaro
