// The picker's loop over its roads (Escape and Cancel show the picker again,
// only Exit ends without a document, Custom is Document Setup for kind 6, an
// unknown answer for -1), and the QuickStart road in the program: no folder
// asks 3088 with Retry and Cancel, a brochure opens on Letter landscape,
// the groups read once with a stored preview used and a missing one
// rendered, sorted by name, the layout opened untitled on a temporary
// storage, the recent files as they were, the sample switches for this load.

#include "pagora/app/tests/QuickStartFixture.h"

#include "pagora/app/PubDoc.h"
#include "pagora/text/Story.h"

#include <deque>
#include <string>
#include <vector>

namespace app_testing {
namespace {

// The loop driven by a script of answers; what it did, one word each.
struct LoopRun {
    // Answers are used from the front, one per call. Taking from an empty list is undefined, so a
    // case must supply at least as many as the loop will ask for.
    std::deque<INT_PTR> pickerAnswers, chooserAnswers;
    std::vector<BOOL> setupResults, quickResults, openResults;
    std::vector<std::string> did;

    // Each road first notes its word in did, then returns its next scripted answer. The roads
    // capture this and are local to the call, so they can't outlive the run they write to.
    BOOL Run()
    {
        CBPickerRoads roads;
        roads.picker = [this] {
            did.push_back("picker");
            // Copied before the pop, which destroys the element that front refers to.
            const INT_PTR a = pickerAnswers.front();
            pickerAnswers.pop_front();
            return a;
        };
        roads.chooser = [this](int kind) {
            did.push_back("chooser " + std::to_string(kind));
            const INT_PTR a = chooserAnswers.front();
            chooserAnswers.pop_front();
            return a;
        };
        // Captures nothing and takes the list by reference, so the copies held by the three roads
        // each use up their own list.
        auto take = [](std::vector<BOOL>& v) {
            const BOOL r = v.front();
            v.erase(v.begin());
            return r;
        };
        roads.setup = [this, take](int kind) {
            did.push_back("setup " + std::to_string(kind));
            return take(setupResults);
        };
        roads.quickStart = [this, take](int kind) {
            did.push_back("quickstart " + std::to_string(kind));
            return take(quickResults);
        };
        roads.open = [this, take] {
            did.push_back("open");
            return take(openResults);
        };
        return RunProjectPickerLoop(roads);
    }
};

using Did = std::vector<std::string>;

// The number after a word is the kind: newsletters 0, brochures 1, reports 2, booklets 3, letters
// 4, flyers 5, Custom 6. In the third case the picker gives newsletters, chooser 0 leads to setup
// 0, which returns FALSE, so the picker is shown again; booklets then lead through chooser 3 to
// quickstart 3, whose TRUE ends the loop with a document.
TEST(ProjectPickerLoop, OnlyExitLeavesWithoutADocumentEveryOtherEndShowsThePickerAgain)
{
    const struct Case {
        const char* what;
        LoopRun run;
        BOOL result;
        Did did;
    } cases[] = {
        {"Escape twice, then Exit",
         {.pickerAnswers = {IDCANCEL, IDCANCEL, IDC_PICK_EXIT}},
         FALSE,
         {"picker", "picker", "picker"}},
        {"a brochure's chooser cancelled, then Custom",
         {.pickerAnswers = {IDC_PICK_BROCHURES, IDC_PICK_CUSTOM}, .chooserAnswers = {IDCANCEL}, .setupResults = {TRUE}},
         TRUE,
         {"picker", "chooser 1", "picker", "setup 6"}},
        {"a newsletter from scratch cancelled, then a booklet's QuickStart layout",
         {.pickerAnswers = {IDC_PICK_NEWSLETTERS, IDC_PICK_BOOKLETS},
          .chooserAnswers = {IDC_CHOOSE_SCRATCH, IDC_CHOOSE_QUICKSTART},
          .setupResults = {FALSE},
          .quickResults = {TRUE}},
         TRUE,
         {"picker", "chooser 0", "setup 0", "picker", "chooser 3", "quickstart 3"}},
        {"a QuickStart road that fails, then Open cancelled, then Open",
         {.pickerAnswers = {IDC_PICK_FLYERS, IDC_PICK_OPEN, IDC_PICK_OPEN},
          .chooserAnswers = {IDC_CHOOSE_QUICKSTART},
          .quickResults = {FALSE},
          .openResults = {FALSE, TRUE}},
         TRUE,
         {"picker", "chooser 5", "quickstart 5", "picker", "open", "picker", "open"}},
        {"an answer of no button", {.pickerAnswers = {77}, .setupResults = {TRUE}}, TRUE, {"picker", "setup -1"}},
        {"each kind's button its kind",
         {.pickerAnswers = {IDC_PICK_REPORTS, IDC_PICK_LETTERS, IDC_PICK_EXIT}, .chooserAnswers = {IDCANCEL, IDCANCEL}},
         FALSE,
         {"picker", "chooser 2", "picker", "chooser 4", "picker"}},
    };
    for (const Case& c : cases) {
        // A run uses up its answers and the cases are const, so each is played on a copy.
        LoopRun run = c.run;
        EXPECT_EQ(run.Run(), c.result) << c.what;
        EXPECT_EQ(run.did, c.did) << c.what;
    }
}

// The script is played in order, so it is also the check of the sequence: a message or dialog that
// appears too early, or not at all, doesn't match the next expectation.
TEST_F(QuickStartTest, WithoutAQuickStartFolderRetryLooksAgainAndCancelGoesBackToThePicker)
{
    CBPubApp& program = StartWithPicker();
    DialogScript script;
    script.Expect(Picker()).Answer(IDC_PICK_NEWSLETTERS);
    script.Expect(Chooser()).Answer(IDC_CHOOSE_QUICKSTART);
    // The layout is written while the question is still up, so the folder is missing at the first
    // search and present when Retry searches again.
    script.ExpectMessage("QuickStart Layouts could not be found.").Do([this](const ModalQuestion& q) {
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"Retry", "Cancel"}));
        WriteLayout("Newsletters", "NAspring.QSL", "Spring");  // the CD went in
        return ModalAnswer{.result = IDRETRY};
    });
    script.Expect(QuickStart()).Cancel();
    // The same road a second time: the folder now exists, so the dialog follows the chooser
    // without the question.
    script.Expect(Picker()).Answer(IDC_PICK_NEWSLETTERS);
    script.Expect(Chooser()).Answer(IDC_CHOOSE_QUICKSTART);
    script.Expect(QuickStart()).Cancel();
    // Only the Newsletters folder was made. Reports still asks, which shows that the search is for
    // the kind's own folder.
    script.Expect(Picker()).Answer(IDC_PICK_REPORTS);
    script.Expect(Chooser()).Answer(IDC_CHOOSE_QUICKSTART);
    script.ExpectMessage("Please insert the Product CD").Answer(IDCANCEL);
    script.Expect(Picker()).Answer(IDC_PICK_EXIT);
    EXPECT_FALSE(program.RunProjectPicker());
}

