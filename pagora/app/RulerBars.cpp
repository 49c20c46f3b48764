// The ruler bars along the top and the left of the main frame: placing the
// page rulers over the pages the view shows, painting them and the bars'
// shading.

#include "pagora/app/RulerBars.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"
#include "pagora/app/RulerMarks.h"
#include "pagora/app/RulerScale.h"
#include "pagora/app/TextTool.h"
#include "pagora/art/DrawDC.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// Keeps the rulers of two dialog bars lined up with the page and the text frame in the active
// view. PlaceRulers hands the view to the bars, which turn page rectangles from view into bar
// coordinates and pass a window, a visible part and a unit range to CBPageRuler::SetPosition; the
// ruler then paints scale, markers and guide from that stored state. Between placements the
// UpdateIdle methods move the mouse mark, change the status bar prompt and keep the text ruler in
// step with the text tool. RegisterRulerBars has to run before the bars are created, since it
// supplies their templates.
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
    // With a depth of 40, row 5 gives 255 - 171 * 5 / 40 = 234, and rows from 33 on stay at 255 -
    // 141 = 114. A depth of 0 gives white instead of a division by zero.
    const int band = std::min(r, kGradientStart + kGradientBands - 1);
    const int level = 255 - (depth > 0 ? 171 * band / depth : 0);
    return RGB(level, level, level);
}

// The rectangle of `wnd`'s client area in `to`'s client coordinates.
CRect ClientIn(CWnd* wnd, CWnd* to)
{
    // A client rectangle starts at 0,0, so only its corner has to travel through screen
    // coordinates. With client origins at screen x 60 for `wnd` and 20 for `to`, the result starts
    // at x 40, its size unchanged.
    CRect r;
    wnd->GetClientRect(&r);
    CPoint corner(0, 0);
    wnd->ClientToScreen(&corner);
    to->ScreenToClient(&corner);
    r.OffsetRect(corner.x, corner.y);
    return r;
}

// Without a view or a layout the width is 0, which gives the rulers an empty range instead of a
// crash.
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

// A bar's own messages: no erasing, and a paint that shades what it exposes
// (the rulers paint themselves over it). FALSE for any other message.
bool ShadeBar(CDialogBar& bar, UINT message, int offset, bool vertical)
{
    // Both callers return `message == WM_ERASEBKGND` after a true result: 1 tells Windows the
    // background is done, 0 is the answer to a paint.
    if (message == WM_ERASEBKGND) return true;
    if (message != WM_PAINT) return false;
    // Constructing the paint DC also validates the update region; without it WM_PAINT would keep
    // coming.
    CPaintDC paint(&bar);
    CRect client;
    bar.GetClientRect(&client);
    const CRect area = paint.m_ps.rcPaint;
    PaintRulerBarBackground(paint.m_hDC, area, CSize(client.Width(), client.Height()), offset, vertical);
    return true;
}

// The bar from its template along the frame's edge `side`, without borders.
BOOL CreateBar(CDialogBar& bar, CFrameWnd* parent, UINT templateId, DWORD side)
{
    // The template id serves as the bar's control id too. The border bits are taken off once the
    // bar exists.
    if (!bar.CDialogBar::Create(parent, templateId, WS_CHILD | side | CBRS_TOOLTIPS | CBRS_FLYBY, templateId))
        return FALSE;
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_BORDER_ANY);
    return TRUE;
}

// The ruler whose prompt the status bar shows now (0 none); the two bars share it.
UINT& PromptShown()
{
    static UINT shown = 0;
    return shown;
}

