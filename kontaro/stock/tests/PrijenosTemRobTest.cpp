// The stock vouchers' transfer to the general ledger: one window for both
// codes, the proposed number and its notice, the posting and its lines, the
// refusals in their order, the offsetting voucher, the codes kept apart, and
// two workstations transferring one voucher at once.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/stock/_2400900PrijenosTemRob.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Paths.h"

#include <tuple>
#include <vector>

namespace kontaro {

namespace {

// Writes stock voucher lines, runs the transfer window on them with scripted answers, and reads
// back what reached the ledger's journal. Linija writes the lines, Otvori opens the window for a
// code, Prenesi queues the answers and presses the button, and Tablica reopens a journal table so
// that a test sees the result. A test that has left the window open must call Zatvori before it
// opens one for another code, because a second call only brings up the window already there.
class PrijenosTemRob : public RobaProzor {
protected:
    // A counter-line of a stock document on voucher (code, number).
    static void Linija(int dokumTem, int temeljnica, int knjizenje, int redbr, const std::string& konto, double duguje,
                       double potrazuje, int jedinica = 1)
    {
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        d.taTemrob->Append();
        d.taTemrob->FieldByName("DokumTem")->SetAsInteger(dokumTem);
        d.taTemrob->FieldByName("BrojTemeljnice")->SetAsInteger(temeljnica);
        d.taTemrob->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taTemrob->FieldByName("Redbr")->SetAsInteger(redbr);
        d.taTemrob->FieldByName("Konto")->SetAsString(konto);
        // Both sides are written, with 0 on the unused one.
        d.taTemrob->FieldByName("Duguje")->SetAsFloat(duguje);
        d.taTemrob->FieldByName("Potrazuje")->SetAsFloat(potrazuje);
        d.taTemrob->FieldByName("Jedinica")->SetAsInteger(jedinica);
        d.taTemrob->Post();
    }
    // The window is found by its class name, so the result is null when none is open. If one is
    // open already, that one is returned and keeps its own code, whatever dokumTem says.
    static Tfm2400900PrijenosTemRob* Otvori(int dokumTem)
    {
        Pozovi2400900PrijenosTemRob(dokumTem);
        return dynamic_cast<Tfm2400900PrijenosTemRob*>(FormaKlase("Tfm2400900PrijenosTemRob"));
    }
    // "Prijenos" answered with "Prijenos", then the message expected.
    static void Prenesi(Tfm2400900PrijenosTemRob* f, const std::string& pitanje, const std::string& poruka)
    {
        // The answers are queued before the click because both messages come up while the click is
        // being handled. Answer 2 to the question goes on with the transfer and 1 cancels it.
        // Nothing pending afterwards means that both messages appeared.
        DialogScript script;
        OdgovoriPoruci(script, pitanje, 2);
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // Closing first gives a fresh look at rows written since the last opening. The table returned
    // is the one passed in, so a pointer kept from an earlier call refers to the reopened table as
    // well.
    static TTable* Tablica(TTable* t)
    {
        if (t->Active()) t->Close();
        OtvoriTablicu(t, PutGodine);
        return t;
    }
    // Deletes the windows directly, then handles the events left over, so that the next Otvori
    // starts with no window.
    static void Zatvori()
    {
        for (TCustomForm* f : ProzoriKlase("Tfm2400900PrijenosTemRob")) delete f;
        ProcessPendingEvents();
    }
    static int Broj(TTable* t, const char* polje) { return int(t->FieldByName(polje)->AsInteger()); }
    static const char* Ulaz() { return "Početak prijenosa temeljnice ulaza robe u glavnu knjigu!"; }
    static const char* Izlaz() { return "Početak prijenosa temeljnice izlaza robe u glavnu knjigu!"; }
    static const char* Prenesena() { return "Prijenos je uspješno završen, provjerite glavnu knjigu!"; }
    static const char* VecKnjizena() { return "Tekuća temeljnica je već knjižena u glavnoj knjizi!"; }
    // The tests' own access to the tables, used for reading the results and emptying the vouchers.
    // As a member it keeps the returned TTable pointers valid for the whole test.
    TData gk_;
};

TEST_F(PrijenosTemRob, AVoucherBecomesOneHeadWithADebitAndACreditLine)
{
    // Both lines have the same account and unit but come from different postings and stand on
    // opposite sides. Netted they would cancel to 0 and leave nothing to post.
    Linija(55, 3, 1, 1, "6600", 100, 0, 2);
    Linija(55, 3, 2, 1, "6600", 0, 100, 2);
    // Were this line taken into voucher 3, the debit would be 107 against a credit of 100 and the
    // transfer would be refused.
    Linija(55, 2, 1, 2, "6600", 7, 0);  // an earlier voucher
    Tfm2400900PrijenosTemRob* f = Otvori(55);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Robno knjigovodstvo - automatski prijenos temeljnice ulaza robe");
    EXPECT_EQ(f->edBrojTemeljnice->Text(), "3") << "the highest voucher of the code";
    EXPECT_EQ(f->edDokum->Text(), "55");
    EXPECT_EQ(f->edDokumNaziv->Text(), "Ulaz robe");
    EXPECT_EQ(f->edDatum->Text(), DateToStr(Date()));
    EXPECT_EQ(f->edOpis->Text(), "");
    EXPECT_EQ(f->lbObavijest->Caption(), "");
    Pozovi2400900PrijenosTemRob(56);  // one window: the second call only brings it up
    EXPECT_EQ(ProzoriKlase("Tfm2400900PrijenosTemRob").size(), 1u);
    EXPECT_EQ(f->edDokum->Text(), "55");
    // A fixed date in place of the proposed current day, so that the head and the lines can be
    // compared with a known value.
    f->edDatum->SetText("31.03.2024");
    f->edOpis->SetText("Primke ožujka");
    Prenesi(f, Ulaz(), Prenesena());
    Application->ProcessMessages();  // the released window goes
    EXPECT_EQ(FormaKlase("Tfm2400900PrijenosTemRob"), nullptr) << "the window closes after a transfer";

    TTable* h = Tablica(gk_.taDneGk);
    ASSERT_EQ(h->RecordCount(), 1);
    EXPECT_EQ(Broj(h, "Knjizenje"), 1) << "the first posting of an empty journal";
    EXPECT_EQ(Broj(h, "Dokument"), 55);
    EXPECT_EQ(Broj(h, "Godina"), kGodina);
    EXPECT_EQ(Broj(h, "Broj"), 3);
    EXPECT_EQ(h->FieldByName("Datum")->AsDateTime(), EncodeDate(2024, 3, 31));
    TTable* st = Tablica(gk_.taStavGk);
    // The loop steps with Next and expects Redbr 1 and then 2, so the table has to be in this
    // index's order.
    st->SetIndexName("knjizenje_redbr");
    ASSERT_EQ(st->RecordCount(), 2) << "debit and credit of one account and unit are not netted";
    for (int redbr : {1, 2}) {
        SCOPED_TRACE(redbr);
        EXPECT_EQ(Broj(st, "Knjizenje"), 1);
        EXPECT_EQ(Broj(st, "Redbr"), redbr);
        EXPECT_EQ(st->FieldByName("Konto")->AsString(), "6600");
        EXPECT_EQ(st->FieldByName("Duguje")->AsFloat(), redbr == 1 ? 100.0 : 0.0);
        EXPECT_EQ(st->FieldByName("Potrazuje")->AsFloat(), redbr == 2 ? 100.0 : 0.0);
        EXPECT_EQ(Broj(st, "Jedinica"), 2);
        EXPECT_EQ(st->FieldByName("Opis")->AsString(), "Primke ožujka");
        EXPECT_EQ(st->FieldByName("Datum")->AsDateTime(), EncodeDate(2024, 3, 31));
        // These fields must be left null, not set to 0 or an empty text.
        for (const char* kd : {"Kd_tip", "Kd_partner", "Kd_zatvaranje"})
            EXPECT_TRUE(st->FieldByName(kd)->IsNull()) << kd;
        st->Next();
    }

    // Posted: the notice says so and a second run is refused.
    f = Otvori(55);
    EXPECT_EQ(f->lbObavijest->Caption(), "Upozorenje!\r\nTekuća (zadnja) tem. je već knjižena u glavnoj knjizi!");
    // The notice is only a warning: the button still works and the question is still asked, and it
    // is the transfer itself that refuses.
    Prenesi(f, Ulaz(), VecKnjizena());
    EXPECT_NE(FormaKlase("Tfm2400900PrijenosTemRob"), nullptr);
    EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 1);
    Zatvori();

