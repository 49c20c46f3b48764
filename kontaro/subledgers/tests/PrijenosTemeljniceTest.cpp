// The transfer of an invoice voucher to the general ledger: the posting and
// its grouped lines, the refusals, the zero-balance voucher, a failure that
// leaves nothing, and the locks a second workstation holds.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/subledgers/PrijenosTemeljnice.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

#include "platform/base/DateFormat.h"
#include "platform/db/DbErrors.h"

namespace kontaro {

namespace {

// Runs voucher transfers against tables under PutGodine and reads the journal back through a table
// set of its own. The usual path is to write voucher lines with Linija, open one side's window
// with Otvori and run the transfer with Prenesi, which scripts the dialogs before it clicks; one
// test calls the transfer function directly to make a write fail halfway. The record counts
// expected are absolute, so a test that loops over sides or cases has to close its windows and
// empty the tables it filled before the next pass.
class Prijenos : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // The window shows these names beside the voucher code, so both codes need a row here: 51
        // for customers, 53 for suppliers.
        Vrijednost("dokum_gk", 51, "Izlazni računi");
        Vrijednost("dokum_gk", 53, "Ulazni računi");
    }
    // A voucher line of the side's invoice code.
    void Linija(const StranaSaldakonti& s, int temeljnica, int knjizenje, int redbr, const std::string& konto,
                double duguje, double potrazuje, Variant jedinica = Variant::Null())
    {
        // A table set local to the call, so writing a line does not move a cursor that the test or
        // a window is using.
        TData d;
        Red(d.Tablica("ta" + s.stavke),
            PutGodine,
            {{"DokumTem", Variant(s.temeljnicaRacuna)},
             {"BrojTemeljnice", Variant(temeljnica)},
             {"Knjizenje", Variant(knjizenje)},
             {"Redbr", Variant(redbr)},
             {"Konto", Variant(konto)},
             {"Duguje", Variant(duguje)},
             {"Potrazuje", Variant(potrazuje)},
             {"Jedinica", jedinica}});
    }
    static TfmPrijenosTemeljnice* Otvori(const StranaSaldakonti& s)
    {
        s.dobavljaci ? Pozovi2200900PrijenosTemDob() : Pozovi2100900PrijenosTemKup();
        // The cast gives nullptr both when no such window is open and when the form found is of
        // another class, so a test can check the opening with one assertion.
        return dynamic_cast<TfmPrijenosTemeljnice*>(
            FormaKlase(s.dobavljaci ? "Tfm2200900PrijenosTemDob" : "Tfm2100900PrijenosTemKup"));
    }
    // "Prijenos" answered with "Prijenos", then the message expected.
    static void Prenesi(TfmPrijenosTemeljnice* f, const std::string& poruka)
    {
        // The answers are queued before the click and the script has to outlive it, because the
        // dialogs come up while Click is still running. Texts are matched by a part: the same
        // success message is given in full in one test and shortened in others.
        DialogScript script;
        OdgovoriPoruci(script, "Početak prijenosa temeljnice", 2);
        OdgovoriPoruci(script, poruka, 1);
        // ASSERT_TRUE leaves just this helper when it fails; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    }
    static TTable* Tablica(TTable* t)
    {
        // An open table is closed first so that the count comes from a fresh opening, after
        // whatever the window has written or taken back through its own components.
        if (t->Active()) t->Close();
        OtvoriTablicu(t, PutGodine);
        return t;
    }
    // The test's own view of the journal, apart from the tables the window works with.
    TData gk_;
};

TEST_F(Prijenos, AVoucherBecomesOneHeadWithDebitAndCreditLinesOnBothSides)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        // Both lines share account 1200 and unit 3 and add up to zero as a balance. They must
        // still give two journal lines, 100 debit and 100 credit, because the sides are not netted
        // against each other.
        Linija(*s, 4, 1, 1, "1200", 100, 0, Variant(3));
        Linija(*s, 4, 1, 2, "1200", 0, 100, Variant(3));
        TfmPrijenosTemeljnice* f = Otvori(*s);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), "Automatski prijenos temeljnice " + s->racunaTemeljnice);
        // The window proposes the voucher by itself; 4 is the one number entered on this side.
        EXPECT_EQ(f->edBrojTemeljnice->Text(), "4");
        EXPECT_EQ(f->edDokum->Text(), std::to_string(s->temeljnicaRacuna));
        EXPECT_EQ(f->edDokumNaziv->Text(), s->dobavljaci ? "Ulazni računi" : "Izlazni računi");
        EXPECT_EQ(f->edDatum->Text(), DateToStr(Date()));
        EXPECT_EQ(f->lbObavijest->Caption(), "");
        // A date and description unlike the proposed ones, so that the checks below prove the
        // journal takes what was typed.
        f->edDatum->SetText("31.03.2003");
        f->edOpis->SetText("Računi ožujka");
        Prenesi(f, "Prijenos je uspješno završen, provjerite glavnu knjigu!");
        Application->ProcessMessages();  // the released window goes
        EXPECT_EQ(FormaKlase(s->dobavljaci ? "Tfm2200900PrijenosTemDob" : "Tfm2100900PrijenosTemKup"), nullptr)
            << "the window closes after a transfer";

        TTable* h = Tablica(gk_.taDneGk);
        ASSERT_EQ(h->RecordCount(), 1);
        EXPECT_EQ(Broj(h, "Knjizenje"), 1);
        EXPECT_EQ(Broj(h, "Dokument"), s->temeljnicaRacuna);
        EXPECT_EQ(Broj(h, "Godina"), 2003);
        EXPECT_EQ(Broj(h, "Broj"), 4);
        EXPECT_EQ(h->FieldByName("Datum")->AsDateTime(), EncodeDate(2003, 3, 31));
        TTable* st = Tablica(gk_.taStavGk);
        // The rows are walked by position below, so they have to come in the order of posting and
        // line number.
        st->SetIndexName("knjizenje_redbr");
        ASSERT_EQ(st->RecordCount(), 2);
        for (int redbr : {1, 2}) {
            SCOPED_TRACE(redbr);
            EXPECT_EQ(Broj(st, "Knjizenje"), 1);
            EXPECT_EQ(Broj(st, "Redbr"), redbr);
            EXPECT_EQ(st->FieldByName("Konto")->AsString(), "1200");
            EXPECT_EQ(st->FieldByName("Duguje")->AsFloat(), redbr == 1 ? 100.0 : 0.0) << "debit first";
            EXPECT_EQ(st->FieldByName("Potrazuje")->AsFloat(), redbr == 2 ? 100.0 : 0.0);
            EXPECT_EQ(Broj(st, "Jedinica"), 3);
            EXPECT_EQ(st->FieldByName("Opis")->AsString(), "Računi ožujka");
            EXPECT_EQ(st->FieldByName("Datum")->AsDateTime(), EncodeDate(2003, 3, 31));
            // These three fields stay null in the transferred lines; a 0 in them would fail here.
            for (const char* kd : {"Kd_tip", "Kd_partner", "Kd_zatvaranje"})
                EXPECT_TRUE(st->FieldByName(kd)->IsNull()) << kd;
            st->Next();
        }

        // Counted as transferred: the notice says so and a second run is refused.
        f = Otvori(*s);
        EXPECT_EQ(f->lbObavijest->Caption(), "Upozorenje!\r\nTekuća (zadnja) tem. je već knjižena u glavnoj knjizi!");
        // The refusal comes after the opening question was answered, so Prenesi's two answers fit
        // this run as well.
        Prenesi(f, "Tekuća temeljnica je već knjižena u glavnoj knjizi!");
        EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 1);
        EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 2);
        ZatvoriProzore();
        // The second side expects posting 1 and a single head again; with the first side's rows
        // left in, it would find two heads.
        for (TTable* t : {gk_.taDneGk, gk_.taStavGk}) Tablica(t)->EmptyTable();
    }
}

