// The text tool in the started program: its context menu (the main menu's
// texts, in its order, enabled by the frame's handlers), and typing with the
// Edit menu's Undo entry naming each step.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/TextSlab.h"

namespace {

using app_testing::AppTest;

class TextToolMenuTest : public AppTest {
protected:
    // The program started, a text box on page 1 being edited.
    CPubView* EditNewBox()
    {
        // The program has to be started first, since the frame, its active view and the document
        // are all taken from it.
        Start();
        auto* view = dynamic_cast<CPubView*>(Frame()->GetActiveView());
        if (!view) return nullptr;
        // In twips, 1440 to the inch, the box lies one inch from the left and top and is 4 inches
        // wide (7200 - 1440 = 5760) and 2 high.
        auto* box =
            dynamic_cast<CBTextSlab*>(Document()->m_layout.CreateSlab(CRect(1440, 1440, 7200, 4320), 1, kindText));
        view->SetMouseTool(&view->textTool);
        // An ASSERT would not compile in a function that returns a pointer, hence EXPECT here and
        // the null view left to the caller to test.
        EXPECT_TRUE(view->textTool.ActivateAt(box, 0, 0));
        return view;
    }
    std::string UndoEntry()
    {
        HMENU edit = GetSubMenu(GetMenu(Frame()->m_hWnd), 1);
        // Windows sends this message before it shows a popup, and the frame brings the entries up
        // to date on it. Without it the text read below could be that of an earlier state. The 1
        // is the Edit menu's position, and FALSE says it is not the window menu.
        SendMessage(Frame()->m_hWnd, WM_INITMENUPOPUP, WPARAM(edit), MAKELPARAM(1, FALSE));
        char text[256] = {};
        GetMenuString(edit, ID_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
};

TEST_F(TextToolMenuTest, TheContextMenuHoldsTheMainMenusEntriesInOrderEnabledByTheFrame)
{
    CPubView* view = EditNewBox();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> shown;
    HMENU menu = nullptr;
    UINT cut = 0, font = 0, exitEditing = 0, style = 0, otherStyle = 0;
    DialogScript script;
    // The script answers in place of a person while the menu is open. The states are read inside
    // it because the handle need not outlive the popup, and result 0 stands for closing the menu
    // without a choice.
    script.Expect({.kind = "popup-menu"}).Do([&](const ModalQuestion& q) {
        shown = q.buttons;
        menu = static_cast<HMENU>(q.window);
        cut = GetMenuState(menu, 57635, MF_BYCOMMAND);
        font = GetMenuState(menu, ID_TEXT_SETTINGS, MF_BYCOMMAND);
        exitEditing = GetMenuState(menu, ID_EXIT_TEXT_EDITING, MF_BYCOMMAND);
        // A search by command also goes into submenus, so the entries under Style are found from
        // the top menu.
        style = GetMenuState(menu, ID_STYLE_FIRST + kBodyTextStyle, MF_BYCOMMAND);
        otherStyle = GetMenuState(menu, ID_STYLE_FIRST + 2, MF_BYCOMMAND);
        return ModalAnswer{.result = 0, .text = {}, .cancelled = false};
    });
    CRect r;
    view->GetWindowRect(&r);
    // The message carries screen coordinates, which is why the point is reckoned from the window's
    // rectangle on the screen.
    view->SendMessage(WM_CONTEXTMENU, WPARAM(view->m_hWnd), MAKELPARAM(r.left + 100, r.top + 100));
    ASSERT_FALSE(shown.empty());
    std::vector<std::string> words;
    // Separators come as empty strings and are left out. The shortcut after the tab is cut off,
    // and a text without a tab is kept whole.
    for (const std::string& s : shown)
        if (!s.empty()) words.push_back(s.substr(0, s.find('\t')));
    const std::vector<std::string> expected = {"&Undo",
                                               "Cu&t",
                                               "&Copy",
                                               "&Paste",
                                               "&Delete",
                                               "&Font...",
                                               "&Paragraph...",
                                               "&Style",
                                               "&Insert Into Text",
                                               "&Exit Text Editing"};
    EXPECT_EQ(words, expected);
    EXPECT_NE(cut & MF_GRAYED, 0u) << "nothing selected to cut";
    // GetMenuState sets all bits for a command it cannot find, so a clear bit here also shows that
    // the entry exists.
    EXPECT_EQ(exitEditing & MF_GRAYED, 0u);
    EXPECT_NE(style & MF_CHECKED, 0u) << "the body style is ticked";
    EXPECT_EQ(otherStyle & (MF_CHECKED | MF_GRAYED), 0u) << "another style can be chosen";
    (void)font;
}

TEST_F(TextToolMenuTest, TheEditMenuOffersUndoTypingThenRedoTyping)
{
    CPubView* view = EditNewBox();
    ASSERT_NE(view, nullptr);
    for (char c : std::string("abc")) view->SendMessage(WM_CHAR, WPARAM(c), 1);
    EXPECT_EQ(UndoEntry(), "&Undo Typing\tCtrl+Z");
    // The same command works both ways: after this undo the entry offers the redo, until Bold is
    // recorded and takes its place.
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(UndoEntry(), "&Redo Typing\tCtrl+Z");
    view->SendMessage(WM_COMMAND, ID_TEXT_BOLD, 0);
    EXPECT_EQ(UndoEntry(), "&Undo Bold\tCtrl+Z");
}

}  // namespace
