// Two real workstations on the payroll registers: while the other holds the
// payroll lock of the firm or the shared registers' lock, a save here waits
// through the retries, says so and stores nothing, and goes through once the
// lock is free; a work type the other edits is locked here.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/payroll/_3100100Razdoblja.h"
#include "kontaro/payroll/_3100200PorDohodak.h"
#include "kontaro/payroll/_3100300Prirez.h"
#include "kontaro/payroll/_3100400Doprinosi.h"
#include "kontaro/payroll/_3100500VrsteRada.h"
#include "kontaro/payroll/_3100600Zavisnosti.h"
#include "kontaro/payroll/tests/PlacaTest.h"

#include "platform/base/Errors.h"

namespace kontaro {

namespace {

const char* const kZakljucavanje = "Neuspjelo zaključavanje datoteke, probajte ponovo!";

// The other workstation is a separate process, so the locks are contested between two programs.
// Each test waits for a line from that process before acting, and waits for its end before
// expecting the lock to be free.
class StaniceRegistriPlace : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        Vrijednost("tip_doprinosa", 1, "Doprinos iz plaće");
        Vrijednost("skupina_rada", 1, "Plaća");
        Vrijednost("tip_rada", 1, "Bruto plaća");
        Vrijednost("tip_obracuna", 53, "Unos iznosa");
        // This period and the work type below are the rows present from the start, and the record
        // counts in the tests include them.
        Razdoblje("20240101", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
        VrstaRada(15, "Naknada za čekanje");
        // Counts the waits of this process only; the other process has its own hook.
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    // Puts the helper program in front of its arguments, giving the full command line that Proces
    // starts: first the program, then for example "zakljucaj", the directory and the lock table.
    static std::vector<std::string> Pomocnik(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), KONTARO_STANICA);
        return argumenti;
    }
    template <class F>
    F* Otvori(void (*opener)(const std::string&))
    {
        opener("meni");
        return Aktivni<F>();
    }
    // A new record typed whole in a register, not saved yet.
    TfmRegistar* Upisan(TfmRegistar* r, std::initializer_list<std::pair<const char*, const char*>> polja)
    {
        // An EXPECT because the function returns a value; a failed click is reported and the
        // typing is still tried.
        EXPECT_TRUE(vcltest::Click(r->bbUnos));
        for (const auto& [polje, tekst] : polja) Upisi(r, polje, tekst);
        return r;
    }
    int cekanja_ = 0;
};

