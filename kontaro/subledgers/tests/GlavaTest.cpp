// New documents, the head check, saves with the VAT-book row, change and
// delete: what the user sees and what the tables hold afterwards.
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Takes documents through the form from "new" or "change" to the save, or through a delete. Fields
// are mostly set on the edit table behind the form, then a button is clicked; the form's Stanje
// tells whether the head is still open (rsGlava) or the document went through (rsPregled). The
// ledger, the matchings, the lines and the VAT books are then read through other handles. Messages
// have to be queued before the click that brings them up.
class Glava : public SaldakontiTest {
protected:
    // Fills the head fields a person types, then presses "&Spremi".
    static void Spremi(TfmDokumentSaldakonti* f, Polja polja)
    {
        for (const auto& [polje, vrijednost] : polja) f->Uredjivanje()->FieldByName(polje)->SetValue(vrijednost);
        // A save that is refused counts as a successful click too, so the caller has to check
        // Stanje.
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    }
    // Closes and reopens the table on each call, so that rows written since the last one are seen.
    static TTable* Knjiga(const char* ime)
    {
        // Static because the returned table belongs to it and must outlive the call. The next call
        // for the same table reopens it under the earlier caller's pointer.
        static TData d;
        TTable* t = d.Tablica(ime);
        if (t->Active()) t->Close();
        OtvoriTablicu(t, PutGodine);
        return t;
    }
};

TEST_F(Glava, TheFirstInvoiceOfAnEmptyLedgerTakesOneEverywhere)
{
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    TTable* u = f->Uredjivanje();
    EXPECT_EQ(Broj(u, "Knjizenje"), 1);
    EXPECT_EQ(Broj(u, "Broj"), 1);
    // The year is that of the business-year data, not of the document date, which is today's.
    EXPECT_EQ(Broj(u, "Godina"), 2003);
    EXPECT_EQ(Broj(u, "BrojTemeljnice"), 1);
    // Invoices are booked with voucher kind 51; payments take 52.
    EXPECT_EQ(Broj(u, "DokumTem"), 51);
    EXPECT_EQ(Broj(u, "Tip_ira"), 1);
    EXPECT_EQ(Broj(u, "Tip_ira_unos"), 1);
    EXPECT_EQ(u->FieldByName("Datum")->AsDateTime(), Date());
    EXPECT_EQ(vcltest::FocusedControl(f), f->deBroj);
    EXPECT_FALSE(f->lbPs->Visible());
}

TEST_F(Glava, NumbersFollowTheLedgerTheYearAndTheGeneralLedgerVouchers)
{
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(7)}, {"Broj", Variant(4)}, {"Tip_ira", Variant(3)}, {"Tip_ira_unos", Variant(2)}});
    Dokument(StranaKupci(), {{"Knjizenje", Variant(9)}, {"Godina", Variant(2002)}, {"Broj", Variant(40)}});
    Dokument(StranaKupci(), {{"Knjizenje", Variant(8)}, {"Dokument", Variant(3)}, {"Broj", Variant(30)}});
    TData d;
    Red(d.taDneGk,
        PutGodine,
        {{"Knjizenje", Variant(1)}, {"Dokument", Variant(51)}, {"Godina", Variant(2003)}, {"Broj", Variant(6)}});
    Red(d.taDneGk,
        PutGodine,
        {{"Knjizenje", Variant(2)}, {"Dokument", Variant(53)}, {"Godina", Variant(2003)}, {"Broj", Variant(9)}});
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    TTable* u = f->Uredjivanje();
    // The booking number follows the highest of the whole ledger, whatever the kind or year: 9
    // gives 10.
    EXPECT_EQ(Broj(u, "Knjizenje"), 10);
    // The document number follows its own kind and year. Number 40 is from 2002 and number 30 is a
    // payment, so the highest is 4 and the next is 5.
    EXPECT_EQ(Broj(u, "Broj"), 5);
    // Only vouchers of kind 51 count: 6 gives 7, and the 9 of kind 53 plays no part.
    EXPECT_EQ(Broj(u, "BrojTemeljnice"), 7);
    // The VAT types repeat those of booking 7, the one invoice of 2003.
    EXPECT_EQ(Broj(u, "Tip_ira"), 3);
    EXPECT_EQ(Broj(u, "Tip_ira_unos"), 2);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    TfmDokumentSaldakonti* u3 = Otvori(StranaKupci(), vdUplata);
    ASSERT_TRUE(vcltest::Click(u3->bbUnos));
    EXPECT_EQ(Broj(u3->Uredjivanje(), "Broj"), 31);
    EXPECT_EQ(Broj(u3->Uredjivanje(), "DokumTem"), 52);
    // A payment has no due date, so the field is left empty instead of getting a default.
    EXPECT_TRUE(u3->Uredjivanje()->FieldByName("DatumDosp")->IsNull());
    ASSERT_TRUE(vcltest::Click(u3->bbOdustani));
}

