#pragma once
// CCmdTarget and CWnd: a C++ object bound to a window of platform/win.
//
// Contract:
// - A CWnd is bound to at most one HWND and an HWND to at most one permanent
//   CWnd (Attach, SubclassWindow, Create). FromHandlePermanent finds that
//   object; FromHandle also wraps any other live window in a temporary CWnd
//   that the layer keeps (it owns nothing and is never subclassed).
// - A subclassed or created window's messages go to WindowProc: OnWndMsg
//   looks the message up in the message maps (platform/mfc/MessageMap.h) and
//   what no entry handles goes to DefWindowProc, which calls the procedure
//   the window had before (or ::DefWindowProc). Default() passes the message
//   being handled on in the same way.
// - WM_COMMAND, WM_NOTIFY and WM_DRAWITEM from a control are first offered to
//   the control's own permanent CWnd (OnChildNotify): a control class can
//   handle its own notifications (ON_NOTIFY_REFLECT, CButton::DrawItem).
// - After WM_NCDESTROY the window's old procedure is put back, the object is
//   detached and PostNcDestroy is called. Destroying the C++ object of a
//   live window destroys the window.

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/MfcString.h"
#include "platform/mfc/Object.h"

class CDC;
class COleDropTarget;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // The class's message map; DECLARE_MESSAGE_MAP overrides it.
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    static const AFX_MSGMAP* GetThisMessageMap();

    // The first entry of the maps (own class first) for the message, code and id.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

    // A command (CN_COMMAND) or its update (CN_UPDATE_COMMAND_UI, extra the
    // CCmdUI) handled by this target's maps; TRUE when an entry took it. With
    // probeOnly the handler is not run: TRUE tells that there is one. Targets
    // that route further (a view to its document) override it.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly = FALSE);
};

// The program's main window, to which commands are posted (none at first).
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    // The drop target registered for the window (COleDropTarget::Register);
    // its registration ends with the window.
    COleDropTarget* m_pDropTarget = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    static CWnd* FromHandle(HWND window);           // permanent or temporary; null for NULL
    static CWnd* FromHandlePermanent(HWND window);  // null when none is bound
    BOOL Attach(HWND window);                       // binds without subclassing
    HWND Detach();

    // Binds and routes the window's messages through WindowProc.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // A window of the class library's own class "AfxWnd" (or of a class the
    // caller registered), bound to this object from its first message on.
    // PreCreateWindow sees the creation's parameters first and may change
    // them (a class of its own, styles); FALSE from it creates nothing.
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The default gives a window without a class the class "AfxWnd".
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();

    // ---- message handling ----
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();  // the message being handled, to DefWindowProc
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification of this control, sent to its parent and reflected here.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void PostNcDestroy() {}
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }

    // ---- the window ----
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR text, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    DWORD GetStyle() const;
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

protected:
    // Default handlers, for classes whose maps name them.
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return BOOL(Default()); }
    int OnCreate(LPCREATESTRUCT) { return int(Default()); }
    void OnDestroy() { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSize(UINT, int, int) { Default(); }

    WNDPROC m_pfnSuper = nullptr;  // the procedure the window had before

    friend LRESULT AfxCallWndProc(CWnd* wnd, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// The name of a window class with these class styles, cursor, background
// and icon, registered on first use with AfxWndProc ("Afx:..." names, one
// per combination, kept for the run).
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

// The procedure of every subclassed or created window.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The object whose window is about to be created; the first message of the
// new window binds it (CreateEx and modal dialogs set it).
void AfxHookWindowCreate(CWnd* wnd);
bool AfxUnhookWindowCreate();  // true when the hook was still waiting
// Binds a window to the waiting object, if any (first message of a window).
void AfxBindWaitingWindow(HWND window);
