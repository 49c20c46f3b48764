// CPubView's painting and printing, the overflow markers and the flow links
// of a story.

#include "pagora/app/PubView.h"

#include "pagora/app/PubCntrItem.h"
#include "pagora/app/PubDoc.h"
#include "pagora/art/DrawDC.h"
#include "pagora/dialogs/FlowLink.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

#include <cstdio>

namespace {


// Paints the shown pages, or one page when the device context is printing, and works out where a
// story's overflow markers and flow links sit in the window. On screen OnDraw fills the background
// around the pages, draws each page through DrawPageSide, then puts the markers and the OLE item
// on top. Pages are drawn in logical coordinates with the window origin moved to the page's
// corner, while markers and links are held in device pixels, converted from the box's page
// rectangle by way of GetPageOrigin. OverflowMarkerAtPoint searches the list DrawOverflowMarkers
// fills and does not rebuild it.
CString PageLabel(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    return CString(text);
}

}  // namespace

// Stores the square in marker as well as returning it. Draw and the hit test call Square()
// themselves and do not rely on the stored copy.
CRect CBTabMarker::GetRect()
{
    marker = Square();
    return marker;
}

void CBTabMarker::Draw(CDC* dc) const
{
    const int saved = dc->SaveDC();
    // The marker's rectangle is in device pixels, so the mapping is reset to one unit per pixel
    // with both origins at zero. RestoreDC below brings the caller's mapping back.
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    CRect square = Square();
    dc->FillSolidRect(&square, RGB(0, 0, 0));
    // Shrinking by one pixel on each side leaves the black fill showing as a one-pixel border.
    square.InflateRect(-1, -1);
    dc->FillSolidRect(&square, RGB(255, 0, 255));
    const CRect outer = Square();
    const int cx = (outer.left + outer.right) / 2, cy = (outer.top + outer.bottom) / 2;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&pen);
    // LineTo leaves out its end pixel, so each arm covers the centre and three pixels beyond it: a
    // cross 7 pixels wide and high.
    for (const CPoint step : {CPoint(0, -4), CPoint(0, 4), CPoint(-4, 0), CPoint(4, 0)}) {
        dc->MoveTo(cx, cy);
        dc->LineTo(cx + step.x, cy + step.y);
    }
    // The pen must be out of the device context before its destructor deletes it.
    dc->SelectObject(old);
    dc->RestoreDC(saved);
}

// The frame guides are drawn whatever the view settings. Printing does not use these flags; OnDraw
// passes a fixed set instead.
UINT CPubView::ScreenDrawFlags() const
{
    UINT flags = pageDrawFrameGuides;
    if (showPrintableArea) flags |= pageDrawMargins;
    if (showGuides) flags |= pageDrawGuides | pageDrawGuidesToo;
    return flags;
}

