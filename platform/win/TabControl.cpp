// The tab control: a window of the layer's own class that draws its row of
// tabs and the raised display area on its surface, and tells its parent of
// each change a person makes.

#include "platform/win/WinCore.h"

#include "platform/win/WinQt.h"

#include <QWidget>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace win {
namespace {

// Implements a tab control as a window procedure with its state kept in a map by window handle.
// Positions are not stored: painting, hit testing and the rectangle messages each measure the
// texts again through LayoutOf, so a change of text or font needs only a repaint. Clicks, arrow
// keys and dialog tab steps go through ChangeByPerson, which asks the parent first and tells it
// afterwards. Inserting, deleting and TCM_SETCURSEL change the state without telling the parent.
constexpr int kRowTop = 2;   // unselected tabs start this far down; the selected one rises to 0
constexpr int kRowLeft = 2;  // the first tab starts here; the selected one widens by 2 each side
constexpr int kTextPad = 6;  // each side of a tab's text
constexpr int kMinTabWidth = 42;
constexpr int kInset = 4;  // display area inside the frame: border 2 and padding 2

struct TabItem {
    std::string text;
    LPARAM param = 0;
};

// Both indexes are -1 for none or a valid place in `items`; whatever changes the list must adjust
// them too.
struct TabState {
    std::vector<TabItem> items;
    int selected = -1;
    int focus = -1;
};

// References into the map survive the adding of other windows but not the erasing of their own
// entry, so look the entry up again after any message that could destroy the window.
std::map<HWND, TabState>& States()
{
    static std::map<HWND, TabState> states;
    return states;
}

HFONT FontOf(HWND window)
{
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0))) return font;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The tabs' places in the client area (unselected size), and the row's height.
struct Layout {
    int tabHeight = 0;
    std::vector<RECT> tabs;
    // The frame begins where the unselected tabs end: a tab height of 19 puts it at 21.
    int frameTop() const { return kRowTop + tabHeight; }
};

// Measures on a memory DC, so it needs no open paint. A text 50 wide gives a tab of 62 (6 on each
// side), one 20 wide is raised from 32 to 42. The first tab starts at 2, so after a 62-wide one
// the second starts at 64.
Layout LayoutOf(HWND window, const TabState& s)
{
    Layout l;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontOf(window));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    l.tabHeight = std::max(18, int(tm.tmHeight) + 6);
    int x = kRowLeft;
    for (const TabItem& item : s.items) {
        RECT r{0, 0, 0, 0};
        DrawText(dc, item.text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        const int width = std::max(kMinTabWidth, int(r.right - r.left) + 2 * kTextPad);
        l.tabs.push_back(RECT{x, kRowTop, x + width, kRowTop + l.tabHeight});
        x += width;
    }
    // The font is taken out of the DC before the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return l;
}

int HitTest(HWND window, const TabState& s, POINT p)
{
    const Layout l = LayoutOf(window, s);
    // The selected tab stands out over its neighbours, so it is asked first.
    if (s.selected >= 0 && s.selected < int(l.tabs.size())) {
        RECT r = l.tabs[std::size_t(s.selected)];
        // The same growth as in Paint, and the two must stay alike so that clicks match what is
        // drawn: a tab from 2 to 64 answers from 0 to 66 when selected.
        InflateRect(&r, 2, 0);
        r.top -= 2;
        if (PtInRect(&r, p)) return s.selected;
    }
    for (std::size_t i = 0; i < l.tabs.size(); ++i)
        if (PtInRect(&l.tabs[i], p)) return int(i);
    return -1;
}

// SendMessage returns only after the parent has handled the notice, so the header may live on the
// stack. The parent's answer is passed back.
LRESULT Notify(HWND window, UINT code)
{
    NMHDR nm;
    nm.hwndFrom = window;
    nm.idFrom = UINT_PTR(GetDlgCtrlID(window));
    nm.code = code;
    return SendMessage(GetParent(window), WM_NOTIFY, WPARAM(nm.idFrom), reinterpret_cast<LPARAM>(&nm));
}

