// The jobs register: a taken code fails the save and is replaced, names are
// unique ignoring case, points must be above zero with three decimals at most.
#include "kontaro/payroll/_3000200Poslovi.h"
#include "kontaro/payroll/tests/PlacaTest.h"

namespace kontaro {

namespace {

// Drives the jobs register through its own buttons and fields and checks what a save refuses and
// what it stores. Tests that need existing jobs add them with Posao, then call Otvori, which sets
// f, the window that the helpers and checks work on. NoviPosao fills a new entry but leaves it
// unsaved, so a test can spoil one field before it clicks bbSpremi. An expected message is queued
// in a DialogScript ahead of that click, and a Pending() of zero shows that it came up.
class Poslovi : public PlacaTest {
protected:
    void Otvori()
    {
        Pozovi3000200Poslovi("meni");
        f = Aktivni<Tfm3000200Poslovi>();
        ASSERT_NE(f, nullptr);
    }
    // A new job typed whole.
    void NoviPosao(const std::string& naziv, const std::string& bodovi)
    {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        Upisi(f, "Naziv", naziv);
        Upisi(f, "Bodovi", bodovi);
        // Code 4 is a known qualification, shown in the browse as "KV Kvalificirani radnik"; code
        // 9 is refused below.
        Upisi(f, "Kvalifikacija", "4");
    }
    Tfm3000200Poslovi* f = nullptr;
};

TEST_F(Poslovi, ANewJobIsNumberedOneAndItsPointsMustBeAboveZero)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Popis poslova djelatnika");
    NoviPosao("Kuhar", "0");
    EXPECT_EQ(f->Polje("Sifra")->Text(), "1");
    DialogScript script;
    OdgovoriPoruci(script, "Broj bodova mora biti veći od nule!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Bodovi"));
    // Only the points change after the refusal, so the other fields must have kept their values.
    // The decimal comma is read back as 1.5.
    Upisi(f, "Bodovi", "1,5");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Bodovi")->AsFloat(), 1.5);
    EXPECT_EQ(f->Pregled()->FieldByName("cfKvalifikacija")->AsString(), "KV Kvalificirani radnik");
}

TEST_F(Poslovi, PointsTakeThreeDecimalsAndHoldersNone)
{
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Bodovi", "2,1254");
    EXPECT_EQ(f->Polje("Bodovi")->Text(), "2,125") << "a fourth decimal cannot be typed";
    // The comma itself is dropped while typing, so 3,5 becomes 35 and not 3.
    Upisi(f, "Broj_izvr", "3,5");
    EXPECT_EQ(f->Polje("Broj_izvr")->Text(), "35");
}

TEST_F(Poslovi, ATakenCodeFailsTheSaveTheFieldShowsTheNextAndTheNextSaveStoresIt)
{
    // The gap between 1 and 7 tells the rules apart: the largest code + 1 gives 8, the first free
    // code would give 2.
    Posao(1, "Kuhar");
    Posao(7, "Konobar");
    Otvori();
    NoviPosao("Čistačica", "1");
    Upisi(f, "Sifra", "1");
    DialogScript script;
    OdgovoriPoruci(script, "Neuspjelo spremanje, probajte ponovo spremiti podatke!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(f->Polje("Sifra")->Text(), "8") << "the largest code + 1";
    // No message is queued this time, since the replaced code has to pass as it stands.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 8);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Čistačica");
}

TEST_F(Poslovi, NamesAreUniqueIgnoringCaseAndAJobMayBeRenamedInCaseOnly)
{
    Posao(1, "Kuhar");
    Otvori();
    NoviPosao("KUHAR", "1");
    DialogScript script;
    OdgovoriPoruci(script, "Naziv već postoji", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    // Drops the refused entry, so that the change below starts from the browse.
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // The only clash is with the job's own row, which must not count as a duplicate.
    Upisi(f, "Naziv", "KUHAR");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "KUHAR");
}

TEST_F(Poslovi, AnUnknownQualificationIsRefused)
{
    Otvori();
    NoviPosao("Kuhar", "1");
    Upisi(f, "Kvalifikacija", "9");
    DialogScript script;
    OdgovoriPoruci(script, "Kvalifikacija nije evidentirana", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    // The focus goes to the code box of the lookup pair.
    EXPECT_EQ(vcltest::FocusedControl(f), f->kvalifikacija.sifra);
}

}  // namespace

}  // namespace kontaro
