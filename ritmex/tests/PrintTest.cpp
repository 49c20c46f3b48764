// Printing to PDF files, read back with pdftotext (poppler-utils).

#include "RitmexFixture.h"

#include "ritmex/GoodBadDays.h"
#include "ritmex/Printing.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

using namespace ritmex;
using ritmex_test::RitmexWindowTest;

namespace {

class PrintTest : public RitmexWindowTest {
protected:
    // The name is resolved inside the test's own folder, and the result is both the answer to the
    // print question and the path that PdfText reads.
    std::string Pdf(const std::string& name) const { return (Dir() / name).string(); }

    // The text of a PDF as pdftotext lays it out.
    static std::string PdfText(const std::string& path)
    {
        std::string text;
        // The lone dash sends the text to standard output and -layout keeps words of one printed
        // line together, which the line checks rely on. The path stands in single quotes and so
        // must not contain one. If pdftotext fails, the text is empty or short and the caller's
        // searches fail.
        if (FILE* pipe = ::popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r")) {
            char buffer[4096];
            std::size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
            ::pclose(pipe);
        }
        return text;
    }

    static int CountOf(const std::string& text, const std::string& what)
    {
        int count = 0;
        // The search goes on one character after each hit, so overlapping matches would count as
        // well.
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }

    // Chooses a layout in IDD_BIOPRINT and prints to a PDF file.
    void ExpectLayoutAndPdf(int layout, const std::string& pdf)
    {
        // The dialog runs only later, inside Command, so the layout is captured by value.
        // CheckRadioButton sets the button without telling the dialog; the WM_COMMAND stands in
        // for the click.
        ExpectDialog("IDD_BIOPRINT", [layout](HWND dialog) {
            CheckRadioButton(dialog, kPrintAllOnOne, kPrintDetailed, layout);
            SendMessage(dialog, WM_COMMAND, WPARAM(layout), 0);
        });
        // Questions are scripted before the command that raises them, in the order they come:
        // first the layout, then the printer.
        script.Expect({.kind = "print"}).AnswerText(pdf);
    }
};

TEST_F(PrintTest, DetailedReportHasOneLinePerDayWithTheLevels)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 2, "10", "1999");
    ExpectLayoutAndPdf(kPrintDetailed, Pdf("detail.pdf"));
    Command(kCmdPrint);
    const std::string text = PdfText(Pdf("detail.pdf"));
    EXPECT_NE(text.find("Biorhythms for Anonymous"), std::string::npos) << text;
    EXPECT_NE(text.find("February 1999"), std::string::npos);
    // The report date is the 10th, but the report covers the whole month, hence 28 lines.
    EXPECT_EQ(CountOf(text, "Physical:"), 28);
    // The 15th: levels from the exact day count.
    const auto levels = CycleLevels(DaysBetween({1969, 5, 8}, {1999, 2, 15}));
    char line[128];
    // %3d pads to three places, so a level of 5 has to appear as "Physical:  5%", just as on the
    // page.
    std::snprintf(line, sizeof line, "Physical:%3d%% Emotional:%3d%%", levels[0], levels[1]);
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(PrintTest, DetailedReportOfALeapFebruaryHas29Lines)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 2, "10", "2000");
    ExpectLayoutAndPdf(kPrintDetailed, Pdf("leap.pdf"));
    Command(kCmdPrint);
    // 2000 is divisible by 400 and therefore a leap year.
    EXPECT_EQ(CountOf(PdfText(Pdf("leap.pdf")), "Physical:"), 29);
}

TEST_F(PrintTest, ChartLayoutsPrintTheirTitlesAndMonths)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 2, "10", "1999");
    Command(kCmdAllCycles);
    ExpectLayoutAndPdf(kPrintAllOnOne, Pdf("one.pdf"));
    Command(kCmdPrint);
    const std::string one = PdfText(Pdf("one.pdf"));
    EXPECT_NE(one.find("Biorhythms for Anonymous"), std::string::npos);
    EXPECT_NE(one.find("Intuitional"), std::string::npos);

    ExpectLayoutAndPdf(kPrintYear, Pdf("year.pdf"));
    Command(kCmdPrint);
    const std::string year = PdfText(Pdf("year.pdf"));
    // June is searched for in its short form; "June 1999" on the page would not match "Jun 1999".
    for (const char* month : {"January 1999", "Jun 1999", "December 1999"})
        EXPECT_NE(year.find(month), std::string::npos) << month;

    ExpectLayoutAndPdf(kPrintSeparate, Pdf("separate.pdf"));
    Command(kCmdPrint);
    // Each of the four cycles gets its own chart with the month above it, so the title appears
    // four times.
    EXPECT_EQ(CountOf(PdfText(Pdf("separate.pdf")), "February 1999"), 4);
}

