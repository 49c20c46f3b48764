// Two real workstations and the renumbering of a VAT book: while the other
// renumbers under `_lockPorev`, a book row saved here and an invoice's VAT-book
// row wait for the lock and then say so; once the run is over both go through,
// numbered after the new numbers.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/invoicing/_3200100Ira.h"
#include "kontaro/invoicing/tests/RacuniTest.h"

namespace kontaro {

namespace {

// Sets a second process, which takes the lock and then pauses, against windows here that want to
// write into taIra. Both tests take the same path: read the child's `zakljucano`, click, expect
// the lock message after nine waits and an unchanged book, send `dalje`, collect the child's count
// and exit code, then repeat the click. The same window is used throughout, so the tests also show
// that a refused write can simply be tried again.
class RenumeracijaStanice : public RacuniTest {
protected:
    void SetUp() override
    {
        RacuniTest::SetUp();
        // The hook only counts the waits and does not sleep. It captures `this`, so TearDown has
        // to clear it before the fixture is gone.
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
        // The numbers have a gap and a duplicate, so 2, 7, 7 cannot be taken for the renumbered 1,
        // 2, 3.
        for (int redbr : {2, 7, 7}) Red("taIra", PutGodine, {{"Tip", Variant(1)}, {"Redbr", Variant(redbr)}});
    }
    void TearDown() override
    {
        CekanjeZakljucavanja = nullptr;
        // A test may end with a window still in entry, for instance after a failed ASSERT, so the
        // datasets of both window types are handed to Prekini before the base class tears down.
        ZatvoriProzore([](TCustomForm* f) {
            if (auto* k = dynamic_cast<TfmKnjigaPdv*>(f)) Prekini({k->Uredjivanje()});
            if (auto* r = dynamic_cast<Tfm2500300RacuniVP*>(f)) Prekini({r->Stavka(), r->Glava()});
        });
        RacuniTest::TearDown();
    }
    // Reads the whole book through the tip_redbr index, so the numbers come in book order, not in
    // order of writing, and duplicates stay visible.
    std::vector<int> Brojevi()
    {
        TTable* t = Tablica("taIra");
        t->SetIndexName("tip_redbr");
        std::vector<int> b;
        for (t->First(); !t->Eof(); t->Next()) b.push_back(Broj(t, "Redbr"));
        return b;
    }
    int cekanja_ = 0;
    const std::string zakljucavanje_ = "Neuspjelo zaključavanje datoteke, probajte ponovo!";
};

TEST_F(RenumeracijaStanice, ABookRowSavedWhileTheOtherRenumbersWaitsThenGivesTheLockMessage)
{
    Proces druga({KONTARO_RENUMERACIJA, PutGodine, "ira", "1", "1"});
    // Reading this line is what orders the two processes: without it the save below could run
    // before the child has the lock.
    ASSERT_EQ(druga.Red(), "zakljucano");

    Pozovi3200100Ira(1, "meni");
    auto* f = dynamic_cast<TfmKnjigaPdv*>(FormaKlase("Tfm3200100Ira"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f->Polje("Brojrn"), "45");
    Upisi(f->Polje("Naziv"), "Kupac");
    Upisi(f->Polje("IznosRn"), "10");
    Upisi(f->Polje("Nepodl"), "10");
    {
        DialogScript script;
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(cekanja_, 9) << "it tried again and again before it gave up";
    EXPECT_EQ(f->Stanje(), dsInsert) << "the row stays typed";
    EXPECT_EQ(Brojevi(), (std::vector<int>{2, 7, 7}));

    // The child goes on only when told to, so the checks above cannot race with its writes. It
    // reports the three rows from SetUp, and its exit is awaited before the book is read again.
    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "renumerirano 3");
    EXPECT_EQ(druga.Zavrsi(), 0);
    EXPECT_EQ(Brojevi(), (std::vector<int>{1, 2, 3}));

    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Brojevi(), (std::vector<int>{1, 2, 3, 4})) << "the row takes the last + 1 of the new numbers";
}

TEST_F(RenumeracijaStanice, AnInvoicesBookRowWaitsForTheRenumberingAndIsWrittenAfterIt)
{
    Artikl(1, "Čavao", 2);
    Racun(2003, 1);
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    f->Glava()->FieldByName("Partner")->SetAsInteger(100);
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosStavke);
    Upisi(f->deSifra, "1");
    Upisi(f->deKolicina, "2");
    Upisi(f->edPc2, "61");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);

    // Started only after the head and the item are saved, so leaving the items is the one step
    // that meets the lock.
    Proces druga({KONTARO_RENUMERACIJA, PutGodine, "ira", "1", "0"});
    ASSERT_EQ(druga.Red(), "zakljucano");
    {
        DialogScript script;
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(cekanja_, 9);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 3) << "no row while the other renumbers";
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);

    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "renumerirano 3");
    EXPECT_EQ(druga.Zavrsi(), 0);
    DialogScript script;
    // The refused exit left the window in kPregledStavaka, so the same button can be clicked
    // again, and now it writes the row as number 4.
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregled);
    EXPECT_EQ(Brojevi(), (std::vector<int>{1, 2, 3, 4})) << "the invoice's row after the renumbered ones";
}

}  // namespace

}  // namespace kontaro
