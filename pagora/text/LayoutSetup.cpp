// A new document's layout from its setup, the printer's printable area, and
// where placed pictures go.

#include <cmath>

#include "pagora/art/DrawDC.h"
#include "pagora/layout/Line.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/gdi/Printing.h"
#include "platform/mfc/Printing.h"
#include "platform/win/CommonDialogs.h"

namespace {

// Fits a width and height to the page: first the width, then the height,
// each scaling the other by the same ratio; centred on (cx, cy).
CRect FittedAndCentred(LONG w, LONG h, LONG pageWidth, LONG pageHeight, LONG cx, LONG cy)
{
    // A picture of 24480 x 48960 on a page of 12240 x 15840 first becomes 12240 x 24480. The
    // height step then makes it 7920 x 15840. A picture that already fits keeps its size, as
    // nothing is enlarged.
    if (pageWidth < w && w > 0) {
        h = static_cast<LONG>(static_cast<double>(h) * pageWidth / w);
        w = pageWidth;
    }
    // Tests the height left by the width step. This step can only narrow the picture further, so
    // the width still fits.
    if (pageHeight < h && h > 0) {
        w = static_cast<LONG>(static_cast<double>(w) * pageHeight / h);
        h = pageHeight;
    }
    // Only the size is fitted, so a centre near an edge can leave part of the picture off the
    // page. Right and bottom are derived from left and top, which keeps an odd size exact: width 5
    // at centre 100 spans 98 to 103.
    const LONG left = cx - (w >> 1), top = cy - (h >> 1);
    return CRect(left, top, left + w, top + h);
}

}  // namespace

CRect BitmapPlacement(LONG pixelsWide, LONG pixelsHigh, LONG pageWidth, LONG pageHeight, LONG cx, LONG cy)
{
    // 1440 twips to the inch make 10 twips a pixel, so 288 pixels become 2880 twips.
    const double perPixel = 1.0 / 144.0;
    const auto w = static_cast<LONG>(pixelsWide * perPixel * 1440.0);
    const auto h = static_cast<LONG>(pixelsHigh * perPixel * 1440.0);
    return FittedAndCentred(w, h, pageWidth, pageHeight, cx, cy);
}

CRect MetafilePlacement(LONG widthExtent, LONG heightExtent, LONG pageWidth, LONG pageHeight, LONG cx, LONG cy)
{
    // Only the ratio of the extents matters, so their unit drops out. A height of 0 counts as
    // square.
    const double aspect = heightExtent != 0 ? static_cast<double>(widthExtent) / heightExtent : 1.0;
    LONG w = 0, h = 0;
    // The shorter side gets 2160 twips. Extents of 3000 x 1500 give the ratio 2 and a size of 4320
    // x 2160.
    if (aspect <= 1.0) {
        w = static_cast<LONG>(1.5 * 1440.0);
        h = static_cast<LONG>(1.5 / aspect * 1440.0);
    } else {
        w = static_cast<LONG>(1.5 * aspect * 1440.0);
        h = static_cast<LONG>(1.5 * 1440.0);
    }
    return FittedAndCentred(w, h, pageWidth, pageHeight, cx, cy);
}

CRect ArtPlacement(DWORD artKind, LONG cx, LONG cy)
{
    LONG w = 0, h = 0;
    switch (artKind) {
        case kindArtSquare: w = h = 2520; break;
        case kindArtTall: w = 1440, h = 8640; break;
        case kindArtWide: w = 8640, h = 1440; break;
        default: return CRect();
    }
    // Unlike bitmaps and metafiles, art is not fitted to the page. Square art centred on (6120,
    // 7920) covers 4860 to 7380 across and 6660 to 9180 down.
    const LONG left = cx - (w >> 1), top = cy - (h >> 1);
    return CRect(left, top, left + w, top + h);
}

CRect PrintableAreaOf(HDC printer)
{
    // The offset, in device pixels, runs from the paper's corner to the printable area. It stays 0
    // if the escape fills in nothing.
    POINT offset{0, 0};
    ::Escape(printer, GETPRINTINGOFFSET, 0, nullptr, &offset);
    const SIZE printable{::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES)};
    CDC wrapper;
    // The wrapper only borrows the handle. Without the Detach below, its destructor would delete a
    // DC that the caller still has to delete.
    wrapper.Attach(printer);
    CRect area;
    {
        // The inner block ends this object before the wrapper it points to is detached.
        CBDrawDC dc(&wrapper);
        dc.SetZoom(1.0);
        const CSize from = dc.DeviceToLogicalSize(CSize(offset.x, offset.y));
        const CSize to = dc.DeviceToLogicalSize(CSize(offset.x + printable.cx, offset.y + printable.cy));
        area = CRect(from.cx, from.cy, to.cx, to.cy);
    }
    wrapper.Detach();
    return area;
}

