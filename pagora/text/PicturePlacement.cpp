// The layout manager's picture creators: a picture slab at its natural size,
// fitted to the page and centred on the given point.

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/LayoutManager.h"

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
    auto* slab = fileName.IsEmpty() ? new CBWMFSlab(metafile, extentX, extentY)
                                    : new CBWMFSlab(fileName, metafile, extentX, extentY);
    const CRect rect = MetafilePlacement(extentX, extentY, m_pageWidth, m_pageHeight, centreX, centreY);
    if (!PlaceSlab(slab, rect, pageNumber)) {
        delete slab;
        return nullptr;
    }
    return slab;
}
