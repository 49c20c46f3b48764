// CPubView's geometry: zoom, page placement, the scroll range and scrolling,
// the conversions between device, view and page coordinates, the guides.

#include "pagora/app/RulerBars.h"
#include "pagora/app/PubView.h"

#include "pagora/app/PubDoc.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

#include <cstdlib>

namespace {

// Limits PlacePages puts on page positions, in logical units. A single page is cut straight to
// kPlacementCap. With two pages the left edge goes back by kCapStep at a time until the right page
// starts within kPlacementCap (mode 1) or kRightPageCap (mode 2).
constexpr LONG kPlacementCap = 32500;
constexpr LONG kRightPageCap = 32000;
constexpr LONG kCapStep = 500;

// Page size in logical units of 1/1440 inch, the scale FitZoom divides by. Without a layout the
// letter size stands in, so callers still have page dimensions to work with.
CSize PageSizeOf(CBLayoutManager* layout)
{
    return layout ? CSize(layout->m_pageWidth, layout->m_pageHeight) : CSize(kLetterPaper.cx, kLetterPaper.cy);
}

}  // namespace

// The DC is allocated with new and handed over: the caller has to delete it.
CBDrawDC* CPubView::NewWindowDC()
{
    return new CBDrawDC(this);
}

// Window painting and printing part here. A window DC gets the view's zoom and scroll position, a
// printed or previewed page a fixed zoom of 1.0. Layout is redone only on the window path, and
// only when layoutDirty asks for it.
void CPubView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (!info && !dc->IsPrinting()) {
        CBDrawDC draw(dc);
        if (layoutDirty) {
            // Cleared before the work, so a request made while the steps below run stays set for
            // the next paint. ApplyZoom has to come first: ComputeExtent and PlacePages convert
            // their gaps and the window size through this DC, whose scale depends on the zoom.
            layoutDirty = FALSE;
            ApplyZoom(displayMode, &draw);
            ComputeExtent(displayMode, &draw);
            dc->SetWindowOrg(GetScrollPosition());
            PlacePages(displayMode, &draw);
            if (currentTool) currentTool->OnLayoutChanged();
        } else {
            draw.SetZoom(zoom);
        }
        dc->SetWindowOrg(GetScrollPosition());
        PlaceRulers(this, &draw);
    } else {
        // A printed or previewed page: true size, and on paper page (0, 0) on the
        // paper's corner. The origin is set for every page, not moved from the
        // last page's, so that each page of a job lands in the same place.
        CBDrawDC draw(dc);
        draw.SetZoom(1.0);
        if (info && !info->m_bPreview) {
            // The printer's unprintable margin, in device pixels, becomes a logical offset. With
            // it as window origin, logical (0, 0) falls on the corner of the sheet instead of the
            // corner of the printable area. Preview has no such margin and skips this.
            CSize offset(dc->GetDeviceCaps(PHYSICALOFFSETX), dc->GetDeviceCaps(PHYSICALOFFSETY));
            dc->DPtoLP(&offset);
            dc->SetWindowOrg(offset.cx, offset.cy);
        }
        if (info) printPage = int(info->m_nCurPage);
    }
    CView::OnPrepareDC(dc, info);
}

// ---- zoom and placement ----

void CPubView::RecalcLayout()
{
    // UpdateScrollBars may show or hide a bar, which resizes the client area and can lead back
    // here before the outer call ends. The static depth lets three nested calls run and turns the
    // fourth away, which ends a cycle where the bar changes the zoom and the zoom changes the need
    // for the bar.
    if (!m_hWnd) return;
    static int depth = 0;
    if (depth > 2) return;  // showing a bar resizes the window, which recalculates once more
    ++depth;
    {
        CBDrawDC dc(this);
        ApplyZoom(displayMode, &dc);
        // UpdateScrollBars takes its ranges from extent, and extent is measured at the new zoom,
        // so these three calls can't change places.
        ComputeExtent(displayMode, &dc);
        UpdateScrollBars(&dc);
    }
    --depth;
}

// Largest zoom at which the content, in 1/1440 inch, fits the client area, in pixels. Comparing
// the two width-to-height ratios tells which side binds. Content of 13680 x 17280 is 9.5 x 12
// inches; in a 960 x 960 window at 96 pixels per inch (10 x 10 inches) the height binds and the
// zoom is 10 / 12, about 0.83. An empty side on either rectangle gives 0.0 instead of a division
// by zero.
double CPubView::FitZoom(int contentWidth, int contentHeight, int clientWidth, int clientHeight, CBDrawDC* dc)
{
    const double ppi = dc->GetPixelsPerInch();
    if (contentHeight <= 0 || contentWidth <= 0 || clientHeight <= 0 || clientWidth <= 0) return 0.0;
    if (double(contentWidth) / contentHeight <= double(clientWidth) / clientHeight)
        return (clientHeight / ppi) / (contentHeight / 1440.0);
    return (clientWidth / ppi) / (contentWidth / 1440.0);
}

