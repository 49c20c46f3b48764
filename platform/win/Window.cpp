// Window classes and windows: the registry of live handles, creation and
// destruction with their messages, window data, the window tree, geometry and
// visibility.

#include "platform/win/SystemTranslations.h"
#include "platform/win/WidgetMap.h"
#include "platform/win/WinCore.h"
#include "platform/win/WinQt.h"
#include "platform/win/WinTesting.h"

#include "platform/base/ModalHook.h"
#include "platform/base/Text.h"

#include <QApplication>
#include <QLocale>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace win {
namespace {

// The single module object: GetModuleHandle returns its address whatever name is asked for, and
// CreateWindowEx gives it to a window created with a NULL instance.
Module theModule;

// The state that the functions here share. A handle is the address of its Window, and membership
// in `live` decides whether it may still be used. Classes are held by unique_ptr and their slots
// are not removed here, because windows keep bare pointers to them and atoms are built from their
// positions. `widgets` leads from a Qt widget back to its window; a top-level window has two
// entries, for its frame and its content.
struct Registry {
    std::unordered_set<Window*> live;
    std::vector<HWND> order;  // live windows in creation order
    std::vector<std::unique_ptr<WindowClassInfo>> classes;
    std::unordered_map<const QWidget*, HWND> widgets;
    std::uint64_t nextSerial = 1;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

// The registry is built on the first call, so it does not depend on the order in which static
// objects of different sources are initialised.
Registry& R()
{
    static Registry registry;
    return registry;
}

// Folds names of classes and properties for comparison, byte by byte. The lambda takes unsigned
// char because std::tolower is undefined for negative values, which the bytes of non-ASCII UTF-8
// would be as plain char.
std::string Lower(const std::string& s)
{
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Appends to the class list without looking for a duplicate. The new entry is then classes.back(),
// which EnsureBuiltInClasses relies on to set its background and style.
void AddBuiltInClass(const char* name, ControlKind kind, bool dialog, WNDPROC proc)
{
    auto info = std::make_unique<WindowClassInfo>();
    info->name = name;
    info->control = kind;
    info->dialog = dialog;
    info->wc.lpfnWndProc = proc;
    info->wc.hCursor = nullptr;
    info->wc.hInstance = nullptr;
    info->builtIn = true;
    R().classes.push_back(std::move(info));
}

// Runs its body once. Class lookup and registration both call it first, so the predefined names
// are taken before a program can register its own, and the predefined classes get the lowest
// atoms.
void EnsureBuiltInClasses()
{
    static bool done = false;
    if (done) return;
    done = true;
    AddBuiltInClass("button", ControlKind::Button, false, ControlProc);
    AddBuiltInClass("edit", ControlKind::Edit, false, ControlProc);
    AddBuiltInClass("static", ControlKind::Static, false, ControlProc);
    AddBuiltInClass("listbox", ControlKind::ListBox, false, ControlProc);
    AddBuiltInClass("combobox", ControlKind::ComboBox, false, ControlProc);
    AddBuiltInClass("#32770", ControlKind::None, true, DialogWindowProc);
    AddBuiltInClass(UPDOWN_CLASS, ControlKind::None, false, UpDownProc);
    // Win32 lets a class name a system colour instead of a brush by storing the colour index plus
    // one; the one keeps index 0 distinct from a NULL brush. This applies to the backgrounds set
    // below as well.
    R().classes.back()->wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    AddBuiltInClass(TRACKBAR_CLASS, ControlKind::None, false, TrackbarProc);
    R().classes.back()->wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    AddBuiltInClass(WC_LISTVIEW, ControlKind::None, false, ListViewProc);
    // CS_DBLCLKS is the Win32 class style by which a window asks for double-click messages.
    R().classes.back()->wc.style = CS_DBLCLKS;
    R().classes.back()->wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    AddBuiltInClass(WC_TABCONTROL, ControlKind::None, false, TabControlProc);
    R().classes.back()->wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    for (auto& c : R().classes) c->wc.lpszClassName = nullptr;  // names live in `name`
}

// An atom is the class's position in the list plus 0xC000, the start of the Win32 range for string
// atoms. Removing or reordering entries would make atoms already handed out mean other classes.
ATOM AtomOf(std::size_t index)
{
    return ATOM(0xC000 + index);
}

// Finds a class by name or by atom. An atom arrives as a small number in the pointer: 0xC003 gives
// index 3, which is "listbox", the fourth class added. Numbers below 0xC000 or past the end of the
// list find nothing.
WindowClassInfo* ClassOf(LPCSTR className)
{
    EnsureBuiltInClasses();
    if (!className) return nullptr;
    if (IS_INTRESOURCE(className)) {
        std::size_t atom = reinterpret_cast<std::uintptr_t>(className);
        if (atom >= 0xC000 && atom - 0xC000 < R().classes.size()) return R().classes[atom - 0xC000].get();
        return nullptr;
    }
    return FindClass(className);
}

// Common end of RegisterClass and RegisterClassEx. Returns 0 when the name is missing or is a
// number, when there is no procedure, or when the name is taken in any mix of case, predefined
// classes included.
ATOM Register(const WNDCLASS& wc, LPCSTR menuName)
{
    EnsureBuiltInClasses();
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpfnWndProc) return 0;
    if (FindClass(wc.lpszClassName)) return 0;  // the class already exists
    auto info = std::make_unique<WindowClassInfo>();
    info->name = wc.lpszClassName;
    info->wc = wc;
    // The name was copied above and the caller's string may be gone after the call, so the pointer
    // is not kept. GetClassInfo puts a pointer to the copy back.
    info->wc.lpszClassName = nullptr;
    // A menu given by name is copied for the same reason. A numeric resource id is no string and
    // stays in wc.lpszMenuName, so ClassMenu has to look in both places.
    if (menuName && !IS_INTRESOURCE(menuName)) {
        info->menuName = menuName;
        info->wc.lpszMenuName = nullptr;
    }
    // Zero-filled bytes for GetClassLongPtr and SetClassLongPtr; a negative count is taken as
    // none.
    info->classExtra.assign(std::size_t(std::max(0, wc.cbClsExtra)), 0);
    R().classes.push_back(std::move(info));
    return AtomOf(R().classes.size() - 1);
}

// Loads the class's menu for a top-level window created without one. The copied name goes before
// the numeric id; NULL when the class has neither.
HMENU ClassMenu(WindowClassInfo* cls, HINSTANCE instance)
{
    if (!cls->menuName.empty()) return LoadMenu(instance, cls->menuName.c_str());
    if (cls->wc.lpszMenuName) return LoadMenu(instance, cls->wc.lpszMenuName);
    return nullptr;
}

// Takes the window out of everything that could still lead to it: its parent's list, the live set,
// the creation order, the widget map and the three input roles. From here on Live answers NULL for
// the handle.
void Unlink(Window* w, HWND hwnd)
{
    if (w->parent) {
        if (Window* p = Live(w->parent)) std::erase(p->children, hwnd);
    }
    auto& reg = R();
    reg.live.erase(w);
    std::erase(reg.order, hwnd);
    // The map is keyed by widget, so finding a window's entries takes a full pass, and the pass
    // goes on after a match because the frame and the content are registered separately.
    for (auto it = reg.widgets.begin(); it != reg.widgets.end();) {
        if (it->second == hwnd)
            it = reg.widgets.erase(it);
        else
            ++it;
    }
    if (reg.focus == hwnd) reg.focus = nullptr;
    if (reg.active == hwnd) reg.active = nullptr;
    if (reg.capture == hwnd) reg.capture = nullptr;
}

// Sends WM_DESTROY from the top down: a window hears it while its children still exist.
void SendDestroy(HWND hwnd)
{
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (Window* w = Live(hwnd)) {
        // The list is copied because a procedure may create or destroy children while it handles
        // the message.
        const auto children = w->children;
        for (HWND child : children) {
            // Marked before its message, so that a DestroyWindow call on the child from within a
            // handler returns at once instead of starting a second destruction.
            if (Window* c = Live(child)) c->destroying = true;
            SendDestroy(child);
        }
    }
}

// The second pass of destruction, from the bottom up: the children are finished first, then this
// window gets WM_NCDESTROY and is taken apart. The handle still works during that message; Unlink
// ends that.
void SendNcDestroyAndFinish(HWND hwnd, bool deleteWidget)
{
    Window* w = Live(hwnd);
    if (!w) return;
    const auto children = w->children;
    // Only the outermost widget is passed for deletion; Qt deletes child widgets together with
    // their parent.
    for (HWND child : children) SendNcDestroyAndFinish(child, false);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // Looked up again because the procedure has just run and may have ended the window itself.
    w = Live(hwnd);
    if (!w) return;
    // Timers and queued messages go after the last message, so that those started or posted by the
    // WM_NCDESTROY handler are removed too.
    RemoveTimersFor(hwnd);
    RemoveMessagesFor(hwnd);
    // A top-level window owns its menu and destroys it here. The bar goes first, since it was
    // built from that menu.
    if (!w->IsChild() && w->menu) {
        DestroyMenuBar(w);
        DestroyMenu(w->menu);
        w->menu = nullptr;
    }
    QWidget* outer = w->frame ? w->frame.data() : w->content.data();
    DestroyScrollBars(w);
    Unlink(w, hwnd);
    w->alive = false;
    // A painter that is still open draws on this image, and Qt requires the image to outlive it;
    // in that case the surface is kept.
    if (w->painter == nullptr) {
        w->surface = QImage();
    }
    if (outer) {
        outer->hide();
        // deleteLater leaves the deletion to the event loop, because this code may be running
        // inside an event handler of that same widget.
        if (deleteWidget) outer->deleteLater();
    }
    w->control.reset();
    // The object stays allocated so that a stale handle never aliases a new
    // window; IsWindow and every call check the live set.
}

}  // namespace

// The test of a handle on which nearly everything here depends. It looks the pointer up without
// following it, so any value may be passed, a stale handle included. Call it again after
// SendMessage, since the procedure may have destroyed the window.
Window* Live(HWND window)
{
    if (!window) return nullptr;
    return R().live.count(window) ? window : nullptr;
}

// Returns a copy, so that callers can create and destroy windows while they walk through it. They
// still need Live for each entry, as one may go before its turn.
std::vector<HWND> AllWindows()
{
    return R().order;
}

// Compares lowered names one after another in registration order; NULL when none matches.
WindowClassInfo* FindClass(const std::string& name)
{
    EnsureBuiltInClasses();
    const std::string key = Lower(name);
    for (auto& c : R().classes) {
        if (Lower(c->name) == key) return c.get();
    }
    return nullptr;
}

// Makes the QApplication when the program has none, so that windows and metrics can be asked for
// without any set-up call. Does nothing once one exists.
void EnsureApplication()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (QCoreApplication::instance())
        return;  // another kind of application: widgets cannot be made, the caller's choice
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these have
    // to be static.
    static int argc = 1;
    static char name[] = "desk";
    static char* argv[] = {name, nullptr};
    // With no platform chosen and no display named, Qt could not open one; the offscreen platform
    // lets the program run all the same. It has to be set before the QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    InstallSystemTranslations(QLocale::system());
    InstallWidgetMapIfAsked();
}

