// The voucher lines of invoices and notices: the first line takes the
// document amount on its side, numbering from the stored lines, the line
// check, renumbering, totals and the gate of the panel's exit.
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Works on documents already in the lines state. The test stores the lines it needs first, then
// UStavke stores the head, opens the window and brings it there.
class Stavke : public SaldakontiTest {
protected:
    // The base runs first, as it sets both auto_porev switches to 1. Account 22 carries the mark
    // "S", which the line check refuses as synthetic; 1200 and 7500 can be posted to, and 9999 is
    // left out on purpose.
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        Prekidac("auto_porev_kup", 0);
        Prekidac("auto_porev_dob", 0);
        Konto("1200", "Kupci u zemlji");
        Konto("7500", "Prihodi od prodaje");
        Konto("22", "Obveze prema dobavljačima", "S");
    }
    // A stored document put into the lines state through "&Izmjena" and "&Spremi".
    TfmDokumentSaldakonti* UStavke(const StranaSaldakonti& s, int vrsta, double iznos)
    {
        // The head names invoice 2003/1 in GodinaRacuna and BrojRacuna. For a notice that is the
        // invoice it belongs to; an invoice gets the same values, so one call serves both kinds.
        Dokument(s,
                 {{"Knjizenje", Variant(1)},
                  {"Dokument", Variant(vrsta)},
                  {"Broj", Variant(1)},
                  {"Iznos", Variant(iznos)},
                  {"GodinaRacuna", Variant(2003)},
                  {"BrojRacuna", Variant(1)}});
        // A notice needs the invoice it names, so posting 2 is stored as invoice 2003/1 under
        // Dokument's defaults. All rows are written before the window opens.
        if (vrsta != vdRacun) Dokument(s, {{"Knjizenje", Variant(2)}, {"Broj", Variant(1)}});
        TfmDokumentSaldakonti* f = Otvori(s, vrsta);
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void, and this one returns the window.
        EXPECT_TRUE(f->Pregled()->Locate("Knjizenje", {Variant(1)}));
        DialogScript script;
        OdgovoriPoruci(script, "Izmjena tekućeg dokumenta?!", 2);
        // The change button asks its question and opens the head; saving the head moves on to the
        // lines. Nothing left pending proves the question was asked.
        EXPECT_TRUE(vcltest::Click(f->bbIzmjena));
        EXPECT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Stanje(), rsStavke);
        return f;
    }
};

// The amount goes to Duguje for a customer invoice and for notices of both sides, and to Potrazuje
// for a supplier invoice.
TEST_F(Stavke, TheFirstLineTakesTheDocumentAmountOnTheFormsSide)
{
    struct Slucaj {
        const StranaSaldakonti& strana;
        int vrsta;
        const char* strane;
    };
    for (const Slucaj& s : {Slucaj{StranaKupci(), vdRacun, "Duguje"},
                            Slucaj{StranaDobavljaci(), vdRacun, "Potrazuje"},
                            Slucaj{StranaKupci(), vdObavijest, "Duguje"},
                            Slucaj{StranaDobavljaci(), vdObavijest, "Duguje"}}) {
        SCOPED_TRACE(KlasaDokumenta(s.strana, s.vrsta));
        TfmDokumentSaldakonti* f = UStavke(s.strana, s.vrsta, 1250);
        ASSERT_NE(f, nullptr);
        TTable* st = f->StavkeUredjivanja();
        // The document has no stored lines, so the window starts with a new one, number 1.
        EXPECT_EQ(st->State(), dsInsert);
        EXPECT_EQ(f->sb->Panels()[0].Text, "Unos stavke");
        EXPECT_EQ(Broj(st, "Redbr"), 1);
        EXPECT_EQ(st->FieldByName(s.strane)->AsFloat(), 1250.0);
        // The other side has to be null; a stored 0 would not pass.
        EXPECT_TRUE(st->FieldByName(std::string(s.strane) == "Duguje" ? "Potrazuje" : "Duguje")->IsNull());
        EXPECT_TRUE(st->FieldByName("Konto")->IsNull());
        EXPECT_EQ(Broj(st, "DokumTem"), s.strana.temeljnicaRacuna);
        EXPECT_EQ(vcltest::FocusedControl(f), f->deKonto);
        EXPECT_FALSE(f->CloseQuery()) << "no closing in the lines";
        // The next pass stores posting 1 again, so the heads must go. The windows close first
        // because they work on these tables; closing cancels the unsaved line, so no lines need
        // clearing.
        ZatvoriProzore();
        TData d;
        for (const char* t : {"taDneKup", "taDneDob"}) d.Tablica(t)->SetDatabaseName(PutGodine);
        d.taDneKup->EmptyTable();
        d.taDneDob->EmptyTable();
    }
}

