// CCmdTarget's message-map search and CWnd: the handle maps, subclassing,
// the window procedure that routes messages through the maps, and the thin
// wrappers of the window calls.

#include "platform/mfc/Wnd.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/OleDropTarget.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Connects window handles to CWnd objects and turns each window message into a call of a
// message-map handler. A permanent map holds the objects bound to a handle, a temporary one holds
// wrappers made on demand. A message enters at AfxWndProc, which binds a window still being
// created, finds its object and passes through AfxCallWndProc to WindowProc; what OnWndMsg leaves
// unhandled goes to the earlier procedure or the system's. Commands and notifications are offered
// to the child control first and then to the parent's map. Destruction runs the same path, and
// WM_NCDESTROY unbinds the object.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The map owns these wrappers, so callers of FromHandle must not delete them; Attach destroys the
// wrapper of a handle it binds.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap()
{
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages nest when a handler sends another one; the last element is the innermost message being
// handled, which Default needs to repeat it with its original parameters.
std::vector<CurrentMessage>& MessageStack()
{
    static std::vector<CurrentMessage> stack;
    return stack;
}

// The object whose window is being created, null at other times. There is one slot, so it is
// emptied as soon as the window is known.
CWnd*& WaitingWindow()
{
    static CWnd* waiting = nullptr;
    return waiting;
}

const char kAfxWndClass[] = "AfxWnd";

void EnsureAfxWndClass()
{
    WNDCLASS wc{};
    // Registering a name twice fails, so an existing class is left alone.
    if (GetClassInfo(GetModuleHandle(nullptr), kAfxWndClass, &wc)) return;
    // Without CS_DBLCLKS windows of this class would get no double-click messages.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour serves as a class brush when 1 is added to its index.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kAfxWndClass;
    RegisterClass(&wc);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// ---- CCmdTarget ----

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of every map chain: its single entry has no handler, which ends the entry search,
    // and its null base link ends the walk over the classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

// The search starts at the most derived class, so its entry hides a matching one of a base class;
// within one map the first match wins. An entry with both ids 0 fits any id, otherwise the range
// includes both ends: 100 to 105 accepts 100 and 105.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->handler; ++e) {
            if (e->nMessage != message || e->nCode != code) continue;
            if (e->nID == 0 && e->nLastID == 0) return e;
            if (id >= e->nID && id <= e->nLastID) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly)
{
    const UINT entryCode = code == CN_UPDATE_COMMAND_UI ? kUpdateCommandUiCode : UINT(code);
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, entryCode, id);
    if (!e || (e->nID == 0 && e->nLastID == 0)) return FALSE;  // commands need an entry of their own id
    // A probe only asks whether a handler exists and must not run it.
    if (probeOnly) return TRUE;
    LRESULT r = 0;
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(extra);
        // Cleared before the call so that a handler which sets it again can pass the update on to
        // the next target.
        ui->m_bContinueRouting = FALSE;
        e->handler(this, WPARAM(id), reinterpret_cast<LPARAM>(extra), &r);
        return !ui->m_bContinueRouting;
    }
    return e->handler(this, WPARAM(id), 0, &r) ? TRUE : FALSE;
}

namespace {
CWnd*& MainWindow()
{
    static CWnd* window = nullptr;
    return window;
}
}  // namespace

CWnd* AfxGetMainWnd()
{
    return MainWindow();
}
void AfxSetMainWnd(CWnd* window)
{
    MainWindow() = window;
}

// ---- hooks and the procedure ----

void AfxHookWindowCreate(CWnd* wnd)
{
    WaitingWindow() = wnd;
}

bool AfxUnhookWindowCreate()
{
    // Empties the slot and tells whether the object was still waiting, that is, whether no message
    // has bound it yet.
    return std::exchange(WaitingWindow(), nullptr) != nullptr;
}

void AfxBindWaitingWindow(HWND window)
{
    CWnd* waiting = WaitingWindow();
    if (!waiting || CWnd::FromHandlePermanent(window)) return;
    // Emptied before subclassing, so a window created from here on cannot be bound to the same
    // object.
    WaitingWindow() = nullptr;
    waiting->SubclassWindow(window);
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageStack().push_back({message, wParam, lParam});
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // An exception must not leave its message on the stack, or Default would later repeat the
        // wrong one.
        MessageStack().pop_back();
        throw;
    }
    MessageStack().pop_back();
    // WM_NCDESTROY is the last message a window gets, so the binding ends here, after the handlers
    // have seen it. The lookup only compares pointers and skips an object that was unbound
    // meanwhile.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == wnd) {
        if (wnd->m_pDropTarget) wnd->m_pDropTarget->Revoke();
        if (wnd->m_pfnSuper) SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wnd->m_pfnSuper));
        wnd->m_pfnSuper = nullptr;
        wnd->Detach();
        // Has to come last: PostNcDestroy may delete the object, so wnd must not be used after it.
        wnd->PostNcDestroy();
    }
    return result;
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    AfxBindWaitingWindow(window);
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (!wnd) return ::DefWindowProc(window, message, wParam, lParam);
    return AfxCallWndProc(wnd, window, message, wParam, lParam);
}

