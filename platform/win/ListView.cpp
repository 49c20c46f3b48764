// The list-view control's icon view and the image lists it shows: items placed
// in view coordinates, drawn with their pictures and labels, selected and
// focused by the mouse and the keys, scrolled vertically, each change told to
// the parent.

#include "platform/win/WinCore.h"

#include "platform/win/WinListView.h"
#include "platform/win/WinQt.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Keeps a list of pictures with labels for each list-view window and answers the control's
// messages from it. ListViewProc makes a window's ListState at WM_CREATE and erases it at
// WM_NCDESTROY; in between, StateOf finds it by handle. Mouse, keys and messages change it mostly
// through SetItemState and ScrollTo, which invalidate the window so that Paint draws it anew.
// Painting and hit testing share the geometry of PartRect, which turns stored view positions into
// client ones by subtracting scrollY. State changes and clicks reach the parent as WM_NOTIFY.
struct ImageListObject {
    int cx = 0, cy = 0;
    std::vector<HBITMAP> images;  // our own copies
};

// Sizes of zero or less are refused, since ImageList_Add divides by the width. The caller owns the
// result and frees it with ImageList_Destroy.
HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int)
{
    if (cx <= 0 || cy <= 0) return nullptr;
    auto* list = new ImageListObject;
    list->cx = cx;
    list->cy = cy;
    return list;
}

// Deletes the copied bitmaps with the list. A list view keeps only the pointer, so take the list
// out of the view with LVM_SETIMAGELIST first.
BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!list) return FALSE;
    for (HBITMAP b : list->images) DeleteObject(b);
    delete list;
    return TRUE;
}

// Returns the index of the first picture added, or -1. The pixels are copied, so the caller keeps
// its own bitmap; the mask is ignored.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP)
{
    BITMAP info{};
    if (!list || !image || !GetObject(image, sizeof info, &info)) return -1;
    // A strip of several pictures side by side gives one image each.
    const int count = std::max(1, int(info.bmWidth) / list->cx);
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, image);
    const int first = int(list->images.size());
    for (int i = 0; i < count; ++i) {
        HBITMAP copy = CreateCompatibleBitmap(screen, list->cx, list->cy);
        HGDIOBJ oldTo = SelectObject(to, copy);
        RECT all{0, 0, list->cx, list->cy};
        // White goes down first, for the part of the cell that a smaller source does not cover.
        FillRect(to, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        BitBlt(to, 0, 0, list->cx, list->cy, from, i * list->cx, 0, SRCCOPY);
        // A bitmap can be selected into only one device context at a time, so the copy is released
        // here for ImageList_Draw to select later.
        SelectObject(to, oldTo);
        list->images.push_back(copy);
    }
    SelectObject(from, oldFrom);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return first;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    return list ? int(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    if (!list) return FALSE;
    if (cx) *cx = list->cx;
    if (cy) *cy = list->cy;
    return TRUE;
}

// An index outside the list draws nothing and returns FALSE. The copy is opaque, so the picture's
// own background covers what was there.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    if (!list || index < 0 || index >= int(list->images.size())) return FALSE;
    HDC from = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(from, list->images[std::size_t(index)]);
    BitBlt(dc, x, y, list->cx, list->cy, from, 0, 0, SRCCOPY);
    SelectObject(from, old);
    DeleteDC(from);
    return TRUE;
}

