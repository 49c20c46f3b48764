// The statement layouts: the entry dialog and the layout print refuse a code
// that is no statement; a statement's rows numbered, defaulted and checked;
// "Renumeracija"; the layout read back from its PDF.
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/registers/_1500700Zavrac.h"
#include "kontaro/registers/_1500701ZavracRepUpit.h"
#include "kontaro/registers/_1500702ZavracRep.h"
#include "kontaro/registers/_1500703ZavracUnosUpit.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Exercises user-defined ledger statements against scratch tables. Rows are seeded straight into
// taZavrac, the editor is reached through the entry dialog, and results are read back from the
// browse table or from text extracted from a PDF. Rows seeded while the editor is already open
// show up after a Refresh of its browse table. An expected message gets its answer queued in a
// DialogScript before the click that raises it, and Pending() at zero afterwards proves that the
// message came. The derived fixture walks the same path with real mouse and keyboard input.
class Zavrac : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(skupne_, {"zavrac"});
        // Codes 1 and 2 are statements, while 978 exists in the list "valuta" alone and 3 in
        // neither. The refusal test depends on that split: 978 would slip through a lookup that
        // ignored the list name.
        DodajVrijednost("tipzavrac", 1, "Bilanca");
        DodajVrijednost("tipzavrac", 2, "Račun dobiti i gubitka");
        DodajVrijednost("valuta", 978, "Euro");
    }
    // The trailing defaults let a test leave out what it doesn't use: {1, 10, "", 1, "AKTIVA"} has
    // no account list and negativanNula false. tip and redbr are both int and are filled by
    // position, so swapping them compiles and puts the row into the wrong statement.
    struct Red {
        int tip, redbr;
        const char* pozicija;
        int tipPoz;
        const char* opis;
        const char* popis = "";
        bool negativanNula = false;
    };
    // Writes the row past the editor and its checks, through a TData of its own. Algoritam is
    // derived from the row type: type 3 gets 2, the other types get 1, which is why a seeded type
    // 3 row later prints as "dugovni promet".
    static void Dodaj(const Red& r)
    {
        TData d;
        DodajRed(d.taZavrac,
                 PutSkupne,
                 {{"TipZavrac", Variant(r.tip)},
                  {"Redbr", Variant(r.redbr)},
                  {"Pozicija", Variant(r.pozicija)},
                  {"TipPoz", Variant(r.tipPoz)},
                  {"Algoritam", Variant(r.tipPoz == 3 ? 2 : 1)},
                  {"Opis", Variant(r.opis)},
                  {"PopisKtaPoz", Variant(r.popis)},
                  {"Iznos", Variant(0.0)},
                  {"Negativan_nula", Variant(r.negativanNula)}});
    }
    // Returns null when the dialog did not come up, and also when the code was refused, because
    // the active form is then no Tfm1500700Zavrac and the cast fails. EXPECT_NE is used since
    // ASSERT_NE can't return from a function with a return value, so the callers assert on the
    // result.
    Tfm1500700Zavrac* Otvori(int tip)
    {
        Pozovi1500703ZavracUnosUpit();
        auto* upit = dynamic_cast<Tfm1500703ZavracUnosUpit*>(Screen->ActiveForm());
        EXPECT_NE(upit, nullptr);
        if (!upit) return nullptr;
        upit->edTipZavrac->SetText(std::to_string(tip));
        vcltest::Click(upit->bbOK);
        // Queued events run before the active form is read, so that the cast looks at the window
        // left on top after the dialog.
        ProcessPendingEvents();
        return dynamic_cast<Tfm1500700Zavrac*>(Screen->ActiveForm());
    }
    // The rows shown, as "number label" in the grid's order.
    static std::vector<std::string> Redovi(Tfm1500700Zavrac* f)
    {
        std::vector<std::string> redovi;
        TTable* p = f->Pregled();
        // The Refresh brings in rows written elsewhere, including the renumbered ones. The walk
        // ends at Eof, so a test that edits a row afterwards has to Locate it first. An empty
        // label still leaves the separating space, hence "10 " for a title row.
        p->Refresh();
        for (p->First(); !p->Eof(); p->Next())
            redovi.push_back(p->FieldByName("Redbr")->AsString() + " " + p->FieldByName("Pozicija")->AsString());
        return redovi;
    }
};

