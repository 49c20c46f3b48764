// The manual-matching window: the amount panel, closing, opening and
// deleting under the lock, the lists' columns, the searches and the filter.
#include "kontaro/subledgers/ObrasciZatvaranja.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Works the matching window through its controls and checks both what the panel shows and what is
// stored. Tests enter documents and matchings first, then open a window, which stands on the last
// invoice and the last payment of the partner and offers an amount to close. After a click the
// stored matchings are counted through a separate table set, so a count does not depend on what
// the window has loaded. Tests that run for customers and suppliers close the windows between the
// two.
class RucnoZatvaranje : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // Retries on a held lock then cost no time; the test of a held lock would otherwise sit
        // through the real waits.
        CekanjeZakljucavanja = [](int) {};
    }
    static TfmRucnoZatvaranje* Otvori(const StranaSaldakonti& s)
    {
        // The two sides have their own entry points and window classes but share the base class
        // returned here, so one test body can serve both.
        s.dobavljaci ? Pozovi2201000ZatvaranjeDob() : Pozovi2101000ZatvaranjeKup();
        return dynamic_cast<TfmRucnoZatvaranje*>(
            FormaKlase(s.dobavljaci ? "Tfm2201000ZatvaranjeDob" : "Tfm2101000ZatvaranjeKup"));
    }
    static std::vector<std::string> Panel(TfmRucnoZatvaranje* f)
    {
        // The order the expectations rely on: amount, closed and open part of the invoice, the
        // same three of the payment, then the amount offered. A zero in the first six reads "-",
        // while the offer reads "0,00".
        return {f->lbIznosRn->Caption(),
                f->lbZatvorenoRn->Caption(),
                f->lbSlobodnoRn->Caption(),
                f->lbIznosPl->Caption(),
                f->lbZatvorenoPl->Caption(),
                f->lbSlobodnoPl->Caption(),
                f->edZatvoriIznos->Text()};
    }
    static int BrojZatvaranja(const StranaSaldakonti& s)
    {
        // A new table set on each call, so the count is taken from a fresh opening and the
        // window's cursors stay where they are.
        TData d;
        OtvoriTablicu(d.Tablica("ta" + s.zatvaranja), PutGodine);
        return d.Tablica("ta" + s.zatvaranja)->RecordCount();
    }
    void Racun(const StranaSaldakonti& s, int knjizenje, int vrsta, int broj, double iznos, int partner = 100)
    {
        // Serves for more than invoices: vrsta 1 is an invoice, 2 a notice and 3 a payment.
        // Invoices and notices appear in the window's upper group of figures, payments in the
        // other.
        Dokument(s,
                 {{"Knjizenje", Variant(knjizenje)},
                  {"Dokument", Variant(vrsta)},
                  {"Broj", Variant(broj)},
                  {"Iznos", Variant(iznos)},
                  {"Partner", Variant(partner)}});
    }
    // Sets the text directly, without the key that would close the amount; the click on the button
    // is left to the test.
    static void Iznos(TfmRucnoZatvaranje* f, const std::string& tekst) { f->edZatvoriIznos->SetText(tekst); }
};

