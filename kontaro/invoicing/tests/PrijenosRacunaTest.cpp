// The posting of invoices into the customer subledger through its dialog: the
// account checks at opening, the criteria, the documents with their numbers,
// voucher lines and VAT-book rows, the invoices skipped or refused, and the
// voucher lines of one invoice on their own.
#include "kontaro/invoicing/tests/PrijenosTest.h"

#include "kontaro/subledgers/DokumentSaldakonti.h"
#include "kontaro/subledgers/PrijenosTemeljnice.h"
#include "platform/base/DateFormat.h"
#include "platform/vcl/Application.h"

#include <numeric>

namespace kontaro {

namespace {

// Posts invoices into the customer subledger through the dialog and compares the documents,
// voucher lines and VAT-book rows it leaves behind with amounts worked out by hand. A test seeds
// invoices, sometimes damages a code list or deletes a table, then opens the dialog and scripts
// the answers to its messages. The order matters: accounts are checked at opening, criteria at the
// click, and the start question comes after both. The helpers open the tables through a TData of
// their own, apart from the dialog's. One test calls the function that builds the voucher lines
// directly, with no dialog or tables.
class Prijenos : public PrijenosTest {
protected:
    // Gives an entry of a code list another account, to make it point outside the chart of
    // accounts. If the entry is missing nothing is changed and no failure is reported, so a wrong
    // key in a test would go unnoticed here.
    static void PromijeniKonto(const std::string& popis, int sifra, const std::string& konto)
    {
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        if (!d.taVri_sif->FindKey({Variant(popis), Variant(sifra)})) return;
        d.taVri_sif->Edit();
        d.taVri_sif->FieldByName("Konto")->SetAsString(konto);
        d.taVri_sif->Post();
    }
    static void ObrisiSifru(const std::string& popis, int sifra)
    {
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        if (d.taVri_sif->FindKey({Variant(popis), Variant(sifra)})) d.taVri_sif->Delete();
    }
    // Returns the subledger documents in table order, which the tests read as ascending posting
    // number. The columns are reached by position: 0 posting, 1 document code, 2 year, 3 number, 4
    // voucher number, 5 voucher code. A field added anywhere but at the end would shift every
    // index used below.
    static std::vector<std::vector<Variant>> Dokumenti()
    {
        TData d;
        OtvoriTablicu(d.taDneKup, PutGodine);
        std::vector<std::vector<Variant>> popis;
        for (d.taDneKup->First(); !d.taDneKup->Eof(); d.taDneKup->Next()) {
            std::vector<Variant> red;
            for (const char* polje : {"Knjizenje", "Dokument", "Godina", "Broj", "BrojTemeljnice", "DokumTem"})
                red.push_back(d.taDneKup->FieldByName(polje)->Value());
            popis.push_back(red);
        }
        return popis;
    }
    // Adds a voucher head to the ledger's journal, so that a test can fix the last number in use
    // for a code and year. The date is the same for each of them, also for one of another year.
    static void Temeljnica(int knjizenje, int dokument, int godina, int broj)
    {
        Red("taDneGk",
            PutGodine,
            {{"Knjizenje", Variant(knjizenje)},
             {"Dokument", Variant(dokument)},
             {"Godina", Variant(godina)},
             {"Broj", Variant(broj)},
             {"Datum", Variant::FromDateTime(EncodeDate(2003, 2, 1))}});
    }
};

TEST_F(Prijenos, OpeningChecksNameEachMissingAccountInOrderAndKeepPrijenosDisabled)
{
    struct Slucaj {
        std::function<void()> pokvari;
        std::vector<std::string> poruke;
    };
    const std::string prihod = "Konto prihoda za prodaju ";
    const std::string kraj = ", u šifrarniku \"Tip izlaznog računa\", ne postoji u kontnom planu!!!";
    // The first case damages nothing and shows that the seeded accounts pass. The rest list their
    // messages in the order in which the dialog must raise them.
    const std::vector<Slucaj> slucajevi{
        {[] {}, {}},
        {[] { PromijeniKonto("auto_konta", 1, "9999"); }, {"Konto kupaca ne postoji u kontnom planu!!!"}},
        {[] { ObrisiSifru("tipirnv", 2); },
         {"Konto kupaca ne postoji u kontnom planu!!!", prihod + "trgovačke robe" + kraj}},
        {[] {
             // Deleting the entry gives the same message as the unknown account 9999 did. An empty
             // account and the bare "7" are refused as well, so an entry must hold an account that
             // is in the chart.
             ObrisiSifru("auto_konta", 1);
             PromijeniKonto("tipirnv", 1, "");
             PromijeniKonto("tipirnv", 3, "7");
             TData d;
             OtvoriTablicu(d.taPorPromet, PutSkupne);
             ASSERT_TRUE(d.taPorPromet->FindKey({Variant(2)}));
             d.taPorPromet->Edit();
             d.taPorPromet->FieldByName("Konto")->SetAsString("9999");
             d.taPorPromet->Post();
         },
         {"Konto kupaca ne postoji u kontnom planu!!!",
          prihod + "proizvoda" + kraj,
          prihod + "trgovačke robe" + kraj,
          prihod + "usluga" + kraj,
          "Konto poreza PDV 10 ne postoji u kontnom planu!!!"}},
    };
    for (std::size_t i = 0; i < slucajevi.size(); ++i) {  // each case adds its fault to the ones before
        SCOPED_TRACE(i);
        slucajevi[i].pokvari();
        DialogScript script;
        for (const std::string& p : slucajevi[i].poruke) OdgovoriPoruci(script, p, 1);
        Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
        EXPECT_EQ(script.Pending(), 0u);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), "Prijenos veleprodajnih računa u saldakonti kupaca");
        EXPECT_EQ(f->bbPrijenos->Enabled(), slucajevi[i].poruke.empty());
        EXPECT_EQ(f->rgKriterij->ItemIndex(), 0);
        // The checks run when the dialog opens, so each case needs a new one. Deleting the form
        // and running the pending events clears the old dialog away before the next case.
        delete f;
        ProcessPendingEvents();
    }
    // Without customer vouchers nothing is checked.
    Prekidac("temeljnice_kup", 0);
    Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
    EXPECT_TRUE(f->bbPrijenos->Enabled());
}

