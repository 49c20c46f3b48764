// A window's own scroll bars (QScrollBar widgets beside its client widget,
// the state kept in the window) and ScrollWindow on its surface.

#include "platform/win/WinCore.h"

#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace win {
namespace {

// Keeps each window's two scroll bars as plain state (range, page, position, disabled flag) and
// mirrors that state onto QScrollBar widgets placed beside the client widget. The setters clamp
// and store values first, then change the window's style bits if a bar must appear or go, and only
// then refresh the widget. Input runs the other way: a widget action becomes a WM_HSCROLL or
// WM_VSCROLL message, and the bar moves once the window answers by setting a position. Those
// messages, and the WM_SIZE sent after a layout change, run window code that may destroy the
// window, so it is looked up again afterwards. ScrollWindow works apart from the bars, moving
// pixels and the pending update region together.
constexpr DWORD kBarStyle[2] = {WS_HSCROLL, WS_VSCROLL};

bool HasOwnBars(const Window* w)
{
    return w && w->HasOwnClass();
}

// The bar number doubles as the index into kBarStyle, so the style bit alone decides whether a bar
// exists; the widget merely follows it.
bool Shows(const Window* w, int bar)
{
    return HasOwnBars(w) && (w->style & kBarStyle[bar]) != 0;
}

// The last position the page allows.
int MaxPos(const Window::ScrollBarState& s)
{
    // The page covers its own last unit, hence the 1: range 0 to 100 with page 10 ends at 91,
    // where units 91 to 100 are in view. A page of 0 or 1 allows the full range.
    return s.max - std::max(s.page - 1, 0);
}

// False once the page covers the whole range: 0 to 100 holds 101 units, so page 100 can still
// scroll and page 101 cannot.
bool CanScroll(const Window::ScrollBarState& s)
{
    return s.page <= s.max - s.min && s.max > s.min;
}

// The message has room for 16 bits of position. A larger value arrives cut, and the window reads
// the full one from trackPos through GetScrollInfo with SIF_TRACKPOS.
void SendScroll(HWND window, int bar, int code, int pos)
{
    SendFromQt(window, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(WORD(code), WORD(SHORT(pos))), 0);
}

// Shows the state on the widget without letting it report back.
void ShowState(Window* w, int bar)
{
    QScrollBar* q = w->scrollBars[bar];
    if (!q) return;
    const Window::ScrollBarState& s = w->scroll[bar];
    const QSignalBlocker block(q);
    q->setRange(s.min, std::max(s.min, MaxPos(s)));
    q->setPageStep(std::max(1, s.page));
    q->setSingleStep(std::max(1, s.page / 10));
    q->setValue(s.pos);
    q->setSliderPosition(s.pos);
    q->setEnabled(!s.disabled && CanScroll(s));
}

// The lambdas keep the handle and look the window up at each signal, as the window may be gone by
// then. The connections themselves end with the bar.
QScrollBar* MakeBar(HWND window, int bar, QWidget* parent)
{
    auto* q = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, parent);
    q->setFocusPolicy(Qt::NoFocus);
    q->setObjectName(bar == SB_HORZ ? "horizontal scroll bar" : "vertical scroll bar");
    QObject::connect(q, &QAbstractSlider::actionTriggered, q, [window, bar, q](int action) {
        Window* live = Live(window);
        if (!live || !TakesInput(window)) return;
        // Qt has already moved the slider position when this signal arrives but has not yet
        // applied it as the value. Reading it first keeps the person's target; putting the old
        // position back stops Qt from applying it.
        const int wanted = q->sliderPosition();
        // The bar moves when the window says so, not before.
        q->setSliderPosition(live->scroll[bar].pos);
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: SendScroll(window, bar, SB_LINEDOWN, 0); break;
            case QAbstractSlider::SliderSingleStepSub: SendScroll(window, bar, SB_LINEUP, 0); break;
            case QAbstractSlider::SliderPageStepAdd: SendScroll(window, bar, SB_PAGEDOWN, 0); break;
            case QAbstractSlider::SliderPageStepSub: SendScroll(window, bar, SB_PAGEUP, 0); break;
            case QAbstractSlider::SliderToMinimum: SendScroll(window, bar, SB_TOP, 0); break;
            case QAbstractSlider::SliderToMaximum: SendScroll(window, bar, SB_BOTTOM, 0); break;
            case QAbstractSlider::SliderMove:
                // Stored before the message goes out, so a handler asking for SIF_TRACKPOS sees
                // the new place; the release handler sends it once more as the final position.
                live->scroll[bar].trackPos = wanted;
                SendScroll(window, bar, SB_THUMBTRACK, wanted);
                // A drag is not finished yet: its SB_ENDSCROLL comes from the release handler, not
                // from here.
                return;
            default: return;
        }
        // The scroll message may have destroyed the window, so the handle is checked again before
        // the closing message.
        if (Live(window)) SendScroll(window, bar, SB_ENDSCROLL, 0);
    });
    QObject::connect(q, &QAbstractSlider::sliderReleased, q, [window, bar]() {
        Window* live = Live(window);
        if (!live) return;
        SendScroll(window, bar, SB_THUMBPOSITION, live->scroll[bar].trackPos);
        if (Live(window)) SendScroll(window, bar, SB_ENDSCROLL, 0);
    });
    return q;
}

