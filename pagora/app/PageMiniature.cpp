// Page miniatures and the page-preview control.

#include "pagora/app/PageMiniature.h"

#include "pagora/art/DrawDC.h"
#include "pagora/text/Page.h"
#include "platform/win/Resources.h"

#include <cmath>
#include <cstdio>

void RegisterPageMiniatureStrings()
{
    // CaptionText loads this string by the same id and uses it as a printf format with one int, so
    // a replacement text must keep exactly one %d.
    RegisterStrings({{IDS_PAGE_CAPTION, "Page %d"}});
}

namespace {

// Truncation of a quotient that is whole on paper, kept whole in floating point.
LONG Whole(double v)
{
    // A quotient such as 17279.9999999999 would truncate to 17279. The nudge, made away from zero
    // for either sign, turns it into 17280.
    return LONG(std::trunc(v + (v >= 0 ? 1e-9 : -1e-9)));
}

CString CaptionText(int number)
{
    char format[32] = "Page %d";
    ::LoadString(::GetModuleHandle(nullptr), IDS_PAGE_CAPTION, format, sizeof format);
    char text[48];
    std::snprintf(text, sizeof text, format, number);
    return CString(text);
}

}  // namespace

// ---- CBPageMiniature ----

BOOL CBPageMiniature::GetPage(int pageNumber, CBPage*& page)
{
    return ownLayout.FindPageByNumber(pageNumber, page) && page;
}

void CBPageMiniature::Draw(int pageNumber, CBDrawDC* dc, int placement, UINT flags)
{
    DrawPage(pageNumber, dc, placement, flags);
}

CRect CBPageMiniature::PlacementIn(LONG w, LONG h, int W, int H, double* scaleOut)
{
    // The 1440 added to each side leaves at least 720 twips around the page, half an inch. A 12240
    // x 15840 page in 100 x 120 pixels gives min(100 / 13680, 120 / 17280) = 1 / 144. The area is
    // then 14400 x 17280 twips, and the page lies at left 1080, top 720.
    const double s = std::min(double(W) / (w + 1440), double(H) / (h + 1440));
    if (scaleOut) *scaleOut = s;
    // A device area without width or height gives no usable scale. It has already been passed out,
    // so the caller can test it, and the divisions below are avoided.
    if (s <= 0) return CRect();
    const LONG areaWidth = Whole(W / s), areaHeight = Whole(H / s);
    const LONG left = (areaWidth - w) / 2, top = (areaHeight - h) / 2;
    return CRect(left, top, left + w, top + h);
}

// Placement numbers differ between mapping and drawing: the rectangle set here with 1 is the one
// DrawPage draws with 0. When the scale is not positive, the placements and the zoom keep their
// earlier values.
void CBPageMiniature::SetMapping(LONG w, LONG h, int W, int H, CBDrawDC* dc, int placement)
{
    deviceRect = CRect(0, 0, W, H);
    const CRect placed = PlacementIn(w, h, W, H, &scale);
    if (scale <= 0) return;
    (placement == 2 ? secondPlacement : firstPlacement) = placed;
    // Pixels per twip times 1440 is pixels per inch, and the zoom is its ratio to the DC's own. A
    // scale of 1 / 144 is 10 pixels per inch, at 96 a zoom of about 0.104.
    zoom = scale / dc->GetPixelsPerInch() * 1440.0;
}

void CBPageMiniature::DrawPage(int pageNumber, CBDrawDC* dc, int placement, UINT flags)
{
    CBPage* page = nullptr;
    if (GetPage(pageNumber, page) && page) DrawPageObject(page, dc, placement, flags);
}

void CBPageMiniature::DrawPageObject(CBPage* page, CBDrawDC* dc, int placement, UINT flags)
{
    if (!page) return;
    dc->SetZoom(zoom);
    const CPoint origin = dc->GetWindowOrg();
    CBPageFrame frame;
    frame.viewRect = placement == 0 ? firstPlacement : secondPlacement;
    frame.UpdateDeviceRect(dc);
    frame.DrawShadow(dc);
    // Only the page's content needs the origin moved here. DrawShadow and DrawOutline move it
    // themselves from viewRect, so it is restored before the outline, which comes last to stay on
    // top of the content.
    dc->SetWindowOrg(origin.x - frame.viewRect.left, origin.y - frame.viewRect.top);
    page->Draw(dc, flags);
    dc->SetWindowOrg(origin);
    frame.DrawOutline(dc, FALSE);
}

void CBPageMiniature::LayoutToDeviceRect(CRect& out, const CRect& r, int placement) const
{
    const CRect& p = placement == 0 ? firstPlacement : secondPlacement;
    // With scale 1 / 144, p.left 1080 and r.left 400, 1480 twips make 10 pixels, less 3 is 7. A
    // width of 800 makes 5 pixels, plus 6 is 11, so the result spans 7 to 18.
    const LONG x = LONG((p.left + r.left) * scale) - 3;
    const LONG y = LONG((p.top + r.top) * scale) - 3;
    const CRect covered(x, y, x + LONG(r.Width() * scale) + 6, y + LONG(r.Height() * scale) + 6);
    out.IntersectRect(covered, deviceRect);
}

// ---- CBPagePreview ----

BOOL CBPagePreview::GetPage(int pageNumber, CBPage*& page)
{
    // This override makes the inherited Draw take its pages from the layout handed in instead of
    // ownLayout.
    page = layout ? layout->FindPageByNumberPtr(pageNumber) : nullptr;
    return page != nullptr;
}