TEST_F(RucnoZatvaranje, OpensOnTheManualPageWithTheLastDocumentsOfThePartnerComputed)
{
    Racun(StranaKupci(), 1, 1, 1, 100);
    Racun(StranaKupci(), 2, 1, 2, 250);
    Racun(StranaKupci(), 3, 3, 1, 60);
    Racun(StranaKupci(), 4, 3, 2, 80);
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Saldakonti kupaca - pregled zatvaranja");
    EXPECT_EQ(f->Width(), 754);
    EXPECT_EQ(f->Height(), 526);
    EXPECT_EQ(f->PageControl->ActivePage(), f->pgZatvaranjeRucno);
    EXPECT_EQ(vcltest::FocusedControl(f), f->edTrazi);
    EXPECT_EQ(f->Racuni()->RecordCount(), 2);
    EXPECT_EQ(Broj(f->Racuni(), "Knjizenje"), 2) << "the last invoice";
    EXPECT_EQ(Broj(f->Uplate(), "Knjizenje"), 4) << "the last payment";
    // The offer is the smaller open amount, 80 of 250 and 80.
    EXPECT_EQ(Panel(f), (std::vector<std::string>{"250,00", "-", "250,00", "80,00", "-", "80,00", "80,00"}));
    EXPECT_NE(f->Splitter1, nullptr);
    TfmRucnoZatvaranje* d = Otvori(StranaDobavljaci());
    EXPECT_EQ(d->Caption(), "Saldakonti dobavljača - pregled zatvaranja");
    // The two windows are not alike: the supplier one has no splitter, so shared code has to allow
    // for a null pointer here.
    EXPECT_EQ(d->Splitter1, nullptr);
    EXPECT_EQ(d->bbOtvoriPl->Caption(), "Otvori isplatu");
}

TEST_F(RucnoZatvaranje, ClosingWritesOneMatchingWithBothIdentitiesAndTheOfferFollows)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        Racun(*s, 1, 1, 15, 100);
        // Number 7 and posting 2 differ from the invoice's 15 and 1, so the checks below would
        // catch the two identities being swapped.
        Racun(*s, 2, 3, 7, 60);
        TfmRucnoZatvaranje* f = Otvori(*s);
        EXPECT_EQ(Panel(f), (std::vector<std::string>{"100,00", "-", "100,00", "60,00", "-", "60,00", "60,00"}));
        ASSERT_TRUE(vcltest::Click(f->bbZatvori));
        TData d;
        TTable* z = d.Tablica("ta" + s->zatvaranja);
        OtvoriTablicu(z, PutGodine);
        ASSERT_EQ(z->RecordCount(), 1);
        EXPECT_EQ(z->FieldByName("Iznos")->AsFloat(), 60.0);
        for (auto [polje, v] : {std::pair{"KnjizenjePl", 2},
                                std::pair{"DokumentPl", 3},
                                std::pair{"GodinaPl", 2003},
                                std::pair{"BrojPl", 7},
                                std::pair{"KnjizenjeRn", 1},
                                std::pair{"DokumentRn", 1},
                                std::pair{"GodinaRn", 2003},
                                std::pair{"BrojRn", 15}})
            EXPECT_EQ(Broj(z, polje), v) << polje;
        // The invoice keeps 100 - 60 = 40 open and the payment nothing, so the next offer falls to
        // 0.
        EXPECT_EQ(Panel(f), (std::vector<std::string>{"100,00", "60,00", "40,00", "60,00", "60,00", "-", "0,00"}));
        // A partly closed document shows the closed amount in its list, a fully closed one shows
        // "+".
        EXPECT_EQ(f->Racuni()->FieldByName("cfZatvoren")->AsString(), "60,00");
        EXPECT_EQ(f->Uplate()->FieldByName("cfZatvoren")->AsString(), "+");
        EXPECT_EQ(f->SvaZatvaranja()->RecordCount(), 1);
        ZatvoriProzore();
    }
}

TEST_F(RucnoZatvaranje, EnterInATextBoxCloses)
{
    Racun(StranaKupci(), 1, 1, 1, 100);
    Racun(StranaKupci(), 2, 3, 1, 60);
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    // A decimal comma is accepted in the amount. After closing 25.50 the invoice has 74.50 open
    // and the payment 34.50, and the smaller one is offered next.
    Upisi(f->edZatvoriIznos, "25,5");
    vcltest::PressKey(VK_RETURN);
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 1);
    EXPECT_EQ(f->lbSlobodnoRn->Caption(), "74,50");
    EXPECT_EQ(f->edZatvoriIznos->Text(), "34,50");
}

