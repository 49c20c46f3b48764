#pragma once
// The layer's own objects behind the handles, shared by the .cpp files of
// platform/win. Not for program code (it includes Qt).

#include "platform/win/Windows.h"
#include "platform/win/WinTesting.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QKeyEvent;
class QMenuBar;
class QScrollBar;
class QPainter;

namespace win {

enum class ControlKind { None, Button, Edit, Static, ListBox, ComboBox };

struct WindowClassInfo {
    std::string name;
    WNDCLASS wc{};
    std::string menuName;  // copy of lpszMenuName when it is a name
    ControlKind control = ControlKind::None;
    bool dialog = false;
    bool builtIn = false;  // the layer's own classes, which programs cannot unregister
    std::vector<std::uint8_t> classExtra;
};

class Module {};

struct DialogState {
    DLGPROC proc = nullptr;
    LRESULT msgResult = 0;
    LONG_PTR user = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    // The owner a modal dialog disabled: EndDialog enables it again before it
    // hides the dialog, so the owner it activates takes input at once.
    HWND disabledOwner = nullptr;
    std::string templateName;
    // The push button a person moved the focus to (Tab, arrows, a click, its
    // access key): it stands as the default while it has the focus. A button
    // the dialog focused itself does not, so Return presses the default one.
    HWND personsButton = nullptr;
};

class ControlImpl;  // Controls.cpp

class Window {
public:
    WindowClassInfo* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    HWND parent = nullptr;  // for WS_CHILD
    HWND owner = nullptr;   // for top-level windows
    std::vector<HWND> children;
    std::string text;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::vector<std::uint8_t> extra;
    std::map<std::string, HANDLE> props;
    HMENU menu = nullptr;  // the menu bar of a top-level window
    HFONT font = nullptr;
    bool alive = true;
    bool destroying = false;
    bool visible = false;  // WS_VISIBLE as the layer keeps it
    bool enabled = true;
    bool minimized = false;
    bool maximized = false;
    std::uint64_t serial = 0;  // creation order

    // Geometry: the window rectangle (screen coordinates for top-level windows,
    // parent-client coordinates for children) and the client size.
    RECT rect{};
    int clientWidth = 0;
    int clientHeight = 0;

    // Qt side: `frame` is the top-level widget (or the child's own widget),
    // `content` the client area (the Qt control for controls).
    QPointer<QWidget> frame;
    QPointer<QWidget> content;
    QPointer<QMenuBar> menuBar;

    // Surface of windows of the program's own classes and dialogs, and of
    // static controls whose procedure the program replaced (they paint
    // themselves, on what their parent shows behind them).
    bool hasSurface = false;
    bool selfPainted = false;
    QImage surface;
    QRegion updateRegion;
    bool eraseNeeded = false;
    bool internalPaint = false;
    QPainter* painter = nullptr;  // shared by all DCs open on the surface
    int painterUsers = 0;

    std::unique_ptr<DialogState> dialog;
    std::shared_ptr<ControlImpl> control;

