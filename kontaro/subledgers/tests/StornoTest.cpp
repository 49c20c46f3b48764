// Storno of a document: the counter-document with its lines negated, the
// numbering, the refusals, the matchings removed, the label of a cancelled
// payment; and a lock another workstation holds.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/subledgers/StornoDokumenti.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Stores documents, cancels them through the window's own button, then reads the tables back with
// a cursor apart from the window's.
class Storno : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // The hook for waiting on a lock does nothing here, so the test with a held lock spends no
        // time in it. It is set after the base SetUp.
        CekanjeZakljucavanja = [](int) {};
    }
    // "Storniraj" answered with "Storniraj", then the closing message expected.
    static void Storniraj(TfmDokumentSaldakonti* f, const std::string& poruka)
    {
        // Answers are queued in the order the dialogs come: the question, where 2 goes on, then
        // the closing message. The second may be a refusal too, so this helper serves successful
        // and refused stornos alike.
        DialogScript script;
        OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 2);
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
    }
    // Gives a freshly opened table with no range, on its unnamed index, so rows written by the
    // windows are read anew.
    static TTable* Tablica(const std::string& ime)
    {
        // One TData serves all calls, so the same name gives the same cursor. A table got earlier
        // loses its index, range and position when this is called again for that name, also
        // through Redova or StornoOd.
        static TData d;
        TTable* t = d.Tablica("ta" + ime);
        if (t->Active()) t->Close();
        OtvoriTablicu(t, PutGodine);
        t->CancelRange();  // a range set by an earlier look stays with the cursor
        t->SetIndexName("");
        return t;
    }
    // Counts the whole table, since Tablica has dropped any range first.
    static int Redova(const std::string& ime) { return Tablica(ime)->RecordCount(); }
    // The storno head of posting `knjizenje`, or null.
    static TTable* StornoOd(const StranaSaldakonti& s, int knjizenje)
    {
        // The result stands on the storno's head. Read its fields before the next look at the same
        // table: Redova(s.dokumenti) would move the cursor off it.
        TTable* t = Tablica(s.dokumenti);
        t->SetIndexName("brojstorknj");
        return t->FindKey({Variant(knjizenje)}) ? t : nullptr;
    }
};

