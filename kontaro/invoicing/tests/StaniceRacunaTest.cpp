// Two real workstations on one business year: an invoice the other holds is
// neither changed nor deleted here; while the other holds the stock lock or
// the VAT books' lock, leaving the items writes no delivery note or book row
// and the items stay open; two invoices started with one number end distinct.
// A pro-forma's transfer waits on the invoices' and the books' locks, writes
// nothing when it cannot have them or its pro-forma, and takes the number the
// other workstation left free.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/invoicing/tests/RacuniTest.h"

#include <chrono>
#include <thread>

namespace kontaro {

namespace {

class StaniceRacuna : public RacuniTest {
protected:
    void SetUp() override
    {
        RacuniTest::SetUp();
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    void TearDown() override
    {
        CekanjeZakljucavanja = nullptr;
        RacuniTest::TearDown();
    }
    static std::vector<std::string> Pomocnik(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), KONTARO_STANICA);
        return argumenti;
    }
    int cekanja_ = 0;
    const std::string zakljucavanje_ = "Neuspjelo zaključavanje datoteke, probajte ponovo!";
};

TEST_F(StaniceRacuna, AnInvoiceHeldAtTheOtherIsNeitherChangedNorDeletedHere)
{
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 1, 10, 0);
    Proces druga(Pomocnik({"uredi", PutGodine, "irnv", "Godina", "2003", "Broj", "1"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    Tfm2500300RacuniVP* f = Otvori();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Zapis je zaključan !", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregled);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg računa?!", 2);
        OdgovoriPoruci(script, "Ne može se obrisati zapis!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 1);
    EXPECT_EQ(Tablica("taIrnvSt")->RecordCount(), 1) << "all or nothing: the items stay with their head";
}

TEST_F(StaniceRacuna, TheNoteWaitsOnTheStockLockAndTheBookRowOnTheBooksLock)
{
    Prekidac("automatska_otpremnica", 1);
    Artikl(1, "Čavao");
    Zaliha(1, 6, 40);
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
    {
        Proces druga(Pomocnik({"zakljucaj", PutGodine, "_lockRob", "4000"}));
        ASSERT_EQ(druga.Red(), "zakljucano");
        DialogScript script;
        OdgovoriPoruci(script, "Automatska izrada otpremnice!?", 1);
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(cekanja_, 9);
        EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);
        EXPECT_EQ(Tablica("taDnerob")->RecordCount(), 0);
        EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    }
    {
        Proces druga(Pomocnik({"zakljucaj", PutGodine, "_lockPorev", "4000"}));
        ASSERT_EQ(druga.Red(), "zakljucano");
        DialogScript script;
        OdgovoriPoruci(script, "Automatska izrada otpremnice!?", 3);
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka) << "no note made: leaving can be tried again";
        EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    }
    DialogScript script;
    OdgovoriPoruci(script, "Automatska izrada otpremnice!?", 3);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregled);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 1) << "the lock free again, the row is written";
}

TEST_F(StaniceRacuna, TwoInvoicesStartedWithOneNumberEndDistinct)
{
    Racun(2003, 1);
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    ASSERT_EQ(Broj(f->Glava(), "Broj"), 2);
    Racun(2003, 2);  // the other workstation saves its invoice 2 first
    f->Glava()->FieldByName("Partner")->SetAsInteger(100);
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 3);
    TTable* t = Tablica("taIrnv");
    t->SetIndexName("god_broj");
    t->Last();
    EXPECT_EQ(Broj(t, "Broj"), 3);
    EXPECT_EQ(t->RecordCount(), 3);
}

