// The automatic matching window: the caption of the rule, the partner
// selection, the question, the run under the lock and its result message.
#include "kontaro/subledgers/ObrasciZatvaranja.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Plays the automatic matching window as a user would. Documents go into the customer ledger, the
// window is opened, its radio groups and edits are set, and bbZatvaranje is clicked. That click
// goes through the question, the run and the result message before it returns, so the answers must
// be queued in a DialogScript beforehand. What happened is then read from the window's labels,
// from Rezultat() or from the matchings table.
class AutoZatvaranje : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // With a wait that does nothing, a test that meets a held lock goes through the retries
        // without spending real time.
        CekanjeZakljucavanja = [](int) {};
    }
    // Calls the side's menu function first and then looks the form up by class name. The
    // dynamic_cast yields null when no such form is there.
    static TfmAutoZatvaranje* Otvori(const StranaSaldakonti& s)
    {
        s.dobavljaci ? Pozovi2201001AutoZatDob() : Pozovi2101001AutoZatKup();
        return dynamic_cast<TfmAutoZatvaranje*>(
            FormaKlase(s.dobavljaci ? "Tfm2201001AutoZatDob" : "Tfm2101001AutoZatKup"));
    }
    // vrsta goes into the field Dokument as it is, so this enters payments as well as invoices:
    // the tests pass 1 for an invoice and 3 for a payment.
    void Racun(int knjizenje, int vrsta, int broj, double iznos, int partner = 100)
    {
        Dokument(StranaKupci(),
                 {{"Knjizenje", Variant(knjizenje)},
                  {"Dokument", Variant(vrsta)},
                  {"Broj", Variant(broj)},
                  {"Iznos", Variant(iznos)},
                  {"Partner", Variant(partner)}});
    }
    // Runs with the answer "Zatvaranje" and checks the result message.
    static void Pokreni(TfmAutoZatvaranje* f, const std::string& rezultat)
    {
        // Answers are used in the order they are queued, the question before the result. The final
        // ASSERT only leaves this helper, so a calling test goes on after a failure here.
        DialogScript script;
        OdgovoriPoruci(script, "Automatsko zatvaranje stavaka kupaca prema navedenim kriterijima?!", 2);
        OdgovoriPoruci(script, rezultat, 1);
        ASSERT_TRUE(vcltest::Click(f->bbZatvaranje));
    }
};

TEST_F(AutoZatvaranje, TheCaptionNamesTheRuleAndTheWindowIsShortWithoutItsStatus)
{
    TfmAutoZatvaranje* f = Otvori(StranaKupci());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Automatsko zatvaranje kupaca - prema pozivnim oznakama");
    // Setting the index from code is enough to change the caption; no click is needed.
    f->rgTipZatvaranja->SetItemIndex(1);
    EXPECT_EQ(f->Caption(), "Automatsko zatvaranje kupaca - prema istim iznosima");
    f->rgTipZatvaranja->SetItemIndex(2);
    EXPECT_EQ(f->Caption(), "Automatsko zatvaranje kupaca - sve po redu");
    // Index 2 is preselected and needs no further input, so tests that leave this group alone run
    // with it. Index 0 reads the name range and index 1 the code range.
    EXPECT_EQ(f->rgTipKriterija->ItemIndex(), 2);
    EXPECT_FALSE(f->paStatus->Visible());
    EXPECT_EQ(f->Height(), 262 + 41);
    Pozovi2101001AutoZatKup();
    EXPECT_EQ(ProzoriKlase("Tfm2101001AutoZatKup").size(), 1u) << "one window, brought to the front";
    TfmAutoZatvaranje* d = Otvori(StranaDobavljaci());
    EXPECT_EQ(d->Caption(), "Automatsko zatvaranje dobavljača - prema pozivnim oznakama");
    EXPECT_EQ(d->lbUplate->Caption(), "Isplate");
}