// A person's change to tab `index`: the parent may refuse it.
void ChangeByPerson(HWND window, int index)
{
    auto it = States().find(window);
    if (it == States().end()) return;
    // Callers rely on this check: a click beside the tabs gives -1, and an arrow key at either end
    // gives an index just outside the list. Choosing the current tab again sends no notices.
    if (index < 0 || index >= int(it->second.items.size()) || index == it->second.selected) return;
    // Any nonzero answer refuses the change, and nothing has been altered yet.
    if (Notify(window, TCN_SELCHANGING)) return;
    it = States().find(window);  // the parent may have done anything meanwhile
    if (it == States().end() || index >= int(it->second.items.size())) return;
    // Stored before TCN_SELCHANGE, so a parent that asks for the selection while handling the
    // notice gets the new tab. The notice comes last because its handler may destroy the window.
    it->second.selected = it->second.focus = index;
    InvalidateRect(window, nullptr, TRUE);
    Notify(window, TCN_SELCHANGE);
}

// LineTo leaves out the end point, so callers give an end one pixel past the last one they want
// drawn.
void Line(HDC dc, COLORREF colour, POINT from, POINT to)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // The pen must be out of the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// A tab: light left and top with cut corners, dark right with a shadow inside,
// open at the bottom.
void DrawTab(HDC dc, const RECT& r)
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNTEXT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    Line(dc, light, {r.left, r.bottom}, {r.left, r.top + 1});
    SetPixel(dc, r.left + 1, r.top + 1, light);
    Line(dc, light, {r.left + 2, r.top}, {r.right - 2, r.top});
    SetPixel(dc, r.right - 2, r.top + 1, dark);
    Line(dc, dark, {r.right - 1, r.top + 2}, {r.right - 1, r.bottom});
    Line(dc, shadow, {r.right - 2, r.top + 2}, {r.right - 2, r.bottom});
}

// The order of drawing matters: background, frame, unselected tabs, then the selected tab, which
// overlaps its neighbours and the frame's top line.
void Paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // Fills the whole client area itself, since WM_ERASEBKGND is answered without erasing.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const TabState& s = States()[window];
    const Layout l = LayoutOf(window, s);
    const bool enabled = IsWindowEnabled(window);
    // The display area's frame: raised.
    const RECT frame{0, l.frameTop(), client.right, client.bottom};
    DrawRaisedEdge(dc, frame, true);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    auto drawOne = [&](std::size_t i, bool selected) {
        RECT r = l.tabs[i];
        if (selected) {
            InflateRect(&r, 2, 0);
            r.top -= 2;
            // Joined to the area below: the frame's top line stops under it.
            Line(dc, GetSysColor(COLOR_BTNFACE), {r.left + 1, frame.top}, {r.right - 1, frame.top});
        }
        DrawTab(dc, r);
        RECT text{r.left + 2, r.top + 1, r.right - 2, r.bottom - (selected ? 1 : 0)};
        DrawText(dc, s.items[i].text.c_str(), -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        if (selected && GetFocus() == window) {
            // Inside the tab's edges, clear of the text whatever the font.
            DrawFocusFrame(dc, RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 1});
        }
    };
    for (std::size_t i = 0; i < l.tabs.size(); ++i)
        if (int(i) != s.selected) drawOne(i, false);
    if (s.selected >= 0 && s.selected < int(l.tabs.size())) drawOne(std::size_t(s.selected), true);
    SelectObject(dc, oldFont);
    EndPaint(window, &ps);
}

// Converts between the window's rectangle and its display area. With a tab height of 19 the top
// offset is 2 + 19 + 4 = 25, so a window of 0, 0, 300, 200 has the display area 4, 25, 296, 196;
// `larger` goes the opposite way.
void AdjustRect(HWND window, BOOL larger, RECT* r)
{
    const Layout l = LayoutOf(window, States()[window]);
    const int top = l.frameTop() + kInset;
    if (larger) {
        r->left -= kInset;
        r->top -= top;
        r->right += kInset;
        r->bottom += kInset;
    } else {
        r->left += kInset;
        r->top += top;
        r->right -= kInset;
        r->bottom -= kInset;
    }
}