// Modes 1 to 3 fit whole pages: two touching, two with a gap between them, or one. Mode 4 fits the
// page width only, modes 6 to 8 are fixed enlargements, and every other value, 5 included, means
// 1.0. The result goes both to the view's zoom and to the DC passed in, so the caller can go on
// measuring with it.
void CPubView::ApplyZoom(int mode, CBDrawDC* dc)
{
    const CSize page = PageSizeOf(GetLayout());
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const int cw = client.Width(), ch = client.Height();
    switch (mode) {
        // The added lengths are the free space around the pages, counted in half inches of 720:
        // one at each outer side, and in mode 2 a third between the pages, hence 2160.
        case 1: zoom = FitZoom(2 * page.cx + 1440, page.cy + 1440, cw, ch, dc); break;
        case 2: zoom = FitZoom(2 * page.cx + 2160, page.cy + 1440, cw, ch, dc); break;
        case 3: zoom = FitZoom(page.cx + 1440, page.cy + 1440, cw, ch, dc); break;
        // Width alone decides, so the page may run below the window. A page 12240 wide plus 1440
        // is 9.5 inches; a client 912 pixels wide at 96 per inch is 9.5 inches too, which gives
        // zoom 1.0.
        case 4: zoom = double(cw) / dc->GetPixelsPerInch() / ((page.cx + 1440) * (1.0 / 1440)); break;
        case 6: zoom = 1.5; break;
        case 7: zoom = 2.0; break;
        case 8: zoom = 4.0; break;
        default: zoom = 1.0; break;
    }
    dc->SetZoom(zoom);
}

// Sets the area the scroll bars cover: the pages plus a gap of 1000 HIMETRIC, one centimetre, on
// each side. The gap is converted through the DC, so the DC must already carry the zoom in use.
void CPubView::ComputeExtent(int mode, CBDrawDC* dc)
{
    const CSize page = PageSizeOf(GetLayout());
    CSize gap(1000, 1000);
    dc->HIMETRICtoLP(&gap);
    extent = CRect(0, 0, page.cx + 2 * gap.cx, page.cy + 2 * gap.cy);
    if (mode == 1)
        extent.right = 2 * page.cx + 2 * gap.cx;
    else if (mode == 2)
        extent.right = 2 * page.cx + 3 * gap.cx;
    else if (mode != 3 && textEditing)
        extent = CRect(
            gap.cx - page.cy / 2, gap.cy - page.cx / 2, page.cx + gap.cx + page.cy / 2, page.cy + gap.cy + page.cx / 2);
}

// Centres the pages in the window and records each one's place in logical units, then lets the
// frame work out its device rectangle. Hit testing and the guide bands read those device
// rectangles, so they're only as fresh as the last run of this method or of UpdateDeviceRect.
void CPubView::PlacePages(int mode, CBDrawDC* dc)
{
    const CSize page = PageSizeOf(GetLayout());
    CSize gap(1000, 1000);
    dc->HIMETRICtoLP(&gap);
    CRect clientRect;
    if (m_hWnd) GetClientRect(&clientRect);
    CSize client = dc->DeviceToLogicalSize(clientRect.Size());
    // A window smaller than the page counts as page-sized, so centring a single page can't give a
    // negative left or top.
    client.cx = std::max(client.cx, page.cx);
    client.cy = std::max(client.cy, page.cy);
    LONG left = 0, top = 0;
    // Emptied first because only modes 1 and 2 fill it again; otherwise the right page of an
    // earlier two-page mode would keep its rectangle.
    rightFrame.Empty();
    switch (mode) {
        case 1:
        case 2:
            top = std::min((client.cy - page.cy) / 2, kPlacementCap);
            if (mode == 1) {
                left = (client.cx - 2 * page.cx) / 2;
                while (left + page.cx > kPlacementCap) left -= kCapStep;
                rightFrame.viewRect = CRect(left + page.cx, top, left + 2 * page.cx, top + page.cy);
            } else {
                // The free width is split in three equal gaps. With a client 26640 wide and pages
                // of 12240, left is (26640 - 24480) / 3 = 720, the right page starts at 2 * 720 +
                // 12240 = 13680 and ends at 25920, which leaves 720 again.
                left = (client.cx - 2 * page.cx) / 3;
                while (2 * left + page.cx > kRightPageCap) left -= kCapStep;
                rightFrame.viewRect = CRect(2 * left + page.cx, top, 2 * left + 2 * page.cx, top + page.cy);
            }
            rightFrame.UpdateDeviceRect(dc);
            break;
        case 3:
            left = std::min((client.cx - page.cx) / 2, kPlacementCap);
            top = std::min((client.cy - page.cy) / 2, kPlacementCap);
            break;
        case 4:
            left = std::min((client.cx - page.cx) / 2, kPlacementCap);
            // The page is centred vertically only if it fits with half the side margin to spare;
            // otherwise the top margin equals the side margin. With left 720 and a page 15840
            // high, a client height of 18000 gives top 1080, while 16000 is less than 15840 + 360
            // and gives 720.
            top = page.cy + left / 2 <= client.cy ? (client.cy - page.cy) / 2 : left;
            top = std::min(top, kPlacementCap);
            break;
        default:
            // The fixed gap applies while the page with its gaps fills the window; an axis with
            // room to spare is centred instead, each one by itself.
            left = gap.cx;
            top = gap.cy;
            if (2 * gap.cx + page.cx < client.cx) left = std::min((client.cx - page.cx) / 2, kPlacementCap);
            if (2 * gap.cy + page.cy < client.cy) top = std::min((client.cy - page.cy) / 2, kPlacementCap);
            break;
    }
    leftFrame.viewRect = CRect(left, top, left + page.cx, top + page.cy);
    leftFrame.UpdateDeviceRect(dc);
}