TEST_F(AutoZatvaranje, ACompletedRunTellsItsCountsAndSum)
{
    Racun(1, 1, 1, 100);
    Racun(2, 3, 1, 60);
    Racun(3, 3, 2, 70);
    TfmAutoZatvaranje* f = Otvori(StranaKupci());
    // These documents carry no reference, so the preselected rule would match nothing. In order,
    // invoice 100 takes 60 from the first payment and 40 of the second's 70, which gives two
    // matchings with the sum 100,00. The document count is 1 because payments are not counted.
    f->rgTipZatvaranja->SetItemIndex(2);
    Pokreni(f,
            "Rezultati zatvaranja\r\n\r\nUkupan broj partnera: 1\r\nUkupni broj računa i ok: 1\r\n"
            "Ukupno zatvorenih stavaka: 2\r\nUkupni iznos zatvaranja: 100,00");
    // After the run the window is back in its idle look, with the choices shown, the status hidden
    // and the short height.
    EXPECT_FALSE(f->UToku());
    EXPECT_TRUE(f->paTipke->Visible());
    EXPECT_FALSE(f->paStatus->Visible());
    EXPECT_EQ(f->Height(), 262 + 41);
    EXPECT_EQ(f->lbIznosZatvaranja->Caption(), "100,00");
}

TEST_F(AutoZatvaranje, TheAnswerPrekidStartsNothing)
{
    Racun(1, 1, 1, 100);
    Racun(2, 3, 1, 100);
    TfmAutoZatvaranje* f = Otvori(StranaKupci());
    f->rgTipZatvaranja->SetItemIndex(2);
    DialogScript script;
    // Answer 1 is "Prekid". With answer 2 these two documents of 100 would match, so the zero
    // below comes from the answer alone. No result message is queued because none may appear.
    OdgovoriPoruci(script, "Automatsko zatvaranje stavaka kupaca", 1);
    ASSERT_TRUE(vcltest::Click(f->bbZatvaranje));
    EXPECT_EQ(f->Rezultat().zatvaranja, 0);
}

TEST_F(AutoZatvaranje, ANameRangeTakesEveryNameThatBeginsWithTheUpperText)
{
    // The names are chosen around the upper text "Ma": differing case, a Croatian letter, the bare
    // text itself, and "Mb d.d." as the first name past it.
    for (auto [sifra, naziv] : {std::pair{1, "Auto d.o.o."},
                                std::pair{2, "Mažxy"},
                                std::pair{3, "MAŽ obrt"},
                                std::pair{4, "Ma"},
                                std::pair{5, "Mb d.d."},
                                std::pair{6, "Nova"}})
        Partner(sifra, naziv, "Zagreb");
    TfmAutoZatvaranje* f = Otvori(StranaKupci());
    f->rgTipKriterija->SetItemIndex(0);
    f->edOdParAbec->SetText("A");
    f->edDoParAbec->SetText("Ma");
    // The expected text is only a fragment of the message. Its closing line break matters, since
    // without it "5" would also be found in "50".
    Pokreni(f, "Ukupan broj partnera: 5\r\n");  // Alfa, Auto, Ma, MAŽ obrt, Mažxy
    f->rgTipKriterija->SetItemIndex(1);
    f->edOdParSifra->SetText("2");
    f->edDoParSifra->SetText("5");
    // Both ends of the code range belong to it: 2, 3, 4 and 5 make four partners.
    Pokreni(f, "Ukupan broj partnera: 4\r\n");
    // The code range 2 to 5 is still filled in, and partner 6 lies outside it. A count of 1
    // therefore shows that the single partner replaces the range.
    f->cbParNaziv->SetChecked(true);
    f->edParNaziv->SetText("Nov");
    EXPECT_EQ(f->lbParNaziv->Caption(), "6 Nova");
    Pokreni(f, "Ukupan broj partnera: 1\r\n");
}

TEST_F(AutoZatvaranje, CriteriaThatAreNotFilledInAskNothing)
{
    TfmAutoZatvaranje* f = Otvori(StranaKupci());
    f->rgTipKriterija->SetItemIndex(1);
    f->edOdParSifra->SetText("x");
    DialogScript script;
    // Only the complaint is queued. The question about starting the run must not come up, since
    // the criteria are read before it.
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    // The click ends in EAbort, so nothing after the reading of the criteria is reached, and the
    // focus stays on the field to be corrected.
    EXPECT_THROW(vcltest::Click(f->bbZatvaranje), EAbort);
    EXPECT_EQ(vcltest::FocusedControl(f), f->edOdParSifra);
}

