// A person's mouse and keyboard for tests.
#include "platform/testing/RealInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <memory>

#include "platform/base/ModalHook.h"
#include "platform/testing/OffscreenApp.h"

namespace realinput {
namespace {

// "&Spremi" reads "Spremi"; "&&" is one ampersand.
QString Plain(QString text)
{
    // A lone '&' is dropped and the character after it kept, while for "&&" the index moves to the
    // second one, which is added below. An '&' at the very end has nothing to mark and stays.
    // "A&&B" gives "A&B".
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text[i] != QLatin1Char('&')) {
                out += text[i];
                continue;
            }
        }
        out += text[i];
    }
    // Only the tab character goes, not what follows it: "Open\tCtrl+O" reads "OpenCtrl+O".
    // EntryText cuts at the tab first when the keys are not wanted.
    out.remove(QLatin1Char('\t'));
    return out;
}

QString Q(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
std::string S(const QString& text)
{
    return text.toStdString();
}

bool ShownOnScreen(const QWidget* w)
{
    // Null counts as not shown, so callers can pass a lookup's result unchecked. The minimized
    // state belongs to the top-level window, hence window().
    return w && w->isVisible() && !w->window()->isMinimized();
}

QWidget* ActiveWindow()
{
    // The order matters: a modal window comes before an open pop-up, and both before the ordinary
    // active window. While a menu is open and nothing is modal, the menu is therefore the "active
    // window" for every lookup here.
    if (QWidget* modal = QApplication::activeModalWidget(); ShownOnScreen(modal)) return modal;
    if (QWidget* popup = QApplication::activePopupWidget(); ShownOnScreen(popup)) return popup;
    if (QWidget* active = QApplication::activeWindow(); ShownOnScreen(active)) return active;
    // With no active widget window, the focused QWindow is traced back to the widget that owns it.
    if (QWindow* focus = QGuiApplication::focusWindow()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == focus && ShownOnScreen(w)) return w;
    }
    return nullptr;
}

// Windows in the order a person looks at them: the active one, then the rest.
std::vector<QWidget*> WindowsToSearch()
{
    std::vector<QWidget*> out;
    // The active window goes in first so that it wins when the same text or name stands in several
    // windows. The comparison with front() below keeps it from being listed twice.
    if (QWidget* active = ActiveWindow()) out.push_back(active);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (ShownOnScreen(w) && (out.empty() || w != out.front())) out.push_back(w);
    return out;
}

QString TextOf(const QWidget* w)
{
    // The widget's class decides the source: a button with an empty text reads as empty even if it
    // has an accessible name. Accessible names are compared as they are, with no '&' removed. The
    // widget must not be null.
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return Plain(b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) return Plain(l->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return Plain(g->title());
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    return {};
}

// Where a person aims to hit a named thing: a widget and a point in it.
struct Aim {
    // Null means nothing was found. The point is in this widget's own coordinates, not the
    // window's.
    QWidget* widget = nullptr;
    QPoint point;
};

Aim FindInWindow(QWidget* window, const QString& text)
{
    // The first match in the order of findChildren wins. Tab bars and lists are matched only by
    // their tabs and items, so they move on before TextOf is asked.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (Plain(tabs->tabText(i)) == text) {
                    // A bar that places its tabs on rows itself says where they are.
                    const QVariant shown = tabs->property("shownTabRects");
                    // Without the property the list is empty, so each index falls back to tabRect.
                    // The same happens to tabs beyond the end of a list that is too short.
                    const QVariantList rects = shown.isValid() ? shown.toList() : QVariantList();
                    const QRect r = i < rects.size() ? rects[i].toRect() : tabs->tabRect(i);
                    return {tabs, r.center()};
                }
            continue;
        }
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == text) {
                    // Scrolling has to come first: visualItemRect depends on the scroll position,
                    // and the centre of an item out of view would lie outside the viewport. The
                    // rectangle is in viewport coordinates, so the viewport is the widget to aim
                    // at.
                    list->scrollToItem(list->item(i));
                    return {list->viewport(), list->visualItemRect(list->item(i)).center()};
                }
            continue;
        }
        if (TextOf(w) == text) return {w, w->rect().center()};
    }
    return {};
}