// ---- scroll bars and scrolling ----

BOOL CPubView::NeedsHorzScrollBar(CBDrawDC* dc)
{
    // Modes up to 3 fit whole pages to the window, so there's nothing to scroll to.
    if (displayMode <= 3) return FALSE;
    if (extent.IsRectEmpty()) ComputeExtent(displayMode, dc);
    CRect client;
    GetClientRect(&client);
    return dc->DeviceToLogicalSize(client.Size()).cx < extent.Width();
}

BOOL CPubView::NeedsVertScrollBar(CBDrawDC* dc)
{
    if (displayMode <= 3) return FALSE;
    if (extent.IsRectEmpty()) ComputeExtent(displayMode, dc);
    CRect client;
    GetClientRect(&client);
    const LONG height = dc->DeviceToLogicalSize(client.Size()).cy;
    BOOL needed = height < extent.Height();
    // In mode 4 the zoom follows the client width, which the bar itself narrows, so a plain test
    // could switch the bar on and off in turn. The margin favours the present state: a missing bar
    // appears only if the extent exceeds the height by more than the margin, and an existing one
    // goes only if the height exceeds the extent by at least that much.
    if (displayMode == 4) {
        const LONG bar = dc->DeviceToLogicalSize(CSize(0, ::GetSystemMetrics(SM_CYVSCROLL))).cy;
        const bool has = (GetStyle() & WS_VSCROLL) != 0;
        if (!has && needed)
            needed = height < extent.Height() - bar;
        else if (has && !needed)
            needed = height < extent.Height() + bar;
    }
    return needed;
}