// The fly-by prompt of the bar's ruler under the cursor in the frame's status
// bar (the first line of the ruler's string), and the idle message again once
// the cursor has left the ruler whose prompt is shown.
void ShowRulerPrompt(std::initializer_list<CBPageRuler*> rulers)
{
    CWnd* frame = AfxGetMainWnd();
    POINT cursor{};
    if (!frame || !frame->m_hWnd || !::GetCursorPos(&cursor)) return;
    UINT under = 0;
    // True when the prompt shown now belongs to a ruler of the calling bar.
    bool mine = false;
    for (CBPageRuler* ruler : rulers) {
        if (!ruler->m_hWnd) continue;
        const UINT id = UINT(::GetDlgCtrlID(ruler->m_hWnd));
        mine = mine || id == PromptShown();
        CRect r;
        ::GetWindowRect(ruler->m_hWnd, &r);
        // A hidden ruler still has a rectangle, so visibility is tested along with the position.
        if (ruler->IsWindowVisible() && r.PtInRect(cursor)) under = id;
    }
    // Each bar clears only its own prompt. With the cursor off the rulers and a prompt from the
    // horizontal bar showing, the vertical bar's call leaves it alone and the horizontal bar's
    // call restores the idle message.
    if (under == PromptShown() || (!under && !mine)) return;
    // Remembered even when the ruler has no string, so the message goes out once and not on each
    // idle call.
    PromptShown() = under;
    const bool hasPrompt = under && !AfxLoadString(under).empty();
    frame->SendMessage(WM_SETMESSAGESTRING, hasPrompt ? under : AFX_IDS_IDLEMESSAGE);
}

}  // namespace

// ---- rulers ----

void CBPageRuler::SetPosition(CWnd* ownerBar, const CRect& window, const CRect& clip, CPubView* followed, int pageSide)
{
    // `window` and `clip` come in the owner bar's client coordinates. The members are stored even
    // without a window, but `positioned` is set only for a ruler that has one. lastMark is emptied
    // because a mark drawn at the old place must not be undone at the new one.
    owner = ownerBar;
    view = followed;
    side = pageSide;
    lastMark.SetRectEmpty();
    windowRect = window;
    clipRect = clip;
    metric = MetricUnits();
    if (!m_hWnd) return;
    MoveWindow(window.left, window.top, window.Width(), window.Height(), TRUE);
    // Painting clips in the ruler's own coordinates: with the window at x 40, a clip starting at
    // 50 becomes 10. The forced redraw comes after this shift, so it paints with the right clip.
    clipRect.OffsetRect(-window.left, -window.top);
    positioned = TRUE;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Paints in layers: the bar's shading over the whole ruler, then, clipped to the visible part, the
// face, scale, markers, guide and frame. Clip, viewport and background colour are changed on the
// way; the SaveDC and RestoreDC pair puts them back.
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
        // The viewport origin is moved so that the bar's own coordinates can be used on this DC:
        // bar point (windowRect.left, windowRect.top) falls on the ruler's 0,0. The shading thus
        // continues that of the bar without a step.
        CRect area = client;
        area.OffsetRect(windowRect.left, windowRect.top);
        PaintRulerBarBackground(dc, area, barSize, 0, vertical);
        ::SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    ::IntersectClipRect(dc, clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);
    // The vertical ruler has a white face whatever its `active` flag says.
    const COLORREF face = (active || vertical) ? RGB(255, 255, 255) : InactiveFace();
    ::SetBkColor(dc, face);
    HBRUSH brush = ::CreateSolidBrush(face);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    // Until SetPosition has run there is no range to draw, so a ruler not yet placed shows just
    // its face and frame.
    if (positioned) {
        DrawRulerScale(dc, client, rangeStart, rangeEnd, metric, vertical);
        PaintMarks(dc, client);
        DrawGuideMark(dc, client);
    }
    // The mark was painted over, so FollowMouse must draw the next one without first undoing an
    // old one.
    lastMark.SetRectEmpty();
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    // Drawn last, over the scale, and still clipped: where the page runs out of sight, the ruler
    // shows no closing line.
    RECT frame{client.left + 1, client.top, client.right, client.bottom};
    ::FrameRect(dc, &frame, black);
    ::DeleteObject(black);
    ::RestoreDC(dc, saved);
}

// An empty rectangle without a view or a window. No point lies in it, so FollowMouse then finds no
// position to mark.
CRect CBPageRuler::ViewInRuler() const
{
    if (!view || !view->m_hWnd || !m_hWnd) return CRect();
    return ClientIn(view, const_cast<CBPageRuler*>(this));
}