LRESULT InsertItem(HWND window, int index, const TCITEM* item)
{
    TabState& s = States()[window];
    if (!item || index < 0) return -1;
    // An index past the end appends, and the index really used is returned.
    index = std::min(index, int(s.items.size()));
    TabItem added;
    if ((item->mask & TCIF_TEXT) && item->pszText) added.text = item->pszText;
    if (item->mask & TCIF_PARAM) added.param = item->lParam;
    s.items.insert(s.items.begin() + index, std::move(added));
    if (s.items.size() == 1) {
        // The first tab becomes the selected one by itself, and the parent gets no notice of it.
        s.selected = s.focus = 0;
    } else {
        // Keeps the same tab selected when one is inserted at or before it: with 1 selected, an
        // insert at 1 moves the selection to 2. The value -1 is never moved, as `index` is at
        // least 0.
        if (s.selected >= index) ++s.selected;
        if (s.focus >= index) ++s.focus;
    }
    InvalidateRect(window, nullptr, TRUE);
    return index;
}

LRESULT DeleteItem(HWND window, int index)
{
    TabState& s = States()[window];
    if (index < 0 || index >= int(s.items.size())) return FALSE;
    s.items.erase(s.items.begin() + index);
    // With tab 2 selected, deleting tab 0 makes it 1, and deleting tab 2 itself leaves -1: no
    // neighbour is chosen in its place. An index of -1 stays as it is.
    auto shift = [index](int& at) { at = at == index ? -1 : at > index ? at - 1 : at; };
    shift(s.selected);
    shift(s.focus);
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

bool IsTabControl(HWND window)
{
    Window* w = Live(window);
    return w && w->cls && w->cls->name == WC_TABCONTROL;
}

// The first visible, enabled tab control among `parent`'s descendants.
HWND FindTabControl(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A hidden or disabled child is skipped with everything inside it, so tabs on a page that
        // is not showing are not found.
        if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
        if (IsTabControl(child)) return child;
        if (HWND inner = FindTabControl(child)) return inner;
    }
    return nullptr;
}

}  // namespace

// Returns whether a tab control was found, not whether the tab changed: a lone tab or a refusal by
// the parent still gives true.
bool StepDialogTabs(HWND dialog, bool back)
{
    // A page is a child dialog: the tabs belong to the dialog that holds it.
    HWND top = dialog;
    while ((GetWindowLongPtr(top, GWL_STYLE) & WS_CHILD) && GetParent(top)) top = GetParent(top);
    HWND tabs = FindTabControl(top);
    if (!tabs) return false;
    const TabState& s = States()[tabs];
    const int count = int(s.items.size());
    if (count > 1) {
        const int from = s.selected < 0 ? 0 : s.selected;
        // Steps wrap round, unlike the arrow keys: of 3 tabs, back from 0 gives 0 + 3 - 1 = 2, and
        // forward from 2 gives 0. The parent may destroy the control during this call, so `s` is
        // not used after it.
        ChangeByPerson(tabs, back ? (from + count - 1) % count : (from + 1) % count);
    }
    // The focus went with the page that held it: the tabs take it.
    HWND focus = GetFocus();
    // Focus still inside the top dialog is left alone. The control is checked first, as the
    // notices may have removed it.
    if (IsWindow(tabs) && (!focus || (focus != top && !IsChild(top, focus)))) SetFocus(tabs);
    return true;
}