namespace win {
namespace {

// With a 32 by 32 image the icon rectangle is 47 wide and 35 high.
constexpr int kLeftPad = 8, kTopPad = 2, kRightPad = 7, kBottomPad = 1;  // the icon rectangle around the image
constexpr int kSlotGap = 8, kLine = 20;

// The state holds LVIS_ bits; param is the caller's own value, handed back by LVM_GETITEM and in
// LVN_ITEMCHANGED.
struct Item {
    std::string text;
    int image = 0;
    UINT state = 0;
    LPARAM param = 0;
    POINT position{};  // top-left of the bounds, view coordinates
};

// The image list belongs to the caller and is not destroyed with the window. scrollY is the view
// coordinate shown at the top of the client area.
struct ListState {
    std::vector<Item> items;
    HIMAGELIST normal = nullptr;
    int scrollY = 0;
    bool bar = false;  // made with WS_VSCROLL: the bar comes and goes with the range
};

// A map keeps its entries in place, so a ListState pointer stays good while other windows come and
// go, until its own window's entry is erased.
std::map<HWND, ListState>& States()
{
    static std::map<HWND, ListState> states;
    return states;
}

ListState* StateOf(HWND window)
{
    auto it = States().find(window);
    return it == States().end() ? nullptr : &it->second;
}

SIZE ImageSize(const ListState& s)
{
    // Without an image list ImageList_GetIconSize leaves these values alone, so items are laid out
    // for 32 by 32 pictures.
    int cx = 32, cy = 32;
    ImageList_GetIconSize(s.normal, &cx, &cy);
    return SIZE{cx, cy};
}

int LabelHeight(HWND window)
{
    HDC dc = GetDC(window);
    // WM_GETFONT gives 0 when no font was set; the fallback must be the same as in Paint, or
    // labels would be measured in one font and drawn in another.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(window, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return int(tm.tmHeight) + 4;
}

// Items of one window share this size, whatever their text. A 32 by 32 image with a font 16 high
// gives 47 by 55: 35 for the icon part and 20 for the label.
SIZE ItemSize(HWND window, const ListState& s)
{
    const SIZE image = ImageSize(s);
    return SIZE{image.cx + kLeftPad + kRightPad, image.cy + kTopPad + kBottomPad + LabelHeight(window)};
}

// The item's rectangle of the given part in client coordinates.
RECT PartRect(HWND window, const ListState& s, int i, int part)
{
    const Item& item = s.items[std::size_t(i)];
    const SIZE size = ItemSize(window, s);
    const SIZE image = ImageSize(s);
    // Only the vertical axis scrolls. An item at y 100 with scrollY 60 has its top at 40; a
    // negative top lies above the client area. The index must be valid, as it is not checked here.
    const int left = item.position.x, top = item.position.y - s.scrollY;
    const int iconBottom = top + image.cy + kTopPad + kBottomPad;
    switch (part) {
        // Icon and label meet at iconBottom and together fill the bounds, so there is no gap
        // between them for a click to miss.
        case LVIR_ICON: return RECT{left, top, left + size.cx, iconBottom};
        case LVIR_LABEL: return RECT{left, iconBottom, left + size.cx, top + size.cy};
        default: return RECT{left, top, left + size.cx, top + size.cy};
    }
}

int ClientHeight(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    // At least 1, because Extent divides by this height.
    return std::max(1, int(r.bottom));
}

// Where the view may scroll: a whole number of client heights covering the items.
int Extent(HWND window, const ListState& s)
{
    const int page = ClientHeight(window);
    int bottom = 0;
    const SIZE size = ItemSize(window, s);
    for (const Item& item : s.items) bottom = std::max(bottom, int(item.position.y + size.cy));
    // Rounds up to whole pages: with a page of 200 and the lowest item ending at 430, (430 + 199)
    // / 200 is 3, giving 600. An empty list gives one page, which leaves nothing to scroll.
    return std::max(page, (bottom + page - 1) / page * page);
}

void UpdateScrollBar(HWND window)
{
    ListState* s = StateOf(window);
    if (!s || !s->bar) return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range's end is inclusive, so an extent of 600 is set as 0 to 599.
    info.nMax = Extent(window, *s) - 1;
    info.nPage = UINT(ClientHeight(window));
    info.nPos = s->scrollY;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void ScrollTo(HWND window, int y)
{
    ListState* s = StateOf(window);
    if (!s) return;
    // The last page stays full: an extent of 600 and a height of 200 let scrollY go up to 400.
    // Callers may therefore pass values beyond either end.
    const int most = std::max(0, Extent(window, *s) - ClientHeight(window));
    y = std::clamp(y, 0, most);
    if (y == s->scrollY) return;
    s->scrollY = y;
    // Called after scrollY is stored, since the bar's position is read from it.
    UpdateScrollBar(window);
    InvalidateRect(window, nullptr, TRUE);
}

void Notify(HWND window, void* record, UINT code)
{
    // The record must begin with an NMHDR, as NMLISTVIEW and NMITEMACTIVATE do. SendMessage waits
    // for the parent, so callers can pass a record on their stack.
    auto* head = static_cast<NMHDR*>(record);
    head->hwndFrom = window;
    head->idFrom = UINT_PTR(GetDlgCtrlID(window));
    head->code = code;
    SendMessage(GetParent(window), WM_NOTIFY, WPARAM(head->idFrom), reinterpret_cast<LPARAM>(record));
}

// Sets the masked bits of item i's state; tells the parent when they changed.
void ChangeState(HWND window, int i, UINT state, UINT mask)
{
    ListState* s = StateOf(window);
    if (!s || i < 0 || i >= int(s->items.size())) return;
    const UINT old = s->items[std::size_t(i)].state;
    // Bits outside the mask survive: with selected (2) and focused (1) both set, state 0 and mask
    // 2 leave 1.
    const UINT now = (old & ~mask) | (state & mask);
    // No change means no repaint and no notification, so setting a state again is silent.
    if (now == old) return;
    // Stored before the parent is told, so that a parent asking for the item's state while
    // handling the notification gets the new one.
    s->items[std::size_t(i)].state = now;
    InvalidateRect(window, nullptr, TRUE);
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.uNewState = now;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = s->items[std::size_t(i)].param;
    Notify(window, &nm, LVN_ITEMCHANGED);
}

// Item i's state set as asked; one item at most is selected, one focused.
void SetItemState(HWND window, int i, UINT state, UINT mask)
{
    ListState* s = StateOf(window);
    if (!s) return;
    // A negative index means the whole list. Focus is taken out of both state and mask there, as
    // it belongs to a single item.
    if (i < 0) {
        for (int k = 0; k < int(s->items.size()); ++k)
            ChangeState(window, k, state & ~LVIS_FOCUSED, mask & ~LVIS_FOCUSED);
        return;
    }
    // Only bits being switched on are taken from the other items; clearing a bit on item i leaves
    // the others alone.
    UINT others = 0;
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) others |= LVIS_SELECTED;
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) others |= LVIS_FOCUSED;
    // The others are cleared first, so the parent hears of the loss before the gain: moving the
    // selection from item 0 to item 2 reports 0 deselected, then 2 selected.
    if (others)
        for (int k = 0; k < int(s->items.size()); ++k)
            if (k != i) ChangeState(window, k, 0, others);
    ChangeState(window, i, state, mask);
}

int HitTest(HWND window, POINT p, UINT* flags)
{
    ListState* s = StateOf(window);
    if (flags) *flags = LVHT_NOWHERE;
    if (!s) return -1;
    // Goes backwards because Paint draws forwards: where items overlap, the later one lies on top
    // and gets the click.
    for (int i = int(s->items.size()) - 1; i >= 0; --i) {
        const RECT icon = PartRect(window, *s, i, LVIR_ICON), label = PartRect(window, *s, i, LVIR_LABEL);
        // PtInRect leaves out the right and bottom edges, so a point on the line where icon and
        // label meet belongs to the label.
        if (PtInRect(&icon, p)) {
            if (flags) *flags = LVHT_ONITEMICON;
            return i;
        }
        if (PtInRect(&label, p)) {
            if (flags) *flags = LVHT_ONITEMLABEL;
            return i;
        }
    }
    return -1;
}

// Returns -1 when no item has the focus, which Neighbour takes as a start from the first item.
int Focused(const ListState& s)
{
    for (int i = 0; i < int(s.items.size()); ++i)
        if (s.items[std::size_t(i)].state & LVIS_FOCUSED) return i;
    return -1;
}

void EnsureVisible(HWND window, int i)
{
    ListState* s = StateOf(window);
    if (!s || i < 0 || i >= int(s->items.size())) return;
    const RECT r = PartRect(window, *s, i, LVIR_BOUNDS);
    const int page = ClientHeight(window);
    // Scrolls by the least that shows the item. With a page of 200, bounds from 205 to 260 scroll
    // down by 60. An item taller than the page, from 10 to 260, moves by 10 instead of 60, so that
    // its top stays in view.
    if (r.top < 0)
        ScrollTo(window, s->scrollY + r.top);
    else if (r.bottom > page)
        ScrollTo(window, s->scrollY + std::min(int(r.top), int(r.bottom - page)));
}

// The nearest item from `from` in the direction of the key.
int Neighbour(HWND window, const ListState& s, int from, WPARAM key)
{
    const int count = int(s.items.size());
    if (count == 0) return -1;
    // Home and End go by index, not by place, so they find the first and last items of the list
    // even when items have been moved.
    if (key == VK_HOME) return 0;
    if (key == VK_END) return count - 1;
    if (from < 0) return 0;
    // Both centres are in client coordinates, so the scroll position cancels out in their
    // difference.
    auto centre = [&](int i) {
        const RECT r = PartRect(window, s, i, LVIR_BOUNDS);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const POINT f = centre(from);
    int best = from;
    long bestScore = LONG_MAX;
    for (int i = 0; i < count; ++i) {
        if (i == from) continue;
        const POINT c = centre(i);
        const int dx = c.x - f.x, dy = c.y - f.y;
        // `along` is the distance in the key's direction and `across` the distance to the side, so
        // one score serves the four arrows.
        int along = 0, across = 0;
        switch (key) {
            case VK_LEFT: along = -dx, across = dy; break;
            case VK_RIGHT: along = dx, across = dy; break;
            case VK_UP: along = -dy, across = dx; break;
            case VK_DOWN: along = dy, across = dx; break;
            default: return from;
        }
        // Items level with the start or behind it are no candidates; if none is left, the starting
        // item is returned and the focus stays.
        if (along <= 0) continue;
        // Sideways distance counts four times, which keeps the focus in its row or column: for
        // Right, an item 55 ahead scores 55, while one 20 ahead and 20 lower scores 100. On equal
        // scores the lower index stays.
        const long score = long(along) + 4L * std::abs(across);
        if (score < bestScore) bestScore = score, best = i;
    }
    return best;
}

void Paint(HWND window)
{
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region, so it runs even when the window has no state;
    // otherwise WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &ps);
    ListState* s = StateOf(window);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (s) {
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(window, WM_GETFONT, 0, 0));
        HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        // Keeps the text from painting its own background over the highlight.
        SetBkMode(dc, TRANSPARENT);
        const bool hasFocus = GetFocus() == window;
        for (int i = 0; i < int(s->items.size()); ++i) {
            const Item& item = s->items[std::size_t(i)];
            const RECT bounds = PartRect(window, *s, i, LVIR_BOUNDS);
            // Items wholly above or below the client area are skipped; partly visible ones are
            // drawn in full and clipped.
            if (bounds.bottom < 0 || bounds.top > client.bottom) continue;
            const RECT icon = PartRect(window, *s, i, LVIR_ICON);
            // With no image list, or an index outside it, this draws nothing and the item shows
            // its label alone.
            ImageList_Draw(s->normal, item.image, dc, icon.left + kLeftPad, icon.top + kTopPad, ILD_NORMAL);
            RECT label = PartRect(window, *s, i, LVIR_LABEL);
            const bool selected = item.state & LVIS_SELECTED;
            if (selected) FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT text{label.left + 2, label.top, label.right - 2, label.bottom};
            DrawText(dc,
                     item.text.c_str(),
                     -1,
                     &text,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (hasFocus && (item.state & LVIS_FOCUSED)) {
                HPEN dotted = CreatePen(PS_DOT, 1, GetSysColor(COLOR_WINDOWTEXT));
                HGDIOBJ oldPen = SelectObject(dc, dotted);
                // The empty brush makes Rectangle draw only its outline, so the label beneath
                // stays visible.
                HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
                Rectangle(dc, label.left, label.top, label.right, label.bottom);
                SelectObject(dc, oldBrush);
                // The pen has to leave the device context before DeleteObject can delete it.
                SelectObject(dc, oldPen);
                DeleteObject(dotted);
            }
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(window, &ps);
}

POINT PointOf(LPARAM lParam)
{
    // The halves are signed: with the mouse captured, a point left of or above the client area is
    // negative, and 0xFFFB must read as -5.
    return POINT{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
}

void Click(HWND window, LPARAM lParam, UINT code)
{
    ListState* s = StateOf(window);
    if (!s) return;
    const POINT p = PointOf(lParam);
    const int hit = HitTest(window, p, nullptr);
    // A click on an item selects and focuses it; one on empty ground clears the selection but
    // leaves the focus, so the arrow keys still have a starting point.
    if (hit >= 0)
        SetItemState(window, hit, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    else
        SetItemState(window, -1, 0, LVIS_SELECTED);
    // Sent after the selection has changed, so the parent has had its LVN_ITEMCHANGED messages by
    // now. iItem is -1 for a click on empty ground.
    NMITEMACTIVATE nm{};
    nm.iItem = hit;
    nm.ptAction = p;
    Notify(window, &nm, code);
}

// The default slot of item i: rows across the client width.
POINT DefaultPosition(HWND window, const ListState& s, int i)
{
    RECT r;
    GetClientRect(window, &r);
    const SIZE size = ItemSize(window, s);
    const int slotW = size.cx + kSlotGap, slotH = size.cy + kSlotGap;
    // At least one column, however narrow the window. Items of 47 by 55 take slots of 55 by 63, so
    // a client 300 wide has 5 columns and item 7 goes to column 2, row 1, at (114, 67).
    const int columns = std::max(1, int(r.right) / std::max(1, slotW));
    return POINT{kSlotGap / 2 + (i % columns) * slotW, kSlotGap / 2 + (i / columns) * slotH};
}

}  // namespace

LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE:
            // The only place that adds an entry; elsewhere StateOf merely looks, so a message
            // before creation or after destruction finds nothing.
            States()[window].bar = (GetWindowLongPtr(window, GWL_STYLE) & WS_VSCROLL) != 0;
            if (QWidget* client = QtClientOf(window)) client->setFocusPolicy(Qt::StrongFocus);
            return 0;
        // Goes on to DefWindowProc, which still has its own part in this message.
        case WM_NCDESTROY: States().erase(window); break;
        case WM_PAINT: Paint(window); return 0;
        // Paint fills the whole client area itself; claiming the erase as done avoids a second
        // fill and its flicker.
        case WM_ERASEBKGND: return 1;
        // The client height is the page, so both range and page of the bar change with it.
        case WM_SIZE: UpdateScrollBar(window); break;
        case WM_SETFOCUS:
        // The focus frame is drawn only while the window has the focus, so gaining or losing it
        // needs a repaint.
        case WM_KILLFOCUS: InvalidateRect(window, nullptr, TRUE); break;
        case WM_LBUTTONDOWN:
            SetFocus(window);
            Click(window, lParam, NM_CLICK);
            return 0;
        case WM_LBUTTONDBLCLK:
            SetFocus(window);
            Click(window, lParam, NM_DBLCLK);
            return 0;
        case WM_MOUSEWHEEL: {
            ListState* s = StateOf(window);
            // One notch is 120 and moves three lines, 60 pixels. Turning away from the user is
            // positive and so lowers scrollY.
            if (s) ScrollTo(window, s->scrollY - SHORT(HIWORD(wParam)) / 120 * 3 * kLine);
            return 0;
        }
        case WM_VSCROLL: {
            ListState* s = StateOf(window);
            if (!s) return 0;
            const int page = ClientHeight(window);
            switch (LOWORD(wParam)) {
                case SB_LINEUP: ScrollTo(window, s->scrollY - kLine); break;
                case SB_LINEDOWN: ScrollTo(window, s->scrollY + kLine); break;
                case SB_PAGEUP: ScrollTo(window, s->scrollY - page); break;
                case SB_PAGEDOWN: ScrollTo(window, s->scrollY + page); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: ScrollTo(window, SHORT(HIWORD(wParam))); break;
                case SB_TOP: ScrollTo(window, 0); break;
                // Any value past the end will do, as ScrollTo stops at the last page; half of
                // INT_MAX stays clear of overflow.
                case SB_BOTTOM: ScrollTo(window, INT_MAX / 2); break;
                default: break;
            }
            return 0;
        }
        case WM_KEYDOWN: {
            ListState* s = StateOf(window);
            if (!s) return 0;
            switch (wParam) {
                case VK_LEFT:
                case VK_RIGHT:
                case VK_UP:
                case VK_DOWN:
                case VK_HOME:
                case VK_END: {
                    // Gives -1 only for an empty list. With no focused item the first arrow key
                    // picks item 0.
                    const int to = Neighbour(window, *s, Focused(*s), wParam);
                    if (to >= 0) {
                        SetItemState(window, to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                        EnsureVisible(window, to);
                    }
                    return 0;
                }
                default: break;
            }
            break;
        }
        case LVM_SETIMAGELIST: {
            ListState* s = StateOf(window);
            // Only the normal-size list is supported; other kinds are ignored and give 0.
            if (!s || wParam != WPARAM(LVSIL_NORMAL)) return 0;
            HIMAGELIST old = s->normal;
            s->normal = reinterpret_cast<HIMAGELIST>(lParam);
            // The picture size sets the item size and with it the extent. Stored positions are not
            // recomputed.
            UpdateScrollBar(window);
            InvalidateRect(window, nullptr, TRUE);
            // The former list goes back to the caller, who still owns it and may destroy it now.
            return reinterpret_cast<LRESULT>(old);
        }
        case LVM_GETIMAGELIST: {
            ListState* s = StateOf(window);
            return s && wParam == WPARAM(LVSIL_NORMAL) ? reinterpret_cast<LRESULT>(s->normal) : 0;
        }
        case LVM_GETITEMCOUNT: {
            ListState* s = StateOf(window);
            return s ? LRESULT(s->items.size()) : 0;
        }
        case LVM_INSERTITEM: {
            ListState* s = StateOf(window);
            const auto* in = reinterpret_cast<const LVITEM*>(lParam);
            if (!s || !in) return -1;
            // An index past the end appends: 99 in a list of 3 becomes 3. The returned index is
            // the one really used.
            const int at = std::clamp(in->iItem, 0, int(s->items.size()));
            Item item;
            if ((in->mask & LVIF_TEXT) && in->pszText) item.text = in->pszText;
            if (in->mask & LVIF_IMAGE) item.image = in->iImage;
            if (in->mask & LVIF_PARAM) item.param = in->lParam;
            item.position = DefaultPosition(window, *s, at);
            s->items.insert(s->items.begin() + at, item);
            // The state is set only once the item is in the list, through SetItemState, so that
            // other items lose the selection or focus and the parent is told.
            if ((in->mask & LVIF_STATE) && (in->state & in->stateMask))
                SetItemState(window, at, in->state, in->stateMask);
            UpdateScrollBar(window);
            InvalidateRect(window, nullptr, TRUE);
            return at;
        }
        case LVM_SETITEM:
        case LVM_GETITEM: {
            ListState* s = StateOf(window);
            auto* io = reinterpret_cast<LVITEM*>(lParam);
            if (!s || !io || io->iItem < 0 || io->iItem >= int(s->items.size())) return FALSE;
            Item& item = s->items[std::size_t(io->iItem)];
            if (message == LVM_SETITEM) {
                if ((io->mask & LVIF_TEXT) && io->pszText) item.text = io->pszText;
                if (io->mask & LVIF_IMAGE) item.image = io->iImage;
                if (io->mask & LVIF_PARAM) item.param = io->lParam;
                // Comes after param is stored, since the notification carries the item's param.
                if (io->mask & LVIF_STATE) SetItemState(window, io->iItem, io->state, io->stateMask);
                InvalidateRect(window, nullptr, TRUE);
                return TRUE;
            }
            // lstrcpyn cuts the text to cchTextMax - 1 characters and ends it with a null; the
            // caller supplies the buffer.
            if ((io->mask & LVIF_TEXT) && io->pszText && io->cchTextMax > 0)
                lstrcpyn(io->pszText, item.text.c_str(), io->cchTextMax);
            if (io->mask & LVIF_IMAGE) io->iImage = item.image;
            if (io->mask & LVIF_PARAM) io->lParam = item.param;
            if (io->mask & LVIF_STATE) io->state = item.state & io->stateMask;
            return TRUE;
        }
        case LVM_GETITEMTEXT: {
            ListState* s = StateOf(window);
            auto* io = reinterpret_cast<LVITEM*>(lParam);
            const int i = int(wParam);
            if (!s || !io || i < 0 || i >= int(s->items.size()) || !io->pszText || io->cchTextMax <= 0) return 0;
            lstrcpyn(io->pszText, s->items[std::size_t(i)].text.c_str(), io->cchTextMax);
            // The length of what was copied, which is shorter than the label if the buffer was too
            // small.
            return LRESULT(std::strlen(io->pszText));
        }
        case LVM_DELETEITEM: {
            ListState* s = StateOf(window);
            const int i = int(wParam);
            if (!s || i < 0 || i >= int(s->items.size())) return FALSE;
            // Later items move down by one index but keep their places in the view. No
            // notification is sent.
            s->items.erase(s->items.begin() + i);
            UpdateScrollBar(window);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            ListState* s = StateOf(window);
            if (!s) return FALSE;
            s->items.clear();
            // Set directly, as an empty list has only one page to show.
            s->scrollY = 0;
            UpdateScrollBar(window);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        case LVM_GETNEXTITEM: {
            ListState* s = StateOf(window);
            if (!s) return -1;
            const UINT want = UINT(LOWORD(lParam)) & (LVNI_FOCUSED | LVNI_SELECTED);
            // The search starts after wParam, so -1 includes item 0, and passing each result back
            // in walks through the matches. With neither flag asked for, the next item matches
            // whatever its state.
            for (int i = int(wParam) + 1; i < int(s->items.size()); ++i) {
                const UINT state = s->items[std::size_t(i)].state;
                if (((want & LVNI_FOCUSED) == 0 || (state & LVIS_FOCUSED)) &&
                    ((want & LVNI_SELECTED) == 0 || (state & LVIS_SELECTED)))
                    return i;
            }
            return -1;
        }
        case LVM_GETITEMRECT: {
            ListState* s = StateOf(window);
            auto* r = reinterpret_cast<RECT*>(lParam);
            const int i = int(wParam);
            // On entry r->left holds the LVIR_ code of the part wanted; it is read before the
            // rectangle overwrites it.
            if (!s || !r || i < 0 || i >= int(s->items.size())) return FALSE;
            *r = PartRect(window, *s, i, r->left);
            return TRUE;
        }
        case LVM_SETITEMPOSITION: {
            ListState* s = StateOf(window);
            const int i = int(wParam);
            if (!s || i < 0 || i >= int(s->items.size())) return FALSE;
            // The coordinates are signed 16-bit view coordinates, not client ones, so the scroll
            // position plays no part.
            const POINT to{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
            POINT& at = s->items[std::size_t(i)].position;
            // Setting the same place again costs no repaint.
            if (at.x != to.x || at.y != to.y) {
                at = to;
                UpdateScrollBar(window);
                InvalidateRect(window, nullptr, TRUE);
            }
            return TRUE;
        }
        case LVM_GETITEMPOSITION: {
            ListState* s = StateOf(window);
            auto* p = reinterpret_cast<POINT*>(lParam);
            const int i = int(wParam);
            if (!s || !p || i < 0 || i >= int(s->items.size())) return FALSE;
            *p = s->items[std::size_t(i)].position;
            return TRUE;
        }
        case LVM_GETORIGIN: {
            // Subtracting this origin from an item's position gives its place in the client area.
            ListState* s = StateOf(window);
            auto* p = reinterpret_cast<POINT*>(lParam);
            if (!s || !p) return FALSE;
            *p = POINT{0, s->scrollY};
            return TRUE;
        }
        case LVM_HITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            if (!info) return -1;
            // The flags are filled in on a miss too, with LVHT_NOWHERE and index -1.
            info->iItem = HitTest(window, info->pt, &info->flags);
            return info->iItem;
        }
        case LVM_ENSUREVISIBLE: EnsureVisible(window, int(wParam)); return TRUE;
        case LVM_SCROLL: {
            ListState* s = StateOf(window);
            // lParam is a distance in pixels; the horizontal one in wParam is ignored, as the view
            // scrolls only vertically.
            if (s) ScrollTo(window, s->scrollY + int(lParam));
            return TRUE;
        }
        case LVM_SETITEMSTATE: {
            const auto* in = reinterpret_cast<const LVITEM*>(lParam);
            if (!in) return FALSE;
            // The cast through a signed type keeps an index of -1 negative, which SetItemState
            // takes as the whole list.
            SetItemState(window, int(static_cast<std::intptr_t>(wParam)), in->state, in->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE: {
            ListState* s = StateOf(window);
            const int i = int(wParam);
            if (!s || i < 0 || i >= int(s->items.size())) return 0;
            // lParam is the mask of the state bits wanted; an index outside the list gives 0, the
            // same as no bits set.
            return LRESULT(s->items[std::size_t(i)].state & UINT(lParam));
        }
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace win
