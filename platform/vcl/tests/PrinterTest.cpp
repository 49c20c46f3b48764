// Tests of the printer object printing to PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/Printers.h"
#include "platform/win/Registry.h"

namespace {

// The output of an independent program (poppler's tools) run on a file.
std::string RunTool(const std::string& command)
{
    std::string out;
    // The pipe is closed by pclose on return. The tool's exit status is not looked at, so a
    // failure shows only in the text; callers that add 2>&1 get the tool's error message in it
    // too. If the pipe cannot be opened the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[512];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

// Printer() is one object for the whole process, so a choice made in one test would carry over to
// the next. The fixture saves the choice and restores it afterwards, and gives each test its own
// scratch folder for output.
class PrinterTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        saved_ = Printer()->Choice();
    }
    void TearDown() override
    {
        // A failed assertion can end a test in the middle of a document. Abort throws when no
        // document is open, hence the check first.
        if (Printer()->Printing()) Printer()->Abort();
        Printer()->KeepChoiceUnder("", "");
        Printer()->SetChoice(saved_);
        SetRegistryFiles("", "");
        OffscreenTest::TearDown();
    }
    PrinterChoice saved_;
    ScratchDir dir_;
};

TEST_F(PrinterTest, ThereIsOnePrinterObject)
{
    EXPECT_EQ(Printer(), Printer());
}

TEST_F(PrinterTest, PagesDrawnOnTheCanvasReachThePdf)
{
    const std::string pdf = dir_.File("izvjestaj.pdf");
    TPrinter* printer = Printer();
    printer->SetFileName(pdf);
    printer->Title = "Izvještaj";
    // BeginDoc starts page 1 itself; NewPage is needed only from the second page on.
    printer->BeginDoc();
    EXPECT_TRUE(printer->Printing());
    EXPECT_EQ(printer->PageNumber(), 1);
    printer->Canvas().Font.Name = "Arial";
    printer->Canvas().Font.Size = 12;
    printer->Canvas().TextOut(100, 100, "Prva stranica čćž");
    printer->NewPage();
    EXPECT_EQ(printer->PageNumber(), 2);
    printer->Canvas().TextOut(100, 100, "Druga stranica");
    // The file is read by other programs below, so the document has to be ended first.
    printer->EndDoc();
    EXPECT_FALSE(printer->Printing());
    EXPECT_FALSE(printer->Aborted());

    const std::string info = RunTool("pdfinfo '" + pdf + "' 2>&1");
    const std::size_t pages = info.find("Pages:");
    // This has to stop the test: the next line counts from the found position, skipping the six
    // characters of "Pages:" to reach the number.
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
    // The dash sends the text to standard output, and the UTF-8 option lets "čćž" be compared byte
    // for byte.
    const std::string text = RunTool("pdftotext -enc UTF-8 '" + pdf + "' - 2>&1");
    EXPECT_NE(text.find("Prva stranica čćž"), std::string::npos) << text;
    EXPECT_NE(text.find("Druga stranica"), std::string::npos) << text;
}

TEST_F(PrinterTest, AnAbortedDocumentLeavesNoFile)
{
    const std::string pdf = dir_.File("prekid.pdf");
    Printer()->SetFileName(pdf);
    Printer()->BeginDoc();
    Printer()->Canvas().TextOut(10, 10, "nikad");
    Printer()->Abort();
    EXPECT_TRUE(Printer()->Aborted());
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_FALSE(dir_.Exists("prekid.pdf"));
}

TEST_F(PrinterTest, LandscapeSwapsThePageSides)
{
    Printer()->SetFileName(dir_.File("a4.pdf"));
    // Portrait is set explicitly so that the sides measured here do not depend on the printer's
    // earlier orientation.
    Printer()->SetOrientation(poPortrait);
    const int width = Printer()->PageWidth(), height = Printer()->PageHeight();
    EXPECT_GT(height, width);
    EXPECT_GT(Printer()->PixelsPerInchX(), 0);
    Printer()->SetOrientation(poLandscape);
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(Printer()->PageWidth(), height);
    EXPECT_EQ(Printer()->PageHeight(), width);
}

