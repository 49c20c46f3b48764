// The dialog's main path with a person's mouse and keys: a tab chosen, a
// criterion changed, "Is&pis" into the preview, the preview closed, "I&zlaz";
// the open-item cards on a date, whose work tables go with the request.
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Drives the reports dialog through real mouse and keyboard input, from opening it at a given tab
// to the finished preview and out again. SetUp writes two invoices on either side of 10 March, the
// date the tests type, so that each report shows by its contents whether it kept to that date.
// UPregled starts a report and hands back its pages once they are complete, and Zatvori closes the
// preview and then the dialog. Input goes to whichever window is active, so each step waits for
// the expected window before the next one.
class StvarniUlazTest : public IzvjestajiTest {
protected:
    void SetUp() override
    {
        IzvjestajiTest::SetUp();
        Partner(1, "Alfa d.o.o.");
        Partner(2, "Žuta kuća");
        Dokument(IzvjestajiKupci(), 1, 1, 1, 1, 1234.56, Dan(3));
        Dokument(IzvjestajiKupci(), 2, 1, 2, 2, 99, Dan(20));
        // The input session starts once the data is in place, and TearDown takes things apart the
        // other way round: windows, session, data.
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        IzvjestajiTest::TearDown();
    }
    // A date typed over the edit's text, as a person does.
    static void UpisiDatum(const char* edit, const char* datum)
    {
        // The click may put the caret anywhere in the text, so End comes first; ten Backspaces
        // then clear a full date such as 10.03.2003.
        realinput::ClickNamed(edit);
        realinput::Key("End");
        for (int i = 0; i < 10; ++i) realinput::Key("Backspace");
        realinput::Type(datum);
    }
    // "Is&pis" into the preview titled `naslov`; its pages once they are all made.
    static std::shared_ptr<report::TPreparedPages> UPregled(const std::string& naslov)
    {
        realinput::Click("Ispis");
        EXPECT_TRUE(
            realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == "Pregled izvještaja - " + naslov; }));
        const auto pregledi = Pregledi();
        EXPECT_EQ(pregledi.size(), 1u);
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // passed on as null and callers must check it before reading pages.
        if (pregledi.size() != 1) return nullptr;
        auto stranice = pregledi[0]->QRPreview->QRPrinter();
        // The preview window appears before its pages are all made; a search or a page count
        // before this point could miss some.
        EXPECT_TRUE(realinput::WaitUntil([&] { return stranice->Finished(); }));
        return stranice;
    }
    static void Zatvori()
    {
        // The preview lies over the dialog, so it goes first, and "Izlaz" is clicked only once the
        // dialog is active again.
        realinput::CloseActiveWindow();
        ASSERT_TRUE(
            realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
        realinput::Click("Izlaz");
        ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Saldakonti kupaca - izvještaji"); }));
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazTest, FromTheJournalTabThroughThePreviewAndOut)
{
    // The number picks the tab the dialog opens on; it is the same index that PageControl reports.
    Pozovi2100800KupciRepUpit(0);  // "Izvještaji" -> "Dnevnik kupaca"
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    // Includes every posting first; the end date typed next then narrows the range to 10 March,
    // which drops the 99,00 of 20 March.
    realinput::Click("Uključi sva knjiženja u ispis");
    realinput::ClickNamed("edDoDnevnikDatum");
    realinput::Key("End");
    for (int i = 0; i < 10; ++i) realinput::Key("Backspace");
    realinput::Type("10.03.2003");
    realinput::Click("Ispis");
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Dnevnik kupaca god. 2003"); }));
    const auto pregledi = Pregledi();
    ASSERT_EQ(pregledi.size(), 1u);
    const auto stranice = pregledi[0]->QRPreview->QRPrinter();
    ASSERT_NE(stranice, nullptr);
    ASSERT_TRUE(realinput::WaitUntil([&] { return stranice->Finished(); }));
    EXPECT_NE(stranice->FindText(0, "1.234,56"), nullptr);
    EXPECT_EQ(stranice->FindText(0, "99,00"), nullptr) << "dated after the range";
    EXPECT_NE(stranice->FindText(0, "Kriterij ispisa prema datumu: od 01.01.2003 do 10.03.2003"), nullptr);

    // The dialog is looked up by its class name, and the cast gives null if no such form is open.
    auto* upit = dynamic_cast<TfmUpitSaldakonti*>(FormaKlase("Tfm2100800KupciRepUpit"));
    ASSERT_NE(upit, nullptr);
    EXPECT_TRUE(upit->bbIzlaz->Enabled()) << "the preview is ready";
    realinput::CloseActiveWindow();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    // The second report runs from the same dialog, which must have become usable again after its
    // first preview was closed.
    realinput::Click(" Kartice ");
    realinput::Click("Ispis");
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Pregled izvještaja - Kartice kupaca god. 2003"; }));
    realinput::CloseActiveWindow();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Saldakonti kupaca - izvještaji"); }));
}

TEST_F(StvarniUlazTest, TheOpenItemCardsOnADateIntoThePreviewAndTheirWorkTablesGone)
{
    ScratchDir temp;
    // Work tables go to a folder of this test's own, so any table found there at the end was left
    // by this report.
    PutTemp = temp.Path();
    Pozovi2100800KupciRepUpit(6);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    realinput::Click("Uključi sve dokumente u ispis");
    UpisiDatum("edDoZatotvDatum", "10.03.2003");
    const auto stranice = UPregled("Kartice zatvaranja - otvorene stavke kupaca god. 2003");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "1 Alfa d.o.o."), nullptr);
    EXPECT_NE(stranice->FindText(0, "Nenaplaćeno"), nullptr);
    EXPECT_EQ(stranice->FindText(0, "Žuta kuća"), nullptr) << "its invoice is dated after the date";
    // Checked with the preview still open: the finished pages don't need the work tables any more.
    EXPECT_TRUE(StoreForDirectory(temp.Path())->TableNames().empty());
    Zatvori();
}