TEST_F(RucnoZatvaranje, ANegativeNoticeAgainstAPaymentWithNothingOpenRaisesThePayment)
{
    Racun(StranaKupci(), 1, 1, 1, 60);
    Racun(StranaKupci(), 2, 2, 1, -50);
    Racun(StranaKupci(), 3, 3, 1, 60);
    // Invoice and payment cancel each other out in full, which leaves the payment with nothing
    // open before the notice comes in.
    Zatvaranje(StranaKupci(), 1, 3, 60);
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    ASSERT_EQ(Broj(f->Racuni(), "Knjizenje"), 2) << "the notice is the last row";
    // The offer is the whole -50 although the payment has nothing open; the rule of the smaller
    // open amount does not hold for a negative notice.
    EXPECT_EQ(Panel(f), (std::vector<std::string>{"-50,00", "-", "-50,00", "60,00", "60,00", "-", "-50,00"}));
    ASSERT_TRUE(vcltest::Click(f->bbZatvori));
    // A matching of -50 lowers the payment's closed sum to 60 - 50 = 10, so 50 of its 60 is open
    // again.
    EXPECT_EQ(f->lbSlobodnoPl->Caption(), "50,00");
    EXPECT_EQ(f->lbSlobodnoRn->Caption(), "-");
}

TEST_F(RucnoZatvaranje, AmountsOutsideTheBoundsAreRefusedWithTheirWarning)
{
    Racun(StranaKupci(), 1, 1, 1, 100);
    Racun(StranaKupci(), 2, 3, 1, 60);
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    // 70 fits the invoice's 100 but not the payment's 60, -10 has the wrong sign for two positive
    // documents, and 1x is not a number. The three have separate messages.
    for (auto [tekst, poruka] : {std::pair{"70", "Neispravan, preveliki iznos zatvaranja!"},
                                 std::pair{"-10", "Neispravan, iznos zatvaranja!"},
                                 std::pair{"1x", "Neispravan iznos!"}}) {
        Iznos(f, tekst);
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbZatvori));
    }
    // Zero is neither written nor refused; no script is set up for this click because no message
    // is expected.
    Iznos(f, "0");
    ASSERT_TRUE(vcltest::Click(f->bbZatvori));  // nothing happens
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 0);
    // A second component asks for the lock the window uses. LockTable throws if it cannot have it,
    // so one refusal that kept the lock would show here.
    TData d;
    d.taLockKup->SetDatabaseName(PutGodine);
    d.taLockKup->SetTableName("_lockKup");
    d.taLockKup->Open();
    EXPECT_NO_THROW(d.taLockKup->LockTable(ltWriteLock)) << "every refusal released the lock";
}

TEST_F(RucnoZatvaranje, ACancelledInvoiceHasNothingOpenRefusesClosingAndCanBeOpened)
{
    Racun(StranaKupci(), 1, 1, 1, 100);
    Racun(StranaKupci(), 2, 3, 1, 60);
    // 30 is matched before the invoice is cancelled, so there is something left to open
    // afterwards.
    Zatvaranje(StranaKupci(), 1, 2, 30);
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(3)}, {"Dokument", Variant(4)}, {"BrojStorniranogKnjizenja", Variant(1)}});
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    // By its amounts the invoice would have 100 - 30 = 70 open; being cancelled overrides that.
    EXPECT_EQ(f->lbSlobodnoRn->Caption(), "-");
    EXPECT_EQ(f->Racuni()->FieldByName("cfStorniran")->AsString(), "DA");
    Iznos(f, "10");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Dokument je storniran!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbZatvori));
    }
    // Closing is refused for a cancelled invoice, but opening it must work, or the payment's 30
    // would stay tied to it.
    ASSERT_TRUE(vcltest::Click(f->bbOtvoriRn));
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 0);
    EXPECT_EQ(f->lbSlobodnoPl->Caption(), "60,00");
}