Aim Find(std::string_view text)
{
    const QString wanted = Q(text);
    for (QWidget* window : WindowsToSearch()) {
        // The window is tested on its own because findChildren returns only what lies below it.
        if (TextOf(window) == wanted) return {window, window->rect().center()};
        if (Aim aim = FindInWindow(window, wanted); aim.widget) return aim;
    }
    return {};
}

std::string DescribeScreen()
{
    // Tab and list item texts do not appear here, since TextOf does not read them. A text missing
    // from a failure message may still be a tab on the screen.
    std::string out;
    for (QWidget* window : WindowsToSearch()) {
        out += "\n  window \"" + S(window->windowTitle()) + "\":";
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisibleTo(window) && !TextOf(w).isEmpty()) out += " [" + S(TextOf(w)) + "]";
    }
    return out.empty() ? "\n  no window is shown" : out;
}

// The mouse reaches a widget through its top-level window, as the window
// system delivers it: modality and the widget under the pointer decide.
void MouseOn(const Aim& aim, bool twice)
{
    // The aim must hold a widget; callers test for that before they come here.
    QWidget* top = aim.widget->window();
    QWindow* handle = top->windowHandle();
    // Moves the point into the top-level window's coordinates, which the events need. A widget
    // placed at (20, 30) and aimed at in (40, 12) is hit at (60, 42).
    const QPoint at = aim.widget->mapTo(top, aim.point);
    if (!handle) {
        ADD_FAILURE() << "window \"" << S(top->windowTitle()) << "\" has no window on the screen";
        return;
    }
    // A click on a window that is not active makes it active, as the window
    // manager does for a person (a modal window keeps the others from it).
    if (QWidget* modal = QApplication::activeModalWidget();
        (!modal || modal == top) && QApplication::activeWindow() != top) {
        top->activateWindow();
        // The activation is handled before the click is sent, so the click meets a window that is
        // already active.
        Settle();
    }
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    // If the click opens a modal box with its own loop, control gets here only after that box has
    // closed. A step meant for the box must be scheduled with When before the click.
    Settle();
}

// The window that gets the keyboard.
QWindow* KeyboardWindow()
{
    // An active window with no screen handle yet falls through to the window Qt reports as
    // focused. The result can still be null, which callers report as a failure.
    if (QWidget* active = ActiveWindow(); active && active->windowHandle()) return active->windowHandle();
    return QGuiApplication::focusWindow();
}