// Client size, surface and widgets follow a changed style; WM_SIZE when the client changed.
void Relayout(HWND window, Window* w)
{
    // The old size must be read before SetClientSizeFromRect overwrites it, or the comparison
    // below would find no change and the window would miss its WM_SIZE.
    const int oldWidth = w->clientWidth, oldHeight = w->clientHeight;
    SetClientSizeFromRect(w);
    ResizeSurface(w);
    ApplyGeometryToQt(w);
    if (w->clientWidth != oldWidth || w->clientHeight != oldHeight) {
        InvalidateRect(window, nullptr, TRUE);
        SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(w->clientWidth), WORD(w->clientHeight)));
    }
}

// Relayout runs only when the style bit really flips, so showing a visible bar again sends no
// messages. After a flip, the caller must not rely on `w`, since WM_SIZE may have destroyed the
// window.
void SetShown(HWND window, Window* w, int bar, bool show)
{
    const DWORD old = w->style;
    w->style = show ? (w->style | kBarStyle[bar]) : (w->style & ~kBarStyle[bar]);
    if (w->style != old) Relayout(window, w);
}

}  // namespace

// Gives the space the bars take from the client area: the vertical bar costs width on the right,
// the horizontal one height at the bottom, and a bar that is not shown costs 0.
void ScrollBarInsets(const Window* w, int& right, int& bottom)
{
    right = Shows(w, SB_VERT) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    bottom = Shows(w, SB_HORZ) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
}

// Needs the client widget's geometry to be final, as the bars are laid against its edges. Bars are
// made on first need and merely hidden when their style bit goes, so showing them again reuses the
// widget.
void PlaceScrollBars(Window* w)
{
    if (!HasOwnBars(w) || !w->content) return;
    QWidget* parent = w->content->parentWidget();
    if (!parent) return;
    const QRect client = w->content->geometry();
    const int thickV = GetSystemMetrics(SM_CXVSCROLL), thickH = GetSystemMetrics(SM_CYHSCROLL);
    // A child window's bars follow its own visible flag. Those of other windows can always be
    // marked visible, because Qt displays a child widget only when its parent is displayed.
    const bool windowShown = w->IsChild() ? w->visible : true;
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
        if (!Shows(w, bar)) {
            if (w->scrollBars[bar]) w->scrollBars[bar]->hide();
            continue;
        }
        // A bar must share the client widget's parent, since its geometry is given in that
        // parent's coordinates. After a change of parent the old bar is deleted and a new one
        // made; deleting a null pointer does nothing.
        if (!w->scrollBars[bar] || w->scrollBars[bar]->parentWidget() != parent) {
            delete w->scrollBars[bar].data();
            w->scrollBars[bar] = MakeBar(w, bar, parent);
        }
        QScrollBar* q = w->scrollBars[bar];
        // QRect's right() and bottom() name the last pixel inside, so 1 is added: a client 200
        // high at top 0 has bottom() 199, and the bar starts at 200.
        if (bar == SB_HORZ)
            q->setGeometry(client.left(), client.bottom() + 1, client.width(), thickH);
        else
            q->setGeometry(client.right() + 1, client.top(), thickV, client.height());
        ShowState(w, bar);
        q->setVisible(windowShown);
        q->raise();
    }
}

// Deletion waits for the event loop, so a bar whose own signal led here is not freed while its
// handler still runs. Clearing the pointers makes a second call harmless.
void DestroyScrollBars(Window* w)
{
    for (auto& q : w->scrollBars) {
        if (q) q->deleteLater();
        q = nullptr;
    }
}

}  // namespace win

using namespace win;