void CPubView::UpdateScrollBars(CBDrawDC* dc)
{
    const bool horz = NeedsHorzScrollBar(dc) != FALSE, vert = NeedsVertScrollBar(dc) != FALSE;
    const DWORD style = GetStyle();
    // ShowScrollBar is called only when the needed bars differ from those in the window style,
    // since each change resizes the client area.
    if (horz != ((style & WS_HSCROLL) != 0) || vert != ((style & WS_VSCROLL) != 0)) {
        if (!horz && !vert) {
            ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        } else if (horz && vert) {
            ::ShowScrollBar(m_hWnd, SB_BOTH, TRUE);
        } else {
            ::ShowScrollBar(m_hWnd, horz ? SB_VERT : SB_HORZ, FALSE);
            ::ShowScrollBar(m_hWnd, horz ? SB_HORZ : SB_VERT, TRUE);
        }
    }
    // Read after the bars have been shown or hidden, because they take their room from the client
    // area.
    CRect client;
    GetClientRect(&client);
    const CSize page = dc->DeviceToLogicalSize(client.Size());
    SCROLLINFO si;
    // SIF_DISABLENOSCROLL greys out a bar that has nothing to scroll instead of removing it. The
    // WS_HSCROLL and WS_VSCROLL bits stay under ShowScrollBar's control, and much of this code
    // tests them. With nPos 0 the update also returns the view to position 0.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nPos = 0;
    if (GetStyle() & WS_HSCROLL) {
        si.nMin = extent.left;
        si.nMax = extent.right;
        si.nPage = UINT(std::max<LONG>(0, page.cx));
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }
    if (GetStyle() & WS_VSCROLL) {
        si.nMin = extent.top;
        si.nMax = extent.bottom;
        si.nPage = UINT(std::max<LONG>(0, page.cy));
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
}

// An axis without a bar counts as position 0, whatever Windows still stores for it. Positions are
// in logical units, as the ranges set by UpdateScrollBars are.
CPoint CPubView::GetScrollPosition() const
{
    if (!m_hWnd) return CPoint();
    const DWORD style = GetStyle();
    return CPoint((style & WS_HSCROLL) ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0,
                  (style & WS_VSCROLL) ? ::GetScrollPos(m_hWnd, SB_VERT) : 0);
}

namespace {

struct Axis {
    int bar;
    bool horizontal;
};

}  // namespace

// One axis of scrolling.
static void ScrollAxis(CPubView& view, HWND window, const Axis axis, UINT code, UINT pos, int lineStep)
{
    if (code == SB_ENDSCROLL) return;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    if (!::GetScrollInfo(window, axis.bar, &si)) return;
    const int old = si.nPos;
    int wanted = old;
    switch (code) {
        case SB_LINEUP: wanted = old - lineStep; break;
        case SB_LINEDOWN: wanted = old + lineStep; break;
        case SB_PAGEUP: wanted = old - int(si.nPage); break;
        case SB_PAGEDOWN: wanted = old + int(si.nPage); break;
        case SB_THUMBPOSITION:
        // The cast back to int matters: ScrollToShowRect passes positions as UINT, and a negative
        // one comes out right again here.
        case SB_THUMBTRACK: wanted = int(pos); break;
        case SB_TOP: wanted = si.nMin; break;
        case SB_BOTTOM: wanted = si.nMax; break;
        default: return;
    }
    // The furthest position is the range end less one window. With a range of 0 to 17000 and a
    // page of 6000, SB_BOTTOM asks for 17000 and gets 11000. If the window is larger than the
    // range, the outer max makes nMin win.
    wanted = std::max(si.nMin, std::min(wanted, si.nMax - int(si.nPage)));
    if (wanted == old) return;
    CBDrawDC dc(&view);
    // A whole device pixel.
    const CSize device = dc.LogicalToDeviceSize(axis.horizontal ? CSize(wanted, 0) : CSize(0, wanted));
    // Converting to pixels and back moves the position to a pixel boundary. ScrollWindow shifts by
    // whole pixels only, so a position between two would leave the shifted image out of step with
    // what is painted next to it.
    const CSize back = dc.DeviceToLogicalSize(device);
    wanted = axis.horizontal ? back.cx : back.cy;
    ::SetScrollPos(window, axis.bar, wanted, TRUE);
    // Old minus new: going forward moves the picture the other way. At 15 units to the pixel, a
    // step from 0 to 150 gives -10 pixels.
    const CSize moved = dc.LogicalToDeviceSize(axis.horizontal ? CSize(old - wanted, 0) : CSize(0, old - wanted));
    ::ScrollWindow(window, moved.cx, moved.cy, nullptr, nullptr);
    CRect update;
    ::GetUpdateRect(window, &update, FALSE);
    // The strip uncovered by the move lies at the right for a negative shift and at the left for a
    // positive one. The rectangle is cut down to that strip, then widened by a pixel on both sides
    // to cover the seam.
    if (axis.horizontal) {
        const LONG distance = std::abs(moved.cx);
        if (distance < update.Width()) {
            if (moved.cx < 0)
                update.left = update.right - distance;
            else
                update.right = update.left + distance;
        }
        update.InflateRect(1, 0);
    } else {
        const LONG distance = std::abs(moved.cy);
        if (distance < update.Height()) {
            if (moved.cy < 0)
                update.top = update.bottom - distance;
            else
                update.bottom = update.top + distance;
        }
        update.InflateRect(0, 1);
    }
    ::InvalidateRect(window, &update, FALSE);
}

// Scrolls one axis and, when the position moved, lays out and redraws what
// the move uncovered; true when it moved.
BOOL CPubView::ScrollAndRedraw(int bar, UINT code, UINT pos, int lineStep)
{
    // The positions before and after are compared because ScrollAxis reports nothing itself and
    // may stop at an end of the range.
    const CPoint before = GetScrollPosition();
    ScrollAxis(*this, m_hWnd, {bar, bar == SB_HORZ}, code, pos, lineStep);
    if (GetScrollPosition() == before) return FALSE;
    // Set before UpdateWindow, which paints at once: OnPrepareDC then places the pages again for
    // the new scroll position. Only leftFrame is refreshed afterwards, since the modes with scroll
    // bars place no right page.
    layoutDirty = TRUE;
    UpdateWindow();
    CBDrawDC dc(this);
    leftFrame.UpdateDeviceRect(&dc);
    return TRUE;
}

void CPubView::OnHScroll(UINT code, UINT pos)
{
    // The tool hears of the scroll only when the position changed, and after the redraw, so it
    // sees the new geometry.
    if (ScrollAndRedraw(SB_HORZ, code, pos, lineStepX) && currentTool) currentTool->OnHScroll(code, pos);
}

void CPubView::OnVScroll(UINT code, UINT pos)
{
    if (ScrollAndRedraw(SB_VERT, code, pos, lineStepY) && currentTool) currentTool->OnVScroll(code, pos);
}

// Scrolls each axis that has a bar until rect, in view coordinates, can be seen. TRUE means rect
// was already visible and nothing was altered; on FALSE rect may have been trimmed, and the caller
// should use the trimmed one.
BOOL CPubView::ScrollToShowRect(CRect& rect)
{
    BOOL unchanged = TRUE;
    CRect clipped;
    // IntersectRect yields (0, 0, 0, 0) for an empty rect or one wholly outside extent, and the
    // loop then works with that.
    clipped.IntersectRect(rect, extent);
    if (clipped != rect) unchanged = FALSE;
    rect = clipped;
    // Pointers to the members of CRect let one loop body serve both axes.
    struct Side {
        int bar;
        LONG CRect::*low;
        LONG CRect::*high;
        int step;
        bool horizontal;
    };
    for (const Side& side : {Side{SB_HORZ, &CRect::left, &CRect::right, lineStepX, true},
                             Side{SB_VERT, &CRect::top, &CRect::bottom, lineStepY, false}}) {
        if (!(GetStyle() & (side.horizontal ? WS_HSCROLL : WS_VSCROLL))) continue;
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        ::GetScrollInfo(m_hWnd, side.bar, &si);
        const LONG p = si.nPos, w = LONG(si.nPage);
        LONG& a = rect.*side.low;
        LONG& b = rect.*side.high;
        bool nearCut = p > a, farCut = p + w < b;
        if (!nearCut && !farCut) continue;
        // The rect is longer than the window, so it's trimmed to window length. If only its far
        // end is cut off the near end is kept, and the other way round; if both are cut off, the
        // part now showing is the answer.
        if (b - a > w) {
            unchanged = FALSE;
            if (nearCut && farCut) {
                a = p;
                b = p + w;
                continue;  // both cuts dropped: nothing moves
            }
            if (farCut)
                b = a + w;
            else
                a = b - w;
        }
        // One line step of room is left beyond the edge brought into view. With position 0, window
        // 4000, step 200 and a rect from 5000 to 5600, the new position is 5600 + 200 - 4000 =
        // 1800, which shows 1800 to 5800. ScrollAxis holds the result to the range.
        const LONG position = nearCut ? a - side.step : b + side.step - w;
        unchanged = FALSE;
        if (side.horizontal)
            OnHScroll(SB_THUMBPOSITION, UINT(position));
        else
            OnVScroll(SB_THUMBPOSITION, UINT(position));
    }
    return unchanged;
}

BOOL CPubView::ScrollRectIntoView(CRect& deviceRect)
{
    if (!(GetStyle() & (WS_HSCROLL | WS_VSCROLL))) return TRUE;
    CBDrawDC dc(this);
    // No scroll position is added, so deviceRect must be in pixels from the view's origin, not
    // from the client corner. GetVisibleRect returns its rectangle in the same terms.
    const CSize corner = dc.DeviceToLogicalSize(CSize(deviceRect.left, deviceRect.top));
    const CSize size = dc.DeviceToLogicalSize(deviceRect.Size());
    CRect view(corner.cx, corner.cy, corner.cx + size.cx, corner.cy + size.cy);
    if (ScrollToShowRect(view)) return TRUE;
    const CSize c2 = dc.LogicalToDeviceSize(CSize(view.left, view.top));
    const CSize s2 = dc.LogicalToDeviceSize(view.Size());
    deviceRect = CRect(c2.cx, c2.cy, c2.cx + s2.cx, c2.cy + s2.cy);
    return FALSE;
}

// Brings an area given in page coordinates into view, first going to its page if switchPage asks
// for it. In two-page mode a page already showing is only made active. On FALSE, area.m_rect holds
// the part left after trimming, again in page coordinates.
BOOL CPubView::ShowPageArea(CBLayoutRect& area, BOOL switchPage)
{
    CBLayoutManager* layout = GetLayout();
    if (switchPage && layout) {
        const int number = layout->GetPageNumberById(area.m_pageId);
        if (!TwoPageMode()) {
            if (number != leftPageNumber) GoToPage(number, activeSide);
        } else if (area.m_pageId == leftPageId || area.m_pageId == rightPageId) {
            ActivatePageById(area.m_pageId);
        } else {
            GoToPage(number, activeSide);
        }
    }
    if (!(GetStyle() & (WS_HSCROLL | WS_VSCROLL))) return TRUE;
    // The left frame's corner is enough, because in the modes that scroll it's the one page
    // placed.
    const CPoint origin = leftFrame.viewRect.TopLeft();
    CRect rect = area.m_rect;
    rect.OffsetRect(origin.x, origin.y);
    if (ScrollToShowRect(rect)) return TRUE;
    rect.OffsetRect(-origin.x, -origin.y);
    area.m_rect = rect;
    return FALSE;
}

CRect CPubView::GetVisibleRect()
{
    CRect client;
    GetClientRect(&client);
    if (GetStyle() & (WS_HSCROLL | WS_VSCROLL)) {
        CBDrawDC dc(this);
        const CPoint scroll = GetScrollPosition();
        const CSize offset = dc.LogicalToDeviceSize(CSize(scroll.x, scroll.y));
        client.OffsetRect(offset.cx, offset.cy);
    }
    return client;
}

// ---- pages and points ----

int CPubView::PageAtPoint(int x, int y) const
{
    const CPoint p(x, y);
    if (leftPageNumber && leftFrame.deviceRect.PtInRect(p)) return leftPageNumber;
    if (TwoPageMode() && rightPageNumber && rightFrame.deviceRect.PtInRect(p)) return rightPageNumber;
    return 0;
}

// Turns point from client pixels into page coordinates in place, and leaves it as it was when it
// returns 0. At 15 units to the pixel, x = 300 is 4500; with scroll 600 and page origin 567 it
// becomes 4500 + 600 - 567 = 4533.
int CPubView::PointToPage(CPoint& point)
{
    const int number = PageAtPoint(point.x, point.y);
    if (!number) return 0;
    CBDrawDC dc(this);
    const CSize logical = dc.DeviceToLogicalSize(CSize(point.x, point.y));
    const CPoint scroll = GetScrollPosition();
    CPoint origin;
    GetPageOriginByNumber(number, origin);
    point = CPoint(logical.cx + scroll.x - origin.x, logical.cy + scroll.y - origin.y);
    return number;
}

// Unlike PointToPage, this takes points off the page as well, which then come out negative or
// beyond the page size. If the page isn't shown, out stays in view coordinates.
void CPubView::DeviceToPage(CPoint& out, DWORD pageId, CPoint point)
{
    CBDrawDC dc(this);
    DevicePointToLogical(out, point.x, point.y, &dc);
    CPoint origin;
    if (GetPageOrigin(pageId, origin)) out.Offset(-origin.x, -origin.y);
}

void CPubView::PagePointToDevice(CPoint& out, DWORD pageId, CPoint point)
{
    CPoint origin;
    GetPageOrigin(pageId, origin);
    CBDrawDC dc(this);
    LogicalPointToDevice(out, point.x + origin.x, point.y + origin.y, &dc);
}

CBLayoutObject* CPubView::ObjectAtPoint(int pageNumber, int x, int y)
{
    CPoint origin;
    CBLayoutManager* layout = GetLayout();
    if (!layout || pageNumber <= 0 || !GetPageOriginByNumber(pageNumber, origin)) return nullptr;
    CBDrawDC dc(this);
    const CSize logical = dc.DeviceToLogicalSize(CSize(x, y));
    const CPoint scroll = GetScrollPosition();
    const CPoint onPage(logical.cx - origin.x + scroll.x, logical.cy - origin.y + scroll.y);
    // The cast gives null for a hit that isn't a CBLayoutObject, so callers see that the same as
    // no hit.
    return dynamic_cast<CBLayoutObject*>(layout->FindObjectAtPoint(pageNumber, onPage));
}

// The left match is tested first and wins if both hold. The right one counts only in two-page
// mode. On FALSE out isn't written.
BOOL CPubView::FrameCorner(bool left, bool right, POINT& out) const
{
    if (left) {
        out = leftFrame.viewRect.TopLeft();
        return TRUE;
    }
    if (TwoPageMode() && right) {
        out = rightFrame.viewRect.TopLeft();
        return TRUE;
    }
    return FALSE;
}

BOOL CPubView::GetPageOriginByNumber(int number, CPoint& out) const
{
    return number > 0 && FrameCorner(number == leftPageNumber, number == rightPageNumber, out);
}

BOOL CPubView::OriginOf(DWORD pageId, POINT& out) const
{
    // Id 0 is refused before comparing, or it would match a side whose own id is 0.
    return pageId && FrameCorner(pageId == leftPageId, pageId == rightPageId, out);
}

BOOL CPubView::GetPageOrigin(DWORD pageId, POINT& origin)
{
    return OriginOf(pageId, origin);
}

// The result is the window's client area in the coordinates of the given page, not the page's
// place on the screen. It's empty if the page isn't shown.
void CPubView::GetPageScreenRect(CRect& out, DWORD pageId)
{
    CPoint origin;
    if (!GetPageOrigin(pageId, origin)) {
        out.SetRectEmpty();
        return;
    }
    CRect client;
    GetClientRect(&client);
    DeviceRectToPage(out, pageId, client);
}

BOOL CPubView::SetActiveSide(int side)
{
    if (side == activeSide) return FALSE;
    activeSide = side;
    Invalidate(TRUE);
    return TRUE;
}

BOOL CPubView::SetActivePageAtPoint(CPoint point)
{
    const int number = PageAtPoint(point.x, point.y);
    if (!number) return FALSE;
    if (!TwoPageMode()) return SetActiveSide(0);
    // The rectangle is tested besides the number, so the left side is still chosen when both sides
    // show the same page number.
    return SetActiveSide(number == rightPageNumber && rightFrame.deviceRect.PtInRect(point) ? 1 : 0);
}

void CPubView::ActivatePageById(DWORD pageId)
{
    if (!pageId) return;
    if (pageId == leftPageId)
        SetActiveSide(0);
    else if (TwoPageMode() && pageId == rightPageId)
        SetActiveSide(1);
}

BOOL CPubView::GetLeftPageDeviceRect(CRect& out, CBDrawDC* dc)
{
    // The view rectangle is empty until PlacePages has run, and out is then left alone. With a
    // rectangle but no page number, out is filled although the answer is FALSE.
    if (leftFrame.viewRect.IsRectEmpty()) return FALSE;
    const CRect& r = leftFrame.viewRect;
    LogicalRectToDevice(out, r.left, r.top, r.right, r.bottom, dc);
    return leftPageNumber != 0;
}

BOOL CPubView::GetRightPageDeviceRect(CRect& out, CBDrawDC* dc)
{
    if (rightFrame.viewRect.IsRectEmpty()) return FALSE;
    const CRect& r = rightFrame.viewRect;
    LogicalRectToDevice(out, r.left, r.top, r.right, r.bottom, dc);
    return TwoPageMode() && rightPageNumber != 0;
}

void CPubView::LogicalRectToDevice(CRect& out, LONG left, LONG top, LONG right, LONG bottom, CBDrawDC* dc)
{
    const CPoint scroll = GetScrollPosition();
    const CSize corner = dc->LogicalToDeviceSize(CSize(left - scroll.x, top - scroll.y));
    // The size is converted apart from the corner, so rounding can't make the width or height
    // change by a pixel as the view scrolls.
    const CSize size = dc->LogicalToDeviceSize(CSize(right - left, bottom - top));
    out = CRect(corner.cx, corner.cy, corner.cx + size.cx, corner.cy + size.cy);
}

void CPubView::LogicalPointToDevice(CPoint& out, LONG x, LONG y, CBDrawDC* dc)
{
    const CPoint scroll = GetScrollPosition();
    const CSize p = dc->LogicalToDeviceSize(CSize(x - scroll.x, y - scroll.y));
    out = CPoint(p.cx, p.cy);
}

void CPubView::DeviceRectToLogical(CRect& out, LONG left, LONG top, LONG right, LONG bottom, CBDrawDC* dc)
{
    const CPoint scroll = GetScrollPosition();
    const CSize corner = dc->DeviceToLogicalSize(CSize(left, top));
    const CSize size = dc->DeviceToLogicalSize(CSize(right - left, bottom - top));
    out = CRect(
        corner.cx + scroll.x, corner.cy + scroll.y, corner.cx + scroll.x + size.cx, corner.cy + scroll.y + size.cy);
}

void CPubView::DevicePointToLogical(CPoint& out, LONG x, LONG y, CBDrawDC* dc)
{
    const CPoint scroll = GetScrollPosition();
    const CSize p = dc->DeviceToLogicalSize(CSize(x, y));
    out = CPoint(p.cx + scroll.x, p.cy + scroll.y);
}

void CPubView::DeviceRectToPage(CRect& out, DWORD pageId, const CRect& deviceRect)
{
    CBDrawDC dc(this);
    DeviceRectToLogical(out, deviceRect.left, deviceRect.top, deviceRect.right, deviceRect.bottom, &dc);
    CPoint origin;
    if (GetPageOrigin(pageId, origin)) out.OffsetRect(-origin.x, -origin.y);
}

BOOL CPubView::InvalidatePageRect(DWORD pageId, LONG left, LONG top, LONG right, LONG bottom)
{
    CPoint origin;
    if (!m_hWnd || !GetPageOrigin(pageId, origin)) return FALSE;
    CBDrawDC dc(this);
    CRect device;
    LogicalRectToDevice(device, left + origin.x, top + origin.y, right + origin.x, bottom + origin.y, &dc);
    // The edges may come in swapped; they're put in order because InvalidateRect would treat such
    // a rectangle as empty.
    device.NormalizeRect();
    ::InvalidateRect(m_hWnd, &device, FALSE);
    return TRUE;
}

BOOL CPubView::InvalidateLayoutRect(const CBLayoutRect& rect)
{
    return InvalidatePageRect(rect.m_pageId, rect.m_rect.left, rect.m_rect.top, rect.m_rect.right, rect.m_rect.bottom);
}

void CPubView::InvalidateLeftPage()
{
    if (m_hWnd) ::InvalidateRect(m_hWnd, &leftFrame.deviceRect, TRUE);
}

void CPubView::InvalidateRightPage()
{
    if (m_hWnd) ::InvalidateRect(m_hWnd, &rightFrame.deviceRect, TRUE);
}

// The bounds stay in the coordinates GetBounds uses, with room for the selection handles added
// while the selection tool is active. That room is a fixed number of pixels, so it's converted at
// the current zoom.
void CPubView::GetObjectUpdateRect(CRect& out, CBLayoutObject* object)
{
    out.SetRectEmpty();
    if (!object || !object->GetBounds(out)) return;
    if (currentTool && currentTool->GetToolKind() == toolSelection && m_hWnd) {
        CBDrawDC dc(this);
        // The tracker's handles stand 6 pixels out, its magenta frame one more.
        const CSize handles = dc.DeviceToLogicalSize(CSize(8, 8));
        out.InflateRect(handles.cx, handles.cy);
    }
}

void CPubView::GetViewCenterOnPage(CPoint& out)
{
    const CSize page = PageSizeOf(GetLayout());
    // In the modes that fit whole pages the middle of the page is the answer. Otherwise it's the
    // middle of the window relative to the left frame, which can lie off the page.
    if (displayMode <= 3) {
        out = CPoint(page.cx / 2, page.cy / 2);
        return;
    }
    CRect client;
    GetClientRect(&client);
    CBDrawDC dc(this);
    DevicePointToLogical(out, client.Width() / 2, client.Height() / 2, &dc);
    out.Offset(-leftFrame.viewRect.left, -leftFrame.viewRect.top);
}

// Tells whether the object's page is showing, not whether the object itself is within the scrolled
// part.
BOOL CPubView::IsObjectOnShownPage(DWORD objectId)
{
    CBLayoutManager* layout = GetLayout();
    auto* object = layout ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(objectId)) : nullptr;
    if (!object) return FALSE;
    const DWORD page = object->GetPageId();
    return page && (page == leftPageId || (TwoPageMode() && page == rightPageId));
}

