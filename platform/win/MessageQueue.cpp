// The thread's message queue: sent and posted messages, GetMessage /
// PeekMessage over Qt's event loop, translation and dispatch, timers, hooks,
// and the application event filter that turns Qt key input on our windows
// into queued key messages.

#include "platform/win/WinCore.h"

#include "platform/base/Errors.h"
#include "platform/win/LayerTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <list>
#include <memory>

namespace win {

void ResetKeyState();
bool FindMenuCommand(HMENU menu, UINT id, HMENU* popup, int* index);

// What an HHOOK points to. Unhooking takes the hook out of its chain but leaves the object
// allocated, so `alive` can still be read through an old handle.
class Hook {
public:
    int type = 0;
    HOOKPROC proc = nullptr;
    bool alive = true;
};

namespace {

// A timer is known by its window and id together. `qt` is owned by the entry and deleted by hand
// wherever the entry is erased. `pending` is a flag, not a count, so several timeouts before the
// next read give one WM_TIMER.
struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    TIMERPROC proc = nullptr;
    QTimer* qt = nullptr;
    bool pending = false;
};

struct Queue {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    std::list<Timer> timers;
    UINT_PTR nextThreadTimer = 0x7FF0;
    std::map<int, std::vector<Hook*>> hooks;  // most recent first
    // How many loops on the stack will fetch messages themselves. While it is above zero, a
    // scheduled dispatch leaves the queue to them.
    int loopWaiting = 0;
    // Window procedures now on the stack. RunQtEvents holds back deferred deletes while there are
    // any.
    int sendDepth = 0;
    int qtLoops = 0;  // RunQtEvents frames on the stack
    // Set while input is being handed on to Qt, so that the event filter lets it through instead
    // of queueing it a second time.
    bool replaying = false;
    bool dispatchScheduled = false;
    // The last posted message taken out of the queue, for GetMessagePos and GetMessageTime. Peeked
    // messages and the generated quit, paint and timer messages do not change it.
    MSG last{};
};

Queue& Q()
{
    static Queue q;
    return q;
}

bool InRange(UINT message, UINT first, UINT last)
{
    // As in Windows, a range of 0 to 0 means no filter at all.
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

bool WindowMatches(HWND msgWindow, HWND filter)
{
    if (!filter) return true;
    // A filter of -1 picks the messages posted to the thread, which have no window.
    if (filter == reinterpret_cast<HWND>(-1)) return msgWindow == nullptr;
    return msgWindow == filter || IsChild(filter, msgWindow);
}

bool IsKeyMessage(UINT m)
{
    // The range takes in WM_CHAR and WM_SYSCHAR too, so Fetch sends the characters made by
    // TranslateMessage after the focus just as it does the keys.
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

// Calls the newest hook alone; the older ones hear of the key if that hook passes it on with
// CallNextHookEx. A result other than zero drops the key.
bool KeyboardHookEats(const MSG& msg)
{
    auto& chain = Q().hooks[WH_KEYBOARD];
    if (chain.empty() || !(msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN ||
                           msg.message == WM_SYSKEYUP))
        return false;
    return chain.front()->proc(HC_ACTION, msg.wParam, msg.lParam) != 0;
}

// The next message for GetMessage / PeekMessage, in Windows' order.
bool Fetch(MSG* out, HWND filter, UINT first, UINT last, bool remove)
{
    // Posted messages come first, then the quit message, then painting, then timers. A paint or
    // timer message therefore appears once nothing posted matches the filter.
    auto& q = Q();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!WindowMatches(it->hwnd, filter) || !InRange(it->message, first, last)) continue;
        MSG msg = *it;
        // A peek stops here, before the focus, the key state and the hooks come into play. The key
        // read later may thus go to another window than the one peeked, or be eaten.
        if (!remove) {
            *out = msg;
            return true;
        }
        // Copied and erased before the hook runs, because a hook may post messages and so make the
        // iterator invalid. After a dropped key the search starts afresh for the same reason.
        q.posted.erase(it);
        // Keys typed ahead go to the window that has the focus when they are
        // read, as Windows assigns them (a Tab read earlier moved it).
        if (IsKeyMessage(msg.message) && (msg.lPrivate & kInputToFocus)) {
            if (HWND focus = GetFocus()) msg.hwnd = focus;
            // Typed at a window that went since, with nowhere to go now.
            if (!Live(msg.hwnd)) return Fetch(out, filter, first, last, remove);
        }
        if (IsKeyMessage(msg.message)) {
            // Noted before the hook is asked, so a key that the hook eats is noted as well.
            NoteKeyMessage(msg);
            if (KeyboardHookEats(msg)) return Fetch(out, filter, first, last, remove);
        }
        *out = msg;
        q.last = msg;
        return true;
    }
    // The quit message is generated, not posted: it comes whatever window the caller filters on.
    if (q.quitPending && InRange(WM_QUIT, first, last)) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = WPARAM(q.quitCode);
        if (remove) q.quitPending = false;
        return true;
    }
    // Painting has no queue entry: the message is made from the window's state and comes again,
    // `remove` or not, until the window no longer needs it. DispatchMessage sees to that by
    // validating.
    if (InRange(WM_PAINT, first, last)) {
        for (HWND h : AllWindows()) {
            Window* w = Live(h);
            if (!w || !w->hasSurface || !NeedsPaint(w) || !IsWindowVisible(h) || !WindowMatches(h, filter)) continue;
            *out = MSG{};
            out->hwnd = h;
            out->message = WM_PAINT;
            out->time = GetTickCount();
            return true;
        }
    }
    if (InRange(WM_TIMER, first, last)) {
        for (auto& t : q.timers) {
            if (!t.pending || !WindowMatches(t.window, filter)) continue;
            *out = MSG{};
            out->hwnd = t.window;
            out->message = WM_TIMER;
            out->wParam = t.id;
            // The callback travels in lParam, where DispatchMessage looks for it; zero means that
            // the window procedure gets the timer.
            out->lParam = reinterpret_cast<LPARAM>(t.proc);
            out->time = GetTickCount();
            if (remove) t.pending = false;
            return true;
        }
    }
    return false;
}