TEST_F(Glava, AnOpeningBalanceDocumentTakesTheYearBeforeAndNoVoucher)
{
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    // Set before the new document is begun, since the year and the voucher number are proposed at
    // that moment.
    f->cbPocetnoStanje->SetChecked(true);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    TTable* u = f->Uredjivanje();
    EXPECT_EQ(Broj(u, "Godina"), 2002);
    EXPECT_EQ(Broj(u, "BrojTemeljnice"), 0);
    EXPECT_TRUE(f->lbPs->Visible());
    EXPECT_EQ(f->lbPs->Color, clYellow);
    EXPECT_FALSE(f->paDonji->Visible());
    u->FieldByName(StranaKupci().tipPdv)->SetAsInteger(99);  // no such VAT type: not checked for an opening balance
    DialogScript script;
    Spremi(f, {{"Partner", Variant(100)}, {"Iznos", Variant(50.0)}});
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), rsPregled);
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    EXPECT_EQ(Knjiga("taIra")->RecordCount(), 0) << "no VAT-book row for an opening balance";
}

TEST_F(Glava, ATakenNumberMovesToTheYearsHighestAndACancelledOnesIsAccepted)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(3)}});
    Dokument(s, {{"Knjizenje", Variant(2)}, {"Broj", Variant(8)}});
    Dokument(s, {{"Knjizenje", Variant(3)}, {"Broj", Variant(9)}});
    // Cancels booking 3, the invoice with number 9. Its number stays the year's highest but may be
    // used again.
    Dokument(s, {{"Knjizenje", Variant(4)}, {"Dokument", Variant(4)}, {"BrojStorniranogKnjizenja", Variant(3)}});
    Prekidac("temeljnice_kup", 0);
    Prekidac("auto_porev_kup", 0);
    TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    DialogScript script;
    OdgovoriPoruci(script, "Godina i broj računa već postoje, stavljam sljedeći...", 1);
    // Number 3 is taken. The proposal skips past 8 and 9 to 10, so the cancelled invoice's number
    // still counts for the highest.
    Spremi(f, {{"Broj", Variant(3)}, {"Partner", Variant(100)}, {"Iznos", Variant(10.0)}});
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), rsGlava);
    EXPECT_EQ(Broj(f->Uredjivanje(), "Broj"), 10) << "the year's highest + 1, not 3 + 1";
    EXPECT_EQ(vcltest::FocusedControl(f), f->deBroj);
    // The first click only changed the number and left the head open; this one stores the
    // document.
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(f->Stanje(), rsPregled);
    EXPECT_EQ(Broj(f->Pregled(), "Broj"), 10);

    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    DialogScript tiho;
    // Number 9 is free by the duplicate check, although the search for the highest number still
    // saw it. Nothing is queued, so no message may appear.
    Spremi(f, {{"Broj", Variant(9)}, {"Partner", Variant(100)}, {"Iznos", Variant(10.0)}});
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), rsPregled) << "number 9 belongs to a cancelled invoice";
    EXPECT_EQ(Broj(f->Pregled(), "Broj"), 9);
}

TEST_F(Glava, AChangedDocumentIsNotItsOwnDuplicateAndItsMatchingsTakeTheNewNumber)
{
    const StranaSaldakonti& s = StranaKupci();
    Prekidac("temeljnice_kup", 0);
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(3)}});
    // The matching keeps its own copy of the invoice's kind, year and number, which would go stale
    // if the save did not update it.
    Zatvaranje(s, 1, 10, 50, {{"DokumentRn", Variant(1)}, {"GodinaRn", Variant(2003)}, {"BrojRn", Variant(3)}});
    TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
    DialogScript script;
    OdgovoriPoruci(script, "Izmjena tekućeg dokumenta?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), rsGlava);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Izmjena glave");
    // The number stays 3. The search for duplicates has to leave out the document being changed,
    // or this save would be refused.
    Spremi(f, {{"OpisKnj", Variant("isti broj")}});
    EXPECT_EQ(f->Stanje(), rsPregled);
    OdgovoriPoruci(script, "Izmjena tekućeg dokumenta?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Spremi(f, {{"Broj", Variant(12)}});
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Broj(f->Pregled(), "Broj"), 12);
    TData d;
    OtvoriTablicu(d.taZatKup, PutGodine);
    EXPECT_EQ(Broj(d.taZatKup, "BrojRn"), 12) << "the matching follows the document in the same save";
    EXPECT_EQ(Broj(d.taZatKup, "GodinaRn"), 2003);
}

