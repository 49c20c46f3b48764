#pragma once
// A picture another program offers on the clipboard or in a drag: a Kvd3
// art graphic (square, row or column), a metafile picture, an EMF (read into
// a metafile, platform/gdi's GdiEnhancedMetafile.h) or a DIB. Its
// block is untrusted: each kind is read by a reader bounded by the block's
// size, and anything that does not read whole gives no picture. Paste and
// the view's drop both read what they place through here.

#include "pagora/art/ArtGraphic.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/imaging/Imaging.h"
#include "platform/mfc/OleDropTarget.h"

#include <cstddef>
#include <memory>

enum class CBOfferKind { none, artSquare, artRow, artColumn, metafilePicture, enhancedMetafile, dib };

struct CBOfferedPicture {
    CBOfferedPicture() = default;
    CBOfferedPicture(const CBOfferedPicture&) = delete;
    CBOfferedPicture& operator=(const CBOfferedPicture&) = delete;
    // Frees what was read and not taken.
    ~CBOfferedPicture();
    // The graphic's art kind for an art graphic.
    DWORD ArtKind() const;
    // The image, which the taker then owns.
    ImageHandle TakeImage();

    CBOfferKind kind = CBOfferKind::none;
    std::unique_ptr<CBArtImporter> art;
    HMETAFILE metafile = nullptr;
    LONG extentX = 0, extentY = 0;  // absolute extents of the metafile picture (an EMF's picture size)
    ImageHandle image = kNoImage;
};

// The first picture format the data offers, in the order Kvd3 square, row,
// column, metafile picture, EMF, DIB; none when it offers none of them.
CBOfferKind OfferedPictureKind(COleDataObject& data);
// The block of that kind read into `out` (its kind set); FALSE, with
// nothing read, when the block is not a whole picture of the kind. An art
// entry whose data size claims more than the block holds is refused.
BOOL ReadOfferedPicture(CBOfferKind kind, const void* bytes, std::size_t size, CBOfferedPicture& out);
// The first format's block of the data read; FALSE when the data offers no
// picture or its block does not read (out.kind tells which was tried).
BOOL ReadOfferedPicture(COleDataObject& data, CBOfferedPicture& out);

// The wait cursor while a picture is placed.
struct CBPlacingCursor {
    CBPlacingCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }
    ~CBPlacingCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }
    CBPlacingCursor(const CBPlacingCursor&) = delete;
    CBPlacingCursor& operator=(const CBPlacingCursor&) = delete;
};
