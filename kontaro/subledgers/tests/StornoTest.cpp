// Storno of a document: the counter-document with its lines negated, the
// numbering, the refusals, the matchings removed, the label of a cancelled
// payment; and a lock another workstation holds.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace {

class Storno : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        CekanjeZakljucavanja = [](int) {};
    }
    // "Storniraj" answered with "Storniraj", then the closing message expected.
    static void Storniraj(TfmDokumentSaldakonti* f, const std::string& poruka)
    {
        DialogScript script;
        OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 2);
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
    }
    static TTable* Tablica(const std::string& ime)
    {
        static TData d;
        TTable* t = d.Tablica("ta" + ime);
        if (t->Active()) t->Close();
        OtvoriTablicu(t, PutGodine);
        return t;
    }
    static int Redova(const std::string& ime) { return Tablica(ime)->RecordCount(); }
    // The storno head of posting `knjizenje`, or null.
    static TTable* StornoOd(const StranaSaldakonti& s, int knjizenje)
    {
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
    for (const Slucaj& c : {Slucaj{StranaKupci(), 51}, Slucaj{StranaDobavljaci(), 53}}) {
        const StranaSaldakonti& s = c.strana;
        SCOPED_TRACE(s.dokumenti);
        // Cancelled in 2003 an invoice of 2002 (an opening balance); the ledger's
        // vouchers of the code reach 6 in 2003, the year's stornos 2.
        Dokument(s, {{"Knjizenje", Variant(5)}, {"Godina", Variant(2002)}, {"Broj", Variant(9)}, {"Iznos", Variant(1250.0)},
                     {"DokumTem", Variant(c.kod)}});
        Dokument(s, {{"Knjizenje", Variant(8)}, {"Dokument", Variant(4)}, {"Broj", Variant(2)}, {"Iznos", Variant(-1.0)},
                     {"BrojStorniranogKnjizenja", Variant(99)}});
        Stavka(s, 5, 1, "1200", 1250, 0);
        Stavka(s, 5, 4, "7500", 0, 1000);
        TData d;
        Red(d.Tablica("ta" + s.stavke), PutGodine,
            {{"Knjizenje", Variant(5)}, {"Redbr", Variant(6)}, {"Konto", Variant("2400")}, {"Potrazuje", Variant(250.0)}});
        Red(d.taDneGk, PutGodine, {{"Knjizenje", Variant(1)}, {"Dokument", Variant(c.kod)}, {"Godina", Variant(2003)}, {"Broj", Variant(6)}});
        Red(d.taDneGk, PutGodine, {{"Knjizenje", Variant(2)}, {"Dokument", Variant(c.kod)}, {"Godina", Variant(2002)}, {"Broj", Variant(40)}});
        Zatvaranje(s, 5, 20, 600);
        Zatvaranje(s, 7, 20, 100);
        TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
        ASSERT_TRUE(f->Pregled()->Locate("Knjizenje", {Variant(5)}));
        Storniraj(f, "Račun je uspješno storniran!!");

        TTable* h = StornoOd(s, 5);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Broj(h, "Knjizenje"), 9);
        EXPECT_EQ(Broj(h, "Dokument"), 4);
        EXPECT_EQ(Broj(h, "Godina"), 2003) << "the current year, not the invoice's";
        EXPECT_EQ(Broj(h, "Broj"), 3);
        EXPECT_EQ(h->FieldByName("Datum")->AsDateTime(), Date());
        EXPECT_EQ(h->FieldByName("Iznos")->AsFloat(), -1250.0);
        EXPECT_EQ(Broj(h, "Partner"), 100);
        EXPECT_EQ(Broj(h, "DokumTem"), c.kod);
        EXPECT_EQ(Broj(h, "BrojTemeljnice"), 7);
        EXPECT_TRUE(h->FieldByName("OpisKnj")->IsNull());
        TTable* st = Tablica(s.stavke);
        st->SetIndexName("knjizenje_redbr");
        st->SetRange({Variant(9)}, {Variant(9)});
        std::vector<std::tuple<int, std::string, double, double, int>> redovi;
        for (st->First(); !st->Eof(); st->Next())
            redovi.emplace_back(Broj(st, "Redbr"), st->FieldByName("Konto")->AsString(), st->FieldByName("Duguje")->AsFloat(),
                                st->FieldByName("Potrazuje")->AsFloat(), Broj(st, "Jedinica"));
        EXPECT_EQ(redovi, (std::vector<std::tuple<int, std::string, double, double, int>>{
                              {1, "1200", -1250, 0, 0}, {4, "7500", 0, -1000, 0}, {6, "2400", 0, -250, 0}}))
            << "same sides, numbers with their gaps, an empty unit 0";
        EXPECT_EQ(Redova(s.zatvaranja), 1) << "only the other invoice's matching stays";
        EXPECT_EQ(Redova(s.dokumenti), 3) << "the invoice itself is not changed";

        Storniraj(f, "Dokument je već storniran!");
        EXPECT_EQ(Redova(s.dokumenti), 3);
        ZatvoriProzore();
        for (const std::string& t : {s.dokumenti, s.stavke, s.zatvaranja, std::string("DneGk")}) Tablica(t)->EmptyTable();
    }
}