    // The window's own scroll bars (SB_HORZ, SB_VERT), ScrollBars.cpp.
    struct ScrollBarState {
        int min = 0, max = 0, page = 0, pos = 0, trackPos = 0;
        bool disabled = false;
    };
    ScrollBarState scroll[2];
    QPointer<QScrollBar> scrollBars[2];

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool HasOwnClass() const { return cls && cls->control == ControlKind::None; }
};

// ---- registry (Window.cpp) ----
Window* Live(HWND window);       // the object for a live handle, else null
std::vector<HWND> AllWindows();  // live windows in creation order
WindowClassInfo* FindClass(const std::string& name);
void EnsureApplication();
bool IsOffscreenPlatform();  // offscreen or minimal platform: no real screen
bool IsHeadless();           // no real screen and no test answering with real input: nothing shown to a person
HWND WindowOfWidget(const QWidget* widget);  // walks up to the nearest widget of a window
void RegisterWidget(QWidget* widget, HWND window);
void NonClientSize(DWORD style, DWORD exStyle, bool hasMenu, int& left, int& top, int& right, int& bottom);
void ApplyGeometryToQt(Window* w);
void SetClientSizeFromRect(Window* w);
POINT ClientOriginOnScreen(HWND window);
void NoteCursorPosition(POINT screen);
bool TakesInput(HWND window);       // it and its top-level window are enabled
void NoteFocusFromQt(HWND window);  // the focus moved in Qt (click, Tab)
// A person moved the focus to a control of a dialog (Dialogs.cpp): a push
// button reached so becomes the one Return presses.
void NotePersonsFocusInDialog(HWND control);
// The same for a move of Qt's focus by a menu bar's keyboard mode (Alt, or
// Escape out of a menu): Windows' menu mode leaves the focus where it is, so
// a move onto the focus window or one of its ancestors changes nothing.
void NoteMenuBarFocusFromQt(HWND window);
void ForgetAllClassesOfPrograms();

// ---- media (DeviceWatch.cpp) ----
void StartDeviceWatch();  // with the first top-level window: polls the CD-ROM drives
void ForgetMedia();       // takes the drives' media as they are now, announcing nothing

// ---- scroll bars (ScrollBars.cpp) ----
// The room the window's own scroll bars take right of and below its client area.
void ScrollBarInsets(const Window* w, int& right, int& bottom);
// Puts the bars beside the client widget (made, shown or hidden as the style says).
void PlaceScrollBars(Window* w);
void DestroyScrollBars(Window* w);

// ---- the own controls' edges (ControlEdges.cpp) ----
// Light left and top, dark right and bottom (shadow when disabled), a shadow inside those.
void DrawRaisedEdge(HDC dc, const RECT& r, bool enabled);
// The dotted frame round what has the keyboard focus.
void DrawFocusFrame(HDC dc, const RECT& r);

// ---- up-down control (UpDown.cpp) ----
LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- slider control (Trackbar.cpp) ----
LRESULT TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- list-view control (ListView.cpp) ----
LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- tab control (TabControl.cpp) ----
LRESULT TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ctrl+Tab in `dialog`: the next tab (previous with `back`) of the dialog's
// tab control, as a person's change; false when the dialog has none.
bool StepDialogTabs(HWND dialog, bool back);

// ---- queue (MessageQueue.cpp) ----
void ScheduleDispatch();  // something became pending: serve it if no loop of ours waits
void RemoveMessagesFor(HWND window);
void RemoveTimersFor(HWND window);
void PostInput(const MSG& msg);  // queues an input message made from a Qt event
bool ReplayingInput();
// A Qt event held back behind queued input (MessageQueue.cpp); wParam names
// it, and DispatchMessage delivers it to its widget in its turn.
constexpr UINT kReplayQtInput = 0x03F0;
void ReplayHeldEvent(WPARAM id);
bool InputWaitingInQueue();  // keys or mouse messages not yet served
void SetReplaying(bool on);
LRESULT CallProc(HWND window, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam);
int SendDepth();

// ---- keys (Keys.cpp) ----
WORD VirtualKeyOfQt(int qtKey);
int QtKeyOfVirtualKey(WORD vk);
DWORD ModifierBitsOfQt(int qtModifiers);  // FSHIFT | FCONTROL | FALT
int QtModifiersOfBits(DWORD bits);
// MSG.lPrivate: bit 31 valid, bits 24-26 FSHIFT/FCONTROL/FALT >> 2, bits 0-20 a character.
constexpr DWORD kInputValid = 0x80000000u;
// Bit 27: a key from the keyboard, which goes to the focus when it is read.
constexpr DWORD kInputToFocus = 0x08000000u;
DWORD MakeInputBits(DWORD modifiers, char32_t character);
DWORD ModifiersOfInputBits(DWORD bits);
char32_t CharacterOfInputBits(DWORD bits);
void NoteKeyMessage(const MSG& msg);  // updates the key state as the message is removed
void HandleKeyToQt(Window* w, QWidget* target, UINT message, WPARAM wParam, LPARAM lParam, DWORD bits);
// The Return, Enter or Escape that closed a combo box's open list, arriving at the combo box after.
bool KeyClosedAComboList(QWidget* widget, const QKeyEvent* e);

// ---- painting (Painting.cpp) ----
void InvalidateClient(Window* w, const QRegion& region, bool erase);
void ResizeSurface(Window* w);
// A static control paints itself from when its procedure is replaced until
// the class's procedure is put back.
void UpdateSelfPainting(HWND window);
// Copies what the parent shows under a self-painted control into its surface.
void TakeBackgroundFromParent(Window* w);
bool NeedsPaint(Window* w);
void ValidateAll(Window* w);
HBRUSH BrushForBackground(HBRUSH classBrush);  // COLOR_x + 1 values to real brushes

// ---- widgets (Widgets.cpp) ----
QWidget* CreateClientWidget(HWND window, QWidget* parent);
QWidget* CreateTopLevelFrame(HWND window, QWidget* ownerWidget);

// ---- controls (Controls.cpp) ----
QWidget* CreateControlWidget(HWND window, ControlKind kind, QWidget* parent);
LRESULT ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void NotifyParent(HWND control, WORD code);

// ---- menus (Menus.cpp) ----
void RebuildMenuBar(HWND window);
void DestroyMenuBar(Window* w);
bool IsMenuCommandGrayed(HMENU menu, UINT id);

// ---- dialogs (Dialogs.cpp) ----
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- text helpers (Strings.cpp) ----
QString ToQt(const std::string& text);
QString ToQt(LPCSTR text);
std::string FromQt(const QString& text);
// Copies `text` into buffer of `size` bytes, NUL-terminated, never cutting a
// UTF-8 sequence; the bytes copied.
int CopyOut(const std::string& text, LPSTR buffer, int size);
QString WithoutMnemonic(const std::string& text);              // "&File" -> "File", "&&" -> "&"
int CompareItems(const std::string& a, const std::string& b);  // list box sort order

// ---- icons and cursors (Resources.cpp) ----
class Icon {
public:
    QImage image;
    bool cursor = false;
    int hotX = 0, hotY = 0;
    int standardShape = -1;  // Qt::CursorShape of a standard cursor
    bool shared = false;     // standard ones are never destroyed
};
Icon* LiveIcon(HICON icon);
QPixmap PixmapOfIcon(HICON icon);
QCursor CursorOf(HCURSOR cursor);
bool IsArrowCursor(HCURSOR cursor);
void ResetCursorState();

// ---- resources (Resources.cpp) ----
const DialogTemplate* FindDialogTemplate(LPCSTR name);
const std::vector<MenuTemplateItem>* FindMenuTemplate(LPCSTR name);
const std::vector<ACCEL>* FindAcceleratorTemplate(LPCSTR name);
std::string ResourceDisplayName(LPCSTR name);

// ---- help (Help.cpp) ----
// Posted to the window that asked for help when the page viewer failed;
// DefWindowProc tells the person.
constexpr UINT kHelpViewerFailed = 0x03F1;
void TellHelpViewerMissing(HWND window);

// Sends a message for a Qt event handler, which no exception may cross.
LRESULT SendFromQt(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ResetQueue();
// While a call blocks the thread as on Windows (a sound played to its end),
// Qt's events run but the queue is not served behind the caller's back.
void HoldQueueService(bool hold);
// While Qt's own modal loop (a message box) runs inside one of ours, the
// queue is served from it, as Windows' modal loops serve the thread's
// messages: a window invalidated before the box came up is painted under it.
class QueueServedInModalLoop {
public:
    QueueServedInModalLoop();
    ~QueueServedInModalLoop();
    QueueServedInModalLoop(const QueueServedInModalLoop&) = delete;
    QueueServedInModalLoop& operator=(const QueueServedInModalLoop&) = delete;

private:
    int m_waiting;
};

}  // namespace win