TEST_F(RucnoZatvaranje, OpeningAPaymentDeletesItsMatchingsAgainstEveryInvoice)
{
    Racun(StranaKupci(), 1, 1, 1, 100);
    Racun(StranaKupci(), 2, 1, 2, 100);
    Racun(StranaKupci(), 3, 3, 1, 150);
    Racun(StranaKupci(), 4, 3, 2, 10);
    // Payment 3 is spread over both invoices, 100 + 50, and invoice 2 also has 10 from payment 4,
    // which must survive.
    Zatvaranje(StranaKupci(), 1, 3, 100);
    Zatvaranje(StranaKupci(), 2, 3, 50);
    Zatvaranje(StranaKupci(), 2, 4, 10);
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    // The window opens on payment 4, so the cursor is moved first; the panel follows it without a
    // further call.
    ASSERT_TRUE(f->Uplate()->Locate("Knjizenje", {Variant(3)}));
    EXPECT_EQ(f->lbZatvorenoPl->Caption(), "150,00");
    ASSERT_TRUE(vcltest::Click(f->bbOtvoriPl));
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 1);
    EXPECT_EQ(f->lbSlobodnoPl->Caption(), "150,00");
    // The invoice list still stands on posting 2. Its 50 from payment 3 is gone and the 10 from
    // payment 4 remains, so 100 - 10 = 90 is open.
    EXPECT_EQ(f->lbSlobodnoRn->Caption(), "90,00");
}

TEST_F(RucnoZatvaranje, OneOrEveryMatchingOfTheYearIsDeletedBehindAQuestion)
{
    Partner(200, "Beta d.d.", "Split");
    Racun(StranaKupci(), 1, 1, 1, 100);
    Racun(StranaKupci(), 2, 3, 1, 100);
    Racun(StranaKupci(), 3, 1, 2, 100, 200);
    Racun(StranaKupci(), 4, 3, 2, 100, 200);
    // Two matchings between the same pair of documents, so the deletion of one must go by the row
    // and not by the pair.
    Zatvaranje(StranaKupci(), 1, 2, 40);
    Zatvaranje(StranaKupci(), 1, 2, 20);
    // Belongs to the other partner, to show that deleting all reaches past the partner on view.
    Zatvaranje(StranaKupci(), 3, 4, 100);
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    f->PageControl->SetActivePage(f->pgZatvaranjePregled);
    {
        DialogScript script;
        // Answer 1 is "Ne"; the same question is answered with 2 further down, and then the row
        // goes.
        OdgovoriPoruci(script, "Brisanje (otvaranje) selektiranog zatvaranja", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanjeZatvaranja));
    }
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 3) << "\"Ne\" deletes nothing";
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje (otvaranje) selektiranog zatvaranja", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanjeZatvaranja));
    }
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 2);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje SVIH ZATVARANJA!!!", 2);
        OdgovoriPoruci(script, "Uspješno su obrisana sva zatvaranja!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbObrisiSvaZatvaranja));
    }
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 0) << "every partner's matchings";
    EXPECT_EQ(f->lbZatvorenoRn->Caption(), "-");
    // No script is waiting here, as neither the question nor the closing message may appear.
    ASSERT_TRUE(vcltest::Click(f->bbObrisiSvaZatvaranja));  // an empty list asks nothing
}

TEST_F(RucnoZatvaranje, WithAnEmptyListClosingWritesAndSaysNothing)
{
    Racun(StranaKupci(), 1, 2, 1, -50);
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    // Without a payment to compare with, the offer is the notice's own open amount. A non-zero
    // offer is therefore no sign that there is a pair to close.
    EXPECT_EQ(f->edZatvoriIznos->Text(), "-50,00");
    // No script again: the click has to return without a message.
    ASSERT_TRUE(vcltest::Click(f->bbZatvori));
    EXPECT_EQ(BrojZatvaranja(StranaKupci()), 0);
}

