// The main frame: every menu entry with its prompt in the message pane,
// greyed entries and submenus, the style popups, the style commands reaching
// the view first, dropped files, the Internet helper, the help search.

#include "pagora/app/tests/AppFixture.h"
#include "pagora/layout/ProgramFolder.h"

#include "pagora/app/EditActions.h"
#include "pagora/text/InsertObjectAction.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

#include <functional>
#include <vector>

namespace {

using app_testing::AppTest;

// Drives the running frame by window messages and reads the results back from its menus, status
// text, bars and focus. Menu state is brought up to date when a popup opens, so tests change the
// document first, then open the popup through OpenPopup, then look at entries with Greyed or
// PositionOf. Walk flattens the menu tree into records of this type for the prompt test. Some
// tests replace program-wide hooks, such as the view's window procedure or the helper starter, and
// put them back before they end.
struct MenuEntry {
    std::string path;
    UINT id = 0;
    HMENU menu = nullptr;
};

// Goes depth first and adds each popup's text to the path of its entries. The popup check comes
// first because a popup has no command id of its own; separators report id 0 and are dropped.
void Walk(HMENU menu, const std::string& path, std::vector<MenuEntry>& out)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, i)) {
            Walk(sub, path + text + " > ", out);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id != 0) out.push_back({path + text, id, menu});
    }
}

// LoadString returns 0 for an id without a string, which comes out here as an empty string.
std::string String(UINT id)
{
    char text[1024] = {};
    const int n = LoadString(GetModuleHandle(nullptr), id, text, sizeof text);
    return std::string(text, std::size_t(n > 0 ? n : 0));
}

// Opens the main menu's popup at `position` as the menu bar does.
HMENU OpenPopup(CMainFrame& frame, int position)
{
    HMENU popup = GetSubMenu(GetMenu(frame.m_hWnd), position);
    // The message makes the frame update the texts, checks and greying of the popup's entries. The
    // FALSE in the high word says that this is not the window's system menu.
    SendMessage(frame.m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, FALSE));
    return popup;
}

// GetMenuState returns all bits set for an item that does not exist, so a missing item reads as
// greyed. Look up positions with PositionOf and check them before relying on a true result.
bool Greyed(HMENU menu, UINT item, UINT by = MF_BYCOMMAND)
{
    return (GetMenuState(menu, item, by) & MF_GRAYED) != 0;
}

// The text must match exactly, including the ampersand and any tab and shortcut; -1 means no such
// entry.
int PositionOf(HMENU menu, const char* text)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char t[256] = {};
        GetMenuString(menu, UINT(i), t, sizeof t, MF_BYPOSITION);
        if (std::string(t) == text) return i;
    }
    return -1;
}

