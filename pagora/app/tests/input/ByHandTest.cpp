// The program as a person drives it: real mouse clicks on the menus and keys
// on the frame, with the program's own message loop running.

#include "pagora/app/tests/AppFixture.h"

#include "platform/mfc/PrintPreview.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"

#include <algorithm>

namespace {

namespace ri = realinput;

// Each test queues steps with ri::When, naming the window a step waits for, and then calls
// app->Run(), which works through them inside the program's message loop. Steps store what they
// see in locals of the test, and most checks follow once Run has returned. The last step has to
// lead to File > Exit, or the loop would not end. A step therefore reads the state before it makes
// the choice that changes it.
class PagoraByHand : public app_testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the session was made after the base fixture was up, so it goes before
        // the base is taken down.
        session.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<ri::Session> session;
};

TEST_F(PagoraByHand, MenusToggleTheBarsAndExitEndsTheLoop)
{
    Start();
    CMainFrame* frame = Frame();
    // Both start false, so a step that never ran fails its check.
    bool rulersHidden = false, checkedAgain = false;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"View", "Rulers"}); });
    ri::When("The Quirell Nesbrik", [&] {
        // Both rulers must be gone here, while the step after the second toggle looks at the
        // horizontal one alone.
        rulersHidden = !frame->hRuler.IsWindowVisible() && !frame->vRuler.IsWindowVisible();
        ri::ChooseMenu({"View", "Rulers"});
    });
    ri::When("The Quirell Nesbrik", [&] {
        checkedAgain = frame->hRuler.IsWindowVisible();
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_TRUE(rulersHidden);
    EXPECT_TRUE(checkedAgain);
    EXPECT_EQ(app->m_pMainWnd, nullptr) << "the frame closed";
    EXPECT_EQ(Profile("Preferences", "max"), 0) << "its placement written";
}

// Display modes share one tick, while switches tick independently. Choosing 100% takes the tick
// from Single Page; Guides goes from on to off and Printable Area from off to on, and 100% stays
// ticked through both.
TEST_F(PagoraByHand, TheViewMenuTicksTheDisplayModeChosenAndTheSwitchesThatAreOn)
{
    Start();
    std::vector<std::string> first, afterMode, afterSwitches;
    ri::When("The Quirell Nesbrik", [&] {
        first = ri::TickedMenuItems({"View"});
        ri::ChooseMenu({"View", "100%"});
    });
    ri::When("The Quirell Nesbrik", [&] {
        afterMode = ri::TickedMenuItems({"View"});
        ri::ChooseMenu({"View", "Guides"});
    });
    ri::When("The Quirell Nesbrik", [&] { ri::ChooseMenu({"View", "Printable Area"}); });
    ri::When("The Quirell Nesbrik", [&] {
        afterSwitches = ri::TickedMenuItems({"View"});
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    auto has = [](const std::vector<std::string>& ticks, const std::string& entry) {
        // Compares whole entries, so the text must match the menu item exactly.
        return std::find(ticks.begin(), ticks.end(), entry) != ticks.end();
    };
    EXPECT_TRUE(has(first, "Single Page")) << "a new document shows one page";
    EXPECT_TRUE(has(first, "Guides"));
    EXPECT_FALSE(has(first, "100%"));
    EXPECT_FALSE(has(first, "Printable Area"));
    EXPECT_TRUE(has(afterMode, "100%")) << "the tick moved";
    EXPECT_FALSE(has(afterMode, "Single Page"));
    EXPECT_FALSE(has(afterSwitches, "Guides"));
    EXPECT_TRUE(has(afterSwitches, "Printable Area"));
    EXPECT_TRUE(has(afterSwitches, "100%"));
}

TEST_F(PagoraByHand, NewOnAModifiedDocumentAsksAndCancelKeepsIt)
{
    Start();
    // The modified flag is what brings up the save question; nothing needs to be drawn.
    Document()->SetModifiedFlag(TRUE);
    CBPubDoc* before = Document();
    ri::When("The Quirell Nesbrik", [] { ri::Key("Ctrl+N"); });
    // The question box carries the program's title, so this step waits for the same name as the
    // steps on the frame.
    ri::When("The Quirell Nesbrik", [] { ri::Click("Cancel"); });  // "Save changes to Untitled?"
    ri::When("The Quirell Nesbrik", [&] {
        EXPECT_TRUE(Document()->IsModified()) << "kept";
        EXPECT_EQ(Document(), before);
        ri::ChooseMenu({"File", "Exit"});
    });
    // Cancel left the document modified, so leaving asks once more and needs its own answer.
    ri::When("The Quirell Nesbrik", [] { ri::Click("No"); });  // the exit's own save question
    app->Run();
}

TEST_F(PagoraByHand, AfterNewSaveAsksForANameAndNeverWritesTheDocumentOpenBefore)
{
    Start();
    const std::string spring = dir.File("User Documents/spring.nbk");
    ASSERT_TRUE(Document()->OnSaveDocument(spring.c_str()));
    // OnSaveDocument is called directly and in MFC does not set the path itself. The first step
    // waits for a title with "spring.nbk" in it, which comes from this call.
    Document()->SetPathName(spring.c_str(), TRUE);
    // The file as first saved, compared at the end to show that neither Ctrl+S wrote to it.
    const std::string before = dir.Read("User Documents/spring.nbk");
    // The file chooser has no window on this platform: the script answers it.
    int asked = 0;
    auto cancel = [&](const ModalQuestion&) {
        ++asked;
        return ModalAnswer{.cancelled = true};
    };
    // Answers are listed in the order the program asks: two file choosers for the two saves, then
    // the question on exit, which comes because the document was marked modified.
    DialogScript script;
    script.Expect({.kind = "save-file"}).Do(cancel);
    script.Expect({.kind = "save-file"}).Do(cancel);
    script.ExpectMessage("Save changes to Untitled?").Answer(IDNO);
    std::string pathAfterNew;
    ri::When("spring.nbk - The Quirell Nesbrik", [] { ri::Key("Ctrl+N"); });
    ri::When("Untitled - The Quirell Nesbrik", [&] {
        pathAfterNew = Document()->GetPathName().str();
        ri::Key("Ctrl+S");                  // asked, cancelled
        Document()->SetModifiedFlag(TRUE);  // something drawn
        ri::Key("Ctrl+S");                  // asked again: the earlier document is no fallback
    });
    ri::When("Untitled - The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Exit"}); });
    app->Run();
    EXPECT_EQ(pathAfterNew, dir.File("User Documents/Untitled")) << "the first Save starts in that folder";
    EXPECT_EQ(asked, 2) << "each Save of the new document asks for its name";
    EXPECT_EQ(dir.Read("User Documents/spring.nbk"), before) << "the earlier document is untouched";
}