TEST_F(Prijenos, BadCriteriaStopTheClickBeforeAnythingIsAskedAndValidDatesAreWrittenBack)
{
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 1, 10, 0);
    Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
    for (auto [kriterij, edit, tekst, poruka] : {std::tuple{0, f->edBrojOd, "1x", "Neispravan broj!"},
                                                 std::tuple{0, f->edBrojDo, "", "Neispravan broj!"},
                                                 std::tuple{1, f->edDatumOd, "31.02.2003", "Neispravan datum!"},
                                                 std::tuple{1, f->edDatumDo, "", "Neispravan datum!"}}) {
        SCOPED_TRACE(tekst);
        f->rgKriterij->SelectItem(kriterij);
        // All four fields get valid values first, and then one is spoiled, so the message and the
        // focus can come from that field alone.
        for (TEdit* e : {f->edBrojOd, f->edBrojDo}) e->SetText("1");
        for (TEdit* e : {f->edDatumOd, f->edDatumDo}) e->SetText("1.3.2003");
        edit->SetText(tekst);
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        // Just one answer is lined up. The question that starts the posting is not expected,
        // because the criteria are checked before it.
        ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->ActiveControl(), edit);
    }
    // In the last pass the first date was valid and the second empty. The first was rewritten from
    // 1.3.2003 into the program's own date format even though the click then stopped.
    EXPECT_EQ(f->edDatumOd->Text(), DateToStr(EncodeDate(2003, 3, 1)));
    EXPECT_TRUE(Dokumenti().empty());
    // "Prekid" ends the click with nothing done.
    f->rgKriterij->SelectItem(2);
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa računa u saldakonti!?", 1);
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Dokumenti().empty());
}