bool IsOffscreenPlatform()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

// Offscreen and with nobody at it. An offscreen platform alone is not enough, as PersonAtOffscreen
// can say otherwise.
bool IsHeadless()
{
    return IsOffscreenPlatform() && !PersonAtOffscreen();
}

// Lets WindowOfWidget find the window from its widget. Registering a widget again replaces its
// window; a null widget is ignored.
void RegisterWidget(QWidget* widget, HWND window)
{
    if (widget) R().widgets[widget] = window;
}

// Climbs from the widget through its parents to the nearest registered one, so a widget nested
// inside a control leads to that control's window. The map is asked before isWindow, otherwise our
// own top-level frames would be turned away.
HWND WindowOfWidget(const QWidget* widget)
{
    auto& map = R().widgets;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = map.find(w);
        if (it != map.end()) return Live(it->second) ? it->second : nullptr;
        // A window of Qt's own (a message box, a file or print dialog, a
        // combo box's list) belongs to no window of ours, even when one of
        // ours is its parent: its input is its own.
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

// The widths of the frame on the four sides, from the sizes GetSystemMetrics gives. Only one
// border applies, the sizing border before the dialog frame before the thin line. With
// WS_THICKFRAME, a caption and a menu, left, right and bottom are 4 and top is 4 + 18 + 19 = 41. A
// child has no frame: all four are 0.
void NonClientSize(DWORD style, DWORD exStyle, bool hasMenu, int& left, int& top, int& right, int& bottom)
{
    int border = 0;
    if (style & WS_CHILD) {
        left = top = right = bottom = 0;
        return;
    }
    if (style & WS_THICKFRAME)
        border = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both have to be present; a
    // window with just one of them has a border but no caption.
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    left = right = bottom = border;
    top = border + caption + (hasMenu ? GetSystemMetrics(SM_CYMENU) : 0);
}

// Derives the client size from the outer rectangle, less the frame and any scroll bars. A 640 x
// 480 window with a sizing border, caption and menu and no bars gets 632 x 435. Call it after
// changing the rectangle and before ResizeSurface and ApplyGeometryToQt, which follow the client
// size.
void SetClientSizeFromRect(Window* w)
{
    int l, t, r, b;
    NonClientSize(w->style, w->exStyle, w->menu != nullptr, l, t, r, b);
    int barRight, barBottom;
    ScrollBarInsets(w, barRight, barBottom);
    r += barRight;
    b += barBottom;
    w->clientWidth = std::max(0, int(w->rect.right - w->rect.left) - l - r);
    w->clientHeight = std::max(0, int(w->rect.bottom - w->rect.top) - t - b);
}

// Carries the stored rectangle and client size over to the Qt widgets. A child's content takes
// only the client size, and its scroll bars are placed apart from it. In a top-level window the
// menu bar lies above the content, inside the frame widget.
void ApplyGeometryToQt(Window* w)
{
    if (!w->content) return;
    if (w->IsChild()) {
        w->content->setGeometry(w->rect.left, w->rect.top, w->clientWidth, w->clientHeight);
        PlaceScrollBars(w);
        return;
    }
    const int menuHeight = w->menu ? GetSystemMetrics(SM_CYMENU) : 0;
    int barRight, barBottom;
    ScrollBarInsets(w, barRight, barBottom);
    if (w->frame) {
        // For a top-level widget Qt's move counts the desktop's frame while its size does not. The
        // position is therefore the outer corner, and the size below leaves out caption and
        // borders: a client of 632 x 435 under a menu gives 632 x 454.
        w->frame->move(w->rect.left, w->rect.top);
        const QSize size(std::max(1, w->clientWidth + barRight), std::max(1, w->clientHeight + menuHeight + barBottom));
        if (w->style & WS_THICKFRAME)
            w->frame->resize(size);
        else
            w->frame->setFixedSize(size);  // no sizing border: the person cannot resize it
    }
    if (w->menuBar) w->menuBar->setGeometry(0, 0, w->clientWidth, menuHeight);
    w->content->setGeometry(0, menuHeight, w->clientWidth, w->clientHeight);
    PlaceScrollBars(w);
}

// The screen position of the client area's corner. A child's rectangle is relative to its parent's
// client area and has no frame, so the corners are added up to the top-level window, whose own
// frame is added last. A dead handle gives (0, 0).
POINT ClientOriginOnScreen(HWND window)
{
    Window* w = Live(window);
    if (!w) return {};
    if (w->IsChild()) {
        POINT p = ClientOriginOnScreen(w->parent);
        p.x += w->rect.left;
        p.y += w->rect.top;
        return p;
    }
    int l, t, r, b;
    NonClientSize(w->style, w->exStyle, w->menu != nullptr, l, t, r, b);
    return {w->rect.left + l, w->rect.top + t};
}

}  // namespace win