struct Chord {
    // The key stays unknown until ParseChord or Type sets it. The text is what the key would
    // insert, and stays empty for keys such as the arrows.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

bool ParseChord(QString chord, Chord& out)
{
    // Modifiers are added to whatever `out` holds, so it must come in fresh. On false it may be
    // partly filled and is to be dropped. Names are matched by case: "ctrl" is refused.
    QStringList parts = chord.split(QLatin1Char('+'));
    // The split turns "Ctrl++" into "Ctrl", "" and "". Dropping one empty part and writing "+"
    // over the other leaves "Ctrl" and "+", so the plus becomes the key.
    if (chord.endsWith(QLatin1String("++"))) {  // "Ctrl++"
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    const QString name = parts.takeLast();
    for (const QString& m : parts) {
        if (m == QLatin1String("Ctrl"))
            out.modifiers |= Qt::ControlModifier;
        else if (m == QLatin1String("Alt"))
            out.modifiers |= Qt::AltModifier;
        else if (m == QLatin1String("Shift"))
            out.modifiers |= Qt::ShiftModifier;
        else
            return false;
    }
    static const std::vector<std::pair<const char*, std::pair<Qt::Key, const char*>>> named = {
        {"Return", {Qt::Key_Return, "\r"}},
        {"Enter", {Qt::Key_Return, "\r"}},
        {"Escape", {Qt::Key_Escape, "\x1b"}},
        {"Tab", {Qt::Key_Tab, "\t"}},
        {"Backspace", {Qt::Key_Backspace, "\b"}},
        {"Delete", {Qt::Key_Delete, "\x7f"}},  // the text X11 gives the key
        {"Insert", {Qt::Key_Insert, ""}},
        {"Space", {Qt::Key_Space, " "}},
        {"Up", {Qt::Key_Up, ""}},
        {"Down", {Qt::Key_Down, ""}},
        {"Left", {Qt::Key_Left, ""}},
        {"Right", {Qt::Key_Right, ""}},
        {"Home", {Qt::Key_Home, ""}},
        {"End", {Qt::Key_End, ""}},
        {"PageUp", {Qt::Key_PageUp, ""}},
        {"PageDown", {Qt::Key_PageDown, ""}},
        {"Shift", {Qt::Key_Shift, ""}},
        {"Ctrl", {Qt::Key_Control, ""}},
        {"Alt", {Qt::Key_Alt, ""}},
    };
    for (const auto& [n, k] : named)
        if (name == QLatin1String(n)) {
            out.key = k.first;
            out.text = QString::fromLatin1(k.second);
            // Qt reports Shift with Tab as a key of its own, Backtab, and moves the focus
            // backwards on it. This works because the modifiers were read before the key name.
            if (out.key == Qt::Key_Tab && (out.modifiers & Qt::ShiftModifier)) out.key = Qt::Key_Backtab;
            return true;
        }
    // toInt gives 0 for text that is no number, so a word beginning with F fails the range check
    // and falls through. "F5" becomes Key_F1 + 5 - 1, and "F25" is refused.
    if (name.size() >= 2 && name[0] == QLatin1Char('F') && name.mid(1).toInt() >= 1 && name.mid(1).toInt() <= 24) {
        out.key = Qt::Key(Qt::Key_F1 + name.mid(1).toInt() - 1);
        return true;
    }
    if (name.size() == 1) {
        const QChar c = name[0];
        // Qt's codes for letters are those of the capitals, whichever case the chord was written
        // in.
        out.key = Qt::Key(c.toUpper().unicode());
        if (out.modifiers & Qt::ControlModifier)
            out.text = c.isLetter() ? QString(QChar(c.toUpper().unicode() - '@')) : QString();
        else
            out.text = (out.modifiers & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c.toLower());
        return true;
    }
    return false;
}

void Press(const Chord& chord)
{
    QWindow* window = KeyboardWindow();
    if (!window) {
        ADD_FAILURE() << "no window takes the keyboard";
        return;
    }
    // One call sends both the press and the release. As with MouseOn, a key that opens a modal box
    // holds this line until the box has closed.
    QTest::sendKeyEvent(QTest::Click, window, chord.key, chord.text, chord.modifiers);
    Settle();
}

// The modifier keys held down by KeyDown and not yet let go: the mouse's
// events carry them, as the window system's do while a person holds Shift.
Qt::KeyboardModifiers& HeldModifiers()
{
    // One set shared by SendKey, which changes it, and by PressAt, MoveHeldTo and ReleaseAt, which
    // read it. It outlives a test, so the session's end clears it.
    static Qt::KeyboardModifiers held;
    return held;
}

Qt::KeyboardModifier ModifierOfKey(Qt::Key key)
{
    switch (key) {
        case Qt::Key_Shift: return Qt::ShiftModifier;
        case Qt::Key_Control: return Qt::ControlModifier;
        case Qt::Key_Alt: return Qt::AltModifier;
        // NoModifier is zero, which lets SendKey use the result directly as its condition.
        default: return Qt::NoModifier;
    }
}

// A chord's key pressed or released on the window that has the keyboard, not settled.
void SendKey(std::string_view name, bool press)
{
    Chord chord;
    if (!ParseChord(Q(name), chord)) {
        ADD_FAILURE() << "no key is called \"" << name << "\"";
        return;
    }
    QWindow* window = KeyboardWindow();
    if (!window) {
        ADD_FAILURE() << "no window takes the keyboard";
        return;
    }
    // The set changes before the event is built, so a press of "Shift" already carries the Shift
    // modifier and its release no longer does. The early returns above leave the set untouched.
    if (const Qt::KeyboardModifier held = ModifierOfKey(chord.key)) HeldModifiers().setFlag(held, press);
    QKeyEvent event(
        press ? QEvent::KeyPress : QEvent::KeyRelease, chord.key, chord.modifiers | HeldModifiers(), chord.text);
    // Delivered synchronously, so the event can live on the stack. Whatever its handlers post
    // waits for the next event loop.
    QApplication::sendEvent(window, &event);
}

// ---- the steps waiting for their windows ----

struct Step {
    QString titlePart;
    std::function<void()> action;
    // Counted from the moment the step reaches the front of the queue, not from its scheduling.
    int timeoutMs = 0;
};

struct Steps {
    std::deque<Step> queue;
    QElapsedTimer waiting;  // since the front step became the front
    // The application owns the timer. The guarded pointer turns null when the timer is deleted,
    // which tells EnsurePolling to make a new one.
    QPointer<QTimer> timer;
    // The windows whose steps are running, innermost last: a step that opens
    // another modal window (a click on a button that asks) lets the next step
    // run inside that window's loop, never a second one for its own window.
    std::vector<QPointer<QWidget>> running;
};

Steps& Pending()
{
    // One queue for the whole process, since the timer callbacks reach it without a session at
    // hand. ~Session empties it between tests.
    static Steps steps;
    return steps;
}

// Takes whatever modal window is up out of the way so a failing test ends.
void CancelModal()
{
    // Only the innermost modal window is dealt with. Rejecting a dialog ends its exec() with a
    // refusal, so the code that opened it carries on.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void Poll()
{
    // Each call runs at most one step. It can be entered again while a step is at work, through
    // the step's inner timer, so the state must be consistent before the action starts.
    Steps& s = Pending();
    if (s.queue.empty()) return;
    QWidget* active = ActiveWindow();
    // A window destroyed meanwhile leaves a null pointer here and blocks nothing.
    for (const QPointer<QWidget>& w : s.running)
        if (w && w == active) return;  // a step is at work in this window
    Step& front = s.queue.front();
    if (active && active->windowTitle().contains(front.titlePart)) {
        // The step is moved out and popped before it runs: a nested call must find the next step
        // at the front, and `front` refers to nothing once popped. Restarting the clock starts the
        // next step's own time.
        Step step = std::move(front);
        s.queue.pop_front();
        s.waiting.restart();
        // Marked before the events below are run, because the inner timer may call Poll from
        // there. The check above then holds back the next step for this window.
        s.running.push_back(active);
        // Qt fires no timer again while its own handler runs: a window the
        // step opens is watched by a timer of the step's own.
        QTimer inner;
        inner.setInterval(10);
        QObject::connect(&inner, &QTimer::timeout, &inner, [] { Poll(); });
        inner.start();
        QApplication::processEvents();  // let the window finish showing
        // Say this step clicks a button that opens a box. The box's loop fires `inner`, Poll sees
        // the box active rather than this window, and the next step runs there. This call returns
        // once the box has closed.
        step.action();
        // Nested steps end before the one that led to them, so the last entry is this step's own.
        s.running.pop_back();
        return;
    }
    // Reached only when the front step's window is not the active one. The whole queue is dropped,
    // as later steps build on this one, and closing the modal window lets the blocked test code
    // return.
    if (s.waiting.elapsed() > front.timeoutMs) {
        ADD_FAILURE() << "no window titled \"" << S(front.titlePart) << "\" became active within " << front.timeoutMs
                      << " ms; the screen shows:" << DescribeScreen();
        s.queue.clear();
        CancelModal();
    }
}

void EnsurePolling()
{
    Steps& s = Pending();
    // Repeated calls to When share one timer. A second one would only poll the same queue.
    if (s.timer) return;
    s.timer = new QTimer(qApp);
    s.timer->setInterval(10);
    QObject::connect(s.timer, &QTimer::timeout, s.timer, [] { Poll(); });
    s.timer->start();
}

}  // namespace

Session::Session()
{
    EnsureOffscreenApp();
    // Holds until the destructor turns it off again, so windows wait for input only while a
    // session lives.
    SetPersonAtOffscreen(true);
}

Session::~Session()
{
    // ADD_FAILURE does not leave the function, so the cleanup below runs even when steps are
    // reported.
    Steps& s = Pending();
    for (const Step& step : s.queue)
        ADD_FAILURE() << "the step for the window titled \"" << S(step.titlePart) << "\" never ran";
    s.queue.clear();
    // Without this, Poll would go on firing between tests. Deleting it also clears the guarded
    // pointer, so the next session's first When starts a new timer.
    if (s.timer) delete s.timer.data();
    // A KeyDown with no matching KeyUp would otherwise put its modifier on the next test's mouse
    // events.
    HeldModifiers() = {};
    SetPersonAtOffscreen(false);
    ProcessPendingEvents();
}

std::string ActiveWindowTitle()
{
    QWidget* active = ActiveWindow();
    return active ? S(active->windowTitle()) : std::string();
}

bool WindowShown(std::string_view titlePart)
{
    // Looks at each shown top-level window, active or not, and records no failure when none fits.
    // An empty part matches any shown window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (ShownOnScreen(w) && w->windowTitle().contains(Q(titlePart))) return true;
    return false;
}

bool SeenWhole(std::string_view name)
{
    for (QWidget* window : WindowsToSearch())
        for (QWidget* w : window->findChildren<QWidget*>(Q(name))) {
            // The first visible widget of that name settles the answer; later ones are not looked
            // at.
            if (!w->isVisibleTo(window)) continue;
            // Every widget it lies in (a scroll area's viewport among them) holds all of it.
            const QRect own = w->rect();
            for (QWidget* outer = w->parentWidget(); outer; outer = outer->parentWidget()) {
                // Only the corner is mapped, as the size does not change on the way up. A widget
                // 40 high at y 180 in a viewport 200 high would reach 220, so it is not seen
                // whole.
                const QRect in(w->mapTo(outer, own.topLeft()), own.size());
                if (!outer->rect().contains(in)) return false;
                // The window's own rectangle is tested before the walk stops at it.
                if (outer == window) break;
            }
            return true;
        }
    ADD_FAILURE() << "no visible widget is named \"" << name << "\"";
    return false;
}

std::vector<std::string> VisibleTexts()
{
    std::vector<std::string> out;
    // With no active window the list stays empty and nothing fails. Group box titles and
    // accessible names are included, as TextOf reads them.
    if (QWidget* window = ActiveWindow())
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisibleTo(window) && !TextOf(w).isEmpty()) out.push_back(S(TextOf(w)));
    return out;
}

std::string FocusedText()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return {};
    // Edits are asked before TextOf, which would give an edit's accessible name and not its
    // contents.
    if (auto* e = qobject_cast<QLineEdit*>(focus)) return S(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(focus)) return S(e->toPlainText());
    if (auto* e = qobject_cast<QTextEdit*>(focus)) return S(e->toPlainText());
    return S(TextOf(focus));
}