TEST_F(RucnoZatvaranje, OpenAmountsAreReadAgainUnderTheLockSoTwoWindowsCannotCloseOneAmountTwice)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        Racun(*s, 1, 1, 1, 100);
        Racun(*s, 2, 3, 1, 60);
        TfmRucnoZatvaranje* a = Otvori(*s);
        // Opened before the first window closes anything, so it holds the open amounts as they
        // were.
        TfmRucnoZatvaranje* b = Otvori(*s);
        ASSERT_NE(a, b);
        ASSERT_TRUE(vcltest::Click(a->bbZatvori));
        EXPECT_EQ(b->edZatvoriIznos->Text(), "60,00") << "b still shows its old offer";
        {
            DialogScript script;
            OdgovoriPoruci(script, "Neispravan, preveliki iznos zatvaranja!", 1);
            // Window b compares its 60 with the amounts read again: the payment has 0 open by now,
            // so 60 is too much. Going by the panel, it would write a second matching and close
            // 120 of a payment of 60.
            ASSERT_TRUE(vcltest::Click(b->bbZatvori));
        }
        EXPECT_EQ(BrojZatvaranja(*s), 1);
        EXPECT_EQ(b->lbSlobodnoPl->Caption(), "-") << "the panel shows what was read";
        ZatvoriProzore();
    }
}

TEST_F(RucnoZatvaranje, AHeldLockRefusesClosingWithTheSidesMessages)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        Racun(*s, 1, 1, 1, 100);
        Racun(*s, 2, 3, 1, 60);
        TfmRucnoZatvaranje* f = Otvori(*s);
        TData drugi;
        // The lock table comes from the side, so customers and suppliers do not block each other
        // through one table.
        TTable* brava = drugi.Tablica("ta" + s->brava);
        OtvoriTablicu(brava, PutGodine);
        brava->LockTable(ltWriteLock);
        {
            DialogScript script;
            OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
            // Suppliers get a second message after the common one. Customers do not, so the script
            // must not expect it on their side.
            if (s->dobavljaci) OdgovoriPoruci(script, "Neuspjelo zatvaranje, pokušajte ponovo!", 1);
            ASSERT_TRUE(vcltest::Click(f->bbZatvori));
        }
        brava->UnlockTable(ltWriteLock);
        EXPECT_EQ(BrojZatvaranja(*s), 0);
        ZatvoriProzore();
    }
}