TEST_F(AutoZatvaranje, AHeldLockWritesNothingAndSaysTheRunFailed)
{
    Racun(1, 1, 1, 100);
    Racun(2, 3, 1, 100);
    TfmAutoZatvaranje* f = Otvori(StranaKupci());
    // A second TData has its own handle on the lock table and so acts as another workstation. It
    // must stay alive, with its lock, until the click has returned.
    TData drugi;
    OtvoriTablicu(drugi.taLockKup, PutGodine);
    drugi.taLockKup->LockTable(ltWriteLock);
    DialogScript script;
    OdgovoriPoruci(script, "Automatsko zatvaranje stavaka kupaca", 2);
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
    // The failed run still ends with the result text behind its own lead. Zero partners means that
    // it stopped before the first one was counted.
    OdgovoriPoruci(
        script, "Neuspješno zatvaranje stavaka!\r\n\r\nRezultati zatvaranja\r\n\r\nUkupan broj partnera: 0", 1);
    ASSERT_TRUE(vcltest::Click(f->bbZatvaranje));
    EXPECT_EQ(f->Rezultat().zatvaranja, 0);
}

TEST_F(AutoZatvaranje, DuringARunTheWindowRefusesToCloseAndTheManualWindowCannotGetTheLock)
{
    Racun(1, 1, 1, 100);
    Racun(2, 3, 1, 100);
    Racun(3, 1, 2, 100);
    // Partner 200 has no payments, so these invoices cannot add a matching and the count at the
    // end stays predictable.
    for (int i = 0; i < 300; ++i) Racun(10 + i, 1, 10 + i, 5, 200);  // a run long enough to look at
    TfmAutoZatvaranje* f = Otvori(StranaKupci());
    f->rgTipZatvaranja->SetItemIndex(2);
    Pozovi2101000ZatvaranjeKup();
    auto* rucno = dynamic_cast<TfmRucnoZatvaranje*>(FormaKlase("Tfm2101000ZatvaranjeKup"));
    ASSERT_NE(rucno, nullptr);
    bool provjereno = false;
    // Puts what the timer needs into one object that the nested lambdas capture by reference. It
    // has to outlive the click on bbZatvaranje, during which the timer fires.
    struct Provjera {
        TfmAutoZatvaranje* f;
        TfmRucnoZatvaranje* rucno;
        bool& provjereno;
    } p{f, rucno, provjereno};
    DialogScript script;
    OdgovoriPoruci(script, "Automatsko zatvaranje stavaka kupaca", 2, [&p](Tfm0003000Poruka&) {
        // Answered: the run starts once this returns; check from inside it.
        TTimer* t = new TTimer(p.f);
        t->SetInterval(1);
        t->OnTimer = [&p, t](TObject*) {
            // Switched off first, so that the checks run once even if messages are processed while
            // they are under way.
            t->SetEnabled(false);
            // A tick outside the run proves nothing. Leaving here keeps provjereno false, and the
            // test then fails on that flag instead of passing unchecked.
            if (!p.f->UToku()) return;
            p.f->Close();
            EXPECT_TRUE(p.f->Showing()) << "closing is refused during a run";
            ASSERT_TRUE(vcltest::Click(p.rucno->bbZatvori));
            p.provjereno = true;
        };
    });
    // This message belongs to the manual window's click inside the run, so it is queued before the
    // run's own result.
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
    OdgovoriPoruci(script, "Rezultati zatvaranja", 1);
    ASSERT_TRUE(vcltest::Click(f->bbZatvaranje));
    EXPECT_TRUE(provjereno);
    TData d;
    OtvoriTablicu(d.taZatKup, PutGodine);
    // Invoice 1 uses up the whole payment of 100, so invoice 3 finds nothing left. A second record
    // could only have come from the manual window.
    EXPECT_EQ(d.taZatKup->RecordCount(), 1) << "only the run's matching";
}

}  // namespace

}  // namespace kontaro
