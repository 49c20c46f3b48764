// The default window procedure: what Windows does with a message that the
// window's own procedure passes on.

#include "platform/win/WinCore.h"

#include <QWidget>

using namespace win;

// Handles a message by a switch on its number, after looking up the window's record, whose text
// and font some cases read or write. Many cases send a further message to the same window or its
// parent instead of acting directly, so the window procedures get their say before a default takes
// effect. A handle with no live window yields 0, as does a message without a case.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Live(window);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // Sent as a message so that the window's own procedure sees the title too. An integer
            // resource id packed into the pointer is left out, since reading it as a string would
            // touch a bad address.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
                SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cs->lpszName));
            return TRUE;
        }
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            w->text = text ? text : "";
            if (!w->IsChild() && w->frame) w->frame->setWindowTitle(ToQt(w->text));
            return TRUE;
        }
        case WM_GETTEXT: return CopyOut(w->text, reinterpret_cast<LPSTR>(lParam), int(wParam));
        case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            // Without a class brush the answer is 0, which tells the sender that the background
            // was not erased.
            HBRUSH brush = BrushForBackground(w->cls->wc.hbrBackground);
            if (!brush) return 0;
            RECT rc;
            GetClientRect(window, &rc);
            FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
            return 1;
        }
        case WM_SYSCOMMAND:
            // The low four bits are reserved for the system, so they are masked off first: 0xF061
            // becomes 0xF060, which is SC_CLOSE.
            if ((wParam & 0xFFF0) == SC_CLOSE)
                SendMessage(window, WM_CLOSE, 0, 0);
            else if ((wParam & 0xFFF0) == SC_MINIMIZE)
                ShowWindow(window, SW_MINIMIZE);
            else if ((wParam & 0xFFF0) == SC_MAXIMIZE)
                ShowWindow(window, SW_MAXIMIZE);
            else if ((wParam & 0xFFF0) == SC_RESTORE)
                ShowWindow(window, SW_RESTORE);
            return 0;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SETCURSOR:
            // A child asks its parent first, as Windows does; then the client area
            // takes its class's cursor (none: the cursor stays as it is), so a
            // cursor a handler set once does not stay over the whole program.
            if (w->IsChild() && Live(w->parent) && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
            if (LOWORD(lParam) == HTCLIENT && w->cls->wc.hCursor) SetCursor(w->cls->wc.hCursor);
            return FALSE;
        case WM_HELP:
            if (w->IsChild() && Live(w->parent)) return SendMessage(w->parent, WM_HELP, wParam, lParam);
            return 0;
        case WM_CONTEXTMENU:
            // wParam passes up unchanged, so an ancestor still learns which window was clicked.
            if (w->IsChild() && Live(w->parent)) return SendMessage(w->parent, WM_CONTEXTMENU, wParam, lParam);
            return 0;
        case WM_RBUTTONUP: {
            // Mouse messages carry client coordinates but WM_CONTEXTMENU carries screen ones. A
            // negative position survives the packing: -5 becomes 0xFFFB, which GET_X_LPARAM reads
            // as -5 again.
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window, &p);
            SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(WORD(p.x), WORD(p.y)));
            return 0;
        }
        case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
        case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
        case kHelpViewerFailed: TellHelpViewerMissing(window); return 0;
        default: return 0;
    }
}

// Runs the given procedure rather than the window's current one, which lets a subclassing
// procedure hand messages on. A dead window gets 0 and the procedure is not run.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!Live(window)) return 0;
    return CallProc(window, proc, message, wParam, lParam);
}