using namespace win;

HINSTANCE GetModuleHandle(LPCSTR)
{
    return &theModule;
}

// Gives the path of the running program whichever module is passed; before an application object
// exists the path is empty.
DWORD GetModuleFileName(HMODULE, LPSTR fileName, DWORD size)
{
    const std::string path = QCoreApplication::instance() ? FromQt(QCoreApplication::applicationFilePath()) : "";
    return DWORD(CopyOut(path, fileName, int(size)));
}

ATOM RegisterClass(const WNDCLASS* windowClass)
{
    return windowClass ? Register(*windowClass, windowClass->lpszMenuName) : 0;
}

// Copies the fields that WNDCLASS shares with the extended record and registers that, so both
// calls follow the same rules.
ATOM RegisterClassEx(const WNDCLASSEX* c)
{
    if (!c) return 0;
    WNDCLASS wc;
    wc.style = c->style;
    wc.lpfnWndProc = c->lpfnWndProc;
    wc.cbClsExtra = c->cbClsExtra;
    wc.cbWndExtra = c->cbWndExtra;
    wc.hInstance = c->hInstance;
    wc.hIcon = c->hIcon;
    wc.hCursor = c->hCursor;
    wc.hbrBackground = c->hbrBackground;
    wc.lpszMenuName = c->lpszMenuName;
    wc.lpszClassName = c->lpszClassName;
    return Register(wc, c->lpszMenuName);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    WindowClassInfo* cls = ClassOf(className);
    if (!cls || cls->control != ControlKind::None || cls->dialog) return FALSE;
    // Windows hold a bare pointer to their class, so a class in use is refused.
    for (HWND w : R().order) {
        if (w->cls == cls) return FALSE;  // windows of the class still exist
    }
    // Keep the slot (atoms stay stable) but make the name free again.
    cls->name = "\x01unregistered";
    return TRUE;
}

// The two strings returned point into the class's own record, not into memory of the caller's; the
// caller must not free them, and they last no longer than the names stored there.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, LPWNDCLASS windowClass)
{
    WindowClassInfo* cls = ClassOf(className);
    if (!cls || !windowClass) return FALSE;
    *windowClass = cls->wc;
    windowClass->lpszClassName = cls->name.c_str();
    if (!cls->menuName.empty()) windowClass->lpszMenuName = cls->menuName.c_str();
    return TRUE;
}

int GetClassName(HWND window, LPSTR className, int size)
{
    Window* w = Live(window);
    if (!w) return 0;
    return CopyOut(w->cls->name, className, size);
}

// Named indexes read the class record; others are byte offsets into the extra bytes asked for at
// registration. The whole value has to fit: with 8 extra bytes and an 8-byte LONG_PTR, offset 0 is
// read, while offset 4 would end at 12 and gives 0.
ULONG_PTR GetClassLongPtr(HWND window, int index)
{
    Window* w = Live(window);
    if (!w) return 0;
    switch (index) {
        case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(w->cls->wc.hIcon);
        case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->wc.hCursor);
        case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->wc.hbrBackground);
        case GCL_STYLE: return w->cls->wc.style;
        default: break;
    }
    if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->cls->classExtra.size()) {
        LONG_PTR v;
        // memcpy because a byte offset need not be aligned for a LONG_PTR.
        std::memcpy(&v, w->cls->classExtra.data() + index, sizeof v);
        return ULONG_PTR(v);
    }
    return 0;
}

// Changes the record shared by all windows of the class, not just this one, and returns the value
// it had. An offset that does not fit writes nothing.
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value)
{
    Window* w = Live(window);
    if (!w) return 0;
    const ULONG_PTR old = GetClassLongPtr(window, index);
    switch (index) {
        case GCLP_HICON: w->cls->wc.hIcon = reinterpret_cast<HICON>(value); return old;
        case GCLP_HCURSOR: w->cls->wc.hCursor = reinterpret_cast<HCURSOR>(value); return old;
        case GCLP_HBRBACKGROUND: w->cls->wc.hbrBackground = reinterpret_cast<HBRUSH>(value); return old;
        case GCL_STYLE: w->cls->wc.style = UINT(value); return old;
        default: break;
    }
    if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->cls->classExtra.size())
        std::memcpy(w->cls->classExtra.data() + index, &value, sizeof value);
    return old;
}