// Shows where a guide being handled meets this ruler. A vertical ruler measures y and so asks for
// the horizontal guide, a horizontal ruler for the vertical one. Without a page or a guide
// rectangle nothing is drawn.
void CBPageRuler::DrawGuideMark(HDC dc, const CRect& client)
{
    if (!view || !marksGuides) return;
    DWORD pageId = side == 1 ? view->GetRightPageId() : view->GetLeftPageId();
    // The single vertical ruler serves both pages: in display modes 1 and 2 it follows the active
    // side instead of its own `side`.
    if (vertical && (view->GetDisplayMode() == 1 || view->GetDisplayMode() == 2) && view->GetActiveSide() == 1)
        pageId = view->GetRightPageId();
    CRect band;
    if (!pageId || !(vertical ? view->GetHorizontalGuideRect(band, pageId) : view->GetVerticalGuideRect(band, pageId)))
        return;
    const CRect viewArea = ViewInRuler();
    // The guide comes in view coordinates. After the shift into the ruler only its position along
    // the ruler is kept; across, it is stretched over the full depth.
    band.OffsetRect(viewArea.left, viewArea.top);
    if (vertical) {
        band.left = client.left;
        band.right = client.right;
    } else {
        band.top = client.top;
        band.bottom = client.bottom;
    }
    CDC* context = CDC::FromHandle(dc);
    context->DrawDragRect(&band, CSize(1, 1), nullptr, CSize(1, 1));
}

// Draws a line one pixel thick at the cursor's position while the cursor is over the view;
// elsewhere the mark stays empty, which removes the last one. Called from the bars' UpdateIdle.
void CBPageRuler::FollowMouse()
{
    if (!m_hWnd || !positioned || !visible || !IsWindowVisible()) return;
    CRect mark;
    POINT cursor{};
    const CRect viewArea = ViewInRuler();
    if (::GetCursorPos(&cursor)) {
        ScreenToClient(&cursor);
        if (viewArea.PtInRect(cursor)) {
            CRect client;
            GetClientRect(&client);
            mark = vertical ? CRect(client.left, cursor.y, client.right, cursor.y + 1)
                            : CRect(cursor.x, client.top, cursor.x + 1, client.bottom);
        }
    }
    // DrawDragRect inverts pixels, so drawing the same mark twice would wipe it out. An unmoved
    // cursor ends here.
    if (mark == lastMark) return;
    CClientDC dc(this);
    // Keeps the line inside the visible part of the ruler.
    dc.IntersectClipRect(&clipRect);
    // One call undoes the last mark and draws the new one. An empty rectangle is passed as null,
    // which stands for no mark on that side.
    dc.DrawDragRect(
        mark.IsRectEmpty() ? nullptr : &mark, CSize(1, 1), lastMark.IsRectEmpty() ? nullptr : &lastMark, CSize(1, 1));
    lastMark = mark;
}

LRESULT CBPageRuler::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        // Built before the visibility test, so that a hidden ruler validates its region as well.
        CPaintDC paint(this);
        if (!visible || !IsWindowVisible()) return 0;
        CRect client;
        GetClientRect(&client);
        Paint(paint.m_hDC, client);
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

// ---- the text ruler ----

BOOL CBTextRuler::SetTabStops(int32_t interval, const CBTabList& stops)
{
    // A new interval alone does not count as a change, since PaintMarks draws only the explicit
    // stops.
    defaultInterval = interval;
    // The counts are compared first: the loop steps through both lists together and tests only the
    // end of `stops`.
    BOOL changed = stops.GetCount() != tabs.GetCount();
    if (!changed)
        for (auto a = stops.Begin(), b = tabs.Begin(); a != stops.End(); ++a, ++b)
            if (a->m_alignment != b->m_alignment || a->m_leader != b->m_leader || a->m_position != b->m_position)
                changed = TRUE;
    tabs = stops;
    return changed;
}

BOOL CBTextRuler::SetIndents(const CBParaFormat& format)
{
    // Only the three indents decide whether a repaint is needed; the rest of the format is stored
    // without being compared.
    const BOOL changed = format.leftIndent != paraFormat.leftIndent || format.firstIndent != paraFormat.firstIndent ||
                         format.rightIndent != paraFormat.rightIndent;
    paraFormat = format;
    return changed;
}