    // The same number of the output code is a voucher of its own.
    Linija(56, 3, 4, 1, "7100", 40, 0);
    Linija(56, 3, 4, 2, "6600", 0, 40);
    f = Otvori(56);
    EXPECT_EQ(f->Caption(), "Robno knjigovodstvo - automatski prijenos temeljnice izlaza robe");
    EXPECT_EQ(f->edBrojTemeljnice->Text(), "3");
    // Voucher 3 of code 55 is in the journal by now, so an empty notice shows that the search goes
    // by code and number together.
    EXPECT_EQ(f->lbObavijest->Caption(), "");
    Prenesi(f, Izlaz(), Prenesena());
    h = Tablica(gk_.taDneGk);
    ASSERT_EQ(h->RecordCount(), 2);
    h->Last();
    EXPECT_EQ(Broj(h, "Knjizenje"), 2);
    EXPECT_EQ(Broj(h, "Dokument"), 56);
    // Two lines from the transfer of code 55 and two from this one.
    EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 4);
}

TEST_F(PrijenosTemRob, LinesGoByAccountThenUnitWithEachSideSummedToFourDecimals)
{
    // The lines are written out of account and unit order and spread over three postings, so
    // neither the order nor the sums can come from copying them one by one. Debit and credit are
    // both 35.0003, which lets the balance check pass.
    Linija(56, 1, 7, 1, "7100", 10.0001, 0, 2);
    Linija(56, 1, 7, 2, "6600", 0, 10.0001, 1);
    Linija(56, 1, 8, 1, "7100", 20.0002, 0, 1);
    Linija(56, 1, 9, 1, "7100", 5, 0, 1);
    Linija(56, 1, 8, 2, "6600", 0, 25.0002, 1);
    Tfm2400900PrijenosTemRob* f = Otvori(56);
    Prenesi(f, Izlaz(), Prenesena());
    TTable* st = Tablica(gk_.taStavGk);
    st->SetIndexName("knjizenje_redbr");
    // 6600 in unit 1 is 10.0001 + 25.0002 = 35.0003, and 7100 in unit 1 is 20.0002 + 5 = 25.0002.
    // 7100 in unit 2 stays a line of its own with 10.0001. Rounding to two decimals would lose the
    // last digits.
    const std::vector<std::tuple<std::string, int, double, double>> ocekivani{
        {"6600", 1, 0, 35.0003}, {"7100", 1, 25.0002, 0}, {"7100", 2, 10.0001, 0}};
    ASSERT_EQ(st->RecordCount(), 3);
    int redbr = 0;
    for (const auto& [konto, jedinica, duguje, potrazuje] : ocekivani) {
        // The expected number is advanced inside the trace, so the check below depends on this
        // line staying.
        SCOPED_TRACE(++redbr);
        EXPECT_EQ(Broj(st, "Redbr"), redbr);
        EXPECT_EQ(st->FieldByName("Konto")->AsString(), konto);
        EXPECT_EQ(Broj(st, "Jedinica"), jedinica);
        // The amounts are sums of binary fractions, so they are compared with a tolerance for the
        // last bits.
        EXPECT_DOUBLE_EQ(st->FieldByName("Duguje")->AsFloat(), duguje);
        EXPECT_DOUBLE_EQ(st->FieldByName("Potrazuje")->AsFloat(), potrazuje);
        st->Next();
    }
}

// Each refusal in its order writes nothing and keeps the window open.
TEST_F(PrijenosTemRob, RefusalsWriteNothingAndKeepTheWindowOpen)
{
    // linije holds account, debit and credit for each line; the rest of the line is the same in
    // each case.
    struct Slucaj {
        const char* ime;
        std::vector<std::tuple<const char*, double, double>> linije;
        std::string poruka;
    };
    // In the second case the sides are equal, 0 and 0, so a balance check alone would let it
    // through. The last two differ by 0.01 and by 0.003.
    const Slucaj slucajevi[] = {
        {"no lines", {}, "Temeljnica 5 nije knjižena u robnom knjigovodstvu!"},
        {"no amounts", {{"6600", 0, 0}, {"7100", 0, 0}}, "Stavke temeljnice nemaju iznosa???"},
        {"unbalanced", {{"6600", 100, 0}, {"7100", 0, 99.99}}, "Dugovna i potražna strana temeljnice nisu jednake???"},
        // Both read 100,00 when rounded to two decimals; the journal would not balance.
        {"thousandths apart",
         {{"6600", 100.004, 0}, {"7100", 0, 100.001}},
         "Dugovna i potražna strana temeljnice nisu jednake???"},
    };
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.ime);
        int redbr = 0;
        for (const auto& [konto, d, p] : c.linije) Linija(55, 5, 1, ++redbr, konto, d, p);
        Tfm2400900PrijenosTemRob* f = Otvori(55);
        // Typed in because the first case has no lines, for which the window proposes 0 and not 5.
        f->edBrojTemeljnice->SetText("5");
        Prenesi(f, Ulaz(), c.poruka);
        // Compared with f itself, so it has to be the same window and not a newly opened one.
        EXPECT_EQ(FormaKlase("Tfm2400900PrijenosTemRob"), f);
        EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 0);
        EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 0);
        Zatvori();
        // The next case writes voucher 5, posting 1 and Redbr from 1 again, so the lines of this
        // one must be gone.
        Tablica(gk_.taTemrob)->EmptyTable();
    }
}

