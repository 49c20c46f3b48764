#pragma once
// Menus: menu bars and popup menus built from registered templates
// (Resources.h) or by calls, their items' state, and TrackPopupMenu.
//
// A menu bar shows in its window above the client area. Opening a popup sends
// WM_INITMENUPOPUP to the owner, highlighting an item WM_MENUSELECT, choosing
// one posts WM_COMMAND (low word the id, high word 0). Keys in an open menu
// pass the MSGF_MENU message filter.
//
// TrackPopupMenu first asks the modal answerer (kind "popup-menu", `buttons`
// the item texts, `window` the HMENU): the answer's result is the chosen
// command id, 0 or none for a dismissed menu.

#include "platform/win/WinWindows.h"

HMENU LoadMenu(HINSTANCE instance, LPCSTR menuName);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // with its submenus
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a submenu
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps a submenu
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a submenu
int GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags);
// MF_BYCOMMAND searches submenus too. The previous state, or 0xFFFFFFFF.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// Flags of the item (MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, ...);
// for a submenu the item count in the high byte. 0xFFFFFFFF when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL IsMenu(HMENU menu);

HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
BOOL DrawMenuBar(HWND window);
HMENU GetSystemMenu(HWND window, BOOL revert);

constexpr UINT TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_LEFTALIGN = 0x0000, TPM_CENTERALIGN = 0x0004,
               TPM_RIGHTALIGN = 0x0008, TPM_TOPALIGN = 0x0000, TPM_VCENTERALIGN = 0x0010, TPM_BOTTOMALIGN = 0x0020,
               TPM_NONOTIFY = 0x0080, TPM_RETURNCMD = 0x0100;
// x, y in screen coordinates. With TPM_RETURNCMD the chosen id is returned
// (0 when dismissed) and nothing is posted; otherwise WM_COMMAND is posted to
// `owner` and the result is non-zero when an item was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