TEST_F(Prijenos, InvoicesBecomeDocumentsWithConsecutivePostingsOneVoucherTheirLinesAndBookRows)
{
    // These rows set the starting points. Posting 5 is the last one, so the new ones begin at 6.
    // The last voucher of code 51 in 2003 is 3, so the run gets 4; number 9 belongs to another
    // year and 20 to another code.
    Dokument(5, 2, 2003, 1);
    Temeljnica(1, 51, 2003, 3);
    Temeljnica(2, 51, 2002, 9);
    Temeljnica(3, 52, 2003, 20);
    Racun(2003, 1, {{"Jedinica", Variant(4)}, {"Dospjece", Variant::FromDateTime(EncodeDate(2003, 4, 11))}});
    // The arguments after the article are quantity, purchase price, margin and tax group. This
    // line is 3 x 12.5 = 37.5 net, taxed at 22 %, while group 2 in the third line is taxed at 10
    // %.
    StavkaGrupe(2003, 1, 1, 1, 3, 10, 2.5, 1);
    StavkaGrupe(2003, 1, 2, 2, 1, 100, 0, 1);  // a service
    StavkaGrupe(2003, 1, 3, 1, 2, 5, 0, 2);
    Racun(2003, 2, {{"TipIrnv", Variant(1)}});
    StavkaGrupe(2003, 2, 1, 1, 1, 50, 0, 1);
    Racun(2003, 3);  // no items

    // The invoice without items counts as posted but gives no book row, hence 3 and 2.
    Prenesi(2, "Prijenos je uspješno završen:\n- prijenosa računa   : 3\n- upisa u knjige IRA : 2");
    EXPECT_EQ(FormaKlase("Tfm2500302RacuniPrijenos"), nullptr) << "the dialog releases itself";

    const auto d = Dokumenti();
    ASSERT_EQ(d.size(), 4u);
    // Row 0 is the document entered beforehand, so the loop starts at 1, where the row index
    // equals the invoice number.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(d[i][0].AsInteger(), 5 + i);
        EXPECT_EQ(d[i][1].AsInteger(), 1);
        EXPECT_EQ(d[i][3].AsInteger(), i);
        EXPECT_EQ(d[i][4].AsInteger(), 4) << "one voucher: the last of code 51 in 2003 + 1";
        EXPECT_EQ(d[i][5].AsInteger(), 51);
    }
    TTable* dnekup = Tablica("taDneKup");
    ASSERT_TRUE(dnekup->FindKey({Variant(6)}));
    // Net is 37.5 + 100 + 10 = 147.5. Tax is 22 % of 137.5 = 30.25 plus 10 % of 10 = 1, so 31.25,
    // and the total is 178.75.
    EXPECT_DOUBLE_EQ(dnekup->FieldByName("Iznos")->AsFloat(), 178.75);
    EXPECT_DOUBLE_EQ(dnekup->FieldByName("Porez")->AsFloat(), 31.25);
    EXPECT_EQ(dnekup->FieldByName("Partner")->AsInteger(), 100);
    EXPECT_EQ(dnekup->FieldByName("DatumDosp")->AsDateTime(), EncodeDate(2003, 4, 11));
    EXPECT_EQ(dnekup->FieldByName("Tip_ira")->AsInteger(), 1);
    EXPECT_EQ(dnekup->FieldByName("Tip_ira_unos")->AsInteger(), 1);
    EXPECT_TRUE(dnekup->FieldByName("BrojStorniranogKnjizenja")->IsNull());
    // Posting 8 is the invoice without items: its document exists with amounts of zero, and no
    // voucher line for it is expected below.
    ASSERT_TRUE(dnekup->FindKey({Variant(8)}));
    EXPECT_EQ(dnekup->FieldByName("Iznos")->AsFloat(), 0.0);
    EXPECT_EQ(dnekup->FieldByName("Porez")->AsFloat(), 0.0);

    const auto linije = Linije();
    struct Ocekivana {
        int knjizenje, redbr;
        const char* konto;
        double duguje, potrazuje;  // -1: empty
    };
    // The receivable comes first as the debit, and the credits follow in the order in which the
    // items first use their accounts. The third item adds its 10 to the 37.5 already on 7600, and
    // just its tax opens a new line, 2410, at the end.
    const std::vector<Ocekivana> ocekivane{{6, 1, "1200", 178.75, -1},
                                           {6, 2, "7600", -1, 47.5},
                                           {6, 3, "2400", -1, 30.25},
                                           {6, 4, "7700", -1, 100},
                                           {6, 5, "2410", -1, 1},
                                           {7, 1, "1200", 61, -1},
                                           {7, 2, "7500", -1, 50},
                                           {7, 3, "2400", -1, 11}};
    ASSERT_EQ(linije.size(), ocekivane.size());
    for (std::size_t i = 0; i < linije.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linije[i].knjizenje, ocekivane[i].knjizenje);
        EXPECT_EQ(linije[i].redbr, ocekivane[i].redbr);
        EXPECT_EQ(linije[i].konto, ocekivane[i].konto);
        // A side that is not used must be empty and not zero, so the two cases are checked apart.
        if (ocekivane[i].duguje < 0)
            EXPECT_TRUE(linije[i].duguje.IsNull());
        else
            EXPECT_DOUBLE_EQ(linije[i].duguje.AsFloat(), ocekivane[i].duguje);
        if (ocekivane[i].potrazuje < 0)
            EXPECT_TRUE(linije[i].potrazuje.IsNull());
        else
            EXPECT_DOUBLE_EQ(linije[i].potrazuje.AsFloat(), ocekivane[i].potrazuje);
    }
    TData t;
    OtvoriTablicu(t.taTemKup, PutGodine);
    t.taTemKup->First();
    // Both values are 4 but have different sources: the unit is copied from the invoice, and the
    // voucher number is the one after the ledger's last.
    EXPECT_EQ(t.taTemKup->FieldByName("Jedinica")->AsInteger(), 4);
    EXPECT_EQ(t.taTemKup->FieldByName("BrojTemeljnice")->AsInteger(), 4);

    TTable* ira = Tablica("taIra");
    ASSERT_EQ(ira->RecordCount(), 2) << "no row for the invoice without amount";
    ira->First();
    EXPECT_EQ(ira->FieldByName("Redbr")->AsInteger(), 1);
    EXPECT_EQ(ira->FieldByName("Brojrn")->AsString(), "1");
    EXPECT_DOUBLE_EQ(ira->FieldByName("IznosRn")->AsFloat(), 178.75);
    // The book row sums the bases of both tax rates, 137.5 + 10, whereas the voucher keeps the two
    // taxes on separate accounts.
    EXPECT_DOUBLE_EQ(ira->FieldByName("OsnObvez")->AsFloat(), 147.5);
    EXPECT_DOUBLE_EQ(ira->FieldByName("PorObvez")->AsFloat(), 31.25);
    EXPECT_EQ(ira->FieldByName("Naziv")->AsString(), "Alfa d.o.o. Zagreb");
}