TEST_F(PrinterTest, DocumentCallsOutOfOrderAreRefused)
{
    Printer()->SetFileName(dir_.File("red.pdf"));
    // With no document open there is no page to add and nothing to end or abort, so all three
    // calls throw.
    EXPECT_THROW(Printer()->NewPage(), EPrinter);
    EXPECT_THROW(Printer()->EndDoc(), EPrinter);
    EXPECT_THROW(Printer()->Abort(), EPrinter);
    Printer()->BeginDoc();
    // An open document also blocks a second BeginDoc and changes of orientation or printer.
    EXPECT_THROW(Printer()->BeginDoc(), EPrinter);
    EXPECT_THROW(Printer()->SetOrientation(poLandscape), EPrinter);
    EXPECT_THROW(Printer()->SetPrinterIndex(Printer()->Printers().Count()), EPrinter);
    // This must succeed, which shows that the refused calls left the open document intact.
    Printer()->EndDoc();
}

TEST_F(PrinterTest, AMissingPrinterOrFolderIsAClearError)
{
    PrinterChoice choice;
    choice.printerName = "Nepostojeći pisač";
    // SetChoice accepts a name that is not installed; the error comes only when BeginDoc needs the
    // printer.
    Printer()->SetChoice(choice);
    try {
        Printer()->BeginDoc();
        FAIL() << "a missing printer started a document";
    } catch (const EPrinter& e) {
        EXPECT_NE(std::string(e.what()).find("Nepostojeći pisač"), std::string::npos);
    }
    EXPECT_FALSE(Printer()->Printing());

    // The file name takes over from the missing printer, so the second error is about the path and
    // names the file.
    Printer()->SetFileName(dir_.File("nema/mape/izlaz.pdf"));
    try {
        Printer()->BeginDoc();
        FAIL() << "a PDF in a missing folder started a document";
    } catch (const EPrinter& e) {
        EXPECT_NE(std::string(e.what()).find("izlaz.pdf"), std::string::npos) << e.what();
    }
    // A failed start must leave no document open, or the next BeginDoc would be refused.
    EXPECT_FALSE(Printer()->Printing());
}

TEST_F(PrinterTest, SetupDialogChangesThePrinterForLaterOutput)
{
    TPrinterSetupDialog setup(nullptr);
    setup.SetName("PrinterSetupDialog");
    const std::string pdf = dir_.File("postavke.pdf");
    DialogScript script;
    // The script answers the two Execute calls in order, first with a PDF path and then with a
    // cancel.
    script.Expect({.kind = "printer-setup", .name = "PrinterSetupDialog"}).AnswerText(pdf);
    script.Expect({.kind = "printer-setup"}).Cancel();
    ASSERT_TRUE(setup.Execute());
    EXPECT_EQ(Printer()->Choice().pdfPath, pdf);
    // With a PDF file as the output no installed printer is selected, which the index reports as
    // -1.
    EXPECT_EQ(Printer()->PrinterIndex(), -1);
    EXPECT_FALSE(setup.Execute());  // a cancel keeps the choice
    EXPECT_EQ(Printer()->Choice().pdfPath, pdf);
    // No SetFileName call comes before this, so the file can only come from the dialog's choice.
    Printer()->BeginDoc();
    Printer()->EndDoc();
    EXPECT_TRUE(dir_.Exists("postavke.pdf"));
}

TEST_F(PrinterTest, ThePrintDialogsChoiceIsThePrintersToo)
{
    TPrintDialog print(nullptr);
    const std::string pdf = dir_.File("ispis.pdf");
    DialogScript script;
    script.Expect({.kind = "print"}).AnswerText(pdf);
    ASSERT_TRUE(print.Execute());
    EXPECT_EQ(Printer()->Choice().pdfPath, pdf);
}