// ---- CWnd: binding ----

CWnd::~CWnd()
{
    // A temporary wrapper has a handle but no entry in the permanent map, so deleting it leaves
    // the window alive.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        if (IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
        // Destroying the window normally detaches the object through WM_NCDESTROY; this covers the
        // cases in which it did not.
        if (m_hWnd) Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    auto it = PermanentMap().find(window);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!window) return nullptr;
    if (CWnd* wnd = FromHandlePermanent(window)) return wnd;
    auto& temp = TemporaryMap()[window];
    // The first request for a handle creates the wrapper; later ones return the same object.
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = window;
    }
    return temp.get();
}

BOOL CWnd::Attach(HWND window)
{
    // One object per handle and one handle per object: either side already being bound refuses the
    // call.
    if (!window || m_hWnd || FromHandlePermanent(window)) return FALSE;
    m_hWnd = window;
    PermanentMap()[window] = this;
    // A wrapper pointer obtained earlier for this window is invalid from here on.
    TemporaryMap().erase(window);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    if (window) {
        auto it = PermanentMap().find(window);
        // Only the object's own entry is removed, so detaching a temporary wrapper leaves the
        // bound object in place.
        if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    // Binding comes before the procedure is exchanged, because AfxWndProc finds the object through
    // the map.
    if (!IsWindow(window) || !Attach(window)) return FALSE;
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
    // If AfxWndProc is already the window's procedure, m_pfnSuper stays null; storing it there
    // would make DefWindowProc call back into the same handlers without end.
    if (old != &AfxWndProc) {
        m_pfnSuper = old;
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent) return FALSE;
    HWND item = ::GetDlgItem(parent->m_hWnd, int(id));
    return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The earlier procedure is put back while the handle is still known; Detach clears it.
    if (m_pfnSuper && m_hWnd) SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::set<std::string> names;  // the pointers handed out stay valid
    char name[96];
    std::snprintf(name,
                  sizeof name,
                  "Afx:%p:%x:%p:%p:%p",
                  static_cast<void*>(GetModuleHandle(nullptr)),
                  classStyle,
                  static_cast<void*>(cursor),
                  static_cast<void*>(background),
                  static_cast<void*>(icon));
    // Equal parameters give an equal name, so a second call finds the registered class and returns
    // the same pointer.
    LPCSTR kept = names.insert(name).first->c_str();
    WNDCLASS wc{};
    if (GetClassInfo(GetModuleHandle(nullptr), kept, &wc)) return kept;
    wc.style = classStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = kept;
    return RegisterClass(&wc) ? kept : nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        EnsureAfxWndClass();
        cs.lpszClass = kAfxWndClass;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    // An object that already has a window cannot create another.
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = LONG(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = GetModuleHandle(nullptr);
    cs.lpCreateParams = param;
    // An override of PreCreateWindow may change any field of cs or refuse; creation below uses
    // what it left there.
    if (!PreCreateWindow(cs) || !cs.lpszClass) return FALSE;
    // Set before the call because the window gets its first messages inside CreateWindowEx;
    // AfxWndProc binds the object on the first of them, so creation messages already reach its
    // handlers.
    AfxHookWindowCreate(this);
    HWND window = ::CreateWindowEx(cs.dwExStyle,
                                   cs.lpszClass,
                                   cs.lpszName,
                                   DWORD(cs.style),
                                   cs.x,
                                   cs.y,
                                   cs.cx,
                                   cs.cy,
                                   cs.hwndParent,
                                   cs.hMenu,
                                   cs.hInstance,
                                   cs.lpCreateParams);
    // The unhook is tested first so that the slot is emptied even when creation failed.
    if (AfxUnhookWindowCreate() && window) SubclassWindow(window);  // a class whose procedure is not ours: bind now
    return window && m_hWnd == window;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0,
                    className,
                    windowName,
                    style | WS_CHILD,
                    rect.left,
                    rect.top,
                    rect.right - rect.left,
                    rect.bottom - rect.top,
                    parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    // A class that deletes itself in PostNcDestroy is gone when this returns, so the caller must
    // not use the object afterwards.
    return ::DestroyWindow(m_hWnd);
}

// ---- CWnd: messages ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT r = 0;
    switch (message) {
        case WM_COMMAND:
            if (OnCommand(wParam, lParam)) {
                *result = 1;
                return TRUE;
            }
            // An unhandled command goes straight to DefWindowProc; the general map search below is
            // not tried for WM_COMMAND or WM_NOTIFY.
            return FALSE;
        case WM_NOTIFY:
            if (OnNotify(wParam, lParam, &r)) {
                *result = r;
                return TRUE;
            }
            return FALSE;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
            CWnd* control = item ? FromHandlePermanent(item->hwndItem) : nullptr;
            // The system sends this message to the parent; the control's own object may draw
            // itself first, and otherwise the parent's map gets the message.
            if (control && control->OnChildNotify(message, wParam, lParam, &r)) {
                *result = TRUE;
                return TRUE;
            }
            break;
        }
        default: break;
    }
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0)) {
        // A handler that returns false leaves the message unhandled, and WindowProc passes it to
        // DefWindowProc.
        if (e->handler(this, wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window keeps the behaviour of its earlier procedure for whatever the maps do
    // not handle.
    if (m_pfnSuper) return CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    if (MessageStack().empty()) return 0;
    // Copied, because the call below can push further messages and move the stack's storage.
    const CurrentMessage m = MessageStack().back();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id and the high word the notification code: 0x03000065 gives id 101 and
    // code 0x300.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        CWnd* child = FromHandlePermanent(control);
        LRESULT r = 0;
        if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
    }
    // Menu and accelerator commands (high word 0 or 1) go the command route.
    if (!control) return OnCmdMsg(id, CN_COMMAND, nullptr);
    // A control's notification is looked up in this window's own map and does not take the
    // OnCmdMsg route, so OnCmdMsg overrides do not see it.
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, code, id)) {
        LRESULT r = 0;
        return e->handler(this, wParam, lParam, &r) ? TRUE : FALSE;
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    // The control gets the first chance; the parent's map is searched only when it declines.
    if (child && child->OnChildNotify(WM_NOTIFY, WPARAM(header->idFrom), lParam, result)) return TRUE;
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, header->code, UINT(header->idFrom)))
        return e->handler(this, WPARAM(header->idFrom), lParam, result) ? TRUE : FALSE;
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY && lParam)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    // Reflected messages have numbers of their own, shifted by WM_REFLECT_BASE, so a control's
    // handler for its own notification is not confused with one for its children's. The id passed
    // is 0 because the control is the only one concerned.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + message, code, 0);
    if (!e) return FALSE;
    LRESULT r = 0;
    const bool handled = e->handler(this, wParam, lParam, &r);
    if (result) *result = r;
    return handled ? TRUE : FALSE;
}

