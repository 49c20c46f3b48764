// Printing to PDF files, read back with poppler's pdftotext and pdfinfo,
// the document calls and the abort procedure.

#include "GdiTestSupport.h"
#include "platform/testing/ScratchDir.h"

#include <cstdlib>
#include <cstring>

namespace {

// Prints small documents through the GDI document calls to PDF files in a scratch folder and
// checks the result by running poppler's command line tools on it. A job runs StartDoc, then
// StartPage, drawing and EndPage for a page, then EndDoc; the older Escape codes drive a job
// without a page start. Other tests cancel or abort a job and look at whether a file is left,
// compare the reported page size with the paper, and read back the journal of calls.
class Printing : public GdiTest {
protected:
    ScratchDir scratch;

    // The choice is taken by value, so setting its path leaves the caller's copy alone. The caller
    // ends the returned DC with DeleteDC.
    HDC PdfDC(const std::string& name, PrinterChoice choice = {})
    {
        choice.pdfPath = scratch.File(name);
        return CreatePrinterDC(choice);
    }

    // Runs a poppler tool on a file and returns what it wrote.
    std::string Poppler(const std::string& tool, const std::string& pdf)
    {
        const std::string out = scratch.File("poppler.txt");
        // pdftotext takes its output file as an argument, while pdfinfo writes to standard output
        // and is redirected. Testing for position 0 still matches when options follow the name, as
        // in "pdftotext -layout".
        const std::string command = tool + " '" + pdf + "' " +
                                    (tool.find("pdftotext") == 0 ? "'" + out + "'" : "> '" + out + "'") +
                                    " 2>/dev/null";
        // The failure text holds no "Pages:", so PageCount turns a failed pdfinfo into -1.
        if (std::system(command.c_str()) != 0) return "(" + tool + " failed)";
        return scratch.Read("poppler.txt");
    }

    int PageCount(const std::string& pdf)
    {
        const std::string info = Poppler("pdfinfo", pdf);
        const auto at = info.find("Pages:");
        // The 6 skips "Pages:" itself, and atoi passes over the blanks that follow.
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }

    // The length is in bytes, so a letter such as Ž counts as two in UTF-8.
    static void Text(HDC dc, int x, int y, const char* s) { TextOut(dc, x, y, s, int(std::strlen(s))); }
};

TEST_F(Printing, PdfHoldsRealTextWithCroatianLetters)
{
    HDC dc = PdfDC("report.pdf");
    ASSERT_NE(dc, nullptr);
    const int H = GetDeviceCaps(dc, HORZRES), V = GetDeviceCaps(dc, VERTRES);
    // An A4 page at 600 dpi is about 7016 pixels high, so u is 155 and the layout below is counted
    // in 45ths of the page.
    const int u = V / 45;
    DOCINFO info;
    info.lpszDocName = "Biorhythm Printing";
    ASSERT_GT(StartDoc(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    LOGFONT lf = MakeLogFont("Arial", u);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER);
    Text(dc, H / 2, u, "Biorhythms for Željko Čačić");
    SetTextAlign(dc, TA_LEFT);
    Text(dc, H / 15, 6 * u, "Šuma, đak, žaba, ćup, čaša: ŠĐŽĆČ");
    Text(dc, H / 15, 8 * u, " 5  Physical: 98% Emotional: 78%");
    RECT r{0, 10 * u, H, 12 * u};
    DrawText(dc, "Lifetime biorhythm compatibility", -1, &r, DT_CENTER);
    MoveToEx(dc, 0, 14 * u, nullptr);
    LineTo(dc, H, 14 * u);
    SelectObject(dc, old);
    DeleteObject(font);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    const std::string text = Poppler("pdftotext -layout", scratch.File("report.pdf"));
    EXPECT_NE(text.find("Biorhythms for Željko Čačić"), std::string::npos) << text;
    EXPECT_NE(text.find("Šuma, đak, žaba, ćup, čaša: ŠĐŽĆČ"), std::string::npos) << text;
    EXPECT_NE(text.find("Physical: 98% Emotional: 78%"), std::string::npos) << text;
    EXPECT_NE(text.find("Lifetime biorhythm compatibility"), std::string::npos) << text;
    const std::string info2 = Poppler("pdfinfo", scratch.File("report.pdf"));
    EXPECT_EQ(PageCount(scratch.File("report.pdf")), 1);
    EXPECT_NE(info2.find("Biorhythm Printing"), std::string::npos) << info2;
}

TEST_F(Printing, EveryStartPageMakesAPage)
{
    HDC dc = PdfDC("three.pdf");
    DOCINFO info;
    ASSERT_GT(StartDoc(dc, &info), 0);
    for (const char* page : {"first", "second", "third"}) {
        ASSERT_GT(StartPage(dc), 0);
        Text(dc, 100, 100, page);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(PageCount(scratch.File("three.pdf")), 3);
    const std::string text = Poppler("pdftotext", scratch.File("three.pdf"));
    EXPECT_LT(text.find("first"), text.find("second"));
    EXPECT_LT(text.find("second"), text.find("third"));
}

TEST_F(Printing, OldEscapesPrintWithoutATrailingBlankPage)
{
    HDC dc = PdfDC("escape.pdf");
    const char name[] = "Old style";
    // The count leaves out the terminating null, so 9 bytes are passed. No call starts a page
    // here: what is drawn after STARTDOC or NEWFRAME goes onto the next page, and the last
    // NEWFRAME, with nothing drawn after it, must not add a third.
    ASSERT_GT(Escape(dc, STARTDOC, int(sizeof name - 1), name, nullptr), 0);
    Text(dc, 100, 100, "one");
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    Text(dc, 100, 100, "two");
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    POINT size;
    EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
    EXPECT_EQ(size.x, GetDeviceCaps(dc, PHYSICALWIDTH));
    int query = NEWFRAME;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr), 1);
    query = PASSTHROUGH;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr), 0);
    DeleteDC(dc);
    EXPECT_EQ(PageCount(scratch.File("escape.pdf")), 2);
}