// Builds the window in a fixed order: the object with its sizes, its entry in the registry, the Qt
// widgets, and only then the messages, whose handlers may already use the handle in any call. NULL
// for an unknown class, for a child without a live parent, and when a handler refuses or destroys
// the window.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    EnsureApplication();
    WindowClassInfo* cls = ClassOf(className);
    if (!cls) return nullptr;
    Window* parentWindow = Live(parent);
    if ((style & WS_CHILD) && !parentWindow) return nullptr;

    auto* w = new Window;
    HWND hwnd = w;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // Visibility and enabling live in fields of their own; GetWindowLongPtr puts the two bits back
    // into the style it reports.
    w->style = style & ~(WS_VISIBLE | WS_DISABLED);
    w->exStyle = exStyle;
    w->instance = instance ? instance : &theModule;
    w->extra.assign(std::size_t(std::max(0, cls->wc.cbWndExtra)), 0);
    w->serial = R().nextSerial++;
    w->enabled = (style & WS_DISABLED) == 0;
    if (style & WS_CHILD) {
        w->parent = parent;
        // For a child the menu argument carries the control's id, not a menu.
        w->id = reinterpret_cast<UINT_PTR>(menu);
    } else {
        // The owner of a top-level window is the top-level window of `parent`.
        HWND owner = parent;
        // Climbs from a child to its top-level window. When the chain ends without a live one, the
        // window gets no owner.
        while (Window* o = Live(owner)) {
            if (!o->IsChild()) break;
            owner = o->parent;
        }
        w->owner = Live(owner) ? owner : nullptr;
        w->menu = menu ? menu : ClassMenu(cls, w->instance);
        StartDeviceWatch();
    }
    // A default x replaces y as well, and a default width replaces the height, whatever was passed
    // for them.
    if (x == CW_USEDEFAULT) {
        x = 40;
        y = 40;
    }
    if (width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    // Screen coordinates for a top-level window, the parent's client coordinates for a child.
    w->rect = {x, y, x + width, y + height};
    SetClientSizeFromRect(w);

    auto& reg = R();
    // Entered before any widget is made or message sent: the calls that follow take the handle,
    // and Live would not know it yet.
    reg.live.insert(w);
    reg.order.push_back(hwnd);
    if (parentWindow) parentWindow->children.push_back(hwnd);

    // The Qt side.
    if (w->IsChild()) {
        QWidget* parentWidget = parentWindow->content;
        if (cls->control != ControlKind::None)
            w->content = CreateControlWidget(hwnd, cls->control, parentWidget);
        else
            w->content = CreateClientWidget(hwnd, parentWidget);
        w->frame = nullptr;
        // Hidden until ShowWindow runs at the end, so nothing shows before the procedure has
        // handled WM_CREATE.
        w->content->hide();
    } else {
        Window* ownerWindow = Live(w->owner);
        w->frame = CreateTopLevelFrame(hwnd, ownerWindow ? ownerWindow->frame.data() : nullptr);
        w->content = CreateClientWidget(hwnd, w->frame);
        RegisterWidget(w->frame, hwnd);
        w->frame->setFocusProxy(w->content);
        if (cls->wc.hIcon) w->frame->setWindowIcon(QIcon(PixmapOfIcon(cls->wc.hIcon)));
        if (w->menu) RebuildMenuBar(hwnd);
    }
    RegisterWidget(w->content, hwnd);
    // Windows of the control kinds are drawn by their Qt widget; the others keep a surface of
    // their own to paint on.
    w->hasSurface = cls->control == ControlKind::None;
    if (w->hasSurface && cls->wc.hCursor && !IsArrowCursor(cls->wc.hCursor))
        w->content->setCursor(CursorOf(cls->wc.hCursor));
    ResizeSurface(w);
    ApplyGeometryToQt(w);
    // Only a child's widget is disabled, for the reason given in EnableWindow.
    if (!w->enabled && w->IsChild()) w->content->setEnabled(false);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = w->instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    // The procedure is given the style as the caller passed it, with WS_VISIBLE and WS_DISABLED,
    // although the window does not store those bits. The record lives on this stack, so a handler
    // must not keep its address.
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    if (!w->IsChild()) {
        // Filled in with the screen size beforehand, so that a procedure which leaves the record
        // alone returns sensible limits.
        MINMAXINFO mmi;
        mmi.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    // The live test comes before each message because the one before may have ended the window.
    // Comparing the handle afterwards is still possible, since the object itself stays allocated.
    if (!Live(hwnd) || SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Live(hwnd) || SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Live(hwnd)) return nullptr;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(w->clientWidth), WORD(w->clientHeight)));
    if (!Live(hwnd)) return nullptr;
    // WM_MOVE reports the client area's corner: relative to the parent for a child, on the screen
    // for a top-level window. That differs from the window rectangle by the frame.
    POINT origin = w->IsChild() ? POINT{w->rect.left, w->rect.top} : ClientOriginOnScreen(hwnd);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
    if (!Live(hwnd)) return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
    return Live(hwnd) ? hwnd : nullptr;
}

// Destroys owned windows, hides the widget, hands the activation on, then runs the two message
// passes, WM_DESTROY downwards and WM_NCDESTROY upwards. The `destroying` mark makes a nested call
// on the same window answer TRUE without doing anything; a dead handle answers FALSE.
BOOL DestroyWindow(HWND window)
{
    Window* w = Live(window);
    if (!w || w->destroying) return w ? TRUE : FALSE;
    w->destroying = true;
    // Owned top-level windows first.
    for (HWND other : AllWindows()) {
        Window* o = Live(other);
        if (o && !o->IsChild() && o->owner == window) DestroyWindow(other);
    }
    if (w->visible && !w->IsChild()) SendMessage(window, WM_SHOWWINDOW, FALSE, 0);
    if (Window* again = Live(window)) {
        QWidget* outer = again->frame ? again->frame.data() : again->content.data();
        if (outer) outer->hide();
        // The owner of an active window that goes takes the activation, as on Windows.
        if (!again->IsChild() && R().active == window && Live(again->owner) && IsWindowEnabled(again->owner) &&
            IsWindowVisible(again->owner))
            SetActiveWindow(again->owner);
    }
    SendDestroy(window);
    SendNcDestroyAndFinish(window, true);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    return Live(window) ? TRUE : FALSE;
}

