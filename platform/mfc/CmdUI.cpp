// Command routing and command-UI updates.
#include "platform/mfc/CmdUI.h"

#include "platform/mfc/Wnd.h"
#include "platform/win/WinMenus.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
    if (m_pMenu) ::EnableMenuItem(m_pMenu, m_nID, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    if (m_pMenu) ::CheckMenuItem(m_pMenu, m_nID, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCSTR text)
{
    m_strText = text ? text : "";
    m_bTextSet = TRUE;
    if (m_pMenu) {
        const UINT state = ::GetMenuState(m_pMenu, m_nID, MF_BYCOMMAND);
        // ModifyMenu replaces the item's flags as a whole, so its grey and check marks are read
        // first and passed back in: a greyed, checked item keeps both under its new text.
        // 0xFFFFFFFF means the menu has no such item.
        const UINT keep = state == 0xFFFFFFFFu ? 0 : (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
        ::ModifyMenu(m_pMenu, m_nID, MF_BYCOMMAND | MF_STRING | keep, m_nID, m_strText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Cleared first so that a value left by an earlier update of the same object cannot count for
    // this one.
    m_bEnableChanged = FALSE;
    const BOOL handled = target && target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (handled) return TRUE;
    // A handler that called Enable but reported the update as unhandled keeps its choice.
    if (disableIfNoHandler && !m_bEnableChanged) {
        const BOOL hasCommand = target && target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, TRUE);
        Enable(hasCommand);
        return hasCommand;
    }
    return FALSE;
}
