// The page commands by hand: Add Page, its undo and redo, and Go to Page
// through the menus and keys with their dialogs, in the whole program.

#include "pagora/app/MainFrame.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/tests/AppFixture.h"
#include "pagora/text/LayoutManager.h"
#include "platform/testing/RealInput.h"

#include <string>
#include <vector>

namespace {

namespace ri = realinput;

class PagesByHand : public app_testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        session.reset();
        AppTest::TearDown();
    }
    CPubView* View() const { return Frame() ? dynamic_cast<CPubView*>(Frame()->GetActiveView()) : nullptr; }
    int Pages() const { return Document() ? Document()->m_layout.GetPageCount() : 0; }
    std::unique_ptr<ri::Session> session;
};

TEST_F(PagesByHand, AddPageUndoRedoAndGoToPageWithTheKeyboard)
{
    Start();
    int before = 0, added = 0, undone = 0, redone = 0, shownAfterAdd = 0, shownAfterGoTo = 0, afterGoToUndo = 0;
    ri::When("The Quirell Nesbrik", [&] {
        before = Pages();
        ri::ChooseMenu({"Document", "Add Page..."});
    });
    ri::When("Add Page", [] {
        ri::Key("End Backspace");
        ri::Type("2");
        ri::Key("Return");
    });
    ri::When("The Quirell Nesbrik", [&] {
        added = Pages();
        shownAfterAdd = View()->GetLeftPageNumber();
        ri::ChooseMenu({"Edit", "Undo Add Page"});
    });
    ri::When("The Quirell Nesbrik", [&] {
        undone = Pages();
        ri::ChooseMenu({"Edit", "Redo Add Page"});
    });
    ri::When("The Quirell Nesbrik", [&] {
        redone = Pages();
        ri::Key("Ctrl+G");
    });
    ri::When("Go to Page", [] {
        ri::Key("End Backspace Backspace");
        ri::Type("1");
        ri::Key("Return");
    });
    ri::When("The Quirell Nesbrik", [&] {
        shownAfterGoTo = View()->GetLeftPageNumber();
        afterGoToUndo = int(Document()->GetUndoList().size());
    });
    ri::When("The Quirell Nesbrik", [&] {
        Document()->SetModifiedFlag(FALSE);
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_EQ(added, before + 2);
    EXPECT_EQ(shownAfterAdd, 2) << "the first new page, after page 1";
    EXPECT_EQ(undone, before);
    EXPECT_EQ(redone, before + 2);
    EXPECT_EQ(shownAfterGoTo, 1);
    EXPECT_EQ(afterGoToUndo, 0) << "Go to Page empties the undo list";
}

TEST_F(PagesByHand, CtrlZAsTheDialogGoesAndCtrlPageDownAndUpTurnThePages)
{
    Start();
    int afterUndo = 0, afterRedo = 0, undone = 0;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"Document", "Add Page..."}); });
    ri::When("Add Page", [] {
        ri::Key("End Backspace");
        ri::Type("3");
        ri::Key("Return");
    });
    // At once, as the dialog goes (the keys were lost on the frame the
    // dialog still held disabled).
    ri::When("The Quirell Nesbrik", [] { ri::Key("Ctrl+Z"); });
    ri::When("The Quirell Nesbrik", [&] {
        afterUndo = Pages();
        ri::ChooseMenu({"Edit", "Redo Add Page"});
    });
    ri::When("The Quirell Nesbrik", [&] {
        afterRedo = Pages();
        View()->GoToPage(1, 0);
    });
    // Each step presses its keys; the next one reads what they did.
    const std::vector<std::string> keys = {"Ctrl+PageDown",
                                           "Ctrl+PageDown",
                                           "Ctrl+PageUp",
                                           "Ctrl+7 Ctrl+PageDown",
                                           "Ctrl+8",
                                           "Ctrl+PageDown",
                                           "Ctrl+5 Ctrl+Z"};
    std::vector<std::pair<int, int>> shown;  // left and right page after each step
    for (const std::string& chords : keys) {
        ri::When("The Quirell Nesbrik", [&, chords] {
            if (chords == "Ctrl+PageDown" && View()->GetDisplayMode() == 2) View()->SetActiveSide(1);
            ri::Key(chords);
        });
        ri::When("The Quirell Nesbrik", [&] {
            shown.emplace_back(View()->GetLeftPageNumber(), View()->GetRightPageNumber());
            undone = Pages();
        });
    }
    ri::When("The Quirell Nesbrik", [&] {
        Document()->SetModifiedFlag(FALSE);
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_EQ(afterUndo, 1) << "Ctrl+Z took the three added pages out";
    EXPECT_EQ(afterRedo, 4);
    const std::vector<std::pair<int, int>> expected = {
        {2, 0},  // Ctrl+Page Down: the page after
        {3, 0},
        {2, 0},  // Ctrl+Page Up: the page before
        {4, 0},  // a spread turns to the next spread: page 4 of four alone on the left
        {3, 4},  // two separate pages
        {3, 4},  // the active right page has no page after it: it stays
        {1, 0},  // Single Page, then Ctrl+Z takes the three added pages out
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(undone, 1) << "Ctrl+Z undid the Add Page";
}

TEST_F(PagesByHand, DeletePageAsksAboutTheStoriesAndCtrlZPutsThePageBack)
{
    Start();
    int added = 0, deleted = 0, shownAfterDelete = 0, undone = 0;
    DWORD deletedId = 0, backId = 0;
    bool asked = false;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"Document", "Add Page..."}); });
    ri::When("Add Page", [] {
        ri::Key("End Backspace");
        ri::Type("3");
        ri::Key("Return");
    });
    ri::When("The Quirell Nesbrik", [&] {
        added = Pages();
        deletedId = View()->GetLeftPageId();  // page 2, the first added
        ri::ChooseMenu({"Document", "Delete Page..."});
    });
    ri::When("Delete Page", [] { ri::Key("Return"); });  // the current page
    ri::When("The Quirell Nesbrik", [&] {
        for (const std::string& text : ri::VisibleTexts())
            asked |= text == "Any stories contained entirely on the deleted page(s) will also be deleted.";
        ri::Key("Return");
    });
    ri::When("The Quirell Nesbrik", [&] {
        deleted = Pages();
        shownAfterDelete = View()->GetLeftPageNumber();
        ri::Key("Ctrl+Z");
    });
    ri::When("The Quirell Nesbrik", [&] {
        undone = Pages();
        backId = Document()->m_layout.GetPageIdByNumber(2);
    });
    ri::When("The Quirell Nesbrik", [&] {
        Document()->SetModifiedFlag(FALSE);
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_EQ(added, 4);
    EXPECT_TRUE(asked) << "the question about the stories came first";
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(shownAfterDelete, 2) << "the old page 3 takes its number";
    EXPECT_EQ(undone, 4);
    EXPECT_EQ(backId, deletedId) << "the page is back at its number";
}

}  // namespace