void CBTextRuler::PaintMarks(HDC dc, const CRect& client)
{
    // Positions are in twips and the range is in ruler units, so each position is multiplied by
    // the factor before RulerPixel sets it against the range.
    const double factor = RulerUnitFactor(metric);
    const int length = client.Width();
    if (showTabs)
        for (auto tab = tabs.Begin(); tab != tabs.End(); ++tab)
            DrawTabMarker(dc, client, RulerPixel(length, rangeEnd, tab->m_position * factor), tab->m_alignment);
    if (showIndents) {
        DrawLeftIndentMarker(dc, client, RulerPixel(length, rangeEnd, paraFormat.leftIndent * factor));
        // The first-line indent counts from the left indent: 720 and -360 put the marker at 360
        // twips.
        DrawFirstLineIndentMarker(
            dc, client, RulerPixel(length, rangeEnd, (paraFormat.leftIndent + paraFormat.firstIndent) * factor));
        // The right indent counts back from the end: 1440 in a text 7200 wide puts the marker at
        // 5760.
        DrawRightIndentMarker(dc, client, RulerPixel(length, rangeEnd, rangeEnd - paraFormat.rightIndent * factor));
    }
}

// ---- shading ----

void PaintRulerBarBackground(HDC dc, const CRect& area, const CSize& barSize, int offset, bool vertical)
{
    // The shading runs across the bar's thickness, its width when vertical and its height when
    // horizontal.
    const int depth = vertical ? barSize.cx : barSize.cy;
    const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
    // Cuts each part to the area asked for and skips what is left empty. This lets a bar repaint
    // just its exposed part and a ruler paint just the shading behind it.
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
        // The stretch before `offset` gets the plain button colour; an offset of 0 makes it empty.
        // The vertical bar does not use the offset.
        fill(0, 0, offset, barSize.cy, ::GetSysColor(COLOR_BTNFACE));
        fill(offset, 0, barSize.cx, kCaptionStrip, caption);
        // Comes after the caption strip, because it replaces that strip's first row.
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
    // Connects each control of the template with its member object, so that the rulers receive
    // their own messages. If the bar cannot be created the members stay without windows, which
    // Layout and UpdateIdle check for.
    if (!CreateBar(*this, parent, IDD_HRULER, CBRS_TOP)) return FALSE;
    corner.SubclassDlgItem(IDC_RULER_CORNER, this);
    firstRuler.SubclassDlgItem(IDC_FIRST_PAGE_RULER, this);
    secondRuler.SubclassDlgItem(IDC_SECOND_PAGE_RULER, this);
    textRuler.SubclassDlgItem(IDC_TEXT_RULER, this);
    return TRUE;
}

// `page` is in view coordinates and only its horizontal extent counts; top and bottom come from
// the bar. `view` must have a window here, which Layout has checked.
void CBHRulerBar::Place(CBPageRuler& ruler, const CRect& page, double rangeEnd, int pageSide)
{
    CRect client;
    GetClientRect(&client);
    const CRect viewArea = ClientIn(view, this);
    CRect window = page;
    window.OffsetRect(viewArea.left, 0);
    window.top = 3;
    window.bottom = client.bottom;
    // The part of the page the view shows. With the view at 40 to 640 in the bar and the page at
    // -100 to 500 in the view, the window is -60 to 540 and the clip 40 to 540.
    CRect clip(std::max(viewArea.left, window.left), client.top, std::min(viewArea.right, window.right), client.bottom);
    // A page scrolled fully out of sight gives a clip of no width instead of a reversed one.
    if (clip.right < clip.left) clip.right = clip.left;
    ruler.rangeStart = 0.0;
    ruler.rangeEnd = rangeEnd;
    ruler.visible = TRUE;
    // Shown before it is placed, since a hidden ruler's paint handler draws nothing.
    ruler.ShowWindow(SW_SHOWNA);
    ruler.SetPosition(this, window, clip, view, pageSide);
}

void CBHRulerBar::SetView(CPubView* pubView, CBDrawDC* dc)
{
    // A view without a window leaves the earlier view and layout in place.
    if (!pubView || !pubView->m_hWnd) return;
    view = pubView;
    Layout(true, dc);
}

