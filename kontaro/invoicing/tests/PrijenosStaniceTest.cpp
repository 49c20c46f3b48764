// Two real workstations and the posting into the customer subledger: while
// the other posts, an invoice saved here waits for the invoices' lock and
// then says so, and the other's posting goes on; while the other holds the
// subledger's lock, a posting here writes nothing and says it failed.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/invoicing/tests/PrijenosTest.h"

namespace kontaro {

namespace {

class PrijenosStanice : public PrijenosTest {
protected:
    void SetUp() override
    {
        PrijenosTest::SetUp();
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    void TearDown() override
    {
        CekanjeZakljucavanja = nullptr;
        PrijenosTest::TearDown();
    }
    int cekanja_ = 0;
    const std::string zakljucavanje_ = "Neuspjelo zaključavanje datoteke, probajte ponovo!";
};

TEST_F(PrijenosStanice, AnInvoiceSavedWhileTheOtherPostsWaitsThenGivesTheLockMessage)
{
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 2, 10, 0);
    Proces druga({KONTARO_PRIJENOS, PutSkupne, PutSkupnePar, PutGodine, TekucaGodina});
    ASSERT_EQ(druga.Red(), "zakljucano");

    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    f->Glava()->FieldByName("Partner")->SetAsInteger(100);
    {
        DialogScript script;
        OdgovoriPoruci(script, zakljucavanje_, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(cekanja_, 9) << "it tried again and again before it gave up";
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 1) << "nothing saved while the posting runs";

    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "proknjizeno 1");
    EXPECT_EQ(druga.Zavrsi(), 0);
    TTable* dnekup = Tablica("taDneKup");
    ASSERT_EQ(dnekup->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(dnekup->FieldByName("Iznos")->AsFloat(), 24.4);
    EXPECT_EQ(Linije().size(), 3u);

    // The locks free again, the same save goes through.
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 2);
}

TEST_F(PrijenosStanice, APostingWhileTheOtherHoldsTheSubledgerWritesNothingAndSaysItFailed)
{
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 2, 10, 0);
    Proces druga({KONTARO_STANICA, "zakljucaj", PutGodine, "_lockKup", "4000"});
    ASSERT_EQ(druga.Red(), "zakljucano");
    Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
    f->rgKriterij->SelectItem(2);
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa računa u saldakonti!?", 2);
    OdgovoriPoruci(script, zakljucavanje_, 1);
    OdgovoriPoruci(script, "NEUSPJEŠAN PRIJENOS:\n- prijenosa računa   : 0\n- upisa u knjige IRA : 0", 1);
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_GT(cekanja_, 0);
    EXPECT_EQ(Tablica("taDneKup")->RecordCount(), 0);
    EXPECT_NE(FormaKlase("Tfm2500302RacuniPrijenos"), nullptr) << "the dialog stays open for another run";
}

}  // namespace

}  // namespace kontaro