TEST_F(Prijenos, LinesGoByAccountThenUnitWithEachSideSummedApart)
{
    // Six lines of voucher 2 shrink to four. Account 1200 with unit 1 has debits 50 + 70 = 120 and
    // a credit of 20, account 7500 has 60 for unit 1 and 30 + 10 = 40 for unit 2. Debit 120 equals
    // credit 20 + 60 + 40. Postings 7, 8 and 9 leave no trace in the grouping.
    const StranaSaldakonti& s = StranaKupci();
    Linija(s, 2, 7, 1, "7500", 0, 30, Variant(2));
    Linija(s, 2, 7, 2, "1200", 50, 0, Variant(1));
    Linija(s, 2, 8, 1, "1200", 70, 0, Variant(1));
    Linija(s, 2, 8, 2, "1200", 0, 20, Variant(1));
    Linija(s, 2, 8, 3, "7500", 0, 60, Variant(1));
    Linija(s, 2, 9, 1, "7500", 0, 10, Variant(2));
    Linija(s, 3, 9, 1, "9999", 5, 0);  // another voucher
    TfmPrijenosTemeljnice* f = Otvori(s);
    // Voucher 3 exists too, so the number is set by hand. Its line of 5 has no counterpart, and if
    // it leaked into the sums the transfer would be refused as unbalanced, 125 against 120.
    f->edBrojTemeljnice->SetText("2");
    Prenesi(f, "Prijenos je uspješno završen");
    TTable* st = Tablica(gk_.taStavGk);
    st->SetIndexName("knjizenje_redbr");
    // This local type hides the helper Red for the rest of the test; voucher lines have to be
    // written through Linija.
    struct Red {
        const char* konto;
        int jedinica;
        double duguje, potrazuje;
    };
    // Sorted by account, then unit, with debit before credit inside a group. The lines were
    // entered in another order, 7500 first, so the sequence cannot come from the input.
    const Red ocekivani[] = {{"1200", 1, 120, 0}, {"1200", 1, 0, 20}, {"7500", 1, 0, 60}, {"7500", 2, 0, 40}};
    ASSERT_EQ(st->RecordCount(), 4);
    int redbr = 0;
    for (const Red& r : ocekivani) {
        SCOPED_TRACE(++redbr);
        EXPECT_EQ(Broj(st, "Redbr"), redbr);
        EXPECT_EQ(st->FieldByName("Konto")->AsString(), r.konto);
        EXPECT_EQ(Broj(st, "Jedinica"), r.jedinica);
        EXPECT_EQ(st->FieldByName("Duguje")->AsFloat(), r.duguje);
        EXPECT_EQ(st->FieldByName("Potrazuje")->AsFloat(), r.potrazuje);
        st->Next();
    }
}