TEST_F(Storno, AnInvoiceGetsItsCounterDocumentWithEveryLineNegatedAndItsMatchingsGo)
{
    struct Slucaj {
        const StranaSaldakonti& strana;
        int kod;
    };
    // Voucher codes 51 and 53 are the invoice codes of the two sides; they link the document to
    // its vouchers in the general ledger.
    for (const Slucaj& c : {Slucaj{StranaKupci(), 51}, Slucaj{StranaDobavljaci(), 53}}) {
        const StranaSaldakonti& s = c.strana;
        SCOPED_TRACE(s.dokumenti);
        // Cancelled in 2003 an invoice of 2002 (an opening balance); the ledger's
        // vouchers of the code reach 6 in 2003, the year's stornos 2.
        Dokument(s,
                 {{"Knjizenje", Variant(5)},
                  {"Godina", Variant(2002)},
                  {"Broj", Variant(9)},
                  {"Iznos", Variant(1250.0)},
                  {"DokumTem", Variant(c.kod)}});
        // An earlier storno, which sets what the new one must get: the highest posting is 8, so
        // the new is 9, and the year's highest storno number is 2, so the new is 3.
        Dokument(s,
                 {{"Knjizenje", Variant(8)},
                  {"Dokument", Variant(4)},
                  {"Broj", Variant(2)},
                  {"Iznos", Variant(-1.0)},
                  {"BrojStorniranogKnjizenja", Variant(99)}});
        // Line numbers 1, 4 and 6 leave gaps on purpose, to show that the storno copies the
        // numbers and does not count anew.
        Stavka(s, 5, 1, "1200", 1250, 0);
        Stavka(s, 5, 4, "7500", 0, 1000);
        TData d;
        // Written without Stavka so that Duguje stays null, where Stavka would store 0. With it
        // the invoice balances: 1250 against 1000 + 250.
        Red(d.Tablica("ta" + s.stavke),
            PutGodine,
            {{"Knjizenje", Variant(5)},
             {"Redbr", Variant(6)},
             {"Konto", Variant("2400")},
             {"Potrazuje", Variant(250.0)}});
        // Voucher 6 of 2003 makes the next one 7. The voucher 40 below is of 2002 and must not
        // count, or the storno would get 41.
        Red(d.taDneGk,
            PutGodine,
            {{"Knjizenje", Variant(1)}, {"Dokument", Variant(c.kod)}, {"Godina", Variant(2003)}, {"Broj", Variant(6)}});
        Red(d.taDneGk,
            PutGodine,
            {{"Knjizenje", Variant(2)},
             {"Dokument", Variant(c.kod)},
             {"Godina", Variant(2002)},
             {"Broj", Variant(40)}});
        // Of the two matchings the first names the invoice being cancelled and must go. The second
        // shares just the payment, posting 20, and must stay.
        Zatvaranje(s, 5, 20, 600);
        Zatvaranje(s, 7, 20, 100);
        TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
        ASSERT_TRUE(f->Pregled()->Locate("Knjizenje", {Variant(5)}));
        Storniraj(f, "Račun je uspješno storniran!!");
        EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), 5) << "the list stays on the invoice";
        EXPECT_EQ(f->Pregled()->FieldByName("cfStorniran")->AsString(), "DA") << "the list shows the storno at once";

        TTable* h = StornoOd(s, 5);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Broj(h, "Knjizenje"), 9);
        EXPECT_EQ(Broj(h, "Dokument"), 4);
        EXPECT_EQ(Broj(h, "Godina"), 2003) << "the current year, not the invoice's";
        EXPECT_EQ(Broj(h, "Broj"), 3);
        // The date is the day the test runs, while the year above is the program's current year
        // 2003; the two come from different sources.
        EXPECT_EQ(h->FieldByName("Datum")->AsDateTime(), Date());
        EXPECT_EQ(h->FieldByName("Iznos")->AsFloat(), -1250.0);
        EXPECT_EQ(Broj(h, "Partner"), 100);
        EXPECT_EQ(Broj(h, "DokumTem"), c.kod);
        EXPECT_EQ(Broj(h, "BrojTemeljnice"), 7);
        // The invoice's other details carry over, but the description does not.
        EXPECT_TRUE(h->FieldByName("OpisKnj")->IsNull());
        TTable* st = Tablica(s.stavke);
        // The index is chosen before the range, since a range works on the fields of the current
        // index. One value given for both ends takes all lines of posting 9, ordered by line
        // number.
        st->SetIndexName("knjizenje_redbr");
        st->SetRange({Variant(9)}, {Variant(9)});
        std::vector<std::tuple<int, std::string, double, double, int>> redovi;
        for (st->First(); !st->Eof(); st->Next())
            redovi.emplace_back(Broj(st, "Redbr"),
                                st->FieldByName("Konto")->AsString(),
                                st->FieldByName("Duguje")->AsFloat(),
                                st->FieldByName("Potrazuje")->AsFloat(),
                                Broj(st, "Jedinica"));
        // An amount keeps its side and changes its sign: 1250 in Duguje becomes -1250 in Duguje,
        // not 1250 in Potrazuje. A negated zero still compares equal to 0.
        EXPECT_EQ(redovi,
                  (std::vector<std::tuple<int, std::string, double, double, int>>{
                      {1, "1200", -1250, 0, 0}, {4, "7500", 0, -1000, 0}, {6, "2400", 0, -250, 0}}))
            << "same sides, numbers with their gaps, an empty unit 0";
        EXPECT_EQ(Redova(s.zatvaranja), 1) << "only the other invoice's matching stays";
        // The three heads are the invoice 5, the earlier storno 8 and the new storno 9.
        EXPECT_EQ(Redova(s.dokumenti), 3) << "the invoice itself is not changed";

        // The question is asked again before the refusal, so the same helper fits; the count after
        // it shows that no second storno was written.
        Storniraj(f, "Dokument je već storniran!");
        EXPECT_EQ(Redova(s.dokumenti), 3);
        ZatvoriProzore();
        // The second side uses the same posting numbers, and the general ledger is common to both
        // sides, so its vouchers go as well.
        for (const std::string& t : {s.dokumenti, s.stavke, s.zatvaranja, std::string("DneGk")})
            Tablica(t)->EmptyTable();
    }
}

