// CBAddPagePreview: the Add Page dialog's picture of the page to be added.

#include "pagora/app/AddPagePreview.h"

#include "pagora/app/PubDoc.h"
#include "pagora/art/DrawDC.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/Line.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"

// Draws a small picture of a page from a private layout, not from the document itself. Init fills
// that layout with plain shapes, Show picks the page and the mode, and Paint works out the scale
// when it is out of date and then draws. Mode 0 shows a copied page; the other mode shows a page
// built on demand from page 1 of the copy and kept in singlePage. Init must run first, since both
// modes read the private layout.
CBAddPagePreview::CBAddPagePreview() = default;
CBAddPagePreview::~CBAddPagePreview() = default;

void CBAddPagePreview::Init(CBPubDoc* doc)
{
    document = doc;
    ownLayout.DeleteAll();
    // The built page takes its size and margins from the old copy, so it has to go along with it.
    singlePage.reset();
    needsMapping = TRUE;
    CBLayoutManager* layout = doc ? doc->GetLayoutManager() : nullptr;
    if (!layout) return;
    ownLayout.m_pageWidth = layout->m_pageWidth;
    ownLayout.m_pageHeight = layout->m_pageHeight;
    for (CBPage* source : layout->PagesInOrder()) {
        const int number = source->m_pageNumber;
        // AddPage answers with an id, which is looked up again to get the page; the shapes below
        // are placed by page number instead.
        CBPage* page = ownLayout.FindPageById(ownLayout.AddPage(number));
        if (!page) continue;
        CRect margins;
        source->GetMargins(margins);
        page->SetMargins(margins.left, margins.top, margins.right, margins.bottom);
        CBIdArray ids;
        source->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) {
            auto* object = dynamic_cast<CBLayoutObject*>(source->FindChild(ids[i]));
            CRect bounds;
            // Objects with no area are left out.
            if (!object || !object->GetBounds(bounds) || bounds.IsRectEmpty()) continue;
            // Rectangles first (headers, mastheads, art and bitmaps count as
            // rectangles), then any other slab as a box, then lines.
            if (object->IsKind(kindRect))
                ownLayout.CreateSlab(object->GetRect(), number, kindRect);
            else if (object->IsKind(kindBox))
                ownLayout.CreateSlab(object->GetRect(), number, kindBox);
            else if (auto* line = dynamic_cast<CBLine*>(object); line && object->IsKind(kindLine)) {
                POINT a{}, b{};
                line->GetEndPoints(a, b);
                ownLayout.CreateLine(a, b, number);
            }
        }
    }
}

void CBAddPagePreview::Show(int pageNumber, int newMode)
{
    currentPage = pageNumber;
    mode = newMode;
    needsMapping = TRUE;
    // Before the window exists only the choice is stored, and the first paint picks it up.
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

CBPage* CBAddPagePreview::BuildSingleTextBoxPage(int number)
{
    // Built once and then reused whatever number is passed; Draw asks for page 1 each time. Init
    // clears it.
    if (singlePage) return singlePage.get();
    CBPage* source = ownLayout.FindPageByNumberPtr(number);
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (!source || !layout) return nullptr;
    auto page = std::make_unique<CBPage>();
    LONG width = 0, height = 0;
    source->GetPageSize(&width, &height);
    page->SetPageSize(width, height);
    CRect body;
    source->GetMargins(body);
    page->SetMargins(body.left, body.top, body.right, body.bottom);
    const LONG gap = width == 16838 || height == 16838 ? 340 : 360;
    if (layout->m_headersOn) {
        auto* header = new CBTextHeaderSlab;
        header->SetRect(layout->m_headerRect);
        page->AddChild(header);
        // The header replaces the top margin: a header ending at 1440 with a gap of 360 starts the
        // text box at 1800. The footer does the same upwards from its top edge.
        body.top = layout->m_headerRect.bottom + gap;
    }
    if (layout->m_footersOn) {
        auto* footer = new CBTextFooterSlab;
        footer->SetRect(layout->m_footerRect);
        page->AddChild(footer);
        body.bottom = layout->m_footerRect.top - gap;
    }
    auto* box = new CBTextSlab;
    box->SetRect(body);
    page->AddChild(box);
    singlePage = std::move(page);
    return singlePage.get();
}

void CBAddPagePreview::Draw(int, CBDrawDC* dc, int placement, UINT flags)
{
    CBPage* page = nullptr;
    if (mode == 0)
        GetPage(currentPage, page);
    else
        page = BuildSingleTextBoxPage(1);
    DrawPageObject(page, dc, placement, flags);
}

LRESULT CBAddPagePreview::Paint()
{
    // Made before any return, because it is the paint DC that validates the window; without it
    // WM_PAINT would keep coming.
    CPaintDC paint(this);
    CBDrawDC dc(&paint);
    CRect client;
    GetClientRect(&client);
    if (needsMapping) {
        // The scale must come from the page that will be drawn, which is page 1 in the single text
        // box mode. If that page is not found, the layout's own page size serves.
        CBPage* page = ownLayout.FindPageByNumberPtr(mode == 0 ? currentPage : 1);
        LONG width = ownLayout.m_pageWidth, height = ownLayout.m_pageHeight;
        if (page) page->GetPageSize(&width, &height);
        SetMapping(width, height, client.Width(), client.Height(), &dc, 1);
        needsMapping = FALSE;
    }
    // WindowProc answers WM_ERASEBKGND without erasing, so the whole background has to be filled
    // here.
    paint.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    paint.IntersectClipRect(&client);
    if (scale <= 0) return 0;
    if (mode == 0)
        DrawPage(currentPage, &dc, 0, 8);
    else
        Draw(currentPage, &dc, 0, 8);
    return 0;
}

LRESULT CBAddPagePreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) return Paint();
    if (message == WM_ERASEBKGND) return 1;
    return CWnd::WindowProc(message, wParam, lParam);
}
