// The slider control: a window of the layer's own class that draws its
// channel, ticks and thumb on its surface and moves the thumb by the mouse
// and the keys, telling its parent of each move.

#include "platform/win/WinCore.h"

#include "platform/win/WinQt.h"

#include <QWidget>

#include <algorithm>
#include <map>
#include <iterator>
#include <set>
#include <utility>

namespace win {
namespace {

// Draws a slider and moves its thumb, with the state kept in a map by window handle from WM_CREATE
// until WM_NCDESTROY. TrackbarProc turns mouse and key input into positions and hands them to
// MoveTo, which clamps, repaints and tells the parent; the TBM_ setters change the state without
// telling it. Painting and hit testing share the same geometry functions, so the thumb is grabbed
// where it is drawn. The geometry is worked out afresh on each use and follows the current size
// and style.
constexpr int kThumbLength = 11;  // along the channel
constexpr int kThumbDepth = 20;   // across it
constexpr int kTickLength = 4;

struct TrackbarState {
    int low = 0, high = 100;  // the common controls' default range
    int pos = 0;
    int line = 1, page = 20;
    // Kept in ascending order without duplicates, which lets TBM_GETTIC use its index directly.
    std::set<int> tics;
    bool dragging = false;
    int grab = 0;  // pointer minus thumb centre along the channel while dragging
};

// Indexing this map creates a default state for an unknown window, while find does not. References
// to a state stay valid when other windows are added, but not once their own entry is erased.
std::map<HWND, TrackbarState>& States()
{
    static std::map<HWND, TrackbarState> states;
    return states;
}

DWORD StyleOf(HWND window)
{
    return DWORD(GetWindowLongPtr(window, GWL_STYLE));
}

bool Vertical(HWND window)
{
    return (StyleOf(window) & TBS_VERT) != 0;
}

// The channel along the middle of the thumb's run, ends inset by half a thumb.
struct Geometry {
    int along = 0;           // length of the client along the channel
    int across = 0;          // and across it
    int start = 0, end = 0;  // the thumb centre's run
    int thumbTop = 0;        // across: where the thumb starts
};

Geometry GeometryOf(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    Geometry g;
    const bool vertical = Vertical(window);
    g.along = vertical ? r.bottom : r.right;
    g.across = vertical ? r.right : r.bottom;
    // Half a thumb is 5 pixels, so the run starts at 9. A client 100 long ends it at 100 - 5 - 5 =
    // 90.
    g.start = kThumbLength / 2 + 4;
    // A client of 19 pixels or less gives end == start, an empty run that PosAt checks for before
    // dividing.
    g.end = std::max(g.start, g.along - kThumbLength / 2 - 5);
    // Leaves room for a tick on both sides, within 8 to 20 pixels: 40 across gives 20, 24 gives 14
    // and 12 gives 8.
    const int depth = std::min(kThumbDepth, std::max(8, g.across - 2 * kTickLength - 2));
    const DWORD style = StyleOf(window);
    // The thumb is centred when ticks are on both sides or absent, pushed to the far edge when
    // they come before it, and otherwise set 2 pixels from the near edge. For 40 across and a
    // depth of 20 that is 10, 18 or 2.
    g.thumbTop = (style & TBS_BOTH) || (style & TBS_NOTICKS) ? (g.across - depth) / 2
                 : (style & TBS_TOP)                         ? g.across - depth - 2
                                                             : 2;
    return g;
}

// Must give the same depth as GeometryOf uses for thumbTop, or the thumb would be drawn off its
// place.
int ThumbDepth(const Geometry& g)
{
    return std::min(kThumbDepth, std::max(8, g.across - 2 * kTickLength - 2));
}

// Maps a position to a pixel: with a run of 9 to 90 and a range of 0 to 100, position 50 gives 9 +
// 50 * 81 / 100 = 49. The product is taken in 64 bits because a wide range would overflow an int.
// An empty range returns the start and so avoids a division by zero.
int CentreOf(const Geometry& g, const TrackbarState& s, int pos)
{
    if (s.high <= s.low) return g.start;
    return g.start + int((long long)(pos - s.low) * (g.end - g.start) / (s.high - s.low));
}

// The reverse of CentreOf, used while dragging. A centre outside the run is clamped first, so
// pulling past an end gives that end's position.
int PosAt(const Geometry& g, const TrackbarState& s, int centre)
{
    if (g.end <= g.start || s.high <= s.low) return s.low;
    const int offset = std::clamp(centre, g.start, g.end) - g.start;
    // Rounded to the nearest position.
    const long long span = g.end - g.start;
    // Doubling both sides and adding the span once is adding a half in whole numbers. Offset 41 in
    // a span of 81 over 0 to 100 gives (8200 + 81) / 162 = 51.
    return s.low + int(((long long)offset * (s.high - s.low) * 2 + span) / (span * 2));
}

// Lets the callers work in along and across terms; for a vertical slider the two axes trade places
// here.
RECT Oriented(HWND window, int alongFrom, int acrossFrom, int alongTo, int acrossTo)
{
    if (Vertical(window)) return RECT{acrossFrom, alongFrom, acrossTo, alongTo};
    return RECT{alongFrom, acrossFrom, alongTo, acrossTo};
}

RECT ThumbRect(HWND window, const TrackbarState& s)
{
    const Geometry g = GeometryOf(window);
    const int centre = CentreOf(g, s, s.pos);
    // The far edge is counted from the near one, so the odd length is kept: centre 49 gives 44 to
    // 55, which is 11 pixels.
    return Oriented(window,
                    centre - kThumbLength / 2,
                    g.thumbTop,
                    centre - kThumbLength / 2 + kThumbLength,
                    g.thumbTop + ThumbDepth(g));
}

RECT ChannelRect(HWND window)
{
    const Geometry g = GeometryOf(window);
    const int middle = g.thumbTop + ThumbDepth(g) / 2;
    // Reaches half a thumb beyond the run of the centre at both ends, so the thumb at either end
    // still lies over the channel. A run of 9 to 90 gives 4 to 96.
    return Oriented(window, g.start - kThumbLength / 2, middle - 2, g.end + kThumbLength / 2 + 1, middle + 2);
}

void Notify(HWND window, WORD code, int pos)
{
    // The position travels only with the two thumb codes, and only its low 16 bits fit: 70000
    // arrives as 4464. A parent with a wider range has to ask with TBM_GETPOS.
    SendMessage(GetParent(window),
                Vertical(window) ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? WORD(SHORT(pos)) : 0),
                reinterpret_cast<LPARAM>(window));
}

// Moves to `pos` (kept in the range) and tells the parent with `code` when it moved
// or the code is a thumb's.
void MoveTo(HWND window, int pos, WORD code)
{
    // Uses find so that a window already destroyed does not get a new state.
    auto it = States().find(window);
    if (it == States().end()) return;
    TrackbarState& s = it->second;
    pos = std::clamp(pos, s.low, s.high);
    const bool moved = pos != s.pos;
    s.pos = pos;
    if (moved) InvalidateRect(window, nullptr, TRUE);
    // The state is stored before the parent hears of it, so a TBM_GETPOS from its handler returns
    // the new position. TB_THUMBPOSITION goes out even without a change, because tracking has
    // already brought the thumb there; TB_THUMBTRACK is sent only on a change. Nothing of the
    // state is used after this call, as the handler may destroy the window.
    if (moved || code == TB_THUMBPOSITION) Notify(window, code, pos);
}

void Line(HDC dc, HPEN pen, POINT from, POINT to)
{
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // Putting the old pen back leaves the caller's pen unselected, so Paint can delete it later.
    SelectObject(dc, old);
}

// A raised box: light top and left, dark bottom and right, face inside.
void RaisedBox(HDC dc, const RECT& r, bool enabled)
{
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawRaisedEdge(dc, r, enabled);
    if (!enabled) {
        // Greyed: a dotted inside.
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2 + (y & 1); x < r.right - 2; x += 2)
                SetPixel(dc, x, y, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

void Paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const TrackbarState& s = States()[window];
    const Geometry g = GeometryOf(window);
    const bool enabled = IsWindowEnabled(window);
    // The channel: sunken.
    const RECT channel = ChannelRect(window);
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    RECT inside{channel.left + 1, channel.top + 1, channel.right - 1, channel.bottom - 1};
    FillRect(dc, &inside, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    Line(dc, shadow, {channel.left, channel.bottom - 1}, {channel.left, channel.top});
    Line(dc, shadow, {channel.left, channel.top}, {channel.right - 1, channel.top});
    Line(dc, light, {channel.right - 1, channel.top}, {channel.right - 1, channel.bottom - 1});
    // LineTo leaves out its end point, so this line runs one pixel past the left edge to cover the
    // corner.
    Line(dc, light, {channel.right - 1, channel.bottom - 1}, {channel.left - 1, channel.bottom - 1});
    // The ticks: both ends, the set ones (or every position).
    const DWORD style = StyleOf(window);
    if (!(style & TBS_NOTICKS)) {
        // A set, so a position that is both an end and a stored tick is drawn once.
        std::set<int> at = {s.low, s.high};
        // Beyond a range of 1000 no automatic ticks are added, which bounds the work of one paint;
        // the ends and the stored ticks remain.
        if (style & TBS_AUTOTICKS)
            for (int p = s.low; p <= s.high && s.high - s.low <= 1000; ++p) at.insert(p);
        // Ticks stored under an earlier range stay in the state and are passed over here while
        // they lie outside the current one.
        for (int p : s.tics)
            if (p > s.low && p < s.high) at.insert(p);
        const int depth = ThumbDepth(g);
        // With neither side style the ticks come after the thumb, with TBS_TOP before it, and with
        // TBS_BOTH on both sides.
        const bool before = (style & TBS_BOTH) || (style & TBS_TOP);
        const bool after = (style & TBS_BOTH) || !(style & TBS_TOP);
        for (int p : at) {
            const int c = CentreOf(g, s, p);
            const int length = (p == s.low || p == s.high) ? kTickLength + 1 : kTickLength;
            auto tick = [&](int from, int to) {
                const RECT r = Oriented(window, c, from, c + 1, to);
                Line(dc, dark, {r.left, r.top}, Vertical(window) ? POINT{r.right, r.top} : POINT{r.left, r.bottom});
            };
            if (after) tick(g.thumbTop + depth + 1, g.thumbTop + depth + 1 + length);
            if (before) tick(g.thumbTop - 1 - length, g.thumbTop - 1);
        }
    }
    // Drawn after the channel, since the thumb has to cover it.
    RaisedBox(dc, ThumbRect(window, s), enabled);
    if (GetFocus() == window) DrawFocusFrame(dc, client);
    DeleteObject(shadow);
    DeleteObject(light);
    DeleteObject(dark);
    EndPaint(window, &ps);
}

// The cast to SHORT keeps the sign: under capture the pointer can be left of or above the client,
// and -5 would otherwise read as 65531.
int AlongOf(HWND window, LPARAM lParam)
{
    return Vertical(window) ? SHORT(HIWORD(lParam)) : SHORT(LOWORD(lParam));
}

}  // namespace

LRESULT TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE:
            // The indexing alone creates the state with its defaults.
            States()[window];
            if (QWidget* client = QtClientOf(window))
                client->setFocusPolicy((StyleOf(window) & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
            return 0;
        case WM_NCDESTROY: States().erase(window); break;
        case WM_PAINT: Paint(window); return 0;
        // Claims the background as erased, because Paint fills the whole client itself; erasing as
        // well would only flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(window, nullptr, TRUE); break;
        case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!IsWindowEnabled(window)) return 0;
            SetFocus(window);
            TrackbarState& s = States()[window];
            const Geometry g = GeometryOf(window);
            const int at = AlongOf(window, lParam);
            const int centre = CentreOf(g, s, s.pos);
            // Capture keeps the moves and the release coming here after the pointer leaves the
            // window.
            SetCapture(window);
            // The grab zone is one pixel wider than the thumb at each end: for centre 49 it is 43
            // to 55, while the thumb covers 44 to 54.
            if (at >= centre - kThumbLength / 2 - 1 && at <= centre + kThumbLength / 2 + 1) {
                s.dragging = true;
                // Remembering the offset keeps the thumb from jumping under the pointer. Pressed
                // at 52 with the centre at 49 it is 3, so a move to 60 asks for centre 57.
                s.grab = at - centre;
            } else if (at < centre) {
                MoveTo(window, s.pos - s.page, TB_PAGEUP);
            } else {
                MoveTo(window, s.pos + s.page, TB_PAGEDOWN);
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            auto it = States().find(window);
            if (it == States().end() || !it->second.dragging) return 0;
            const Geometry g = GeometryOf(window);
            MoveTo(window, PosAt(g, it->second, AlongOf(window, lParam) - it->second.grab), TB_THUMBTRACK);
            return 0;
        }
        case WM_LBUTTONUP: {
            // A release counts only while this window holds the capture, that is, after a press
            // that began here.
            if (GetCapture() != window) return 0;
            ReleaseCapture();
            auto it = States().find(window);
            if (it == States().end()) return 0;
            if (it->second.dragging) {
                // Cleared before the parent is told, so a mouse move handled during that call no
                // longer drags.
                it->second.dragging = false;
                MoveTo(window, it->second.pos, TB_THUMBPOSITION);
            }
            // Closes a page click as well as a drag.
            Notify(window, TB_ENDTRACK, 0);
            return 0;
        }
        case WM_KEYDOWN: {
            if (!IsWindowEnabled(window)) return 0;
            TrackbarState& s = States()[window];
            // Left and Up lower the position, Right and Down raise it. At an end of the range the
            // clamped position stays the same and MoveTo sends nothing.
            switch (wParam) {
                case VK_LEFT:
                case VK_UP: MoveTo(window, s.pos - s.line, TB_LINEUP); return 0;
                case VK_RIGHT:
                case VK_DOWN: MoveTo(window, s.pos + s.line, TB_LINEDOWN); return 0;
                case VK_PRIOR: MoveTo(window, s.pos - s.page, TB_PAGEUP); return 0;
                case VK_NEXT: MoveTo(window, s.pos + s.page, TB_PAGEDOWN); return 0;
                case VK_HOME: MoveTo(window, s.low, TB_TOP); return 0;
                case VK_END: MoveTo(window, s.high, TB_BOTTOM); return 0;
                default: break;
            }
            break;
        }
        case WM_KEYUP:
            switch (wParam) {
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN:
                case VK_PRIOR:
                case VK_NEXT:
                case VK_HOME:
                case VK_END:
                    // Releasing the key ends the tracking even when the press did not change the
                    // position.
                    if (IsWindowEnabled(window)) Notify(window, TB_ENDTRACK, 0);
                    return 0;
                default: break;
            }
            break;
        case TBM_GETPOS: return States()[window].pos;
        case TBM_GETRANGEMIN: return States()[window].low;
        case TBM_GETRANGEMAX: return States()[window].high;
        case TBM_SETPOS: {
            TrackbarState& s = States()[window];
            // std::clamp needs its bounds in order, so with high below low the upper bound becomes
            // low and the position settles there.
            s.pos = std::clamp(int(lParam), s.low, std::max(s.low, s.high));
            if (wParam) InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        case TBM_SETRANGE:
        case TBM_SETRANGEMIN:
        case TBM_SETRANGEMAX: {
            TrackbarState& s = States()[window];
            // TBM_SETRANGE packs both ends as signed 16-bit words, while the other two messages
            // carry one end as a full int.
            if (message == TBM_SETRANGE) {
                s.low = SHORT(LOWORD(lParam));
                s.high = SHORT(HIWORD(lParam));
            } else if (message == TBM_SETRANGEMIN) {
                s.low = int(lParam);
            } else {
                s.high = int(lParam);
            }
            // A narrower range pulls the position in: 50 under a new range of 0 to 10 becomes 10.
            // The parent is not told.
            s.pos = std::clamp(s.pos, s.low, std::max(s.low, s.high));
            if (wParam) InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        case TBM_SETTIC: {
            TrackbarState& s = States()[window];
            if (int(lParam) < s.low || int(lParam) > s.high) return FALSE;
            s.tics.insert(int(lParam));
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        case TBM_GETTIC: {
            const TrackbarState& s = States()[window];
            // wParam is unsigned, so this one comparison covers every index without a stored tick,
            // including an empty set.
            if (wParam >= s.tics.size()) return -1;
            return *std::next(s.tics.begin(), long(wParam));
        }
        case TBM_CLEARTICS:
            States()[window].tics.clear();
            if (wParam) InvalidateRect(window, nullptr, TRUE);
            return 0;
        case TBM_GETNUMTICS: {
            const TrackbarState& s = States()[window];
            // Adds the two end ticks, which are drawn without being stored: three stored ticks
            // give 5. Automatic ticks are not counted.
            return (StyleOf(window) & TBS_NOTICKS) ? 0 : LRESULT(s.tics.size() + 2);
        }
        // Stores the new page size and returns the previous one.
        case TBM_SETPAGESIZE: return std::exchange(States()[window].page, int(lParam));
        case TBM_GETPAGESIZE: return States()[window].page;
        case TBM_SETLINESIZE: return std::exchange(States()[window].line, int(lParam));
        case TBM_GETLINESIZE: return States()[window].line;
        case TBM_GETTHUMBRECT:
            if (lParam) *reinterpret_cast<RECT*>(lParam) = ThumbRect(window, States()[window]);
            return 0;
        case TBM_GETCHANNELRECT:
            if (lParam) *reinterpret_cast<RECT*>(lParam) = ChannelRect(window);
            return 0;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace win