// Runs Qt's events once, blocking for the first of them if `wait` is set. The raised `loopWaiting`
// keeps a dispatch that falls due in here from taking messages which the caller is about to fetch.
void RunQtEvents(bool wait)
{
    auto& q = Q();
    ++q.loopWaiting;
    // Objects let go with deleteLater go only in the outermost loop: a loop run
    // from inside an event (a message box opened by a menu's item) still has
    // that event's widget on the stack, and it runs on after the inner loop.
    if (q.sendDepth == 0 && q.qtLoops == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ++q.qtLoops;
    // What comes from the window system now is a person's input, also when
    // the loop runs inside a key handed on to a control (a modal dialog a
    // combo box's change opens): it takes the message path again.
    const bool replaying = q.replaying;
    q.replaying = false;
    // Undoes the counters and the flag in a destructor, so they are right again also when an
    // exception leaves the Qt loop.
    struct Leave {
        bool replaying;
        ~Leave()
        {
            --Q().qtLoops;
            --Q().loopWaiting;
            Q().replaying = replaying;
        }
    } leave{replaying};
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

void ReportUnhandled(const std::exception& e)
{
    MessageBox(GetActiveWindow(), e.what(), ProgramText("Error", "Greška").c_str(), MB_OK | MB_ICONSTOP);
}

// Serves the queue where no loop of ours does (inside Qt's own modal loops,
// or when a test runs Qt's events directly).
void DispatchPending()
{
    MSG msg;
    // The limit ends a pass in which a procedure keeps posting to itself. Messages posted during
    // the pass have scheduled another one, so they are still served.
    for (int i = 0; i < 1000 && Fetch(&msg, nullptr, 0, 0, true); ++i) {
        if (msg.message == WM_QUIT) {
            // Fetch has cleared the quit flag. It is set again so that the program's own loop
            // finds WM_QUIT when it next reads.
            Q().quitPending = true;
            Q().quitCode = int(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Zero means a key with neither a virtual key nor a text; the filter leaves such a key to Qt.
WORD KeyMessageVirtualKey(const QKeyEvent* e)
{
    WORD vk = VirtualKeyOfQt(e->key());
    if (!vk && !e->text().isEmpty()) vk = VK_OEM_102;  // a letter of the keyboard layout with no key of its own
    return vk;
}

bool IsInputMessage(UINT m)
{
    // A held mouse event counts as input itself. Once a press is held, its release finds input
    // waiting and queues behind it, so the two stay in order.
    return IsKeyMessage(m) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || m == kReplayQtInput;
}

// Whether input waits in the queue, not yet served by the program's loop.
bool InputWaiting()
{
    const auto& posted = Q().posted;
    return std::any_of(posted.begin(), posted.end(), [](const MSG& m) { return IsInputMessage(m.message); });
}

// Mouse buttons on a window of ours, held back behind input still waiting
// in the queue, so that a click made after some keys is seen after them (a
// dialog closed by the click reads what was typed, a Tab typed before it
// moves the focus first). Held as the window system gave them, at the
// top-level window, before Qt picks the widget and moves the focus.
struct HeldEvent {
    // Goes null if the window is destroyed while the event waits; ReplayHeldEvent then drops the
    // event.
    QPointer<QWindow> window;
    std::unique_ptr<QEvent> event;
};

// A MSG cannot own an event, so the events wait here under the id that their kReplayQtInput
// message carries in wParam.
std::map<WPARAM, HeldEvent>& Held()
{
    static std::map<WPARAM, HeldEvent> held;
    return held;
}

// The window of ours whose frame the top-level Qt window shows.
HWND WindowOfQtWindow(const QWindow* window)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) return WindowOfWidget(top);
    return nullptr;
}

void HoldBehindQueuedInput(QWindow* window, HWND hwnd, const QEvent* event)
{
    static WPARAM next = 0;
    const WPARAM id = ++next;
    // Cloned because Qt's event lives only as long as its delivery, while this one is delivered
    // after the filter has returned.
    Held()[id] = HeldEvent{window, std::unique_ptr<QEvent>(event->clone())};
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = kReplayQtInput;
    msg.wParam = id;
    PostInput(msg);
}

class InputFilter : public QObject {
protected:
    // Returning true keeps the event from Qt, false lets it go on. A mouse event passes here
    // twice: first for the QWindow, where it may be held, then for the widget Qt picked, where it
    // is swallowed if that window takes no input.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: return Key(object, static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel: {
                if (auto* window = qobject_cast<QWindow*>(object)) {
                    // The wheel is not held. A replayed event must pass, or it would be put back
                    // into the queue each time it is delivered.
                    if (event->type() == QEvent::Wheel || Q().replaying || !InputWaiting()) return false;
                    HWND h = WindowOfQtWindow(window);
                    if (!h) return false;
                    HoldBehindQueuedInput(window, h, event);
                    return true;
                }
                auto* widget = qobject_cast<QWidget*>(object);
                HWND h = widget ? WindowOfWidget(widget) : nullptr;
                return h && !TakesInput(h);
            }
            default: return false;
        }
    }

private:
    // Turns a key into a queued message and takes it from Qt. The program sees it when its loop
    // reads the queue, and the control gets it if it is handed on.
    bool Key(QObject* object, QKeyEvent* e)
    {
        if (Q().replaying) return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget) return false;
        const WORD vk = KeyMessageVirtualKey(e);
        const bool press = e->type() == QEvent::KeyPress;
        const DWORD mods = ModifierBitsOfQt(int(e->modifiers()));
        // A menu bar a person moves through with the keys (after Alt, or after
        // Escape left its menu) keeps them until it lets go, as menu mode does;
        // then it gives the focus back to the window that had it.
        if (qobject_cast<QMenuBar*>(widget)) return false;
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (qobject_cast<QMenu*>(w)) {
                // Inside a menu the key stays with Qt, which moves the selection. The message is
                // built just to show it to a WH_MSGFILTER hook, which can eat the key.
                if (!press || !vk) return false;
                MSG msg;
                msg.hwnd = WindowOfWidget(w->parentWidget());
                msg.message = (mods & FALT) ? WM_SYSKEYDOWN : WM_KEYDOWN;
                msg.wParam = vk;
                msg.lParam = 1;
                msg.lPrivate = MakeInputBits(mods, 0);
                return CallMsgFilter(&msg, MSGF_MENU) != FALSE;
            }
        }
        HWND h = WindowOfWidget(widget);
        if (!h) return false;
        // Swallowed without a message, as a window that takes no input must not see keys.
        if (!TakesInput(h)) return true;
        if (!vk) return false;
        if (KeyClosedAComboList(widget, e)) return true;
        // Alt with any key, and F10 even without Alt, make the system variants of the messages.
        const bool sys = (mods & FALT) || vk == VK_F10;
        MSG msg;
        msg.hwnd = h;
        msg.message = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
        msg.wParam = vk;
        // The Win32 layout: repeat count 1 in the low word, scan code in bits 16 to 23, Alt in bit
        // 29, key already down in bit 30, release in bit 31. With scan code 0x1E, a press with Alt
        // gives 0x201E0001 and a release without it 0xC01E0001.
        LPARAM lp = 1 | LPARAM((e->nativeScanCode() & 0xFF) << 16);
        if (mods & FALT) lp |= LPARAM(1) << 29;
        if (e->isAutoRepeat() || !press) lp |= LPARAM(1) << 30;
        if (!press) lp |= LPARAM(1) << 31;
        msg.lParam = lp;
        char32_t c = 0;
        // Only a press carries a character, the first code point of the key's text.
        // TranslateMessage makes the character message from it, so the keyboard layout is Qt's
        // business.
        if (press && !e->text().isEmpty()) c = e->text().toUcs4().value(0);
        // The flag makes Fetch choose the window by the focus at reading time; `h` serves if
        // nothing has the focus then.
        msg.lPrivate = MakeInputBits(mods, c) | kInputToFocus;
        msg.time = GetTickCount();
        PostInput(msg);
        return true;
    }
};