// An abort procedure gets no user pointer, so the test steers and counts it through globals, and
// sets both before the job starts.
BOOL g_continue = TRUE;
int g_abortCalls = 0;
BOOL CountingAbortProc(HDC, int)
{
    ++g_abortCalls;
    return g_continue;
}

TEST_F(Printing, AbortProcedureIsAskedAndCanCancelTheJob)
{
    HDC dc = PdfDC("cancelled.pdf");
    g_continue = TRUE;
    g_abortCalls = 0;
    ASSERT_GT(SetAbortProc(dc, CountingAbortProc), 0);
    DOCINFO info;
    ASSERT_GT(StartDoc(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // StartDoc and StartPage together have asked the procedure once. Its later answer of FALSE
    // surfaces at EndPage as SP_APPABORT.
    EXPECT_EQ(g_abortCalls, 1);
    Text(dc, 10, 10, "never printed");
    g_continue = FALSE;  // the user pressed Cancel in the abort dialog
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_EQ(EndDoc(dc), SP_ERROR) << "calls after a cancel fail";
    EXPECT_FALSE(TextOut(dc, 10, 10, "x", 1));
    EXPECT_FALSE(scratch.Exists("cancelled.pdf")) << "a cancelled PDF is removed";
    // The DC can print another document afterwards.
    g_continue = TRUE;
    ASSERT_GT(StartDoc(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(scratch.Exists("cancelled.pdf"));
    DeleteDC(dc);
}

TEST_F(Printing, AbortDocAndDeletingAnOpenDocumentLeaveNoFile)
{
    HDC dc = PdfDC("aborted.pdf");
    DOCINFO info;
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_FALSE(scratch.Exists("aborted.pdf"));
    // The second job is still open when DeleteDC runs, which must remove its file just as AbortDoc
    // did.
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    DeleteDC(dc);
    EXPECT_FALSE(scratch.Exists("aborted.pdf"));
}

TEST_F(Printing, FailuresAreReportedNotHidden)
{
    PrinterChoice nowhere;
    // A path that cannot be written does not stop the DC from being made; the error shows at
    // StartDoc. An unknown printer name, below, fails at creation instead.
    nowhere.pdfPath = scratch.File("no/such/folder/x.pdf");
    HDC dc = CreatePrinterDC(nowhere);
    ASSERT_NE(dc, nullptr);
    DOCINFO info;
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR);
    EXPECT_EQ(StartPage(dc), SP_ERROR) << "no page without a document";
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1)) << "nothing can be drawn outside a document";
    DeleteDC(dc);

    PrinterChoice missing;
    missing.printerName = "No Such Printer Anywhere";
    EXPECT_EQ(CreatePrinterDC(missing), nullptr);
    EXPECT_EQ(StartDoc(nullptr, &info), SP_ERROR);
    EXPECT_EQ(SetAbortProc(nullptr, CountingAbortProc), SP_ERROR);
}

TEST_F(Printing, InstalledPrintersAndTheDefaultAgree)
{
    const std::vector<PrinterInfo> printers = InstalledPrinters();
    const std::string defaultName = DefaultPrinterName();
    int defaults = 0;
    for (const PrinterInfo& p : printers) {
        EXPECT_FALSE(p.name.empty());
        defaults += p.isDefault;
    }
    EXPECT_EQ(defaults, defaultName.empty() ? 0 : 1);
    // With no printer at all, the default printer cannot be opened.
    HDC dc = CreatePrinterDC(PrinterChoice{});
    EXPECT_EQ(dc != nullptr, !defaultName.empty());
    if (dc) {
        EXPECT_EQ(KindOfDC(dc), DcKind::Printer);
        DeleteDC(dc);
    }
}

TEST_F(Printing, DeviceCapsDescribeThePage)
{
    PrinterChoice a4;
    HDC dc = PdfDC("caps.pdf", a4);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    // The print system keeps page sizes in whole points: a few pixels of play.
    EXPECT_NEAR(GetDeviceCaps(dc, HORZRES), 210 * 600 / 25.4, 5);
    // 297 mm at 600 dpi is 7015.7 pixels. A point is 600 / 72 = 8.3 pixels, so rounding to the
    // nearest whole point moves the size by about 4 at most, within the 5 allowed.
    EXPECT_NEAR(GetDeviceCaps(dc, VERTRES), 297 * 600 / 25.4, 5);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_FLOODFILL, 0);
    DeleteDC(dc);

    PrinterChoice mono;
    mono.color = PrintColor::Monochrome;
    mono.orientation = PrintOrientation::Landscape;
    mono.paperName = "Letter";
    mono.resolutionDpi = 300;
    mono.pdfMarginMm = 5;
    dc = PdfDC("mono.pdf", mono);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 2) << "a black-and-white printer reports two colours";
    EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALWIDTH), 11 * 300, 2);
    EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALHEIGHT), 8.5 * 300, 2);
    EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALOFFSETX), 5 * 300 / 25.4, 3);
    // Landscape makes Letter 11 inches wide, 3300 pixels at 300 dpi. A 5 mm margin is 59 pixels,
    // and taking it off both sides leaves 3182.
    EXPECT_NEAR(GetDeviceCaps(dc, HORZRES), 11 * 300 - 2 * 5 * 300 / 25.4, 5);
    EXPECT_EQ(PrinterChoiceOfDC(dc).paperName, "Letter");
    DeleteDC(dc);
}

