// The work orders register: numbers continue from the most recently created
// order across years, a number taken is replaced by the highest + 1 and the
// save refused once, editing an order leaves its own number alone, the partner
// must exist unless 0, the description comes from "tekst_radninalog" entry 1 or
// a picked text, and as a picker it hands back the number only.
#include "kontaro/stock/_2400700Radnal.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"

namespace kontaro {

namespace {

class Radnal : public KalkulacijaProzorTest {
protected:
    void Otvori(const std::string& nacin = "meni")
    {
        Pozovi2400700Radnal(nacin);
        f = Aktivni<Tfm2400700Radnal>();
        ASSERT_NE(f, nullptr);
    }
    void Spremi(const std::string& poruka)
    {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
    }
    Tfm2400700Radnal* f = nullptr;
};

TEST_F(Radnal, NumbersFollowTheMostRecentlyCreatedOrderAcrossYears)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Radni nalozi");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Broj")->Text(), "1") << "the first of an empty register";
    EXPECT_EQ(f->Polje("Godina")->Text(), "2003");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    Nalog(2002, 40, "stari");
    Nalog(2003, 7, "zadnji upisani");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Broj")->Text(), "8") << "the last created + 1, not the highest";
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Broj")->AsInteger(), 8);
}

TEST_F(Radnal, ANumberTakenBecomesTheHighestPlusOneAndTheNextSaveStoresIt)
{
    Nalog(2003, 5, "a");
    Nalog(2003, 9, "b");
    Nalog(2003, 2, "c");
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Broj")->Text(), "3");
    Upisi(f->Polje("Broj"), "5");
    Spremi("Broj naloga već postoji, stavljam sljedeći veći...");
    EXPECT_EQ(f->Stanje(), dsInsert) << "nothing stored";
    EXPECT_EQ(f->Polje("Broj")->Text(), "10");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Broj"));
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    TData d;
    EXPECT_EQ(Redova(d.taRadnal, PutSkupnePar), 4);

    // Editing an order without changing its number passes; changing it to a taken one does not.
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_EQ(f->Stanje(), dsEdit);
    Upisi(f->Polje("Predmet"), "popravak");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f->Polje("Broj"), "9");
    Spremi("Broj naloga već postoji, stavljam sljedeći veći...");
    EXPECT_EQ(f->Stanje(), dsEdit);
    EXPECT_EQ(f->Polje("Broj")->Text(), "11");
}

TEST_F(Radnal, ThePartnerMustExistUnlessZero)
{
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f->partner.sifra, "77");
    EXPECT_EQ(f->partner.naziv->Text(), "");
    Spremi("Šifra partnera ne postoji");
    EXPECT_EQ(vcltest::FocusedControl(f), f->partner.sifra);
    Upisi(f->partner.sifra, "120");
    EXPECT_EQ(f->partner.naziv->Text(), "Dobavljač d.o.o.");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("cfPartner")->AsString(), "120 Dobavljač d.o.o.");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f->partner.sifra, "0");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
}

TEST_F(Radnal, TheDescriptionStartsFromEntryOneAndTakesAPickedText)
{
    Vrijednost("tekst_radninalog", 1, "Uobičajeno", "Opis posla:");
    Vrijednost("tekst_radninalog", 2, "Servis", "Servis uređaja");
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Opis")->AsString(), "Opis posla:");
    // What the code-list picker hands back while the description has the focus.
    f->deOpis->SetFocus();
    IzabranaVrijednost = Variant(2);
    PrimateljIzbora = f;
    f->OnActivate(f);
    EXPECT_TRUE(IzabranaVrijednost.IsNull());
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Opis")->AsString(), "Servis uređaja");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Opis")->AsString(), "Servis uređaja");
}

TEST_F(Radnal, APickerHandsBackTheNumberOnly)
{
    Nalog(2002, 4, "prošlogodišnji");
    auto* pozivatelj = new TForm(Application);
    pozivatelj->Show();
    Otvori("");
    EXPECT_EQ(f->Caption(), "Izbornik - Radni nalozi");
    EXPECT_TRUE(f->bbPrijenos->Visible());
    EXPECT_EQ(f->Pozivatelj(), pozivatelj);
    Otvori("");
    EXPECT_EQ(f->Caption(), "Izbornik - Radni nalozi") << "the prefix once";
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(IzabranaVrijednost.AsInteger(), 4) << "the number, not the year";
    IzabranaVrijednost = Variant::Null();
    delete pozivatelj;
}

}  // namespace

}  // namespace kontaro
