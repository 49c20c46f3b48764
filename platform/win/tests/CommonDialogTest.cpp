// The print and file dialogs answered by script.

#include "platform/win/tests/WinFixture.h"

#include "platform/testing/ScratchDir.h"

namespace {

// Drives PrintDlg, GetOpenFileName and GetSaveFileName with a DialogScript playing the person, and
// compares what comes back in the caller's structure. A test queues its expectations first and
// then makes the call, because the call is modal and takes its answers from the script before it
// returns. Files live in a ScratchDir, so the overwrite question is tried against a real file. The
// last test needs no script: it checks the filter text prepared for the file dialog.
class CommonDialogTest : public WinTest {};

TEST_F(CommonDialogTest, PrintDialogGivesAPdfPrinterDc)
{
    ScratchDir dir;
    const std::string pdf = dir.File("page.pdf");
    DialogScript script;
    script.Expect({.kind = "print"}).AnswerText(pdf);
    PRINTDLG pd;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIES;
    pd.nCopies = 1;
    ASSERT_TRUE(PrintDlg(&pd));
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_EQ(pd.hDevMode, nullptr);
    // The scripted answer was the path of the PDF, so finding it in the DC's printer choice ties
    // the returned DC to that answer.
    EXPECT_EQ(PrinterChoiceOfDC(pd.hDC).pdfPath, pdf);
    DeleteDC(pd.hDC);

    // PD_RETURNDC is set here too, so the null hDC comes from the cancel and not from a flag left
    // out.
    script.Expect({.kind = "print"}).Cancel();
    PRINTDLG cancelled;
    cancelled.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlg(&cancelled));
    EXPECT_EQ(cancelled.hDC, nullptr);
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";
}

TEST_F(CommonDialogTest, FileDialogsFillTheCallersBuffer)
{
    DialogScript script;
    script.Expect({.kind = "open-file"}).Do([](const ModalQuestion& q) {
        EXPECT_EQ(q.title, "Open base");
        EXPECT_EQ(q.text, "Persons (*.dat)|*.dat");
        return ModalAnswer{.result = IDOK, .text = "/data/people/ritmex.dat"};
    });
    char file[260] = "";
    OPENFILENAME ofn;
    ofn.lpstrFilter = "Persons (*.dat)\0*.dat\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Open base";
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "/data/people/ritmex.dat");
    // Both offsets count from the start of the path: "/data/people/" is 13 characters, so the name
    // starts at 13, and "ritmex." takes 7 more, so the extension starts at 20.
    EXPECT_EQ(ofn.nFileOffset, 13);
    EXPECT_EQ(ofn.nFileExtension, 20);

    script.Expect({.kind = "save-file"}).AnswerText(std::string(300, 'x'));
    EXPECT_FALSE(GetSaveFileName(&ofn)) << "a path longer than the buffer";
}

// Save As adds the default extension to a name that has none, and asks
// before the file with it is replaced, as the typed name was all the dialog saw.
TEST_F(CommonDialogTest, SaveAsAddsTheDefaultExtensionAndAsksBeforeReplacingThatFile)
{
    ScratchDir dir;
    dir.Write("old.rtm", "kept");
    struct Case {
        std::string typed;
        const char* defaultExtension;
        DWORD flags;
        std::vector<int> replaceAnswers;  // one per question "... already exists"
        std::string saved;                // empty: cancelled
    };
    const std::vector<Case> cases = {
        {dir.File("new"), "rtm", OFN_OVERWRITEPROMPT, {}, dir.File("new.rtm")},
        {dir.File("new.txt"), "rtm", OFN_OVERWRITEPROMPT, {}, dir.File("new.txt")},
        {dir.File("new"), nullptr, OFN_OVERWRITEPROMPT, {}, dir.File("new")},
        {dir.File("old"), "rtm", OFN_OVERWRITEPROMPT, {IDYES}, dir.File("old.rtm")},
        {dir.File("old"), "rtm", OFN_OVERWRITEPROMPT, {IDNO}, ""},  // No: the dialog again, then cancelled
        {dir.File("old"), "rtm", 0, {}, dir.File("old.rtm")},       // nothing to ask without the flag
        {dir.File("old.rtm"), "rtm", OFN_OVERWRITEPROMPT, {}, dir.File("old.rtm")},  // the dialog asked itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + (c.defaultExtension ? std::string(" + ") + c.defaultExtension : std::string()));
        DialogScript script;
        script.Expect({.kind = "save-file"}).AnswerText(c.typed);
        // Expectations are queued in the order the dialogs appear. For "old" with "rtm" and IDNO
        // that is save-file, question, save-file again; cancelling the last one makes the call
        // return FALSE, which the empty saved stands for.
        for (int answer : c.replaceAnswers) {
            script.ExpectMessage("old.rtm already exists.\nDo you want to replace it?").Answer(answer);
            if (answer == IDNO) script.Expect({.kind = "save-file"}).Cancel();
        }
        char file[512] = {};
        OPENFILENAME ofn;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrDefExt = c.defaultExtension;
        ofn.Flags = c.flags;
        const BOOL chosen = GetSaveFileName(&ofn);
        EXPECT_EQ(chosen != FALSE, !c.saved.empty());
        if (chosen) {
            EXPECT_EQ(std::string(file), c.saved);
        }
    }
    // Even the case answered with IDYES leaves the content alone: the dialog settles on a name,
    // and writing the file is the caller's work.
    EXPECT_EQ(dir.Read("old.rtm"), "kept");
}

TEST_F(CommonDialogTest, AFilterNameThatShowsItsPatternIsShownAsItStands)
{
    using namespace std::string_literals;
    struct Case {
        std::string filter;
        std::string shown;
    } cases[] = {
        {"Nesbrik Files (*.nbk)\0*.nbk\0All Files (*.*)\0*.*\0"s, "Nesbrik Files (*.nbk);;All Files (*.*)"},
        {"Persons\0*.dat\0"s, "Persons (*.dat)"},
        {"Pictures (*.bmp;*.png)\0*.bmp;*.png\0"s, "Pictures (*.bmp;*.png) (*.bmp *.png)"},
    };
    for (const Case& c : cases) {
        // A filter list ends with two nulls. The literals carry the one that closes the last
        // pattern, and this adds the second.
        const std::string filter = c.filter + '\0';
        EXPECT_EQ(wintest::FileDialogFilter(filter.c_str()), c.shown);
    }
}

}  // namespace