TEST_F(Printing, JournalRecordsAPrintJobAfterItsDCIsGone)
{
    StartGdiJournal();
    HDC dc = PdfDC("journal.pdf");
    DOCINFO info;
    info.lpszDocName = "Biorhythm Printing";
    StartDoc(dc, &info);
    StartPage(dc);
    Text(dc, 10, 20, "Physical");
    Rectangle(dc, 1, 2, 30, 40);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    std::vector<std::string> journal = StopGdiJournal();
    // Checked first because the entries are indexed below. There are six entries for six calls:
    // making and deleting the DC leave none.
    ASSERT_EQ(journal.size(), 6u);
    // The number in the DC's label is not known beforehand, so the prefix up to the first blank is
    // taken from the first entry, and the other entries must share it.
    const std::string prefix = journal[0].substr(0, journal[0].find(' ') + 1);
    EXPECT_EQ(prefix.rfind("pdf#", 0), 0u);
    EXPECT_EQ(journal[0], prefix + "StartDoc 'Biorhythm Printing'");
    EXPECT_EQ(journal[1], prefix + "StartPage");
    EXPECT_EQ(journal[2], prefix + "TextOut 10,20 'Physical'");
    EXPECT_EQ(journal[3], prefix + "Rectangle 1,2,30,40");
    EXPECT_EQ(journal[4], prefix + "EndPage");
    EXPECT_EQ(journal[5], prefix + "EndDoc");
    EXPECT_TRUE(GdiJournal().empty());
}

}  // namespace
