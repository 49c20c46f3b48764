// The program as a person drives it: real mouse clicks on the menus and keys
// on the frame, with the program's own message loop running.

#include "pagora/app/tests/AppFixture.h"

#include "platform/testing/RealInput.h"

namespace {

namespace ri = realinput;

// Each test queues its steps with ri::When, naming the title of the window a step acts on, and
// then calls app->Run(), which returns once a step has made the program exit. Steps must therefore
// be queued before Run, and what they see is kept in locals for the checks after it.
class PagoraByHand : public app_testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        // The input session ends before the base class closes the main window and destroys the
        // application.
        session.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<ri::Session> session;
};

TEST_F(PagoraByHand, MenusToggleTheBarsAndExitEndsTheLoop)
{
    Start();
    CMainFrame* frame = Frame();
    bool rulersHidden = false, checkedAgain = false;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"View", "Rulers"}); });
    ri::When("The Quirell Nesbrik", [&] {
        // Read before the second click, which shows the rulers again.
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
    // Profile falls back to -1, so 0 proves that a value was stored.
    EXPECT_EQ(Profile("Preferences", "max"), 0) << "its placement written";
}

TEST_F(PagoraByHand, NewOnAModifiedDocumentAsksAndCancelKeepsIt)
{
    Start();
    Document()->SetModifiedFlag(TRUE);
    CBPubDoc* before = Document();
    ri::When("The Quirell Nesbrik", [] { ri::Key("Ctrl+N"); });
    // The question carries the program's name as its title, so this step uses the same title as
    // the main window.
    ri::When("The Quirell Nesbrik", [] { ri::Click("Cancel"); });   // "Save changes to Untitled?"
    ri::When("The Quirell Nesbrik", [&] {
        EXPECT_TRUE(Document()->IsModified()) << "kept";
        // The same pointer shows that Ctrl+N did not replace the document.
        EXPECT_EQ(Document(), before);
        ri::ChooseMenu({"File", "Exit"});
    });
    // The document is still modified, so Exit asks again; without this answer the loop would not
    // end.
    ri::When("The Quirell Nesbrik", [] { ri::Click("No"); });   // the exit's own save question
    app->Run();
}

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
    // The About box is still open beneath the credits and needs its own OK before the menu can be
    // used.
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
    // Cleared in memory after saving, so the text found later can only have come from the file.
    Document()->m_description = "";
    std::string described;
    ri::When("The Quirell Nesbrik", [] { ri::Key("Ctrl+O"); });
    ri::When("Open", [] { ri::DoubleClick("spring.nbk"); });
    ri::When("The Quirell Nesbrik", [&] {
        // Copied into a string now, because the document is gone once the program has exited.
        described = Document()->m_description.str();
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_EQ(described, "Spring newsletter");
}

}  // namespace