void CPubView::SetTextEditing(BOOL on)
{
    if (on == textEditing) return;
    // Set before RecalcLayout, whose ComputeExtent reads it to enlarge the scroll area. Switching
    // off only clears the flag; extent keeps its size until it's next computed.
    textEditing = on;
    if (on) {
        SetDisplayMode(4);
        RecalcLayout();
        Invalidate(FALSE);
    }
}

// ---- guides ----

CBPage* CPubView::ShownPage(DWORD pageId, CPoint* origin) const
{
    CPoint o;
    CBLayoutManager* layout = GetLayout();
    if (!layout || !OriginOf(pageId, o)) return nullptr;
    if (origin) *origin = o;
    return layout->FindPageById(pageId);
}

CBPage* CPubView::ActivePage() const
{
    CBLayoutManager* layout = GetLayout();
    const DWORD id = TwoPageMode() && activeSide == 1 ? rightPageId : leftPageId;
    return layout && id ? layout->FindPageById(id) : nullptr;
}

// Client pixel position of a guide: y if across, x otherwise. Guides are stored relative to the
// page in logical units, so the page origin is added first. A page not shown gives 0, which can't
// be told from a guide at pixel 0.
int CPubView::GuideAt(DWORD pageId, bool across)
{
    CPoint origin;
    CBPage* page = ShownPage(pageId, &origin);
    if (!page) return 0;
    CBDrawDC dc(this);
    const CPoint guide(origin.x + page->m_vGuide, origin.y + page->m_hGuide);
    CPoint device;
    LogicalPointToDevice(device, across ? 0 : guide.x, across ? guide.y : 0, &dc);
    return across ? device.y : device.x;
}

