// Two real workstations on one firm: the other's hold of the staff lock table
// makes a save wait through the retries and store nothing, and an employee
// it edits is locked here.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/payroll/_3000100Radnici.h"
#include "kontaro/payroll/_3000200Poslovi.h"
#include "kontaro/payroll/tests/PlacaTest.h"

namespace kontaro {

namespace {

// Adds one stored job and one stored employee to the payroll fixture, so that a test has a record
// to edit at once, and counts the lock waits in `cekanja_` through the wait hook.
class Stanice : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        Posao(1, "Kuhar");
        Radnik(1, "Horvat", "Ivan");
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    static std::vector<std::string> Pomocnik(std::vector<std::string> argumenti)
    {
        // The helper program's path goes in front of its arguments, because Proces is given the
        // whole command line as one list.
        argumenti.insert(argumenti.begin(), KONTARO_STANICA);
        return argumenti;
    }
    int cekanja_ = 0;
};

TEST_F(Stanice, WhileTheOtherHoldsTheStaffLockEverySaveWaitsAndStoresNothing)
{
    // The hold has to outlast the waits of both saves in the loop; with a shorter one the second
    // save would find the lock free and store its record.
    Proces druga(Pomocnik({"zakljucaj", PutSkupnePar, "_lockSkupnePar", "1500"}));
    // The helper's line is read before anything is saved, so the lock is surely held by then.
    ASSERT_EQ(druga.Red(), "zakljucano");

    Pozovi3000200Poslovi("meni");
    auto* poslovi = Aktivni<Tfm3000200Poslovi>();
    ASSERT_NE(poslovi, nullptr);
    ASSERT_TRUE(vcltest::Click(poslovi->bbUnos));
    Upisi(poslovi, "Naziv", "Konobar");
    Upisi(poslovi, "Bodovi", "2");
    Upisi(poslovi, "Kvalifikacija", "4");
    Pozovi3000100Radnici("meni");
    auto* radnici = Aktivni<Tfm3000100Radnici>();
    ASSERT_NE(radnici, nullptr);
    ASSERT_TRUE(vcltest::Click(radnici->bbIzmjena));
    ASSERT_EQ(radnici->Stanje(), dsEdit);
    Upisi(radnici, "Titula", "dr.");

    DialogScript script;
    for (TfmRegistar* r : std::initializer_list<TfmRegistar*>{poslovi, radnici}) {
        // Both saves count into the same field, so it starts again from zero for each form; nine
        // waits are expected per save.
        cekanja_ = 0;
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        ASSERT_TRUE(vcltest::Click(r->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(cekanja_, 9) << r->Caption();
        EXPECT_NE(r->Stanje(), dsBrowse) << "the record stays in entry";
    }
    EXPECT_EQ(poslovi->Pregled()->RecordCount(), 1);
    // Once the helper has ended the lock is free, and the entries still standing in the two forms
    // are saved without being typed again.
    EXPECT_EQ(druga.Zavrsi(), 0);

    for (TfmRegistar* r : std::initializer_list<TfmRegistar*>{poslovi, radnici}) {
        ASSERT_TRUE(vcltest::Click(r->bbSpremi));
        EXPECT_EQ(r->Stanje(), dsBrowse) << r->Caption();
    }
    EXPECT_EQ(poslovi->Pregled()->RecordCount(), 2);
    EXPECT_EQ(radnici->Pregled()->FieldByName("Titula")->AsString(), "dr.");
}

TEST_F(Stanice, AnEmployeeTheOtherEditsIsLockedHere)
{
    // The helper edits the row of `radnici` whose `Sifra` is 1, the employee stored by SetUp.
    Proces druga(Pomocnik({"uredi", PutSkupnePar, "radnici", "Sifra", "1"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    Pozovi3000100Radnici("meni");
    auto* f = Aktivni<Tfm3000100Radnici>();
    ASSERT_NE(f, nullptr);
    DialogScript script;
    OdgovoriPoruci(script, "Zapis je zaključan !", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(druga.Zavrsi(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), dsEdit) << "free again";
}

}  // namespace

}  // namespace kontaro
