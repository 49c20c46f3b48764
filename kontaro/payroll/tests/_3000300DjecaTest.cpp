// The children register: opened from an employee it selects his first child,
// the parent must exist, a name is unique within the parent ignoring case,
// a new child is sex 1 and insured.
#include "kontaro/payroll/_3000300Djeca.h"
#include "kontaro/payroll/tests/PlacaTest.h"

namespace kontaro {

namespace {

// Opens the children register for one employee or for none and checks the selected row, the order
// of the save's refusals and the rule on siblings' names. SetUp gives employee 1 one child and
// employee 2 two, which is enough to tell a clash under one parent from the same name under
// another. Otvori points f at the newest window, and Odbijeno then makes one refused save on it.
// The entry stays open after a refusal, so a test mends one field and tries again.
class Djeca : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        Posao(1, "Kuhar");
        Radnik(1, "Horvat", "Ivan");
        Radnik(2, "Kovač", "Marija");
        Dijete(1, "Luka");
        Dijete(2, "Petra");
        // Ana is added after Petra but expected first, so the selection cannot come from the order
        // of entry.
        Dijete(2, "Ana");
    }
    void Otvori(int radnik)
    {
        Pozovi3000300Djeca("meni", radnik);
        f = Aktivni<Tfm3000300Djeca>();
        ASSERT_NE(f, nullptr);
    }
    // Expects the window to be in insert still, so it does not suit a refused change, which stays
    // in dsEdit.
    void Odbijeno(const std::string& poruka, TWinControl* polje)
    {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
        EXPECT_EQ(f->Stanje(), dsInsert) << poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), polje) << poruka;
    }
    Tfm3000300Djeca* f = nullptr;
};

TEST_F(Djeca, OpenedFromAnEmployeeHisFirstChildIsSelectedFromTheMenuTheFirstRow)
{
    Otvori(2);
    EXPECT_EQ(f->Caption(), "Djeca djelatnika");
    EXPECT_EQ(f->Pregled()->FieldByName("Ime")->AsString(), "Ana");
    EXPECT_EQ(f->Pregled()->FieldByName("cfSifra_radnika")->AsString(), "2 Kovač Marija");
    EXPECT_EQ(f->Pregled()->FieldByName("cfOsiguran")->AsString(), "DA");
    // Zero stands for no employee. f moves to the second window while the first stays open, hence
    // the count of two.
    Otvori(0);
    EXPECT_EQ(ProzoriKlase("Tfm3000300Djeca").size(), 2u) << "the menu opens a new window";
    EXPECT_EQ(f->Pregled()->FieldByName("Ime")->AsString(), "Luka");
}

TEST_F(Djeca, TheParentMustExistAndANameIsUniqueWithinHimIgnoringCase)
{
    Otvori(0);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->spol.sifra->Text(), "1");
    EXPECT_TRUE(f->cbOsiguran->Checked());
    EXPECT_EQ(vcltest::FocusedControl(f), f->radnik.sifra);
    // From here each step mends the fault just reported, so the messages appear in turn: no
    // parent, unknown parent, no name, name taken, wrong sex.
    Odbijeno("Neispravan unos u polje šifra, niste upisali podatak", f->radnik.sifra);
    Upisi(f, "Sifra_radnika", "9");
    // An unknown code shows an empty name at once, before any save.
    EXPECT_EQ(f->radnik.naziv->Text(), "");
    Odbijeno("Djelatnik ne postoji u evidenciji", f->radnik.sifra);
    Upisi(f, "Sifra_radnika", "2");
    EXPECT_EQ(f->radnik.naziv->Text(), "Kovač Marija");
    Odbijeno("Neispravan unos, niste upisali podatak", f->Polje("Ime"));
    Upisi(f, "Ime", "PETRA");
    Odbijeno("Dijete za djelatnika je već evidentirano...", f->Polje("Ime"));
    Upisi(f, "Spol", "5");
    // Employee 1 has no Petra, so the name no longer clashes and the sex code 5 is what remains to
    // be refused.
    Upisi(f, "Sifra_radnika", "1");
    Odbijeno("Neispravan unos", f->spol.sifra);
    Upisi(f, "Spol", "2");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi)) << "the same name under another parent";
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("cfSifra_radnika")->AsString(), "1 Horvat Ivan");
    EXPECT_EQ(f->Pregled()->FieldByName("cfOsiguran")->AsString(), "DA");
}

TEST_F(Djeca, ASiblingsNameIsRefusedOnChangeAnotherDateIsNot)
{
    Otvori(2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_EQ(f->Stanje(), dsEdit);
    // The name stays Ana, so this save also shows that a child does not clash with its own row.
    Upisi(f, "Datum_rodjenja", "03.04.2015");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // Ana is the row being changed and Petra is her sibling, so the clash is with another row, in
    // another case.
    Upisi(f, "Ime", "petra");
    DialogScript script;
    OdgovoriPoruci(script, "Dijete za djelatnika je već evidentirano...", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsEdit);
}

}  // namespace

}  // namespace kontaro