void CPubView::OnDraw(CDC* pdc)
{
    CBPubDoc* doc = GetDocument();
    CBDrawDC dc(pdc);
    if (pdc->IsPrinting()) {
        if (doc) doc->DrawPage(printPage, &dc, pageDrawMargins | pageDrawGuides | pageDrawGuidesToo);
        DrawOverflowMarkers();
        DrawOleItem(pdc);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    // Puts the scroll position at the window's top left: scrolled down by 300, logical y 300
    // appears at device y 0. The frames' device rectangles are computed from this origin, so it is
    // set first.
    dc.SetWindowOrg(scroll);
    leftFrame.UpdateDeviceRect(&dc);
    CRect client;
    GetClientRect(&client);
    background.SetVisibleArea(&dc, client);
    // The page areas are cut out before the fill, so the background is not painted where a page
    // will be drawn. A page without an id or number gets no hole and is not drawn.
    if (leftPageId && leftPageNumber) background.ExcludeRect(leftFrame.viewRect);
    const bool twoPages = TwoPageMode() && rightPageId && rightPageNumber;
    if (twoPages) {
        // This must come before the left page is drawn as well, because the left page's clipping
        // uses the right frame's device rectangle.
        rightFrame.UpdateDeviceRect(&dc);
        background.ExcludeRect(rightFrame.viewRect);
    }
    background.Fill(&dc);
    if (leftPageId && leftPageNumber) DrawPageSide(dc, leftFrame, leftPageNumber, leftPageId, TwoPageMode(), true);
    if (twoPages) DrawPageSide(dc, rightFrame, rightPageNumber, rightPageId, true, false);
    DrawOverflowMarkers();
    DrawOleItem(pdc);
}

// One shown page: shadow, content in its own coordinates (in the two-page
// modes clipped at the other page's edge), the tool's overlay, the outline.
void CPubView::DrawPageSide(CBDrawDC& dc, const CBPageFrame& frame, int number, DWORD pageId, bool twoPages, bool left)
{
    const CPoint scroll = GetScrollPosition();
    frame.DrawShadow(&dc);
    const int saved = dc.SaveDC();
    if (twoPages) {
        CRect client;
        GetClientRect(&client);
        if (left)
            client.right = std::min(client.right, rightFrame.deviceRect.left);
        else
            client.left = std::max(client.left, leftFrame.deviceRect.right);
        // Clip regions are in device pixels, as are the client and frame rectangles. With a client
        // 800 wide and the right page starting at 420, the left page may paint from 0 to 420.
        // RGN_AND only narrows the clipping already in force.
        CRgn clip;
        clip.CreateRectRgn(client.left, client.top, client.right, client.bottom);
        ::ExtSelectClipRgn(dc.m_hDC, clip, RGN_AND);
    }
    // Makes the page's top left corner logical (0, 0). With a scroll of 50 and the page at 200 the
    // origin is -150, so page x 0 appears at device x 150.
    dc.SetWindowOrg(scroll.x - frame.viewRect.left, scroll.y - frame.viewRect.top);
    if (CBPubDoc* doc = GetDocument()) doc->DrawPage(number, &dc, ScreenDrawFlags());
    // The tool draws inside the page's origin and clipping, before RestoreDC removes both.
    if (currentTool) currentTool->Draw(&dc, pageId);
    dc.RestoreDC(saved);
    dc.SetWindowOrg(scroll);
    // Side 0 is the left page. With activeSide 1 the comparison is true just for the right page,
    // so one outline is marked as active.
    frame.DrawOutline(&dc, (activeSide == 0) == left ? TRUE : FALSE);
}

// The first OLE item's placeholder sits at (10, 10)-(210, 210) of the view.
// On paper it is printed once, with page 1, rather than over every page.
void CPubView::DrawOleItem(CDC* dc)
{
    CBPubDoc* doc = GetDocument();
    if (!doc) return;
    if (!selectedItem)
        for (CDocItem* item : doc->GetItems())
            if (auto* client = dynamic_cast<CPubCntrItem*>(item)) {
                // Painting changes the view here: the first container item found is remembered and
                // used by later calls.
                selectedItem = client;
                break;
            }
    if (!selectedItem || (dc->IsPrinting() && printPage != 1)) return;
    selectedItem->Draw(dc, CRect(10, 10, 210, 210));
}

// Collects markers for the active side's page alone, even when two pages are shown.
BOOL CPubView::BuildOverflowMarkers(std::vector<CBTabMarker>& markers)
{
    // Emptied before any early return, so a failed build leaves no old markers behind.
    markers.clear();
    CBLayoutManager* layout = GetLayout();
    const DWORD pageId = TwoPageMode() && activeSide == 1 ? rightPageId : leftPageId;
    if (!layout || !m_hWnd || pageId < 1) return FALSE;
    CBIdArray ids;
    layout->GetPageOverflowIds(pageId, ids);
    CPoint origin;
    if (!GetPageOrigin(pageId, origin)) return FALSE;
    CBDrawDC dc(this);
    for (int i = 0; i < ids.GetSize(); ++i) {
        const DWORD id = ids[i];
        auto* box = dynamic_cast<CBTextSlab*>(layout->FindObjectById(id));
        CBStory* story = box ? layout->FindStory(box->GetStoryId()) : nullptr;
        // Only a story's last frame gets a marker; in an earlier frame the text continues in the
        // next one.
        if (!story || story->GetLastFrame() != id) continue;
        CRect r = box->GetRect();
        r.NormalizeRect();
        r.OffsetRect(origin.x, origin.y);
        CRect device;
        LogicalRectToDevice(device, r.left, r.top, r.right, r.bottom, &dc);
        CBTabMarker marker(device.left, device.top, device.right, device.bottom, this);
        marker.boxId = id;
        marker.GetRect();
        markers.push_back(marker);
    }
    return markers.empty() ? FALSE : TRUE;
}

// On the window, also while a page prints.
void CPubView::DrawOverflowMarkers()
{
    if (!m_hWnd || (currentTool && currentTool->GetToolKind() == toolText)) return;
    BuildOverflowMarkers(overflowMarkers);
    if (overflowMarkers.empty()) return;
    // A device context of the window itself, because the one being painted may belong to the
    // printer.
    CClientDC dc(this);
    for (const CBTabMarker& marker : overflowMarkers) marker.Draw(&dc);
}

// Takes device pixels of the window and returns the marked box's id, or 0 when no marker is hit.
// The right and bottom edges of a square do not count.
DWORD CPubView::OverflowMarkerAtPoint(int x, int y) const
{
    for (const CBTabMarker& marker : overflowMarkers)
        if (marker.Square().PtInRect(CPoint(x, y))) return marker.boxId;
    return 0;
}

BOOL CPubView::OnPreparePrinting(CPrintInfo* info)
{
    CBLayoutManager* layout = GetLayout();
    info->SetMinPage(1);
    // Without a layout one page is still offered, keeping the maximum no lower than the minimum.
    info->SetMaxPage(layout ? UINT(layout->GetPageCount()) : 1);
    // A square page counts as portrait.
    const bool landscape = layout && layout->m_pageHeight < layout->m_pageWidth;
    // Set before DoPreparePrinting, which prepares the printer with the orientation then in force.
    AfxSetPrinterOrientation(landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    return DoPreparePrinting(info);
}

// ---- flow links ----

BOOL CPubView::BuildFlowLinks(DWORD storyId, std::vector<CBFlowLink>& markers)
{
    CBLayoutManager* layout = GetLayout();
    CBStory* story = layout ? layout->FindStory(storyId) : nullptr;
    if (!story || !m_hWnd) return FALSE;
    CBDrawDC dc(this);
    auto deviceRectOf = [&](CBLayoutObject* box) {
        CRect r = box->GetRect();
        r.NormalizeRect();
        CPoint origin;
        // The result can go unchecked because the lambda is called just for boxes already found to
        // be on a shown page.
        GetPageOrigin(box->GetPageId(), origin);
        r.OffsetRect(origin.x, origin.y);
        CRect device;
        LogicalRectToDevice(device, r.left, r.top, r.right, r.bottom, &dc);
        return device;
    };
    // Links are added to what the caller's list already holds, so the size is kept to tell whether
    // this story added any.
    const size_t before = markers.size();
    for (DWORD id = story->GetFirstFrame(); id; id = story->GetNextFrame(id)) {
        auto* box = dynamic_cast<CBLayoutObject*>(layout->FindObjectById(id));
        // A frame on a hidden page gets no marker, but its shown neighbours still name its page.
        // If a shown frame is followed by one on hidden page 4, the first gets nextOffPage and the
        // label "4".
        if (!box || !IsObjectOnShownPage(id)) continue;
        const CRect rect = deviceRectOf(box);
        CBFlowLink marker(rect.left, rect.top, rect.right, rect.bottom, 0, 0, 0, 0, this);
        if (const DWORD prev = story->GetPrevFrame(id); prev && !IsObjectOnShownPage(prev)) {
            auto* p = dynamic_cast<CBLayoutObject*>(layout->FindObjectById(prev));
            marker.previousOffPage = TRUE;
            marker.previousPageNumber = p ? layout->GetPageNumberById(p->GetPageId()) : 0;
            marker.previousPageText = PageLabel(marker.previousPageNumber);
            marker.previousBoxId = prev;
        } else {
            // The previous frame is on a shown page, or prev is 0 because this is the story's
            // first frame.
            marker.previousBoxId = prev;
        }
        const DWORD next = story->GetNextFrame(id);
        auto* following = next ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(next)) : nullptr;
        // The story's last frame is stored with its next fields left unset.
        if (!following) {
            markers.push_back(marker);
            continue;
        }
        if (!following->IsKind(0x390)) break;
        marker.nextBoxId = next;
        if (!IsObjectOnShownPage(next)) {
            marker.nextOffPage = TRUE;
            marker.nextPageNumber = layout->GetPageNumberById(following->GetPageId());
            marker.nextPageText = PageLabel(marker.nextPageNumber);
        } else {
            // The target rectangle is filled in only for a shown box; for a hidden one the page
            // number and label take its place.
            marker.nextRect = deviceRectOf(following);
        }
        markers.push_back(marker);
    }
    return markers.size() > before ? TRUE : FALSE;
}
