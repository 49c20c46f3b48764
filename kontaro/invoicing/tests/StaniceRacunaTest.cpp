// Two real workstations on one business year: an invoice the other holds is
// neither changed nor deleted here; while the other holds the stock lock or
// the VAT books' lock, leaving the items writes no delivery note or book row
// and the items stay open; two invoices started with one number end distinct.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/invoicing/tests/RacuniTest.h"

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

}  // namespace

}  // namespace kontaro
