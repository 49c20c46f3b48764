// The layout manager's picture creators: a picture slab at its natural size,
// fitted to the page and centred on the given point; an art slab at its
// kind's size.

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/LayoutManager.h"

// Creates bitmap, metafile and art slabs for the layout manager in one common pattern: allocate
// the slab, work out a rectangle around the given centre, and hand both to PlaceSlab. When placing
// fails, the creator deletes the slab and returns null, so a caller gets either a placed slab or
// nothing to release.
CBBMPSlab* CBLayoutManager::CreateBMPSlab(LONG image, const CString& fileName, int pageNumber, LONG centreX,
                                          LONG centreY)
{
    auto* slab = new CBBMPSlab(image, fileName);
    const CRect rect =
        BitmapPlacement(slab->GetImageWidth(), slab->GetImageHeight(), m_pageWidth, m_pageHeight, centreX, centreY);
    if (!PlaceSlab(slab, rect, pageNumber)) {
        delete slab;
        return nullptr;
    }
    return slab;
}

CBWMFSlab* CBLayoutManager::CreateWMFSlab(const CString& fileName, GdiMetafile* metafile, LONG extentX, LONG extentY,
                                          int pageNumber, LONG centreX, LONG centreY)
{
    // An empty file name selects the constructor without a name; the rectangle depends only on the
    // extents and the page.
    auto* slab = fileName.IsEmpty() ? new CBWMFSlab(metafile, extentX, extentY)
                                    : new CBWMFSlab(fileName, metafile, extentX, extentY);
    const CRect rect = MetafilePlacement(extentX, extentY, m_pageWidth, m_pageHeight, centreX, centreY);
    if (!PlaceSlab(slab, rect, pageNumber)) {
        delete slab;
        return nullptr;
    }
    return slab;
}

CBVYMSlab* CBLayoutManager::CreateVYMSlab(int pageNumber, LONG centreX, LONG centreY, DWORD artKind,
                                          CBArtGraphic* graphic)
{
    auto* slab = new CBVYMSlab;
    // A given graphic is used directly. Otherwise the comma expression sets the kind first and
    // then asks for a graphic; refusing ends the call before anything is placed.
    if (graphic)
        slab->SetGraphic(graphic, artKind);
    else if (slab->SetGraphic(nullptr, artKind), !slab->ChooseGraphic()) {
        delete slab;
        return nullptr;
    }
    const CSize size = ArtDefaultSize(slab->GetKind());
    // The right edge is the left edge plus the full size, so odd sizes lose nothing to halving:
    // width 101 about 500 runs from 450 to 551.
    const CRect rect(
        centreX - size.cx / 2, centreY - size.cy / 2, centreX - size.cx / 2 + size.cx, centreY - size.cy / 2 + size.cy);
    if (!PlaceSlab(slab, rect, pageNumber)) {
        delete slab;
        return nullptr;
    }
    return slab;
}