void EnsureFilter()
{
    static InputFilter* filter = nullptr;
    // Without an application object nothing is installed and the pointer stays null, so a later
    // call tries again.
    if (filter || !QCoreApplication::instance()) return;
    filter = new InputFilter;
    QCoreApplication::instance()->installEventFilter(filter);
    QObject::connect(qApp, &QApplication::focusChanged, [](QWidget* old, QWidget* now) {
        // Focus moves made while input is handed on to Qt are not reported as the person's own.
        if (Q().replaying) return;
        HWND h = WindowOfWidget(now);
        if (!h) return;
        if (qobject_cast<QMenuBar*>(now) || qobject_cast<QMenuBar*>(old))
            NoteMenuBarFocusFromQt(h);
        else
            NoteFocusFromQt(h);
    });
}

}  // namespace

// At most one call is under way at a time. Being a posted Qt event, it also wakes a GetMessage
// that blocks in Qt's loop, even though it then leaves the messages for that loop to fetch.
void ScheduleDispatch()
{
    auto& q = Q();
    if (q.dispatchScheduled || !QCoreApplication::instance()) return;
    q.dispatchScheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Cleared before dispatching, so that a message posted by a procedure during the pass
            // can schedule the next one.
            Q().dispatchScheduled = false;
            if (Q().loopWaiting == 0) DispatchPending();
        },
        Qt::QueuedConnection);
}