TEST_F(PrintTest, CancelledLayoutOrPrinterPrintsNothing)
{
    Start();
    // The first print is cancelled at the layout, so no printer question may follow. The second
    // passes the layout and is cancelled at the printer.
    script.Expect({.kind = "dialog", .name = "IDD_BIOPRINT"}).Answer(IDCANCEL);
    Command(kCmdPrint);
    ExpectDialog("IDD_BIOPRINT", nullptr);
    script.Expect({.kind = "print"}).Cancel();
    Command(kCmdPrint);
    // Nothing left in the script proves that both prints got as far as expected.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(PrintTest, CancelInTheAbortDialogStopsThePrint)
{
    Start();
    ExpectDialog("IDD_BIOPRINT", nullptr);
    const std::string pdf = Pdf("aborted.pdf");
    script.Expect({.kind = "print"}).Do([pdf](const ModalQuestion&) {
        // Fires while the abort procedure serves the queue: Cancel in "Printing...".
        SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
            // A Windows timer repeats until it is killed, so it is removed first and Cancel is
            // sent once only. The dialog handle is checked because it is null while no print is
            // running.
            KillTimer(nullptr, id);
            if (App().abortDialog) SendMessage(App().abortDialog, WM_COMMAND, IDCANCEL, 0);
        });
        // A timer is due after 10 ms at the earliest, and a warm page is drawn
        // faster than that: let it fall due before the job starts, so the
        // abort procedure's first turn at the queue meets it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The printer question is answered with OK, so the job really starts and the cancel
        // arrives during printing.
        return ModalAnswer{.result = IDOK, .text = pdf, .cancelled = false};
    });
    script.ExpectMessage("Printing error").Answer(IDOK);
    script.ExpectMessage("Sorry! Could not print the page").Answer(IDOK);
    Command(kCmdPrint);
    // The flag stays set after the job, while the dialog's handle is cleared. The main window must
    // be enabled again, or the program would take no more input.
    EXPECT_TRUE(App().abortPrinting);
    EXPECT_EQ(App().abortDialog, nullptr);
    EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(PrintTest, CompatibilityPageNamesBothPersonsAndBands)
{
    Start();
    // The birthdays are 14 days apart, half of the 28-day emotional cycle, which gives the 0%
    // expected below.
    ExpectDate(5, "8", "1969");
    Command(kCmdPerson1Direct);
    ExpectDate(5, "22", "1969");
    Command(kCmdPerson2Direct);
    // With the bar chart in view, Print goes straight to the printer question; no layout dialog is
    // scripted here.
    Command(kCmdBarChart);
    script.Expect({.kind = "print"}).AnswerText(Pdf("compat.pdf"));
    Command(kCmdPrint);
    const std::string text = PdfText(Pdf("compat.pdf"));
    EXPECT_NE(text.find("Lifetime biorhythm compatibility between"), std::string::npos) << text;
    EXPECT_NE(text.find("Physical : Low [22%]"), std::string::npos) << text;
    EXPECT_NE(text.find("Emotional : Very low [0%]"), std::string::npos) << text;
}

TEST_F(PrintTest, DayListPrintsFromItsDialogInAnyView)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 1, "6", "1998");
    Command(kCmdBarChart);
    std::vector<BioDate> days;
    // The expected days come from the same scan, with the birth date and report date set above, so
    // the test needs no fixed list.
    ScanDays({1969, 5, 8}, {1998, 1, 6}, kScanDays, DayKind::Bad, days);
    ASSERT_FALSE(days.empty());
    ExpectDialog(
        "IDD_BOGDATES", [](HWND dialog) { SendMessage(dialog, WM_COMMAND, kDayListPrint, 0); }, IDCLOSE);
    // This question comes up while the day list is still open, since its print button is pressed
    // inside the dialog; the list closes afterwards. No layout is asked for.
    script.Expect({.kind = "print"}).AnswerText(Pdf("bad.pdf"));
    Command(kCmdBadDays);
    const std::string text = PdfText(Pdf("bad.pdf"));
    const DateText first = FormatDateText(days.front());
    const std::size_t line = text.find(first.day + " " + first.month + " " + first.year);
    ASSERT_NE(line, std::string::npos) << text;
    // The levels must stand before the next line break, on the same line as the date. If they are
    // missing, find gives npos, the largest value, and the check fails.
    EXPECT_LT(text.find("Physical:", line), text.find('\n', line));
    // One line per day, as far as the page reaches.
    EXPECT_GT(CountOf(text, "Physical:"), 0);
    EXPECT_LE(CountOf(text, "Physical:"), int(days.size()));

    // Closed: File, Print in the month chart asks for the layout again.
    Command(kCmdAllCycles);
    // Cancelling here ends the command without a page; the point is that the layout question comes
    // up again.
    script.Expect({.kind = "dialog", .name = "IDD_BIOPRINT"}).Answer(IDCANCEL);
    Command(kCmdPrint);
}

}  // namespace