TEST_F(RucnoZatvaranje, ListsShowMissingDocumentsAndSearchesLandOnTheNearestKey)
{
    for (auto [sifra, naziv] :
         {std::pair{1, "Jedan"}, std::pair{5, "Pet"}, std::pair{12, "Dvanaest"}, std::pair{40, "Četrdeset"}})
        Partner(sifra, naziv, "Zagreb");
    Racun(StranaKupci(), 1, 1, 1, 100);
    Racun(StranaKupci(), 2, 1, 2, 100);
    Racun(StranaKupci(), 3, 3, 1, 50);
    Zatvaranje(
        StranaKupci(), 1, 3, 20, {{"DokumentRn", Variant(1)}, {"GodinaRn", Variant(2003)}, {"BrojRn", Variant(1)}});
    // Posting 99 is in no document. The matching carries the invoice's kind, year and number, but
    // the list must go by the missing posting.
    Zatvaranje(
        StranaKupci(), 99, 3, 5, {{"DokumentRn", Variant(1)}, {"GodinaRn", Variant(2003)}, {"BrojRn", Variant(9)}});
    Vrijednost("dokum_kup", 1, "Račun", "R");
    Vrijednost("dokum_kup", 3, "Uplata", "U");
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    TTable* z = f->SvaZatvaranja();
    z->First();
    EXPECT_EQ(z->FieldByName("cfDokumentRn")->AsString(), "R 2003/1");
    EXPECT_EQ(z->FieldByName("cfDokumentPl")->AsString(), "U 2003/1");
    EXPECT_EQ(z->FieldByName("cfIznosRn")->AsFloat(), 100.0);
    EXPECT_EQ(z->FieldByName("cfPartneriNaziv")->AsString(), "100 Alfa d.o.o.");
    z->Next();
    EXPECT_EQ(z->FieldByName("cfDokumentRn")->AsString(), "Nema knjiženja");
    // Null and not 0, so a missing invoice cannot be taken for one with a zero amount.
    EXPECT_TRUE(z->FieldByName("cfIznosRn")->IsNull());
    EXPECT_EQ(z->FieldByName("cfPartneriNaziv")->AsString(), "Nema knjiženja");

    f->cbTrazi->SetItemIndex(1);
    // The codes are 1, 5, 12, 40 and 100. 12 is met exactly, 13 goes to the next higher one, 40,
    // and 1x lands on 1.
    for (auto [tekst, ocekivano] : {std::pair{"12", 12}, std::pair{"13", 40}, std::pair{"1x", 1}}) {
        Upisi(f->edTrazi, tekst);
        EXPECT_EQ(Broj(f->Partneri(), "Sifra"), ocekivano) << tekst;
    }
    // Back to the partner that owns the documents, because the invoice list follows the partner
    // chosen.
    Upisi(f->edTrazi, "100");
    ASSERT_EQ(Broj(f->Partneri(), "Sifra"), 100);
    f->cbTraziRn->SetItemIndex(2);
    // Year and number parted by a semicolon. The list stood on the last invoice, so landing on
    // posting 1 is a real move.
    Upisi(f->edTraziRn, "2003;1");
    EXPECT_EQ(Broj(f->Racuni(), "Knjizenje"), 1);
    // Empty text, a year that is no number and a number that is none each leave the cursor on
    // posting 1.
    for (const char* tekst : {"", "ab;c", "2003;x"}) {
        Upisi(f->edTraziRn, tekst);
        EXPECT_EQ(Broj(f->Racuni(), "Knjizenje"), 1) << "\"" << tekst << "\" leaves the list";
    }
    f->PageControl->SetActivePage(f->pgZatvaranjePregled);
    f->cbTraziZat->SetItemIndex(0);
    Upisi(f->edTraziZat, "9");
    EXPECT_EQ(Broj(z, "BrojRn"), 9);
    f->rgRedoslijed->SetItemIndex(1);
    // The choice of order switches the index of the list, here to the one led by the payment's
    // document, year and number.
    EXPECT_EQ(z->IndexName(), "pldok_god_broj");
}

TEST_F(RucnoZatvaranje, TheTurnoverFilterKeepsAPartnerWhoseOnlyDocumentIsAStorno)
{
    Partner(200, "Beta d.d.", "Split");
    Partner(300, "Gama obrt", "Osijek");
    // Partner 200 has a storno and no other document; 100 and 300 have none at all. The filter
    // must count a storno as turnover, or the list would be empty.
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Dokument", Variant(4)}, {"Partner", Variant(200)}});
    TfmRucnoZatvaranje* f = Otvori(StranaKupci());
    EXPECT_EQ(f->Partneri()->RecordCount(), 3);
    ASSERT_TRUE(vcltest::Click(f->cbSamoKarticePromet));
    // The codes are collected, not just counted, because a count of 1 would also fit the wrong
    // partner.
    std::vector<int> sifre;
    for (f->Partneri()->First(); !f->Partneri()->Eof(); f->Partneri()->Next())
        sifre.push_back(Broj(f->Partneri(), "Sifra"));
    EXPECT_EQ(sifre, std::vector<int>{200});
    // A second click clears the box, and the two partners without turnover come back.
    ASSERT_TRUE(vcltest::Click(f->cbSamoKarticePromet));
    EXPECT_EQ(f->Partneri()->RecordCount(), 3);
}

}  // namespace

}  // namespace kontaro