// Places or hides the three horizontal rulers for the current view. `withText` merely permits the
// text ruler; it appears only if GetTextCaretRect finds a text frame as well.
void CBHRulerBar::Layout(bool withText, CBDrawDC* given)
{
    if (!firstRuler.m_hWnd || !view || !view->m_hWnd) return;
    // A DC is made only when the caller gave none, and the optional keeps it alive until the
    // method returns.
    std::optional<CBDrawDC> own;
    if (!given) given = &own.emplace(view);
    displayMode = view->GetDisplayMode();
    // Where the view begins inside the bar. PlaceCorner and the bar's shading both use it, so it
    // is set before them.
    originOffset = ClientIn(view, this).left;
    PlaceCorner();
    const double pageRange = PageWidth(view) * RulerUnitFactor(MetricUnits());
    const auto hide = [](CBPageRuler& ruler) {
        ruler.visible = FALSE;
        ruler.ShowWindow(SW_HIDE);
    };
    CRect page;
    if (view->GetLeftPageDeviceRect(page, given))
        Place(firstRuler, page, pageRange, 0);
    else
        hide(firstRuler);
    // Stays empty outside display modes 1 and 2, which is what hides the second ruler.
    CRect right;
    if (displayMode == 1 || displayMode == 2) view->GetRightPageDeviceRect(right, given);
    if (!right.IsRectEmpty())
        Place(secondRuler, right, pageRange, 1);
    else
        hide(secondRuler);
    CRect text;
    LONG textWidth = 0;
    textRulerShown = FALSE;
    if (withText && textRuler.m_hWnd && GetTextCaretRect(view, text, textWidth, given)) {
        // The text ruler lies over a page ruler and is raised to the top, or the page ruler could
        // cover it.
        Place(textRuler, text, textWidth * RulerUnitFactor(MetricUnits()), 0);
        ::SetWindowPos(textRuler.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        textRulerShown = TRUE;
    } else if (textRuler.m_hWnd) {
        hide(textRuler);
    }
    // Must follow the text ruler's placement, because it reads textRulerShown.
    SetActiveSide(view->GetActiveSide());
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// Called repeatedly, so it repaints only on a change. It polls the text tool to see whether the
// text ruler is wanted, then compares tabs and indents with those already drawn.
void CBHRulerBar::UpdateIdle()
{
    ShowRulerPrompt({&firstRuler, &secondRuler, &textRuler});
    firstRuler.FollowMouse();
    if (displayMode == 1 || displayMode == 2) secondRuler.FollowMouse();
    if (!view || !view->m_hWnd || !textRuler.m_hWnd || !IsWindowVisible()) return;
    CBTextTool& tool = view->textTool;
    const bool editing = view->GetMouseTool() == &tool && tool.GetStory();
    // The text tool taken up or put down: the text ruler shown or hidden.
    if (editing != bool(textRulerShown)) Layout(editing);
    // Tested again because Layout may have found no text frame to measure.
    if (!editing || !textRulerShown) return;
    int32_t interval = 0;
    CBTabList stops;
    tool.GetStory()->GetTabs(interval, stops);
    if (textRuler.SetTabStops(interval, stops)) textRuler.Invalidate(TRUE);
    CBParaFormat format = kDefaultParaFormat;
    tool.GetParagraphFormat(format);
    if (textRuler.SetIndents(format)) textRuler.Invalidate(TRUE);
}

// A change of unit moves no ruler, so ranges and units are replaced without a new layout. A null
// view gives a page range of 0, and if no text frame is found the text ruler keeps its old range.
void CBHRulerBar::UpdateUnits()
{
    const double factor = RulerUnitFactor(MetricUnits());
    for (CBPageRuler* ruler : {&firstRuler, &secondRuler}) {
        ruler->rangeEnd = PageWidth(view) * factor;
        ruler->metric = MetricUnits();
        if (ruler->m_hWnd) ruler->Invalidate(FALSE);
    }
    CRect text;
    LONG textWidth = 0;
    if (view && view->m_hWnd) {
        CBDrawDC dc(view);
        if (GetTextCaretRect(view, text, textWidth, &dc)) textRuler.rangeEnd = textWidth * factor;
    }
    textRuler.metric = MetricUnits();
    if (textRuler.m_hWnd) textRuler.Invalidate(FALSE);
    Invalidate(TRUE);
}

// While the text ruler is shown it alone is active, and both page rulers take the grey face.
// Otherwise side 0 makes the first ruler white and side 1 the second.
void CBHRulerBar::SetActiveSide(int side)
{
    textRuler.active = textRulerShown;
    firstRuler.active = !textRulerShown && side == 0;
    secondRuler.active = !textRulerShown && side == 1;
    for (CBPageRuler* ruler : {&firstRuler, &secondRuler, static_cast<CBPageRuler*>(&textRuler)})
        if (ruler->m_hWnd) ruler->Invalidate(FALSE);
}

void CBHRulerBar::PlaceCorner()
{
    // With nothing to the left of the view there is no room for a corner.
    if (!corner.m_hWnd || originOffset <= 0) return;
    CRect client;
    GetClientRect(&client);
    const CSize wanted(originOffset, client.Height());
    // Each paint of the bar comes through here, and the end of this method asks for another paint.
    // Without this test the bar would repaint without end.
    if (wanted == cornerSize) return;
    cornerSize = wanted;
    // The bar shows the picture and takes the press itself: the control
    // only holds the picture, scaled to the corner.
    corner.ShowWindow(SW_HIDE);
    corner.MoveWindow(0, 0, wanted.cx, wanted.cy, FALSE);
    corner.SetImage(IDB_RULER_CORNER);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBHRulerBar::StartGuideDrag(CPoint screen)
{
    if (!view || !view->m_hWnd) return;
    // The corner lies to the left of the view, so x is usually negative: with the view starting at
    // 40, a press at 12 in the bar becomes -28.
    POINT at = screen;
    ::ScreenToClient(view->m_hWnd, &at);
    // The tool is made current before its drag mode is set and its first move is sent.
    view->SetMouseTool(&view->guideTool);
    view->guideTool.SetDragMode(3, at.x, at.y);
    // The pressed corner keeps the mouse until the release, so the view
    // would see no move of the drag: the guide tool's drag runs from here.
    view->guideTool.OnMouseMove(MK_LBUTTON, at.x, at.y);
}

LRESULT CBHRulerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // Comes before the paint DC, so that the repaint it may ask for is taken care of by this
        // same paint.
        PlaceCorner();
        CPaintDC paint(this);
        CRect client;
        GetClientRect(&client);
        PaintRulerBarBackground(
            paint.m_hDC, paint.m_ps.rcPaint, CSize(client.Width(), client.Height()), originOffset, false);
        if (corner.bitmap) {
            // The old bitmap is selected back before the memory DC is deleted, leaving the
            // corner's bitmap free for the next paint.
            HDC source = ::CreateCompatibleDC(paint.m_hDC);
            HGDIOBJ old = ::SelectObject(source, corner.bitmap);
            ::BitBlt(paint.m_hDC, 0, 0, cornerSize.cx, cornerSize.cy, source, 0, 0, SRCCOPY);
            ::SelectObject(source, old);
            ::DeleteDC(source);
        }
        return 0;
    }
    // cornerSize is 0 wide until the corner has been placed, so no press counts as one on it
    // before then. The message still goes on to the base class after the drag has started.
    if (message == WM_LBUTTONDOWN && GET_X_LPARAM(lParam) < cornerSize.cx) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(m_hWnd, &at);
        StartGuideDrag(CPoint(at.x, at.y));
    }
    // WM_PAINT was answered above, so for this bar only the erase message is taken here.
    if (ShadeBar(*this, message, originOffset, false)) return message == WM_ERASEBKGND;
    return CDialogBar::WindowProc(message, wParam, lParam);
}

