#pragma once
// Messages and the message queue: sending and posting, GetMessage /
// PeekMessage, TranslateMessage / DispatchMessage, accelerators, hooks,
// timers and the keyboard state.
//
// SendMessage calls the window procedure at once. PostMessage appends to the
// thread's own queue. GetMessage serves, in this order: posted messages, the
// quit message, WM_PAINT for a window with an update region, WM_TIMER for a
// timer that has fired; while nothing is there it runs Qt's events, which turn
// keyboard and mouse input on our windows into queued WM_KEYDOWN,
// WM_LBUTTONDOWN, ... messages.

#include "platform/win/WinMessages.h"
#include "platform/win/VirtualKeys.h"

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);  // NULL window: a thread message
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
DWORD GetCurrentThreadId();

// 0 for WM_QUIT (its wParam is the exit code), -1 for a bad window, else
// non-zero. `window` NULL: messages for any window; `first`/`last` 0: any.
BOOL GetMessage(LPMSG msg, HWND window, UINT first, UINT last);
constexpr UINT PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001, PM_NOYIELD = 0x0002;
BOOL PeekMessage(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
BOOL WaitMessage();
// WM_KEYDOWN of a character key: posts WM_CHAR with the character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
DWORD GetMessagePos();
LONG GetMessageTime();
BOOL InSendMessage();

// ---- accelerators ----
// The table is made from a registered resource (Resources.h) or an array.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR tableName);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
// A WM_KEYDOWN / WM_SYSKEYDOWN (virtual keys) or WM_CHAR (characters) that
// matches an entry sends WM_COMMAND (high word 1) to `window` and returns
// non-zero; a matching command that is a greyed item of the window's menu is
// swallowed without a command.
int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg);

// ---- hooks ----
constexpr int WH_MSGFILTER = -1, WH_KEYBOARD = 2, WH_GETMESSAGE = 3, WH_CALLWNDPROC = 4, WH_SYSMSGFILTER = 6;
// Codes of the message-filter hook: where the message is being filtered.
constexpr int MSGF_DIALOGBOX = 0, MSGF_MESSAGEBOX = 1, MSGF_MENU = 2, MSGF_SCROLLBAR = 5, MSGF_NEXTWINDOW = 6;
constexpr int HC_ACTION = 0;
// WH_MSGFILTER hooks see the messages of modal dialog loops and
// IsDialogMessage (MSGF_DIALOGBOX), message boxes (MSGF_MESSAGEBOX) and menus
// (MSGF_MENU) with lParam pointing to the MSG; a non-zero answer eats it.
// WH_KEYBOARD sees key messages as GetMessage / PeekMessage remove them
// (wParam the virtual key, lParam the key data).
HHOOK SetWindowsHookEx(int type, HOOKPROC proc, HINSTANCE instance, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Runs the WH_MSGFILTER chain; TRUE when a hook ate the message.
BOOL CallMsgFilter(LPMSG msg, int code);

// ---- timers ----
// WM_TIMER reaches `window` (or `proc` when given) each time the period has
// passed and GetMessage / PeekMessage find the queue otherwise empty; several
// elapsed periods make one message. With no window the id is chosen.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// ---- keyboard state ----
// The state as of the last input message removed from the queue: the high
// bit set while the key is down.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
