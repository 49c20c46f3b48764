// Start-up, the main window procedure, the F1 hook and the message loop.

#include "ritmex/MainWindow.h"

#include "ritmex/App.h"
#include "ritmex/Chart.h"
#include "ritmex/Dialogs.h"
#include "ritmex/Printing.h"
#include "ritmex/ResourceIds.h"
#include "ritmex/Resources.h"
#include "ritmex/Texts.h"
#include "ritmex/Toolbar.h"
#include "platform/win/LayerTexts.h"

#include <algorithm>

namespace ritmex {

// Starts the program, runs its main window and shuts it down, and offers small helpers for
// dialogs, messages and help. StartRitmex registers the classes and creates the main window;
// WM_CREATE arrives inside that CreateWindow call, so onCreate has loaded the settings and the
// persons before the toolbar and panel are made. RunMessageLoop then feeds accelerators and
// messages to MainWindowProc until WM_DESTROY posts the quit message. The window, menu and hook
// handles live in the one App() object and are set to null once released, which the other routines
// test before using them.
const char* const kHelpFileName = "ritmex.hlp";

namespace {

constexpr const char* kMainClass = "RytwClass";
constexpr const char* kToolbarClass = "ToolBarWClass";
constexpr const char* kPanelClass = "StateWClass";

// Warnings found while starting (persons file, settings), shown once the
// main window is on the screen.
std::vector<std::string> startWarnings;

// A class left registered by an earlier start in the same process (tests)
// is used as it is.
bool registerClass(const WNDCLASS& windowClass)
{
    WNDCLASS existing{};
    // RegisterClass gives 0 for a name that is already registered; GetClassInfo then tells that
    // case from a real failure.
    return RegisterClass(&windowClass) != 0 ||
           GetClassInfo(windowClass.hInstance, windowClass.lpszClassName, &existing) != 0;
}

// Stops at the first class that cannot be registered, and StartRitmex then returns null without
// creating a window.
bool registerClasses(HINSTANCE instance)
{
    WNDCLASS main{};
    main.lpfnWndProc = MainWindowProc;
    main.hInstance = instance;
    main.hIcon = LoadIcon(instance, "IDI_EXEICO");
    main.hCursor = LoadCursor(nullptr, IDC_ARROW);
    main.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    main.lpszMenuName = "IDM_BIOMENU";
    main.lpszClassName = kMainClass;
    // Kept in the shared state because onClose releases it there.
    App().icon = main.hIcon;
    if (!registerClass(main)) return false;

    WNDCLASS toolbar{};
    toolbar.lpfnWndProc = ToolbarWindowProc;
    toolbar.hInstance = instance;
    toolbar.hCursor = LoadCursor(nullptr, IDC_ARROW);
    toolbar.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    toolbar.lpszClassName = kToolbarClass;
    if (!registerClass(toolbar)) return false;

    WNDCLASS panel{};
    panel.lpfnWndProc = PanelWindowProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursor(instance, "IDC_SHARCURS");
    panel.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    panel.lpszClassName = kPanelClass;
    return registerClass(panel);
}

// Modal dialogs run their own message loop, so RunMessageLoop does not see their keys; this
// WH_MSGFILTER hook does. F1 is posted on to the main window as kHelpMessage, and MainWindowProc
// opens the help context that the current dialog stored in state.helpContext.
LRESULT CALLBACK helpHook(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && App().main)
        PostMessage(App().main, kHelpMessage, 0, 0);
    // The result of the next hook is dropped: 0 lets the dialog go on to process the message, F1
    // included.
    CallNextHookEx(App().hook, code, wParam, lParam);
    return 0;
}

// Start-up step 2, the main window's creation.
bool onCreate(HWND window)
{
    RitmexApp& app = App();
    // Set here and not after CreateWindow, because that call has not returned yet while WM_CREATE
    // is handled, and ShowMessage, RunDialog and others fall back on app.main.
    app.main = window;
    app.state.Reset(GetToday());
    CreatePanelFonts();
    for (std::string& problem : ReadSettings()) startWarnings.push_back(std::move(problem));
    SetCycleColors();
    SetPenStyles();
    PreparePrintDialog(window);
    // A false result becomes -1 from WM_CREATE, which makes CreateWindow destroy the window and
    // return null, so the whole start fails.
    if (!app.persons.Open()) {
        MessageBox(window, "Cannot open database!", "Ritmex", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const std::string fileMessage = app.persons.LastLoad().Message(app.persons.Persons().size());
    if (!fileMessage.empty()) startWarnings.push_back(fileMessage);
    app.popupParent = LoadMenu(app.instance, "IDM_POPUP");
    // TrackPopupMenu needs a submenu, not the menu bar that LoadMenu returns. The submenu belongs
    // to popupParent, so only the parent is destroyed later.
    app.popup = app.popupParent ? GetSubMenu(app.popupParent, 0) : nullptr;
    return true;
}

// Releases what start-up made while the main window still exists, then destroys that window as the
// last step. DestroyWindow sends WM_DESTROY, which frees the menu and ends the message loop. Each
// handle is tested first, so a window closed before its toolbar, panel or hook was made is handled
// too.
void onClose(HWND window)
{
    RitmexApp& app = App();
    DeletePanelFonts();
    if (app.toolbar) DestroyWindow(app.toolbar);
    if (app.panel) DestroyWindow(app.panel);
    app.toolbar = app.panel = nullptr;
    if (app.icon) DestroyIcon(app.icon);
    app.icon = nullptr;
    // Sent while the window handle is still valid, since WinHelp identifies the program by that
    // window.
    WinHelp(window, kHelpFileName, HELP_QUIT, 0);
    if (app.hook) UnhookWindowsHookEx(app.hook);
    app.hook = nullptr;
    DestroyWindow(window);
}

}  // namespace

RitmexApp& App()
{
    // Constructed on the first call and the same object afterwards, so the files share their state
    // without depending on the order in which globals are initialised.
    static RitmexApp app;
    return app;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE: return onCreate(window) ? 0 : -1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintChartArea(dc, true);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_COMMAND: DispatchCommand(window, LOWORD(wParam), lParam); return 0;
        case WM_MENUSELECT: ShowMenuHelp(LOWORD(wParam)); return 0;
        case WM_LBUTTONDOWN:
            // Clicks on the chart are ignored while chartIdle is set.
            if (!App().state.chartIdle) OnChartClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_RBUTTONDOWN: {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The mouse message holds client coordinates, but TrackPopupMenu expects screen
            // coordinates. The chosen entry comes back to this window as WM_COMMAND, like one from
            // the menu bar.
            ClientToScreen(window, &point);
            if (App().popup) TrackPopupMenu(App().popup, TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr);
            return 0;
        }
        case WM_CLOSE: onClose(window); return 0;
        case WM_DESTROY:
            if (App().popupParent) DestroyMenu(App().popupParent);
            App().popupParent = App().popup = nullptr;
            // From here on RedrawMainWindow and CenterDialog return at once, and the message loop
            // no longer translates accelerators.
            App().main = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            if (message == kHelpMessage) {
                // A context of 0 means that there is no help page to open, and F1 is then
                // swallowed.
                if (App().state.helpContext != 0) OpenHelp(window, HELP_CONTEXT, ULONG_PTR(App().state.helpContext));
                return 0;
            }
            return DefWindowProc(window, message, wParam, lParam);
    }
}

// The steps depend on each other: the classes must exist before CreateWindow, the main window
// before its two children, and the warnings are collected by onCreate before the loop at the end
// shows them.
HWND StartRitmex(HINSTANCE instance, int showCommand)
{
    RitmexApp& app = App();
    app.instance = instance;
    startWarnings.clear();
    RegisterRitmexResources();
    if (!registerClasses(instance)) return nullptr;

    const int menuHeight = GetSystemMetrics(SM_CYMENU);
    // A menu height up to 20 counts once and a larger one twice: 20 gives 20, but 24 gives 48.
    // With a caption of 23 and a menu of 20 the window is 23 + 20 + 434 = 477 pixels high.
    const int menuAllowance = menuHeight > 20 ? 2 * menuHeight : menuHeight;
    const int height = GetSystemMetrics(SM_CYCAPTION) + menuAllowance + 434;
    // Centres the 620 pixel width: on a screen 1920 wide, (1920 - 620) / 2 = 650.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - 620) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - 452 - menuHeight) / 2;
    HWND main = CreateWindow(kMainClass,
                             "Ritmex",
                             WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                             x,
                             y,
                             620,
                             height,
                             nullptr,
                             nullptr,
                             instance,
                             nullptr);
    if (!main) return nullptr;

    // The start box is modal, so start-up waits here until it is closed, with the main window not
    // yet shown. The hook is installed only afterwards, so F1 in this box does not reach helpHook.
    RunDialog("IDD_STARTABOUT", StartBoxProc, main);
    app.hook = SetWindowsHookEx(WH_MSGFILTER, helpHook, nullptr, GetCurrentThreadId());

    app.toolbar = CreateWindow(kToolbarClass,
                               "",
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                               0,
                               0,
                               612,
                               43,
                               main,
                               reinterpret_cast<HMENU>(std::uintptr_t(kToolbarId)),
                               instance,
                               nullptr);
    if (!app.toolbar) return nullptr;
    app.panel = CreateWindow(kPanelClass,
                             "",
                             WS_CHILD | WS_VISIBLE,
                             0,
                             312,
                             620,
                             92,
                             main,
                             reinterpret_cast<HMENU>(std::uintptr_t(kPanelId)),
                             instance,
                             nullptr);
    if (!app.panel) return nullptr;
    ShowWindow(main, showCommand);
    UpdateWindow(main);

    // Each message box is modal, so several warnings appear one after the other over the visible
    // main window.
    for (const std::string& warning : startWarnings) ShowMessage(main, warning);
    startWarnings.clear();
    return main;
}

int RunMessageLoop()
{
    RitmexApp& app = App();
    app.accelerators = LoadAccelerators(app.instance, "BIO_ACCELERATOR");
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on an error; the comparison with 0 ends the loop in
    // both cases.
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        // A translated key has already been sent to the main window as a command, so dispatching
        // it as well would handle it twice.
        if (app.main && TranslateAccelerator(app.main, app.accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (app.accelerators) DestroyAcceleratorTable(app.accelerators);
    app.accelerators = nullptr;
    return int(msg.wParam);
}

int RitmexWinMain(HINSTANCE instance, int showCommand)
{
    SetProgramLanguage(UiLanguage::English);  // the layers' own boxes speak as the program does
    if (!StartRitmex(instance, showCommand)) return 0;
    return RunMessageLoop();
}

void CenterDialog(HWND dialog)
{
    RECT main{}, box{};
    // Without a main window or a readable rectangle the dialog stays where the system placed it.
    if (!App().main || !GetWindowRect(App().main, &main) || !GetWindowRect(dialog, &box)) return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // For a main window from 100 to 720 and a dialog 300 wide, x = 100 + (620 - 300) / 2 = 260.
    int x = main.left + (main.right - main.left - width) / 2;
    int y = main.top + (main.bottom - main.top - height) / 2;
    // The inner min keeps the right edge on the screen, the outer max the left one. The max comes
    // last, so a dialog wider than the screen starts at 0 and shows its left part.
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - height));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tries the program's string resources first and falls back to Text when the id has none.
// LoadString cuts a resource longer than 255 characters to fit the buffer.
std::string LoadTextResource(int id)
{
    char buffer[256] = {};
    if (LoadString(App().instance, UINT(id), buffer, int(sizeof buffer)) == 0) return Text(id);
    return buffer;
}

int ShowMessage(HWND owner, const std::string& text, UINT flags)
{
    return MessageBox(owner ? owner : App().main, text.c_str(), "Ritmex", flags);
}

void OpenHelp(HWND window, UINT command, ULONG_PTR data)
{
    WinHelp(window ? window : App().main, kHelpFileName, command, data);
}

// InvalidateRect only marks the area; UpdateWindow makes WM_PAINT run now instead of when the
// message queue is empty.
void RedrawMainWindow()
{
    if (!App().main) return;
    InvalidateRect(App().main, nullptr, TRUE);
    UpdateWindow(App().main);
}

// Blocks until the dialog calls EndDialog and returns the value given there. DialogBox itself
// returns 0 or -1 when it fails, so a caller that tests for 1 treats a failure like a cancel.
INT_PTR RunDialog(const char* templateName, DLGPROC proc, HWND owner)
{
    return DialogBox(App().instance, templateName, owner ? owner : App().main, proc);
}

}  // namespace ritmex
