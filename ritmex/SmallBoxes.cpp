// The start box, the about box with its credits, and the exit box: small
// dialogs that show one of the program's pictures.

#include "ritmex/App.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/ResourceIds.h"

namespace ritmex {

namespace {

// Runs four dialogs, three of which load a picture when they open, paint it on WM_PAINT and free
// it when they close. Each picture lives in its own file-level handle rather than in the dialog,
// so only one copy of each box can be open at a time. The start box closes by itself after a timer
// tick, while the others wait for a button. A picture is freed both by the closing command and by
// WM_DESTROY, which works because release clears the handle.
constexpr UINT_PTR kStartTimer = 1;

HBITMAP startPicture = nullptr;
HBITMAP aboutPicture = nullptr;
HBITMAP exitPicture = nullptr;

// A null bitmap gives 0 by 0, because the zeroed structure is then left unfilled.
SIZE bitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap) GetObject(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// Clearing the caller's handle makes a second call do nothing, so the closing command and the
// WM_DESTROY that follows it can both call this.
void release(HBITMAP& bitmap)
{
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
}

void paintBitmap(HWND dialog, HBITMAP bitmap, int x, int y)
{
    PAINTSTRUCT paint;
    // Called even when there is no bitmap: BeginPaint validates the update region, and without it
    // Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(dialog, &paint);
    if (bitmap) {
        const SIZE size = bitmapSize(bitmap);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
        // The old bitmap goes back first, since a bitmap still selected into a device context
        // cannot be deleted later by release.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(dialog, &paint);
}

// Horizontally centred (at 0 when wider than the client area), at client
// height minus the picture's height divided by `divisor`.
void paintCentred(HWND dialog, HBITMAP bitmap, int divisor)
{
    RECT client{};
    GetClientRect(dialog, &client);
    const SIZE size = bitmapSize(bitmap);
    const int x = size.cx > client.right ? 0 : (client.right - size.cx) / 2;
    // The whole height difference is divided: with a client height of 240 and a picture 100 high,
    // a divisor of 7 gives y = 20 and a divisor of 4 gives y = 35.
    paintBitmap(dialog, bitmap, x, (client.bottom - size.cy) / divisor);
}

void closeStartBox(HWND dialog)
{
    // A window timer repeats until it is killed, so it is stopped before the box ends.
    KillTimer(dialog, kStartTimer);
    release(startPicture);
    EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK StartBoxProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG: {
            startPicture = LoadBitmap(App().instance, "IDB_LOGO");
            const SIZE size = bitmapSize(startPicture);
            // The window takes the picture's size before it is centred, as centring depends on the
            // final size. SWP_NOMOVE makes the two zero coordinates count for nothing.
            SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            CenterDialog(dialog);
            SetTimer(dialog, kStartTimer, 2000, nullptr);
            return TRUE;
        }
        case WM_PAINT: paintBitmap(dialog, startPicture, 0, 0); return TRUE;
        // The first tick, two seconds after opening, closes the box just as a click or a command
        // does.
        case WM_TIMER:
        case WM_LBUTTONDOWN:
        case WM_COMMAND: closeStartBox(dialog); return TRUE;
        case WM_DESTROY:  // also when the dialog is ended from outside
            KillTimer(dialog, kStartTimer);
            release(startPicture);
            return TRUE;
        default: return FALSE;
    }
}

INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG: {
            App().state.helpContext = 0;
            aboutPicture = LoadBitmap(App().instance, "IDB_LOGO");
            const SIZE size = bitmapSize(aboutPicture);
            RECT client{};
            GetClientRect(dialog, &client);
            // A box already wide enough keeps the size from its template; height is not checked.
            if (client.right < size.cx)
                SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            CenterDialog(dialog);
            return TRUE;
        }
        case WM_PAINT: paintCentred(dialog, aboutPicture, 7); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCredits: RunDialog("IDD_CREDITS", CreditsBoxProc, dialog); return TRUE;
                case IDOK:
                case IDCANCEL:
                    release(aboutPicture);
                    EndDialog(dialog, LOWORD(wParam));
                    return TRUE;
                default: return FALSE;
            }
        case WM_DESTROY: release(aboutPicture); return TRUE;
        default: return FALSE;
    }
}

INT_PTR CALLBACK CreditsBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG: CenterDialog(dialog); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

INT_PTR CALLBACK ExitBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG: {
            App().state.helpContext = 0;
            exitPicture = LoadBitmap(App().instance, "IDB_END");
            const SIZE size = bitmapSize(exitPicture);
            RECT client{};
            GetClientRect(dialog, &client);
            if (client.right < size.cx) SetWindowPos(dialog, nullptr, 40, 40, size.cx, size.cy, SWP_NOZORDER);
            CenterDialog(dialog);
            return TRUE;
        }
        case WM_PAINT: paintCentred(dialog, exitPicture, 4); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    release(exitPicture);
                    // The box ends with 1 for OK and 0 for Cancel, so the result reads as yes or
                    // no, whereas the about box hands back the button's id.
                    EndDialog(dialog, 1);
                    return TRUE;
                case IDCANCEL:
                    release(exitPicture);
                    EndDialog(dialog, 0);
                    return TRUE;
                default: return FALSE;
            }
        case WM_DESTROY: release(exitPicture); return TRUE;
        default: return FALSE;
    }
}

}  // namespace ritmex