TEST_F(AppTest, EveryMenuEntryHasItsPromptInTheMessagePane)
{
    Start();
    CMainFrame& frame = *Frame();
    std::vector<MenuEntry> entries;
    Walk(GetMenu(frame.m_hWnd), "", entries);
    // Guards against a walk that finds next to nothing, which would let the loop below pass
    // without checking much.
    ASSERT_GT(entries.size(), 120u);
    for (const MenuEntry& e : entries) {
        if (e.id >= ID_LINE_STYLE_FIRST && e.id <= ID_BOX_STYLE_LAST) continue;  // the style pictures have no prompt
        SCOPED_TRACE(e.path);
        const std::string prompt = String(e.id);
        ASSERT_FALSE(prompt.empty());
        SendMessage(frame.m_hWnd, WM_MENUSELECT, MAKEWPARAM(e.id, 0), reinterpret_cast<LPARAM>(e.menu));
        // The part of the string after a newline is not shown in the pane. Without a newline, find
        // gives npos and substr keeps the whole string.
        EXPECT_EQ(frame.GetStatusText().str(), prompt.substr(0, prompt.find('\n')));
    }
    // Flags of 0xFFFF with a null menu handle are how Windows reports that the menu has closed.
    SendMessage(frame.m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(frame.GetStatusText().str(), "For Help, press F1") << "a closed menu";
}

TEST_F(AppTest, TheFrameHandsTheKeyboardOnToTheLayoutView)
{
    Start();
    CMainFrame& frame = *Frame();
    ASSERT_NE(frame.GetActiveView(), nullptr);
    ::SetFocus(nullptr);
    ::SetFocus(frame.m_hWnd);
    // Focus was cleared beforehand, so setting it on the frame is a real change that the frame
    // gets told about.
    EXPECT_EQ(::GetFocus(), frame.GetActiveView()->m_hWnd) << "the view has the focus, not the frame";
    wintest::PressKey(VK_NEXT);
    wintest::PumpMessages();
    EXPECT_EQ(::GetFocus(), frame.GetActiveView()->m_hWnd);
}

TEST_F(AppTest, TheUndoEntryNamesTheLastStepFromTheStringTable)
{
    Start();
    CMainFrame& frame = *Frame();
    struct Case {
        // A factory rather than a ready action, so that each action is created in its own round,
        // after the list has been cleared. The test hands it to the document and does not delete
        // it.
        std::function<CBUndoAction*()> make;
        const char* text;
    };
    const Case cases[] = {
        {[] { return new CBInsertTextBoxAction(0, 0); }, "&Undo Text Box\tCtrl+Z"},
        {[] { return new CBConnectAction(0, 0, 0, 0); }, "&Undo Connect Text Boxes\tCtrl+Z"},
        {[] { return new CBDisconnectAction(0, 0); }, "&Undo Disconnect Text Boxes\tCtrl+Z"},
        {[] { return new CBInsertObjectAction(IDS_UNDO_LINE, IDS_REDO_LINE, 0, 0); }, "&Undo Line\tCtrl+Z"},
        {[] { return new CBInsertObjectAction(IDS_UNDO_BOX, IDS_REDO_BOX, 0, 0); }, "&Undo Box\tCtrl+Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Document()->ClearUndoList();
        Document()->AddUndoRecord(c.make());
        // The entry's text is rewritten as the popup opens, so this has to follow AddUndoRecord.
        HMENU edit = OpenPopup(frame, 1);
        char text[256] = {};
        GetMenuString(edit, ID_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        EXPECT_EQ(std::string(text), c.text);
        EXPECT_FALSE(Greyed(edit, ID_EDIT_UNDO));
    }
}

TEST_F(AppTest, DoublePageIsGreyedExactlyWhenBothItsEntriesAre)
{
    Start();
    CMainFrame& frame = *Frame();
    CBLayoutManager& layout = Document()->m_layout;
    while (layout.GetPageCount() > 1) delete layout.RemovePage(layout.GetPageIdByNumber(layout.GetPageCount()));
    // The counts must rise, since the loop body adds pages but never removes any.
    for (int pages : {1, 3}) {
        SCOPED_TRACE(pages);
        while (layout.GetPageCount() < pages) layout.AddPage(layout.GetPageCount() + 1);
        HMENU view = OpenPopup(frame, 2);
        const int doublePage = PositionOf(view, "&Double Page");
        ASSERT_GE(doublePage, 0);
        HMENU entries = GetSubMenu(view, doublePage);
        const bool both = Greyed(entries, 32864) && Greyed(entries, 32862);
        EXPECT_EQ(both, pages == 1);
        // Asked by position, because a popup entry has no command id to look it up by.
        EXPECT_EQ(Greyed(view, UINT(doublePage), MF_BYPOSITION), both);
    }
}

TEST_F(AppTest, EntriesWithoutAHandlerAndSubmenusWithNothingEnabledAreGreyed)
{
    Start();
    CMainFrame& frame = *Frame();
    HMENU file = OpenPopup(frame, 0);
    EXPECT_FALSE(Greyed(file, ID_FILE_SAVE));
    EXPECT_FALSE(Greyed(file, ID_FILE_OPEN));
    EXPECT_TRUE(Greyed(file, ID_FILE_REVERT)) << "the document's rule: not modified";
    // The maker installed in NoScannerEnvironment.cpp names a library that is not there, so the
    // frame finds no scanner.
    EXPECT_TRUE(Greyed(file, ID_TWAIN_SELECT)) << "no scanner";
    EXPECT_FALSE(Greyed(file, ID_FILE_PRINT)) << "the view prints";
    HMENU view = OpenPopup(frame, 2);
    EXPECT_TRUE(Greyed(view, 32892)) << "Go To Page: one page, nowhere to go";
    Document()->m_layout.AddPage(2);
    // Opened a second time because the greying read before dates from when the document had one
    // page.
    view = OpenPopup(frame, 2);
    EXPECT_FALSE(Greyed(view, 32892)) << "Go To Page: the view's command";
    HMENU edit = OpenPopup(frame, 1);
    EXPECT_TRUE(Greyed(edit, 57635)) << "Cut";
    EXPECT_TRUE(Greyed(edit, UINT(PositionOf(edit, "&Find/Replace")), MF_BYPOSITION));
    HMENU objects = OpenPopup(frame, 4);
    const int line = PositionOf(objects, "Draw a &Line");
    const int box = PositionOf(objects, "Draw a &Box");
    ASSERT_GE(line, 0);
    ASSERT_GE(box, 0);
    // The popups hang the frame's own style menus under these entries: the handles are the same,
    // not copies with equal contents.
    EXPECT_EQ(GetSubMenu(objects, line), CMainFrame::LineStyleMenu());
    EXPECT_EQ(GetSubMenu(objects, box), CMainFrame::BoxStyleMenu());
    EXPECT_EQ(GetMenuItemCount(CMainFrame::LineStyleMenu()), kLineStyleItems);
    EXPECT_EQ(GetMenuItemCount(CMainFrame::BoxStyleMenu()), kBoxStyleItems);
    HMENU help = OpenPopup(frame, 7);
    EXPECT_TRUE(Greyed(help, ID_QUICKSTART_DEMOS));
    EXPECT_TRUE(Greyed(help, ID_VIEW_EASY_STEPS));
    EXPECT_FALSE(Greyed(help, ID_ACCESS_INTERNET));
    EXPECT_FALSE(Greyed(help, ID_APP_ABOUT));
}

// Records the commands that reach the view's window.
std::vector<UINT>& ViewCommands()
{
    // A function-local static, since a window procedure is a plain function and has no test object
    // to store into.
    static std::vector<UINT> commands;
    return commands;
}
WNDPROC gViewProc = nullptr;
LRESULT CALLBACK RecordingViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) ViewCommands().push_back(LOWORD(wParam));
    // Passes the message on to the saved procedure, so the view behaves as usual while it is being
    // recorded.
    return CallWindowProc(gViewProc, window, message, wParam, lParam);
}

TEST_F(AppTest, LineAndBoxStyleCommandsReachTheViewFirstOthersDoNot)
{
    Start();
    CMainFrame& frame = *Frame();
    HWND view = frame.GetActiveView()->m_hWnd;
    gViewProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingViewProc)));
    ViewCommands().clear();
    // 32980 arrives at the view and 32981 does not, which pins the upper end of the range that is
    // routed there.
    for (UINT id : {32945u, 32961u, 32980u, 32981u, 32940u}) SendMessage(frame.m_hWnd, WM_COMMAND, id, 0);
    EXPECT_EQ(ViewCommands(), (std::vector<UINT>{32945u, 32961u, 32980u}));
    // Restores the procedure while the window still exists, so that its later messages bypass the
    // recorder.
    SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gViewProc));
}