TEST_F(Zavrac, TheEntryDialogRefusesACodeThatIsNoStatement)
{
    Pozovi1500703ZavracUnosUpit();
    auto* upit = dynamic_cast<Tfm1500703ZavracUnosUpit*>(Screen->ActiveForm());
    ASSERT_NE(upit, nullptr);
    EXPECT_EQ(upit->Caption(), "Izvještaji glavne knjige koje kreira korisnik");
    // Setting the text is enough to look the name up, with no click needed. An unknown code must
    // empty the name again, so the name of statement 2 must not linger beside code 3.
    upit->edTipZavrac->SetText("2");
    EXPECT_EQ(upit->edNazivZavrac->Text(), "Račun dobiti i gubitka");
    DialogScript script;
    for (const char* kod : {"3", "978"}) {  // no entry; an entry of another list
        SCOPED_TRACE(kod);
        upit->edTipZavrac->SetText(kod);
        EXPECT_EQ(upit->edNazivZavrac->Text(), "");
        OdgovoriPoruci(script, "Navedeni izvještaj ne postoji u popisu!", 1, [](Tfm0003000Poruka& p) {
            EXPECT_EQ(p.Caption(), "Upozorenje");
        });
        ASSERT_TRUE(vcltest::Click(upit->bbOK));
        EXPECT_EQ(Screen->ActiveForm(), upit) << "the dialog stays";
    }
    // Text that is no number gets a message of its own, different from the one for an unknown
    // code.
    upit->edTipZavrac->SetText("x");
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    ASSERT_TRUE(vcltest::Click(upit->bbOK));
    // Three answers were queued, for 3, 978 and x. None left over means that each of the three
    // clicks raised its message.
    EXPECT_EQ(script.Pending(), 0u);
    upit->edTipZavrac->SetText("1");
    ASSERT_TRUE(vcltest::Click(upit->bbOK));
    ProcessPendingEvents();
    auto* f = dynamic_cast<Tfm1500700Zavrac*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Kreiranje vlastitih izvještaja:  Bilanca");
    EXPECT_FALSE(f->bbPrijenos->Visible());
    // The dialog may still exist after OK, so the check is that no window of its class is visible;
    // an empty list passes too.
    for (TCustomForm* d : ProzoriKlase("Tfm1500703ZavracUnosUpit")) EXPECT_FALSE(d->Visible()) << "the dialog closed";
}