TEST_F(Stavke, NumbersComeFromTheStoredLinesAndRenumberingClosesTheGaps)
{
    for (int r : {1, 2, 4}) Stavka(StranaKupci(), 1, r, "1200", r == 1 ? 100 : 0, r == 1 ? 0 : 50);
    TfmDokumentSaldakonti* f = UStavke(StranaKupci(), vdRacun, 100);
    EXPECT_EQ(f->StavkeUredjivanja()->State(), dsEdit) << "a document with lines starts with a change";
    // The window has already begun a change of the stored line, which must be given up before a
    // new line can be asked for.
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    EXPECT_EQ(Broj(f->StavkeUredjivanja(), "Redbr"), 5);
    EXPECT_TRUE(f->StavkeUredjivanja()->FieldByName("Duguje")->IsNull()) << "a later line starts empty";
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbRenumStavaka));
    std::vector<int> redovi;
    TTable* st = f->StavkeUredjivanja();
    for (st->First(); !st->Eof(); st->Next()) redovi.push_back(Broj(st, "Redbr"));
    EXPECT_EQ(redovi, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    EXPECT_EQ(Broj(f->StavkeUredjivanja(), "Redbr"), 4);
}

// A new line shows under the document's last line, though the cursor stood on the first.
TEST_F(Stavke, ANewLineShowsUnderTheLastOne)
{
    for (int r : {1, 2, 3}) Stavka(StranaKupci(), 1, r, "1200", r == 1 ? 100 : 0, r == 1 ? 0 : 50);
    TfmDokumentSaldakonti* f = UStavke(StranaKupci(), vdRacun, 100);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_EQ(f->grdStavkeEkran->ActiveRow(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    // Rows count from 0, so 3 is the fourth row, under the three stored lines.
    EXPECT_EQ(f->grdStavkeEkran->ActiveRow(), 3);
    std::vector<std::string> redovi;
    for (int i = 0; i < f->grdStavkeEkran->RowCountShown(); ++i) redovi.push_back(f->grdStavkeEkran->CellText(0, i));
    EXPECT_EQ(redovi, (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(Stavke, TheLineCheckTestsTheAccountBeforeAnyAmount)
{
    TfmDokumentSaldakonti* f = UStavke(StranaKupci(), vdRacun, 100);
    struct Slucaj {
        const char* konto;
        double duguje, potrazuje;
        const char* poruka;
        TWinControl* fokus;
    };
    // The first two cases also have wrong amounts: 9999 has none and 22 has both sides filled.
    // Getting the account message there proves the account is tested first. The last two use a
    // valid account, so the amount rules come into play.
    const Slucaj slucajevi[] = {
        {"9999", 0, 0, "Konto koji ste upisali ne postoji u kontnom planu!", f->deKonto},
        {"22", 5, 5, "Ne možete knjižiti na sintetički konto!", f->deKonto},
        {"1200", 5, 5, "Iznos stavke možete upisati ili samo na dugovnu ili samo na potražnu stranu", f->deDuguje},
        {"1200", 0, 0, "Niste upisali iznos stavke!", f->deDuguje},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        Upisi(f->deKonto, s.konto);
        TTable* st = f->StavkeUredjivanja();
        st->FieldByName("Duguje")->SetAsFloat(s.duguje);
        st->FieldByName("Potrazuje")->SetAsFloat(s.potrazuje);
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(script.Pending(), 0u);
        // A refused line stays in insert state, so the next case overwrites the same line and no
        // row is left behind.
        EXPECT_EQ(st->State(), dsInsert);
        EXPECT_EQ(vcltest::FocusedControl(f), s.fokus);
    }
    Upisi(f->deKonto, "1200");
    EXPECT_EQ(f->edKonto->Text(), "A Kupci u zemlji");
    f->StavkeUredjivanja()->FieldByName("Duguje")->SetAsFloat(100);
    // The last case left 0 on this side; clearing it gives a line with one side filled and the
    // other null.
    f->StavkeUredjivanja()->FieldByName("Potrazuje")->Clear();
    // No answer is queued, since a correct line is saved without a message.
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(f->StavkeUredjivanja()->State(), dsBrowse);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled stavaka");
}

TEST_F(Stavke, TheExitOpensOnlyWhenTheLinesBalanceAtTheDocumentAmount)
{
    // Both passes end with balanced lines, 1.000 on either side. The document amount of 1000
    // matches them and opens the exit; 1200 does not, so balance alone is not enough.
    for (double iznos : {1000.0, 1200.0}) {
        SCOPED_TRACE(iznos);
        Stavka(StranaKupci(), 1, 1, "1200", 1000, 0);
        Stavka(StranaKupci(), 1, 2, "7500", 0, 600);
        TfmDokumentSaldakonti* f = UStavke(StranaKupci(), vdRacun, iznos);
        EXPECT_EQ(f->lbUkupnoDuguje->Caption(), "1.000,00");
        EXPECT_EQ(f->lbUkupnoPotrazuje->Caption(), "600,00");
        // 1.000 less 600 leaves 400 on the debit side; the label of the other side stays empty
        // rather than showing zero.
        EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "400,00");
        EXPECT_EQ(f->lbUkupnoSaldoP->Caption(), "");
        EXPECT_FALSE(f->bbIzlazStavke->Enabled());
        ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
        ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
        Upisi(f->deKonto, "7500");
        // The missing 400 brings the credit side to 600 + 400 = 1.000, so both balance labels go
        // empty.
        f->StavkeUredjivanja()->FieldByName("Potrazuje")->SetAsFloat(400);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "");
        EXPECT_EQ(f->lbUkupnoSaldoP->Caption(), "");
        EXPECT_EQ(f->bbIzlazStavke->Enabled(), iznos == 1000.0);
        if (iznos == 1000.0) {
            ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
            EXPECT_EQ(f->Stanje(), rsPregled);
            EXPECT_TRUE(f->CloseQuery());
        }
        // Heads and lines are emptied because the second pass stores the same posting and line
        // numbers.
        ZatvoriProzore();
        TData d;
        for (TTable* t : {d.taDneKup, d.taTemKup}) {
            t->SetDatabaseName(PutGodine);
            t->EmptyTable();
        }
    }
}

TEST_F(Stavke, DeletingALineAsksAndKeepsTheOthersNumbers)
{
    for (int r : {1, 2, 3}) Stavka(StranaKupci(), 1, r, "1200", 10, 0);
    TfmDokumentSaldakonti* f = UStavke(StranaKupci(), vdRacun, 30);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    DialogScript script;
    // In this question button 2 is "&Prekid" and button 1 deletes. The change and storno questions
    // go the other way round, with 2 to go on.
    OdgovoriPoruci(script, "Brisanje tekuće stavke!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanjeStavke));
    EXPECT_EQ(f->StavkeUredjivanja()->RecordCount(), 3) << "\"&Prekid\" keeps the line";
    f->StavkeUredjivanja()->Last();
    OdgovoriPoruci(script, "Brisanje tekuće stavke!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanjeStavke));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->StavkeUredjivanja()->RecordCount(), 2);
    EXPECT_EQ(f->lbUkupnoDuguje->Caption(), "20,00");
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    EXPECT_EQ(Broj(f->StavkeUredjivanja(), "Redbr"), 3) << "the deleted last number is given again";
}

// The window stays in browsing, so UStavke is not used. The total of 10 + 10 must be on the labels
// first, or their being empty in the new head would prove nothing.
TEST_F(Stavke, ANewHeadShowsNoTotalsOfTheDocumentBrowsedBefore)
{
    for (int r : {1, 2}) Stavka(StranaKupci(), 1, r, "1200", 10, 0);
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(1)},
              {"Dokument", Variant(vdRacun)},
              {"Broj", Variant(1)},
              {"Iznos", Variant(20)},
              {"GodinaRacuna", Variant(2003)},
              {"BrojRacuna", Variant(1)}});
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    ASSERT_TRUE(f->Pregled()->Locate("Knjizenje", {Variant(1)}));
    f->PrikaziSaldoPregleda();
    EXPECT_EQ(f->lbUkupnoDuguje->Caption(), "20,00");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Stanje(), rsGlava);
    for (TLabel* l : {f->lbUkupnoDuguje, f->lbUkupnoPotrazuje, f->lbUkupnoSaldoD, f->lbUkupnoSaldoP})
        EXPECT_EQ(l->Caption(), "") << l->Name();
}

}  // namespace

}  // namespace kontaro