TEST_F(Glava, HeadChecksRefuseWithTheirMessages)
{
    struct Slucaj {
        // Each row breaks one check, with the earlier ones satisfied. The two notice rows with
        // invoice 77 show the order: without a partner the missing partner is reported, and only
        // with one the missing invoice. A notice is refused for an amount of zero, an invoice
        // already for -100.
        const StranaSaldakonti& strana;
        int vrsta;
        std::vector<std::pair<const char*, Variant>> polja;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {StranaKupci(), vdRacun, {{"Partner", Variant(100)}}, "Neispravan unos"},
        {StranaKupci(), vdRacun, {{"Partner", Variant(5)}, {"Iznos", Variant(1.0)}}, "Šifra partnera ne postoji!"},
        {StranaKupci(), vdRacun, {{"Partner", Variant(100)}, {"Iznos", Variant(-100.0)}}, "Neispravan iznos računa!"},
        {StranaKupci(),
         vdRacun,
         {{"Partner", Variant(100)}, {"Iznos", Variant(1.0)}, {"Tip_ira", Variant(9)}},
         "Ne postojeći tip knjige IRA!"},
        {StranaDobavljaci(),
         vdRacun,
         {{"Partner", Variant(100)}, {"Iznos", Variant(1.0)}, {"Tip_ura_unos", Variant(9)}},
         "Ne postojeći tip unosa u knjigu URA!"},
        {StranaKupci(),
         vdObavijest,
         {{"BrojRacuna", Variant(77)}, {"Partner", Variant(100)}, {"Iznos", Variant(1.0)}},
         "Račun nije evidentiran ..."},
        {StranaKupci(),
         vdObavijest,
         {{"BrojRacuna", Variant(77)}, {"Iznos", Variant(1.0)}},
         "Neispravan unos kupca za računi o obavijest"},
        {StranaDobavljaci(),
         vdObavijest,
         {{"BrojRacuna", Variant(77)}, {"Iznos", Variant(1.0)}},
         "Neispravan unos dobavljača za račun i obavijest"},
        {StranaKupci(),
         vdObavijest,
         {{"BrojRacuna", Variant(1)}, {"Partner", Variant(100)}, {"Iznos", Variant(0.0)}},
         "Neispravan iznos knjižne obavijesti!"},
        {StranaKupci(),
         vdUplata,
         {{"Partner", Variant(100)}, {"Iznos", Variant(1.0)}, {"BrojIzvoda", Variant(1)}},
         "Vrsta plaćanja ne postoji"},
        {StranaDobavljaci(),
         vdUplata,
         {{"Partner", Variant(100)},
          {"Iznos", Variant(-1.0)},
          {"BrojIzvoda", Variant(1)},
          {"NacinPlacanja", Variant(1)}},
         "Neispravan iznos uplate!"},
    };
    // Notices need an invoice to refer to. Number 1 exists, so such a row gets as far as the
    // amount check, while 77 exists on neither side.
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(1)}});
    Dokument(StranaDobavljaci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(1)}});
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        TfmDokumentSaldakonti* f = Otvori(s.strana, s.vrsta);
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1, [](Tfm0003000Poruka& p) { EXPECT_EQ(p.Caption(), "Obavijest"); });
        for (const auto& [polje, vrijednost] : s.polja) f->Uredjivanje()->FieldByName(polje)->SetValue(vrijednost);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Stanje(), rsGlava);
        // The record is still being inserted, so the user can correct it and save again without
        // typing it anew.
        EXPECT_EQ(f->Uredjivanje()->State(), dsInsert);
        TData d;
        OtvoriTablicu(d.taLockKup, PutGodine);
        // LockTable through a separate handle throws if the refused save still holds its lock.
        EXPECT_NO_THROW(d.taLockKup->LockTable(ltWriteLock)) << "the locks are free again";
        d.taLockKup->UnlockTable(ltWriteLock);
        // Gives the next case a new window; the unfinished document goes with this one.
        delete f;
    }
}