// A notice (kind 2) and a payment (kind 3) both name invoice 2003/3. The notice blocks the storno
// until it has a storno of its own; the payment does not.
TEST_F(Storno, AnInvoiceWithALiveNoticeIsRefusedUntilTheNoticeIsCancelled)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(3)}});
    Dokument(s,
             {{"Knjizenje", Variant(2)},
              {"Dokument", Variant(2)},
              {"Broj", Variant(1)},
              {"GodinaRacuna", Variant(2003)},
              {"BrojRacuna", Variant(3)},
              {"Iznos", Variant(-10.0)}});
    Dokument(s,
             {{"Knjizenje", Variant(3)},
              {"Dokument", Variant(3)},
              {"Broj", Variant(1)},
              {"GodinaRacuna", Variant(2003)},
              {"BrojRacuna", Variant(3)}});
    TfmDokumentSaldakonti* racuni = Otvori(s, vdRacun);
    Storniraj(racuni, "Postoji knjižna obavijest za taj račun koja nije stornirana!");
    // The refusal comes before anything is stored: no head points to posting 1.
    EXPECT_EQ(StornoOd(s, 1), nullptr);
    TfmDokumentSaldakonti* obavijesti = Otvori(s, vdObavijest);
    Storniraj(obavijesti, "Dokument je uspješno storniran?!");
    TTable* h = StornoOd(s, 2);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Broj(h, "Broj"), 1) << "the year's first storno";
    EXPECT_EQ(Broj(h, "BrojTemeljnice"), 1) << "no voucher of the code yet";
    // The sign is turned, not forced to minus: -10 gives 10.
    EXPECT_EQ(h->FieldByName("Iznos")->AsFloat(), 10.0);
    // The invoice window was open all along, so the check must read the storno written meanwhile
    // from the notices' window.
    Storniraj(racuni, "Račun je uspješno storniran!!");
    EXPECT_NE(StornoOd(s, 1), nullptr) << "a payment naming the invoice does not stop it";
}

TEST_F(Storno, APaymentsMatchingsGoItsLabelShowsAtOnceAndPrekidWritesNothing)
{
    // Pointers, because a braced list cannot hold references.
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        Dokument(*s, {{"Knjizenje", Variant(1)}, {"Iznos", Variant(100.0)}});
        Dokument(*s,
                 {{"Knjizenje", Variant(2)},
                  {"Dokument", Variant(3)},
                  {"Broj", Variant(1)},
                  {"Iznos", Variant(60.0)},
                  {"DokumTem", Variant(s->temeljnicaUplata)}});
        Zatvaranje(*s, 1, 2, 60);
        TfmDokumentSaldakonti* f = Otvori(*s, vdUplata);
        EXPECT_FALSE(f->lbStorniran->Visible());
        {
            // Here 1 is "Prekid". The block ends this script before the next one is set up for the
            // same button.
            DialogScript script;
            OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 1);
            ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
        }
        EXPECT_EQ(Redova(s->dokumenti), 2) << "\"Prekid\" writes nothing";
        Storniraj(f, "Dokument je uspješno storniran?!");
        // The label changes without leaving the row, so the window looks for the storno again
        // after writing it.
        EXPECT_TRUE(f->lbStorniran->Visible());
        TTable* h = StornoOd(*s, 2);
        ASSERT_NE(h, nullptr);
        // The storno takes over the payment's own voucher code, not that of invoices.
        EXPECT_EQ(Broj(h, "DokumTem"), s->temeljnicaUplata);
        EXPECT_EQ(Redova(s->zatvaranja), 0) << "the invoice is open again";
        ZatvoriProzore();
        for (const std::string& t : {s->dokumenti, s->zatvaranja}) Tablica(t)->EmptyTable();
    }
}

TEST_F(Storno, TheLockASecondWorkstationHoldsRefusesAndNothingIsWritten)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}});
    TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
    // A second process takes the customers' lock table, as another workstation would. Its line
    // "zakljucano" is awaited before the click, so the lock is surely held when the storno tries
    // for it.
    Proces druga({KONTARO_DRUGA, PutGodine, "zakljucaj", "_lockKup"});
    ASSERT_EQ(druga.Red(), "zakljucano");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 2);
        // Three dialogs follow one another: the question, the failed lock, and the failed storno.
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        OdgovoriPoruci(script, "Neuspjelo storniranje", 1);
        ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
    }
    // The other process must end before the retry, as that releases the lock. The retry then
    // succeeds in the same window, which shows that the lock alone stood in the way.
    EXPECT_EQ(druga.Zavrsi(), 0);
    EXPECT_EQ(Redova(s.dokumenti), 1);
    Storniraj(f, "Račun je uspješno storniran!!");
}

class StornoLista : public Storno {
protected:
    // Opens the list of the given side and finds it by class name. With "meni" it is a plain list,
    // with an empty `nacin` a picker.
    static TfmStornoDokumenti* Lista(const StranaSaldakonti& s, const std::string& nacin = "meni")
    {
        s.dobavljaci ? Pozovi2200400StornoDob(nacin) : Pozovi2100400StornoKup(nacin);
        return dynamic_cast<TfmStornoDokumenti*>(
            FormaKlase(s.dobavljaci ? "Tfm2200400StornoDob" : "Tfm2100400StornoKup"));
    }
};