TEST_F(AppTest, DroppedFilesDoNothing)
{
    Start();
    DialogScript nothingAsked;
    // Sent with a null drop handle, so a handler that tried to read file names would have nothing
    // valid to work on.
    SendMessage(Frame()->m_hWnd, WM_DROPFILES, 0, 0);
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_TRUE(GetWindowLongPtr(Frame()->m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(AppTest, AccessTheInternetStartsTheHelperBesideTheProgramFile)
{
    Start();
    dir.MakeDir("installed");
    SetInstalledProgramFolder(dir.File("installed"));
    std::vector<std::string> started;
    // Results above 31 mean success by the old WinExec convention, so 33 is a good start and 31
    // the highest failure, for which the message is expected.
    for (UINT result : {33u, 31u}) {
        SetHelperStarter([&](const std::string& program, const std::vector<std::string>& arguments) {
            // The suffix makes any argument visible, so the comparison at the end also proves that
            // the helper is started with none.
            started.push_back(program + (arguments.empty() ? "" : " ..."));
            return result;
        });
        DialogScript script;
        if (result <= 31) script.ExpectMessage("Failed to reach the net.");
        SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_ACCESS_INTERNET, 0);
    }
    // The starter refers to locals of this test by reference and must be removed before they go
    // out of scope.
    SetHelperStarter(nullptr);
    SetInstalledProgramFolder("");
    EXPECT_EQ(started, (std::vector<std::string>(2, dir.File("installed/launchq32"))));
}

TEST_F(AppTest, ToolbarAndRulerEntriesToggleTheirBars)
{
    Start();
    CMainFrame& frame = *Frame();
    EXPECT_TRUE(frame.hRuler.IsWindowVisible());
    EXPECT_TRUE(frame.toolsBar.IsWindowVisible());
    for (UINT id : {ID_VIEW_RULERS, ID_VIEW_OBJECT_TOOLBAR, ID_VIEW_TEXT_TOOLBAR})
        SendMessage(frame.m_hWnd, WM_COMMAND, id, 0);
    EXPECT_FALSE(frame.hRuler.IsWindowVisible());
    // The single rulers command hides both the horizontal and the vertical ruler.
    EXPECT_FALSE(frame.vRuler.IsWindowVisible());
    EXPECT_FALSE(frame.toolsBar.IsWindowVisible());
    EXPECT_FALSE(frame.formatBar.IsWindowVisible());
    HMENU view = OpenPopup(frame, 2);
    EXPECT_FALSE(GetMenuState(view, ID_VIEW_RULERS, MF_BYCOMMAND) & MF_CHECKED);
    SendMessage(frame.m_hWnd, WM_COMMAND, ID_VIEW_RULERS, 0);
    // Opening the popup again refreshes the check mark; the handle from before stays valid.
    OpenPopup(frame, 2);
    EXPECT_TRUE(GetMenuState(view, ID_VIEW_RULERS, MF_BYCOMMAND) & MF_CHECKED);
}

}  // namespace