namespace {
// The widget reading `text`, or a failure saying what `purpose` found nothing for.
Aim FindOrFail(std::string_view text, const char* purpose)
{
    Aim aim = Find(text);
    // The failure does not stop the test, so an aim with no widget still goes back and callers
    // must check it.
    if (!aim.widget) ADD_FAILURE() << purpose << " reads \"" << text << "\"; the screen shows:" << DescribeScreen();
    return aim;
}
}  // namespace

bool IsEnabled(std::string_view text)
{
    Aim aim = FindOrFail(text, "nothing");
    // False also when nothing was found, along with the failure. For a tab or a list item this is
    // the state of the bar or the viewport, not of the single entry.
    return aim.widget && aim.widget->isEnabled();
}

void Click(std::string_view text)
{
    // Whether the widget is enabled is not checked; IsEnabled answers that.
    if (Aim aim = FindOrFail(text, "nothing to click"); aim.widget) MouseOn(aim, false);
}

void DoubleClick(std::string_view text)
{
    if (Aim aim = FindOrFail(text, "nothing to double-click"); aim.widget) MouseOn(aim, true);
}

namespace {
// At `at` of the widget, its centre when none is given.
void MouseOnNamed(std::string_view name, bool twice, const QPoint* at = nullptr)
{
    for (QWidget* window : WindowsToSearch())
        for (QWidget* w : window->findChildren<QWidget*>(Q(name)))
            if (w->isVisibleTo(window)) {
                MouseOn({w, at ? *at : w->rect().center()}, twice);
                // Leaves at once: the click may have closed the window and deleted widgets that
                // these lists still point to.
                return;
            }
    ADD_FAILURE() << "no visible widget is named \"" << name << "\"";
}
}  // namespace

