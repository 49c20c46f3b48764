// Manual matching against a second workstation, a real second process on
// the same business-year directory: its lock refuses closing, and an amount
// it closed is not closed twice.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/subledgers/ObrasciZatvaranja.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Sets the manual matching window against a helper process that takes the ledger's lock or stores
// a matching of its own. Both tests follow the same path: an invoice and a payment are entered,
// the window is opened on them, the helper acts and reports, and only then is bbZatvori clicked.
// The outcome is read from the matchings table as stored. The two sides run one after the other in
// a loop, with windows closed and documents emptied in between.
class DvijeStanice : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // Attempts at the held lock follow each other at once instead of waiting in real time.
        CekanjeZakljucavanja = [](int) {};
    }
    static std::vector<std::string> Druga(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), {KONTARO_DRUGA, PutGodine});
        return argumenti;
    }
    // The documents must be stored before the window opens. It then stands on invoice 1 with 100
    // and payment 2 with 60, which gives an offer of 60.
    TfmRucnoZatvaranje* Otvori(const StranaSaldakonti& s)
    {
        Dokument(s, {{"Knjizenje", Variant(1)}, {"Iznos", Variant(100.0)}});
        Dokument(s, {{"Knjizenje", Variant(2)}, {"Dokument", Variant(3)}, {"Iznos", Variant(60.0)}});
        s.dobavljaci ? Pozovi2201000ZatvaranjeDob() : Pozovi2101000ZatvaranjeKup();
        return dynamic_cast<TfmRucnoZatvaranje*>(
            FormaKlase(s.dobavljaci ? "Tfm2201000ZatvaranjeDob" : "Tfm2101000ZatvaranjeKup"));
    }
    // Counts through a handle of its own, so matchings written by the other process are included.
    static int Zatvaranja(const StranaSaldakonti& s)
    {
        TData d;
        OtvoriTablicu(d.Tablica("ta" + s.zatvaranja), PutGodine);
        return d.Tablica("ta" + s.zatvaranja)->RecordCount();
    }
};

TEST_F(DvijeStanice, TheLockHeldByASecondProcessRefusesClosingWithTheSidesMessages)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        TfmRucnoZatvaranje* f = Otvori(*s);
        ASSERT_NE(f, nullptr);
        Proces druga(Druga({"zakljucaj", s->dobavljaci ? "_lockDob" : "_lockKup"}));
        // Once this line has arrived the lock is surely held; clicking earlier would leave the
        // outcome to chance.
        ASSERT_EQ(druga.Red(), "zakljucano");
        {
            DialogScript script;
            OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
            // The supplier side adds a second message after the lock failure, while the customer
            // side stays with one.
            if (s->dobavljaci) OdgovoriPoruci(script, "Neuspjelo zatvaranje, pokušajte ponovo!", 1);
            ASSERT_TRUE(vcltest::Click(f->bbZatvori));
        }
        EXPECT_EQ(druga.Zavrsi(), 0);
        EXPECT_EQ(Zatvaranja(*s), 0);
        // No answers are queued, because a matching that succeeds says nothing.
        ASSERT_TRUE(vcltest::Click(f->bbZatvori)) << "the lock is free again";
        EXPECT_EQ(Zatvaranja(*s), 1);
        ZatvoriProzore();
        // The matchings are not emptied. The next side has a matchings table of its own, so its
        // count still starts at 0.
        for (const char* t : {"taDneKup", "taDneDob"}) {
            TData d;
            OtvoriTablicu(d.Tablica(t), PutGodine);
            d.Tablica(t)->EmptyTable();
        }
    }
}

TEST_F(DvijeStanice, AnAmountTheSecondProcessClosedMeanwhileIsNotClosedTwice)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        TfmRucnoZatvaranje* f = Otvori(*s);
        ASSERT_EQ(f->edZatvoriIznos->Text(), "60,00");
        // The helper closes invoice 1 with payment 2 for 60 after the window has read its amounts,
        // so the 60,00 on screen is out of date by the time of the click.
        Proces druga(Druga(
            {"zatvori", s->dobavljaci ? "_lockDob" : "_lockKup", s->dobavljaci ? "zatdob" : "zatkup", "1", "2", "60"}));
        ASSERT_EQ(druga.Red(), "zatvoreno");
        EXPECT_EQ(druga.Zavrsi(), 0);
        {
            DialogScript script;
            // The amounts are read again for the check: the payment has nothing open any more, so
            // 60 is too much.
            OdgovoriPoruci(script, "Neispravan, preveliki iznos zatvaranja!", 1);
            ASSERT_TRUE(vcltest::Click(f->bbZatvori));
        }
        // The one matching is the helper's.
        EXPECT_EQ(Zatvaranja(*s), 1);
        // The refusal also refreshes the window: 100 less the 60 closed by the other process
        // leaves 40,00.
        EXPECT_EQ(f->lbSlobodnoRn->Caption(), "40,00");
        ZatvoriProzore();
        for (const char* t : {"taDneKup", "taDneDob"}) {
            TData d;
            OtvoriTablicu(d.Tablica(t), PutGodine);
            d.Tablica(t)->EmptyTable();
        }
    }
}

}  // namespace

}  // namespace kontaro
