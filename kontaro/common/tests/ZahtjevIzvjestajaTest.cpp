// The report request window: "I&zlaz" and closing wait for a screen run,
// failures are told, the tab asked for is shown, copies stay within bounds.
#include "kontaro/common/ZahtjevIzvjestaja.h"

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/LjuskaTest.h"
#include <algorithm>
#include <filesystem>

#include "platform/base/Errors.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Printers.h"

namespace kontaro {

namespace {

// Two tabs; the report of the first prints one row and notes what the window
// shows meanwhile; the second's report cannot be made.
class TfmProbniZahtjev : public TfmZahtjevIzvjestaja {
public:
    explicit TfmProbniZahtjev(TComponent* o) : TfmZahtjevIzvjestaja(o, "Probni izvještaji")
    {
        // The order of these calls sets the indexes: "Prvi" becomes 0 and "Drugi" 1, the numbers
        // that IzaberiIzvjestaj and NapraviIzvjestaj work with.
        DodajStranicu("tsPrvi", "Prvi");
        DodajStranicu("tsDrugi", "Drugi");
    }
    // Both start as true, so a false seen by a test can only have been written by the band's
    // BeforePrint while the report was being prepared.
    bool izlazTijekom = true, zatvaranjeTijekom = true;
    int kopija = 0;

protected:
    void NapraviIzvjestaj(int izvjestaj) override
    {
        // The exception leaves before Izvjesti is reached; the test expects the base window to
        // turn it into the "Izvještaj nije napravljen!" message.
        if (izvjestaj == 1) throw Exception("nema tablice");
        report::TQuickRep qr;
        qr.ReportTitle = "Probni";
        auto& detalj = qr.AddBand(report::TQRBandType::rbDetail, "qrbDetalj", 5);
        detalj.AddLabel("qrl", 0, 0, "Redak");
        // BeforePrint fires while the row is being laid out, which is the one moment when the
        // window's waiting state can be sampled from inside the run.
        detalj.BeforePrint = [this](report::TQRCustomBand&, bool&) {
            izlazTijekom = bbIzlaz->Enabled();
            zatvaranjeTijekom = CloseQuery();
        };
        qr.OnPreview = [](report::TQuickRep& r, std::shared_ptr<report::TPreparedPages> stranice) {
            Pozovi0002000Preview(std::move(stranice), r.ReportTitle);
        };
        // The copies are read after Izvjesti, because the base window fills in the printer
        // settings from its own fields on the way; before the call they would not yet show what
        // was typed.
        Izvjesti(qr);
        kopija = qr.PrinterSettings.Copies;
    }
};

class ZahtjevIzvjestaja : public LjuskaTest {
protected:
    void SetUp() override
    {
        LjuskaTest::SetUp();
        f = new TfmProbniZahtjev(Application);
        f->Show();
    }
    void TearDown() override
    {
        // Runs from the last form down, since deleting a form takes it out of Screen's list and
        // would shift the indexes still to be visited. This also removes preview windows that a
        // test left open; the main form is left to the base class.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i) != Application->MainForm()) delete Screen->Forms(i);
        LjuskaTest::TearDown();
    }
    TfmProbniZahtjev* f = nullptr;
};

TEST_F(ZahtjevIzvjestaja, WhileAScreenReportIsPreparedExitIsDisabledAndTheWindowStays)
{
    EXPECT_EQ(f->rgLokacija->ItemIndex(), 0) << "the screen first";
    f->edKopije->SetText("3");
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    EXPECT_FALSE(f->izlazTijekom);
    EXPECT_FALSE(f->zatvaranjeTijekom);
    // Once the click returns, Exit is enabled again and the count is back at 0, although the
    // preview window is still on the screen: the wait covers the preparation, not the reading.
    EXPECT_TRUE(f->bbIzlaz->Enabled());
    EXPECT_EQ(f->BrojPregleda(), 0);
    EXPECT_EQ(f->kopija, 3);
    bool pregled = false;
    for (int i = 0; i < Screen->FormCount(); ++i)
        pregled |= dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i)) != nullptr;
    EXPECT_TRUE(pregled);
}

TEST_F(ZahtjevIzvjestaja, AReportThatCannotBeMadeOrPrintedSaysSo)
{
    f->IzaberiIzvjestaj(1);
    DialogScript script;
    // The answer is queued before the click because the message box opens inside it. Pending() at
    // 0 afterwards proves that the message really appeared.
    OdgovoriPoruci(script, "Izvještaj nije napravljen!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);

    f->IzaberiIzvjestaj(0);
    f->rgLokacija->SetItemIndex(1);
    ScratchDir mapa;
    const PrinterChoice prije = Printer()->Choice();
    PrinterChoice pdf;
    // The folders "nema/mape" are not created, so the report itself can be prepared but its output
    // file cannot be opened. This reaches the failure in printing, where tab 1 fails earlier, in
    // making the report.
    pdf.pdfPath = mapa.File("nema/mape/ispis.pdf");
    Printer()->SetChoice(pdf);
    OdgovoriPoruci(script, "Izvještaj nije napravljen!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    Printer()->SetChoice(prije);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(f->bbIzlaz->Enabled());
}

// "Broj kopija" reaches the printer's job, not only the report's settings.
TEST_F(ZahtjevIzvjestaja, ThePrinterIsAskedForTheCopiesTyped)
{
    f->rgLokacija->SetItemIndex(1);
    f->edKopije->SetText("3");
    ScratchDir mapa;
    const PrinterChoice prije = Printer()->Choice();
    PrinterChoice pdf;
    pdf.pdfPath = mapa.File("ispis.pdf");
    Printer()->SetChoice(pdf);
    // The journal encloses just the click, so the StartDoc entry found below belongs to this print
    // run.
    StartGdiJournal();
    const bool kliknut = vcltest::Click(f->bbIspis);
    const std::vector<std::string> dnevnik = StopGdiJournal();
    // The printer choice is global. It is put back before the first ASSERT, which would leave the
    // test at once and pass the PDF choice on to later tests.
    Printer()->SetChoice(prije);
    ASSERT_TRUE(kliknut);
    const auto pocetak = std::find_if(dnevnik.begin(), dnevnik.end(), [](const std::string& unos) {
        return unos.find("StartDoc ") != std::string::npos;
    });
    // Without this check a missing StartDoc entry would have the next line dereference the end
    // iterator.
    ASSERT_NE(pocetak, dnevnik.end());
    EXPECT_NE(pocetak->find(" copies 3"), std::string::npos) << *pocetak;
    EXPECT_TRUE(std::filesystem::exists(pdf.pdfPath));
}

TEST_F(ZahtjevIzvjestaja, TheTabAskedForIsShownAndCopiesStayWithinBounds)
{
    f->IzaberiIzvjestaj(1);
    EXPECT_EQ(f->PageControl->ActivePageIndex(), 1);
    // There is no tab 7: the request is ignored and the tab shown before stays, rather than the
    // first one coming up.
    f->IzaberiIzvjestaj(7);
    EXPECT_EQ(f->PageControl->ActivePageIndex(), 1);
    for (auto [tekst, broj] :
         std::initializer_list<std::pair<const char*, int>>{{"0", 1}, {"5000", 1000}, {"x", 1}, {" 3 ", 3}}) {
        // Going back to 1 first keeps a case from inheriting the previous one's number. Otherwise
        // "x", which is no number, could be judged against the 1000 left by "5000".
        f->udKopije->SetPosition(1);
        f->edKopije->SetText(tekst);
        EXPECT_EQ(f->BrojKopija(), broj) << tekst;
    }
}

}  // namespace

}  // namespace kontaro