TEST_F(StaniceRacuna, ATransferWaitsOnBothLocksAndWithoutThemOrItsProFormaWritesNothing)
{
    PripremiPredracune();
    Predracun(2003, 1);
    Stavka(2003, 1, 1, 1, 2, 10, 5, 0, 22, "taPredSt");
    Tfm2500400Predracuni* f = OtvoriPredracune();
    ASSERT_NE(f, nullptr);
    const char* neuspjeh = "Neuspješan ili djelomičan prijenos!";
    for (const char* brava : {"_lockFakt", "_lockPorev"}) {
        SCOPED_TRACE(brava);
        cekanja_ = 0;
        Proces druga(Pomocnik({"zakljucaj", PutGodine, brava, "4000"}));
        ASSERT_EQ(druga.Red(), "zakljucano");
        Prenesi(f, "20.03.2003", {zakljucavanje_, neuspjeh});
        EXPECT_GT(cekanja_, 0) << "it waited before it gave up";
        EXPECT_TRUE(IzabranaVrijednost.IsNull());
        EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 0);
        EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    }
    {
        // the pro-forma held at the other: its status cannot be written, so neither is the invoice
        Proces druga(Pomocnik({"uredi", PutGodine, "pred", "Godina", "2003", "Broj", "1"}));
        ASSERT_EQ(druga.Red(), "uredjuje");
        Prenesi(f, "20.03.2003", {neuspjeh});
        EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 0) << "head, items, status and book row: all or nothing";
        EXPECT_EQ(Tablica("taIrnvSt")->RecordCount(), 0);
        EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    }
    EXPECT_TRUE(Tablica("taPred")->FieldByName("Status_pred")->IsNull()) << "still active";
    {
        // a lock the other lets go of within the retries: the transfer waits and goes on
        cekanja_ = 0;
        CekanjeZakljucavanja = [this](int) {
            ++cekanja_;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        };
        Proces druga(Pomocnik({"zakljucaj", PutGodine, "_lockFakt", "300"}));
        ASSERT_EQ(druga.Red(), "zakljucano");
        Prenesi(f, "20.03.2003", {"Kreiran je račun 2003/1"});
        EXPECT_GT(cekanja_, 0);
    }
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 1);
    EXPECT_EQ(Tablica("taIrnvSt")->RecordCount(), 1);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 1);
}

TEST_F(StaniceRacuna, WhileTheOtherTransfersAnInvoiceSaveHereWaitsAndGivesTheLockMessage)
{
    Racun(2003, 1);
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    f->Glava()->FieldByName("Partner")->SetAsInteger(100);
    // the other workstation's transfer holds the invoices' and the books' locks, in this order
    Proces fakt(Pomocnik({"zakljucaj", PutGodine, "_lockFakt", "4000"}));
    ASSERT_EQ(fakt.Red(), "zakljucano");
    Proces porev(Pomocnik({"zakljucaj", PutGodine, "_lockPorev", "4000"}));
    ASSERT_EQ(porev.Red(), "zakljucano");
    DialogScript script;
    OdgovoriPoruci(script, zakljucavanje_, 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(cekanja_, 9) << "it waited through every retry";
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosGlave) << "the head stays to be saved again";
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 1);
}

TEST_F(StaniceRacuna, TwoTransfersNeverTakeOneNumber)
{
    PripremiPredracune();
    Racun(2003, 1);
    Predracun(2003, 1);
    Predracun(2003, 2);
    Tfm2500400Predracuni* f = OtvoriPredracune();
    ASSERT_NE(f, nullptr);
    Racun(2003, 2);  // the other workstation's transfer made invoice 2 after this window opened
    ASSERT_TRUE(f->Glave()->Locate("Broj", {Variant(1)}));
    Prenesi(f, "20.03.2003", {"Račun nema iznosa!", "Kreiran je račun 2003/3"});
    Racun(2004, 1);  // and one of the next year: the table's last is 2004/1, 2003/2 is taken
    ASSERT_TRUE(f->Glave()->Locate("Broj", {Variant(2)}));
    Prenesi(f, "21.03.2003", {"Račun nema iznosa!", "Kreiran je račun 2003/4"});
    TTable* t = Tablica("taIrnv");
    EXPECT_EQ(t->RecordCount(), 5);
}

}  // namespace

}  // namespace kontaro
