#pragma once
// The class library's control classes over the predefined controls of
// platform/win: CStatic, CButton with owner drawing, and CBitmapButton, the
// owner-drawn button that shows one of four bitmaps by its state.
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
