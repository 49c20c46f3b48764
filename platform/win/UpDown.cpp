// The up-down control: a window of the layer's own class that draws its two
// arrows on its surface and counts its position on clicks, and with
// UDS_ARROWKEYS on the Up and Down keys pressed in its buddy.

#include "platform/win/WinCore.h"

#include "platform/win/WinQt.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace win {
namespace {

// Steps a number by two arrows, with the state kept in a map by window handle from WM_CREATE until
// WM_NCDESTROY. Clicks on the arrows and arrow keys in the buddy both lead to Step, which asks the
// parent first, then stores the position, shows it in the buddy and reports it as a scroll
// message. The keys are caught by replacing the buddy's window procedure, and a second map keeps
// the former one until it is put back. The lower bound may be the greater number, so the bounds
// are sorted before a position is limited.
struct UpDownState {
    int lower = 100;  // the common controls' default range: 100 .. 0
    int upper = 0;
    int pos = 0;
    HWND buddy = nullptr;
};

std::map<HWND, UpDownState>& States()
{
    static std::map<HWND, UpDownState> states;
    return states;
}

// A buddy whose arrow keys step an up-down control: its own procedure is
// kept and called for every other message.
struct ArrowKeyBuddy {
    HWND upDown = nullptr;
    WNDPROC ownProc = nullptr;
};

// Keyed by the buddy, so one buddy serves at most one up-down control at a time.
std::map<HWND, ArrowKeyBuddy>& ArrowKeyBuddies()
{
    static std::map<HWND, ArrowKeyBuddy> buddies;
    return buddies;
}

DWORD StyleOf(HWND window)
{
    return DWORD(GetWindowLongPtr(window, GWL_STYLE));
}

void ShowInBuddy(HWND window, const UpDownState& s)
{
    if (s.buddy && (StyleOf(window) & UDS_SETBUDDYINT)) SetWindowText(s.buddy, std::to_string(s.pos).c_str());
}

// Puts the arrows over the buddy's right (or left) edge; the buddy narrows.
void Align(HWND window, UpDownState& s)
{
    const DWORD style = StyleOf(window);
    if (!s.buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
    RECT buddy, own;
    GetWindowRect(s.buddy, &buddy);
    GetWindowRect(window, &own);
    HWND parent = GetParent(window);
    // A RECT holds two points in a row, left with top and right with bottom, so each corner can be
    // converted as a POINT.
    ScreenToClient(parent, reinterpret_cast<LPPOINT>(&buddy.left));
    ScreenToClient(parent, reinterpret_cast<LPPOINT>(&buddy.right));
    const int width = own.right - own.left;
    const int height = buddy.bottom - buddy.top;
    if (style & UDS_ALIGNRIGHT) {
        // The pair together keeps the buddy's former width. A buddy from 10 to 110 with a control
        // 16 wide shrinks to 84, and the control goes to 94.
        MoveWindow(s.buddy, buddy.left, buddy.top, buddy.right - buddy.left - width, height, TRUE);
        MoveWindow(window, buddy.right - width, buddy.top, width, height, TRUE);
    } else {
        MoveWindow(s.buddy, buddy.left + width, buddy.top, buddy.right - buddy.left - width, height, TRUE);
        MoveWindow(window, buddy.left, buddy.top, width, height, TRUE);
    }
}

void Step(HWND window, int delta)
{
    auto it = States().find(window);
    if (it == States().end()) return;
    // A buddy that shows the position as text is read first: the person may
    // have typed another number there.
    if (it->second.buddy && (StyleOf(window) & UDS_SETBUDDYINT)) {
        char text[32] = {};
        GetWindowText(it->second.buddy, text, sizeof text);
        std::string digits;
        // Commas and dots are dropped as digit grouping, so "1,250" reads as 1250.
        for (const char* c = text; *c; ++c)
            if (*c != ',' && *c != '.') digits += *c;
        char* end = nullptr;
        const long typed = std::strtol(digits.c_str(), &end, 10);
        // The text counts only if all of it is a number. Empty or other text leaves the stored
        // position as the starting point.
        if (!digits.empty() && end && *end == '\0') {
            const int low = std::min(it->second.lower, it->second.upper),
                      high = std::max(it->second.lower, it->second.upper);
            it->second.pos = int(std::clamp<long>(typed, low, high));
        }
    }
    // Counting from the lower bound towards the upper one: the up arrow adds.
    const int direction = it->second.lower <= it->second.upper ? 1 : -1;
    NMUPDOWN nm;
    nm.hdr.hwndFrom = window;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID(window));
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = it->second.pos;
    nm.iDelta = delta * direction;
    // The parent gets the proposed step before anything moves. A nonzero answer cancels it, and a
    // changed iDelta is the one applied below.
    if (SendMessage(GetParent(window), WM_NOTIFY, WPARAM(nm.hdr.idFrom), reinterpret_cast<LPARAM>(&nm)))
        return;  // refused
    // Looked up again because the parent's handler may have destroyed this window or set another
    // position in the meantime.
    auto again = States().find(window);
    if (again == States().end()) return;
    UpDownState& s = again->second;
    const int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
    int pos = s.pos + nm.iDelta;
    // Wrapping goes to the opposite end itself, without carrying a remainder. In 0 to 10, a step
    // up from 10 gives 0 with UDS_WRAP and stays at 10 without it.
    if (pos < low || pos > high)
        pos = (StyleOf(window) & UDS_WRAP) ? (pos < low ? high : low) : std::clamp(pos, low, high);
    s.pos = pos;
    ShowInBuddy(window, s);
    // The owner hears of the new position as of a scroll bar's thumb.
    SendMessage(GetParent(window),
                (StyleOf(window) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                MAKEWPARAM(WORD(SB_THUMBPOSITION), WORD(SHORT(pos))),
                reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK ArrowKeyBuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = ArrowKeyBuddies().find(buddy);
    if (it == ArrowKeyBuddies().end()) return DefWindowProc(buddy, message, wParam, lParam);
    // A copy, because the entry may be erased below or during Step while the former procedure is
    // still needed.
    const ArrowKeyBuddy link = it->second;
    // While the up-down control is disabled, the keys go on to the buddy's own procedure.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindowEnabled(link.upDown)) {
        Step(link.upDown, wParam == VK_UP ? 1 : -1);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The link ends with the buddy, and the message still reaches its former procedure through
        // the copy.
        ArrowKeyBuddies().erase(buddy);
        SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(link.ownProc));
    }
    return CallWindowProc(link.ownProc, buddy, message, wParam, lParam);
}

// Gives the buddy its own procedure back, if it still has ours.
void ReleaseBuddy(HWND window, HWND buddy)
{
    auto it = ArrowKeyBuddies().find(buddy);
    // Leaves the buddy alone when its keys belong to another up-down control.
    if (!buddy || it == ArrowKeyBuddies().end() || it->second.upDown != window) return;
    // If someone has replaced the procedure since, theirs stays in place.
    if (IsWindow(buddy) && GetWindowLongPtr(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ArrowKeyBuddyProc))
        SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.ownProc));
    ArrowKeyBuddies().erase(it);
}

