// Layout thumbnails: page 1 drawn into a bitmap that fits a box, with the
// page frame's shadow and outline.

#include "pagora/app/LayoutThumbnail.h"

#include "pagora/app/CurrentDocument.h"
#include "pagora/app/DocPreview.h"
#include "pagora/app/PubDoc.h"
#include "pagora/art/DrawDC.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/Page.h"
#include "platform/mfc/DC.h"

#include <algorithm>
#include <cstdint>

namespace {
// Taken off the page's width and height for the frame rectangle, so that the shadow drawn beyond
// it still lands inside the bitmap.
constexpr LONG kShadowRoom = 180;  // twips right and below the page
}

CBLayoutThumbnail::~CBLayoutThumbnail()
{
    if (ownsDocument) delete document;
}

SIZE CBLayoutThumbnail::FitSize(LONG pageWidth, LONG pageHeight, int width, int height)
{
    if (pageWidth <= 0 || pageHeight <= 0) return {width, height};
    // A 15840 x 12240 page in a 100 x 100 box gives 100 x 78 (77 after the integer division, plus
    // one); the product is formed in 64 bits so that it cannot overflow.
    if (pageHeight < pageWidth) return {width, LONG(std::int64_t(width) * pageHeight / pageWidth + 1)};
    return {LONG(std::int64_t(height) * pageWidth / pageHeight + 1), height};
}

HBITMAP CBLayoutThumbnail::RenderFile(const char* path, int width, int height)
{
    if (ownsDocument) delete document;
    {
        const KeepCurrentDocument kept;  // opening a file for its picture changes nothing the person works on
        document = new CBPubDoc(path);
    }
    ownsDocument = TRUE;
    HBITMAP picture = RenderDocument(document, width, height);
    // RenderDocument has just cleared the flag, as it does for any document handed to it; unless
    // it is claimed again here, the document would never be deleted.
    ownsDocument = TRUE;
    description = document->m_description;
    return picture;
}

HBITMAP CBLayoutThumbnail::RenderDocument(CBPubDoc* doc, int width, int height)
{
    // A document owned from an earlier call goes, unless it is the very one to be drawn, which
    // RenderFile has already stored.
    if (doc != document && ownsDocument) delete document;
    document = doc;
    ownsDocument = FALSE;
    boxWidth = width;
    boxHeight = height;
    bitmap = nullptr;
    if (!doc) return nullptr;
    description = doc->m_description;
    LONG w = doc->m_layout.m_pageWidth, h = doc->m_layout.m_pageHeight;
    if (CBPage* first = doc->m_layout.FindPageByNumberPtr(1)) first->GetPageSize(&w, &h);
    const SIZE size = FitSize(w, h, width, height);
    HDC screen = ::GetDC(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // Made from the screen's DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would have no colour.
    bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const RECT all{0, 0, size.cx, size.cy};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    {
        CBDrawDC dc(&memory);
        dc.SetZoom(1.0);
        const LONG inch = std::max<LONG>(1, dc.LogicalToDeviceSize(CSize(1440, 1440)).cx);
        // At zoom 1 an inch of 1440 units takes `inch` pixels, so this factor makes w units span
        // size.cx pixels: 12240 units, 78 pixels and 96 per inch give about 0.096.
        if (w > 0) dc.SetZoom(double(size.cx) * 1440.0 / (double(w) * double(inch)));
        dc.SetOffscreen(true);
        doc->DrawPage(1, &dc, 0);
        pageFrame.viewRect = CRect(0, 0, std::max<LONG>(1, w - kShadowRoom), std::max<LONG>(1, h - kShadowRoom));
        pageFrame.UpdateDeviceRect(&dc);
        pageFrame.DrawShadow(&dc);
        pageFrame.DrawOutline(&dc, FALSE);
    }
    ::SelectObject(memory, old);
    return bitmap;
}

HBITMAP CBLayoutThumbnail::LoadStoredPreview(const char* path)
{
    if (ownsDocument) delete document;
    document = nullptr;
    ownsDocument = FALSE;
    bitmap = CBDocPreview::LoadFromFile(path, description);
    return bitmap;
}