LRESULT TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE:
            // Indexing alone creates the entry, which ChangeByPerson later requires.
            States()[window];
            if (QWidget* client = QtClientOf(window))
                client->setFocusPolicy((GetWindowLongPtr(window, GWL_STYLE) & WS_TABSTOP) ? Qt::StrongFocus
                                                                                          : Qt::ClickFocus);
            return 0;
        // From here on ChangeByPerson finds no entry and does nothing. The message still goes on
        // to DefWindowProc.
        case WM_NCDESTROY: States().erase(window); break;
        case WM_PAINT: Paint(window); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        // These messages affect the look, so they cause a repaint and then go on to DefWindowProc.
        case WM_SETFONT: InvalidateRect(window, nullptr, TRUE); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!IsWindowEnabled(window)) return 0;
            SetFocus(window);
            // The casts to SHORT keep the sign of coordinates left of or above the client area.
            const POINT p{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
            ChangeByPerson(window, HitTest(window, States()[window], p));
            return 0;
        }
        case WM_KEYDOWN: {
            if (!IsWindowEnabled(window)) return 0;
            const int at = States()[window].selected;
            if (wParam == VK_LEFT) {
                ChangeByPerson(window, at - 1);
                return 0;
            }
            if (wParam == VK_RIGHT) {
                ChangeByPerson(window, at + 1);
                return 0;
            }
            break;
        }
        case TCM_GETITEMCOUNT: return LRESULT(States()[window].items.size());
        case TCM_INSERTITEM: return InsertItem(window, int(wParam), reinterpret_cast<const TCITEM*>(lParam));
        case TCM_DELETEITEM: return DeleteItem(window, int(wParam));
        case TCM_DELETEALLITEMS: {
            TabState& s = States()[window];
            s.items.clear();
            s.selected = s.focus = -1;
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        case TCM_GETITEM:
        case TCM_SETITEM: {
            TabState& s = States()[window];
            auto* item = reinterpret_cast<TCITEM*>(lParam);
            if (!item || int(wParam) < 0 || int(wParam) >= int(s.items.size())) return FALSE;
            TabItem& tab = s.items[wParam];
            if (message == TCM_GETITEM) {
                // A text too long for cchTextMax is cut at a whole character and still terminated.
                if ((item->mask & TCIF_TEXT) && item->pszText) CopyOut(tab.text, item->pszText, item->cchTextMax);
                if (item->mask & TCIF_PARAM) item->lParam = tab.param;
            } else {
                if (item->mask & TCIF_TEXT) tab.text = item->pszText ? item->pszText : "";
                if (item->mask & TCIF_PARAM) tab.param = item->lParam;
                InvalidateRect(window, nullptr, TRUE);
            }
            return TRUE;
        }
        case TCM_GETCURSEL: return States()[window].selected;
        case TCM_SETCURSEL: {
            TabState& s = States()[window];
            const int index = int(wParam);
            // An index of -1 is accepted and clears the selection. The answer -1 can therefore
            // mean a bad index or that no tab was selected before.
            if (index < -1 || index >= int(s.items.size())) return -1;
            const int before = s.selected;
            s.selected = s.focus = index;
            InvalidateRect(window, nullptr, TRUE);
            return before;
        }
        case TCM_GETCURFOCUS: return States()[window].focus;
        // Unlike TCM_SETCURSEL, this takes the path of a person's choice: the parent is asked and
        // may refuse.
        case TCM_SETCURFOCUS: ChangeByPerson(window, int(wParam)); return 0;
        case TCM_GETITEMRECT: {
            const TabState& s = States()[window];
            // The rectangle given is the tab's unselected size, even for the selected tab.
            if (!lParam || int(wParam) < 0 || int(wParam) >= int(s.items.size())) return FALSE;
            *reinterpret_cast<RECT*>(lParam) = LayoutOf(window, s).tabs[wParam];
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            if (!info) return -1;
            const int index = HitTest(window, States()[window], info->pt);
            info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
            return index;
        }
        case TCM_ADJUSTRECT:
            if (lParam) AdjustRect(window, BOOL(wParam), reinterpret_cast<RECT*>(lParam));
            return 0;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace win