void ClickNamedAt(std::string_view name, int x, int y)
{
    const QPoint at(x, y);
    // The pointer is used only during the call, so a local point is enough.
    MouseOnNamed(name, false, &at);
}

void ClickNamed(std::string_view name)
{
    MouseOnNamed(name, false);
}

void DoubleClickNamed(std::string_view name)
{
    MouseOnNamed(name, true);
}

void DragNamed(std::string_view name, int dx, int dy)
{
    for (QWidget* window : WindowsToSearch())
        for (QWidget* w : window->findChildren<QWidget*>(Q(name)))
            if (w->isVisibleTo(window)) {
                QWidget* top = w->window();
                QWindow* handle = top->windowHandle();
                if (!handle) {
                    ADD_FAILURE() << "window \"" << S(top->windowTitle()) << "\" has no window on the screen";
                    return;
                }
                // Both ends are in the top-level window's coordinates, so the drag may end outside
                // the widget. Unlike MouseOn, this does not activate the window first.
                const QPoint from = w->mapTo(top, w->rect().center());
                const QPoint to = from + QPoint(dx, dy);
                QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
                QTest::mouseMove(handle, to);
                QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
                Settle();
                return;
            }
    ADD_FAILURE() << "no visible widget is named \"" << name << "\"";
}

