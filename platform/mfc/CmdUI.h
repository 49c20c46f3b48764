#pragma once
// Command routing and command-UI updates.
//
// Contract:
// - A command (a menu item, an accelerator, a posted WM_COMMAND) goes to
//   CCmdTarget::OnCmdMsg of the first target in the routing order; a target
//   that does not handle it passes it on (a view to its document). ON_COMMAND
//   entries take the command, ON_UPDATE_COMMAND_UI entries its update.
// - Before a menu shows, each item's state is asked for with a CCmdUI: the
//   update handler enables, checks or renames the item through it. An item
//   without an update handler stays enabled when some target handles its
//   command and is greyed when none does (DoUpdate with disableIfNoHandler).
// - A CCmdUI over a menu (m_pMenu and the item's id) changes the menu item
//   itself; without one it only keeps what the handler set, which the caller
//   reads back.

#include "platform/mfc/MfcString.h"
#include "platform/win/Windows.h"

class CCmdTarget;

// OnCmdMsg codes: the command itself, or the update of its user interface.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// The code under which message maps keep update entries.
constexpr UINT kUpdateCommandUiCode = 0xFFFFFFFFu;

class CCmdUI {
public:
    CCmdUI() = default;
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);  // 0 off, 1 on, 2 indeterminate
    virtual void SetText(LPCSTR text);

    // Asks the target (and the targets it routes to) for the item's state.
    // TRUE when an update handler answered or the command has a handler;
    // otherwise, with disableIfNoHandler, the item is disabled.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    HMENU m_pMenu = nullptr;  // the menu holding the item, or none
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;  // an update handler passes the update on

    // What the handlers left.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    CString m_strText;
    BOOL m_bTextSet = FALSE;
};

// Update entries: void fn(CCmdUI*); the range form for the ids first..last
// (the handler reads the item's m_nID).
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                            \
    AFX_ENTRY(WM_COMMAND, kUpdateCommandUiCode, id, id, self->memberFxn(reinterpret_cast<CCmdUI*>(lParam));            \
              return true;)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, memberFxn)                                                             \
    AFX_ENTRY(WM_COMMAND, kUpdateCommandUiCode, first, last, self->memberFxn(reinterpret_cast<CCmdUI*>(lParam));       \
              return true;)