void RemoveMessagesFor(HWND window)
{
    // Keys typed ahead at the window stay: they go to the window that has the
    // focus when they are read (a click read before them replaced the window).
    std::erase_if(Q().posted, [window](const MSG& m) {
        return m.hwnd == window && !(IsKeyMessage(m.message) && (m.lPrivate & kInputToFocus));
    });
}

void RemoveTimersFor(HWND window)
{
    auto& timers = Q().timers;
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->window == window) {
            delete it->qt;
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

void PostInput(const MSG& msg)
{
    auto& posted = Q().posted;
    MSG m = msg;
    if (!m.time) m.time = GetTickCount();
    // Mouse moves in a row on one window shrink to the latest: moves to (10,10) and (12,11) leave
    // just the second. A button message between them keeps both, so no click is seen at a wrong
    // place.
    if (m.message == WM_MOUSEMOVE && !posted.empty() && posted.back().message == WM_MOUSEMOVE &&
        posted.back().hwnd == m.hwnd) {
        posted.back() = m;
    } else {
        posted.push_back(m);
    }
    ScheduleDispatch();
}

void ReplayHeldEvent(WPARAM id)
{
    auto it = Held().find(id);
    if (it == Held().end()) return;
    // Taken out of the map before delivery, because the click may run a nested loop or reset the
    // queue. An id that is gone after a reset does nothing.
    HeldEvent held = std::move(it->second);
    Held().erase(it);
    if (!held.window) return;
    // Delivered now, the press is no longer the window system's own, so Qt
    // does not move the focus for it: done here as a click would.
    if (held.event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(held.event.get());
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() != held.window) continue;
            // From the widget under the pointer the search climbs to the nearest one that takes
            // focus by click, stopping at the window. This runs before replaying is set, so the
            // focusChanged handler does report the move.
            QWidget* w = top->childAt(press->position().toPoint());
            while (w && !(w->focusPolicy() & Qt::ClickFocus) && !w->isWindow()) w = w->parentWidget();
            if (w && (w->focusPolicy() & Qt::ClickFocus) && w->isEnabled()) w->setFocus(Qt::MouseFocusReason);
        }
    }
    SetReplaying(true);
    QCoreApplication::sendEvent(held.window, held.event.get());
    SetReplaying(false);
}