namespace {
void MouseAt(int x, int y, bool twice)
{
    QWidget* window = ActiveWindow();
    if (!window) {
        ADD_FAILURE() << "no window is active";
        return;
    }
    QWidget* target = window->childAt(x, y);
    // childAt gives null where no child lies, and then the window itself is the target.
    if (!target) target = window;
    // MouseOn maps the point back to the window, so it must be turned into the child's coordinates
    // here. For a child at (10, 20), the point (15, 26) becomes (5, 6) and is clicked at (15, 26)
    // again.
    MouseOn({target, target->mapFrom(window, QPoint(x, y))}, twice);
}
}  // namespace

void ClickAt(int x, int y)
{
    MouseAt(x, y, false);
}

void DoubleClickAt(int x, int y)
{
    MouseAt(x, y, true);
}

void DragAt(int fromX, int fromY, int toX, int toY)
{
    QWidget* window = ActiveWindow();
    QWindow* handle = window ? window->windowHandle() : nullptr;
    // A missing window also gives a null handle, so one check covers both cases.
    if (!handle) {
        ADD_FAILURE() << "no window is active";
        return;
    }
    const QPoint from = window->mapTo(window->window(), QPoint(fromX, fromY));
    const QPoint to = window->mapTo(window->window(), QPoint(toX, toY));
    // The pointer arrives before the button goes down, so the widget there gets its move first.
    QTest::mouseMove(handle, from);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // From (10, 10) to (50, 30) the moves go to (20, 15), (30, 20), (40, 25) and (50, 30). The
        // last one is exactly `to`, where the button is then released.
        const QPoint at = from + (to - from) * i / kSteps;
        // Built by hand so that the held left button is in the event's state, which handlers check
        // to tell a drag from mere hovering. The button that caused the event is none, since a
        // move changes no button.
        QMouseEvent move(
            QEvent::MouseMove, QPointF(at), handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    Settle();
}

namespace {
// The active window's screen handle and a client point of it in its coordinates.
QWindow* HandAt(int x, int y, QPoint& at)
{
    QWidget* window = ActiveWindow();
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle) {
        ADD_FAILURE() << "no window is active";
        return nullptr;
    }
    // `at` is written only on success. The failure has been reported above, so callers simply do
    // nothing on null.
    at = window->mapTo(window->window(), QPoint(x, y));
    return handle;
}
}  // namespace