// Named indexes come first, then the dialog's three slots, then the extra bytes. On a dialog the
// slots hide extra bytes at the same offsets.
LONG_PTR GetWindowLongPtr(HWND window, int index)
{
    Window* w = Live(window);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
        case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent : w->owner);
        case GWLP_ID: return LONG_PTR(w->id);
        case GWL_STYLE:
            // The stored style lacks the bits that change while the window runs, so they are added
            // from its current state.
            return LONG_PTR(w->style | (w->visible ? WS_VISIBLE : 0) | (w->enabled ? 0 : WS_DISABLED) |
                            (w->minimized ? WS_MINIMIZE : 0) | (w->maximized ? WS_MAXIMIZE : 0));
        case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
        case GWLP_USERDATA: return w->userData;
        default: break;
    }
    if (w->dialog) {
        if (index == DWLP_MSGRESULT) return w->dialog->msgResult;
        if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog->proc);
        if (index == DWLP_USER) return w->dialog->user;
    }
    if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->extra.size()) {
        LONG_PTR v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    // Where a full LONG_PTR does not fit, a LONG is read instead. With 4 extra bytes, offset 0
    // would need 8 bytes as a LONG_PTR but fits as a LONG.
    if (index >= 0 && std::size_t(index) + sizeof(LONG) <= w->extra.size()) {
        LONG v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    return 0;
}

// The writing side of GetWindowLongPtr, with the same order of lookup; returns the value from
// before the change.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    Window* w = Live(window);
    if (!w) return 0;
    const LONG_PTR old = GetWindowLongPtr(window, index);
    switch (index) {
        case GWLP_WNDPROC:
            w->proc = reinterpret_cast<WNDPROC>(value);
            UpdateSelfPainting(window);
            return old;
        case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
        case GWLP_HWNDPARENT:
            // Changes the owner of a top-level window only; a child is left alone, as moving it
            // also means moving its widget, which SetParent does.
            if (!w->IsChild()) w->owner = reinterpret_cast<HWND>(value);
            return old;
        case GWLP_ID: w->id = UINT_PTR(value); return old;
        // Setting the style cannot show, hide, enable or disable a window: those two bits are
        // dropped, and ShowWindow and EnableWindow change the state.
        case GWL_STYLE: w->style = DWORD(value) & ~(WS_VISIBLE | WS_DISABLED); return old;
        case GWL_EXSTYLE: w->exStyle = DWORD(value); return old;
        case GWLP_USERDATA: w->userData = value; return old;
        default: break;
    }
    if (w->dialog) {
        if (index == DWLP_MSGRESULT) {
            w->dialog->msgResult = value;
            return old;
        }
        if (index == DWLP_DLGPROC) {
            w->dialog->proc = reinterpret_cast<DLGPROC>(value);
            return old;
        }
        if (index == DWLP_USER) {
            w->dialog->user = value;
            return old;
        }
    }
    if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->extra.size())
        std::memcpy(w->extra.data() + index, &value, sizeof value);
    else if (index >= 0 && std::size_t(index) + sizeof(LONG) <= w->extra.size()) {
        const LONG v = LONG(value);
        std::memcpy(w->extra.data() + index, &v, sizeof v);
    }
    return old;
}

// Reads two of the extra bytes. Unlike GetWindowLongPtr it knows no named indexes, so a negative
// one gives 0.
WORD GetWindowWord(HWND window, int index)
{
    Window* w = Live(window);
    if (!w || index < 0 || std::size_t(index) + 2 > w->extra.size()) return 0;
    WORD v;
    std::memcpy(&v, w->extra.data() + index, 2);
    return v;
}

WORD SetWindowWord(HWND window, int index, WORD value)
{
    Window* w = Live(window);
    if (!w || index < 0 || std::size_t(index) + 2 > w->extra.size()) return 0;
    const WORD old = GetWindowWord(window, index);
    std::memcpy(w->extra.data() + index, &value, 2);
    return old;
}

BOOL SetProp(HWND window, LPCSTR name, HANDLE data)
{
    Window* w = Live(window);
    if (!w || !name) return FALSE;
    // A name is stored in lower case, a numeric id as "#" and its digits, so id 5 and the name
    // "#5" are the same property. A second value under a name replaces the first. GetProp and
    // RemoveProp must build the key the same way.
    w->props[IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name)) : Lower(name)] = data;
    return TRUE;
}

HANDLE GetProp(HWND window, LPCSTR name)
{
    Window* w = Live(window);
    if (!w || !name) return nullptr;
    auto it = w->props.find(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name))
                                                 : Lower(name));
    return it == w->props.end() ? nullptr : it->second;
}

// Forgets the entry and hands its data back. The window does not free property data, so that stays
// with whoever set it.
HANDLE RemoveProp(HWND window, LPCSTR name)
{
    Window* w = Live(window);
    if (!w || !name) return nullptr;
    const std::string key =
        IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name)) : Lower(name);
    auto it = w->props.find(key);
    if (it == w->props.end()) return nullptr;
    HANDLE data = it->second;
    w->props.erase(it);
    return data;
}

