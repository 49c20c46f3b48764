// Test seams of the layer: finding windows by text, the records of beeps,
// help and sounds, and resetting the windowing state between tests.

#include "platform/win/WinCore.h"
#include "platform/win/WinQt.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

namespace win {
// Gives tests a grip on the windowing layer: they open a window, search it by text, replay a text
// drag as Qt events and read back the beeps. MessageBeep appends to one list shared by the whole
// process, so beeps pile up from test to test until ClearRecords empties it. ResetWindowing
// destroys the windows first and only then resets the queue, cursor, class and media state.
void ForgetAllClassesOfPrograms();
}

namespace wintest {
void ClearHelpRequests();
void ClearSoundRequests();
}  // namespace wintest

namespace {
std::vector<UINT>& BeepRecord()
{
    static std::vector<UINT> beeps;
    return beeps;
}
}  // namespace

using namespace win;

// The beep is recorded before the headless check, so a test can count it even where no sound is
// made.
BOOL MessageBeep(UINT type)
{
    BeepRecord().push_back(type);
    if (!IsHeadless() && QApplication::instance()) QApplication::beep();
    return TRUE;
}

namespace wintest {

HWND MakeTopLevelWindow(const char* className, WNDPROC procedure, const char* title, DWORD style, RECT place)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = className;
    RegisterClass(&wc);
    return CreateWindow(className,
                        title,
                        style,
                        place.left,
                        place.top,
                        place.right - place.left,
                        place.bottom - place.top,
                        nullptr,
                        nullptr,
                        nullptr,
                        nullptr);
}

// Searches depth first: a child's own text is compared before its descendants, and the first match
// in child order wins. The parent's own text is not compared.
HWND FindChildByText(HWND parent, const std::string& text)
{
    Window* p = Live(parent);
    if (!p) return nullptr;
    const QString wanted = WithoutMnemonic(text);
    for (HWND child : p->children) {
        if (!Live(child)) continue;
        if (WithoutMnemonic(child->text) == wanted) return child;
        if (HWND found = FindChildByText(child, text)) return found;
    }
    return nullptr;
}

// Sends enter, move and then either drop or leave. sendEvent runs the handler before it returns,
// so each answer can be read at once. Without a drop, answers.end keeps its initial value.
DragAnswers DragTextOver(HWND window, POINT at, const std::string& text, BYTE modifiers, bool drop)
{
    DragAnswers answers;
    QWidget* widget = QtClientOf(window);
    if (!widget) return answers;
    QMimeData data;
    data.setText(QString::fromStdString(text));
    Qt::KeyboardModifiers keys;
    if (modifiers & FSHIFT) keys |= Qt::ShiftModifier;
    if (modifiers & FCONTROL) keys |= Qt::ControlModifier;
    if (modifiers & FALT) keys |= Qt::AltModifier;
    const QPointF point(at.x, at.y);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    // An event left unaccepted answers 0, whatever drop action it carries.
    auto answer = [](const QDropEvent& e) -> DWORD {
        if (!e.isAccepted()) return 0;
        switch (e.dropAction()) {
            case Qt::CopyAction: return 1;
            case Qt::MoveAction: return 2;
            case Qt::LinkAction: return 4;
            default: return 0;
        }
    };
    QDragEnterEvent enter(point.toPoint(), actions, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(widget, &enter);
    answers.enter = answer(enter);
    QDragMoveEvent move(point.toPoint(), actions, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(widget, &move);
    answers.over = answer(move);
    if (drop) {
        QDropEvent dropped(point, actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(widget, &dropped);
        answers.end = answer(dropped);
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(widget, &leave);
    }
    return answers;
}

const std::vector<UINT>& Beeps()
{
    return BeepRecord();
}

void ClearRecords()
{
    BeepRecord().clear();
    ClearHelpRequests();
    ClearSoundRequests();
}

void ResetWindowing()
{
    for (HWND h : TopLevelWindows()) DestroyWindow(h);
    ResetQueue();
    ResetCursorState();
    ForgetAllClassesOfPrograms();
    ForgetMedia();
    // Objects given to deleteLater normally wait for an event loop; this frees them now, before
    // the next test starts.
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace wintest