// ---- the vertical bar ----

BOOL CBVRulerBar::Create(CFrameWnd* parent)
{
    if (!CreateBar(*this, parent, IDD_VRULER, CBRS_LEFT)) return FALSE;
    ruler.SubclassDlgItem(IDC_VERT_RULER, this);
    return TRUE;
}

// Works like the horizontal layout, but with one ruler along the left page's height. When the view
// gives no left page, the ruler stays as it was.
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
    // Only top and bottom matter here, so scrolling sideways does not repaint the bar.
    if (placedOnce && page.top == lastPage.top && page.bottom == lastPage.bottom && client == lastClient) return;
    placedOnce = true;
    lastPage = page;
    lastClient = client;
    // The ruler covers the whole page height, while the clip keeps the part beside the view: a
    // page from -50 to 700 next to a view from 0 to 400 is drawn from 0 to 400.
    const CRect window(3, page.top, client.right, page.bottom);
    const CRect clip(
        client.left, std::max(viewArea.top, window.top), client.right, std::min(viewArea.bottom, window.bottom));
    ruler.rangeStart = 0.0;
    ruler.rangeEnd = PageHeight(view) * RulerUnitFactor(MetricUnits());
    // A page out of sight above or below gets a clip of no height instead of a reversed one.
    ruler.SetPosition(
        this, window, clip.bottom < clip.top ? CRect(clip.left, clip.top, clip.right, clip.top) : clip, view, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CBVRulerBar::UpdateIdle()
{
    ShowRulerPrompt({&ruler});
    ruler.FollowMouse();
}

// Changes scale and unit only; the ruler's place and clip remain as SetView left them.
void CBVRulerBar::UpdateUnits()
{
    ruler.rangeEnd = PageHeight(view) * RulerUnitFactor(MetricUnits());
    ruler.metric = MetricUnits();
    if (ruler.m_hWnd) ruler.Invalidate(FALSE);
    Invalidate(TRUE);
}

LRESULT CBVRulerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ShadeBar(*this, message, 0, true)) return message == WM_ERASEBKGND;
    return CDialogBar::WindowProc(message, wParam, lParam);
}

