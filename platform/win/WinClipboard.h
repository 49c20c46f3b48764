#pragma once
// The clipboard through the desktop's (Qt's) clipboard. CF_BITMAP takes an
// HBITMAP (platform/gdi), CF_TEXT a NUL-terminated UTF-8 text in a block from
// GlobalAlloc, a registered format a block of its bytes; after
// SetClipboardData the clipboard owns the handle. What is set between
// EmptyClipboard and CloseClipboard reaches the desktop together at the close.
//
// Formats as the desktop names them (MIME types), the one table of them:
//   CF_TEXT             text/plain;charset=utf-8 (and text/plain): offered as
//                       UTF-8; read as UTF-8 when the text is valid UTF-8,
//                       else as code page 1252 (never OEM text)
//   "Rich Text Format"  text/rtf, application/rtf read too
//   CF_BITMAP, CF_DIB   image/png, image/bmp: CF_DIB takes a block of a packed
//                       DIB (header, colour table, rows), a BMP file without
//                       its 14-byte file header; both offer the picture to
//                       this program's CF_BITMAP readers too
//   CF_METAFILEPICT     image/x-wmf: a block of a placeable metafile file
//   CF_ENHMETAFILE      image/emf (image/x-emf read too): a block of an EMF
//                       file's bytes (platform/gdi's GdiEnhancedMetafile.h)
//   another name N      application/x-qt-windows-mime;value="N", the name a
//                       Qt program on Windows gives a registered format
// Delayed rendering: SetClipboardData(format, NULL) offers the format and the
// renderer given with SetClipboardRenderer makes it when a reader (this
// program or another) asks for it, as often as asked.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3, CF_DIB = 8, CF_UNICODETEXT = 13, CF_ENHMETAFILE = 14;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
// Valid until the clipboard is closed.
HANDLE GetClipboardData(UINT format);
// As GetClipboardData for a format held in a GlobalAlloc block (not CF_BITMAP),
// but the block is the caller's, to be freed with GlobalFree: no copy of it is
// needed to keep it past CloseClipboard.
HGLOBAL TakeClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
// The renderer of the formats offered with a NULL handle: it answers a
// GlobalAlloc block (which the clipboard frees) or NULL when it cannot. The
// clipboard owns it from SetClipboardRenderer (between OpenClipboard and
// CloseClipboard) and deletes it when the next data replaces it.
class ClipboardRenderer {
public:
    virtual ~ClipboardRenderer() = default;
    virtual HGLOBAL RenderFormat(UINT format) = 0;
};
BOOL SetClipboardRenderer(ClipboardRenderer* renderer);
// Whether the desktop's clipboard holds, now, the data this program set with
// that renderer (FALSE once other data, this program's or another's, has
// replaced it).
BOOL IsClipboardRenderedBy(const ClipboardRenderer* renderer);
// The desktop's names of a format, the first the one it is offered under.
std::vector<std::string> ClipboardMimeTypes(UINT format);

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
