// The ruler bars along the top and the left of the main frame: placing the
// page rulers over the pages the view shows, painting them and the bars'
// shading.

#include "pagora/app/RulerBars.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"
#include "pagora/app/RulerScale.h"
#include "pagora/art/DrawDC.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/win/Resources.h"

#include <algorithm>

namespace {

constexpr int kCaptionStrip = 5;    // rows (columns) of the active-caption colour
constexpr int kGradientBands = 30;  // the gradient's greys, one per row (column) from 4 on
constexpr int kGradientStart = 4;

bool MetricUnits()
{
    return UnitsPreference() != 0;
}

COLORREF InactiveFace()
{
    return ::GetSysColor(COLOR_BTNFACE);
}

// The grey of row (column) r of a bar `depth` pixels deep; past the last
// band the last band's grey.
COLORREF GradientGrey(int r, int depth)
{
    const int band = std::min(r, kGradientStart + kGradientBands - 1);
    const int level = 255 - (depth > 0 ? 171 * band / depth : 0);
    return RGB(level, level, level);
}

// The rectangle of `wnd`'s client area in `to`'s client coordinates.
CRect ClientIn(CWnd* wnd, CWnd* to)
{
    CRect r;
    wnd->GetClientRect(&r);
    CPoint corner(0, 0);
    wnd->ClientToScreen(&corner);
    to->ScreenToClient(&corner);
    r.OffsetRect(corner.x, corner.y);
    return r;
}

LONG PageWidth(CPubView* view)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    return layout ? layout->m_pageWidth : 0;
}

LONG PageHeight(CPubView* view)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    return layout ? layout->m_pageHeight : 0;
}

}  // namespace

// ---- rulers ----

