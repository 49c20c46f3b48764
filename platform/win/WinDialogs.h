#pragma once
// Dialogs from registered templates (Resources.h), dialog items and message
// boxes.
//
// A modal dialog and a message box first ask the installed modal answerer
// (platform/base/ModalHook.h): a dialog as kind "dialog" with the template
// name as `name`, the caption as `title`, the push-button captions as
// `buttons` and the dialog's HWND as `window` (after WM_INITDIALOG), so a
// test's script can fill the dialog with the normal calls and press a button
// with SendMessage(dialog, WM_COMMAND, IDOK, 0). When the script's action ends
// the dialog, DialogBox returns that result; when the dialog is still open and
// the answer has a result, the dialog is ended with it; when it is still open
// and the answer has none, the answerer is asked again. A message box asks as
// kind "message" with title, text and the button captions; the answer's
// result is the IDxxx returned. Without an answerer the dialog runs its own
// modal loop on the screen.

#include "platform/win/WinWindows.h"

// The template name is a registered dialog's name or MAKEINTRESOURCE number.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam);
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}
// A modeless dialog, shown when its template has WS_VISIBLE. The program's
// loop passes its messages through IsDialogMessage.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam);
inline HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}
// Ends a modal dialog (DialogBox returns `result` once the procedure returns).
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Keyboard handling of a dialog: Tab and arrows move the focus, Enter presses
// the default button (IDOK when none), Esc sends IDCANCEL, F1 sends WM_HELP;
// calls the MSGF_DIALOGBOX message filter first. TRUE when the message was
// the dialog's.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
// Dialog units to pixels with the dialog's base units.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---- dialog items ----
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears the other buttons with ids first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// ---- message boxes ----
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
