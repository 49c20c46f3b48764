#pragma once
// The up-down control of the common controls (class "msctls_updown32",
// UPDOWN_CLASS): two arrow buttons that count an integer position within a
// range. A click on an arrow first asks the parent with WM_NOTIFY /
// UDN_DELTAPOS (an NMUPDOWN with the position and the change of +1 or -1);
// a non-zero answer refuses the change. Otherwise the position moves, kept
// inside the range (wrapping with UDS_WRAP), and with UDS_SETBUDDYINT the
// buddy window shows it as text (and its text, a number typed there, is
// read as the position before each step). UDS_AUTOBUDDY takes the control created
// just before as the buddy; UDS_ALIGNRIGHT / UDS_ALIGNLEFT put the arrows
// over that edge of the buddy, which gets narrower by their width. After a
// change the parent gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with
// SB_THUMBPOSITION, the new position and the control as lParam.

#include "platform/win/WinMessages.h"

inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";

constexpr DWORD UDS_WRAP = 0x0001, UDS_SETBUDDYINT = 0x0002, UDS_ALIGNRIGHT = 0x0004, UDS_ALIGNLEFT = 0x0008,
                UDS_AUTOBUDDY = 0x0010, UDS_ARROWKEYS = 0x0020, UDS_HORZ = 0x0040, UDS_NOTHOUSANDS = 0x0080;

constexpr UINT UDM_SETRANGE = WM_USER + 101, UDM_GETRANGE = WM_USER + 102, UDM_SETPOS = WM_USER + 103,
               UDM_GETPOS = WM_USER + 104, UDM_SETBUDDY = WM_USER + 105, UDM_GETBUDDY = WM_USER + 106,
               UDM_SETRANGE32 = WM_USER + 111, UDM_GETRANGE32 = WM_USER + 112, UDM_SETPOS32 = WM_USER + 113,
               UDM_GETPOS32 = WM_USER + 114;

constexpr UINT UDN_FIRST = 0u - 721u;
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;