TEST_F(Prijenos, PostedInvoicesAreSkippedAndOnesWhoseDocumentWasReversedArePostedAgain)
{
    for (int broj = 1; broj <= 3; ++broj) {
        Racun(2003, broj);
        Stavka(2003, broj, 1, 1, 1, 10, 0);
    }
    Dokument(1, 1, 2003, 1);                                              // entered by hand
    Dokument(2, 1, 2003, 2);                                              // posted earlier ...
    Dokument(3, 4, 2003, 1, {{"BrojStorniranogKnjizenja", Variant(2)}});  // ... and reversed
    // Invoice 1 has a document and is skipped, even though that was entered by hand. Invoice 2 has
    // one too, but posting 3 reverses posting 2, so it counts as open again, and invoice 3 was not
    // posted before. That makes two, with postings 4 and 5.
    Prenesi(0, "Prijenos je uspješno završen:\n- prijenosa računa   : 2", "1", "3");
    const auto d = Dokumenti();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[3][0].AsInteger(), 4);
    EXPECT_EQ(d[3][3].AsInteger(), 2);
    EXPECT_EQ(d[4][0].AsInteger(), 5);
    EXPECT_EQ(d[4][3].AsInteger(), 3);

    // A second run skips them all; so does a range with its first number above the last.
    for (auto [od, do_] : {std::pair{"1", "3"}, std::pair{"3", "1"}}) {
        Prenesi(0, "Nije bilo računa za prijenos!", od, do_);
        EXPECT_NE(FormaKlase("Tfm2500302RacuniPrijenos"), nullptr) << "the dialog stays open";
    }
    EXPECT_EQ(Dokumenti().size(), 5u);
}