// Takes the fields named in fMask and leaves the others as stored, then returns the position after
// clamping. Page and position are clamped on each call, so a new range alone can move the
// position: at 91 in 0 to 100 with page 10, a new maximum of 50 brings it to 41.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    Window* w = Live(window);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    Window::ScrollBarState& s = w->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        s.min = info->nMin;
        s.max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) s.page = int(info->nPage);
    // Range, page and position are settled in this order because each limit is computed from the
    // values before it. Range 0 to 9 allows a page of at most 10, which leaves 0 as the only
    // position.
    s.page = std::clamp(s.page, 0, s.max - s.min + 1);
    if (info->fMask & SIF_POS) s.pos = info->nPos;
    s.pos = std::clamp(s.pos, s.min, std::max(s.min, MaxPos(s)));
    // Copied now because SetShown may send WM_SIZE, whose handler can scroll again or destroy the
    // window that `s` refers into.
    const int pos = s.pos;
    if (HasOwnBars(w) && (info->fMask & (SIF_RANGE | SIF_PAGE))) {
        if (CanScroll(s)) {
            // A range or page that can scroll also undoes an earlier EnableScrollBar with
            // ESB_DISABLE_BOTH.
            s.disabled = false;
            SetShown(window, w, bar, true);
        } else if (info->fMask & SIF_DISABLENOSCROLL) {
            // The bar stays in place though nothing can scroll; ShowState greys it because
            // CanScroll is false.
            SetShown(window, w, bar, true);
        } else {
            SetShown(window, w, bar, false);
        }
    }
    // Looked up afresh, as `w` may no longer exist after SetShown.
    if (Window* live = Live(window); live && redraw) ShowState(live, bar);
    return pos;
}

// Fills only the fields that fMask asks for and leaves the caller's other fields untouched.
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    Window* w = Live(window);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    const Window::ScrollBarState& s = w->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = UINT(s.page);
    if (info->fMask & SIF_POS) info->nPos = s.pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.trackPos;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw)
{
    const int old = GetScrollPos(window, bar);
    SCROLLINFO info;
    // The other fields stay unset; SetScrollInfo reads no field that the mask does not name.
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND window, int bar)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw)
{
    // Checked here because the 0 that SetScrollInfo returns for a dead window is also an ordinary
    // position.
    if (!Live(window)) return FALSE;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    if (!GetScrollInfo(window, bar, &info)) return FALSE;
    if (minPos) *minPos = info.nMin;
    if (maxPos) *maxPos = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    if (!HasOwnBars(w)) return TRUE;
    if (bar == SB_HORZ || bar == SB_BOTH) {
        // For SB_BOTH the two bits change before one Relayout, so the window gets at most one
        // WM_SIZE instead of passing through a half-changed layout.
        const DWORD old = w->style;
        w->style = show ? (w->style | WS_HSCROLL) : (w->style & ~WS_HSCROLL);
        if (bar == SB_BOTH) w->style = show ? (w->style | WS_VSCROLL) : (w->style & ~WS_VSCROLL);
        if (w->style != old) Relayout(window, w);
        return TRUE;
    }
    if (bar == SB_VERT) SetShown(window, w, SB_VERT, show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    for (int b = SB_HORZ; b <= SB_VERT; ++b)
        if (int(bar) == b || int(bar) == SB_BOTH) {
            // Only ESB_DISABLE_BOTH disables; any other value, a single arrow included, enables
            // the whole bar. ShowState still keeps it grey if the range cannot scroll.
            w->scroll[b].disabled = arrows == ESB_DISABLE_BOTH;
            ShowState(w, b);
        }
    return TRUE;
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    if (!w->hasSurface || (dx == 0 && dy == 0)) return TRUE;
    ResizeSurface(w);
    const QRect client(0, 0, w->clientWidth, w->clientHeight);
    // RECT excludes its right and bottom edges while a QRect built from two points includes the
    // second, hence the 1 taken off. A null rect means the whole client area.
    QRect area =
        rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) & client : client;
    if (clip) area &= QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1));
    if (area.isEmpty()) return TRUE;
    // The pixels move; what the move uncovers waits for the next WM_PAINT.
    const QImage before = w->surface.copy(area);
    auto move = [&](QPainter& p) {
        p.resetTransform();
        p.setClipRect(area);
        // Source mode replaces the target pixels, alpha included, instead of blending the copy
        // over them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(area.topLeft() + QPoint(dx, dy), before);
    };
    if (w->painter) {  // a DC of the window is open: its painter is the surface's only one
        // Saved and restored so that the open DC keeps its own transform, clip and composition
        // mode.
        w->painter->save();
        move(*w->painter);
        w->painter->restore();
    } else {
        QPainter p(&w->surface);
        move(p);
    }
    // Areas still waiting to be painted move along with the pixels they belong to; otherwise stale
    // pixels would land at the new place with nothing marking them. Whatever moves out of the area
    // is dropped.
    const QRegion inside = w->updateRegion.intersected(area);
    w->updateRegion -= inside;
    w->updateRegion += inside.translated(dx, dy).intersected(area);
    // With an area 100 high and dy of -10, the moved pixels fill rows 0 to 89, and rows 90 to 99
    // become invalid. A move longer than the area uncovers all of it.
    const QRegion uncovered = QRegion(area).subtracted(QRegion(area.translated(dx, dy)));
    InvalidateClient(w, uncovered, true);
    if (w->content) w->content->update();
    return TRUE;
}
