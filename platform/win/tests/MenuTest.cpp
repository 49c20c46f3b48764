// Menus from templates: item state, the popup menu answered by script, and
// the menu bar's messages.

#include "platform/win/tests/WinFixture.h"

namespace {

// The window procedure is a free function with no fixture to reach, so what it records lives at
// file scope. SetUp empties it, which keeps one test's messages out of the next.
std::vector<Seen> seen;

LRESULT MenuOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording does not consume the message: these three still go on to DefWindowProc like the
    // rest.
    if (message == WM_COMMAND || message == WM_INITMENUPOPUP || message == WM_MENUSELECT)
        seen.push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MenuTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        seen.clear();
        RegisterMenu("IDM_MAIN",
                     {Popup("&File", {MenuItem("&Print...", 40003), Separator(), MenuItem("E&xit", 40006)}),
                      Popup("&Edit", {MenuItem("&Copy   Ctrl+C", 40042, MF_GRAYED)})});
        // A shortcut menu's items sit one level down, under a placeholder heading, so the test
        // that loads 200 tracks GetSubMenu(menu, 0) and not the loaded menu itself.
        RegisterMenu(MAKEINTRESOURCE(200),
                     {Popup("popup",
                            {MenuItem("Toggle &Physical", 40050),
                             MenuItem("Copy", 40054),
                             Separator(),
                             MenuItem("Properties", 40049, MF_GRAYED)})});
        Register("MenuOwner", MenuOwnerProc);
    }
};

TEST_F(MenuTest, TemplateItemsAndTheirState)
{
    // The template was registered as "IDM_MAIN"; loading it in lower case checks that resource
    // names ignore case.
    HMENU bar = LoadMenu(GetModuleHandle(nullptr), "idm_main");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 40003u);
    EXPECT_EQ(GetMenuItemID(file, 1), 0u);  // separator
    // An item that opens a submenu has no command id and reports -1, seen here as an unsigned
    // value.
    EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
    char text[32];
    // MF_BYCOMMAND searches submenus too: 40042 lies under &Edit, yet the bar's handle is enough.
    GetMenuString(bar, 40042, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Copy   Ctrl+C");

    EXPECT_EQ(GetMenuState(bar, 40042, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // The return value is the state before the call, hence MF_GRAYED from a call that enables. An
    // id found nowhere, such as 99999 below, gives -1.
    EXPECT_EQ(EnableMenuItem(bar, 40042, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar, 40042, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(CheckMenuItem(bar, 40003, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(bar, 40003, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(bar, 99999, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file)) << "submenus go with their menu";
}

TEST_F(MenuTest, WindowMenuBarTakesClientSpace)
{
    HMENU bar = LoadMenu(nullptr, "IDM_MAIN");
    HWND w = CreateWindow("MenuOwner", "", WS_OVERLAPPED | WS_CAPTION, 0, 0, 300, 200, nullptr, bar, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetMenu(w), bar);
    RECT client;
    GetClientRect(w, &client);
    // The client height is the 200 of the window less a 3 pixel frame at top and bottom, the
    // caption and one menu row.
    EXPECT_EQ(client.bottom, 200 - 2 * 3 - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU));
    SetMenu(w, nullptr);
    GetClientRect(w, &client);
    EXPECT_EQ(client.bottom, 200 - 2 * 3 - GetSystemMetrics(SM_CYCAPTION));
    // SetMenu with null detaches the bar without destroying it, so the window no longer frees it
    // and the test has to.
    DestroyMenu(bar);
}

TEST_F(MenuTest, PopupMenuAnsweredByScriptPostsTheCommand)
{
    HWND w = CreateWindow("MenuOwner", "", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(200));
    HMENU popup = GetSubMenu(menu, 0);
    DialogScript script;
    // The expectation has to stand before TrackPopupMenu runs, since the answer is needed inside
    // that call. The buttons leave out the separator but keep the greyed item.
    script.Expect({.kind = "popup-menu"}).Do([](const ModalQuestion& q) {
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"Toggle &Physical", "Copy", "Properties"}));
        return ModalAnswer{.result = 40054};
    });
    // Without TPM_RETURNCMD the result only tells success; the chosen id arrives as a posted
    // WM_COMMAND. That is why seen is cleared and the queue pumped before the command is checked.
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 10, 10, 0, w, nullptr));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, UINT(WM_INITMENUPOPUP));
    EXPECT_EQ(reinterpret_cast<HMENU>(seen.front().wParam), popup);
    seen.clear();
    wintest::PumpMessages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, UINT(WM_COMMAND));
    EXPECT_EQ(seen[0].wParam, 40054u);

    script.Expect({.kind = "popup-menu"}).Answer(40049);  // greyed: cannot be chosen
    // Zero means nothing was chosen, so an answer naming a greyed item ends like a dismissed menu.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, w, nullptr), 0);
    script.Expect({.kind = "popup-menu"}).Answer(40050);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, w, nullptr), 40050);
    // Drops what was recorded during tracking, so the loop below looks only at what the queue
    // still held.
    seen.clear();
    wintest::PumpMessages();
    for (const Seen& s : seen) EXPECT_NE(s.message, UINT(WM_COMMAND)) << "TPM_RETURNCMD posts nothing";
    DestroyMenu(menu);
}

}  // namespace