TEST_F(Prijenos, TheDateCriterionTakesEveryYearAndTheNumberCriterionTheCurrentOne)
{
    // The number's year and the date's year differ here. This invoice of 2002 is dated in March
    // 2003, so it tells a selection by date from one by year.
    Racun(2002, 7, {{"Datum", Variant::FromDateTime(EncodeDate(2003, 3, 5))}});
    Racun(2003, 1);  // 12.3.2003
    Racun(2003, 2, {{"Datum", Variant::FromDateTime(EncodeDate(2003, 4, 1))}});
    Racun(2002, 1, {{"Datum", Variant::FromDateTime(EncodeDate(2003, 2, 28))}});
    for (auto [godina, broj] : {std::pair{2002, 7}, std::pair{2003, 1}, std::pair{2003, 2}, std::pair{2002, 1}})
        Stavka(godina, broj, 1, 1, 1, 10, 0);
    // The dates 5.3. and 12.3. fall into the range, 1.4. and 28.2. do not. The document of the
    // first invoice keeps the year 2002.
    Prenesi(1, "- prijenosa računa   : 2", "1.3.2003", "31.3.2003");
    auto d = Dokumenti();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0][2].AsInteger(), 2002);
    EXPECT_EQ(d[0][3].AsInteger(), 7);
    EXPECT_EQ(d[1][2].AsInteger(), 2003);
    // The range 1 to 9 also fits 2002/1, which has no document yet, but the number criterion stays
    // within 2003. There 2003/1 is already posted, so 2003/2 is the one left.
    Prenesi(0, "- prijenosa računa   : 1", "1", "9");
    d = Dokumenti();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[2][2].AsInteger(), 2003);
    EXPECT_EQ(d[2][3].AsInteger(), 2);
}

TEST_F(Prijenos, WithTheInvoiceFormKeepingTheBookNoRowIsWrittenAndNoRowCountShown)
{
    // With this switch the invoice form writes the book, and a row from the posting as well would
    // enter the invoice twice.
    Prekidac("auto_porev_fakt", 1);
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 1, 10, 0);
    Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
    f->rgKriterij->SelectItem(2);
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa računa u saldakonti!?", 2);
    OdgovoriPoruci(script, "Prijenos je uspješno završen:\n- prijenosa računa   : 1", 1, [](Tfm0003000Poruka& p) {
        // The message is matched on a part of its text, so the absence of a count for the book has
        // to be checked on the full caption.
        EXPECT_EQ(p.lbPoruka->Caption().find("IRA"), std::string::npos);
    });
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    // The voucher is the same as without the switch: receivable, revenue and tax.
    EXPECT_EQ(Linije().size(), 3u);
}