// Text goes through messages, so a window's own procedure can answer for it. A NULL text is sent
// as an empty one.
BOOL SetWindowText(HWND window, LPCSTR text)
{
    if (!Live(window)) return FALSE;
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND window, LPSTR text, int size)
{
    if (!Live(window) || !text || size <= 0) return 0;
    return int(SendMessage(window, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLength(HWND window)
{
    if (!Live(window)) return 0;
    return int(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// The owner is reported only for WS_POPUP windows; an owned top-level window without that style
// gets NULL here, and GetWindow with GW_OWNER still gives its owner.
HWND GetParent(HWND window)
{
    Window* w = Live(window);
    if (!w) return nullptr;
    if (w->IsChild()) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Moves a child to the end of the new parent's list, keeping its rectangle, which now counts from
// the new parent's client area. Refused with NULL for a top-level window or when the new parent is
// not live.
HWND SetParent(HWND child, HWND newParent)
{
    Window* w = Live(child);
    Window* p = Live(newParent);
    if (!w || !w->IsChild() || !p) return nullptr;
    HWND old = w->parent;
    if (Window* o = Live(old)) std::erase(o->children, child);
    w->parent = newParent;
    p->children.push_back(child);
    if (w->content) {
        // Qt hides a widget when it is given a new parent, so the visibility is noted first and
        // restored after the geometry is set.
        const bool shown = w->visible;
        w->content->setParent(p->content);
        ApplyGeometryToQt(w);
        w->content->setVisible(shown);
    }
    return old;
}

HWND GetWindow(HWND window, UINT relation)
{
    Window* w = Live(window);
    if (!w) return nullptr;
    // The windows on the same level: the parent's list for a child, or the top-level windows in
    // creation order. It is a copy, so the iterators below are taken from one stored result.
    auto siblings = [&]() -> std::vector<HWND> {
        if (w->IsChild()) return Live(w->parent) ? w->parent->children : std::vector<HWND>{};
        std::vector<HWND> tops;
        for (HWND h : R().order) {
            if (!h->IsChild()) tops.push_back(h);
        }
        return tops;
    };
    switch (relation) {
        case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
        case GW_OWNER: return w->IsChild() ? nullptr : w->owner;
        case GW_HWNDFIRST: {
            auto s = siblings();
            return s.empty() ? nullptr : s.front();
        }
        case GW_HWNDLAST: {
            auto s = siblings();
            return s.empty() ? nullptr : s.back();
        }
        case GW_HWNDNEXT:
        case GW_HWNDPREV: {
            auto s = siblings();
            auto it = std::find(s.begin(), s.end(), window);
            if (it == s.end()) return nullptr;
            if (relation == GW_HWNDNEXT) return it + 1 == s.end() ? nullptr : *(it + 1);
            return it == s.begin() ? nullptr : *(it - 1);
        }
        default: return nullptr;
    }
}

// With NULL, the top-level window created first; GW_HWNDNEXT then leads through the others in
// creation order.
HWND GetTopWindow(HWND window)
{
    if (!window) {
        for (HWND h : R().order) {
            if (!h->IsChild()) return h;
        }
        return nullptr;
    }
    return GetWindow(window, GW_CHILD);
}

// The desktop has no window object. NULL stands for the screen in MapWindowPoints and GetDC too.
HWND GetDesktopWindow()
{
    return nullptr;
}

// True at any depth, but a window is not its own child. The climb stops at the top-level window,
// so ownership does not count.
BOOL IsChild(HWND parent, HWND window)
{
    Window* w = Live(window);
    while (w && w->IsChild()) {
        if (w->parent == parent) return TRUE;
        w = Live(w->parent);
    }
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = Live(dialog);
    if (!w) return nullptr;
    for (HWND child : w->children) {
        // Ids are stored pointer-wide and compared after narrowing, so that -1 is found whether it
        // was stored as 0xFFFFFFFF or extended to the full width. Only direct children are
        // searched, and the first match wins.
        if (int(child->id) == id || LONG(child->id) == id) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    Window* w = Live(window);
    return w && w->IsChild() ? int(w->id) : 0;
}

// Searches the direct children of the parent, or the top-level windows when it is NULL. Both
// filters are optional; the text has to match exactly, case included. An unknown class finds
// nothing.
HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    std::vector<HWND> candidates;
    if (parent) {
        Window* p = Live(parent);
        if (!p) return nullptr;
        candidates = p->children;
    } else {
        for (HWND h : R().order) {
            if (!h->IsChild()) candidates.push_back(h);
        }
    }
    WindowClassInfo* cls = className ? ClassOf(className) : nullptr;
    if (className && !cls) return nullptr;
    // Candidates up to and including childAfter are skipped. If it is not among them the search
    // does not begin, and the result is NULL.
    bool started = childAfter == nullptr;
    for (HWND h : candidates) {
        if (!started) {
            started = h == childAfter;
            continue;
        }
        if (cls && h->cls != cls) continue;
        if (windowName && h->text != windowName) continue;
        return h;
    }
    return nullptr;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

namespace {
// Visits each child and then its descendants. False means the callback asked to stop, and it is
// passed up through the recursion so that the outer levels stop too.
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    Window* p = Live(parent);
    if (!p) return true;
    // A copy, because the callback may destroy windows; those that are gone by their turn are
    // skipped.
    const auto children = p->children;
    for (HWND child : children) {
        if (!Live(child)) continue;
        if (!proc(child, lParam)) return false;
        if (!EnumDescendants(child, proc, lParam)) return false;
    }
    return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc) return FALSE;
    EnumDescendants(parent, proc, lParam);
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc) return FALSE;
    for (HWND h : AllWindows()) {
        if (Live(h) && !h->IsChild() && !proc(h, lParam)) break;
    }
    return TRUE;
}

// A child's rectangle is stored relative to its parent and is converted here. With the parent at
// (100, 100) with a border of 4 and a caption of 18, its client area begins at (104, 122), and a
// child stored as (10, 20)-(60, 40) comes out as (114, 142)-(164, 162).
BOOL GetWindowRect(HWND window, LPRECT rect)
{
    Window* w = Live(window);
    if (!w || !rect) return FALSE;
    if (!w->IsChild()) {
        *rect = w->rect;
        return TRUE;
    }
    POINT origin = ClientOriginOnScreen(w->parent);
    *rect = {origin.x + w->rect.left, origin.y + w->rect.top, origin.x + w->rect.right, origin.y + w->rect.bottom};
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
    Window* w = Live(window);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->clientWidth, w->clientHeight};
    return TRUE;
}

// Stores the new rectangle, brings client size, surface and widgets into line, applies the
// stacking order, and only then sends WM_SIZE and WM_MOVE, so a handler that asks for the geometry
// gets the new one. Each is sent only for a real change. TRUE also when a handler destroyed the
// window on the way.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    RECT r = w->rect;
    const int oldWidth = r.right - r.left;
    const int oldHeight = r.bottom - r.top;
    if (!(flags & SWP_NOMOVE)) {
        r.left = x;
        r.top = y;
    }
    // A negative size becomes 0, which keeps the rectangle from turning inside out.
    const int newWidth = (flags & SWP_NOSIZE) ? oldWidth : std::max(0, width);
    const int newHeight = (flags & SWP_NOSIZE) ? oldHeight : std::max(0, height);
    r.right = r.left + newWidth;
    r.bottom = r.top + newHeight;
    const bool moved = r.left != w->rect.left || r.top != w->rect.top;
    const bool sized = newWidth != oldWidth || newHeight != oldHeight;
    w->rect = r;
    if (sized) {
        SetClientSizeFromRect(w);
        ResizeSurface(w);
    }
    ApplyGeometryToQt(w);
    if (!(flags & SWP_NOZORDER)) {
        QWidget* outer = w->frame ? w->frame.data() : w->content.data();
        if (outer) {
            if (insertAfter == HWND_BOTTOM) {
                outer->lower();
            } else if (insertAfter == HWND_TOPMOST) {
                // Above every window that is not topmost itself, for as long as it lives.
                w->exStyle |= WS_EX_TOPMOST;
                if (outer->isWindow() && !(outer->windowFlags() & Qt::WindowStaysOnTopHint)) {
                    // Qt hides a window whose flags change, so it has to be shown again if it was
                    // visible.
                    const bool visible = outer->isVisible();
                    outer->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                    if (visible) outer->show();
                }
                outer->raise();
            } else if (insertAfter == HWND_TOP) {
                outer->raise();
            }
        }
    }
    if (sized) {
        SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(w->clientWidth), WORD(w->clientHeight)));
        if (!Live(window)) return TRUE;
        if (!(flags & SWP_NOREDRAW)) InvalidateRect(window, nullptr, TRUE);
    }
    if (moved) {
        POINT origin = w->IsChild() ? POINT{w->rect.left, w->rect.top} : ClientOriginOnScreen(window);
        SendMessage(window, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
    }
    if (!Live(window)) return TRUE;
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(window, SW_HIDE);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    // NULL for insertAfter has no effect here, as SWP_NOZORDER skips the stacking step.
    return SetWindowPos(
        window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ClientToScreen(HWND window, LPPOINT point)
{
    if (!Live(window) || !point) return FALSE;
    POINT o = ClientOriginOnScreen(window);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
    if (!Live(window) || !point) return FALSE;
    POINT o = ClientOriginOnScreen(window);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// Shifts points by the distance between the two client corners; NULL stands for the screen, whose
// corner is (0, 0). From (104, 122) to (50, 60) the shift is (54, 62), so (1, 2) becomes (55, 64).
// The shift is returned packed as two signed 16-bit halves.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT a = from ? ClientOriginOnScreen(from) : POINT{};
    POINT b = to ? ClientOriginOnScreen(to) : POINT{};
    const int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(WORD(SHORT(dx)), WORD(SHORT(dy)));
}

// Goes from a wanted client rectangle to the window rectangle, the reverse of
// SetClientSizeFromRect except that scroll bars are not counted. With a sizing border and caption,
// (0, 0)-(100, 50) becomes (-4, -22)-(104, 54).
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL hasMenu, DWORD exStyle)
{
    if (!rect) return FALSE;
    int l, t, r, b;
    NonClientSize(style, exStyle, hasMenu != FALSE, l, t, r, b);
    rect->left -= l;
    rect->top -= t;
    rect->right += r;
    rect->bottom += b;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL hasMenu)
{
    return AdjustWindowRectEx(rect, style, hasMenu, 0);
}

namespace {
// Finds the innermost visible child under a point. Children are tried from the last to the first,
// so of two that overlap the later one is taken. The point is made relative to the child before
// going deeper, and right and bottom edges lie outside.
HWND DeepestChildAt(HWND parent, POINT clientPoint)
{
    Window* p = Live(parent);
    if (!p) return parent;
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        Window* c = Live(*it);
        if (!c || !c->visible) continue;
        if (clientPoint.x >= c->rect.left && clientPoint.x < c->rect.right && clientPoint.y >= c->rect.top &&
            clientPoint.y < c->rect.bottom)
            return DeepestChildAt(*it, {clientPoint.x - c->rect.left, clientPoint.y - c->rect.top});
    }
    return parent;
}
}  // namespace

// Tries visible top-level windows from the newest to the oldest. A point on the frame lies outside
// the children's area as a rule and then gives the top-level window itself.
HWND WindowFromPoint(POINT point)
{
    const auto all = AllWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Window* w = Live(*it);
        if (!w || w->IsChild() || !w->visible) continue;
        if (point.x >= w->rect.left && point.x < w->rect.right && point.y >= w->rect.top && point.y < w->rect.bottom) {
            POINT c = point;
            ScreenToClient(*it, &c);
            return DeepestChildAt(*it, c);
        }
    }
    return nullptr;
}

// Looks one level down only and, unlike WindowFromPoint, takes the first match in list order and
// counts hidden children. NULL outside the client area, the parent itself where no child lies.
HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    Window* p = Live(parent);
    if (!p) return nullptr;
    if (point.x < 0 || point.y < 0 || point.x >= p->clientWidth || point.y >= p->clientHeight) return nullptr;
    for (HWND child : p->children) {
        Window* c = Live(child);
        if (c && point.x >= c->rect.left && point.x < c->rect.right && point.y >= c->rect.top &&
            point.y < c->rect.bottom)
            return child;
    }
    return parent;
}