bool InputWaitingInQueue()
{
    return InputWaiting();
}

bool ReplayingInput()
{
    return Q().replaying;
}
void SetReplaying(bool on)
{
    Q().replaying = on;
}
int SendDepth()
{
    return Q().sendDepth;
}

// Counts the procedure for as long as it runs, also when it leaves by an exception. A window
// without a procedure gets the default handling.
LRESULT CallProc(HWND window, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& q = Q();
    ++q.sendDepth;
    struct Leave {
        ~Leave() { --Q().sendDepth; }
    } leave;
    if (!proc) return DefWindowProc(window, message, wParam, lParam);
    return proc(window, message, wParam, lParam);
}

// Sends a message on behalf of a Qt event handler, which an exception must not cross.
LRESULT SendFromQt(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // EAbort ends the handler silently, while other standard exceptions are shown in a message
    // box. Both give 0 as the result.
    try {
        return SendMessage(window, message, wParam, lParam);
    } catch (const EAbort&) {
        return 0;
    } catch (const std::exception& e) {
        ReportUnhandled(e);
        return 0;
    }
}

// Calls must come in pairs, true then false. A missing false leaves the count above zero, and
// scheduled dispatches would go on leaving the queue alone.
void HoldQueueService(bool hold)
{
    Q().loopWaiting += hold ? 1 : -1;
}

// For loops run by Qt itself, such as a message box's exec. Opened from inside RunQtEvents, the
// box finds a count of 1 and sets it to 0, so scheduled dispatches serve the queue; the destructor
// brings the 1 back.
QueueServedInModalLoop::QueueServedInModalLoop() : m_waiting(Q().loopWaiting)
{
    Q().loopWaiting = 0;
    ScheduleDispatch();  // what was queued before the loop began
}

QueueServedInModalLoop::~QueueServedInModalLoop()
{
    // Added, not assigned, so that a hold begun inside the modal loop and still in force is kept.
    Q().loopWaiting += m_waiting;
}

void ResetQueue()
{
    auto& q = Q();
    q.posted.clear();
    Held().clear();
    q.quitPending = false;
    for (auto& t : q.timers) delete t.qt;
    q.timers.clear();
    for (auto& [type, chain] : q.hooks) {
        // Marked dead rather than deleted: a caller may still hold the handle, and unhooking it
        // later returns FALSE.
        for (Hook* h : chain) h->alive = false;
        chain.clear();
    }
    ResetKeyState();
}

}  // namespace win

using namespace win;

// A direct call that passes by the queue: the procedure has finished when this returns, and its
// exceptions reach the sender. A window that is gone gives 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Live(window);
    if (!w) return 0;
    return CallProc(window, w->proc, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !Live(window)) return FALSE;
    EnsureApplication();
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    GetCursorPos(&msg.pt);
    Q().posted.push_back(msg);
    ScheduleDispatch();
    return TRUE;
}

BOOL PostThreadMessage(DWORD, UINT message, WPARAM wParam, LPARAM lParam)
{
    // There is one queue, so the thread id is not looked at. The message has no window, and a loop
    // has to handle it before dispatching.
    return PostMessage(nullptr, message, wParam, lParam);
}