TEST_F(Prijenos, AnInvoiceWithoutPartnerOrAccountIsNotPostedAndIsNamed)
{
    Racun(2003, 1, {{"Partner", Variant(999)}});
    Racun(2003, 2, {{"TipIrnv", Variant(5)}});  // no entry 5: entry 2, which is missing
    Racun(2003, 3, {{"TipIrnv", Variant(1)}});
    Racun(2003, 4, {{"TipIrnv", Variant(5)}});  // only a service: entry 3
    for (int broj = 1; broj <= 3; ++broj) Stavka(2003, broj, 1, 1, 1, 10, 0);
    Stavka(2003, 4, 1, 2, 1, 10, 0);
    ObrisiSifru("tipirnv", 2);
    DialogScript skripta;
    // Entry 2 was deleted before the dialog opened, so the opening check reports it and turns the
    // button off.
    OdgovoriPoruci(skripta, "trgovačke robe", 1);
    Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
    f->bbPrijenos->SetEnabled(true);  // the accounts were put right after the check
    f->rgKriterij->SelectItem(2);
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa računa u saldakonti!?", 2);
    OdgovoriPoruci(script,
                   "- prijenosa računa   : 2\n- upisa u knjige IRA : 2\n"
                   "Račun 2003/1 nije prenesen, njegov partner ne postoji u šifrarniku!\n"
                   "Račun 2003/2 nije prenesen, u šifrarniku \"Tip izlaznog računa\" nema konta prihoda 2!",
                   1);
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(script.Pending(), 0u);
    auto d = Dokumenti();
    ASSERT_EQ(d.size(), 2u);
    // The refused invoices 1 and 2 leave no document, so the rows are those of invoices 3 and 4.
    EXPECT_EQ(d[0][3].AsInteger(), 3);
    EXPECT_EQ(d[1][3].AsInteger(), 4);
    Application->ProcessMessages();  // the dialog that posted goes

    ObrisiSifru("auto_konta", 1);
    Racun(2003, 5);
    Stavka(2003, 5, 1, 1, 1, 10, 0);
    // An old text is planted in the shared error note to show that a run clears it. Without that,
    // a note from earlier work could end up in this run's message.
    PorukaGreske = "stara poruka";
    DialogScript skripta2;
    // The two faults are reported in the order of the checks, the customers' account first and
    // then the revenue entry deleted above.
    OdgovoriPoruci(skripta2, "Konto kupaca", 1);
    OdgovoriPoruci(skripta2, "trgovačke robe", 1);
    f = OtvoriPrijenos();
    f->bbPrijenos->SetEnabled(true);
    f->rgKriterij->SelectItem(2);
    DialogScript script2;
    OdgovoriPoruci(script2, "Početak prijenosa računa u saldakonti!?", 2);
    OdgovoriPoruci(
        script2,
        "Račun 2003/5 nije prenesen, u šifrarniku automatskih konta nema konta kupaca (1)!",
        1,
        [](Tfm0003000Poruka& p) { EXPECT_EQ(p.lbPoruka->Caption().find("Nije bilo računa za prijenos!"), 0u); });
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(script2.Pending(), 0u);
    EXPECT_EQ(Dokumenti().size(), 2u);
    EXPECT_TRUE(PorukaGreske.empty()) << "the run starts with an empty note";
}

TEST_F(Prijenos, ABookRowThatCannotBeWrittenLeavesItsDocumentAndIsNamed)
{
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 2, 10, 0);
    Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
    f->rgKriterij->SelectItem(2);
    {
        // The table is deleted after the dialog has opened, so the failure occurs in the middle of
        // the posting. The block ends the TData before the click.
        TData d;
        d.taIra->SetTableName("ira");
        d.taIra->SetDatabaseName(PutGodine);
        d.taIra->DeleteTable();  // the book is gone under the open dialog
    }
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa računa u saldakonti!?", 2);
    OdgovoriPoruci(script,
                   "Prijenos je uspješno završen:\n- prijenosa računa   : 1\n- upisa u knjige IRA : 0\n"
                   "Neuspjeli upis u knjigu IRA, ažurirajte knjigu IRA za račun 1 ručno!",
                   1);
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Dokumenti().size(), 1u);
    EXPECT_EQ(Linije().size(), 3u) << "the document keeps its lines";
}