namespace {
// The layer's own record of the pointer in screen coordinates. NoteCursorPosition keeps it up to
// date; SetCursorPos changes the record without moving the desktop's pointer.
POINT cursorPosition{};
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point) return FALSE;
    *point = cursorPosition;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    cursorPosition = {x, y};
    return TRUE;
}

namespace win {
void NoteCursorPosition(POINT screen)
{
    cursorPosition = screen;
}
}  // namespace win

namespace {
void InvalidateTree(HWND window)
{
    Window* w = Live(window);
    if (!w) return;
    // A control without a surface has nothing to invalidate, but its children are still visited.
    if (w->hasSurface) InvalidateClient(w, QRegion(0, 0, w->clientWidth, w->clientHeight), true);
    for (HWND child : w->children) InvalidateTree(child);
}
}  // namespace

// Announces a change of visibility with WM_SHOWWINDOW first, then updates the state and the
// widget. On becoming visible the whole tree is marked for painting, and a top-level window is
// made active unless the command forbids it. Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    const bool wasVisible = w->visible;
    const bool show = command != SW_HIDE;
    if (show != wasVisible) {
        SendMessage(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The procedure may have destroyed the window while handling the message, so it is looked
        // up again before its fields are written.
        w = Live(window);
        if (!w) return wasVisible ? TRUE : FALSE;
    }
    w->visible = show;
    // Both states are set anew by each command, so a plain SW_SHOW also clears an earlier
    // minimized or maximized state.
    w->minimized = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
    w->maximized = command == SW_MAXIMIZE;
    QWidget* outer = w->frame ? w->frame.data() : w->content.data();
    if (w->IsChild()) PlaceScrollBars(w);
    if (outer) {
        if (!show)
            outer->hide();
        else if (w->IsChild())
            outer->show();
        else if (w->minimized)
            outer->showMinimized();
        else if (w->maximized)
            outer->showMaximized();
        else
            outer->show();
    }
    if (show && !wasVisible) {
        InvalidateTree(window);
        if (!w->IsChild() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE) {
            R().active = window;
            // An activated window takes the keyboard unless one of its children has it.
            HWND focus = GetFocus();
            if (focus != window && !IsChild(window, focus)) SetFocus(window);
        }
    }
    return wasVisible ? TRUE : FALSE;
}