CRect CBLayoutManager::QueryPrinterPage()
{
    // The fallback is an eighth of an inch on every side, so a letter page gives 180, 180, 12060,
    // 15660. The page size must already be set.
    m_marginRect = CRect(180, 180, m_pageWidth - 180, m_pageHeight - 180);
    // The program's default printer setting, as printing will use it.
    CPrintDialog defaults(FALSE);
    if (!defaults.GetDefaults() || !defaults.GetPrinterDC()) return m_marginRect;
    m_marginRect = PrintableAreaOf(defaults.GetPrinterDC());
    ::DeleteDC(defaults.GetPrinterDC());
    return m_marginRect;
}

BOOL CBLayoutManager::BuildInitialLayout(const CBSetupRecord& s)
{
    m_pageWidth = s.pageWidth;
    m_pageHeight = s.pageHeight;
    // Has to come after the page size, which the fallback uses, and before the first AddPage,
    // which copies the margins into the page.
    QueryPrinterPage();
    const CRect& m = s.margins;
    const CRect headerRect(m.left, m.top, m.right, m.top + s.headerHeight);
    const CRect footerRect(m.left, m.bottom - s.footerHeight, m.right, m.bottom);
    m_headersOn = s.headersOn;
    m_footersOn = s.footersOn;
    const LONG columns = s.columns;
    // Three columns across 10800 twips with a gutter of 360 are (10800 - 720) / 3 = 3360 wide.
    // Without columns the width is 0 and the loop below lays nothing.
    const LONG w = columns > 0 ? ((m.right - m.left) - (columns - 1) * s.gutter) / columns : 0;
    auto layColumns = [&](int number, LONG top, LONG bottom) {
        LONG x = m.left;
        for (LONG c = 1; c <= columns; ++c) {
            CreateSlab(CRect(x, top, x + w, bottom), number, kindText);
            if (c < columns && s.columnRulesOn) {
                // The rule stands mid-gutter, and the last column gets none. With x = 720, w =
                // 3360 and a gutter of 360 it is at 4260.
                const LONG rule = x + w + s.gutter / 2;
                CreateLine({rule, top}, {rule, bottom}, number);
            }
            x += w + s.gutter;
        }
    };
    AddPage(1);
    const bool headerOnFirst = s.headersOn && s.headerFirstPage == 1;
    const bool footerOnFirst = s.footersOn && s.footerFirstPage == 1;
    if (s.mastheadOn) {
        const LONG top = headerOnFirst ? m.top + s.headerHeight + s.spacing : m.top;
        CreateSlab(CRect(m.left, top, m.right, top + s.mastheadHeight), 1, kindTextMasthead);
    }
    LONG top = m.top, bottom = m.bottom;
    // Each band takes its height plus one spacing. From a top of 720, a header of 360 and a
    // masthead of 1440 with spacing 180 start the columns at 2880.
    if (headerOnFirst) top += s.headerHeight + s.spacing;
    if (s.mastheadOn) top += s.mastheadHeight + s.spacing;
    if (footerOnFirst) bottom -= s.footerHeight + s.spacing;
    layColumns(1, top, bottom);
    // Later pages have no masthead, and they leave room for headers and footers whenever these are
    // on, whatever their first page is.
    const LONG laterTop = m.top + (s.headersOn ? s.headerHeight + s.spacing : 0);
    const LONG laterBottom = m.bottom - (s.footersOn ? s.footerHeight + s.spacing : 0);
    for (int number = 2; number <= s.pages; ++number) {
        AddPage(number);
        layColumns(number, laterTop, laterBottom);
    }
    // The rectangles are stored and all pages made before headers and footers are added, since
    // those go on every page from their first one on.
    m_headerRect = headerRect;
    m_footerRect = footerRect;
    if (s.headersOn) AddHeaders(s.headerFirstPage, FALSE);
    if (s.footersOn) AddFooters(s.footerFirstPage, FALSE);
    m_layoutId = s.layoutId;
    // Reaches only pages already in the list, so it follows the last AddPage.
    SetGuideRects(m.left, m.top, m.right, m.bottom);
    return TRUE;
}