TEST_F(Prijenos, AVoucherLineThatCannotBeWrittenLeavesNoDocumentAndEndsTheRun)
{
    for (int broj = 1; broj <= 2; ++broj) {
        Racun(2003, broj);
        Stavka(2003, broj, 1, 1, 2, 10, 0);
    }
    Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
    f->rgKriterij->SelectItem(2);
    {
        // The voucher lines belong to the document itself, so losing their table is treated more
        // strictly than losing the book in the test before.
        TData d;
        d.taTemKup->SetTableName("temkup");
        d.taTemKup->SetDatabaseName(PutGodine);
        d.taTemKup->DeleteTable();  // the voucher lines are gone under the open dialog
    }
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa računa u saldakonti!?", 2);
    OdgovoriPoruci(script,
                   "NEUSPJEŠAN PRIJENOS:\n- prijenosa računa   : 0\n- upisa u knjige IRA : 0\n"
                   "Neuspjeli prijenos računa 2003/1 u saldakonti kupaca!",
                   1);
    script.ExpectMessage("temkup").Answer(1);  // the error then goes on to the error display
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_TRUE(Dokumenti().empty()) << "the document went with its lines";
    // There is no book row either, so a failed invoice leaves nothing behind in the subledger or
    // the book.
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    EXPECT_NE(FormaKlase("Tfm2500302RacuniPrijenos"), nullptr) << "the dialog stays open";
}