// What a person chose in a dialog is what the next run starts with: a PDF
// file, a printer, or the default printer; a choice the program makes itself
// is not kept.
TEST_F(PrinterTest, APersonsChoiceIsKeptForTheNextRun)
{
    // The registry is moved to scratch files before any choice is kept, so the test neither reads
    // nor changes the user's own settings.
    SetRegistryFiles(dir_.File("user.reg"), dir_.File("machine.reg"));
    const std::string key = "Software\\Proba\\Ispis";
    const std::string bezPisaca = dir_.File("bez-pisaca.pdf");
    Printer()->KeepChoiceUnder(key, bezPisaca);
    TPrinterSetupDialog setup(nullptr);
    // A new TPrinter given the same key stands for the next start of the program. It shares no
    // state with Printer(), so a choice it shows must have been read back from the registry.
    const auto nextRun = [&] {
        auto next = std::make_unique<TPrinter>();
        next->KeepChoiceUnder(key, bezPisaca);
        return next;
    };
    const std::string pdf = dir_.File("izvještaji/lista.pdf");
    {
        // Each script lives in its own block, so one is gone before the next is set up.
        DialogScript script;
        script.Expect({.kind = "printer-setup"}).AnswerText(pdf);
        ASSERT_TRUE(setup.Execute());
    }
    EXPECT_EQ(nextRun()->Choice().pdfPath, pdf);
    Printer()->SetFileName(dir_.File("samo-ovaj-put.pdf"));  // the program's own, not kept
    EXPECT_EQ(nextRun()->Choice().pdfPath, pdf);
    {
        DialogScript script;
        // This answer is taken as a printer's name. It replaces the kept PDF path, which is
        // checked to be empty below.
        script.Expect({.kind = "printer-setup"}).AnswerText("Ured-Laser");
        ASSERT_TRUE(setup.Execute());
    }
    auto next = nextRun();
    EXPECT_EQ(next->Choice().printerName, "Ured-Laser");
    EXPECT_EQ(next->Choice().pdfPath, "");
    {
        // The print dialog keeps its choice under the same key as the setup dialog, so the PDF
        // path replaces the printer.
        TPrintDialog print(nullptr);
        DialogScript script;
        script.Expect({.kind = "print"}).AnswerText(pdf);
        ASSERT_TRUE(print.Execute());
    }
    EXPECT_EQ(nextRun()->Choice().pdfPath, pdf);
}

// With nothing kept and no default printer, a run prints into the PDF file
// the program names, without a dialog; a default printer, where there is
// one, stays the output.
TEST_F(PrinterTest, WithoutAPrinterTheOutputIsThePdfFileNamedForIt)
{
    SetRegistryFiles(dir_.File("user.reg"), dir_.File("machine.reg"));
    // A local object is used because the shared Printer() could still hold a choice.
    TPrinter printer;
    printer.KeepChoiceUnder("Software\\Proba\\Ispis", dir_.File("Proba - ispis.pdf"));
    if (!DefaultPrinterName().empty()) {
        EXPECT_EQ(printer.Choice().pdfPath, "");
        // Skipping returns from the test here, so the PDF checks below run only on a machine
        // without a default printer.
        GTEST_SKIP() << "this machine has a default printer: " << DefaultPrinterName();
    }
    EXPECT_EQ(printer.Choice().pdfPath, dir_.File("Proba - ispis.pdf"));
    printer.Title = "Popis";
    printer.BeginDoc();
    printer.Canvas().TextOut(100, 100, "Bez pisača");
    printer.EndDoc();
    // The path is quoted for the shell because the file name contains spaces.
    EXPECT_NE(RunTool("pdftotext '" + dir_.File("Proba - ispis.pdf") + "' -").find("Bez pisača"), std::string::npos);
}

}  // namespace