TEST_F(StvarniUlazTest, TheAgeingOnADateIntoThePreviewAndItsWorkTablesGone)
{
    ScratchDir temp;
    PutTemp = temp.Path();
    Pozovi2100800KupciRepUpit(7);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    // This report has one date to fill in and no range to widen first.
    UpisiDatum("edRocnostDatum", "10.03.2003");
    const auto stranice = UPregled("Rokovi dospjeća plaćanja kupaca god. 2003");
    ASSERT_NE(stranice, nullptr);
    for (const char* s :
         {"Dospjeća plaćanja na dan: 10.03.2003", "1 Alfa d.o.o.", "1.234,56", "8", "Odmah", ">60 dana"})
        EXPECT_NE(stranice->FindText(0, s), nullptr) << s;
    // Each partner on a page of its own; its invoice is open though dated after the date.
    ASSERT_GE(stranice->PageCount(), 2);
    EXPECT_NE(stranice->FindText(1, "2 Žuta kuća"), nullptr);
    // The invoices are dated 3 and 20 March, 17 days apart, and so are the figures, 8 on the first
    // page and 25 here.
    EXPECT_NE(stranice->FindText(1, "25"), nullptr);
    EXPECT_TRUE(StoreForDirectory(temp.Path())->TableNames().empty());
    Zatvori();
}

TEST_F(StvarniUlazTest, TheStatementLetterOnADateIntoThePreviewAndItsWorkTablesGone)
{
    ScratchDir temp;
    PutTemp = temp.Path();
    Pozovi2100800KupciRepUpit(8);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    UpisiDatum("edDoZatizvDatum", "10.03.2003");
    const auto stranice = UPregled("Izvod otvorenih stavaka kupaca god. 2003 na dan 10.03.2003");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Alfa d.o.o."), nullptr);
    EXPECT_NE(stranice->FindText(0, "1.234,56"), nullptr);
    EXPECT_NE(stranice->FindText(0, "Nenaplaćeno"), nullptr);
    // Unlike the ageing, the letter leaves out partner 2, whose invoice of 20 March would
    // otherwise add a page.
    EXPECT_EQ(stranice->PageCount(), 2) << "the letter and the recapitulation: the later invoice is not open yet";
    EXPECT_TRUE(StoreForDirectory(temp.Path())->TableNames().empty());
    Zatvori();
}

// The picker shown now, if any.
TCustomForm* ProzorIzbornika()
{
    // Pickers are known by the start of their caption, as the rest varies with the register;
    // hidden forms are passed over.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Visible() && Screen->Forms(i)->Caption().rfind("Izbornik - ", 0) == 0)
            return Screen->Forms(i);
    // Null also serves the callers as the sign that the picker has closed.
    return nullptr;
}