TEST_F(Storno, AnInvoiceWithALiveNoticeIsRefusedUntilTheNoticeIsCancelled)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(3)}});
    Dokument(s, {{"Knjizenje", Variant(2)}, {"Dokument", Variant(2)}, {"Broj", Variant(1)}, {"GodinaRacuna", Variant(2003)},
                 {"BrojRacuna", Variant(3)}, {"Iznos", Variant(-10.0)}});
    Dokument(s, {{"Knjizenje", Variant(3)}, {"Dokument", Variant(3)}, {"Broj", Variant(1)}, {"GodinaRacuna", Variant(2003)},
                 {"BrojRacuna", Variant(3)}});
    TfmDokumentSaldakonti* racuni = Otvori(s, vdRacun);
    Storniraj(racuni, "Postoji knjižna obavijest za taj račun koja nije stornirana!");
    EXPECT_EQ(StornoOd(s, 1), nullptr);
    TfmDokumentSaldakonti* obavijesti = Otvori(s, vdObavijest);
    Storniraj(obavijesti, "Dokument je uspješno storniran?!");
    TTable* h = StornoOd(s, 2);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Broj(h, "Broj"), 1) << "the year's first storno";
    EXPECT_EQ(Broj(h, "BrojTemeljnice"), 1) << "no voucher of the code yet";
    EXPECT_EQ(h->FieldByName("Iznos")->AsFloat(), 10.0);
    Storniraj(racuni, "Račun je uspješno storniran!!");
    EXPECT_NE(StornoOd(s, 1), nullptr) << "a payment naming the invoice does not stop it";
}

TEST_F(Storno, APaymentsMatchingsGoItsLabelShowsAtOnceAndPrekidWritesNothing)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        Dokument(*s, {{"Knjizenje", Variant(1)}, {"Iznos", Variant(100.0)}});
        Dokument(*s, {{"Knjizenje", Variant(2)}, {"Dokument", Variant(3)}, {"Broj", Variant(1)}, {"Iznos", Variant(60.0)},
                      {"DokumTem", Variant(s->temeljnicaUplata)}});
        Zatvaranje(*s, 1, 2, 60);
        TfmDokumentSaldakonti* f = Otvori(*s, vdUplata);
        EXPECT_FALSE(f->lbStorniran->Visible());
        {
            DialogScript script;
            OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 1);
            ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
        }
        EXPECT_EQ(Redova(s->dokumenti), 2) << "\"Prekid\" writes nothing";
        Storniraj(f, "Dokument je uspješno storniran?!");
        EXPECT_TRUE(f->lbStorniran->Visible());
        TTable* h = StornoOd(*s, 2);
        ASSERT_NE(h, nullptr);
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
    Proces druga({KONTARO_DRUGA, PutGodine, "zakljucaj", "_lockKup"});
    ASSERT_EQ(druga.Red(), "zakljucano");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 2);
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        OdgovoriPoruci(script, "Neuspjelo storniranje", 1);
        ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
    }
    EXPECT_EQ(druga.Zavrsi(), 0);
    EXPECT_EQ(Redova(s.dokumenti), 1);
    Storniraj(f, "Račun je uspješno storniran!!");
}

}  // namespace
