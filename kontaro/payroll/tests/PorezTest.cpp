// The tax tables: the brackets' number taken meanwhile fails the save with the
// next free one shown, the surtax's is replaced without a word; surtax names,
// municipalities and rates.
#include "kontaro/payroll/_3100200PorDohodak.h"
#include "kontaro/payroll/_3100300Prirez.h"
#include "kontaro/payroll/tests/PlacaTest.h"

namespace kontaro {

namespace {

// Rows can be written to the shared tables before a window opens or beside an open one, and the
// tests use both orders to see when the next number is worked out.
class Porez : public PlacaTest {
protected:
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value; the
    // test still has to stop on null itself.
    template <class F>
    F* Otvori(void (*opener)(const std::string&))
    {
        opener("meni");
        F* f = Aktivni<F>();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Razred(2, 2, 5, 25) is bracket 2, over 2 and up to 5, at a rate of 25; the flat amount stays
    // 0.
    static void Razred(int redBr, double preko, double doIznosa, double stopa)
    {
        TData d;
        DodajRed(d.taPorDohodak,
                 PutSkupne,
                 {{"RedBr", Variant(redBr)},
                  {"PrekoIznosa", Variant(preko)},
                  {"DoIznosa", Variant(doIznosa)},
                  {"Pausal", Variant(0.0)},
                  {"Stopa", Variant(stopa)},
                  {"StopaNaSve", Variant(false)}});
    }
    // The municipality is the 133 that PlacaTest seeds as "Zagreb", which is the name the browse
    // and the entry window are expected to show for it.
    static void Prirez(int sifra, const std::string& naziv, double stopa)
    {
        TData d;
        DodajRed(d.taPrirez,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Opcina", Variant(133)},
                  {"Stopa", Variant(stopa)}});
    }
    static void Odbijeno(TfmRegistar* f, const std::string& poruka, TWinControl* fokus)
    {
        DialogScript script;
        // The answer is queued before the click because the message comes up while the click is
        // being handled.
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        // Nothing pending means that the expected message did appear and took its answer.
        EXPECT_EQ(script.Pending(), 0u) << poruka;
        // Compared with dsBrowse and not with one editing state, so the helper serves refusals of
        // new records and of changed ones.
        EXPECT_NE(f->Stanje(), dsBrowse) << poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), fokus) << poruka;
    }
};

// Follows the number from an empty table, through a clash with a stored bracket, to a record saved
// under the number the window put in.
TEST_F(Porez, ABracketUnderATakenNumberIsRefusedWithTheNextShownAndTheSecondSaveStoresIt)
{
    auto* f = Otvori<Tfm3100200PorDohodak>(Pozovi3100200PorDohodak);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Porez na dohodak");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("RedBr")->Text(), "1");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("RedBr"));
    EXPECT_FALSE(f->Uredjivanje()->FieldByName("StopaNaSve")->AsBoolean());
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    // These rows arrive while the window is already open. The next entry offers 3, so the number
    // is worked out when the entry starts and not when the window opens.
    Razred(1, 0, 2, 15);
    Razred(2, 2, 5, 25);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("RedBr")->Text(), "3");
    // Typing 2 over the offered 3 stands for another workstation having stored that number in the
    // meantime.
    Upisi(f, "RedBr", "2");
    Upisi(f, "Stopa", "35");
    Odbijeno(f, "Redni broj već postoji...", f->Polje("RedBr"));
    EXPECT_EQ(f->Polje("RedBr")->Text(), "3") << "the next free number";
    // Nothing is typed again between the two saves: the refusal itself has replaced 2 by 3, and
    // this save keeps that number.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("RedBr")->AsInteger(), 3);
    EXPECT_EQ(f->Pregled()->FieldByName("cfStopaNasve")->AsString(), "NE");

    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // An emptied number on a stored record is refused as missing, and no new number is filled in
    // for it.
    Upisi(f, "RedBr", "");
    Odbijeno(f, "Neispravan unos u polje redni broj, niste upisali podatak", f->Polje("RedBr"));
}

TEST_F(Porez, ASurtaxUnderATakenCodeIsStoredUnderTheLastPlusOneWithoutAWord)
{
    // The codes 1 and 4 leave a gap on purpose: the window must offer 4 + 1 = 5, not the unused 2.
    // The rows go in before opening since the browse is checked first.
    Prirez(1, "Zagreb", 18);
    Prirez(4, "Velika Gorica", 12);
    auto* f = Otvori<Tfm3100300Prirez>(Pozovi3100300Prirez);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 1) << "the browse starts on the first";
    EXPECT_EQ(f->Pregled()->FieldByName("cfOpcina")->AsString(), "Zagreb");
    EXPECT_EQ(f->cbTrazi->Text(), "naziv");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "5");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    Upisi(f, "Sifra", "1");
    Upisi(f, "Naziv", "Samobor");
    Upisi(f, "Opcina", "133");
    EXPECT_EQ(f->opcina.naziv->Text(), "Zagreb");
    Upisi(f, "Stopa", "10");
    // No dialog script is set up here, as the save is expected to replace the taken 1 by 5 without
    // showing a message.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 5);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Samobor");
}

// One record goes through three refusals in turn. After each, the window still holds the other
// entries, so only the rejected field and the next one under test are typed again.
TEST_F(Porez, SurtaxNamesMunicipalitiesAndRatesAreChecked)
{
    Prirez(1, "Zagreb", 18);
    auto* f = Otvori<Tfm3100300Prirez>(Pozovi3100300Prirez);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Differs from the stored "Zagreb" only in case and must still count as a duplicate.
    Upisi(f, "Naziv", "ZAGREB");
    Upisi(f, "Opcina", "133");
    Upisi(f, "Stopa", "18");
    Odbijeno(f, "Naziv već postoji", f->Polje("Naziv"));
    Upisi(f, "Naziv", "Sesvete");
    Upisi(f, "Opcina", "999");
    // An unknown code empties the name beside it, so "Zagreb" from the earlier 133 does not stay
    // next to 999.
    EXPECT_EQ(f->opcina.naziv->Text(), "");
    Odbijeno(f, "Općina/grad nije evidentirana!", f->opcina.sifra);
    Upisi(f, "Opcina", "133");
    Upisi(f, "Stopa", "0");
    Odbijeno(f, "Stopa mora biti veća od nule!", f->Polje("Stopa"));
    // Typed with a decimal comma and expected to be stored as 12.5.
    Upisi(f, "Stopa", "12,5");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Stopa")->AsFloat(), 12.5);

    // Its own name in other letters' case is no duplicate.
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    // The clash is with the record being edited, so the duplicate check has to leave that record
    // out.
    Upisi(f, "Naziv", "ZAGREB");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "ZAGREB");
}

}  // namespace

}  // namespace kontaro
