// Two workstations: a calculation whose items another workstation works on
// cannot be changed here, a work order in edit there cannot be changed here,
// and work-order saves wait for the firm's lock another workstation holds.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/stock/_2400500KalkRob.h"
#include "kontaro/stock/_2400700Radnal.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"
#include "platform/base/Paths.h"

namespace kontaro {

namespace {

// Checks that edits and saves in this process respect locks held by a helper process. SetUp leaves
// one calculation and one work order, both numbered 1, and those are the records the helper is
// told to hold. A test waits for "drzim" before it opens its window, tries the blocked action,
// then sends "dalje" and waits for "pusteno". Retrying before that last word would race with the
// release.
class Stanice : public KalkulacijaProzorTest {
protected:
    void SetUp() override
    {
        KalkulacijaProzorTest::SetUp();
        Cjenik(0, "Osnovni cjenik");
        TData d;
        Red(d.taKalk, PutGodine, {{"Godina", Variant(2003)}, {"Broj", Variant(1)}, {"Partner", Variant(120)}});
        Nalog(2003, 1, "popravak");
    }
};

TEST_F(Stanice, ACalculationUnderItemWorkThereCannotBeChangedHere)
{
    Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "kalkulacija", "1"});
    ASSERT_EQ(druga.Red(), "drzim");
    Pozovi2400500KalkRob("meni", 0);
    auto* f = Aktivni<Tfm2400500KalkRob>();
    ASSERT_NE(f, nullptr);
    {
        DialogScript script;
        // The lock message is the only one scripted: this window asks nothing before it tries the
        // record.
        OdgovoriPoruci(script, "Zapis je zaključan !", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Stanje(), 0);
    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "pusteno");
    EXPECT_EQ(druga.Zavrsi(), 0);
    // The same click on the same window now succeeds, so the refusal left nothing behind that
    // blocks a later edit.
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), 3) << "free again";
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniGlavu));
}

TEST_F(Stanice, AWorkOrderInEditThereCannotBeChangedHere)
{
    Proces druga({KONTARO_DRUGA, MapPath(PutSkupnePar), "nalog", "1"});
    ASSERT_EQ(druga.Red(), "drzim");
    Pozovi2400700Radnal("meni");
    auto* f = Aktivni<Tfm2400700Radnal>();
    ASSERT_NE(f, nullptr);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Zapis je zaključan od strane drugog korisnika, probajte ponovo!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Stanje(), dsBrowse);
    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "pusteno");
    EXPECT_EQ(druga.Zavrsi(), 0);
}

TEST_F(Stanice, WorkOrderSavesWaitForTheFirmsLock)
{
    int pokusaja = 0;
    // Counts the waits and returns at once, so the failed save runs through its retries without
    // pausing.
    CekanjeZakljucavanja = [&](int) { ++pokusaja; };
    Proces druga({KONTARO_DRUGA, MapPath(PutSkupnePar), "brava"});
    ASSERT_EQ(druga.Red(), "drzim");
    Pozovi2400700Radnal("meni");
    auto* f = Aktivni<Tfm2400700Radnal>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // SetUp stored order 1, so 2 is proposed. Starting an entry works while the lock is held; it
    // is the save that needs it.
    EXPECT_EQ(f->Polje("Broj")->Text(), "2");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // One failed save waits nine times before it gives up with the message.
    EXPECT_EQ(pokusaja, 9);
    EXPECT_EQ(f->Stanje(), dsInsert) << "nothing stored while the other workstation saves";
    TData d;
    EXPECT_EQ(Redova(d.taRadnal, PutSkupnePar), 1);
    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "pusteno");
    EXPECT_EQ(druga.Zavrsi(), 0);
    // The form stayed in insert with its values, so the save is simply repeated once the lock is
    // free, and the count goes from 1 to 2.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    TData e;
    EXPECT_EQ(Redova(e.taRadnal, PutSkupnePar), 2);
}

}  // namespace

}  // namespace kontaro
