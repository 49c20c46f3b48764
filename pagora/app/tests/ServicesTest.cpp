// The application's services: the CD-ROM drives, the QuickStart folders,
// the document test, the preferences, the printer defaults that Print Setup,
// the print dialog and the layout's printable area share.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/PreferencesDialog.h"
#include "pagora/dialogs/BDialog.h"
#include "platform/base/Paths.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/Printing.h"
#include "platform/testing/DialogScript.h"

namespace {

using app_testing::AppTest;

// Checks services that several parts of the application share, partly by direct calls and partly
// through a started program and its menu commands. Scratch folders, registry files and scripted
// dialogs take the place of the machine's drives, stored settings and user. Path settings, the
// printer's device mode and the units preference outlive a single test, so the tests or the
// fixture's TearDown must reset them, or later tests would start from changed values.
const char kMachineKey[] = "SOFTWARE\\Tamsel Software\\The Quirell Family\\The Quirell Nesbrik\\1.0";

class ServicesTest : public AppTest {
protected:
    void TearDown() override
    {
        // Takes the current settings and clears just the drive entries, so the other path settings
        // survive.
        PathSettings settings = GetPathSettings();
        settings.cdromDrives.clear();
        settings.driveFolders.clear();
        SetPathSettings(settings);
        // Back to a blank device mode with orientation as its one marked field, so that a paper
        // size set by a test does not carry over.
        AfxGetPrinterDeviceMode() = DEVMODE{};
        AfxGetPrinterDeviceMode().dmFields = DM_ORIENTATION;
        AppTest::TearDown();
    }
    void SetDrives(const std::string& cdroms, const std::map<char, std::string>& folders = {})
    {
        PathSettings settings = GetPathSettings();
        settings.cdromDrives = cdroms;
        settings.driveFolders = folders;
        SetPathSettings(settings);
    }
};

TEST_F(ServicesTest, TwelveCdRomDrivesGiveACountOfTwelveAndTenLetters)
{
    struct Case {
        std::string drives;
        int count;
        std::string letters;
    } cases[] = {{"", 0, ""}, {"E", 1, "E"}, {"DEFGHIJKLMNO", 12, "DEFGHIJKLM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drives);
        SetDrives(c.drives, {{'X', dir.File("x")}});
        // Room for ten letters and the terminator. With twelve drives, D to O, the count is 12 but
        // the letters stop at M.
        char letters[11];
        // Filling with # makes a missing terminator visible, as the string would then run on into
        // the filler.
        std::fill(std::begin(letters), std::end(letters), '#');
        EXPECT_EQ(FindCDDrives(letters), c.count);
        EXPECT_EQ(std::string(letters), c.letters) << "the fixed drives C and X are no CD-ROMs";
    }
}

TEST_F(ServicesTest, QuickStartFoldersComeFromTheProgramFolderTheInstallRootOrACdRom)
{
    MakeApp();
    struct Case {
        const char* what;
        // The path of an empty file whose writing creates the folders above it; an empty path
        // creates nothing.
        std::string make;
        bool installRoot;
        std::string expected;
    } cases[] = {
        {"the program folder", "QuickStart/Newsletters/x", false, "C:\\PROGRAM\\QuickStart\\Newsletters"},
        {"the installation root", "setup/Quikstrt/Newsltrs/x", true, "C:\\PROGRAM\\setup\\Quikstrt\\Newsltrs\\"},
        {"a CD-ROM", "cd/Quikstrt/Newsltrs/x", false, "D:\\Quikstrt\\Newsltrs\\"},
        {"nowhere", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, holding its registry files too, keeps folders and the
        // install root of an earlier case from being found.
        ScratchDir folder;
        folder.UseAsRunFolder();
        if (!c.make.empty()) folder.Write(c.make, "");
        SetRegistryFiles(folder.File("user.reg"), folder.File("machine.reg"));
        if (c.installRoot) {
            ASSERT_TRUE(WriteRegistryFileValue(
                folder.File("machine.reg"), kMachineKey, "$Install_FromRoot$", "C:\\PROGRAM\\setup\\"));
        }
        // Drive D is mapped in each case, but its folder has contents in the CD-ROM case alone.
        SetDrives("D", {{'D', folder.File("cd")}});
        EXPECT_EQ(app->FindQuickStartFolder(0).str(), c.expected);
    }
    // The folders made in the loop are gone by now, so the run folder goes back to the fixture's
    // own.
    dir.UseAsRunFolder();
}

TEST_F(ServicesTest, TheTwoClipboardFormatsAreRegisteredOnceAtStartUp)
{
    Start();
    EXPECT_NE(ObjectDescriptorFormat(), 0);
    EXPECT_NE(KvdDragFormat(), 0);
    EXPECT_NE(ObjectDescriptorFormat(), KvdDragFormat());
    EXPECT_EQ(ObjectDescriptorFormat(), RegisterClipboardFormat("Object Descriptor")) << "the same in every window";
    // Format names are compared without regard to case, so the lower-case name yields the same id,
    // while the name read back below keeps its first spelling, 8 characters long.
    EXPECT_EQ(KvdDragFormat(), RegisterClipboardFormat("kvd drag"));
    char name[64] = {};
    EXPECT_EQ(GetClipboardFormatName(KvdDragFormat(), name, sizeof name), 8);
    EXPECT_STREQ(name, "KVD Drag");
}

TEST_F(ServicesTest, ADocumentIsAStructuredStorageWithContents)
{
    Start();
    ASSERT_TRUE(Document()->OnSaveDocument(dir.File("a.nbk").c_str()));
    dir.Write("b.nbk", "plain text");
    // A valid compound file with a stream of another name shows that the container alone does not
    // make a document.
    CompoundFile other;
    other.Root().CreateStream("Other").Data() = "x";
    other.Save(dir.File("c.nbk"));
    EXPECT_TRUE(CBPubApp::IsDocumentFile(dir.File("a.nbk").c_str()));
    EXPECT_FALSE(CBPubApp::IsDocumentFile(dir.File("b.nbk").c_str()));
    EXPECT_FALSE(CBPubApp::IsDocumentFile(dir.File("c.nbk").c_str())) << "no CONTENTS";
    EXPECT_FALSE(CBPubApp::IsDocumentFile(dir.File("missing.nbk").c_str()));
}

TEST_F(ServicesTest, PreferencesAreStoredAfterOkAndTheUnitsReachEveryMeasure)
{
    Start();
    {
        DialogScript script;
        // Cancelling the real dialog first shows that the units stay at 0.
        script.Expect({.kind = "dialog", .name = "#197"}).Cancel();
        SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_PREFERENCES, 0);
    }
    EXPECT_EQ(app->units, 0);
    CBPreferences offered;
    // Replaces the dialog with a function that notes the values offered, fills in new ones and
    // returns true, as OK would.
    PreferencesDialog() = [&](CBPreferences& preferences) {
        offered = preferences;
        preferences = {1, 3, 0, "Toon Town"};
        return true;
    };
    SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_PREFERENCES, 0);
    // The function refers to a local variable, so it must be removed before the test ends.
    PreferencesDialog() = nullptr;
    EXPECT_EQ(offered.units, 0);
    EXPECT_EQ(offered.dateTimeFormat, 0);
    EXPECT_EQ(offered.zoomEdit, 1);
    EXPECT_EQ(offered.styleSet, "Daily News");
    EXPECT_EQ(app->units, 1);
    EXPECT_EQ(UnitsPreference(), 1);
    EXPECT_EQ(app->styleSet.str(), "Toon Town");
    EXPECT_EQ(Profile("Preferences", "Units"), 1);
    EXPECT_EQ(Profile("Preferences", "DateTimeFormat"), 3);
    EXPECT_EQ(Profile("Preferences", "ZoomEdit"), 0);
    // Ending and restarting the program shows that the values come from the stored profile and not
    // from memory.
    Finish();
    Start();
    EXPECT_EQ(app->units, 1) << "read at the next start";
    EXPECT_EQ(app->styleSet.str(), "Toon Town");
    // TearDown does not touch this value, so the test sets it back itself.
    UnitsPreference() = 0;
}

TEST_F(ServicesTest, OnePrinterSettingServesPrintSetupThePrintDialogAndThePrintableArea)
{
    Start();
    app->SetPrinterPaper(DMPAPER_LEGAL, DMORIENT_LANDSCAPE);
    // 3 combines DM_ORIENTATION (1) and DM_PAPERSIZE (2): both fields are marked as set.
    EXPECT_EQ(app->GetPrinterDeviceDefaults().dmFields, DWORD(3));
    const std::string pdf = dir.File("out.pdf");
    auto printWith = [&] {
        DialogScript script;
        script.Expect({.kind = "print"}).AnswerText(pdf);
        CPrintDialog dialog(FALSE);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The choice is read from the printer context before that context is deleted; the caller
        // of the dialog owns it.
        const PrinterChoice used = PrinterChoiceOfDC(dialog.GetPrinterDC());
        DeleteDC(dialog.GetPrinterDC());
        return used;
    };
    PrinterChoice used = printWith();
    EXPECT_EQ(used.orientation, PrintOrientation::Landscape);
    EXPECT_EQ(used.paperName, "Legal");
    // Changes the orientation alone; the Legal paper set earlier must still be there after Print
    // Setup.
    app->SetPrinterOrientation(DMORIENT_PORTRAIT);
    EXPECT_EQ(printWith().orientation, PrintOrientation::Portrait);
    {
        DialogScript script;
        script.Expect({.kind = "print"}).AnswerText(pdf);
        SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_FILE_PRINT_SETUP_CMD, 0);
    }
    EXPECT_EQ(app->GetPrinterDeviceDefaults().dmPaperSize, DMPAPER_LEGAL) << "Print Setup keeps the setting";
    // The comparison needs a printer to measure, so it is left out on a machine without a default
    // one.
    if (!DefaultPrinterName().empty()) {
        app->SetPrinterOrientation(DMORIENT_LANDSCAPE);
        const CRect area = Document()->m_layout.QueryPrinterPage();
        EXPECT_GT(area.Width(), area.Height()) << "the layout measures the page of the same setting";
    }
}

}  // namespace
