// Reading a picture another program offers: the first of the Kvd3 graphic,
// metafile picture, EMF and DIB formats, each block through its bounded reader.

#include "pagora/app/OfferedPicture.h"

#include "pagora/app/ObjectDataSource.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "platform/gdi/GdiEnhancedMetafile.h"
#include "platform/win/WinClipboard.h"

#include <cstdlib>
#include <string>

namespace {

// Turns what a clipboard or drag source offers into one picture held by CBOfferedPicture. The
// format table is searched in order for the first format the data has, that format's global block
// is locked and passed to the reader for its kind, and the result lands in the matching member of
// the caller's object. That object owns the result until it is taken, and its destructor frees
// what is left.
struct OfferFormat {
    CBOfferKind kind;
    UINT format;
};

// The formats in the order they are taken.
const OfferFormat (&OfferFormats())[6]
{
    // Built on the first call, as the Kvd3 format numbers come from registration at run time. A
    // registration that fails gives 0, which OfferedPictureKind skips.
    static const OfferFormat formats[6] = {
        {CBOfferKind::artSquare, RegisterClipboardFormat("Kvd3 Square Graphic Format")},
        {CBOfferKind::artRow, RegisterClipboardFormat("Kvd3 Row Graphic Format")},
        {CBOfferKind::artColumn, RegisterClipboardFormat("Kvd3 Column Graphic Format")},
        {CBOfferKind::metafilePicture, CF_METAFILEPICT},
        {CBOfferKind::enhancedMetafile, CF_ENHMETAFILE},
        {CBOfferKind::dib, CF_DIB}};
    return formats;
}

// Null for a kind that is not an art graphic, which ReadOfferedPicture uses as its test for taking
// the art branch.
const char* LibraryOf(CBOfferKind kind)
{
    switch (kind) {
        case CBOfferKind::artSquare: return "KORVANTE.VYM";
        case CBOfferKind::artRow: return "KORVANTE.XOD";
        case CBOfferKind::artColumn: return "KORVANTE.QIW";
        default: return nullptr;
    }
}

}  // namespace

CBOfferedPicture::~CBOfferedPicture()
{
    if (metafile) DeleteMetaFile(metafile);
    if (image != kNoImage) ImgDeleteImage(image);
}

DWORD CBOfferedPicture::ArtKind() const
{
    switch (kind) {
        case CBOfferKind::artRow: return kindArtWide;
        case CBOfferKind::artColumn: return kindArtTall;
        default: return kindArtSquare;
    }
}

ImageHandle CBOfferedPicture::TakeImage()
{
    const ImageHandle taken = image;
    // Clearing the member passes ownership on: the destructor would otherwise delete the image the
    // taker now holds.
    image = kNoImage;
    return taken;
}

CBOfferKind OfferedPictureKind(COleDataObject& data)
{
    for (const OfferFormat& offer : OfferFormats())
        if (offer.format && data.IsDataAvailable(CLIPFORMAT(offer.format))) return offer.kind;
    return CBOfferKind::none;
}

BOOL ReadOfferedPicture(CBOfferKind kind, const void* bytes, std::size_t size, CBOfferedPicture& out)
{
    out.kind = kind;
    // Also catches a failed GlobalLock in the overload below, which passes its result straight
    // here.
    if (!bytes) return FALSE;
    if (const char* library = LibraryOf(kind)) {
        out.art.reset(LoadSingleGraphic(bytes, size, library));
        return out.art != nullptr;
    }
    if (kind == CBOfferKind::metafilePicture) {
        LONG x = 0, y = 0;
        if (!LoadMetafileBytes(std::string(static_cast<const char*>(bytes), size), &out.metafile, &x, &y)) {
            // Cleared so that the destructor does not delete a handle left by a failed load.
            out.metafile = nullptr;
            return FALSE;
        }
        // The sign is dropped, so an extent of -2540 is kept as 2540.
        out.extentX = std::abs(x);
        out.extentY = std::abs(y);
        return TRUE;
    }
    if (kind == CBOfferKind::enhancedMetafile) {
        out.metafile = MetafileFromEnhancedMetafile(static_cast<const BYTE*>(bytes), size, &out.extentX, &out.extentY);
        return out.metafile != nullptr;
    }
    if (kind == CBOfferKind::dib) {
        ImageHandle image = kNoImage;
        if (ImgFromPackedDib(0, 0, 0, bytes, size, &image) != ImgOk) return FALSE;
        out.image = image;
        return TRUE;
    }
    return FALSE;
}

BOOL ReadOfferedPicture(COleDataObject& data, CBOfferedPicture& out)
{
    const CBOfferKind kind = OfferedPictureKind(data);
    out.kind = kind;
    if (kind == CBOfferKind::none) return FALSE;
    UINT format = 0;
    for (const OfferFormat& offer : OfferFormats())
        if (offer.kind == kind) format = offer.format;
    HGLOBAL block = data.GetGlobalData(CLIPFORMAT(format));
    if (!block) return FALSE;
    // The block from GetGlobalData is the caller's to free, so the unlock and the free follow even
    // when the read fails.
    const BOOL read = ReadOfferedPicture(kind, GlobalLock(block), GlobalSize(block), out);
    GlobalUnlock(block);
    GlobalFree(block);
    return read;
}
