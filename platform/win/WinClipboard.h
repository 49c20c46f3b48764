#pragma once
// The clipboard through the desktop's (Qt's) clipboard. CF_BITMAP takes an
// HBITMAP (platform/gdi), CF_TEXT a NUL-terminated UTF-8 text in a block from
// GlobalAlloc; after SetClipboardData the clipboard owns the handle.

#include "platform/win/WinTypes.h"

#include <cstddef>

constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3, CF_DIB = 8, CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
// Valid until the clipboard is closed.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
// The number of a format registered by name: from 0xC000 up, the same for the
// same name (without regard to case) for the whole run; 0 for no name.
UINT RegisterClipboardFormat(LPCSTR name);
// The name of a registered format into the buffer; its length, 0 when none.
int GetClipboardFormatName(UINT format, LPSTR name, int size);

// Memory blocks as the clipboard and resources hand them out.
constexpr UINT GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040, GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT, GPTR = GMEM_FIXED | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
HGLOBAL GlobalFree(HGLOBAL block);  // NULL when freed
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
