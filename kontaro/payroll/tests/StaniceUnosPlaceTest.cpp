// Two real workstations on the pay rows: while the other holds the firm's
// payroll lock (as its deletion or calculation run does), a pay-entry save
// here waits through the retries, says so and stores nothing; a deletion here
// ends failed and deletes nothing; a hand correction in a browser is not posted.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/payroll/_3100700UnosZaObracun.h"
#include "kontaro/payroll/_3101000OpSuma.h"
#include "kontaro/payroll/_3101200BrisanjePodataka.h"
#include "kontaro/payroll/tests/UnosPlaceTest.h"

#include "platform/base/Errors.h"

namespace kontaro {

namespace {

// The same text is expected from the pay-entry save, the deletion and the posting in the browser.
const char* const kZakljucavanje = "Neuspjelo zaključavanje datoteke, probajte ponovo!";

// Runs on the periods, employees and work types of UnosPlaceTest and counts the lock waits. A test
// starts the helper with DrugaDrzi, reads its line to know that the lock is held, and then works
// in the forms.
class StaniceUnosPlace : public UnosPlaceTest {
protected:
    void SetUp() override
    {
        UnosPlaceTest::SetUp();
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    void TearDown() override
    {
        // The hook captures `this`, so it is cleared before the fixture goes away; a later wait
        // would otherwise call into a destroyed object.
        CekanjeZakljucavanja = nullptr;
        UnosPlaceTest::TearDown();
    }
    // Returns the running helper, which the caller must keep while it needs the lock. The time is
    // passed as text because it is a command line argument.
    static Proces DrugaDrzi(const std::string& milisekundi)
    {
        return Proces({KONTARO_STANICA, "zakljucaj", PutSkupnePar, "_lockOp", milisekundi});
    }
    int cekanja_ = 0;
};

TEST_F(StaniceUnosPlace, WhileTheOtherHoldsThePayrollLockAPayRowWaitsAndIsNotStored)
{
    Proces druga = DrugaDrzi("4000");
    ASSERT_EQ(druga.Red(), "zakljucano");
    Pozovi3100700UnosZaObracun("meni");
    auto* f = Aktivni<Tfm3100700UnosZaObracun>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Razdoblje", "20240101");
    Upisi(f, "Radnik", "1");
    Upisi(f, "VrstaRada", "53");
    Upisi(f, "Iznos", "250");
    DialogScript script;
    OdgovoriPoruci(script, kZakljucavanje, 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(cekanja_, 9);
    // The refused row stays in insert with its values, so the second click on save below needs no
    // new entry.
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(Redova("taOpVrsteRada"), 0);
    EXPECT_EQ(druga.Zavrsi(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Redova("taOpVrsteRada"), 1);
}

TEST_F(StaniceUnosPlace, WhileTheOtherHoldsThePayrollLockADeletionFailsWholeAndACorrectionIsNotPosted)
{
    // One pay row and one total of 900 are stored before the lock is taken, so that both the
    // deletion and the correction have something to leave untouched.
    Red("20240101", 1, 53, {{"Iznos", Variant(10.0)}});
    Suma("20240101", 1, 900.0);
    // The hold covers two operations that each go through nine waits, hence twice the time of the
    // single save above.
    Proces druga = DrugaDrzi("8000");
    ASSERT_EQ(druga.Red(), "zakljucano");

    Pozovi3101200BrisanjePodataka();
    auto* b = Aktivni<Tfm3101200BrisanjePodataka>();
    ASSERT_NE(b, nullptr);
    b->edGodina->SetText("2024");
    {
        // Three messages are expected in this order: the question, answered with button 1, the
        // lock message and the failed end.
        DialogScript script;
        OdgovoriPoruci(script, "Početak brisanja podataka prema zadanim kriterijima!?", 1);
        OdgovoriPoruci(script, kZakljucavanje, 1);
        OdgovoriPoruci(script, "Brisanje je završeno NEUSPJEŠNO!", 1);
        ASSERT_TRUE(vcltest::Click(b->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(cekanja_, 9);
    // These are the three periods of UnosPlaceTest: December, January and February.
    EXPECT_EQ(Redova("taRazdoblja"), 3);
    EXPECT_EQ(Redova("taOpVrsteRada"), 1);
    EXPECT_NE(b->edZabiljeske->Lines().Text().find("GREŠKA: prekid brisanja!!!"), std::string::npos);

    cekanja_ = 0;
    Pozovi3101000OpSuma("meni");
    auto* s = Aktivni<Tfm3101000OpSuma>();
    ASSERT_NE(s, nullptr);
    TTable* t = s->Rezultati();
    t->Edit();
    t->FieldByName("Brutto1")->SetAsFloat(1.0);
    {
        DialogScript script;
        OdgovoriPoruci(script, kZakljucavanje, 1);
        // The refused posting throws EAbort and leaves the row in edit with 1.0 in it, so Cancel
        // has to drop the change before the form is left.
        EXPECT_THROW(t->Post(), EAbort);
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(cekanja_, 9);
    t->Cancel();
    EXPECT_EQ(druga.Zavrsi(), 0);
    {
        TData d;
        // The table is opened anew through another TData, so the value comes from the stored row
        // and not from the browser's buffer.
        OtvoriTablicu(d.taOpSuma, PutSkupnePar);
        EXPECT_DOUBLE_EQ(d.taOpSuma->FieldByName("Brutto1")->AsFloat(), 900.0);
    }
}

}  // namespace

}  // namespace kontaro