TEST_F(PrijenosTemRob, NoVoucherProposesZeroAndPrekidChangesNothing)
{
    // Opened while there are no lines at all; the two written afterwards belong to a voucher that
    // has to be typed in.
    Tfm2400900PrijenosTemRob* f = Otvori(56);
    EXPECT_EQ(f->edBrojTemeljnice->Text(), "0");
    EXPECT_EQ(f->lbObavijest->Caption(), "Upozorenje!\r\nNema temeljnica za prijenos!");
    Linija(56, 1, 1, 1, "7100", 1, 0);
    Linija(56, 1, 1, 2, "6600", 0, 1);
    f->edBrojTemeljnice->SetText("1");
    {
        DialogScript script;
        // Answer 1 declines the transfer. The voucher is balanced and not yet posted, so the
        // answer is the only thing that keeps the journal empty.
        OdgovoriPoruci(script, Izlaz(), 1);
        ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    }
    EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 0);
    // 0 is only a proposal and gets no message of its own: after the question it is refused like
    // any number without lines.
    f->edBrojTemeljnice->SetText("0");
    Prenesi(f, Izlaz(), "Temeljnica 0 nije knjižena u robnom knjigovodstvu!");
}

// A receipt and its reversal on the debit side: the checks pass, no head and
// no line are written, the window says why and stays.
TEST_F(PrijenosTemRob, AVoucherThatOffsetsToZeroWritesNothingAndSaysSo)
{
    Linija(55, 4, 1, 1, "6600", 100, 0);
    // The debit sums to 0, just as in the case with no amounts, but the message differs, so the
    // check for amounts cannot go by the sum alone.
    Linija(55, 4, 2, 1, "6600", -100, 0);
    Tfm2400900PrijenosTemRob* f = Otvori(55);
    Prenesi(f,
            Ulaz(),
            "Tekuća temeljnica ima stavaka, ali je saldo konta nula vjerovatno zbog prebijanja sa stornima, tekuća "
            "temeljnica NIJE PRENESENA u glavnu gknjigu!");
    EXPECT_EQ(FormaKlase("Tfm2400900PrijenosTemRob"), f) << "the window stays open";
    EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 0);
    EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 0);
}