TEST_F(Prijenos, RefusalsWriteNothingAndKeepTheWindowOpen)
{
    struct Slucaj {
        const char* ime;
        std::vector<std::tuple<const char*, double, double>> linije;
        std::string poruka;
    };
    // The second case has equal sides, 0 and 0, and still gets its own message instead of passing
    // as balanced. The third is one cent apart, the smallest difference that shows at two
    // decimals.
    const Slucaj slucajevi[] = {
        {"no lines", {}, "Temeljnica 5 nije knjižena u kupcima!"},
        {"no amounts", {{"1200", 0, 0}, {"7500", 0, 0}}, "Stavke temeljnice nemaju iznosa???"},
        {"unbalanced", {{"1200", 100, 0}, {"7500", 0, 99.99}}, "Dugovna i potražna strana temeljnice nisu jednake???"},
        // Rounded to two decimals both read 100,00; the journal would not balance.
        {"a tenth of a cent",
         {{"1200", 100.004, 0}, {"7500", 0, 100}},
         "Dugovna i potražna strana temeljnice nisu jednake???"},
    };
    const StranaSaldakonti& s = StranaKupci();
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.ime);
        int redbr = 0;
        // Line numbers start at 1 again in each case; the case without lines writes nothing and
        // leaves voucher 5 unknown.
        for (const auto& [konto, d, p] : c.linije) Linija(s, 5, 1, ++redbr, konto, d, p);
        TfmPrijenosTemeljnice* f = Otvori(s);
        f->edBrojTemeljnice->SetText("5");
        Prenesi(f, c.poruka);
        // Comparing with f itself shows that the same window stayed, not that another of its class
        // was opened.
        EXPECT_EQ(FormaKlase("Tfm2100900PrijenosTemKup"), f);
        EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 0);
        EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 0);
        ZatvoriProzore();
        // Without this the cases would add up: the 100 and 99.99 of the third would be summed with
        // the lines of the fourth.
        Tablica(gk_.Tablica("ta" + s.stavke))->EmptyTable();
    }
}

