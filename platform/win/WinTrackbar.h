#pragma once
// The slider control of the common controls (class "msctls_trackbar32",
// TRACKBAR_CLASS): a thumb on a channel that picks an integer position in a
// range, with tick marks at both ends of the range and at the positions set
// with TBM_SETTIC (every position with TBS_AUTOTICKS, none with TBS_NOTICKS).
//
// A person moves it: the thumb dragged with the left button (the parent gets
// TB_THUMBTRACK at every new position, TB_THUMBPOSITION when it is let go);
// a press on the channel beside the thumb moves it a page towards the press
// (TB_PAGEUP / TB_PAGEDOWN); with the keyboard focus, Left and Up a line back
// (TB_LINEUP), Right and Down a line on (TB_LINEDOWN), Page Up and Page Down
// a page, Home and End to the ends (TB_TOP / TB_BOTTOM). Each move ends with
// TB_ENDTRACK (at the button's or the key's release). The parent hears of
// every one as WM_HSCROLL (WM_VSCROLL with TBS_VERT): the code, the position
// for the two thumb codes, the control as lParam. A position set by a
// message is kept inside the range and notifies nobody. A disabled slider
// takes no input and draws its thumb greyed. WS_TABSTOP makes it a stop of
// the Tab key; a click gives it the focus, which it shows by a dotted frame.

#include "platform/win/WinMessages.h"

inline constexpr const char* TRACKBAR_CLASS = "msctls_trackbar32";

constexpr DWORD TBS_AUTOTICKS = 0x0001, TBS_VERT = 0x0002, TBS_HORZ = 0x0000, TBS_TOP = 0x0004, TBS_BOTTOM = 0x0000,
                TBS_LEFT = 0x0004, TBS_RIGHT = 0x0000, TBS_BOTH = 0x0008, TBS_NOTICKS = 0x0010;

constexpr UINT TBM_GETPOS = WM_USER, TBM_GETRANGEMIN = WM_USER + 1, TBM_GETRANGEMAX = WM_USER + 2,
               TBM_GETTIC = WM_USER + 3, TBM_SETTIC = WM_USER + 4, TBM_SETPOS = WM_USER + 5, TBM_SETRANGE = WM_USER + 6,
               TBM_SETRANGEMIN = WM_USER + 7, TBM_SETRANGEMAX = WM_USER + 8, TBM_CLEARTICS = WM_USER + 9,
               TBM_GETNUMTICS = WM_USER + 16, TBM_SETPAGESIZE = WM_USER + 21, TBM_GETPAGESIZE = WM_USER + 22,
               TBM_SETLINESIZE = WM_USER + 23, TBM_GETLINESIZE = WM_USER + 24, TBM_GETTHUMBRECT = WM_USER + 25,
               TBM_GETCHANNELRECT = WM_USER + 26;

// The scroll codes of its notifications.
constexpr WORD TB_LINEUP = 0, TB_LINEDOWN = 1, TB_PAGEUP = 2, TB_PAGEDOWN = 3, TB_THUMBPOSITION = 4, TB_THUMBTRACK = 5,
               TB_TOP = 6, TB_BOTTOM = 7, TB_ENDTRACK = 8;
