// Drawing a page: its background (the live area no opaque object covers),
// the guides on the screen, and its objects from the bottom up.

#include "pagora/art/DrawDC.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"

namespace {

// Draw takes the area to paint from the clip box, fills the background, adds the guides on the
// screen and then draws the objects that meet the area, so later layers cover earlier ones. The
// background depends on the device: printing fills the live area, an offscreen draw the whole
// page, and the screen the parts left free in m_region plus the band outside the margins. On the
// screen, a slab being edited is cut out of the clipping while the objects are drawn.
constexpr COLORREF kGuideColor = 0xf0f000;

bool Meet(const CRect& a, const CRect& b)
{
    CRect both;
    return both.IntersectRect(a, b) != FALSE;
}

}  // namespace

void CBPage::Draw(CBDrawDC* dc, UINT flags)
{
    CRect clip;
    const int clipKind = dc->GetClipBox(&clip);
    if (clipKind == ERROR) return;
    const bool emptyClip = clipKind == NULLREGION || clip.IsRectEmpty();
    // When printing or drawing offscreen, an empty clip box stands for the whole page; on the
    // screen it ends the drawing after the background.
    const CRect area = emptyClip ? m_pageRect : clip;
    DrawBackground(dc, area, flags);
    const bool onScreen = !dc->IsPrinting() && !dc->IsOffscreen();
    if (onScreen && emptyClip) return;
    if (onScreen && (flags & (pageDrawGuides | pageDrawGuidesToo))) {
        const CSize pixel = dc->DeviceToLogicalSize(CSize(1, 1));
        // One device pixel in logical units, but at least 1, so the line keeps a thickness when a
        // pixel converts to 0.
        const LONG thick = std::max<LONG>(1, pixel.cy);
        // Mode 1 shows the horizontal guide, 2 the vertical and 3 both. A guide lying exactly on
        // the page edge is not drawn; the frame below appears in any mode.
        if ((m_guideMode == 1 || m_guideMode == 3) && m_hGuide > m_pageRect.top && m_hGuide < m_pageRect.bottom)
            dc->DrawHorzRule(m_pageRect.left, m_hGuide, m_pageRect.right, m_hGuide, thick, kGuideColor);
        if ((m_guideMode == 2 || m_guideMode == 3) && m_vGuide > m_pageRect.left && m_vGuide < m_pageRect.right)
            dc->DrawVertRule(
                m_vGuide, m_pageRect.top, m_vGuide, m_pageRect.bottom, std::max<LONG>(1, pixel.cx), kGuideColor);
        dc->DrawFrame(m_guideRect.left, m_guideRect.top, m_guideRect.right, m_guideRect.bottom, thick, kGuideColor);
    }
    // Narrowed within the paint's clipping, never widened past it: the
    // objects outside it were not erased and would be drawn over themselves.
    int saved = 0;
    if (onScreen) {
        for (CBTextSlab* slab : TextSlabs()) {
            if (!slab->IsEditing()) continue;
            CRect bounds;
            slab->GetBounds(bounds);
            CRect inside;
            inside.IntersectRect(clip, bounds);
            // Returning here is possible because the DC has not been saved yet.
            if (inside == clip) return;  // the text tool draws all there is
            // Clip regions are in device units, so the page rectangle is converted before the
            // edited slab's device region is subtracted.
            CRect page = m_pageRect;
            dc->LPtoDP(&page);
            CRgn visible, edited;
            visible.CreateRectRgn(page.left, page.top, page.right, page.bottom);
            if (slab->CreateDeviceRegion(edited, dc)) ::CombineRgn(visible, visible, edited, RGN_DIFF);
            // Saved before the clipping is narrowed, so that RestoreDC can bring the old clipping
            // back; 0 means there is nothing to restore.
            saved = dc->SaveDC();
            ::ExtSelectClipRgn(dc->m_hDC, visible, RGN_AND);
            break;
        }
    }
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        auto* child = static_cast<CBObject*>(m_children.GetNext(p));
        if (!child->IsKind(kindLayoutObject)) continue;
        auto* object = static_cast<CBLayoutObject*>(child);
        CRect bounds;
        if (!object->GetBounds(bounds) || !Meet(bounds, area)) continue;
        object->Draw(dc);
        // Drawn straight after its slab, so that objects higher up cover the frame guide too.
        if (flags & pageDrawFrameGuides)
            if (auto* slab = dynamic_cast<CBTextSlab*>(object); slab && !slab->m_frameOn) slab->DrawFrameGuide(dc);
    }
    if (saved) dc->RestoreDC(saved);
}

void CBPage::DrawBackground(CBDrawDC* dc, const CRect& area, UINT flags)
{
    dc->SetBkColor(m_background);
    if (dc->IsPrinting()) {
        dc->FillSolidRect(m_marginRect.left, m_marginRect.top, m_marginRect.right, m_marginRect.bottom, m_background);
        return;
    }
    if (dc->IsOffscreen()) {
        dc->FillSolidRect(m_pageRect.left, m_pageRect.top, m_pageRect.right, m_pageRect.bottom, m_background);
        return;
    }
    // A page fresh from loading has no region yet, so it is built on first use.
    if (!m_region.m_hObject) BuildRegion();
    if (!Meet(area, m_pageRect)) return;
    if (::RectInRegion(m_region, &area)) {
        HBRUSH brush = ::CreateSolidBrush(m_background);
        ::FillRgn(*dc, m_region, brush);
        ::DeleteObject(brush);
    }
    if (m_marginRect != m_pageRect) {
        // The band is the page minus the live area. It is filled whole, including under objects
        // that reach into it, which are drawn afterwards.
        HRGN band = ::CreateRectRgn(m_pageRect.left, m_pageRect.top, m_pageRect.right, m_pageRect.bottom);
        HRGN live = ::CreateRectRgn(m_marginRect.left, m_marginRect.top, m_marginRect.right, m_marginRect.bottom);
        ::CombineRgn(band, band, live, RGN_DIFF);
        HBRUSH brush = ::CreateSolidBrush(m_background);
        ::FillRgn(*dc, band, brush);
        ::DeleteObject(brush);
        ::DeleteObject(live);
        ::DeleteObject(band);
        if (flags & pageDrawMargins) {
            const CSize pixel = dc->DeviceToLogicalSize(CSize(1, 1));
            HPEN pen = ::CreatePen(PS_DASH, 1, 0);
            HGDIOBJ old = ::SelectObject(*dc, pen);
            // Without the null brush, Rectangle would fill the live area. The outline is pushed
            // out by a pixel so that it runs in the band, and the old objects are selected back
            // before the pen is deleted.
            HGDIOBJ oldBrush = ::SelectObject(*dc, ::GetStockObject(NULL_BRUSH));
            ::Rectangle(*dc,
                        m_marginRect.left - pixel.cx,
                        m_marginRect.top - pixel.cy,
                        m_marginRect.right + pixel.cx,
                        m_marginRect.bottom + pixel.cy);
            ::SelectObject(*dc, oldBrush);
            ::SelectObject(*dc, old);
            ::DeleteObject(pen);
        }
    }
}
