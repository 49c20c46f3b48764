// What the update handlers leave on a real menu item: its text and whether
// it is enabled, asked through CCmdUI::DoUpdate as a menu about to show asks.
#pragma once

#include <string>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/WinMenus.h"

namespace mfc_testing {

struct MenuItem {
    std::string text;
    bool enabled = false;
    bool checked = false;
};

inline MenuItem UpdateMenuItem(CCmdTarget& target, UINT id)
{
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenu(menu, MF_STRING, id, "placeholder");
    CCmdUI ui(id);
    ui.m_pMenu = menu;
    ui.DoUpdate(&target, TRUE);
    char text[128] = {};
    ::GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND);
    const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
    MenuItem item{text, (state & MF_GRAYED) == 0, (state & MF_CHECKED) != 0};
    ::DestroyMenu(menu);
    return item;
}

}  // namespace mfc_testing