// With UDS_ARROWKEYS the buddy's Up and Down keys step the position.
void TakeBuddysArrowKeys(HWND window, HWND buddy)
{
    if (!buddy || !IsWindow(buddy) || !(StyleOf(window) & UDS_ARROWKEYS)) return;
    // Taking a linked buddy again would store our own procedure as its former one, and forwarding
    // a message would then call itself without end.
    if (ArrowKeyBuddies().count(buddy)) return;
    const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtr(buddy, GWLP_WNDPROC));
    // Stored before the procedure is swapped, since ArrowKeyBuddyProc looks the entry up for every
    // message.
    ArrowKeyBuddies()[buddy] = {window, own};
    SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ArrowKeyBuddyProc));
}

void Paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    const int half = (r.bottom - r.top) / 2;
    // With an odd height the lower half gets the extra pixel: 21 splits into 10 and 11.
    const RECT parts[2] = {{0, 0, r.right, half}, {0, half, r.right, r.bottom}};
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HBRUSH arrow = CreateSolidBrush(GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(dc, light);
    HGDIOBJ oldBrush = SelectObject(dc, arrow);
    for (int i = 0; i < 2; ++i) {
        const RECT& p = parts[i];
        FillRect(dc, &p, face);
        SelectObject(dc, light);
        MoveToEx(dc, p.left, p.bottom - 1, nullptr);
        LineTo(dc, p.left, p.top);
        LineTo(dc, p.right - 1, p.top);
        SelectObject(dc, dark);
        LineTo(dc, p.right - 1, p.bottom - 1);
        LineTo(dc, p.left, p.bottom - 1);
        const int cx = (p.left + p.right) / 2, cy = (p.top + p.bottom) / 2;
        // A quarter of the shorter side, but at least 1 so the arrow does not vanish: a part of 16
        // by 10 gives 2.
        const int size = std::max(1, std::min(p.right - p.left, p.bottom - p.top) / 4);
        const POINT up[3] = {{cx - size, cy + size / 2}, {cx + size, cy + size / 2}, {cx, cy - size / 2 - 1}};
        const POINT down[3] = {{cx - size, cy - size / 2}, {cx + size, cy - size / 2}, {cx, cy + size / 2 + 1}};
        // Without a pen, Polygon only fills, so the arrow takes the colour of the brush alone.
        SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, i == 0 ? up : down, 3);
    }
    // The pens and the brush must be out of the device context before they are deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(light);
    DeleteObject(dark);
    DeleteObject(arrow);
    EndPaint(window, &ps);
}

}  // namespace

LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE: {
            UpDownState& s = States()[window];
            // Clicking the arrows leaves the keyboard focus where it is (on the buddy).
            if (QWidget* client = QtClientOf(window)) client->setFocusPolicy(Qt::NoFocus);
            // The buddy is the sibling just before this window in the z-order, so the order in
            // which the two are created matters.
            if (StyleOf(window) & UDS_AUTOBUDDY) s.buddy = GetWindow(window, GW_HWNDPREV);
            Align(window, s);
            TakeBuddysArrowKeys(window, s.buddy);
            return 0;
        }
        case WM_NCDESTROY:
            // Comes before the erase, because the buddy is known only from this state and must not
            // keep a link to a destroyed window.
            ReleaseBuddy(window, States()[window].buddy);
            States().erase(window);
            break;
        case WM_PAINT: Paint(window); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!IsWindowEnabled(window)) return 0;
            RECT r;
            GetClientRect(window, &r);
            const int y = SHORT(HIWORD(lParam));
            // The split matches the one in Paint: in a client 21 high, y from 0 to 9 steps up and
            // the rest steps down.
            Step(window, y < (r.bottom - r.top) / 2 ? 1 : -1);
            return 0;
        }
        case UDM_SETRANGE: {
            UpDownState& s = States()[window];
            // The low word is the upper bound and the high word the lower, both signed;
            // UDM_SETRANGE32 takes them the other way round. The position is not adjusted here.
            s.upper = SHORT(LOWORD(lParam));
            s.lower = SHORT(HIWORD(lParam));
            return 0;
        }
        case UDM_SETRANGE32: {
            UpDownState& s = States()[window];
            s.lower = int(wParam);
            s.upper = int(lParam);
            return 0;
        }
        case UDM_GETRANGE: {
            const UpDownState& s = States()[window];
            return MAKELONG(WORD(s.upper), WORD(s.lower));
        }
        case UDM_GETRANGE32: {
            const UpDownState& s = States()[window];
            if (wParam) *reinterpret_cast<int*>(wParam) = s.lower;
            if (lParam) *reinterpret_cast<int*>(lParam) = s.upper;
            return 0;
        }
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            UpDownState& s = States()[window];
            const int old = s.pos;
            const int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
            // UDM_SETPOS reads a signed 16-bit word, so 0xFFFF means -1, while UDM_SETPOS32 takes
            // the full int. The buddy's text follows, but the parent is not told.
            s.pos = std::clamp(message == UDM_SETPOS ? int(SHORT(LOWORD(lParam))) : int(lParam), low, high);
            ShowInBuddy(window, s);
            return old;
        }
        // Returns only the low 16 bits, so -1 comes back as 65535 unless the caller casts it to
        // SHORT.
        case UDM_GETPOS: return MAKELONG(WORD(States()[window].pos), 0);
        case UDM_GETPOS32: return States()[window].pos;
        case UDM_SETBUDDY: {
            UpDownState& s = States()[window];
            HWND old = s.buddy;
            // The old buddy gets its procedure back before the new one is linked, so setting the
            // same buddy again links it afresh.
            ReleaseBuddy(window, old);
            s.buddy = reinterpret_cast<HWND>(wParam);
            Align(window, s);
            TakeBuddysArrowKeys(window, s.buddy);
            return reinterpret_cast<LRESULT>(old);
        }
        case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(States()[window].buddy);
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace win
