#pragma once
// The tab control of the common controls (class "SysTabControl32",
// WC_TABCONTROL): a row of text tabs over a display area where the owner puts
// the page of the selected tab.
//
// A person changes the tab by clicking one, by Left and Right while the
// control has the focus, and by Ctrl+Tab / Ctrl+Shift+Tab anywhere in the
// dialog that holds it (round the row, as property sheets do). Each such
// change first asks the parent with WM_NOTIFY / TCN_SELCHANGING, whose
// non-zero answer keeps the current tab, then tells it TCN_SELCHANGE.
// TCM_SETCURSEL changes the tab silently; TCM_SETCURFOCUS as a person does.
// Inserting or deleting a tab before the selected one keeps that tab
// selected; deleting the selected one leaves none (-1). The first tab
// inserted into an empty control becomes the selected one. A click gives
// the control the focus, which it shows by a dotted frame round the selected
// tab's text. Not built: several rows, scrolling the row, images, buttons.

#include "platform/win/WinMessages.h"

inline constexpr const char* WC_TABCONTROL = "SysTabControl32";

constexpr UINT TCIF_TEXT = 0x0001, TCIF_IMAGE = 0x0002, TCIF_PARAM = 0x0008, TCIF_STATE = 0x0010;

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4, TCM_GETITEM = TCM_FIRST + 5, TCM_SETITEM = TCM_FIRST + 6,
               TCM_INSERTITEM = TCM_FIRST + 7, TCM_DELETEITEM = TCM_FIRST + 8, TCM_DELETEALLITEMS = TCM_FIRST + 9,
               TCM_GETITEMRECT = TCM_FIRST + 10, TCM_GETCURSEL = TCM_FIRST + 11, TCM_SETCURSEL = TCM_FIRST + 12,
               TCM_HITTEST = TCM_FIRST + 13, TCM_ADJUSTRECT = TCM_FIRST + 40, TCM_GETCURFOCUS = TCM_FIRST + 47,
               TCM_SETCURFOCUS = TCM_FIRST + 48;

constexpr UINT TCN_FIRST = 0u - 550u;
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0, TCN_SELCHANGE = TCN_FIRST - 1, TCN_SELCHANGING = TCN_FIRST - 2;

struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPSTR pszText = nullptr;  // UTF-8; with TCM_GETITEM the buffer to fill
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
using LPTCITEM = TCITEM*;

constexpr UINT TCHT_NOWHERE = 0x0001, TCHT_ONITEMICON = 0x0002, TCHT_ONITEMLABEL = 0x0004,
               TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

struct TCHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
};
using LPTCHITTESTINFO = TCHITTESTINFO*;