TEST(StavkeTemeljnice, TheVoucherBalancesAtSAndNothingIsCreditedToTheReceivable)
{
    // The inputs are given with at most four decimals, so they carry over into Currency without a
    // further rounding.
    const auto c = [](double v) { return Currency::FromDouble(v); };
    struct Slucaj {
        const char* naziv;
        Currency s;
        std::vector<DioTemeljnice> dijelovi;
        // The expected credits in order, without the debit line, which is checked separately
        // against S.
        std::vector<std::pair<std::string, double>> potrazne;
    };
    const std::vector<Slucaj> slucajevi{
        {"same accounts summed, zero amounts left out",
         c(24.4),
         {{"7600", "2400", c(10), c(2.2)}, {"7600", "2400", c(10), c(2.2)}, {"7700", "2410", c(0), c(0)}},
         {{"7600", 20}, {"2400", 4.4}}},
        {"the rounding goes onto the largest credit",
         c(2.4401),
         {{"7600", "2400", c(1.0001), c(0.22)}, {"7600", "2400", c(1.0001), c(0.22)}},
         {{"7600", 2.0001}, {"2400", 0.44}}},
        {"revenue on the receivable's own account is a credit line of its own",
         c(12.2),
         {{"1200", "2400", c(10), c(2.2)}},
         {{"1200", 10}, {"2400", 2.2}}},
        {"a credit note's largest line is the largest in size",
         c(-12.2001),
         {{"7600", "2400", c(-10), c(-2.2)}},
         {{"7600", -10.0001}, {"2400", -2.2}}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        const auto linije = StavkeTemeljnice("1200", s.s, s.dijelovi, 3);
        // The first line is the debit of S, so there is one line more than expected credits, and
        // the credit at index i is compared with the expected one at i - 1.
        ASSERT_EQ(linije.size(), s.potrazne.size() + 1);
        EXPECT_EQ(linije[0].konto, "1200");
        EXPECT_DOUBLE_EQ(*linije[0].duguje, s.s.ToDouble());
        EXPECT_FALSE(linije[0].potrazuje);
        Currency zbroj;
        for (std::size_t i = 1; i < linije.size(); ++i) {
            // Line numbers start at 1 with the debit, so the credit at index 1 has number 2, with
            // no gap for a part that was left out.
            EXPECT_EQ(linije[i].redbr, std::int64_t(i + 1));
            EXPECT_EQ(linije[i].konto, s.potrazne[i - 1].first);
            EXPECT_FALSE(linije[i].duguje);
            EXPECT_DOUBLE_EQ(*linije[i].potrazuje, s.potrazne[i - 1].second);
            EXPECT_EQ(linije[i].jedinica, 3);
            zbroj = zbroj + Currency::FromDouble(*linije[i].potrazuje);
        }
        // The credits are added up as Currency and not as double, so they can be compared with S
        // exactly, to the last decimal.
        EXPECT_EQ(zbroj, s.s);
    }
}

TEST_F(Prijenos, UnroundedPricesGiveABalancedVoucher)
{
    // 1.00034 at 10 %: net 1.0003, tax 0.1000, but S = 1.100374 to 1.1004.
    Racun(2003, 1);
    StavkaGrupe(2003, 1, 1, 1, 1, 1.00034, 0, 2);
    Prenesi(2, "- prijenosa računa   : 1");
    const auto linije = Linije();
    ASSERT_EQ(linije.size(), 3u);
    EXPECT_DOUBLE_EQ(linije[0].duguje.AsFloat(), 1.1004);
    // Net and tax rounded on their own give 1.0003 + 0.1000 = 1.1003, which is 0.0001 short of S.
    // The revenue takes it, and the tax stays as calculated.
    EXPECT_DOUBLE_EQ(linije[1].potrazuje.AsFloat(), 1.0004) << "the rounding on the largest credit";
    EXPECT_DOUBLE_EQ(linije[2].potrazuje.AsFloat(), 0.1);
    TTable* dnekup = Tablica("taDneKup");
    dnekup->First();
    EXPECT_DOUBLE_EQ(dnekup->FieldByName("Iznos")->AsFloat(), 1.1004);
    // The document's tax agrees with the tax line of the voucher, since the rounding did not go
    // there.
    EXPECT_DOUBLE_EQ(dnekup->FieldByName("Porez")->AsFloat(), 0.1);
}

TEST_F(Prijenos, PostedDocumentsOpenInTheSubledgersInvoiceWindowAndTheirVoucherGoesToTheLedger)
{
    Racun(2003, 1);
    StavkaGrupe(2003, 1, 1, 1, 3, 10, 2.5, 1);
    // A price with five decimals makes the net amount round as well: 100.00006 is posted as
    // 100.0001.
    StavkaGrupe(2003, 1, 2, 2, 1, 100.00006, 0, 2);
    Racun(2003, 2);
    StavkaGrupe(2003, 2, 1, 1, 1, 1.00034, 0, 2);  // S a unit above its net and tax
    Prenesi(2, "- prijenosa računa   : 2");

    // The posted rows must also serve the subledger's own window, which reads them as if they had
    // been entered there.
    Pozovi2100100RacunKup("meni");
    auto* racuni = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100100RacunKup"));
    ASSERT_NE(racuni, nullptr);
    EXPECT_EQ(racuni->Pregled()->RecordCount(), 2);
    racuni->Pregled()->First();
    EXPECT_EQ(racuni->Pregled()->FieldByName("Broj")->AsInteger(), 1);
    ZatvoriProzore();

    Pozovi2100900PrijenosTemKup();
    auto* f = dynamic_cast<TfmPrijenosTemeljnice*>(FormaKlase("Tfm2100900PrijenosTemKup"));
    ASSERT_NE(f, nullptr);
    // No voucher existed before the posting, so both invoices share voucher 1, and the transfer
    // window proposes that number.
    EXPECT_EQ(f->edBrojTemeljnice->Text(), "1");
    f->edDatum->SetText("31.03.2003");
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa temeljnice", 2);
    OdgovoriPoruci(script, "Prijenos je uspješno završen, provjerite glavnu knjigu!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(script.Pending(), 0u);
    Application->ProcessMessages();
    TData gk;
    OtvoriTablicu(gk.taStavGk, PutGodine);
    // Debit and credit are summed as Currency, because sums of doubles could differ in their last
    // digits although the voucher balances.
    Currency duguje, potrazuje;
    for (gk.taStavGk->First(); !gk.taStavGk->Eof(); gk.taStavGk->Next()) {
        duguje = duguje + Currency::FromDouble(gk.taStavGk->FieldByName("Duguje")->AsFloat());
        potrazuje = potrazuje + Currency::FromDouble(gk.taStavGk->FieldByName("Potrazuje")->AsFloat());
    }
    // An empty ledger would balance too, with 0 on both sides, so the transfer must be shown to
    // have written rows.
    EXPECT_GT(gk.taStavGk->RecordCount(), 0);
    EXPECT_EQ(duguje, potrazuje);
}

}  // namespace

}  // namespace kontaro
