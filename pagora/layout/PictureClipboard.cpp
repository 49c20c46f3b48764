// Copies the picture of a bitmap, metafile or art slab to the clipboard: the
// blocks the object clipboard offers for the one object, and the drawing of
// a metafile or an art object's metafile as a bitmap.

#include "pagora/layout/PictureClipboard.h"

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiDraw.h"
#include "platform/gdi/GdiEnhancedMetafile.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/WinClipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Puts one slab's picture on the clipboard in two stages. ClipboardPictureBlocks finds the slab's
// class by dynamic_cast and builds a memory block for each format; CopyPictureToClipboard hands
// those blocks over and, for slabs with a metafile, adds a bitmap drawn by DrawnMetafile. Pixel
// and EMF sizes come from the slab's inner rectangle, measured in 1440 units to the inch. A block
// or bitmap belongs to this code until SetClipboardData accepts it and to the system from then on,
// so each refusal or early exit has to free it.
constexpr int kLargestSide = 4096;  // pixels of a metafile's drawing

// Movable memory, because SetClipboardData requires it. Null when the allocation fails, and the
// offer lambda then leaves that format out.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (block) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    return block;
}

// The metafile played onto white at the slab's size at 96 pixels per inch.
HBITMAP DrawnMetafile(HMETAFILE metafile, LONG extentX, LONG extentY, const CRect& inner)
{
    // An inner width of 2880 is two inches and gives 2880 * 96 / 1440 = 192 pixels. The LL factor
    // makes the product 64-bit, and the clamp turns an empty slab into one pixel instead of a
    // zero-sized bitmap.
    const int width = std::clamp(int(inner.Width() * 96LL / 1440), 1, kLargestSide);
    const int height = std::clamp(int(inner.Height() * 96LL / 1440), 1, kLargestSide);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // Either call can fail alone, so whichever object was made is released.
    if (!bitmap || !dc) {
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    // A metafile paints only what its records say, and a bitmap created without bits has undefined
    // contents.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The anisotropic mode must come before the extents: under MM_TEXT both extent calls are
    // ignored. It scales each axis by itself, so the metafile's extent fills the bitmap.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, std::max<LONG>(extentX, 1), std::max<LONG>(extentY, 1), nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    PlayMetaFile(dc, metafile);
    // The bitmap leaves the DC before the DC is deleted, since a bitmap still selected cannot be
    // handed to the clipboard.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// The registered format of an art kind's data.
UINT ArtFormat(DWORD kind)
{
    static const UINT square = RegisterClipboardFormat("Kvd3 Square Graphic Format");
    static const UINT column = RegisterClipboardFormat("Kvd3 Column Graphic Format");
    static const UINT row = RegisterClipboardFormat("Kvd3 Row Graphic Format");
    // Tall art takes the column format, wide art the row format, and every other kind the square
    // one.
    return kind == kindArtTall ? column : kind == kindArtWide ? row : square;
}

}  // namespace

// Everything that depends on the slab's data is gathered before the clipboard is opened, so an
// object without a picture or a clipboard held by another window leaves the old contents in place.
BOOL CopyPictureToClipboard(CBLayoutObject* object, HWND owner)
{
    const std::vector<std::pair<UINT, HGLOBAL>> blocks = ClipboardPictureBlocks(object);
    if (blocks.empty()) return FALSE;
    // What a metafile or an art object shows, drawn for programs that read no metafiles.
    HMETAFILE drawing = nullptr;
    LONG extentX = 0, extentY = 0;
    if (const auto* metafileSlab = dynamic_cast<const CBWMFSlab*>(object)) {
        // A copy, so that the deletes below do not touch the slab's own metafile.
        drawing = CopyMetaFile(metafileSlab->GetMetafile(), nullptr);
        extentX = metafileSlab->GetExtentX(), extentY = metafileSlab->GetExtentY();
    } else if (auto* artSlab = dynamic_cast<CBVYMSlab*>(object)) {
        // When the bytes hold no placeable metafile, drawing stays null and no CF_BITMAP is added.
        LoadMetafileBytes(artSlab->GetClipboardData(CF_METAFILEPICT), &drawing, &extentX, &extentY);
    }
    auto freeAll = [&blocks] {
        for (const auto& [format, block] : blocks) GlobalFree(block);
    };
    if (!OpenClipboard(owner)) {
        freeAll();
        if (drawing) DeleteMetaFile(drawing);
        return FALSE;
    }
    EmptyClipboard();
    BOOL placed = FALSE;
    for (const auto& [format, block] : blocks) {
        // An accepted block now belongs to the system and must not be freed here; a refused one is
        // still ours.
        const bool set = SetClipboardData(format, block) != nullptr;
        if (!set) GlobalFree(block);
        // Only a DIB or a metafile counts as success; an EMF or art block placed alone still
        // returns FALSE.
        placed = placed || (set && (format == CF_DIB || format == CF_METAFILEPICT));
    }
    // The unchecked cast relies on the blocks not being empty, which means the object passed one
    // of the three slab casts.
    const CRect inner = static_cast<CBBoxSlab*>(object)->GetInnerRect();
    if (HBITMAP drawn = drawing ? DrawnMetafile(drawing, extentX, extentY, inner) : nullptr;
        drawn && !SetClipboardData(CF_BITMAP, drawn))
        DeleteObject(drawn);
    CloseClipboard();
    if (drawing) DeleteMetaFile(drawing);
    return placed;
}

std::vector<std::pair<UINT, HGLOBAL>> ClipboardPictureBlocks(CBLayoutObject* object)
{
    std::vector<std::pair<UINT, HGLOBAL>> blocks;
    auto offer = [&blocks](UINT format, const std::string& bytes) {
        // Empty bytes mean the slab has no such picture, so the format is not offered at all.
        if (HGLOBAL block = bytes.empty() ? nullptr : BlockOf(bytes)) blocks.emplace_back(format, block);
    };
    if (const auto* bitmapSlab = dynamic_cast<const CBBMPSlab*>(object)) {
        offer(CF_DIB, bitmapSlab->GetClipboardDIB());
    } else if (const auto* metafileSlab = dynamic_cast<const CBWMFSlab*>(object)) {
        offer(CF_METAFILEPICT, metafileSlab->GetClipboardMetafile());
        // The same picture as an EMF, its frame the slab's in hundredths of a millimetre.
        const CRect inner = metafileSlab->GetInnerRect();
        // The frame is in hundredths of a millimetre: an inner width of 720 gives 720 * 2540 /
        // 1440 = 1270, which is 12.7 mm. Extents are raised to at least 1 so that nothing is
        // scaled by zero.
        const std::vector<BYTE> emf = EnhancedMetafileFromMetafile(metafileSlab->GetMetafile(),
                                                                   std::max<LONG>(metafileSlab->GetExtentX(), 1),
                                                                   std::max<LONG>(metafileSlab->GetExtentY(), 1),
                                                                   LONG(inner.Width() * 2540LL / 1440),
                                                                   LONG(inner.Height() * 2540LL / 1440));
        offer(CF_ENHMETAFILE, std::string(emf.begin(), emf.end()));
    } else if (auto* artSlab = dynamic_cast<CBVYMSlab*>(object)) {
        offer(ArtFormat(object->GetKind()), artSlab->GetClipboardData(kArtClipboardGraphic));
        offer(CF_METAFILEPICT, artSlab->GetClipboardData(CF_METAFILEPICT));
    }
    return blocks;
}