TEST_F(StaniceRegistriPlace, WhileTheOtherHoldsTheFirmsPayrollLockAPeriodWaitsAndIsNotStored)
{
    Proces druga(Pomocnik({"zakljucaj", PutSkupnePar, "_lockOp", "3000"}));
    // The line is read before anything is saved, so the lock is surely held by then and the save
    // cannot win a race for it.
    ASSERT_EQ(druga.Red(), "zakljucano");
    auto* f = Otvori<Tfm3100100Razdoblja>(Pozovi3100100Razdoblja);
    ASSERT_NE(f, nullptr);
    // Nothing is typed: the values the window offers for a new period are enough, as the second
    // save shows by going through.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    DialogScript script;
    OdgovoriPoruci(script, kZakljucavanje, 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(cekanja_, 9);
    // The failed save keeps the record in entry, so it can be saved again without typing. The
    // count stays at the 1 period from SetUp and becomes 2 after the second save.
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    // Waits until the other process has ended, after which its lock is gone.
    EXPECT_EQ(druga.Zavrsi(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);
}

TEST_F(StaniceRegistriPlace, WhileTheOtherHoldsTheSharedLockNoSharedRegisterStoresARow)
{
    Proces druga(Pomocnik({"zakljucaj", PutSkupne, "_lockSkupne", "4000"}));
    ASSERT_EQ(druga.Red(), "zakljucano");
    // All the records are typed before the first save, while the lock is held, so typing needs no
    // lock. The order matters further down: index 3 is the work types' register.
    std::vector<TfmRegistar*> registri = {
        Upisan(Otvori<Tfm3100200PorDohodak>(Pozovi3100200PorDohodak), {{"Stopa", "20"}}),
        Upisan(Otvori<Tfm3100300Prirez>(Pozovi3100300Prirez),
               {{"Naziv", "Zagreb"}, {"Opcina", "133"}, {"Stopa", "18"}}),
        Upisan(Otvori<Tfm3100400Doprinosi>(Pozovi3100400Doprinosi),
               {{"Naziv", "Mirovinsko"}, {"Tip_doprinosa", "1"}, {"Skupina_rada", "1"}, {"Stopa", "20"}}),
        Upisan(Otvori<Tfm3100500VrsteRada>(Pozovi3100500VrsteRada),
               {{"Naziv", "Terenski dodatak"}, {"Tip_rada", "1"}, {"Skupina_rada", "1"}, {"Tip_obracuna", "53"}}),
    };
    auto* zavisnosti = Otvori<Tfm3100600Zavisnosti>(Pozovi3100600Zavisnosti);
    ASSERT_NE(zavisnosti, nullptr);

    DialogScript script;
    for (TfmRegistar* r : registri) {
        // Reset for each register, so that 9 waits are proved for each one and not just for their
        // sum.
        cekanja_ = 0;
        OdgovoriPoruci(script, kZakljucavanje, 1);
        ASSERT_TRUE(vcltest::Click(r->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << r->Caption();
        EXPECT_EQ(cekanja_, 9) << r->Caption();
        EXPECT_EQ(r->Stanje(), dsInsert) << r->Caption();
    }
    cekanja_ = 0;
    // The dependencies are edited in a grid, without entry and save buttons, so the test goes
    // through the navigator.
    zavisnosti->DBNavigator1->BtnClick(nbInsert);
    zavisnosti->Zavisnosti()->FieldByName("Godine")->SetAsInteger(15);
    OdgovoriPoruci(script, kZakljucavanje, 1);
    // Here the failed lock shows as EAbort from the post, where the registers above simply stay in
    // entry.
    EXPECT_THROW(zavisnosti->DBNavigator1->BtnClick(nbPost), EAbort);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(cekanja_, 9);
    EXPECT_EQ(zavisnosti->Zavisnosti()->State(), dsInsert) << "the row stays typed";
    EXPECT_EQ(druga.Zavrsi(), 0);

    for (TfmRegistar* r : registri) {
        ASSERT_TRUE(vcltest::Click(r->bbSpremi));
        EXPECT_EQ(r->Stanje(), dsBrowse) << r->Caption();
        // The work types hold the row from SetUp and the new one, 1 + 1 = 2; the other three
        // tables were empty and hold 1.
        EXPECT_EQ(r->Pregled()->RecordCount(), r == registri[3] ? 2 : 1) << r->Caption();
    }
    // Posts the row typed before the refusal, with 15 still in Godine; cfGodine then shows the
    // name of work type 15.
    zavisnosti->DBNavigator1->BtnClick(nbPost);
    EXPECT_EQ(zavisnosti->Zavisnosti()->State(), dsBrowse);
    EXPECT_EQ(zavisnosti->Zavisnosti()->FieldByName("cfGodine")->AsString(), "Naknada za čekanje");

    // The grid let its lock go after the post: another workstation takes it at once.
    Proces treca(Pomocnik({"zakljucaj", PutSkupne, "_lockSkupne", "10"}));
    // The third process reports the lock only once it has it, so this line shows that the grid's
    // post released it.
    EXPECT_EQ(treca.Red(), "zakljucano");
    EXPECT_EQ(treca.Zavrsi(), 0);
}

// The lock here is on a single record, taken when editing starts, and not the shared lock table
// that the saves above wait for.
TEST_F(StaniceRegistriPlace, AWorkTypeTheOtherEditsIsLockedHere)
{
    // The arguments name the directory, the table, the key field and the key, so the other process
    // edits work type 15, the only row in the table and thus the one the window stands on.
    Proces druga(Pomocnik({"uredi", PutSkupne, "VrsteRada", "Sifra", "15"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    auto* f = Otvori<Tfm3100500VrsteRada>(Pozovi3100500VrsteRada);
    ASSERT_NE(f, nullptr);
    DialogScript script;
    OdgovoriPoruci(script, "Zapis je zaključan od strane drugog korisnika, probajte ponovo!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(script.Pending(), 0u);
    // The refused edit leaves the window browsing, so the same button can be pressed again once
    // the other process has ended.
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(druga.Zavrsi(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), dsEdit) << "free again";
}

}  // namespace

}  // namespace kontaro