BOOL CBPagePreview::SetPageFormat(CBLayoutManager* shown, WORD format)
{
    // The pointer is kept and never deleted here, so the layout must outlive its use by the
    // control. Null is allowed and makes Paint show the plain background or the control's bitmap.
    layout = shown;
    pageFormat = format;
    needsMapping = TRUE;
    if (m_hWnd) Invalidate(TRUE);
    return TRUE;
}

void CBPagePreview::ClearLayout()
{
    // Empties the control's own layout; `layout`, if it points elsewhere, is not touched.
    ownLayout.DeleteAll();
    ownLayout.m_marginRect = CRect();
}

void CBPagePreview::UpdateMapping(CBDrawDC* dc)
{
    CRect rect;
    GetClientRect(&rect);
    CBPage* first = layout->FindPageByNumberPtr(1);
    // The two-page bit has no effect on a layout with a single page, which then gets the whole
    // control.
    const bool two = (pageFormat & 1) && layout->GetPageCount() > 1;
    if (two) {
        if (pageFormat & 2)
            rect.bottom = rect.bottom + (rect.top - rect.bottom) / 2;
        else
            rect.right = rect.right + (rect.left - rect.right) / 2;
    }
    captionHeight = 0;
    if (pageFormat & 4) {
        auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        HGDIOBJ old = font ? ::SelectObject(dc->m_hDC, font) : nullptr;
        SIZE size{};
        ::GetTextExtentPoint32(dc->m_hDC, "Page 2", 6, &size);
        if (old) ::SelectObject(dc->m_hDC, old);
        // The text's height plus the 5 pixels that DrawPageCaption leaves above it. It is taken
        // off after the halving, so with two pages each half keeps room for its own caption.
        captionHeight = size.cy + 5;
        rect.bottom -= captionHeight;
    }
    if (!first) return;
    LONG w = 0, h = 0;
    first->GetPageSize(&w, &h);
    SetMapping(w, h, rect.right, rect.bottom, dc, 1);
    if (two && scale > 0) {
        // The second page is the first one shifted by the first's far edge, so the first's margin
        // repeats between them. A placement from 1080 to 13320 puts the second at 14400. Stacked
        // pages add the caption's height, turned from pixels into twips.
        secondPlacement = firstPlacement;
        if (pageFormat & 2)
            secondPlacement.OffsetRect(0, LONG(captionHeight / scale + firstPlacement.bottom));
        else
            secondPlacement.OffsetRect(firstPlacement.right, 0);
    }
}

// Centred under the page, 5 pixels below it, in the window's font at its
// own size (the caption is written in pixels, not in the page's twips).
void CBPagePreview::DrawPageCaption(CBDrawDC* dc, const CRect& placement, int number)
{
    const CString text = CaptionText(number);
    // The saved state covers mapping mode, origins, font and background mode, so one RestoreDC
    // returns the DC to the page's mapping for the next page.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (font) ::SelectObject(dc->m_hDC, font);
    SIZE size{};
    ::GetTextExtentPoint32(dc->m_hDC, text, int(text.GetLength()), &size);
    // The placement is in twips, so it is scaled to pixels first. Left 1080 and width 12240 at 1 /
    // 144 give a centre of 50, and a text 31 pixels wide starts at 34.
    const int x = int(placement.left * scale + (placement.Width() * scale) * 0.5 - size.cx * 0.5);
    const int y = int(placement.bottom * scale) + 5;
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(x, y, text);
    dc->RestoreDC(saved);
}

LRESULT CBPagePreview::Paint()
{
    // This must come before CPaintDC, whose BeginPaint validates the update region and would leave
    // the static control's own painting nothing to draw.
    if (!layout && GetBitmap()) return Default();
    CPaintDC paint(this);
    const CRect update = paint.m_ps.rcPaint;
    if (!layout) {
        paint.FillSolidRect(&update, ::GetSysColor(COLOR_WINDOW));
        return 1;
    }
    CBDrawDC dc(&paint);
    if (needsMapping) {
        UpdateMapping(&dc);
        needsMapping = FALSE;
    }
    // Returning here is fine for the window: CPaintDC has already validated the area, so WM_PAINT
    // does not keep coming back.
    if (scale <= 0) return 1;
    dc.SetZoom(zoom);
    const bool two = (pageFormat & 1) && layout->GetPageCount() > 1;
    // With the pages cut out of the clip, the background fill does not touch them, which avoids
    // flicker.
    dc.ExcludeClipRect(&firstPlacement);
    if (two) dc.ExcludeClipRect(&secondPlacement);
    // The DC is zoomed to twips by now, while the update rectangle is in pixels.
    const CRect twips(
        LONG(update.left / scale), LONG(update.top / scale), LONG(update.right / scale), LONG(update.bottom / scale));
    dc.CDC::FillSolidRect(&twips, ::GetSysColor(COLOR_WINDOW));
    // Lifts the exclusion, which would otherwise hide the pages themselves. The clip set next is
    // in device pixels, as clip regions are, so the update rectangle is used unscaled.
    dc.SelectClipRgn(nullptr);
    CRgn clip;
    clip.CreateRectRgn(update.left, update.top, update.right, update.bottom);
    dc.SelectClipRgn(&clip);
    const UINT flags = (pageFormat & 8) ? 8 : 14;
    Draw(1, &dc, 0, flags);
    if (pageFormat & 4) DrawPageCaption(&dc, firstPlacement, 1);
    if (two) {
        Draw(2, &dc, 1, flags);
        if (pageFormat & 4) DrawPageCaption(&dc, secondPlacement, 2);
    }
    return 1;
}

LRESULT CBPagePreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) return Paint();
    return CStatic::WindowProc(message, wParam, lParam);
}
