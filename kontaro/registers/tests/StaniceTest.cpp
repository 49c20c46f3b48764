// Two real workstations on one shared directory: the other one's save lock
// makes a value save and a switch choice wait through the retries and change
// nothing; a value it edits is locked here.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/registers/_0001700Vri_sif.h"
#include "kontaro/registers/_0004300Prekid.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/win/VirtualKeys.h"

namespace kontaro {

namespace {

// The second workstation is a real helper process working on the same PutSkupne directory, while
// this process drives the windows. Each test starts the helper, reads its first line to know that
// the lock is held, and only then opens a window. The waits between lock attempts are counted
// instead of slept through, so the tests stay quick.
class Stanice : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        DodajPopis({.sifrarnik = "valuta", .naziv = "Popis valuta"});
        DodajVrijednost("valuta", 1, "EUR");
        TData d;
        // The switch starts at 1 and has the values 0, 1 and 2 to choose from.
        DodajRed(d.taPrekid,
                 PutSkupne,
                 {{"Prekidac", Variant("zvuk_u_programu")}, {"Sifra", Variant(1)}, {"Grupa", Variant("sist")}});
        for (int i = 0; i < 3; ++i)
            DodajRed(d.taVri_prekid,
                     PutSkupne,
                     {{"Prekidac", Variant("zvuk_u_programu")},
                      {"Sifra", Variant(i)},
                      {"vrijednost", Variant(std::to_string(i))}});
        // This hook replaces the real pause. It checks that each wait asks for 500 ms and counts
        // it, so nine waits stand for 4.5 seconds that nobody has to sit through.
        CekanjeZakljucavanja = [this](int ms) {
            EXPECT_EQ(ms, 500);
            ++cekanja_;
        };
    }
    std::vector<std::string> Pomocnik(std::vector<std::string> argumenti)
    {
        // The program's path must come first, ahead of its arguments.
        argumenti.insert(argumenti.begin(), KONTARO_STANICA);
        return argumenti;
    }
    int cekanja_ = 0;
};

TEST_F(Stanice, WhileTheOtherHoldsTheSaveLockSavesWaitAndChangeNothing)
{
    Proces druga(Pomocnik({"zakljucaj", PutSkupne, "_lockSkupne", "60000"}));
    // Reading this line blocks until the helper reports, so the save below can't run before the
    // lock is taken.
    ASSERT_EQ(druga.Red(), "zakljucano");

    Pozovi0001700Vri_sif("valuta", "meni");
    auto* f = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    vcltest::TypeText("USD");
    DialogScript script;
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(cekanja_, 9) << "nine attempts, each waited for";
    EXPECT_EQ(f->Stanje(), dsInsert) << "the value stays in entry";
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    // The counter starts again, so the nine below belong to the switch window alone.
    cekanja_ = 0;
    Pozovi0004300Prekid("sist", "Sistemski prekidači");
    auto* p = dynamic_cast<Tfm0004300Prekid*>(Screen->ActiveForm());
    ASSERT_NE(p, nullptr);
    NacinZvuka = 1;
    // The last value is not the current 1, so a choice that got through would show in the checks
    // below.
    p->Vrijednosti()->Last();
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
    ASSERT_TRUE(vcltest::Click(p->DBGrid2));
    vcltest::PressKey(VK_RETURN, {}, p->DBGrid2);
    EXPECT_EQ(cekanja_, 9);
    // Both copies must still be 1: the one stored in the table and the global the running program
    // uses.
    EXPECT_EQ(CitajPrekidac("zvuk_u_programu", "broj").AsInteger(), 1);
    EXPECT_EQ(NacinZvuka, 1);
    EXPECT_EQ(script.Pending(), 0u);
    NacinZvuka = 0;
}

TEST_F(Stanice, AValueEditedAtTheOtherWorkstationIsLockedHere)
{
    // The helper edits the row with Sifrarnik valuta and Sifra 1, which is the only value in the
    // list and so the one the window stands on.
    Proces druga(Pomocnik({"uredi", PutSkupne, "vri_sif.db", "Sifrarnik", "valuta", "Sifra", "1"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    Pozovi0001700Vri_sif("valuta", "meni");
    auto* f = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    DialogScript script;
    OdgovoriPoruci(script, "Zapis je zaključan !", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Pending(), 0u);
    // Zavrsi ends the helper and returns its exit code. The record lock goes with it, which lets
    // the same click succeed next.
    EXPECT_EQ(druga.Zavrsi(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena)) << "free again once the other one lets go";
    EXPECT_EQ(f->Stanje(), dsEdit);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

}  // namespace

}  // namespace kontaro
