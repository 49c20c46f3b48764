#pragma once
// A window's own scroll bars and the scrolling of its contents.
//
// Contract:
// - A window of the program's own class with WS_HSCROLL or WS_VSCROLL has a
//   bar along its bottom or right edge, SM_CYHSCROLL / SM_CXVSCROLL pixels
//   thick, outside its client area: showing or hiding a bar changes the client
//   size and sends WM_SIZE. (Controls draw their own bars; AdjustWindowRect
//   leaves the bars out, as on Windows.)
// - Each bar keeps a range (min, max), a page, a position and, while the thumb
//   is dragged, a track position. SetScrollInfo clamps the page to the range's
//   size and the position to [min, max - max(page - 1, 0)]. A range that
//   cannot scroll (page > max - min) hides the bar, or with SIF_DISABLENOSCROLL
//   leaves it shown and disabled; a range that can scroll shows it.
// - A person's use of a bar sends WM_HSCROLL / WM_VSCROLL (the code in the low
//   word, the thumb position in the high word for SB_THUMBTRACK and
//   SB_THUMBPOSITION, then SB_ENDSCROLL) and nothing else: the bar moves only
//   when the window sets its position, as on Windows.
// - ScrollWindow moves the client area's pixels (or those of the given
//   rectangle) by (dx, dy), moves the part of the update region that lies
//   there with them, and adds the uncovered area to the update region with
//   erasing; nothing is painted before the next WM_PAINT.

#include "platform/win/WinTypes.h"

constexpr UINT WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115;

constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;

constexpr int SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
              SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
              SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8;

constexpr UINT SIF_RANGE = 0x0001, SIF_PAGE = 0x0002, SIF_POS = 0x0004, SIF_DISABLENOSCROLL = 0x0008,
               SIF_TRACKPOS = 0x0010, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

constexpr UINT ESB_ENABLE_BOTH = 0x0000, ESB_DISABLE_BOTH = 0x0003;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The position afterwards.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);  // the previous position
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos);
// SB_HORZ, SB_VERT or SB_BOTH: sets or clears the window's WS_HSCROLL / WS_VSCROLL.
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

// NULL rectangles: the whole client area. The clip rectangle limits what may change.
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip);