TEST_F(Prijenos, NoVoucherProposesZeroAndPrekidChangesNothing)
{
    TfmPrijenosTemeljnice* f = Otvori(StranaDobavljaci());
    EXPECT_EQ(f->edBrojTemeljnice->Text(), "0");
    EXPECT_EQ(f->lbObavijest->Caption(), "Upozorenje!\r\nNema temeljnica za prijenos!");
    // Entered after the window opened with 0 as its proposal, so the number has to be typed in
    // below.
    Linija(StranaDobavljaci(), 1, 1, 1, "1200", 1, 0);
    Linija(StranaDobavljaci(), 1, 1, 2, "2200", 0, 1);
    f->edBrojTemeljnice->SetText("1");
    {
        DialogScript script;
        // Answer 1 is "Prekid" here, where Prenesi gives 2; no second message is queued because
        // the transfer ends at once.
        OdgovoriPoruci(script, "Početak prijenosa temeljnice ulaznih računa u glavnu knjigu!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    }
    EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 0);
    // The proposed 0 is no special case for the button: it is refused with the same text as a
    // voucher without lines.
    f->edBrojTemeljnice->SetText("0");
    Prenesi(f, "Temeljnica 0 nije knjižena u dobavljačima!");
}

// An invoice's lines and its storno's: the storno writes 0 for a line without
// a unit, and an empty unit and 0 both mean none, so they offset all the same.
TEST_F(Prijenos, LinesThatOffsetEachOtherWriteNoHeadAndSaySo)
{
    const StranaSaldakonti& s = StranaKupci();
    TData d;
    // A head that is already in the journal, so the count of 1 below shows both that none was
    // added and that this one was not removed.
    Red(d.taDneGk,
        PutGodine,
        {{"Knjizenje", Variant(40)}, {"Dokument", Variant(1)}, {"Godina", Variant(2003)}, {"Broj", Variant(1)}});
    // With Null as one group and 0 as another, the second pass would write lines of 100 and -100
    // for each account instead of finding a zero balance.
    for (const Variant& jedinicaStorna : {Variant::Null(), Variant(0)}) {
        SCOPED_TRACE(jedinicaStorna.IsNull() ? "storno without a unit" : "storno with unit 0");
        Linija(s, 6, 1, 1, "1200", 100, 0);
        Linija(s, 6, 2, 1, "1200", -100, 0, jedinicaStorna);
        Linija(s, 6, 1, 2, "7500", 0, 100);
        Linija(s, 6, 2, 2, "7500", 0, -100, jedinicaStorna);
        TfmPrijenosTemeljnice* f = Otvori(s);
        // The sums are 0 on both sides, as for lines without amounts, yet the message differs,
        // because here the single lines carry amounts that cancel out: 100 - 100 on 1200 and on
        // 7500.
        Prenesi(f, "saldo konta nula vjerovatno zbog prebijanja sa stornima, tekuća temeljnica NIJE PRENESENA");
        EXPECT_EQ(FormaKlase("Tfm2100900PrijenosTemKup"), f) << "the window stays open";
        EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 1) << "no head of the voucher";
        EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 0);
        ZatvoriProzore();
        Tablica(gk_.Tablica("ta" + s.stavke))->EmptyTable();
    }
}

