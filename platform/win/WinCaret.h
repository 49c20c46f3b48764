#pragma once
// The system caret: one per program, owned by the window that created it,
// drawn as a solid band over the window's client area. A new caret is
// hidden; ShowCaret undoes one HideCaret, and the caret shows once every
// HideCaret has been undone.

#include "platform/win/WinTypes.h"

// The bitmap is ignored: every caret is solid black.
BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND window);
BOOL HideCaret(HWND window);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
// The window that owns the caret, none without one.
HWND CaretOwner();

namespace wintest {
// What a person sees of the caret: whether it shows, and its size.
bool CaretShown();
SIZE CaretSize();
}  // namespace wintest