// Postings 1, 2 and 3 are an invoice, a notice and a payment; the four stornos point to them and
// to posting 99, which does not exist and so reads "Greška". The wording of notice and payment
// differs by side.
TEST_F(StornoLista, ItListsStornosWithTheDocumentTheyCancelOrGreskaOnBothSides)
{
    struct Slucaj {
        const StranaSaldakonti& strana;
        const char* naslov;
        std::vector<std::string> opisi;
    };
    for (const Slucaj& c :
         {Slucaj{StranaKupci(),
                 "Saldakonti kupaca - storno dokumenti",
                 {"Račun 2003/3 od 12.03.2003", "OKI 2003/1 od 12.03.2003", "Uplata 2003/2 od 12.03.2003", "Greška"}},
          Slucaj{
              StranaDobavljaci(),
              "Saldakonti dobavljača - storno dokumenti",
              {"Račun 2003/3 od 12.03.2003", "OKu 2003/1 od 12.03.2003", "Isplata 2003/2 od 12.03.2003", "Greška"}}}) {
        const StranaSaldakonti& s = c.strana;
        SCOPED_TRACE(c.naslov);
        Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(3)}});
        Dokument(s, {{"Knjizenje", Variant(2)}, {"Dokument", Variant(2)}, {"Broj", Variant(1)}});
        Dokument(s, {{"Knjizenje", Variant(3)}, {"Dokument", Variant(3)}, {"Broj", Variant(2)}});
        int k = 10;
        // Stornos get postings 10 to 13 and numbers 1 to 4. The first has voucher 0 and the last
        // the unknown partner 1234, for the checks below. The comma operator raises k after the
        // call is complete, so its arguments all see the old value.
        for (int stornirano : {1, 2, 3, 99})
            Dokument(s,
                     {{"Knjizenje", Variant(k)},
                      {"Dokument", Variant(4)},
                      {"Broj", Variant(k - 9)},
                      {"BrojStorniranogKnjizenja", Variant(stornirano)},
                      {"BrojTemeljnice", Variant(k == 10 ? 0 : 2)},
                      {"Partner", Variant(k == 13 ? 1234 : 100)}}),
                ++k;
        TfmStornoDokumenti* f = Lista(s);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), c.naslov);
        EXPECT_FALSE(f->bbPrijenos->Visible());
        TTable* p = f->Pregled();
        // The three cancelled documents lie in the same table and must be left out.
        EXPECT_EQ(p->RecordCount(), 4) << "only stornos";
        EXPECT_EQ(Broj(p, "Knjizenje"), 13) << "it opens on the last";
        std::vector<std::string> opisi;
        for (p->First(); !p->Eof(); p->Next()) opisi.push_back(p->FieldByName("cfStorniraniDokument")->AsString());
        EXPECT_EQ(opisi, c.opisi);
        p->First();
        // Posting 10 has voucher number 0, which is shown as "PS" instead of a number.
        EXPECT_EQ(p->FieldByName("cfBrojTemeljnice")->AsString(), "PS");
        p->Last();
        EXPECT_EQ(p->FieldByName("cfPartneriNaziv")->AsString(), "1234 partnera nema u evidenciji!!!");
        // "godina;broj": that storno of the year, or the next; a year alone: the year's first.
        f->cbTrazi->SetItemIndex(2);
        // Setting the text searches at once, with no button. Storno number 3 of 2003 is posting
        // 12, since the number is the posting less 9.
        f->edTrazi->SetText("2003;3");
        EXPECT_EQ(Broj(p, "Knjizenje"), 12);
        f->edTrazi->SetText("2003");
        EXPECT_EQ(Broj(p, "Knjizenje"), 10);
        f->cbTrazi->SetItemIndex(3);
        f->edTrazi->SetText("2");  // a notice, not a storno: the list stays
        EXPECT_EQ(Broj(p, "Knjizenje"), 10);
        ZatvoriProzore();
        // Heads are the one kind of row this test stores, so nothing else needs clearing.
        for (const std::string& t : {s.dokumenti}) Tablica(t)->EmptyTable();
    }
}