TEST_F(Glava, ANegativeNoticeIsSaved)
{
    Prekidac("temeljnice_kup", 0);
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(1)}, {"Partner", Variant(100)}});
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdObavijest);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Typed into the control and not set on the field, because the form looks up the invoice and
    // fills in its amount and partner on this entry.
    Upisi(f->deBrojRacuna, "1");
    EXPECT_EQ(f->edIznosRacuna->Text(), "100,00");
    EXPECT_EQ(f->dePartner->Text(), "100") << "the notice takes the invoice's partner";
    DialogScript script;
    Spremi(f, {{"Iznos", Variant(-100.0)}});
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), rsPregled);
    EXPECT_EQ(f->Pregled()->FieldByName("Iznos")->AsFloat(), -100.0);
    // A notice shares voucher kind 51 with the invoices.
    EXPECT_EQ(Broj(f->Pregled(), "DokumTem"), 51);
}

TEST_F(Glava, ANewInvoiceWritesItsVatBookRow)
{
    Prekidac("temeljnice_kup", 0);
    Prekidac("temeljnice_dob", 0);
    // Long on purpose: 50 letters, a space and the 18 characters of the town make 69, which the
    // book cuts to 60.
    Partner(200, std::string(50, 'N'), "Mjesto dugog imena", "1234567");
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Spremi(f,
           {{"Partner", Variant(200)},
            {"Iznos", Variant(1250.0)},
            {"Porez", Variant(250.0)},
            {"OpisKnj", Variant(std::string(70, 'o'))}});
    ASSERT_EQ(f->Stanje(), rsPregled);
    TTable* ira = Knjiga("taIra");
    ASSERT_EQ(ira->RecordCount(), 1);
    EXPECT_EQ(ira->FieldByName("IznosRn")->AsFloat(), 1250.0);
    // The base is the amount less the tax: 1250 - 250 = 1000.
    EXPECT_EQ(ira->FieldByName("OsnObvez")->AsFloat(), 1000.0);
    EXPECT_EQ(ira->FieldByName("PorObvez")->AsFloat(), 250.0);
    EXPECT_TRUE(ira->FieldByName("Nepodl")->IsNull());
    EXPECT_EQ(Broj(ira, "Redbr"), 1);
    EXPECT_EQ(Broj(ira, "Tip"), 1);
    EXPECT_EQ(ira->FieldByName("Brojrn")->AsString(), "1");
    EXPECT_EQ(ira->FieldByName("Naziv")->AsString(), (std::string(50, 'N') + " Mjesto dugog imena").substr(0, 60));
    EXPECT_EQ(ira->FieldByName("Matbroj")->AsString(), "1234567");
    // The description of 70 letters is cut to the 60 that the note holds.
    EXPECT_EQ(ira->FieldByName("Napomena")->AsString(), std::string(60, 'o'));

    TfmDokumentSaldakonti* d = Otvori(StranaDobavljaci(), vdRacun);
    ASSERT_TRUE(vcltest::Click(d->bbUnos));
    Spremi(d,
           {{"Broj", Variant(5)},
            {"BrojOdDob", Variant("R-77")},
            {"Partner", Variant(100)},
            {"Iznos", Variant(1250.0)},
            {"Porez", Variant(250.0)}});
    TTable* ura = Knjiga("taUra");
    ASSERT_EQ(ura->RecordCount(), 1);
    // The supplier's number comes first and our own follows in brackets.
    EXPECT_EQ(ura->FieldByName("Brojrn")->AsString(), "R-77 (5)");
    EXPECT_EQ(ura->FieldByName("Osnovica")->AsFloat(), 1000.0);
    EXPECT_EQ(ura->FieldByName("PorUku")->AsFloat(), 250.0);
    EXPECT_EQ(ura->FieldByName("PorOdbi")->AsFloat(), 250.0);
}

TEST_F(Glava, DeletingAnInvoiceANoticeRefersToDeletesNothing)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(15)}});
    // The notice names its invoice by year and number, not by booking, so that pair is what the
    // delete has to look for.
    Dokument(s,
             {{"Knjizenje", Variant(2)},
              {"Dokument", Variant(2)},
              {"GodinaRacuna", Variant(2003)},
              {"BrojRacuna", Variant(15)}});
    Stavka(s, 1, 1, "1200", 100, 0);
    TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg dokumenta sa protustavkama i zatvaranjima stavaka?!", 2);
    // The notice is found only after the user has confirmed, and before anything is removed.
    OdgovoriPoruci(script, "Postoji knjižna obavijest za taj račun!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    // The window lists only its own kind of document, so the notice is not in this count.
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    TData d;
    OtvoriTablicu(d.taTemKup, PutGodine);
    EXPECT_EQ(d.taTemKup->RecordCount(), 1) << "not even its lines";
}