// Sets a flag instead of queueing, so messages already posted are read first. A second call before
// the flag is read replaces the exit code.
void PostQuitMessage(int exitCode)
{
    Q().quitPending = true;
    Q().quitCode = exitCode;
    ScheduleDispatch();
}

DWORD GetCurrentThreadId()
{
    return 1;
}

BOOL GetMessage(LPMSG msg, HWND window, UINT first, UINT last)
{
    if (!msg) return -1;
    if (window && !Live(window)) return -1;
    EnsureApplication();
    EnsureFilter();
    for (;;) {
        if (Fetch(msg, window, first, last, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        // The window may have gone while Qt's events ran. Checked before waiting, as no more
        // messages would come for it. Note that -1 counts as true in a plain while loop.
        if (window && !Live(window)) return -1;
        RunQtEvents(true);
    }
}

BOOL PeekMessage(LPMSG msg, HWND window, UINT first, UINT last, UINT remove)
{
    if (!msg) return FALSE;
    EnsureApplication();
    EnsureFilter();
    if (!(remove & PM_NOYIELD)) RunQtEvents(false);
    // WM_QUIT returns TRUE here, unlike in GetMessage, so the caller must look for it.
    return Fetch(msg, window, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage()
{
    EnsureApplication();
    EnsureFilter();
    MSG msg;
    // Waits only if nothing is queued, and for one round of Qt events, so it can return with no
    // message to read.
    if (!Fetch(&msg, nullptr, 0, 0, false)) RunQtEvents(true);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    char32_t c = 0;
    // Keys from Qt or the test helpers bring their character along. For others it is worked out
    // from the virtual key and the key state: C gives 'c' (99), with Shift 'C' (67), with Ctrl 3.
    if (msg->lPrivate & kInputValid) {
        c = CharacterOfInputBits(msg->lPrivate);
    } else {
        const WORD vk = WORD(msg->wParam);
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (vk >= 'A' && vk <= 'Z')
            c = ctrl ? char32_t(vk - 'A' + 1) : (shift ? char32_t(vk) : char32_t(vk - 'A' + 'a'));
        else if (vk >= '0' && vk <= '9' && !shift)
            c = vk;
        else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
            c = char32_t('0' + (vk - VK_NUMPAD0));
        else if (vk == VK_SPACE)
            c = ' ';
        else if (vk == VK_RETURN)
            c = '\r';
        else if (vk == VK_BACK)
            c = '\b';
        else if (vk == VK_TAB)
            c = '\t';
        else if (vk == VK_ESCAPE)
            c = 0x1B;
        else if (vk == VK_OEM_MINUS || vk == VK_SUBTRACT)
            c = '-';
        else if (vk == VK_OEM_PERIOD || vk == VK_DECIMAL)
            c = '.';
        else if (vk == VK_OEM_COMMA)
            c = ',';
    }
    if (!c) return TRUE;
    MSG ch = *msg;
    ch.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    ch.wParam = WPARAM(c);
    ch.lPrivate = msg->lPrivate;
    // Put at the front so that the character is read before the next key: with "a" and Return
    // typed ahead, the 'a' arrives before Return is handled. The copy keeps the flag that sends it
    // to the focus.
    Q().posted.push_front(ch);
    ScheduleDispatch();
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    try {
        if (msg->message == WM_TIMER && msg->lParam) {
            auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
            // The callback runs only if its timer still exists, as KillTimer may have come after
            // the message was read. The return straight after the call matters: the callback may
            // erase the entry this loop stands on.
            for (auto& t : Q().timers) {
                if (t.proc == proc && t.id == msg->wParam && t.window == msg->hwnd) {
                    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
                    return 0;
                }
            }
            return 0;
        }
        if (msg->message == kReplayQtInput) {
            ReplayHeldEvent(msg->wParam);
            return 0;
        }
        Window* w = Live(msg->hwnd);
        if (!w) return 0;
        const LRESULT result = CallProc(msg->hwnd, w->proc, msg->message, msg->wParam, msg->lParam);
        // The window is looked up again because its procedure may have destroyed it.
        if (msg->message == WM_PAINT) {
            // A procedure that neither painted nor validated would get WM_PAINT forever.
            if (Window* again = Live(msg->hwnd)) ValidateAll(again);
        }
        return result;
    } catch (const EAbort&) {
        return 0;
    } catch (const std::exception& e) {
        ReportUnhandled(e);
        return 0;
    }
}

DWORD GetMessagePos()
{
    const MSG& m = Q().last;
    // Going through SHORT keeps negative screen coordinates: (-5, 10) gives 0x000AFFFB.
    return DWORD(MAKELONG(WORD(SHORT(m.pt.x)), WORD(SHORT(m.pt.y))));
}

LONG GetMessageTime()
{
    return LONG(Q().last.time);
}
BOOL InSendMessage()
{
    return FALSE;
}

DWORD GetTickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Milliseconds since the first call, plus 1000. The first result is thus not 0, which
    // PostInput takes for a time not set. The value wraps after about 49.7 days.
    return DWORD(clock.elapsed()) + 1000;
}

// ---- hooks ----

HHOOK SetWindowsHookEx(int type, HOOKPROC proc, HINSTANCE, DWORD)
{
    if (!proc) return nullptr;
    auto* hook = new Hook;
    hook->type = type;
    hook->proc = proc;
    auto& chain = Q().hooks[type];
    // The newest hook goes to the front and is called first.
    chain.insert(chain.begin(), hook);
    return hook;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    if (!hook || !hook->alive) return FALSE;
    hook->alive = false;
    std::erase(Q().hooks[hook->type], hook);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    if (!hook) return 0;
    auto& chain = Q().hooks[hook->type];
    auto it = std::find(chain.begin(), chain.end(), hook);
    // Gives 0 at the end of the chain, and also when the hook was removed during its own call and
    // is no longer found.
    if (it == chain.end() || ++it == chain.end()) return 0;
    return (*it)->proc(code, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG msg, int code)
{
    if (!msg) return FALSE;
    auto& chain = Q().hooks[WH_MSGFILTER];
    if (chain.empty()) return FALSE;
    // The hook gets a pointer to the message itself, so it can change it for the caller.
    return chain.front()->proc(code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}

// ---- timers ----

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc)
{
    if (window && !Live(window)) return 0;
    EnsureApplication();
    auto& q = Q();
    // A timer without a window gets a fresh id, whatever was asked for; the first is 0x7FF1.
    if (!window) id = ++q.nextThreadTimer;
    Timer* timer = nullptr;
    for (auto& t : q.timers) {
        // Setting an existing timer again keeps its entry but restarts it with the new period and
        // callback, and drops a tick not yet read.
        if (t.window == window && t.id == id) timer = &t;
    }
    if (!timer) {
        q.timers.push_back(Timer{});
        timer = &q.timers.back();
        timer->window = window;
        timer->id = id;
        timer->qt = new QTimer;
        QTimer* qt = timer->qt;
        // Captures the key, not the entry, and looks the timer up at each timeout.
        QObject::connect(qt, &QTimer::timeout, [window, id] {
            for (auto& t : Q().timers) {
                if (t.window == window && t.id == id) {
                    t.pending = true;
                    ScheduleDispatch();
                }
            }
        });
    }
    timer->proc = proc;
    timer->pending = false;
    // Shorter periods are raised to 10 ms: 1 becomes 10, 250 stays.
    timer->qt->start(int(std::max<UINT>(milliseconds, 10)));
    // Id 0 on a window returns 1, since 0 would mean failure. The timer itself is still kept under
    // 0, and KillTimer has to be given 0.
    return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    auto& timers = Q().timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->window == window && it->id == id) {
            // A tick not yet read goes with the entry.
            delete it->qt;
            timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// ---- test seams ----

namespace wintest {

// Serves the queue without blocking and returns how many messages were dispatched. On WM_QUIT it
// stops at once and sets the flag again, so the quit is still there for a later reader.
int PumpMessages()
{
    EnsureApplication();
    EnsureFilter();
    int count = 0;
    int idleRounds = 0;
    for (int round = 0; round < 10000; ++round) {
        RunQtEvents(false);
        MSG msg;
        bool any = false;
        while (Fetch(&msg, nullptr, 0, 0, true)) {
            if (msg.message == WM_QUIT) {
                Q().quitPending = true;
                Q().quitCode = int(msg.wParam);
                return count;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            ++count;
            any = true;
        }
        // Qt's events of one round may queue messages for the next (a posted
        // dispatch, a deferred paint): stop after two quiet rounds.
        idleRounds = any ? 0 : idleRounds + 1;
        if (idleRounds >= 2) break;
    }
    return count;
}

int PumpMessagesFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    int count = 0;
    while (clock.elapsed() < milliseconds) {
        count += PumpMessages();
        QThread::msleep(2);
    }
    // A last pump serves what fell due during the final sleep.
    return count + PumpMessages();
}

// Only queues the press and the release; nothing reaches the window until messages are pumped.
void PressKey(WORD virtualKey, BYTE modifiers, HWND window)
{
    HWND target = window ? window : GetFocus();
    const bool sys = (modifiers & FALT) || virtualKey == VK_F10;
    MSG down;
    down.hwnd = target;
    down.message = sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
    down.wParam = virtualKey;
    down.lParam = 1 | ((modifiers & FALT) ? (LPARAM(1) << 29) : 0);
    char32_t c = 0;
    const bool shift = modifiers & FSHIFT, ctrl = modifiers & FCONTROL;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        c = ctrl ? char32_t(virtualKey - 'A' + 1) : (shift ? char32_t(virtualKey) : char32_t(virtualKey - 'A' + 'a'));
    else if (virtualKey >= '0' && virtualKey <= '9' && !shift && !ctrl)
        c = virtualKey;
    else if (virtualKey == VK_RETURN)
        c = '\r';
    else if (virtualKey == VK_BACK)
        c = '\b';
    else if (virtualKey == VK_TAB)
        c = '\t';
    else if (virtualKey == VK_ESCAPE)
        c = 0x1B;
    else if (virtualKey == VK_SPACE)
        c = ' ';
    down.lPrivate = MakeInputBits(modifiers, (modifiers & FALT) ? 0 : c);
    MSG up = down;
    up.message = sys ? WM_SYSKEYUP : WM_KEYUP;
    // Alt with a key gives 0x20000001 for the press and 0xE0000001 for the release.
    up.lParam = down.lParam | (LPARAM(1) << 30) | (LPARAM(1) << 31);
    up.lPrivate = MakeInputBits(modifiers, 0);
    PostInput(down);
    PostInput(up);
}

void TypeText(const std::string& text, HWND window)
{
    HWND target = window ? window : GetFocus();
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    for (char32_t c : s.toUcs4()) {
        MSG down;
        down.hwnd = target;
        down.message = WM_KEYDOWN;
        // Characters other than the plain letters, digits and space share this key. The real
        // character travels in lPrivate, so accented letters arrive whole.
        WORD vk = VK_OEM_102;
        if (c >= 'a' && c <= 'z')
            vk = WORD(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            vk = WORD(c);
        else if (c == ' ')
            vk = VK_SPACE;
        down.wParam = vk;
        down.lParam = 1;
        const DWORD mods = (c >= 'A' && c <= 'Z') ? FSHIFT : 0;
        down.lPrivate = MakeInputBits(mods, c);
        MSG up = down;
        up.message = WM_KEYUP;
        up.lParam = 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31);
        up.lPrivate = MakeInputBits(mods, 0);
        PostInput(down);
        PostInput(up);
    }
}

// Takes client coordinates and posts straight to the given window, with no search for a child
// under the point. With the client origin at (100,50), a click at (5,7) puts the cursor at
// (105,57), while lParam keeps (5,7).
void Click(HWND window, int x, int y, int button)
{
    if (!Live(window)) return;
    POINT origin = ClientOriginOnScreen(window);
    NoteCursorPosition({origin.x + x, origin.y + y});
    MSG down;
    down.hwnd = window;
    down.message = button == 1 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    down.wParam = button == 1 ? MK_RBUTTON : MK_LBUTTON;
    down.lParam = MAKELPARAM(WORD(SHORT(x)), WORD(SHORT(y)));
    down.pt = {origin.x + x, origin.y + y};
    MSG up = down;
    up.message = button == 1 ? WM_RBUTTONUP : WM_LBUTTONUP;
    up.wParam = 0;
    PostInput(down);
    PostInput(up);
}

}  // namespace wintest