// Visible only if every window up to the top-level one is; a shown child of a hidden parent gives
// FALSE.
BOOL IsWindowVisible(HWND window)
{
    Window* w = Live(window);
    while (w) {
        if (!w->visible) return FALSE;
        if (!w->IsChild()) return TRUE;
        w = Live(w->parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND window)
{
    Window* w = Live(window);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window)
{
    Window* w = Live(window);
    return w && w->maximized ? TRUE : FALSE;
}

// Only sets or clears the extended style bit and leaves the other bits as they are.
void DragAcceptFiles(HWND window, BOOL accept)
{
    const LONG_PTR ex = GetWindowLongPtr(window, GWL_EXSTYLE);
    SetWindowLongPtr(window, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~LONG_PTR(WS_EX_ACCEPTFILES)));
}

void DragFinish(HDROP) {}

// Sends WM_ENABLE only when the state changes, after it has changed. Returns whether the window
// was disabled before the call, not whether the call succeeded.
BOOL EnableWindow(HWND window, BOOL enable)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    const bool wasDisabled = !w->enabled;
    const bool on = enable != FALSE;
    if (on != w->enabled) {
        w->enabled = on;
        // A disabled top-level window only stops taking input (the event
        // filter drops it); its controls keep their own look, as on Windows.
        if (w->IsChild() && w->content) w->content->setEnabled(on);
        // A disabled window must not keep the keyboard, so a focus on it or on a descendant is
        // cleared before WM_ENABLE is sent.
        if (!on && R().focus && (R().focus == window || IsChild(window, R().focus))) R().focus = nullptr;
        SendMessage(window, WM_ENABLE, on ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own state only; TakesInput also takes the windows above it into account.
BOOL IsWindowEnabled(HWND window)
{
    Window* w = Live(window);
    return w && w->enabled ? TRUE : FALSE;
}

namespace win {
// Whether input may reach the window: it and its top-level window are enabled.
bool TakesInput(HWND window)
{
    Window* w = Live(window);
    // Every window on the way up is checked, so a disabled parent in the middle also keeps input
    // from its children.
    while (w) {
        if (!w->enabled) return false;
        if (!w->IsChild()) return true;
        w = Live(w->parent);
    }
    return false;
}

// When Qt gives the focus to a menu bar, a focus already in that window or in one of its children
// stays put, so opening a menu does not take the keyboard from an edit field.
void NoteMenuBarFocusFromQt(HWND window)
{
    HWND focus = R().focus;
    if (Live(focus) && (focus == window || IsChild(window, focus))) return;
    NoteFocusFromQt(window);
}

// Follows a focus change that Qt has already made, so unlike SetFocus it does not move the
// widget's focus. When the change was started by SetFocus the registry already holds the window,
// and the early return keeps the messages from being sent twice.
void NoteFocusFromQt(HWND window)
{
    auto& reg = R();
    if (reg.focus == window) return;
    HWND old = reg.focus;
    reg.focus = window;
    if (Live(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed the window; then
    // WM_SETFOCUS would be wrong.
    if (Live(window) && reg.focus == window) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    NotePersonsFocusInDialog(window);
}
}  // namespace win

// Records the new focus before telling anyone, so GetFocus is right inside both handlers. NULL
// takes the focus from all windows; a dead handle changes nothing and returns NULL. Returns the
// previous focus.
HWND SetFocus(HWND window)
{
    auto& reg = R();
    HWND old = Live(reg.focus) ? reg.focus : nullptr;
    if (window && !Live(window)) return nullptr;
    if (window == old) return old;
    reg.focus = window;
    if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && Live(window)) {
        // The widget follows the registry, not the other way round. This can come back through
        // NoteFocusFromQt, which finds nothing left to do.
        if (QWidget* widget = window->content) widget->setFocus(Qt::OtherFocusReason);
        if (reg.focus == window) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus()
{
    return Live(R().focus) ? R().focus : nullptr;
}

// A child stands for its top-level window, which becomes the active one. Without a live window the
// activation stays as it is. Returns the window that was active before.
HWND SetActiveWindow(HWND window)
{
    HWND old = GetActiveWindow();
    Window* w = Live(window);
    if (!w) return old;
    while (w && w->IsChild()) w = Live(w->parent);
    if (!w) return old;
    R().active = w;
    // Headless there is no desktop to ask for the activation, so only the registry records it.
    if (w->frame && !IsHeadless()) w->frame->activateWindow();
    return old;
}

HWND GetActiveWindow()
{
    return Live(R().active) ? R().active : nullptr;
}
BOOL SetForegroundWindow(HWND window)
{
    return SetActiveWindow(window) || Live(window) ? TRUE : FALSE;
}
HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL BringWindowToTop(HWND window)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    QWidget* outer = w->frame ? w->frame.data() : w->content.data();
    if (outer) outer->raise();
    return TRUE;
}

// A dead or NULL handle releases the capture. Returns the previous holder, or NULL if that one is
// gone.
HWND SetCapture(HWND window)
{
    HWND old = GetCapture();
    R().capture = Live(window) ? window : nullptr;
    return old;
}

HWND GetCapture()
{
    return Live(R().capture) ? R().capture : nullptr;
}

BOOL ReleaseCapture()
{
    R().capture = nullptr;
    return TRUE;
}

namespace {
QSize testScreenSize;  // set by tests; empty: the real screen
}

void wintest::SetScreenSize(int width, int height)
{
    // A default QSize is not valid, which is how GetSystemMetrics knows to use the real screen. A
    // size with either side zero or negative goes back to it as well.
    testScreenSize = width > 0 && height > 0 ? QSize(width, height) : QSize();
}

// Only the screen size comes from outside: the test's size, then the primary screen, then 1024 x
// 768. The rest are fixed numbers, so frames and layouts come out the same on any desktop.
// NonClientSize builds on these values, so changing one changes the client size of windows.
// Unknown indexes give 0.
int GetSystemMetrics(int index)
{
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = testScreenSize.isValid() ? QRect(QPoint(0, 0), testScreenSize)
                    : screen                 ? screen->geometry()
                                             : QRect(0, 0, 1024, 768);
    switch (index) {
        case SM_CXSCREEN: return g.width();
        case SM_CYSCREEN: return g.height();
        case SM_CXFULLSCREEN: return g.width();
        // The screen height less a caption of 18, the value of SM_CYCAPTION: 768 gives 750.
        case SM_CYFULLSCREEN: return g.height() - 18;
        case SM_CXVSCROLL: return 16;
        case SM_CYHSCROLL: return 16;
        case SM_CYVSCROLL:
        case SM_CXHSCROLL: return 16;
        case SM_CYCAPTION: return 18;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 3;
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        case SM_CYMENU: return 19;
        case SM_MOUSEPRESENT: return 1;
        case SM_CMOUSEBUTTONS: return 3;
        case SM_CXMIN: return 112;
        case SM_CYMIN: return 27;
        case SM_CXSIZE:
        case SM_CYSIZE: return 18;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        default: return 0;
    }
}

namespace wintest {
std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> out;
    for (HWND h : R().order) {
        if (!h->IsChild()) out.push_back(h);
    }
    return out;
}
}  // namespace wintest

namespace win {
// Frees the names of the classes that programs registered and leaves the predefined ones. Entries
// are renamed rather than removed, which keeps the atoms of the others and the class pointers of
// windows valid.
void ForgetAllClassesOfPrograms()
{
    for (auto& c : R().classes) {
        if (c->control == ControlKind::None && !c->dialog && !c->builtIn) c->name = "\x01unregistered";
    }
}
}  // namespace win

QWidget* QtClientOf(HWND window)
{
    Window* w = Live(window);
    return w ? w->content.data() : nullptr;
}

// The outermost widget of a window: the frame for a top-level window, the content for a child,
// which has no frame. NULL for a dead handle.
QWidget* QtFrameOf(HWND window)
{
    Window* w = Live(window);
    if (!w) return nullptr;
    return w->frame ? w->frame.data() : w->content.data();
}

HWND WindowOfQtWidget(const QWidget* widget)
{
    return WindowOfWidget(widget);
}
