#pragma once
// The list-view control of the common controls (class "SysListView32",
// WC_LISTVIEW) in its icon view, and image lists (HIMAGELIST), the pictures
// such a list shows.
//
// Image lists: ImageList_Create makes an empty list of cx x cy pictures;
// ImageList_Add copies a bitmap into it (the bitmap stays the caller's) and
// answers its index, -1 when it cannot; ImageList_Draw draws one at (x, y);
// ImageList_Destroy frees the list and its copies.
//
// The list view: items in index order, each with a text, an image of the
// normal image list (LVM_SETIMAGELIST with LVSIL_NORMAL; the list is the
// caller's) and a state of LVIS_SELECTED and LVIS_FOCUSED. An item's bounds
// are its icon rectangle (the image with 8 pixels left, 2 above, 7 right and
// 1 below) over its one-line label; a new item is placed after the last in
// rows across the client width, LVM_SETITEMPOSITION moves it (the top-left of
// its bounds, in view coordinates: client coordinates plus the scroll
// origin). The view scrolls vertically only: with WS_VSCROLL its bar appears
// while the items reach below the client area, and the scroll range ends on
// a whole number of client heights, so that scrolling by the client height
// (LVM_SCROLL, the bar's page) turns whole pages.
//
// A person: a left click on an item selects and focuses it alone (the parent
// hears LVN_ITEMCHANGED for each item whose state changed, then NM_CLICK); a
// click beside the items clears the selection; a double click on an item
// also sends NM_DBLCLK; the arrow keys move the focus and the selection to
// the nearest item that way, Home and End to the first and last, keeping it
// in view; the wheel and the bar scroll. The parent gets every notification
// as WM_NOTIFY with the control's id. Only one item is ever selected
// (LVS_SINGLESEL is assumed). The control paints the items on WM_PAINT; a
// subclass that draws over them calls the control's own paint first.

#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

inline constexpr const char* WC_LISTVIEW = "SysListView32";

struct ImageListObject;
using HIMAGELIST = ImageListObject*;

constexpr UINT ILC_COLOR = 0x0000, ILC_MASK = 0x0001, ILC_COLOR24 = 0x0018, ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

constexpr DWORD LVS_ICON = 0x0000, LVS_REPORT = 0x0001, LVS_SMALLICON = 0x0002, LVS_LIST = 0x0003,
                LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008, LVS_AUTOARRANGE = 0x0100, LVS_NOLABELWRAP = 0x0080;

constexpr UINT LVIF_TEXT = 0x0001, LVIF_IMAGE = 0x0002, LVIF_PARAM = 0x0004, LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001, LVIS_SELECTED = 0x0002;
constexpr int LVSIL_NORMAL = 0, LVSIL_SMALL = 1;
constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2;
constexpr UINT LVNI_ALL = 0x0000, LVNI_FOCUSED = 0x0001, LVNI_SELECTED = 0x0002;
constexpr UINT LVHT_NOWHERE = 0x0001, LVHT_ONITEMICON = 0x0002, LVHT_ONITEMLABEL = 0x0004,
               LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL;

constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2, LVM_SETIMAGELIST = LVM_FIRST + 3, LVM_GETITEMCOUNT = LVM_FIRST + 4,
               LVM_GETITEM = LVM_FIRST + 5, LVM_SETITEM = LVM_FIRST + 6, LVM_INSERTITEM = LVM_FIRST + 7,
               LVM_DELETEITEM = LVM_FIRST + 8, LVM_DELETEALLITEMS = LVM_FIRST + 9, LVM_GETNEXTITEM = LVM_FIRST + 12,
               LVM_GETITEMRECT = LVM_FIRST + 14, LVM_SETITEMPOSITION = LVM_FIRST + 15,
               LVM_GETITEMPOSITION = LVM_FIRST + 16, LVM_HITTEST = LVM_FIRST + 18, LVM_ENSUREVISIBLE = LVM_FIRST + 19,
               LVM_SCROLL = LVM_FIRST + 20, LVM_GETORIGIN = LVM_FIRST + 41, LVM_SETITEMSTATE = LVM_FIRST + 43,
               LVM_GETITEMSTATE = LVM_FIRST + 44, LVM_GETITEMTEXT = LVM_FIRST + 45;

// Notification codes (NMHDR::code).
constexpr UINT NM_CLICK = UINT(-2), NM_DBLCLK = UINT(-3), LVN_ITEMCHANGING = UINT(-100), LVN_ITEMCHANGED = UINT(-101);

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPSTR pszText = nullptr;  // LVM_INSERTITEM / LVM_SETITEM: read; LVM_GETITEM: cchTextMax bytes filled
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};
using LPLVITEM = LVITEM*;

struct LVHITTESTINFO {
    POINT pt{};  // client coordinates
    UINT flags = 0;
    int iItem = -1;
};

// LVN_ITEMCHANGED: which item, its state before and after.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;  // LVIF_STATE
    POINT ptAction{};
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;
// NM_CLICK and NM_DBLCLK: the item under the pointer (-1 none).
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