// Going from storno to deletion: three heads, two lines and no matchings become two heads and one
// line. Deleting undoes the counter-document but does not bring back the matching of 100.
TEST_F(StornoLista, DeletingAStornoTakesItsLinesAndMakesTheDocumentLiveAgain)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(3)}, {"Iznos", Variant(100.0)}});
    Dokument(s, {{"Knjizenje", Variant(2)}, {"Dokument", Variant(3)}, {"Broj", Variant(1)}, {"Iznos", Variant(100.0)}});
    Stavka(s, 1, 1, "1200", 100, 0);
    Zatvaranje(s, 1, 2, 100);
    TfmDokumentSaldakonti* racuni = Otvori(s, vdRacun);
    ASSERT_TRUE(racuni->Pregled()->Locate("Knjizenje", {Variant(1)}));
    Storniraj(racuni, "Račun je uspješno storniran!!");
    ZatvoriProzore();

    TfmStornoDokumenti* f = Lista(s);
    ASSERT_EQ(f->Pregled()->RecordCount(), 1);
    {
        DialogScript script;
        // The first answer, 1, gives up and must leave the storno listed; the second, 2, deletes
        // it.
        OdgovoriPoruci(script, "Brisanje tekućeg dokumenta sa protustavkama i zatvaranjima stavaka?!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_EQ(f->Pregled()->RecordCount(), 1) << "\"&Odustani\"";
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg dokumenta sa protustavkama i zatvaranjima stavaka?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_TRUE(f->Pregled()->IsEmpty());
    EXPECT_EQ(Redova(s.stavke), 1) << "the storno's line went, the invoice's stays";
    EXPECT_EQ(Redova(s.dokumenti), 2);
    EXPECT_EQ(Redova(s.zatvaranja), 0) << "the matchings the storno removed stay removed";
    ZatvoriProzore();
    racuni = Otvori(s, vdRacun);
    ASSERT_TRUE(racuni->Pregled()->Locate("Knjizenje", {Variant(1)}));
    // The storno is found by the posting it cancels, so once its head is gone the invoice counts
    // as not cancelled.
    Storniraj(racuni, "Račun je uspješno storniran!!");  // live again: it may be cancelled anew
}

// The storno counts as transferred because the general ledger has its voucher: code 51, year 2003,
// number 7.
TEST_F(StornoLista, ATransferredStornoIsDeletedOnlyWhenTheSwitchAllows)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s,
             {{"Knjizenje", Variant(5)},
              {"Dokument", Variant(4)},
              {"Broj", Variant(1)},
              {"BrojStorniranogKnjizenja", Variant(1)},
              {"BrojTemeljnice", Variant(7)}});
    TData d;
    Red(d.taDneGk,
        PutGodine,
        {{"Knjizenje", Variant(1)}, {"Dokument", Variant(51)}, {"Godina", Variant(2003)}, {"Broj", Variant(7)}});
    TfmStornoDokumenti* f = Lista(s);
    // The switch changes twice with the list open, so it must be read at each deletion, not once
    // at opening. With 0 the deletion is refused; with 1 a notice comes first, and 2 goes on.
    Prekidac("analitike_brisanje", 0);
    {
        DialogScript script;
        OdgovoriPoruci(script, "je isključeno u prekidačima!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    Prekidac("analitike_brisanje", 1);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Dokument je već prenesen u glavnu knjigu", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_TRUE(f->Pregled()->IsEmpty());
    EXPECT_EQ(Redova("DneGk"), 1) << "its general-ledger posting stays";
}

TEST_F(StornoLista, AsAPickerItHandsBackTheStornosNumber)
{
    const StranaSaldakonti& s = StranaDobavljaci();
    Dokument(s,
             {{"Knjizenje", Variant(5)},
              {"Dokument", Variant(4)},
              {"Broj", Variant(8)},
              {"BrojStorniranogKnjizenja", Variant(1)}});
    // Stands in for the window that calls the picker, so one is on screen when the list opens.
    auto* pozivatelj = new TForm(nullptr);  // goes with the other windows
    pozivatelj->SetName("Pozivatelj");
    pozivatelj->Show();
    TfmStornoDokumenti* f = Lista(s, "");
    ASSERT_NE(f, nullptr);
    // The second call meets the picker already open, and the title must not get "Izbornik - "
    // again.
    Lista(s, "");
    EXPECT_EQ(f->Caption(), "Izbornik - Saldakonti dobavljača - storno dokumenti") << "the prefix once";
    EXPECT_TRUE(f->bbPrijenos->Visible());
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    // The picker hands back Broj, here 8, and not the posting number 5; the two differ so that a
    // mix-up would show.
    EXPECT_EQ(IzabranaVrijednost.AsInteger(), 8);
    ZatvoriProzore();
}

}  // namespace

}  // namespace kontaro