void PressAt(int x, int y)
{
    QPoint at;
    if (QWindow* handle = HandAt(x, y, at)) {
        // The pointer is brought there first, with no button held, as in DragAt.
        QMouseEvent move(
            QEvent::MouseMove, QPointF(at), handle->mapToGlobal(at), Qt::NoButton, Qt::NoButton, HeldModifiers());
        QApplication::sendEvent(handle, &move);
        // The held buttons in an event are those after it, so a press lists the left button among
        // them and the release in ReleaseAt lists none.
        QMouseEvent press(QEvent::MouseButtonPress,
                          QPointF(at),
                          handle->mapToGlobal(at),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          HeldModifiers());
        QApplication::sendEvent(handle, &press);
    }
}

void MoveHeldTo(int x, int y)
{
    QPoint at;
    // Whether a press came before is not checked; the caller keeps the order. The active window is
    // looked up anew each time, so the point counts in whichever window is active now.
    if (QWindow* handle = HandAt(x, y, at)) {
        QMouseEvent move(
            QEvent::MouseMove, QPointF(at), handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, HeldModifiers());
        QApplication::sendEvent(handle, &move);
    }
}

void ReleaseAt(int x, int y)
{
    QPoint at;
    if (QWindow* handle = HandAt(x, y, at)) {
        QMouseEvent release(QEvent::MouseButtonRelease,
                            QPointF(at),
                            handle->mapToGlobal(at),
                            Qt::LeftButton,
                            Qt::NoButton,
                            HeldModifiers());
        QApplication::sendEvent(handle, &release);
    }
}

namespace {
// A menu entry's text as a person reads it, without the keys shown beside it
// ("&100%\tCtrl+1" reads "100%").
QString EntryText(const QAction* a)
{
    return Plain(a->text().section(QLatin1Char('\t'), 0, 0));
}
}  // namespace

std::vector<std::string> TickedMenuItems(const std::vector<std::string>& path)
{
    std::vector<std::string> ticked;
    ChooseMenu(path);
    // ChooseMenu clicks the last entry without waiting for what it opens, so the wait is done
    // here.
    if (!WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 3000)) {
        ADD_FAILURE() << "\"" << (path.empty() ? "" : path.back()) << "\" opened no menu";
        return ticked;
    }
    for (QAction* a : qobject_cast<QMenu*>(QApplication::activePopupWidget())->actions())
        if (a->isVisible() && a->isChecked()) ticked.push_back(S(EntryText(a)));
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // Runs what closing the menus left waiting before the test goes on.
    Settle();
    return ticked;
}

void ChooseMenu(const std::vector<std::string>& path)
{
    if (path.empty()) return;
    // No menu may be open at the start: the pop-up would count as the active window, and it has no
    // menu bar.
    QWidget* window = ActiveWindow();
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar) {
        ADD_FAILURE() << "the active window \"" << ActiveWindowTitle() << "\" has no menu bar";
        return;
    }
    QWidget* owner = bar;
    QList<QAction*> actions = bar->actions();
    for (std::size_t level = 0; level < path.size(); ++level) {
        // There is no early exit below, so the last of several matching entries is taken. An entry
        // matches with or without its keys: "&100%\tCtrl+1" answers to "100%" and to "100%Ctrl+1".
        QAction* found = nullptr;
        for (QAction* a : actions)
            if (a->isVisible() && (EntryText(a) == Q(path[level]) || Plain(a->text()) == Q(path[level]))) found = a;
        if (!found) {
            std::string have;
            for (QAction* a : actions) have += " [" + S(Plain(a->text())) + "]";
            ADD_FAILURE() << "no menu item \"" << path[level] << "\"; the menu offers" << have;
            // Closes the menus opened on the way, since an open pop-up would take the input that
            // follows.
            QWidget* popup = QApplication::activePopupWidget();
            while (popup) {
                popup->close();
                popup = QApplication::activePopupWidget();
            }
            return;
        }
        // The rectangle is in the coordinates of the bar or menu that holds the entry, as MouseOn
        // expects. Only level 0 belongs to the bar, which makes the cast valid for the others.
        const QRect rect = level == 0 ? bar->actionGeometry(found) : static_cast<QMenu*>(owner)->actionGeometry(found);
        MouseOn({owner, rect.center()}, false);
        // The last entry usually opens nothing, so there is no pop-up to wait for.
        if (level + 1 == path.size()) break;
        if (!WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3000)) {
            ADD_FAILURE() << "\"" << path[level] << "\" opened no menu";
            return;
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "\"" << path[level] << "\" opened no menu";
            return;
        }
        // These two change together: an entry's place can be asked only of the menu that holds it.
        owner = menu;
        actions = menu->actions();
    }
}

