// Page outlines and shadows, and the view's background region.

#include "pagora/app/PageFrame.h"

#include "pagora/art/DrawDC.h"

namespace {

// The depth is in page units, so the shadow grows and shrinks with the zoom just as the page does.
constexpr LONG kShadowDepth = 180;  // twips
constexpr COLORREF kShadowGrey = 0x808080;
constexpr COLORREF kActiveLine = 0xFFFF00;  // cyan

CSize OnePixel(CDC* dc)
{
    // One device pixel in logical units, at 0.1 pixel per twip about 10 twips. The floor of 1
    // matters when a pixel is smaller than a unit: the converted size would be 0, and insets built
    // from it would collapse onto each other.
    CSize one(1, 1);
    dc->DPtoLP(&one);
    return CSize(std::max<LONG>(1, one.cx), std::max<LONG>(1, one.cy));
}

// The window origin moved to the page's corner while it lives.
class PageOrigin {
public:
    PageOrigin(CDC* dc, const CRect& page) : dc_(dc), old_(dc->GetWindowOrg())
    {
        // Moves the origin so that logical (0, 0) falls on the page's corner. With an old origin
        // of 100 and page.left 1440 the new origin is -1340, so x = 0 lies 1340 units from the
        // origin, exactly where 1440 lay before.
        dc->SetWindowOrg(old_.x - page.left, old_.y - page.top);
    }
    ~PageOrigin() { dc_->SetWindowOrg(old_); }

private:
    CDC* dc_;
    CPoint old_;
};

// Runs `draw(clip, width, height)` with the window origin on the page's
// corner, `clip` the clip box in the page's coordinates; nothing without a DC,
// a page or a clip box.
template <class Draw>
void OnPage(CDC* dc, const CRect& page, Draw draw)
{
    if (!dc || page.IsRectNull()) return;
    // The origin must move before the clip box is read, since GetClipBox answers in the
    // coordinates then in force. The destructor puts the origin back on the early return as well.
    PageOrigin origin(dc, page);
    CRect clip;
    if (dc->GetClipBox(&clip) == ERROR) return;
    draw(clip, page.Width(), page.Height());
}

}  // namespace

void CBPageFrame::Draw(CBDrawDC* dc) const
{
    // The shadow goes first: its strips start right at the page's right and bottom edges, and
    // drawn later they would cover part of the outline there.
    DrawShadow(dc);
    DrawOutline(dc, FALSE);
}

const CRect& CBPageFrame::UpdateDeviceRect(CBDrawDC* dc)
{
    CPoint corner = viewRect.TopLeft();
    dc->LPtoDP(&corner);
    // Taking the size by itself keeps the device width and height independent of how the corner
    // was rounded.
    const CSize size = dc->LogicalToDeviceSize(viewRect.Size());
    deviceRect = CRect(corner.x, corner.y, corner.x + size.cx, corner.y + size.cy);
    return deviceRect;
}

void CBPageFrame::DrawOutline(CDC* dc, BOOL current) const
{
    OnPage(dc, viewRect, [&](const CRect& clip, LONG w, LONG h) {
        const CSize p = OnePixel(dc);
        const int ring = current ? 2 : 1;
        // The area the lines leave free: one pixel in from each edge, or two for the current page.
        // For w = 12240 and 10-twip pixels the current page's runs from x = 20 to 12220.
        const CRect inside(ring * p.cx, ring * p.cy, w - ring * p.cx, h - ring * p.cy);
        if (clip.left > inside.left && clip.top > inside.top && clip.right < inside.right &&
            clip.bottom < inside.bottom)
            return;  // the paint lies wholly inside the page
        auto outline = [&](LONG inset, COLORREF color) {
            CPen pen;
            pen.CreatePen(PS_SOLID, int(p.cx), color);
            CPen* old = dc->SelectObject(&pen);
            dc->MoveTo(inset, inset);
            dc->LineTo(inset, h - inset);
            dc->LineTo(w - inset, h - inset);
            dc->LineTo(w - inset, inset);
            dc->LineTo(inset, inset);
            // The old pen has to return to the DC before `pen` is destroyed, because GDI does not
            // delete an object that is still selected.
            dc->SelectObject(old);
        };
        outline(0, 0);
        if (current) outline(p.cx, kActiveLine);
    });
}