int CPubView::GetHorizontalGuideY(DWORD pageId)
{
    return GuideAt(pageId, true);
}

int CPubView::GetVerticalGuideX(DWORD pageId)
{
    return GuideAt(pageId, false);
}

BOOL CPubView::GuideBand(CRect& out, DWORD pageId, bool across)
{
    CBPage* page = ShownPage(pageId);
    // In m_guideMode bit 1 turns on the horizontal guide and bit 2 the vertical one. A guide
    // that's off has no band, so callers invalidate nothing for it.
    if (!page || !(page->m_guideMode & (across ? 1 : 2))) return FALSE;
    const CRect& frame = pageId == leftPageId ? leftFrame.deviceRect : rightFrame.deviceRect;
    const int at = GuideAt(pageId, across);
    out = across ? CRect(frame.left, at, frame.right, at + 1) : CRect(at, frame.top, at + 1, frame.bottom);
    return TRUE;
}

BOOL CPubView::GetHorizontalGuideRect(CRect& out, DWORD pageId)
{
    return GuideBand(out, pageId, true);
}

BOOL CPubView::GetVerticalGuideRect(CRect& out, DWORD pageId)
{
    return GuideBand(out, pageId, false);
}

// Edges are numbered 0 top, 1 left, 2 bottom, and right for any other value. Each strip is one
// pixel thick and lies inside the margin rectangle.
BOOL CPubView::GetMarginEdgeRect(int edge, CRect& out, DWORD pageId)
{
    CPoint origin;
    CBPage* page = ShownPage(pageId, &origin);
    if (!page) return FALSE;
    CRect margins = page->GetMarginRect();
    margins.OffsetRect(origin.x, origin.y);
    CBDrawDC dc(this);
    CRect d;
    LogicalRectToDevice(d, margins.left, margins.top, margins.right, margins.bottom, &dc);
    switch (edge) {
        case 0: out = CRect(d.left, d.top, d.right, d.top + 1); break;
        case 1: out = CRect(d.left, d.top, d.left + 1, d.bottom); break;
        case 2: out = CRect(d.left, d.bottom - 1, d.right, d.bottom); break;
        default: out = CRect(d.right - 1, d.top, d.right, d.bottom); break;
    }
    return TRUE;
}