// ---- the frame's rulers ----

BOOL GetTextCaretRect(CPubView* view, CRect& out, LONG& widthTwips, CBDrawDC* dc)
{
    // Measures the text frame being edited, not a caret: `out` is its rectangle in device
    // coordinates, `widthTwips` its width before conversion. FALSE unless the text tool is current
    // and has a story, a slab and a page with a known origin.
    if (!view || view->GetMouseTool() != &view->textTool || !view->textTool.GetStory()) return FALSE;
    CBTextSlab* slab = view->textTool.GetSlab();
    if (!slab) return FALSE;
    POINT origin{};
    if (!view->GetPageOrigin(slab->GetPageId(), origin)) return FALSE;
    const CRect r = slab->GetRect();
    // The slab's rectangle is relative to its page, so the page origin is added first: left 1440
    // on a page starting at 720 becomes 2160. The width is the same either way.
    view->LogicalRectToDevice(out, r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y, dc);
    widthTwips = r.Width();
    return widthTwips > 0;
}

void PlaceRulers(CPubView* view, CBDrawDC* dc)
{
    // Placing redraws windows at once, so a call that arrives in the middle of it returns without
    // doing anything.
    static bool placing = false;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // A view other than the frame's active one must not move the rulers.
    if (placing || !frame || frame->GetActiveView() != view) return;
    placing = true;
    if (frame->hRuler.m_hWnd && frame->hRuler.IsWindowVisible()) frame->hRuler.SetView(view, dc);
    if (frame->vRuler.m_hWnd && frame->vRuler.IsWindowVisible()) frame->vRuler.SetView(view, dc);
    placing = false;
}

namespace {

// Two guides crossing on the bars' grey: where the drag of both starts.
std::vector<std::uint8_t> CornerPicture()
{
    constexpr int kSize = 24, kCross = 14;
    return PackedDib(kSize, kSize, [](int x, int y) -> COLORREF {
        // Leaves out one pixel in three, which makes dashed lines: pixels 0 and 1 are blue, 2 is
        // not. The crossing itself, 14,14, falls into a gap, since 14 % 3 is 2.
        if ((x == kCross && y % 3 != 2) || (y == kCross && x % 3 != 2)) return RGB(0, 0, 255);
        if (x == kSize - 1 || y == kSize - 1) return RGB(128, 128, 128);
        return RGB(192, 192, 192);
    });
}

}  // namespace

void RegisterRulerBars()
{
    // The part before the line break is the status bar prompt that ShowRulerPrompt asks for by the
    // ruler's control id.
    RegisterStrings({{IDC_FIRST_PAGE_RULER, "For Help, press F1\nHorizontal Layout Ruler"},
                     {IDC_SECOND_PAGE_RULER, "For Help. Press F1\nHorizontal Layout Ruler"}});
    RegisterResourceData(int(IDB_RULER_CORNER), RT_BITMAP, [] { return CornerPicture(); });
    // The control positions are only a start: Place moves the rulers to the pages, and PlaceCorner
    // sizes the corner. The ids must match those that Create attaches to.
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
                                      LText("", IDC_TEXT_RULER, 81, 0, 18, 12),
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