void Key(std::string_view chords)
{
    // Blanks separate chords, so the blank key itself is written "Space". Chords before an unknown
    // one have already been pressed; those after it are dropped.
    for (const QString& chord : Q(chords).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Chord parsed;
        if (!ParseChord(chord, parsed)) {
            ADD_FAILURE() << "no such key: " << S(chord);
            return;
        }
        Press(parsed);
    }
}

void KeyDown(std::string_view chord)
{
    SendKey(chord, true);
}

void KeyUp(std::string_view chord)
{
    SendKey(chord, false);
}

void Type(std::string_view utf8)
{
    const QString text = Q(utf8);
    for (int i = 0; i < text.size(); ++i) {
        QString one(text[i]);
        // A character outside the 16-bit range takes two units, which must travel in one event. A
        // half alone is no character.
        if (text[i].isHighSurrogate() && i + 1 < text.size()) one += text[++i];
        Chord chord;
        const QChar c = one[0];
        chord.text = one;
        // Either line break is the Return key, so "\r\n" presses it twice.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            chord.key = Qt::Key_Return;
            chord.text = QStringLiteral("\r");
        } else if (c == QLatin1Char('\t')) {
            chord.key = Qt::Key_Tab;
        } else if (c == QLatin1Char('\b')) {
            chord.key = Qt::Key_Backspace;
        } else if (c.isLetter()) {
            // For "č" the key is the code of "Č" while the text stays "č". A capital also carries
            // Shift; signs and digits never do.
            chord.key = Qt::Key(c.toUpper().unicode());
            if (c.isUpper()) chord.modifiers = Qt::ShiftModifier;
        } else {
            chord.key = Qt::Key(c.unicode());
        }
        Press(chord);
    }
}

void CloseActiveWindow()
{
    QWidget* window = ActiveWindow();
    if (!window || !window->windowHandle()) {
        ADD_FAILURE() << "no window is active to close";
        return;
    }
    // What the title bar's close button makes the window system send.
    QCloseEvent* close = new QCloseEvent;
    // The queue takes ownership of a posted event, hence the allocation with new. It goes to the
    // QWindow so that the widget's own close handling, which may refuse, still decides.
    QCoreApplication::postEvent(window->windowHandle(), close);
    Settle();
}

void When(std::string_view titlePart, std::function<void()> step, int timeoutMs)
{
    Steps& s = Pending();
    // The clock starts here only for a step that is at once the front. A step queued behind others
    // gets its time from Poll, when the one before it starts.
    if (s.queue.empty()) s.waiting.restart();
    // Only queued here; the step runs later, from whichever event loop fires the timer.
    s.queue.push_back({Q(titlePart), std::move(step), timeoutMs});
    EnsurePolling();
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is asked before the clock, so one that already holds succeeds even with a
    // timeout of 0, and a change in the last pass still counts. It is called many times and should
    // have no side effects.
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // A short pause between passes keeps the wait from spinning at full load.
        QTest::qWait(5);
    }
    return true;
}

void Settle()
{
    // Objects given to deleteLater are not reliably freed by processEvents alone, as Qt ties such
    // deletions to the loop level they were asked in. They are sent explicitly, so closed windows
    // are gone before the next lookup.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace realinput

void RealInputTest::SetUp()
{
    EnsureOffscreenApp();
    session_ = std::make_unique<realinput::Session>();
}

void RealInputTest::TearDown()
{
    // Ends the session while members of a derived fixture still exist, since queued steps may
    // refer to them. Steps that never ran are reported here.
    session_.reset();
}