void CPubView::MoveGuide(int at, DWORD pageId, bool across)
{
    CPoint origin;
    CBPage* page = ShownPage(pageId, &origin);
    if (!page) return;
    CRect band;
    // The old band is invalidated before the stored position changes and the new one after it,
    // since GuideBand works from the stored position. Turned round, the old line would stay on the
    // screen.
    if (GuideBand(band, pageId, across)) ::InvalidateRect(m_hWnd, &band, TRUE);
    CBDrawDC dc(this);
    CPoint logical;
    DevicePointToLogical(logical, across ? 0 : at, across ? at : 0, &dc);
    if (across)
        page->m_hGuide = logical.y - origin.y;
    else
        page->m_vGuide = logical.x - origin.x;
    if (GuideBand(band, pageId, across)) ::InvalidateRect(m_hWnd, &band, TRUE);
}

void CPubView::SetHorizontalGuide(int y, DWORD pageId)
{
    MoveGuide(y, pageId, true);
}

void CPubView::SetVerticalGuide(int x, DWORD pageId)
{
    MoveGuide(x, pageId, false);
}

void CPubView::InvalidateGuides(DWORD pageId)
{
    CRect band;
    for (bool across : {true, false})
        if (GuideBand(band, pageId, across)) ::InvalidateRect(m_hWnd, &band, TRUE);
}

void CPubView::SetPageGuideFlags(DWORD flags, DWORD pageId)
{
    CBLayoutManager* layout = GetLayout();
    // Looked up in the layout, not with ShownPage, so the flags of a page not showing can be set
    // too; InvalidateGuides then finds no band for it.
    CBPage* page = layout ? layout->FindPageById(pageId) : nullptr;
    if (!page) return;
    // A guide switched on or off shows or goes across the whole page at once.
    InvalidateGuides(pageId);
    page->m_guideMode = flags;
    InvalidateGuides(pageId);
}

// Returns the same bits as m_guideMode: 1 for the horizontal guide, 2 for the vertical, 3 where
// both are hit. Up to two pixels off still counts, so a guide at y = 100 is hit from 98 to 102.
int CPubView::HitTestGuides(int x, int y, DWORD pageId)
{
    if (pageId == 0 || !showGuides) return 0;
    CBPage* page = ShownPage(pageId);
    if (!page) return 0;
    int hit = 0;
    if ((page->m_guideMode & 1) && std::abs(y - GetHorizontalGuideY(pageId)) < 3) hit |= 1;
    if ((page->m_guideMode & 2) && std::abs(x - GetVerticalGuideX(pageId)) < 3) hit |= 2;
    return hit;
}
