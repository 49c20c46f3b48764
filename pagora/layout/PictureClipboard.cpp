// Copies the picture of a bitmap or metafile slab to the clipboard: the
// bitmap's DIB, the metafile's placeable file and its drawing as a bitmap.

#include "pagora/layout/PictureClipboard.h"

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiDraw.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/WinClipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kLargestSide = 4096;  // pixels of a metafile's drawing

HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (block) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    return block;
}

// The metafile played onto white at the slab's size at 96 pixels per inch.
HBITMAP DrawnMetafile(const CBWMFSlab& slab)
{
    const CRect inner = slab.GetInnerRect();
    const int width = std::clamp(int(inner.Width() * 96LL / 1440), 1, kLargestSide);
    const int height = std::clamp(int(inner.Height() * 96LL / 1440), 1, kLargestSide);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!bitmap || !dc) {
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, std::max<LONG>(slab.GetExtentX(), 1), std::max<LONG>(slab.GetExtentY(), 1), nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    PlayMetaFile(dc, slab.GetMetafile());
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

}  // namespace

BOOL CopyPictureToClipboard(CBLayoutObject* object, HWND owner)
{
    std::string dib, metafile;
    const auto* metafileSlab = dynamic_cast<const CBWMFSlab*>(object);
    if (const auto* bitmapSlab = dynamic_cast<const CBBMPSlab*>(object))
        dib = bitmapSlab->GetClipboardDIB();
    else if (metafileSlab)
        metafile = metafileSlab->GetClipboardMetafile();
    if (dib.empty() && metafile.empty()) return FALSE;
    if (!OpenClipboard(owner)) return FALSE;
    EmptyClipboard();
    BOOL placed = FALSE;
    if (!dib.empty()) {
        if (HGLOBAL block = BlockOf(dib); block && !(placed = SetClipboardData(CF_DIB, block) != nullptr))
            GlobalFree(block);
    } else {
        if (HGLOBAL block = BlockOf(metafile); block && !(placed = SetClipboardData(CF_METAFILEPICT, block) != nullptr))
            GlobalFree(block);
        if (HBITMAP drawn = DrawnMetafile(*metafileSlab); drawn && !SetClipboardData(CF_BITMAP, drawn))
            DeleteObject(drawn);
    }
    CloseClipboard();
    return placed;
}
