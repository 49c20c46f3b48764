#pragma once
// Window classes and windows: registration, creation and destruction, the
// window procedure's defaults, window data, the parent/child tree, geometry,
// visibility, focus, painting and window DCs, cursors and icons, and the
// system metrics. A window is this layer's object backed by a Qt widget; see
// docs/architecture/win.md.

#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"

// ---- the program's module ----
// The one module of the process; its resources are the ones registered
// through platform/win/Resources.h.
HINSTANCE GetModuleHandle(LPCSTR moduleName);
DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size);

// ---- classes ----
// Class names match without regard to case. The predefined control classes
// "button", "edit", "static", "listbox", "combobox" and the dialog class
// "#32770" exist from the start.
ATOM RegisterClass(const WNDCLASS* windowClass);
ATOM RegisterClassEx(const WNDCLASSEX* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASS windowClass);
int GetClassName(HWND window, LPSTR className, int size);
ULONG_PTR GetClassLongPtr(HWND window, int index);
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value);
inline DWORD GetClassLong(HWND window, int index)
{
    return DWORD(GetClassLongPtr(window, index));
}
inline DWORD SetClassLong(HWND window, int index, LONG value)
{
    return DWORD(SetClassLongPtr(window, index, value));
}

// ---- creation and destruction ----
// Sends WM_GETMINMAXINFO (top-level windows), WM_NCCREATE, WM_CREATE, then
// WM_SIZE and WM_MOVE; shows the window when WS_VISIBLE is set. A procedure
// answering -1 to WM_CREATE (or 0 to WM_NCCREATE) makes the call fail: the
// window is destroyed and NULL returned. `menu` is the child id for WS_CHILD.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
// WM_DESTROY goes to the window, then to its children; WM_NCDESTROY to the
// children first, then to the window. Owned popups and dialogs go first.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// ---- the procedure and its defaults ----
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- window data ----
LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND window, int index)
{
    return LONG(GetWindowLongPtr(window, index));
}
inline LONG SetWindowLong(HWND window, int index, LONG value)
{
    return LONG(SetWindowLongPtr(window, index, value));
}
WORD GetWindowWord(HWND window, int index);
WORD SetWindowWord(HWND window, int index, WORD value);
// Named properties (SetProp / GetProp / RemoveProp).
BOOL SetProp(HWND window, LPCSTR name, HANDLE data);
HANDLE GetProp(HWND window, LPCSTR name);
HANDLE RemoveProp(HWND window, LPCSTR name);

// ---- text ----
BOOL SetWindowText(HWND window, LPCSTR text);          // sends WM_SETTEXT
int GetWindowText(HWND window, LPSTR text, int size);  // sends WM_GETTEXT; UTF-8, cut at a character
int GetWindowTextLength(HWND window);

// ---- tree ----
HWND GetParent(HWND window);  // the parent of a child, the owner of a popup
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND window);
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND window);
HWND GetDlgItem(HWND dialog, int id);  // the first child with that id
int GetDlgCtrlID(HWND window);
// A top-level window by class and/or caption (either may be NULL).
HWND FindWindow(LPCSTR className, LPCSTR windowName);
HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);

// ---- geometry ----
// Window rectangles are in screen coordinates and include the non-client
// frame (caption, menu bar, borders) with the sizes GetSystemMetrics reports;
// client rectangles start at (0, 0).
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL hasMenu);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL hasMenu, DWORD exStyle);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

// ---- state ----
BOOL ShowWindow(HWND window, int command);  // the previous visibility
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
// Marks the window as taking files dropped from the desktop (WS_EX_ACCEPTFILES).
void DragAcceptFiles(HWND window, BOOL accept);
void DragFinish(HDROP drop);
BOOL EnableWindow(HWND window, BOOL enable);  // the previous disabled state; sends WM_ENABLE
BOOL IsWindowEnabled(HWND window);
HWND SetFocus(HWND window);  // sends WM_KILLFOCUS / WM_SETFOCUS; the previous focus
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
BOOL BringWindowToTop(HWND window);
HWND SetCapture(HWND window);
HWND GetCapture();
BOOL ReleaseCapture();

// ---- painting ----
// Every window with its own class has a surface that keeps what was drawn on
// it, as a screen does: BeginPaint and GetDC both draw on it, and the widget
// shows it. WM_PAINT is generated by GetMessage / PeekMessage while a window
// has an update region and no posted message waits; UpdateWindow sends it at
// once.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);  // NULL rect: the whole client area
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
constexpr UINT RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004, RDW_VALIDATE = 0x0008,
               RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100, RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400;
// Sends WM_ERASEBKGND when the update region asks for erasing; the DC is
// clipped to the update region, which is then empty.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A DC on the window's client area (NULL: the screen, drawn on nothing that
// shows). Release it with ReleaseDC; what was drawn then shows.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);
COLORREF GetSysColor(int index);
// The user's colour scheme: changes the colours GetSysColor answers (the
// classic grey scheme until then); brushes already handed out keep theirs.
BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors);
HBRUSH GetSysColorBrush(int index);

// ---- cursors and icons ----
// LoadCursor / LoadIcon with a NULL instance give the standard ones (IDC_ARROW,
// IDC_WAIT, IDI_APPLICATION, ...); otherwise the registered resource.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
// The cursor shown until the next one is set (NULL hides it); the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
constexpr UINT DI_MASK = 0x0001, DI_IMAGE = 0x0002, DI_NORMAL = 0x0003, DI_DEFAULTSIZE = 0x0008;
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker, UINT flags);

// ---- system ----
int GetSystemMetrics(int index);
// MB_OK, MB_ICONxxx or 0xFFFFFFFF: a beep (nothing where there is no sound).
BOOL MessageBeep(UINT type);
DWORD GetTickCount();