// ---- CWnd: the window ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCSTR text)
{
    ::SetWindowText(m_hWnd, text);
}
int CWnd::GetWindowText(LPSTR text, int size) const
{
    return ::GetWindowText(m_hWnd, text, size);
}

void CWnd::GetWindowText(CString& text) const
{
    const int length = ::GetWindowTextLength(m_hWnd);
    // One more character than the text length leaves room for the terminating zero.
    std::string buffer(std::size_t(length) + 1, '\0');
    const int n = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
    // Cut to the number actually copied, since the text may have become shorter after its length
    // was asked.
    buffer.resize(std::size_t(std::max(0, n)));
    text = buffer.c_str();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}
CWnd* CWnd::GetDlgItem(int id) const
{
    // A control without a bound object comes back as a temporary wrapper, a missing one as null.
    return FromHandle(::GetDlgItem(m_hWnd, id));
}
int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}
CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}
void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}
void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}
void CWnd::ScreenToClient(LPPOINT point) const
{
    ::ScreenToClient(m_hWnd, point);
}

// Converts the two corners as points, relying on left and top, and right and bottom, lying next to
// each other in RECT. With the client area at screen (100, 50), the rectangle (110, 60, 150, 90)
// becomes (10, 10, 50, 40).
void CWnd::ScreenToClient(LPRECT rect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}
BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}
CWnd* CWnd::SetFocus()
{
    // The result is the window that had the focus before, or null if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}
void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}
void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}
DWORD CWnd::GetStyle() const
{
    return DWORD(GetWindowLongPtr(m_hWnd, GWL_STYLE));
}

// Each context obtained here has to go back through ReleaseDC of the same window object.
CDC* CWnd::GetDC()
{
    HDC dc = ::GetDC(m_hWnd);
    return dc ? CDC::FromHandle(dc) : nullptr;
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc) return 0;
    // The handle is copied out first, so dc is not read again after ForgetTemporary.
    HDC handle = dc->m_hDC;
    CDC::ForgetTemporary(handle);
    return ::ReleaseDC(m_hWnd, handle);
}