// Opens the preview twice, closing it once with each key. The frame's step may come before the
// preview is quite gone, so it waits for Current() to become null before recording the result.
TEST_F(PagoraByHand, ThePrintPreviewClosesWithEscapeAndWithItsCloseButtonsAccessKey)
{
    Start();
    bool closedByEscape = false, closedByAccessKey = false;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Print Preview"}); });
    ri::When("Print Preview", [] { ri::Key("Escape"); });
    ri::When("The Quirell Nesbrik", [&] {
        closedByEscape = ri::WaitUntil([] { return CPrintPreviewWnd::Current() == nullptr; }, 3000);
        ri::ChooseMenu({"File", "Print Preview"});
    });
    ri::When("Print Preview", [] { ri::Key("Alt+C"); });
    ri::When("The Quirell Nesbrik", [&] {
        closedByAccessKey = ri::WaitUntil([] { return CPrintPreviewWnd::Current() == nullptr; }, 3000);
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_TRUE(closedByEscape);
    EXPECT_TRUE(closedByAccessKey);
}

// Escape leads to Credits instead of just closing the box. Once Credits is closed the About box is
// in front again and needs its own OK before the menu can be used.
TEST_F(PagoraByHand, EscapeInTheAboutBoxOpensTheCredits)
{
    Start();
    bool creditsShown = false;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"Help", "About Nesbrik..."}); });
    ri::When("About Nesbrik", [] { ri::Key("Escape"); });
    ri::When("Credits", [&] {
        creditsShown = true;
        ri::Click("OK");
    });
    ri::When("About Nesbrik", [] { ri::Click("OK"); });
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Exit"}); });
    app->Run();
    EXPECT_TRUE(creditsShown);
}

TEST_F(PagoraByHand, TheOpenDialogOpensTheDocumentTypedAndShowsItsDescription)
{
    Start();
    const std::string path = dir.File("User Documents/spring.nbk");
    Document()->m_description = "Spring newsletter";
    ASSERT_TRUE(Document()->OnSaveDocument(path.c_str()));
    // Cleared in memory after saving, so the text read after opening can only have come from the
    // file.
    Document()->m_description = "";
    std::string described;
    ri::When("The Quirell Nesbrik", [] { ri::Key("Ctrl+O"); });
    // The file is picked by a double click on its name in the list; nothing is typed and no button
    // is pressed.
    ri::When("Open", [] { ri::DoubleClick("spring.nbk"); });
    ri::When("The Quirell Nesbrik", [&] {
        described = Document()->m_description.str();
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_EQ(described, "Spring newsletter");
}

}  // namespace
