#pragma once
// The class library's image list and list control over platform/win's image
// lists and list view (platform/win/WinListView.h): CImageList owns an
// HIMAGELIST; CListCtrl is a CWnd on a "SysListView32" window (a dialog
// item subclassed, or created) with the calls the icon view needs.

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"

class CDC;

class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    // The index of the (first) picture added, -1 when it could not be.
    int Add(CBitmap* bitmap, CBitmap* mask);
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(CDC* dc, int image, POINT at, UINT style);
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    HIMAGELIST m_hImageList = nullptr;
};

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_LISTVIEW, "", style, rect, parent, id);
    }
    // The list keeps the image list's handle; the image list stays the caller's.
    CImageList* SetImageList(CImageList* list, int which);
    int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
    int InsertItem(int item, LPCSTR text, int image);
    int InsertItem(const LVITEM* item) { return int(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL DeleteItem(int item) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(item))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const
    {
        return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(item), LPARAM(mask)));
    }
    int GetNextItem(int item, int flags) const
    {
        return int(SendMessage(LVM_GETNEXTITEM, WPARAM(item), LPARAM(flags)));
    }
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    BOOL SetItemPosition(int item, POINT at)
    {
        return BOOL(SendMessage(LVM_SETITEMPOSITION, WPARAM(item), MAKELPARAM(WORD(SHORT(at.x)), WORD(SHORT(at.y)))));
    }
    BOOL GetItemPosition(int item, LPPOINT at) const
    {
        return BOOL(SendMessage(LVM_GETITEMPOSITION, WPARAM(item), reinterpret_cast<LPARAM>(at)));
    }
    BOOL Scroll(SIZE by) { return BOOL(SendMessage(LVM_SCROLL, WPARAM(by.cx), LPARAM(by.cy))); }
    BOOL EnsureVisible(int item, BOOL) { return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(item))); }
    int HitTest(POINT at, UINT* flags = nullptr) const;
    BOOL GetOrigin(LPPOINT origin) const
    {
        return BOOL(SendMessage(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(origin)));
    }
};
