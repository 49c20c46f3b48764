// Two real workstations on one business year's orders: while the other holds
// `_lockRob`, head and item saves and renumbering wait, say so and write
// nothing; an order the other holds in edit is neither changed ("Zapis je
// zaključan !") nor deleted here, its items kept.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/invoicing/tests/NarudzbeTest.h"

namespace kontaro {

namespace {

// The other workstation is a separate process, so the locks here are taken between real processes,
// not between two objects in one program.
class StaniceNarudzbi : public NarudzbeTest {
protected:
    void SetUp() override
    {
        NarudzbeTest::SetUp();
        // The hook is called while a lock is awaited, and counts the calls. It holds a pointer to
        // this fixture, so TearDown clears it before the object goes away.
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    void TearDown() override
    {
        CekanjeZakljucavanja = nullptr;
        NarudzbeTest::TearDown();
    }
    // The lock is held while the returned object lives, so tests open a block around it and leave
    // the block to free the lock.
    static Proces Brava() { return Proces({KONTARO_STANICA, "zakljucaj", PutGodine, "_lockRob", "60000"}); }
    // Starts at 0 for each test, since the fixture is built anew.
    int cekanja_ = 0;
    const std::string zakljucavanje_ = "Neuspjelo zaključavanje datoteke, probajte ponovo!";
};

TEST_F(StaniceNarudzbi, SavesAndRenumberingWaitOnTheStockLockAndWriteNothing)
{
    Narudzba(2003, 1);
    StavkaNarudzbe(2003, 1, 1, 1, 2, Variant(3.0));
    // Number 3 after 1 leaves a gap, so renumbering has something to change: 1, 3 becomes 1, 2.
    StavkaNarudzbe(2003, 1, 3, 2, 1, Variant(5.0));
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f->deVeza, "Ponuda 17");
    {
        Proces druga = Brava();
        // The other process reports once it has the lock. Pressing the button before this line
        // arrives would be a race that the save might win.
        ASSERT_EQ(druga.Red(), "zakljucano");
        DialogScript script;
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(script.Pending(), 0u);
        // The save went through nine waits before it gave up and showed the message.
        EXPECT_EQ(cekanja_, 9);
        EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kIzmjenaGlave) << "the head stays as typed";
        TTable* t = Tablica("taNaru");
        EXPECT_EQ(t->FieldByName("Veza")->AsString(), "");
    }
    {
        // The other process ended with its block. The head is still in edit with its typed text,
        // so pressing the same button again is enough.
        DialogScript tiho;
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(tiho.Pending(), 0u);
    }
    ASSERT_EQ(f->Mod(), Tfm2500200Narudzbe::kPregledStavaka);
    EXPECT_EQ(Tablica("taNaru")->FieldByName("Veza")->AsString(), "Ponuda 17") << "free again: stored";
    {
        Proces druga = Brava();
        ASSERT_EQ(druga.Red(), "zakljucano");
        // Starting an item works under the lock; only saving it has to wait.
        ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
        Upisi(f->deSifra, "2");
        Upisi(f->deKolicina, "4");
        DialogScript script;
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        // The second answer is meant for the renumbering. Cancelling the item brings up no
        // message, so it takes none.
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
        ASSERT_TRUE(vcltest::Click(f->bbRenumStavaka));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(Tablica("taNaruSt")->RecordCount(), 2) << "no item stored";
        EXPECT_EQ(Redbrojevi(2003, 1), (std::vector<int>{1, 3})) << "nothing renumbered";
    }
    ASSERT_TRUE(vcltest::Click(f->bbRenumStavaka));
    EXPECT_EQ(Redbrojevi(2003, 1), (std::vector<int>{1, 2}));
}

TEST_F(StaniceNarudzbi, AnOrderHeldAtTheOtherIsNeitherChangedNorDeletedHere)
{
    Narudzba(2003, 1);
    StavkaNarudzbe(2003, 1, 1, 1, 2, Variant(3.0));
    StavkaNarudzbe(2003, 1, 2, 2, 1, Variant(5.0));
    // This process holds one record, order 1 of 2003, in edit and not the `_lockRob` lock, so the
    // refusals below come from the record itself.
    Proces druga({KONTARO_STANICA, "uredi", PutGodine, "naru", "Godina", "2003", "Broj", "1"});
    ASSERT_EQ(druga.Red(), "uredjuje");
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Zapis je zaključan !", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kPregled);
    {
        DialogScript script;
        // Two messages in a row: the question, answered with 2 to delete, and then the refusal,
        // because the head cannot be removed.
        OdgovoriPoruci(script, "Brisanje tekuće narudžbe sa stavkama?!", 2);
        OdgovoriPoruci(script, "Ne može se obrisati zapis!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Tablica("taNaru")->RecordCount(), 1);
    EXPECT_EQ(Tablica("taNaruSt")->RecordCount(), 2) << "all or nothing: the items stay with their head";
    // Ending the other process frees the record, so the same deletion now needs one answer and
    // goes through.
    EXPECT_EQ(druga.Zavrsi(), 0);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekuće narudžbe sa stavkama?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Tablica("taNaru")->RecordCount(), 0);
    EXPECT_EQ(Tablica("taNaruSt")->RecordCount(), 0);
}

}  // namespace

}  // namespace kontaro
