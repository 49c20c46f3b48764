#pragma once
// The class library's control classes over the predefined controls of
// platform/win: CStatic, CButton with owner drawing, and CBitmapButton, the
// owner-drawn button that shows one of four bitmaps by its state; the edit,
// up-down and tab controls.
//
// Contract: an owner-drawn button's WM_DRAWITEM (sent to its parent) reaches
// the button's own DrawItem through reflection (CWnd::OnChildNotify), so a
// subclassed or created CButton draws itself.

#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create("static", text, style, rect, parent, id);
    }
    // The control's bitmap image (STM_SETIMAGE / STM_GETIMAGE); the one it
    // had before comes back.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};

class CButton : public CWnd {
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("button", text, style, rect, parent, id);
    }
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
    UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }

    // Owner-drawn buttons draw themselves here.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CBitmapButton : public CButton {
public:
    // The four pictures by resource name; FALSE when the up picture is missing.
    virtual BOOL LoadBitmaps(LPCSTR up, LPCSTR down = nullptr, LPCSTR focus = nullptr, LPCSTR disabled = nullptr);
    BOOL LoadBitmaps(UINT up, UINT down = 0, UINT focus = 0, UINT disabled = 0);
    // Subclasses the dialog item and loads the pictures named by its text
    // with "U", "D", "F" and "X"; FALSE when that fails or "U" is missing.
    virtual BOOL AutoLoad(UINT id, CWnd* parent);
    // Makes the button as large as its up picture.
    void SizeToContent();
    // The down picture while pressed, focus while focused, disabled while
    // disabled, each only when it exists; else the up picture.
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    // AutoLoad without the sizing: subclass, then the pictures of the item's text.
    BOOL LoadPicturesOfItem(UINT id, CWnd* parent);

public:
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
        (void)noScroll;
    }
    DWORD GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
    void ReplaceSel(LPCSTR text) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
    void LimitText(int chars) { SendMessage(EM_LIMITTEXT, WPARAM(chars)); }
};

// The up-down control (platform/win/WinUpDown.h).
class CSpinButtonCtrl : public CWnd {
public:
    void SetRange(int lower, int upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(WORD(upper), WORD(lower))); }
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, WPARAM(lower), LPARAM(upper)); }
    void GetRange32(int& lower, int& upper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    int SetPos(int pos) { return int(SendMessage(UDM_SETPOS, 0, MAKELPARAM(WORD(pos), 0))); }
    int GetPos() const { return int(SendMessage(UDM_GETPOS)); }
    CWnd* SetBuddy(CWnd* buddy)
    {
        return CWnd::FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};

// The tab control (platform/win/WinTabControl.h). Its TCN_SELCHANGING and
// TCN_SELCHANGE reach the parent's ON_NOTIFY entries.
class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_TABCONTROL, "", style, rect, parent, id);
    }
    LONG InsertItem(int item, TCITEM* tab)
    {
        return LONG(SendMessage(TCM_INSERTITEM, WPARAM(item), reinterpret_cast<LPARAM>(tab)));
    }
    LONG InsertItem(int item, LPCSTR text) { return InsertItem(TCIF_TEXT, item, text, -1, 0); }
    LONG InsertItem(UINT mask, int item, LPCSTR text, int image, LPARAM param)
    {
        TCITEM tab;
        tab.mask = mask;
        tab.pszText = const_cast<LPSTR>(text);
        tab.iImage = image;
        tab.lParam = param;
        return InsertItem(item, &tab);
    }
    BOOL DeleteItem(int item) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(item))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    BOOL GetItem(int item, TCITEM* tab) const
    {
        return BOOL(SendMessage(TCM_GETITEM, WPARAM(item), reinterpret_cast<LPARAM>(tab)));
    }
    BOOL SetItem(int item, TCITEM* tab)
    {
        return BOOL(SendMessage(TCM_SETITEM, WPARAM(item), reinterpret_cast<LPARAM>(tab)));
    }
    // Silent, as the message: the parent hears nothing.
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int item) { return int(SendMessage(TCM_SETCURSEL, WPARAM(item))); }
    // As a person's change: the parent is asked and told.
    int GetCurFocus() const { return int(SendMessage(TCM_GETCURFOCUS)); }
    void SetCurFocus(int item) { SendMessage(TCM_SETCURFOCUS, WPARAM(item)); }
    BOOL GetItemRect(int item, LPRECT rect) const
    {
        return BOOL(SendMessage(TCM_GETITEMRECT, WPARAM(item), reinterpret_cast<LPARAM>(rect)));
    }
    // TRUE: the display area `rect` to the window rectangle that holds it; FALSE: back.
    void AdjustRect(BOOL larger, LPRECT rect)
    {
        SendMessage(TCM_ADJUSTRECT, WPARAM(larger), reinterpret_cast<LPARAM>(rect));
    }
    int HitTest(TCHITTESTINFO* info) const { return int(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
};