TEST_F(QuickStartTest, GroupsAreReadOnceSortedByNameAStoredPreviewUsedAndAMissingOneRendered)
{
    CBPubApp& program = StartWithPicker();
    // The second letter of the file name selects the paper group: XA goes to group 0, XB to 1 and
    // XF to 5. A false as the last argument writes the layout without a stored preview.
    WriteLayout("Brochures", "XBzeta.QSL", "Zeta fold");
    WriteLayout("Brochures", "XBalpha.QSL", "Alpha fold", false);
    // An empty description is listed as "No Description" and sorted under that text, between Alpha
    // and Zeta.
    WriteLayout("Brochures", "XBnone.QSL", "", false);
    WriteLayout("Brochures", "XAtall.QSL", "Tall");
    WriteLayout("Brochures", "XFwide.QSL", "Wide A4");
    int rendered = -1;
    std::vector<std::string> shown, names[6];
    // These start at values the checks below reject, so a dialog that never ran fails them;
    // selected starts at -2 because -1 already means that nothing is chosen.
    int group = -1, selected = -2;
    std::string path;
    DialogScript script;
    script.Expect(Picker()).Answer(IDC_PICK_BROCHURES);
    script.Expect(Chooser()).Answer(IDC_CHOOSE_QUICKSTART);
    // The dialog can only be examined while it is up, so what the checks after the loop need is
    // copied out here.
    script.Expect(QuickStart()).Do([&](const ModalQuestion& q) {
        CBQuickStartDlg& d = QuickStartOf(q);
        rendered = d.rendered;
        group = d.shownGroup;
        for (int g = 0; g < 6; ++g)
            for (const CString& n : d.names[g]) names[g].push_back(n.str());
        for (int i = 0; i < d.layoutList.GetItemCount(); ++i) shown.push_back(d.layoutList.GetItemText(i, 0).str());
        selected = d.currentItem;
        path = d.GetSelectedPath().str();
        // The same group again only refocuses; another group starts on its first layout.
        d.layoutList.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // CB_SETCURSEL sends no notification to the parent, so the selection change has to be sent
        // by hand. The row is not the group number: row 0 shows group 1 and row 2 shows group 5.
        SendDlgItemMessage(d.m_hWnd, IDC_QS_PAPER, CB_SETCURSEL, 0, 0);
        SendMessage(
            d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_QS_PAPER, CBN_SELCHANGE), LPARAM(GetDlgItem(d.m_hWnd, IDC_QS_PAPER)));
        EXPECT_EQ(d.shownGroup, 1);
        // Item 2, Zeta fold, was selected just above; had the group been filled again, the choice
        // would be back at 0.
        EXPECT_EQ(d.currentItem, 2) << "Letter again: the layout taken stays";
        EXPECT_EQ(d.layoutList.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_EQ(d.GetSelectedPath().str(), dir.File("QuickStart/Brochures/XBzeta.QSL"));
        SendDlgItemMessage(d.m_hWnd, IDC_QS_PAPER, CB_SETCURSEL, 2, 0);
        SendMessage(
            d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_QS_PAPER, CBN_SELCHANGE), LPARAM(GetDlgItem(d.m_hWnd, IDC_QS_PAPER)));
        EXPECT_EQ(d.shownGroup, 5);
        EXPECT_EQ(d.rendered, 2) << "switching reads nothing again";
        EXPECT_EQ(d.currentItem, 0);
        EXPECT_EQ(d.GetSelectedPath().str(), dir.File("QuickStart/Brochures/XFwide.QSL"));
        SendDlgItemMessage(d.m_hWnd, IDC_QS_PAPER, CB_SETCURSEL, 1, 0);  // Legal landscape: nothing
        SendMessage(
            d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_QS_PAPER, CBN_SELCHANGE), LPARAM(GetDlgItem(d.m_hWnd, IDC_QS_PAPER)));
        EXPECT_EQ(d.layoutList.GetItemCount(), 0);
        EXPECT_EQ(d.currentItem, -1);
        SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
        // The window must still exist, since closing here would return a dialog result without a
        // path.
        EXPECT_TRUE(IsWindow(d.m_hWnd)) << "OK with nothing chosen does nothing";
        return ModalAnswer{.result = IDCANCEL};
    });
    script.Expect(Picker()).Answer(IDC_PICK_EXIT);
    EXPECT_FALSE(program.RunProjectPicker());
    // Two layouts were written without a preview, one of them the nameless one; the count covers
    // the whole folder and not just the group shown.
    EXPECT_EQ(rendered, 2) << "only the two without a stored preview";
    EXPECT_EQ(group, 1) << "a brochure opens on Letter landscape";
    EXPECT_EQ(names[1], (std::vector<std::string>{"Alpha fold", "No Description", "Zeta fold"}));
    EXPECT_EQ(shown, names[1]);
    EXPECT_EQ(names[0], (std::vector<std::string>{"Tall"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(path, dir.File("QuickStart/Brochures/XBalpha.QSL")) << "the group shown's first";
}

TEST_F(QuickStartTest, TheLayoutOpensUntitledOnATemporaryStorageWithoutItsTextAndTheRecentFilesAsTheyWere)
{
    CBPubApp& program = StartWithPicker();
    CBStory* story = Document()->m_layout.CreateStory();
    ASSERT_NE(story, nullptr);
    const std::string layout = WriteLayout("Newsletters", "NAnews.QSL", "News");
    // The layout's bytes before anything opens it, for the comparison after the save at the end.
    const std::string before = dir.Read("QuickStart/Newsletters/NAnews.QSL");
    std::vector<std::string> recent;
    for (const char* name : {"one.nbk", "two.nbk", "three.nbk"}) {
        const std::string path = dir.File("User Documents/" + std::string(name));
        ASSERT_TRUE(Document()->OnSaveDocument(path.c_str()));
        program.AddToRecentFileList(path.c_str());
    }
    // Five slots are read although three files were added, so that a new entry or a changed order
    // shows as well.
    for (int i = 0; i < 5; ++i) recent.push_back((*program.m_pRecentFileList)[i]);
    int textWhileLoading = -1;
    DialogScript script;
    script.Expect(Picker()).Answer(IDC_PICK_NEWSLETTERS);
    script.Expect(Chooser()).Answer(IDC_CHOOSE_QUICKSTART);
    script.Expect(QuickStart()).Do([&](const ModalQuestion& q) {
        // The box must be cleared before OK is sent, and includeText read after it, to see the
        // value the dialog was closed with.
        CheckDlgButton(static_cast<HWND>(q.window), IDC_QS_TEXT, BST_UNCHECKED);
        SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDOK, 0);
        textWhileLoading = QuickStartOf(q).includeText;
        return ModalAnswer{.result = IDOK};
    });
    ASSERT_TRUE(program.RunProjectPicker());
    EXPECT_EQ(textWhileLoading, 0);
    // The document's own switch is back at 1 although the dialog's was 0.
    EXPECT_EQ(Document()->m_includeText, 1) << "the switch served that load only";
    EXPECT_NE(Document()->GetPathName().str(), layout);
    EXPECT_NE(Document()->GetPathName().str().find("Untitled"), std::string::npos);
    std::vector<std::string> after;
    for (int i = 0; i < 5; ++i) after.push_back((*program.m_pRecentFileList)[i]);
    EXPECT_EQ(after, recent) << "the layout is not a recent file";
    // Gives the save below a change to write.
    Document()->m_description = "changed";
    DialogScript save;
    // An untitled document has to ask for a name. If it still carried the layout's path, the save
    // would go there without this dialog and the bytes would differ.
    save.Expect({.kind = "save-file"}).Cancel();
    SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_EQ(dir.Read("QuickStart/Newsletters/NAnews.QSL"), before) << "no save touches the layout";
}

}  // namespace
}  // namespace app_testing