// A journal line that cannot be written: the head goes too, and the voucher can be transferred afterwards.
TEST_F(Prijenos, AFailedLineLeavesNothingInTheJournal)
{
    const StranaSaldakonti& s = StranaKupci();
    Linija(s, 1, 1, 1, "1200", 100, 0);
    Linija(s, 1, 1, 2, "7500", 0, 100);
    TData d;
    // The transfer function takes separate components for reading and for writing; d serves the
    // reading, pisanje below the writing.
    OtvoriTablice({d.Tablica("ta" + s.stavke), d.taDneGk}, PutGodine);
    TData pisanje;
    OtvoriTablice({pisanje.taDneGk, pisanje.taStavGk}, PutGodine);
    int postova = 0;
    // The second line's post throws, when the head and the first line have already been posted. A
    // failure at the first line would not show that earlier lines are taken back.
    pisanje.taStavGk->BeforePost = [&](TDataSet&) {
        if (++postova == 2) throw EDatabaseError("disk pun");
    };
    const PrijenosTemeljnice p{51, 2003, 1, EncodeDate(2003, 3, 1), ""};
    EXPECT_THROW(PrenesiTemeljnicu(d.Tablica("ta" + s.stavke), d.taDneGk, pisanje.taDneGk, pisanje.taStavGk, p),
                 EDatabaseError);
    EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 0);
    EXPECT_EQ(Tablica(gk_.taStavGk)->RecordCount(), 0);
    pisanje.taStavGk->BeforePost = nullptr;
    int upisano = 0;
    // Run again with the same components, so the failed transfer must have left them usable and
    // the voucher not counted as transferred.
    EXPECT_EQ(PrenesiTemeljnicu(d.Tablica("ta" + s.stavke), d.taDneGk, pisanje.taDneGk, pisanje.taStavGk, p, &upisano),
              IshodPrijenosa::Prenesena);
    EXPECT_EQ(upisano, 2);
}

// A second workstation holds one of the two locks: nine tries half a second
// apart, the lock message, nothing written.
TEST_F(Prijenos, EitherLockHeldElsewhereRefusesAfterItsRetries)
{
    const StranaSaldakonti& s = StranaKupci();
    Linija(s, 1, 1, 1, "1200", 100, 0);
    Linija(s, 1, 1, 2, "7500", 0, 100);
    for (const char* brava : {"_lockKup", "_lockFink"}) {
        SCOPED_TRACE(brava);
        int cekano = 0;
        // The hook stands in for the real wait and adds up what was asked for, so the test can
        // check the retries without spending 4.5 seconds on each lock.
        CekanjeZakljucavanja = [&](int ms) { cekano += ms; };
        TfmPrijenosTemeljnice* f = Otvori(s);
        Proces druga({KONTARO_DRUGA, PutGodine, "zakljucaj", brava});
        // Reading this line makes the test wait until the other process reports its lock; a click
        // before that could go through.
        ASSERT_EQ(druga.Red(), "zakljucano");
        Prenesi(f, "Neuspjelo zaključavanje datoteke, probajte ponovo!");
        EXPECT_EQ(cekano, 9 * 500);
        // The other process ends here with code 0 and its lock goes with it, before the next pass
        // takes up the other table.
        EXPECT_EQ(druga.Zavrsi(), 0);
        EXPECT_EQ(Tablica(gk_.taDneGk)->RecordCount(), 0);
        // The hook refers to cekano, which ends with this pass, so it must be dropped here.
        CekanjeZakljucavanja = nullptr;
    }
    CekanjeZakljucavanja = [](int) {};
    // With both locks released the same voucher goes through, so the refused attempts left nothing
    // that blocks it.
    Prenesi(Otvori(s), "Prijenos je uspješno završen");
    CekanjeZakljucavanja = nullptr;
}

}  // namespace

}  // namespace kontaro