void CBPageRuler::SetPosition(CWnd* ownerBar, const CRect& window, const CRect& clip, CPubView* followed, int pageSide)
{
    owner = ownerBar;
    view = followed;
    side = pageSide;
    lastMark.SetRectEmpty();
    windowRect = window;
    clipRect = clip;
    metric = MetricUnits();
    if (!m_hWnd) return;
    MoveWindow(window.left, window.top, window.Width(), window.Height(), TRUE);
    clipRect.OffsetRect(-window.left, -window.top);
    positioned = TRUE;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CBPageRuler::Paint(HDC dc, const CRect& client)
{
    // Outside the visible part the bar's shading shows through.
    const CSize barSize = owner ? [&] {
        CRect r;
        owner->GetClientRect(&r);
        return CSize(r.Width(), r.Height());
    }()
                                : CSize(client.Width(), client.Height());
    const int saved = ::SaveDC(dc);
    if (owner) {
        ::SetViewportOrgEx(dc, -windowRect.left, -windowRect.top, nullptr);
        CRect area = client;
        area.OffsetRect(windowRect.left, windowRect.top);
        PaintRulerBarBackground(dc, area, barSize, 0, vertical);
        ::SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    ::IntersectClipRect(dc, clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);
    const COLORREF face = (active || vertical) ? RGB(255, 255, 255) : InactiveFace();
    ::SetBkColor(dc, face);
    HBRUSH brush = ::CreateSolidBrush(face);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    if (positioned) DrawRulerScale(dc, client, rangeStart, rangeEnd, metric, vertical);
    lastMark.SetRectEmpty();
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    RECT frame{client.left + 1, client.top, client.right, client.bottom};
    ::FrameRect(dc, &frame, black);
    ::DeleteObject(black);
    ::RestoreDC(dc, saved);
}

LRESULT CBPageRuler::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        CPaintDC paint(this);
        if (!visible || !IsWindowVisible()) return 0;
        CRect client;
        GetClientRect(&client);
        Paint(paint.m_hDC, client);
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

// ---- shading ----

void PaintRulerBarBackground(HDC dc, const CRect& area, const CSize& barSize, int offset, bool vertical)
{
    const int depth = vertical ? barSize.cx : barSize.cy;
    const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
    const auto fill = [&](int l, int t, int r, int b, COLORREF color) {
        RECT part{std::max(l, int(area.left)),
                  std::max(t, int(area.top)),
                  std::min(r, int(area.right)),
                  std::min(b, int(area.bottom))};
        if (part.left >= part.right || part.top >= part.bottom) return;
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(dc, &part, brush);
        ::DeleteObject(brush);
    };
    if (!vertical) {
        fill(0, 0, offset, barSize.cy, ::GetSysColor(COLOR_BTNFACE));
        fill(offset, 0, barSize.cx, kCaptionStrip, caption);
        fill(offset, 0, barSize.cx, 1, RGB(255, 255, 255));
        for (int r = kCaptionStrip; r < barSize.cy; ++r) fill(offset, r, barSize.cx, r + 1, GradientGrey(r, depth));
    } else {
        fill(0, 0, kCaptionStrip, barSize.cy, caption);
        fill(0, 0, 1, barSize.cy, RGB(255, 255, 255));
        for (int c = kCaptionStrip; c < barSize.cx; ++c) fill(c, 0, c + 1, barSize.cy, GradientGrey(c, depth));
    }
}

// ---- the horizontal bar ----

BOOL CBHRulerBar::Create(CFrameWnd* parent)
{
    if (!CDialogBar::Create(parent, IDD_HRULER, WS_CHILD | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, IDD_HRULER))
        return FALSE;
    firstRuler.SubclassDlgItem(IDC_FIRST_PAGE_RULER, this);
    secondRuler.SubclassDlgItem(IDC_SECOND_PAGE_RULER, this);
    SetBarStyle(GetBarStyle() & ~CBRS_BORDER_ANY);
    return TRUE;
}

void CBHRulerBar::Place(CBPageRuler& ruler, const CRect& page, int pageSide, bool scrollBarCorrection)
{
    (void)scrollBarCorrection;  // the view's client area already leaves its scroll bar out
    CRect client;
    GetClientRect(&client);
    const CRect viewArea = ClientIn(view, this);
    CRect window = page;
    window.OffsetRect(viewArea.left, 0);
    window.top = 3;
    window.bottom = client.bottom;
    CRect clip(std::max(viewArea.left, window.left), client.top, std::min(viewArea.right, window.right), client.bottom);
    if (clip.right < clip.left) clip.right = clip.left;
    ruler.rangeStart = 0.0;
    ruler.rangeEnd = PageWidth(view) * RulerUnitFactor(MetricUnits());
    ruler.visible = TRUE;
    ruler.ShowWindow(SW_SHOWNA);
    ruler.SetPosition(this, window, clip, view, pageSide);
}

void CBHRulerBar::SetView(CPubView* pubView, CBDrawDC* dc)
{
    if (!firstRuler.m_hWnd || !pubView || !pubView->m_hWnd) return;
    view = pubView;
    displayMode = view->GetDisplayMode();
    originOffset = ClientIn(view, this).left;
    CRect page;
    if (view->GetLeftPageDeviceRect(page, dc))
        Place(firstRuler, page, 0, true);
    else {
        firstRuler.visible = FALSE;
        firstRuler.ShowWindow(SW_HIDE);
    }
    CRect right;
    if (displayMode == 1 || displayMode == 2) view->GetRightPageDeviceRect(right, dc);
    if (!right.IsRectEmpty()) {
        Place(secondRuler, right, 1, false);
    } else {
        secondRuler.visible = FALSE;
        secondRuler.ShowWindow(SW_HIDE);
    }
    SetActiveSide(view->GetActiveSide());
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CBHRulerBar::UpdateUnits()
{
    const double factor = RulerUnitFactor(MetricUnits());
    for (CBPageRuler* ruler : {&firstRuler, &secondRuler}) {
        ruler->rangeEnd = PageWidth(view) * factor;
        ruler->metric = MetricUnits();
        if (ruler->m_hWnd) ruler->Invalidate(FALSE);
    }
    Invalidate(TRUE);
}

void CBHRulerBar::SetActiveSide(int side)
{
    firstRuler.active = side == 0;
    secondRuler.active = side == 1;
    for (CBPageRuler* ruler : {&firstRuler, &secondRuler})
        if (ruler->m_hWnd) ruler->Invalidate(FALSE);
}

LRESULT CBHRulerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        CPaintDC paint(this);
        CRect client;
        GetClientRect(&client);
        CRect area = paint.m_ps.rcPaint;
        PaintRulerBarBackground(paint.m_hDC, area, CSize(client.Width(), client.Height()), originOffset, false);
        return 0;
    }
    return CDialogBar::WindowProc(message, wParam, lParam);
}

// ---- the vertical bar ----

BOOL CBVRulerBar::Create(CFrameWnd* parent)
{
    if (!CDialogBar::Create(parent, IDD_VRULER, WS_CHILD | CBRS_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY, IDD_VRULER))
        return FALSE;
    ruler.SubclassDlgItem(IDC_VERT_RULER, this);
    SetBarStyle(GetBarStyle() & ~CBRS_BORDER_ANY);
    return TRUE;
}

void CBVRulerBar::SetView(CPubView* pubView, CBDrawDC* dc)
{
    if (!pubView || !pubView->m_hWnd) return;
    view = pubView;
    displayMode = view->GetDisplayMode();
    if (!ruler.m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    CRect page;
    if (!view->GetLeftPageDeviceRect(page, dc)) return;
    const CRect viewArea = ClientIn(view, this);
    page.OffsetRect(0, viewArea.top);
    if (placedOnce && page.top == lastPage.top && page.bottom == lastPage.bottom && client == lastClient) return;
    placedOnce = true;
    lastPage = page;
    lastClient = client;
    const CRect window(3, page.top, client.right, page.bottom);
    const CRect clip(
        client.left, std::max(viewArea.top, window.top), client.right, std::min(viewArea.bottom, window.bottom));
    ruler.rangeStart = 0.0;
    ruler.rangeEnd = PageHeight(view) * RulerUnitFactor(MetricUnits());
    ruler.SetPosition(
        this, window, clip.bottom < clip.top ? CRect(clip.left, clip.top, clip.right, clip.top) : clip, view, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CBVRulerBar::UpdateUnits()
{
    ruler.rangeEnd = PageHeight(view) * RulerUnitFactor(MetricUnits());
    ruler.metric = MetricUnits();
    if (ruler.m_hWnd) ruler.Invalidate(FALSE);
    Invalidate(TRUE);
}

LRESULT CBVRulerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        CPaintDC paint(this);
        CRect client;
        GetClientRect(&client);
        CRect area = paint.m_ps.rcPaint;
        PaintRulerBarBackground(paint.m_hDC, area, CSize(client.Width(), client.Height()), 0, true);
        return 0;
    }
    return CDialogBar::WindowProc(message, wParam, lParam);
}

// ---- the frame's rulers ----

void PlaceRulers(CPubView* view, CBDrawDC* dc)
{
    static bool placing = false;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (placing || !frame || frame->GetActiveView() != view) return;
    placing = true;
    if (frame->hRuler.m_hWnd && frame->hRuler.IsWindowVisible()) frame->hRuler.SetView(view, dc);
    if (frame->vRuler.m_hWnd && frame->vRuler.IsWindowVisible()) frame->vRuler.SetView(view, dc);
    placing = false;
}

void RegisterRulerBars()
{
    RegisterDialog(IDD_HRULER,
                   DialogTemplate{.caption = "",
                                  .cx = 100,
                                  .cy = 12,
                                  .style = WS_CHILD,
                                  .fontName = "MS Sans Serif",
                                  .pointSize = 8,
                                  .controls = {
                                      OwnerDrawButton(IDC_RULER_CORNER, 6, 0, 14, 12),
                                      LText("", IDC_FIRST_PAGE_RULER, 26, 0, 18, 12),
                                      LText("", IDC_SECOND_PAGE_RULER, 54, 0, 18, 12),
                                  }});
    RegisterDialog(IDD_VRULER,
                   DialogTemplate{.caption = "",
                                  .cx = 13,
                                  .cy = 100,
                                  .style = WS_CHILD,
                                  .fontName = "MS Sans Serif",
                                  .pointSize = 8,
                                  .controls = {LText("", IDC_VERT_RULER, 0, 37, 12, 18)}});
}