// The pickers of the dialog: the document kind by its "..." button or a letter
// typed into its code, the account of the accounts report tab by its button; each
// code comes back into its edit with its name, the dialog active again.
TEST_F(StvarniUlazTest, ThePickersBringTheDocumentKindAndTheAccountBack)
{
    KreirajTablice(skupne_, {"_lockSkupne"});  // the registers' lock, as a picker opens them
    Konto("1200", "Kupci u zemlji");
    Konto("7500", "Prihodi od prodaje");
    // A global setting, which outlives the dialog and is set to 0 at the end of the test.
    NacinIzlazaIzSifrarnika = 3;  // a picker closes after the choice
    Pozovi2100800KupciRepUpit(0);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    auto* upit = dynamic_cast<TfmUpitSaldakonti*>(FormaKlase("Tfm2100800KupciRepUpit"));
    ASSERT_NE(upit, nullptr);
    // The picker must be active and not merely shown, or the keys typed next would go to the
    // dialog. Testing for a picker first keeps a null active form from matching a null picker.
    const auto uIzborniku = [] {
        return realinput::WaitUntil([] { return ProzorIzbornika() && Screen->ActiveForm() == ProzorIzbornika(); });
    };
    // The choice is over when the dialog is active and no picker is visible any more.
    const auto natrag = [upit] {
        return realinput::WaitUntil([upit] { return Screen->ActiveForm() == upit && !ProzorIzbornika(); });
    };

    realinput::ClickNamed("btDnevnikDokument");
    ASSERT_TRUE(uIzborniku()) << realinput::ActiveWindowTitle();
    realinput::Type("Upl");  // the search finds "Uplata kupca"
    realinput::Key("Return");
    ASSERT_TRUE(natrag()) << realinput::ActiveWindowTitle();
    // The code is waited for instead of being read at once, since the dialog can become active
    // before the edit is filled.
    ASSERT_TRUE(realinput::WaitUntil([upit] { return upit->dnevnik.edDokument->Text() == "3"; }))
        << upit->dnevnik.edDokument->Text();
    EXPECT_EQ(upit->dnevnik.edNazivDokumenta->Text(), "Uplata kupca");

    // The edit still holds 3 from the first choice, so the 2 expected below shows that the second
    // choice replaced it.
    realinput::ClickNamed("edDnevnikDokument");
    realinput::Type("K");  // a letter opens the picker at the kinds from "K" on
    ASSERT_TRUE(uIzborniku()) << realinput::ActiveWindowTitle();
    // Return takes the row the picker opened on, so nothing is typed into the picker this time.
    realinput::Key("Return");
    ASSERT_TRUE(natrag()) << realinput::ActiveWindowTitle();
    ASSERT_TRUE(realinput::WaitUntil([upit] { return upit->dnevnik.edDokument->Text() == "2"; }))
        << upit->dnevnik.edDokument->Text();
    EXPECT_EQ(upit->dnevnik.edNazivDokumenta->Text(), "Knjižna obavijest");

    // The dialog found above stays in use and only changes its tab, so upit remains the right
    // pointer.
    Pozovi2100800KupciRepUpit(5);  // the menu's "Specifikacije dokumenata po kontima" on the open dialog
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([upit] { return upit->PageControl->ActivePage() == upit->pgKontoSpec; }));
    realinput::ClickNamed("btKontospecKonto");
    ASSERT_TRUE(uIzborniku()) << realinput::ActiveWindowTitle();
    // Moves past account 1200, "Kupci u zemlji", so that 7500 can only come from the search.
    realinput::Type("Pri");  // "Prihodi od prodaje"
    realinput::Key("Return");
    ASSERT_TRUE(natrag()) << realinput::ActiveWindowTitle();
    ASSERT_TRUE(realinput::WaitUntil([upit] { return upit->edKontospecKonto->Text() == "7500"; }))
        << upit->edKontospecKonto->Text();
    // Only part of the edit's text is compared, so other text around the account's name is
    // allowed.
    EXPECT_NE(upit->edKontospecNazivkonta->Text().find("Prihodi od prodaje"), std::string::npos)
        << upit->edKontospecNazivkonta->Text();
    NacinIzlazaIzSifrarnika = 0;
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Saldakonti kupaca - izvještaji"); }));
}

}  // namespace

// The tabs have no access keys: Tab reaches the tab row, and Left and Right
// choose the report there.
TEST_F(StvarniUlazTest, TabReachesTheTabsAndTheArrowsChooseTheReport)
{
    Pozovi2100800KupciRepUpit(2);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Saldakonti kupaca - izvještaji"; }));
    auto* upit = dynamic_cast<TfmUpitSaldakonti*>(FormaKlase("Tfm2100800KupciRepUpit"));
    ASSERT_NE(upit, nullptr);
    // Puts the focus on a known control of the page, from which Tab sets out.
    realinput::ClickNamed("edNaslovPrometi");
    // Collects the names of the controls passed on the way, to show where the focus went if it
    // never reaches the tabs.
    std::string put;
    // At most 30 steps, so a focus that circles without meeting the tab row ends in a failure and
    // not in an endless loop.
    for (int i = 0; i < 30 && !upit->PageControl->Focused(); ++i) {
        realinput::Key("Tab");
        // The condition never holds, so this merely lets the short wait run out and gives the
        // focus time to move; its result is of no use.
        realinput::WaitUntil([] { return false; }, 30);
        put += (upit->ActiveControl() ? upit->ActiveControl()->Name() : std::string("-")) + " ";
    }
    ASSERT_TRUE(upit->PageControl->Focused()) << put;
    // The dialog was opened on tab 2, so one step right gives 3.
    realinput::Key("Right");
    ASSERT_TRUE(realinput::WaitUntil([&] { return upit->PageControl->ActivePageIndex() == 3; }));
    // Two key presses in one call, from tab 3 back past the starting tab to 1.
    realinput::Key("Left Left");
    ASSERT_TRUE(realinput::WaitUntil([&] { return upit->PageControl->ActivePageIndex() == 1; }));
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Saldakonti kupaca - izvještaji"); }));
}

}  // namespace kontaro