TEST_F(Glava, TheSupplierSideTellsOfANoticeAtOnceWhileAnotherWorkstationHoldsTheLock)
{
    const StranaSaldakonti& s = StranaDobavljaci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(15)}});
    Dokument(s,
             {{"Knjizenje", Variant(2)},
              {"Dokument", Variant(2)},
              {"GodinaRacuna", Variant(2003)},
              {"BrojRacuna", Variant(15)}});
    int cekanja = 0;
    // Counts the waits instead of waiting, which shows whether the delete ever tried for the held
    // lock.
    CekanjeZakljucavanja = [&cekanja](int) { ++cekanja; };
    TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
    TData druga;
    OtvoriTablicu(druga.taLockDob, PutGodine);
    druga.taLockDob->LockTable(ltWriteLock);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg dokumenta sa protustavkama i zatvaranjima stavaka?!", 2);
        // This message comes up although the lock is taken, so the notice is looked for before
        // locking. A lock failure is not queued and would be out of place.
        OdgovoriPoruci(script, "Postoji knjižna obavijest za taj račun!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    druga.taLockDob->UnlockTable(ltWriteLock);
    // The hook holds a reference to the local counter, so it must be taken down before the test
    // ends.
    CekanjeZakljucavanja = nullptr;
    EXPECT_EQ(cekanja, 0) << "no wait for the lock";
    EXPECT_EQ(f->Pregled()->RecordCount(), 1) << "the invoice stays";
}

TEST_F(Glava, ADeleteTakesHeadLinesAndOwnMatchingsAndWarnsOfTheVatRow)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(15)}});
    Dokument(s, {{"Knjizenje", Variant(2)}, {"Broj", Variant(16)}});
    Stavka(s, 1, 1, "1200", 100, 0);
    Stavka(s, 1, 2, "7500", 0, 100);
    Stavka(s, 2, 1, "1200", 100, 0);
    // Both invoices are matched with payment 10. Deleting by the payment's booking would also take
    // the matching of invoice 2.
    Zatvaranje(s, 1, 10, 50);
    Zatvaranje(s, 2, 10, 50);
    TData d;
    Red(d.taIra,
        PutGodine,
        {{"Tip", Variant(1)}, {"Redbr", Variant(1)}, {"Brojrn", Variant("15")}, {"Partner", Variant(100)}});
    TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
    // The delete works on the current record, so the cursor is put on booking 1 first.
    ASSERT_TRUE(f->Pregled()->Locate("Knjizenje", {Variant(1)}));
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg dokumenta", 2);
    // The row for invoice 15 in the VAT book is left to the user, who is told to correct it there.
    OdgovoriPoruci(script, "ispravite njegov red u knjizi IRA", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    OtvoriTablicu(d.taTemKup, PutGodine);
    EXPECT_EQ(d.taTemKup->RecordCount(), 1);
    OtvoriTablicu(d.taZatKup, PutGodine);
    EXPECT_EQ(d.taZatKup->RecordCount(), 1);
    // What remains is the matching of invoice 2, not just any one record.
    EXPECT_EQ(Broj(d.taZatKup, "KnjizenjeRn"), 2);
}

TEST_F(Glava, ATransferredDocumentIsChangedOnlyWhenTheSwitchAllows)
{
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(15)}, {"BrojTemeljnice", Variant(4)}});
    TData d;
    // Makes the document count as transferred: the general ledger holds a voucher of kind 51, year
    // 2003, with the document's voucher number 4.
    Red(d.taDneGk,
        PutGodine,
        {{"Knjizenje", Variant(1)}, {"Dokument", Variant(51)}, {"Godina", Variant(2003)}, {"Broj", Variant(4)}});
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    DialogScript script;
    OdgovoriPoruci(script, "je isključeno u prekidačima!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // The delete is turned down before its usual question, which is therefore not queued.
    OdgovoriPoruci(script, "je isključeno u prekidačima!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), rsPregled);
    // Changed while the window is open and obeyed at the next click, so the switch is read at each
    // attempt. The refusal then becomes a question that the user can confirm.
    Prekidac("analitike_brisanje", 1);
    OdgovoriPoruci(script, "Dokument je već prenesen u glavnu knjigu", 2);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), rsGlava);
}

}  // namespace

}  // namespace kontaro