// Two workstations transfer one voucher at once: the one holding the locks
// posts it; this one waits for the locks and then finds it posted.
TEST_F(PrijenosTemRob, TwoWorkstationsAtOnceMakeOnePosting)
{
    Linija(55, 2, 1, 1, "6600", 50, 0);
    Linija(55, 2, 1, 2, "4000", 0, 50);
    // Opened before the other workstation posts, so this window knows nothing of that transfer
    // until its own attempt.
    Tfm2400900PrijenosTemRob* f = Otvori(55);
    // The second process gets the mapped path, so that it works on the same tables. Its "drzim"
    // has to be read before the click below, otherwise this window could take the locks first.
    Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "prijenos", "55", "2"});
    ASSERT_EQ(druga.Red(), "drzim");
    int cekano = 0;
    std::string ishodDruge;
    // Called in place of a real wait when the locks are taken. The first call lets the other
    // process go on and blocks until it reports its result, so the next attempt for the locks
    // comes after its posting. cekano at 0 marks that first call.
    CekanjeZakljucavanja = [&](int ms) {
        if (cekano == 0) {
            druga.Send("dalje");
            ishodDruge = druga.Red();
        }
        cekano += ms;
    };
    // The window must look for an existing posting after it has the locks. A look made only before
    // waiting would find none and post the voucher twice.
    Prenesi(f, Ulaz(), VecKnjizena());
    EXPECT_GT(cekano, 0) << "this transfer waited for the locks";
    EXPECT_EQ(ishodDruge, "prenesena");
    EXPECT_EQ(druga.Zavrsi(), 0);
    // One head and two lines are what a single transfer leaves behind; a second one would double
    // both.
    EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 1);
    EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 2);
    // The hook outlives the test while the lambda refers to the test's local variables, so it has
    // to be replaced before they go.
    CekanjeZakljucavanja = [](int) {};
}

}  // namespace

}  // namespace kontaro