void CBPageFrame::DrawShadow(CDC* dc) const
{
    OnPage(dc, viewRect, [&](const CRect& clip, LONG w, LONG h) {
        // A right and a bottom strip, each starting one shadow depth in from the page's corner, so
        // the shadow looks offset. They overlap in the bottom right corner, which is harmless with
        // one solid colour.
        for (const CRect& strip : {CRect(w, kShadowDepth, w + kShadowDepth, h + kShadowDepth),
                                   CRect(kShadowDepth, h, w + kShadowDepth, h + kShadowDepth)}) {
            CRect part;
            if (part.IntersectRect(strip, clip)) dc->FillSolidRect(&part, kShadowGrey);
        }
    });
}

CBViewBackground::CBViewBackground()
{
    // The size is a placeholder. SetRectRgn and CombineRgn change an existing region and do not
    // create one, so the handle has to exist before SetVisibleArea.
    region.CreateRectRgn(0, 0, 2, 2);
}

// Starts each round of background painting: it resets the region, and ExcludeRect and Fill then
// rely on the divisor chosen here.
void CBViewBackground::SetVisibleArea(CDC* dc, const CRect& client)
{
    const CSize window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
    const CPoint origin = dc->GetWindowOrg();
    // The product is taken in 64 bits because client pixels times a large window extent can pass
    // 32 bits. 800 pixels at window 1440 and viewport 96 give 12000 units.
    auto toLogical = [](LONG v, LONG w, LONG vp) { return vp == 0 ? v : LONG(static_cast<long long>(v) * w / vp); };
    CRect r(toLogical(client.left, window.cx, viewport.cx) + origin.x,
            toLogical(client.top, window.cy, viewport.cy) + origin.y,
            toLogical(client.right, window.cx, viewport.cx) + origin.x,
            toLogical(client.bottom, window.cy, viewport.cy) + origin.y);
    // Finds the smallest divisor that brings both sides to 32767 or less. A width of 70000 gives
    // 35000 at 2, still too large, and 23333 at 3. The height goes on from the divisor the width
    // needed.
    divisor = 1;
    while (r.Width() / divisor > 32767) ++divisor;
    while (r.Height() / divisor > 32767) ++divisor;
    area = CRect(r.left / divisor, r.top / divisor, r.right / divisor, r.bottom / divisor);
    ::SetRectRgn(region, area.left, area.top, area.right, area.bottom);
}

void CBViewBackground::ExcludeRect(const CRect& rect)
{
    CRgn page;
    // The page is scaled by the region's divisor and cut down to the region first. XOR then
    // removes just that common part; without the AND, a page reaching outside the visible area
    // would add its outer part.
    page.CreateRectRgn(rect.left / divisor, rect.top / divisor, rect.right / divisor, rect.bottom / divisor);
    ::CombineRgn(page, page, region, RGN_AND);
    ::CombineRgn(region, region, page, RGN_XOR);
}

void CBViewBackground::Fill(CDC* dc)
{
    const CSize window = dc->GetWindowExt();
    const CPoint origin = dc->GetWindowOrg();
    // The region is in units `divisor` times larger, so window extent and origin shrink by the
    // same factor and the fill lands on the same pixels. Both are put back afterwards.
    dc->SetWindowExt(window.cx / divisor, window.cy / divisor);
    dc->SetWindowOrg(origin.x / divisor, origin.y / divisor);
    CBrush brush;
    brush.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    ::FillRgn(dc->m_hDC, region, brush);
    dc->SetWindowOrg(origin);
    dc->SetWindowExt(window);
}