TEST_F(Zavrac, TheFirstRowIsATitleOneWithTheBalanceAndTheNextFollowsTheSelectedRow)
{
    // A row of statement 2 with number 7 as a decoy: numbering across all statements would propose
    // 8 below, where 1 is expected.
    Dodaj({2, 7, "X", 3, "Prihodi drugog izvještaja"});
    Tfm1500700Zavrac* f = Otvori(1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Pregled()->IsEmpty()) << "only the rows of statement 1";
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    TTable* u = f->Uredjivanje();
    EXPECT_EQ(u->FieldByName("Redbr")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("TipPoz")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Algoritam")->AsInteger(), 1);
    EXPECT_EQ(f->rgTipPoz->ItemIndex(), 0);
    EXPECT_EQ(f->ActiveControl(), f->Polje("Pozicija"));
    // Renumbering is locked while a row is being entered and comes back once the save has returned
    // the form to dsBrowse.
    EXPECT_FALSE(f->bbRenumeracija->Enabled());
    Upisi(f, "Opis", "AKTIVA");
    // An account list is typed into a title row on purpose, to show that saving drops it.
    Upisi(f, "PopisKtaPoz", "70, 71");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_TRUE(f->bbRenumeracija->Enabled());
    EXPECT_EQ(f->Pregled()->FieldByName("PopisKtaPoz")->AsString(), "") << "a title row sums nothing";
    EXPECT_EQ(f->Pregled()->FieldByName("cfTipPoz")->AsString(), "naslov");
    EXPECT_EQ(f->Pregled()->FieldByName("cfNegativan_nula")->AsString(), "ne");

    // This row differs from the defaults of a first row: type 3 and algorithm 2 against 1 and 1.
    // The next new row must therefore have taken them from the selected row, and its number is 5 +
    // 1 = 6.
    Dodaj({1, 5, "B", 3, "Kratkotrajna imovina", "10, 11"});
    f->Pregled()->Refresh();
    ASSERT_TRUE(f->Pregled()->Locate("Pozicija", {Variant("B")}));
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(u->FieldByName("Redbr")->AsInteger(), 6) << "the last number + 1";
    EXPECT_EQ(u->FieldByName("TipPoz")->AsInteger(), 3);
    EXPECT_EQ(u->FieldByName("Algoritam")->AsInteger(), 2);
    EXPECT_EQ(u->FieldByName("TipZavrac")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Iznos")->AsFloat(), 0.0);
}

TEST_F(Zavrac, TheChecksBeforeSaving)
{
    Dodaj({1, 1, "A", 3, "Dugotrajna imovina", "0"});
    Dodaj({2, 1, "C", 3, "Prihodi", "7"});
    Tfm1500700Zavrac* f = Otvori(1);
    ASSERT_NE(f, nullptr);
    struct Slucaj {
        const char *redbr, *pozicija, *opis, *poruka;
    };
    // Each case breaks one rule and leaves the other fields valid. The texts are matched as they
    // stand: the message for an empty label has a comma after "unos", those for the number and the
    // description have none. "a" against the stored "A" shows that labels are compared without
    // regard to case.
    const Slucaj slucajevi[] = {
        {"", "B", "Zalihe", "Neispravan unos niste upisali podatak"},
        {"2", "", "Zalihe", "Neispravan unos, niste upisali podatak"},
        {"2", "a", "Zalihe", "Šifra pozicije već postoji..."},
        {"2", "B", "", "Neispravan unos niste upisali podatak"},
    };
    // One insert serves all the cases: a refused save leaves the form in dsInsert, and the next
    // case overwrites all three fields.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    DialogScript script;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        Upisi(f, "Redbr", s.redbr);
        Upisi(f, "Pozicija", s.pozicija);
        Upisi(f, "Opis", s.opis);
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(f->Stanje(), dsInsert);
    }
    EXPECT_EQ(script.Pending(), 0u);
    Upisi(f, "Pozicija", "C");  // the label of the other statement
    Upisi(f, "Opis", "Zalihe");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    // The number 2 is still in its field from the last refused case, so only the label and the
    // description had to be retyped. Label C passes although statement 2 has it, because labels
    // need to be unique within one statement only.
    EXPECT_EQ(Redovi(f), (std::vector<std::string>{"1 A", "2 C"}));

    // Changing the case of a row's own label is no clash with itself.
    ASSERT_TRUE(f->Pregled()->Locate("Pozicija", {Variant("A")}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "Pozicija", "a");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
}

TEST_F(Zavrac, ADuplicateNumberWarnsAndIsSavedAndRenumberingKeepsTheOrder)
{
    // Gaps of ten make the renumbering visible: 10, 20, 20, 30 become 1, 2, 3, 4.
    Dodaj({1, 10, "", 1, "AKTIVA"});
    Dodaj({1, 20, "A", 3, "Dugotrajna imovina", "0"});
    Dodaj({1, 30, "B", 3, "Kratkotrajna imovina", "1, 2, 3"});
    // With number 4 this row would sort first if renumbering ran over both statements, and would
    // become 1. It must still be 4 at the end.
    Dodaj({2, 4, "X", 3, "Drugi izvještaj", "7"});
    Tfm1500700Zavrac* f = Otvori(1);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Redbr", "20");
    Upisi(f, "Pozicija", "A1");
    Upisi(f, "Opis", "Nematerijalna imovina");
    DialogScript script;
    OdgovoriPoruci(script, "Redni broj već postoji nakon unosa-izmjene izvršite renumeraciju rednih brojeva!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsBrowse) << "saved all the same";
    // A comes before A1 both by label and by time of entry, so this list does not tell which of
    // the two decides between equal numbers.
    EXPECT_EQ(Redovi(f), (std::vector<std::string>{"10 ", "20 A", "20 A1", "30 B"}));

    ASSERT_TRUE(vcltest::Click(f->bbRenumeracija));
    EXPECT_FALSE(CekajOtvoren);
    EXPECT_EQ(Redovi(f), (std::vector<std::string>{"1 ", "2 A", "3 A1", "4 B"}));
    // A separate TData reads the table itself, since the form's browse table holds the rows of
    // statement 1 only.
    TData d;
    OtvoriTablicu(d.taZavrac, PutSkupne);
    ASSERT_TRUE(d.taZavrac->Locate("Pozicija", {Variant("X")}));
    EXPECT_EQ(d.taZavrac->FieldByName("Redbr")->AsInteger(), 4) << "another statement is left alone";

    // Editing a row that keeps its number is no duplicate.
    ASSERT_TRUE(f->Pregled()->Locate("Pozicija", {Variant("B")}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // B has number 4 by now, as has X in statement 2. No answer is queued for this save, so it
    // also shows that the duplicate check stays within the statement.
    Upisi(f, "Opis", "Kratkotrajna imovina ukupno");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(Zavrac, TheSearchFindsTheNearestRowNumberWithinTheStatement)
{
    Dodaj({1, 1, "", 1, "AKTIVA"});
    Dodaj({1, 5, "A", 3, "Dugotrajna imovina", "0"});
    Dodaj({2, 3, "X", 3, "Drugi izvještaj", "7"});
    Tfm1500700Zavrac* f = Otvori(1);
    ASSERT_NE(f, nullptr);
    // Number 3 lies midway between 1 and 5, and the search lands on 5, the next one up. The exact
    // match, X, belongs to statement 2 and must not be found.
    f->edTrazi->SetText("3");
    EXPECT_EQ(f->Pregled()->FieldByName("Pozicija")->AsString(), "A");
}

TEST_F(Zavrac, TheLayoutPrintsTheStatementsRowsInOrder)
{
    // Seeded in the order 1, 3, 2, so that a print in order of entry would fail the checks below.
    Dodaj({1, 1, "", 1, "AKTIVA"});
    Dodaj({1, 3, "B", 3, "Kratkotrajna imovina", "10, 11, -12", true});
    Dodaj({1, 2, "A", 2, "Ukupno dugotrajna", "A1, -A2"});
    Dodaj({2, 1, "X", 3, "Prihodi drugog izvještaja", "7"});
    Tfm1500700Zavrac* f = Otvori(1);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->bbIspis->Enabled());
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    auto* u = dynamic_cast<Tfm1500701ZavracRepUpit*>(Screen->ActiveForm());
    ASSERT_NE(u, nullptr);
    // The shared variable must be null again once the request window is open, while the code has
    // arrived in its field. A value left behind could be taken up by a later window.
    EXPECT_TRUE(IzabranaVrijednost.IsNull());
    EXPECT_EQ(u->edTipZavrac->Text(), "1") << "the statement handed over";
    EXPECT_EQ(u->edNazivZavrac->Text(), "Bilanca");
    EXPECT_EQ(u->edNaslovZavrac->Text(), "Bilanca");
    EXPECT_EQ(u->PageControl->ActivePage()->Caption(), "Obrasci");

    DialogScript script;
    u->edTipZavrac->SetText("5");
    EXPECT_EQ(u->edNaslovZavrac->Text(), "");
    OdgovoriPoruci(script, "Navedeni izvještaj ne postoji u popisu!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);

    u->edTipZavrac->SetText("1");
    // The title goes in after the code, because changing the code rewrites it: code 5 has just
    // emptied it. In the other order the custom title would be lost.
    u->edNaslovZavrac->SetText("Obrazac bilance");
    // The report is built straight from the request window's fields and rendered to a PDF, without
    // the preview.
    Tfm1500702ZavracRep izvjestaj(*u);
    ScratchDir izlaz;
    const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz);
    EXPECT_NE(t.find("Obrazac bilance"), std::string::npos) << t;
    for (const char* stupac :
         {"Red.br.", "Pozicija", "Tip pozicije", "Tip algoritma", "Opis pozicije", "Popis konta - pozicija", "Neg=0"})
        EXPECT_NE(t.find(stupac), std::string::npos) << stupac;
    EXPECT_LT(t.find("AKTIVA"), t.find("Ukupno dugotrajna")) << "by row number";
    EXPECT_LT(t.find("Ukupno dugotrajna"), t.find("Kratkotrajna imovina")) << t;
    // "suma pozicija" comes from row A of type 2, "dugovni promet" from row B, whose type 3 was
    // seeded with algorithm 2.
    EXPECT_NE(t.find("suma pozicija"), std::string::npos) << t;
    EXPECT_NE(t.find("dugovni promet"), std::string::npos) << t;
    EXPECT_NE(t.find("10, 11, -12"), std::string::npos) << t;
    EXPECT_EQ(t.find("Prihodi drugog"), std::string::npos) << "only the chosen statement";
    // The search for "DA" is cut down to the rest of row B's line, up to the newline, so that the
    // same letters elsewhere in the print can't satisfy it.
    const auto redB = t.substr(t.find("Kratkotrajna imovina"));
    EXPECT_NE(redB.substr(0, redB.find('\n')).find("DA"), std::string::npos) << "negative as zero";
    u->Close();
}

// Adds a real input session to the tables of Zavrac. No window is opened in SetUp, so the session
// exists before the first one shows.
class ZavracRukom : public Zavrac {
protected:
    void SetUp() override
    {
        Zavrac::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // The windows are closed while the session still runs, then the session ends, and the base
        // cleans up last.
        ZatvoriProzore();
        sesija_.reset();
        Zavrac::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// The statement chosen in the dialog, two rows typed, the second under the
// first's number, renumbered, and the layout previewed.
TEST_F(ZavracRukom, RowsAreEnteredRenumberedAndPrintedWithTheMouseAndTheKeyboard)
{
    Pozovi1500703ZavracUnosUpit();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Izvještaji glavne knjige koje kreira korisnik"; }));
    realinput::Type("1");
    realinput::Key("Return");
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Kreiranje vlastitih izvještaja:  Bilanca"; }));
    auto* f = dynamic_cast<Tfm1500700Zavrac*>(FormaKlase("Tfm1500700Zavrac"));
    ASSERT_NE(f, nullptr);

    realinput::Click("Unos");
    realinput::ClickNamed("deOpis");
    realinput::Type("AKTIVA");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));

    realinput::Click("Unos");
    realinput::Type("A");  // the label takes the focus
    // The selected row is a title, and a new row takes over its type, so the type has to be
    // switched before an algorithm and accounts make sense.
    realinput::Click("suma konta");
    realinput::Click("dugovni promet");
    realinput::ClickNamed("dePopisKtaPoz");
    realinput::Type("01, 02, -029");
    realinput::ClickNamed("deOpis");
    realinput::Type("Dugotrajna imovina");
    realinput::ClickNamed("deRedbr");
    // The proposed number is 2, one more than the title's. End and Backspace remove that digit and
    // the 1 typed next makes the duplicate.
    realinput::Key("End Backspace");
    realinput::Type("1");
    // Armed before the click on "Spremi", since that click brings up the message which the Return
    // has to close.
    realinput::When("Kontaro", [] { realinput::Key("Return"); });  // the number is taken already
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(Redovi(f), (std::vector<std::string>{"1 ", "1 A"}));
    EXPECT_EQ(f->Pregled()->FieldByName("cfalgoritam")->AsString(), "dugovni promet");
    EXPECT_EQ(f->Pregled()->FieldByName("cfTipPoz")->AsString(), "suma konta");

    realinput::Click("Renumeracija");
    EXPECT_EQ(Redovi(f), (std::vector<std::string>{"1 ", "2 A"}));

    realinput::Click("Izvještaji");
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Izvještaji glavne knjige koje kreira korisnik"; }));
    realinput::Click("Ispis");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Bilanca"); }));
    Tfm0002000Preview* pregled = OtvoreniPregled();
    ASSERT_NE(pregled, nullptr);
    const auto stranice = pregled->QRPreview->QRPrinter();
    ASSERT_NE(stranice, nullptr);
    // The search runs over the preview's own pages, 0 being the first, and gives null when the
    // text is not there.
    EXPECT_NE(stranice->FindText(0, "Dugotrajna imovina"), nullptr);
    EXPECT_NE(stranice->FindText(0, "01, 02, -029"), nullptr);
}

}  // namespace

}  // namespace kontaro
