// The predefined control classes ("button", "edit", "static", "listbox",
// "combobox") on Qt widgets: the control procedure answers the Win32 control
// messages by working on the widget, and the widget's signals come back as
// the Win32 notifications (WM_COMMAND to the parent, WM_DRAWITEM for
// owner-drawn buttons).

#include "platform/win/WinCore.h"

#include "platform/gdi/GdiQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cstring>
#include <type_traits>

namespace win {

// Runs the stock Win32 controls as a two-way bridge between window messages and Qt widgets.
// CreateControlWidget builds the widget and the ControlImpl that the window keeps; after that
// ControlProc answers the messages common to the kinds and hands the rest to the procedure for the
// control's kind. Input travels the other way: Qt signals and event overrides end in NotifyParent,
// which sends WM_COMMAND to the parent. ControlImpl holds the state both directions share: most
// signal handlers stay silent until WM_CREATE has set its created flag, and several also while its
// quiet count is above zero. A window handle is checked with Live before its Window is used, since
// a window may be gone by the time a signal arrives.
LRESULT SendFromQt(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QPixmap PixmapOfIcon(HICON icon);

// The state of one control beyond what its Window holds. The window owns it through a shared
// pointer, while the signal handlers made in the Make functions capture it as a raw pointer, so it
// has to live as long as the widget can still emit signals.
class ControlImpl {
public:
    // Chooses the message procedure in ControlProc and the way text is read and written in
    // CurrentText and ApplyText.
    ControlKind kind = ControlKind::None;
    HWND window = nullptr;
    // A QPointer turns null when Qt deletes the widget, which can happen before the window is
    // gone; the message procedures therefore test it, or the result of casting it, before use.
    QPointer<QWidget> widget;
    bool created = false;      // notifications start after creation
    int quiet = 0;             // > 0 while the layer itself changes the widget
    bool comboEdited = false;  // the edit of a combo box no longer shows the selection
    // True while the combo box's list counts as open. CB_GETDROPPEDSTATE reports it, and hidePopup
    // uses it to send CBN_CLOSEUP once per opening.
    bool dropped = false;
    int limit = 0;
    // The pressed and focused state at the last WM_DRAWITEM; comparing them with the present state
    // tells the owner what changed.
    bool lastDown = false;
    bool lastFocus = false;
    // The handle last given by BM_SETIMAGE, STM_SETIMAGE or STM_SETICON. It is handed back to the
    // program when replaced and is not deleted here, so it stays the program's to free.
    HANDLE image = nullptr;
};

namespace {

// Holds back notifications for as long as it is in scope, so that a change the program asked for
// is not reported as the user's. It counts instead of setting a flag: with two nested scopes quiet
// goes 0, 1, 2, 1, 0, and the inner one ending does not let notifications out early. The click,
// activation and list selection handlers look at it; the text change handlers do not.
struct Quiet {
    explicit Quiet(ControlImpl* c) : c_(c) { ++c_->quiet; }
    ~Quiet() { --c_->quiet; }
    ControlImpl* c_;
};

// Gives null both for a window that is no longer live and for one without a control, so callers
// need a single test.
ControlImpl* ImplOf(HWND window)
{
    Window* w = Live(window);
    return w ? w->control.get() : nullptr;
}

// Reads the style afresh at each call, so a type changed by BM_SETSTYLE counts from the next click
// on. A dead window gives 0, which is also the value of BS_PUSHBUTTON.
DWORD ButtonType(HWND window)
{
    Window* w = Live(window);
    return w ? (w->style & BS_TYPEMASK) : 0;
}

// The class is tested before the type because the low style bits mean something else in other
// classes: an edit or a list box in the same group may happen to carry the same number.
bool IsAutoRadio(HWND h)
{
    return Live(h) && h->cls->control == ControlKind::Button && ButtonType(h) == BS_AUTORADIOBUTTON;
}

// The radio buttons of the group of `window`: from the control with WS_GROUP
// at or before it up to the next control with WS_GROUP.
std::vector<HWND> RadioGroup(HWND window)
{
    std::vector<HWND> group;
    Window* w = Live(window);
    // Without a live parent there are no siblings and the group is empty; CheckAutoRadio then
    // still checks the button itself.
    if (!w || !Live(w->parent)) return group;
    const auto& siblings = w->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it == siblings.end()) return group;
    // Walks back to the control that opens the group, or to the first child if none has WS_GROUP.
    // With children A (WS_GROUP), B, C, D (WS_GROUP) and C as the window, start stops at A and the
    // loop below collects A, B and C.
    auto start = it;
    while (start != siblings.begin() && !((*start)->style & WS_GROUP)) --start;
    for (auto i = start; i != siblings.end(); ++i) {
        // The first control is exempt because it normally carries WS_GROUP itself; without the
        // exemption the group would end before it began.
        if (i != start && ((*i)->style & WS_GROUP)) break;
        group.push_back(*i);
    }
    return group;
}

// Clears the other automatic radio buttons of the group first and checks this one last. The
// changes go out as BM_SETCHECK messages, so they pass through each button's window procedure, and
// ButtonMessage makes them under Quiet. The group may also hold labels or edits, which IsAutoRadio
// sorts out.
void CheckAutoRadio(HWND window)
{
    for (HWND h : RadioGroup(window)) {
        if (h != window && IsAutoRadio(h)) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessage(window, BM_SETCHECK, BST_CHECKED, 0);
}

// A check box or radio button whose reaction to a click follows the Win32 button type instead of
// Qt's own rules. Base is QCheckBox or QRadioButton.
template <class Base>
class WinCheckable : public Base {
public:
    WinCheckable(HWND window, QWidget* parent) : Base(parent), window_(window) {}

protected:
    // The classic control takes a click anywhere in its window, not only on
    // its box and text.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    // Qt calls this during a click, before it emits clicked. The new state is therefore in place
    // when BN_CLICKED reaches the parent, and a BM_GETCHECK sent from there reads it.
    void nextCheckState() override
    {
        const DWORD type = ButtonType(window_);
        if (type == BS_AUTORADIOBUTTON)
            CheckAutoRadio(window_);
        else if (type == BS_AUTOCHECKBOX)
            Base::nextCheckState();
        else if (type == BS_AUTO3STATE)
            NextOfThree();
        // plain check boxes and radio buttons change only when the program says so
    }

private:
    // The classic round: unchecked, checked, indeterminate, unchecked again
    // (Qt's goes through the third state first).
    void NextOfThree()
    {
        // checkState and setCheckState exist in QCheckBox but not in QRadioButton, so the branch
        // has to be dropped at compile time for the radio instance of this template.
        if constexpr (std::is_same_v<Base, QCheckBox>) {
            const Qt::CheckState now = this->checkState();
            this->setCheckState(now == Qt::Unchecked ? Qt::Checked
                                                     : (now == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked));
        }
    }
    HWND window_;
};

// A button whose picture comes from the parent: each paint sends WM_DRAWITEM with a DC on the kept
// image, then copies that image to the screen.
class OwnerDrawButton : public QAbstractButton {
public:
    OwnerDrawButton(HWND window, QWidget* parent) : QAbstractButton(parent), window_(window) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture stays from one drawing to the next, as on a screen: an
        // owner that draws nothing leaves what the button showed.
        const QSize size(std::max(1, width()), std::max(1, height()));
        // A new size starts again from a plain grey picture, since the old one no longer fits.
        // This also covers the first paint, when the image is still empty.
        if (shown_.size() != size) {
            shown_ = QImage(size, QImage::Format_RGB32);
            shown_.fill(QColor(192, 192, 192));
        }
        QImage& image = shown_;
        Window* w = Live(window_);
        ControlImpl* c = ImplOf(window_);
        // If the window or its parent is gone nobody can draw, and the picture from the last time
        // is shown again.
        if (w && c && Live(w->parent)) {
            // The painter lives in this block so that it has finished with the image before the
            // image is drawn to the widget below.
            QPainter p(&image);
            HDC dc = CreateDCOnPainter(&p, &image, DcKind::Window);
            SetDCSurfaceSize(dc, width(), height());
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_BUTTON;
            dis.CtlID = UINT(w->id);
            dis.itemID = 0;
            const bool down = isDown();
            const bool focus = hasFocus();
            // One action is reported per paint, and a change of the pressed state wins over a
            // change of focus. Pressing an unfocused button with the mouse changes both, and gives
            // ODA_SELECT here; the focus still shows in itemState. With neither changed the owner
            // is asked to draw the whole button.
            dis.itemAction = down != c->lastDown ? ODA_SELECT : (focus != c->lastFocus ? ODA_FOCUS : ODA_DRAWENTIRE);
            // Stored before the message goes out, so a paint that follows compares with the state
            // being drawn now.
            c->lastDown = down;
            c->lastFocus = focus;
            dis.itemState = (down ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
            dis.hwndItem = window_;
            dis.hDC = dc;
            dis.rcItem = {0, 0, width(), height()};
            SendFromQt(w->parent, WM_DRAWITEM, WPARAM(w->id), reinterpret_cast<LPARAM>(&dis));
            ReleaseDCOnPainter(dc);
        }
        QPainter out(this);
        out.drawImage(0, 0, image);
    }

    // A procedure that replaced the button's sees the release first, then the
    // button clicks as usual.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        Window* w = Live(window_);
        // A procedure that differs from the class's own means the program has subclassed the
        // button. If that procedure passes WM_LBUTTONUP on, ButtonMessage lifts the button and
        // clicks it; Qt's release handler then finds it no longer down and does not click a second
        // time.
        if (w && w->proc != w->cls->wc.lpfnWndProc && e->button() == Qt::LeftButton) {
            const QPoint pos = e->position().toPoint();
            // The coordinates are packed as signed 16-bit values, so a release outside the button
            // survives the trip: x = -3 travels as 0xFFFD and reads back as -3.
            SendFromQt(window_, WM_LBUTTONUP, 0, MAKELPARAM(WORD(SHORT(pos.x())), WORD(SHORT(pos.y()))));
        }
        QAbstractButton::mouseReleaseEvent(e);
    }

private:
    HWND window_;
    QImage shown_;
};

// A combo box that reports the opening and closing of its list, and that remembers which key
// closed the list so the dialog can be kept from acting on the same key.
class WinCombo : public QComboBox {
public:
    WinCombo(HWND window, QWidget* parent) : QComboBox(parent), window_(window) {}
    void showPopup() override
    {
        // Sent before the list opens, so a parent that fills the list on CBN_DROPDOWN has its
        // items in place when Qt lays it out.
        NotifyParent(window_, CBN_DROPDOWN);
        if (ControlImpl* c = ImplOf(window_)) c->dropped = true;
        // Qt asks the filter installed last first. Taking this one off and putting it back at each
        // opening keeps it ahead of the filter Qt's own popup has on the view, which may consume
        // the closing key.
        view()->removeEventFilter(this);
        view()->installEventFilter(this);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (closingKey_) {
            // The key press that closed the list comes on to the combo box
            // once it has the focus again, in this same turn.
            keyOfClosedList_ = closingKey_;
            // The key now counts as the one that closed the list. The zero timer forgets it after
            // the events of this turn, so a Return pressed later reaches the dialog as usual.
            closingKey_ = 0;
            QTimer::singleShot(0, this, [this] { keyOfClosedList_ = 0; });
        }
        if (ControlImpl* c = ImplOf(window_)) {
            // Qt may call hidePopup when no list is open, and then nothing is reported. The flag
            // is cleared before the notification so that a parent asking CB_GETDROPPEDSTATE from
            // within CBN_CLOSEUP hears that the list is closed.
            if (c->dropped) {
                c->dropped = false;
                NotifyParent(window_, CBN_CLOSEUP);
            }
        }
    }
    // Return, Enter or Escape that closed the open list is the list's own, as
    // in the classic control: it must not go on to press the dialog's button.
    bool TakesKeyThatClosedItsList(const QKeyEvent* e)
    {
        if (!keyOfClosedList_ || e->key() != keyOfClosedList_) return false;
        // Qt sends a ShortcutOverride ahead of the KeyPress for the same stroke. Both are claimed,
        // but only the press uses up the remembered key; clearing it at the first would let the
        // press through.
        if (e->type() == QEvent::KeyPress) keyOfClosedList_ = 0;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only notes the key and lets the event go on, so the list still handles it. Both event
        // types are watched because either may be the first to show the key.
        if (watched == view() && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) closingKey_ = key;
        }
        return QComboBox::eventFilter(watched, e);
    }

private:
    HWND window_;
    int closingKey_ = 0;       // a closing key the open list is handling
    int keyOfClosedList_ = 0;  // the key that closed the list, until it has come
};

// The widget of a static control. It paints itself as a QLabel, or shows the window's surface when
// the program's own procedure does the painting.
class WinLabel : public QLabel {
public:
    WinLabel(HWND window, QWidget* parent) : QLabel(parent), window_(window) {}

    // The label's own look, drawn into a self-painted control's surface when
    // its procedure passes WM_PAINT on to the static class.
    void RenderNative(QPainter* painter)
    {
        // While the flag is set paintEvent takes the QLabel path. Without it, rendering a
        // self-painted label would copy the surface back onto itself instead of drawing the text.
        // DrawChildren leaves out the widget's background, so what the program has already painted
        // stays.
        native_ = true;
        render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
        native_ = false;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Window* w = Live(window_);
        if (native_ || !w || !w->selfPainted) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.drawImage(0, 0, w->surface);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        Window* w = Live(window_);
        if (w && (w->style & SS_NOTIFY)) NotifyParent(window_, STN_CLICKED);
        QLabel::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        Window* w = Live(window_);
        if (w && (w->style & SS_NOTIFY)) NotifyParent(window_, STN_DBLCLK);
        QLabel::mouseDoubleClickEvent(e);
    }

private:
    HWND window_;
    bool native_ = false;
};

// These two overloads give FindItem and SortedPosition one way to read an item, so the same
// templates serve combo boxes and list boxes.
std::string ItemText(QComboBox* combo, int i)
{
    return FromQt(combo->itemText(i));
}
std::string ItemText(QListWidget* list, int i)
{
    QListWidgetItem* item = list->item(i);
    return item ? FromQt(item->text()) : std::string();
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return ToQt(text).startsWith(ToQt(prefix), Qt::CaseInsensitive);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return ToQt(a).compare(ToQt(b), Qt::CaseInsensitive) == 0;
}

// The search of CB_FINDSTRING / LB_FINDSTRING: after `start`, wrapping round.
template <class List>
LRESULT FindItem(List* list, int count, WPARAM start, LPARAM text, bool exact)
{
    // No text or no items means not found; the empty case must leave here in any event, since the
    // loop below takes a remainder by count.
    if (!text || count == 0) return -1;
    const std::string wanted = reinterpret_cast<const char*>(text);
    const int from = int(static_cast<INT_PTR>(start));
    for (int n = 0; n < count; ++n) {
        // The start item itself comes last. With 4 items, start 2 looks at 3, 0, 1, 2, and start
        // -1 looks at 0, 1, 2, 3; any other negative start is treated as -1.
        const int i = ((from < 0 ? -1 : from) + 1 + n) % count;
        const std::string item = ItemText(list, i);
        if (exact ? EqualsNoCase(item, wanted) : StartsWithNoCase(item, wanted)) return i;
    }
    return -1;
}

// Returns the index before the first item that compares greater than the text, or count if there
// is none. A text equal to items already there goes after them, so duplicates keep the order in
// which they were added. The list has to be in order already for the result to be meaningful.
template <class List>
int SortedPosition(List* list, int count, const std::string& text)
{
    for (int i = 0; i < count; ++i) {
        if (CompareItems(text, ItemText(list, i)) < 0) return i;
    }
    return count;
}

// Builds the widget for the button type. A group box leaves early because QGroupBox is not a
// QAbstractButton: it gets no click handler, and ButtonMessage later sees a null button for it.
QWidget* MakeButton(HWND window, Window* w, ControlImpl* c, QWidget* parent)
{
    const DWORD type = w->style & BS_TYPEMASK;
    QAbstractButton* button = nullptr;
    switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: {
            auto* box = new WinCheckable<QCheckBox>(window, parent);
            // BM_GETCHECK and BM_SETCHECK use this setting to decide whether the indeterminate
            // state exists for the box.
            box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            button = box;
            break;
        }
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            auto* radio = new WinCheckable<QRadioButton>(window, parent);
            // Qt would otherwise uncheck every other radio button under the same parent, ignoring
            // WS_GROUP. CheckAutoRadio does the unchecking by group instead.
            radio->setAutoExclusive(false);
            button = radio;
            break;
        }
        case BS_GROUPBOX: {
            auto* group = new QGroupBox(parent);
            // The frame lies over the controls it surrounds, which are its siblings and not its
            // children, so mouse events have to pass through it.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            group->setFocusPolicy(Qt::NoFocus);
            return group;
        }
        case BS_OWNERDRAW: button = new OwnerDrawButton(window, parent); break;
        default: {
            auto* push = new QPushButton(parent);
            // With autoDefault on, Qt would make a push button in a dialog the default as it gets
            // the focus. Here the default follows the style, BS_DEFPUSHBUTTON at creation or
            // through BM_SETSTYLE.
            push->setAutoDefault(false);
            push->setDefault(type == BS_DEFPUSHBUTTON);
            button = push;
            break;
        }
    }
    // Without WS_TABSTOP the button can still be focused by a click but is left out of Qt's Tab
    // order.
    button->setFocusPolicy((w->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Emitted for the user's clicks and for QAbstractButton::click alike, so BM_CLICK also leads
    // to BN_CLICKED. Setting the check mark does not emit it.
    QObject::connect(button, &QAbstractButton::clicked, [window, c] {
        if (c->created && !c->quiet) NotifyParent(window, BN_CLICKED);
    });
    // Repaints at press and release, so an owner-drawn button sends WM_DRAWITEM with the new
    // state.
    QObject::connect(button, &QAbstractButton::pressed, [button] { button->update(); });
    QObject::connect(button, &QAbstractButton::released, [button] { button->update(); });
    return button;
}

// A multiline edit becomes a QPlainTextEdit and returns early; the alignment, password, number and
// letter case styles apply to the QLineEdit alone. In both, the change handler ignores quiet, so
// text set by the program notifies as well.
QWidget* MakeEdit(HWND window, Window* w, ControlImpl* c, QWidget* parent)
{
    if (w->style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(w->style & ES_READONLY);
        QObject::connect(edit, &QPlainTextEdit::textChanged, [window, c] {
            if (c->created) {
                NotifyParent(window, EN_UPDATE);
                NotifyParent(window, EN_CHANGE);
            }
        });
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE));
    edit->setReadOnly(w->style & ES_READONLY);
    edit->setMaxLength(32767);
    if (w->style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
    if (w->style & ES_CENTER)
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (w->style & ES_RIGHT)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern also accepts the empty text, so the field can be cleared. The validator is given
    // the edit as its parent and is deleted with it.
    if (w->style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFocusPolicy((w->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // textEdited comes from the user's input and not from setText, so putting the cased text back
    // does not bring this handler up again. If both case styles are set, upper case wins.
    QObject::connect(edit, &QLineEdit::textEdited, [edit, w](const QString& text) {
        if (w->style & (ES_UPPERCASE | ES_LOWERCASE)) {
            const QString cased = (w->style & ES_UPPERCASE) ? text.toUpper() : text.toLower();
            if (cased != text) {
                // setText moves the cursor to the end; restoring it lets the user go on typing in
                // the middle of a word.
                const int pos = edit->cursorPosition();
                edit->setText(cased);
                edit->setCursorPosition(pos);
            }
        }
    });
    QObject::connect(edit, &QLineEdit::textChanged, [window, c] {
        if (c->created) {
            NotifyParent(window, EN_UPDATE);
            NotifyParent(window, EN_CHANGE);
        }
    });
    return edit;
}

// CBS_SIMPLE and CBS_DROPDOWN get an edit field, CBS_DROPDOWNLIST does not. In the last case
// lineEdit() is null, which is why the edit messages in ComboMessage test it.
QWidget* MakeCombo(HWND window, Window* w, ControlImpl* c, QWidget* parent)
{
    auto* combo = new WinCombo(window, parent);
    const DWORD type = w->style & 0x3;
    combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // The edit takes what is typed as typed: no completion from the items,
    // and leaving it chooses no item whose text it holds.
    if (combo->isEditable()) {
        combo->setCompleter(nullptr);
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    }
    // Return in the edit field must not add the typed text to the items, which Qt does by default.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(12);
    combo->setFocusPolicy((w->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (combo->lineEdit()) {
        combo->lineEdit()->setMaxLength(32767);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [window, c] {
            // Qt may keep its current index while the user types. This flag lets CB_GETCURSEL
            // answer CB_ERR from now on, until an item is chosen or set again.
            c->comboEdited = true;
            if (c->created) {
                NotifyParent(window, CBN_EDITUPDATE);
                NotifyParent(window, CBN_EDITCHANGE);
            }
        });
    }
    // Qt emits activated for a choice by the user, even of the item already selected, and not for
    // setCurrentIndex. comboEdited is cleared first so that a parent asking CB_GETCURSEL from
    // within CBN_SELCHANGE gets the new index.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), [window, c](int) {
        c->comboEdited = false;
        if (c->created && !c->quiet) {
            NotifyParent(window, CBN_SELENDOK);
            NotifyParent(window, CBN_SELCHANGE);
        }
    });
    return combo;
}

// Where several selection styles are set, LBS_NOSEL goes before LBS_EXTENDEDSEL, and that before
// LBS_MULTIPLESEL. ListMessage reads the resulting mode back from the widget and not from the
// style.
QWidget* MakeList(HWND window, Window* w, ControlImpl* c, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    if (w->style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (w->style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (w->style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape((w->style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    list->setFocusPolicy((w->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Qt emits this for changes made by the program too, so the quiet test matters: ListMessage
    // holds a Quiet for its whole run, and LB_SETCURSEL sends no LBN_SELCHANGE.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [window, w, c] {
        if (c->created && !c->quiet && (w->style & LBS_NOTIFY)) NotifyParent(window, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [window, w, c](QListWidgetItem*) {
        if (c->created && (w->style & LBS_NOTIFY)) NotifyParent(window, LBN_DBLCLK);
    });
    return list;
}

// Takes no ControlImpl because the label's clicks go to NotifyParent from WinLabel itself,
// depending on SS_NOTIFY. Left, centred and right text wraps; types without a case of their own
// stay on one line at the top left.
QWidget* MakeStatic(HWND window, Window* w, QWidget* parent)
{
    auto* label = new WinLabel(window, parent);
    // Qt otherwise guesses whether a text is rich text, and a label such as "<b>" would lose its
    // characters.
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    const DWORD type = w->style & SS_TYPEMASK;
    switch (type) {
        case SS_CENTER:
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        case SS_RIGHT:
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        case SS_LEFT:
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT: {
            // A label does not fill its background by default, so the palette colour set below
            // would not show without this.
            label->setAutoFillBackground(true);
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window,
                         type == SS_BLACKRECT  ? Qt::black
                         : type == SS_GRAYRECT ? Qt::gray
                                               : Qt::white);
            label->setPalette(pal);
            break;
        }
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME: label->setFrameShape(QFrame::Box); break;
        case SS_ETCHEDFRAME: label->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
        default: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    }
    if (w->style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// Brings the widget in line with w->text, which the caller has to set first. What that means
// depends on the kind: a title, a label, an edit's content or, for an SS_ICON static, the name of
// the icon to load.
void ApplyText(Window* w, ControlImpl* c)
{
    QWidget* widget = c->widget;
    if (!widget) return;
    Quiet quiet(c);
    switch (c->kind) {
        case ControlKind::Button:
            if (auto* group = qobject_cast<QGroupBox*>(widget))
                group->setTitle(ToQt(w->text));
            else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                button->setText(ToQt(w->text));
                // The access key stays underlined but is the dialog's to handle
                // (IsDialogMessage), in the order of the queue, not a Qt shortcut.
                button->setShortcut(QKeySequence());
            }
            break;
        case ControlKind::Static: {
            auto* label = static_cast<QLabel*>(widget);
            const DWORD type = w->style & SS_TYPEMASK;
            if (type == SS_ICON) {
                if (HICON icon = LoadIcon(w->instance, w->text.c_str())) label->setPixmap(PixmapOfIcon(icon));
            } else if (type == SS_BITMAP) {
                // set by STM_SETIMAGE
            } else {
                label->setText((w->style & SS_NOPREFIX) ? ToQt(w->text) : WithoutMnemonic(w->text));
            }
            break;
        }
        case ControlKind::Edit:
            // The multiline widget separates lines with a single \n, so \r\n is reduced here and
            // restored in CurrentText: "a\r\nb" is held as 3 characters and reads back as 4.
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                edit->setText(ToQt(w->text));
            else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
                text->setPlainText(ToQt(w->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            break;
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            if (combo->isEditable()) {
                combo->setEditText(ToQt(w->text));
                c->comboEdited = combo->currentIndex() < 0 || combo->itemText(combo->currentIndex()) != ToQt(w->text);
            }
            break;
        }
        default: break;
    }
}

// What WM_GETTEXT reports. For edits and combo boxes the widget has the current text, since typing
// does not update w->text; the other kinds, and a control whose widget is gone, use w->text. A
// combo box without an edit field gives the selected item's text, or an empty text if none is
// selected.
std::string CurrentText(Window* w, ControlImpl* c)
{
    QWidget* widget = c->widget;
    if (!widget) return w->text;
    switch (c->kind) {
        case ControlKind::Edit:
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) return FromQt(edit->text());
            if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
                return FromQt(text->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
            return w->text;
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            if (combo->isEditable()) return FromQt(combo->currentText());
            return combo->currentIndex() >= 0 ? FromQt(combo->itemText(combo->currentIndex())) : std::string();
        }
        default: return w->text;
    }
}

// Answers the button messages. The button pointer is null for a group box or a deleted widget, so
// each case that touches it tests it first.
LRESULT ButtonMessage(HWND window, Window* w, ControlImpl* c, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* button = qobject_cast<QAbstractButton*>(c->widget.data());
    switch (message) {
        case BM_GETCHECK: {
            auto* box = qobject_cast<QCheckBox*>(button);
            if (box && box->isTristate())
                return box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                                 : (box->isChecked() ? BST_CHECKED : BST_UNCHECKED);
            return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        }
        case BM_SETCHECK: {
            // Push buttons are not checkable, and for them the message has no effect.
            if (!button || !button->isCheckable()) return 0;
            Quiet quiet(c);
            if (auto* box = qobject_cast<QCheckBox*>(button); box && box->isTristate())
                box->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                               : (wParam == BST_CHECKED ? Qt::Checked : Qt::Unchecked));
            else
                button->setChecked(wParam == BST_CHECKED);
            return 0;
        }
        case BM_GETSTATE: {
            // Adds the pressed and focus bits to the check state: a checked box with the focus
            // gives BST_CHECKED (1) | BST_FOCUS (8) = 9.
            LRESULT state = ButtonMessage(window, w, c, BM_GETCHECK, 0, 0);
            if (button && button->isDown()) state |= BST_PUSHED;
            if (button && button->hasFocus()) state |= BST_FOCUS;
            return state;
        }
        case BM_SETSTATE:
            if (button) button->setDown(wParam != 0);
            return 0;
        case BM_CLICK:
            if (button && button->isEnabled()) button->click();
            return 0;
        case BM_SETSTYLE: {
            // Replaces the type bits and leaves the rest of the style alone. The widget remains
            // the one MakeButton made; dialogs use this message to move the default mark from one
            // push button to another.
            w->style = (w->style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK);
            if (auto* push = qobject_cast<QPushButton*>(button))
                push->setDefault((w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            return 0;
        }
        case BM_SETIMAGE: {
            HANDLE old = c->image;
            c->image = reinterpret_cast<HANDLE>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE: return reinterpret_cast<LRESULT>(c->image);
        // Down and up together act as a click for programs that send mouse messages themselves.
        // Enabled is tested because setDown would also work on a disabled button.
        case WM_LBUTTONDOWN:
            if (button && button->isEnabled()) button->setDown(true);
            return 0;
        case WM_LBUTTONUP:
            if (button && button->isEnabled()) {
                button->setDown(false);
                button->click();
            }
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// Answers the edit messages for both widgets: at most one of edit and multi is non-null, so the
// pairs of tests below act on whichever exists.
LRESULT EditMessage(HWND window, Window* w, ControlImpl* c, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* edit = qobject_cast<QLineEdit*>(c->widget.data());
    auto* multi = qobject_cast<QPlainTextEdit*>(c->widget.data());
    switch (message) {
        case EM_LIMITTEXT: {
            c->limit = int(wParam);
            // Zero asks for the default limit. Larger values are cut to 0x7FFFFFFE before the
            // cast, since a limit such as 0xFFFFFFFF would turn negative as an int.
            const int limit = wParam == 0 ? 32767 : int(std::min<WPARAM>(wParam, 0x7FFFFFFE));
            if (edit) edit->setMaxLength(limit);
            return 0;
        }
        case EM_GETLIMITTEXT: return edit ? edit->maxLength() : 0x7FFFFFFE;
        case EM_SETSEL: {
            if (!edit) return 0;
            const int len = int(edit->text().size());
            int start = int(static_cast<INT_PTR>(wParam));
            int end = int(lParam);
            // A negative start removes the selection, a negative end means the end of the text. In
            // a text of 5 characters, (2, -1) becomes setSelection(2, 3), and (0, -1) selects
            // everything.
            if (start < 0) {
                edit->deselect();
                return 0;
            }
            if (end < 0 || end > len) end = len;
            start = std::min(start, len);
            edit->setSelection(start, end - start);
            return 0;
        }
        case EM_GETSEL: {
            DWORD start = 0, end = 0;
            if (edit) {
                if (edit->hasSelectedText()) {
                    start = DWORD(edit->selectionStart());
                    end = DWORD(edit->selectionEnd());
                } else {
                    // With nothing selected both ends are the cursor position, which is how a
                    // program learns where the cursor is.
                    start = end = DWORD(edit->cursorPosition());
                }
            }
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
            // The return value has 16 bits for each end; positions beyond 65535 come through whole
            // only in the two DWORDs the caller may pass.
            return MAKELONG(WORD(start), WORD(end));
        }
        case EM_REPLACESEL:
            // Both insert calls replace the selected text, or insert at the cursor when nothing is
            // selected.
            if (edit)
                edit->insert(ToQt(reinterpret_cast<const char*>(lParam)));
            else if (multi)
                multi->insertPlainText(ToQt(reinterpret_cast<const char*>(lParam)));
            return 0;
        case EM_GETMODIFY: return edit && edit->isModified() ? TRUE : FALSE;
        case EM_SETMODIFY:
            if (edit) edit->setModified(wParam != 0);
            return 0;
        case EM_SETREADONLY:
            if (edit) edit->setReadOnly(wParam != 0);
            if (multi) multi->setReadOnly(wParam != 0);
            // Keeps the style in step with the widget, so code reading ES_READONLY from the window
            // sees the present state.
            w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
            return TRUE;
        case EM_GETLINECOUNT: return multi ? multi->document()->blockCount() : 1;
        case EM_CANUNDO: return edit && edit->isUndoAvailable() ? TRUE : FALSE;
        case EM_UNDO:
        case WM_UNDO:
            if (edit) edit->undo();
            if (multi) multi->undo();
            return TRUE;
        case WM_CUT:
            if (edit) edit->cut();
            if (multi) multi->cut();
            return 0;
        case WM_COPY:
            if (edit) edit->copy();
            if (multi) multi->copy();
            return 0;
        case WM_PASTE:
            if (edit) edit->paste();
            if (multi) multi->paste();
            return 0;
        case WM_CLEAR:
            if (edit) edit->del();
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// Answers the combo box messages. Items, selection and item data live in the Qt widget;
// comboEdited says whether the edit field still shows the selected item. count is taken before any
// change, so cases that add or remove items must not use it afterwards as the new number.
LRESULT ComboMessage(HWND window, ControlImpl* c, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* combo = qobject_cast<QComboBox*>(c->widget.data());
    Window* w = Live(window);
    if (!combo) return DefWindowProc(window, message, wParam, lParam);
    Quiet quiet(c);
    const int count = combo->count();
    auto insertAt = [&](int pos, LPARAM text) -> LRESULT {
        // Qt selects the first item put into an empty combo box, which Windows does not do. If
        // nothing was selected before, the selection is taken away again; that clears the edit
        // field, so its text is saved first and put back.
        const int before = combo->currentIndex();
        const QString edited = combo->isEditable() ? combo->currentText() : QString();
        combo->insertItem(pos, ToQt(reinterpret_cast<const char*>(text)));
        if (before < 0) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable()) combo->setEditText(edited);
        }
        return pos;
    };
    switch (message) {
        case CB_ADDSTRING: {
            if (!lParam) return CB_ERR;
            const int pos =
                (w->style & CBS_SORT) ? SortedPosition(combo, count, reinterpret_cast<const char*>(lParam)) : count;
            return insertAt(pos, lParam);
        }
        case CB_INSERTSTRING: {
            if (!lParam) return CB_ERR;
            // An index of -1 appends. An index equal to count is valid and appends too; anything
            // above is refused.
            int pos = int(static_cast<INT_PTR>(wParam));
            if (pos < 0) pos = count;
            if (pos > count) return CB_ERR;
            return insertAt(pos, lParam);
        }
        case CB_DELETESTRING: {
            const int i = int(static_cast<INT_PTR>(wParam));
            if (i < 0 || i >= count) return CB_ERR;
            combo->removeItem(i);
            return combo->count();
        }
        case CB_RESETCONTENT:
            combo->clear();
            if (combo->isEditable()) combo->setEditText(QString());
            c->comboEdited = false;
            return CB_OKAY;
        case CB_GETCOUNT: return count;
        case CB_GETCURSEL:
            // Once the user has typed, no item counts as selected, even though Qt may still hold
            // an index.
            return c->comboEdited ? CB_ERR : (combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex());
        case CB_SETCURSEL: {
            const int i = int(static_cast<INT_PTR>(wParam));
            c->comboEdited = false;
            // An index out of range, -1 included, clears the selection and the edit field. CB_ERR
            // is the answer even when clearing was what the caller wanted, as in Win32.
            if (i < 0 || i >= count) {
                combo->setCurrentIndex(-1);
                if (combo->isEditable()) combo->setEditText(QString());
                return CB_ERR;
            }
            combo->setCurrentIndex(i);
            return i;
        }
        case CB_GETLBTEXT: {
            const int i = int(static_cast<INT_PTR>(wParam));
            if (i < 0 || i >= count || !lParam) return CB_ERR;
            const std::string text = ItemText(combo, i);
            // The message carries no buffer size: the caller has to provide CB_GETLBTEXTLEN plus
            // one bytes for the terminating zero. Both lengths count the bytes of the converted
            // string, not characters on the screen.
            std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
            return LRESULT(text.size());
        }
        case CB_GETLBTEXTLEN: {
            const int i = int(static_cast<INT_PTR>(wParam));
            if (i < 0 || i >= count) return CB_ERR;
            return LRESULT(ItemText(combo, i).size());
        }
        case CB_FINDSTRING: return FindItem(combo, count, wParam, lParam, false);
        case CB_FINDSTRINGEXACT: return FindItem(combo, count, wParam, lParam, true);
        case CB_SELECTSTRING: {
            // Matches the start of an item, regardless of case. Without a match the selection
            // stays as it was.
            const LRESULT i = FindItem(combo, count, wParam, lParam, false);
            if (i >= 0) {
                combo->setCurrentIndex(int(i));
                c->comboEdited = false;
            }
            return i;
        }
        case CB_SETITEMDATA: {
            const int i = int(static_cast<INT_PTR>(wParam));
            if (i < 0 || i >= count) return CB_ERR;
            // Stored as a 64-bit number so that a pointer fits. An item without data reads back as
            // 0.
            combo->setItemData(i, QVariant::fromValue<qlonglong>(lParam));
            return CB_OKAY;
        }
        case CB_GETITEMDATA: {
            const int i = int(static_cast<INT_PTR>(wParam));
            if (i < 0 || i >= count) return CB_ERR;
            return LRESULT(combo->itemData(i).toLongLong());
        }
        case CB_LIMITTEXT:
            if (combo->lineEdit())
                combo->lineEdit()->setMaxLength(wParam == 0 ? 32767 : int(std::min<WPARAM>(wParam, 0x7FFFFFFE)));
            return TRUE;
        case CB_SHOWDROPDOWN:
            // Without a screen no list is opened: only the flag changes, and CBN_DROPDOWN and
            // CBN_CLOSEUP are not sent.
            if (IsHeadless())
                c->dropped = wParam != 0;
            else if (wParam)
                combo->showPopup();
            else
                combo->hidePopup();
            return TRUE;
        case CB_GETDROPPEDSTATE: return c->dropped ? TRUE : FALSE;
        // The cue banner: the text shown, in the control's text colour, while no item is selected.
        case CB_SETCUEBANNER: {
            QPalette palette = combo->palette();
            // The disabled group is left out, so a disabled combo box keeps its own placeholder
            // colour.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                palette.setColor(group, QPalette::PlaceholderText, palette.color(group, QPalette::ButtonText));
            combo->setPalette(palette);
            combo->setPlaceholderText(lParam ? ToQt(reinterpret_cast<const char*>(lParam)) : QString());
            return TRUE;
        }
        case CB_GETCUEBANNER:
            if (!wParam || lParam <= 0) return FALSE;
            CopyOut(FromQt(combo->placeholderText()), reinterpret_cast<LPSTR>(wParam), int(lParam));
            return TRUE;
        case CB_SETEDITSEL:
            if (combo->lineEdit()) {
                // Both ends share lParam as signed 16-bit halves; without the SHORT cast -1 would
                // read as 65535. MAKELPARAM(0, -1) on a text of 7 characters becomes
                // setSelection(0, 7), and a start of -1 removes the selection.
                const int start = SHORT(LOWORD(std::uintptr_t(lParam)));
                const int end = SHORT(HIWORD(std::uintptr_t(lParam)));
                const int len = int(combo->lineEdit()->text().size());
                if (start < 0)
                    combo->lineEdit()->deselect();
                else
                    combo->lineEdit()->setSelection(start, (end < 0 ? len : std::min(end, len)) - start);
            }
            return TRUE;
        case CB_GETEDITSEL: {
            DWORD start = 0, end = 0;
            if (QLineEdit* e = combo->lineEdit()) {
                start = DWORD(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
                end = DWORD(e->hasSelectedText() ? e->selectionEnd() : e->cursorPosition());
            }
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
            return MAKELONG(WORD(start), WORD(end));
        }
        case WM_SETTEXT: {
            const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            w->text = text;
            if (combo->isEditable()) {
                combo->setEditText(ToQt(text));
                // Setting a text does not pick an item, but if it equals the selected item's text
                // exactly, that item still counts as selected.
                c->comboEdited = combo->currentIndex() < 0 || combo->itemText(combo->currentIndex()) != ToQt(text);
                return TRUE;
            }
            // Without an edit field the text can only name an item: the search starts at the first
            // one, ignores case and needs the whole text to match. If none matches, or lParam is
            // null, the selection stays and CB_ERR is returned.
            const LRESULT i = FindItem(combo, count, WPARAM(-1), lParam, true);
            if (i < 0) return CB_ERR;
            combo->setCurrentIndex(int(i));
            return TRUE;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// Answers the list box messages. The whole run is quiet, so changes asked for by the program send
// no LBN_SELCHANGE.
LRESULT ListMessage(HWND window, ControlImpl* c, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* list = qobject_cast<QListWidget*>(c->widget.data());
    Window* w = Live(window);
    if (!list) return DefWindowProc(window, message, wParam, lParam);
    Quiet quiet(c);
    const int count = list->count();
    // A list without selection is grouped with the single-selection kind, so the messages for
    // multiple selection return LB_ERR for it as well.
    const bool single = list->selectionMode() == QAbstractItemView::SingleSelection ||
                        list->selectionMode() == QAbstractItemView::NoSelection;
    auto index = [&]() { return int(static_cast<INT_PTR>(wParam)); };
    switch (message) {
        case LB_ADDSTRING: {
            if (!lParam) return LB_ERR;
            const char* text = reinterpret_cast<const char*>(lParam);
            const int pos = (w->style & LBS_SORT) ? SortedPosition(list, count, text) : count;
            list->insertItem(pos, ToQt(text));
            return pos;
        }
        case LB_INSERTSTRING: {
            if (!lParam) return LB_ERR;
            int pos = index();
            if (pos < 0) pos = count;
            if (pos > count) return LB_ERR;
            list->insertItem(pos, ToQt(reinterpret_cast<const char*>(lParam)));
            return pos;
        }
        case LB_DELETESTRING: {
            const int i = index();
            if (i < 0 || i >= count) return LB_ERR;
            // takeItem removes the item from the list and hands over its ownership, so it has to
            // be deleted here.
            delete list->takeItem(i);
            return list->count();
        }
        case LB_RESETCONTENT: list->clear(); return 0;
        case LB_GETCOUNT: return count;
        case LB_SETCURSEL: {
            const int i = index();
            if (!single) return LB_ERR;
            // As with CB_SETCURSEL, -1 clears the selection and still returns LB_ERR.
            if (i < 0 || i >= count) {
                list->clearSelection();
                list->setCurrentRow(-1);
                return LB_ERR;
            }
            list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(list->item(i));
            return i;
        }
        case LB_GETCURSEL: {
            // With multiple selection the answer is the row that has the focus, whether or not it
            // is selected; with single selection it is the selected row or LB_ERR.
            if (!single) return list->currentRow();
            const auto selected = list->selectedItems();
            return selected.isEmpty() ? LB_ERR : list->row(selected.front());
        }
        case LB_SETSEL: {
            if (single) return LB_ERR;
            // This message has its arguments the other way round from its neighbours: the index is
            // in lParam and the on/off flag in wParam. Index -1 applies the flag to all rows.
            const int i = int(static_cast<INT_PTR>(lParam));
            const bool on = wParam != 0;
            if (i == -1) {
                for (int k = 0; k < count; ++k) list->item(k)->setSelected(on);
                return 0;
            }
            if (i < 0 || i >= count) return LB_ERR;
            list->item(i)->setSelected(on);
            return 0;
        }
        case LB_GETSEL: {
            const int i = index();
            if (i < 0 || i >= count) return LB_ERR;
            return list->item(i)->isSelected() ? 1 : 0;
        }
        case LB_GETSELCOUNT:
            if (single) return LB_ERR;
            return list->selectedItems().size();
        case LB_GETSELITEMS: {
            if (single || !lParam) return LB_ERR;
            auto* out = reinterpret_cast<int*>(lParam);
            int n = 0;
            // wParam is the number of ints the caller's array holds. With rows 1, 3 and 4 selected
            // and room for 2, the array gets 1 and 3 and the result is 2.
            for (int k = 0; k < count && n < int(wParam); ++k) {
                if (list->item(k)->isSelected()) out[n++] = k;
            }
            return n;
        }
        case LB_GETTEXT: {
            const int i = index();
            if (i < 0 || i >= count || !lParam) return LB_ERR;
            const std::string text = ItemText(list, i);
            std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
            return LRESULT(text.size());
        }
        case LB_GETTEXTLEN: {
            const int i = index();
            if (i < 0 || i >= count) return LB_ERR;
            return LRESULT(ItemText(list, i).size());
        }
        case LB_FINDSTRING: return FindItem(list, count, wParam, lParam, false);
        case LB_FINDSTRINGEXACT: return FindItem(list, count, wParam, lParam, true);
        case LB_SELECTSTRING: {
            const LRESULT i = FindItem(list, count, wParam, lParam, false);
            // In a multiple-selection list the match is returned but the selection is left alone.
            if (i >= 0 && single) list->setCurrentRow(int(i), QItemSelectionModel::ClearAndSelect);
            return i;
        }
        case LB_SETITEMDATA: {
            const int i = index();
            if (i < 0 || i >= count) return LB_ERR;
            list->item(i)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lParam));
            return 0;
        }
        case LB_GETITEMDATA: {
            const int i = index();
            if (i < 0 || i >= count) return LB_ERR;
            return LRESULT(list->item(i)->data(Qt::UserRole).toLongLong());
        }
        case LB_GETTOPINDEX: {
            // The top row is found by asking which item lies near the upper left corner of the
            // view; an empty list gives 0.
            QListWidgetItem* top = list->itemAt(2, 2);
            return top ? list->row(top) : 0;
        }
        case LB_SETTOPINDEX: {
            const int i = index();
            if (i < 0 || i >= count) return LB_ERR;
            list->scrollToItem(list->item(i), QAbstractItemView::PositionAtTop);
            return 0;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

// Walks up from the given widget because the focus may be on the edit field inside the combo box.
// The cast is dynamic_cast since WinCombo declares no Q_OBJECT, and qobject_cast needs it. The
// answer may use up the remembered key, so ask once per event.
bool KeyClosedAComboList(QWidget* widget, const QKeyEvent* e)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* combo = dynamic_cast<WinCombo*>(w)) return combo->TakesKeyThatClosedItsList(e);
    return false;
}

// Packs the control's id into the low word and the code into the high word: id 0x65 with EN_CHANGE
// (0x300) gives 0x03000065. The control's handle travels in lParam. Nothing is sent once the
// control or its parent is gone.
void NotifyParent(HWND control, WORD code)
{
    Window* w = Live(control);
    if (!w || !Live(w->parent)) return;
    SendFromQt(w->parent, WM_COMMAND, MAKEWPARAM(WORD(w->id), code), reinterpret_cast<LPARAM>(control));
}

// Makes the widget for a control and ties it to its window, which must be live. The ControlImpl
// comes first because the signal handlers capture it; created is still false, so the handlers that
// test it send nothing during construction.
QWidget* CreateControlWidget(HWND window, ControlKind kind, QWidget* parent)
{
    Window* w = Live(window);
    auto impl = std::make_shared<ControlImpl>();
    impl->kind = kind;
    impl->window = window;
    QWidget* widget = nullptr;
    switch (kind) {
        case ControlKind::Button: widget = MakeButton(window, w, impl.get(), parent); break;
        case ControlKind::Edit: widget = MakeEdit(window, w, impl.get(), parent); break;
        case ControlKind::ComboBox: widget = MakeCombo(window, w, impl.get(), parent); break;
        case ControlKind::ListBox: widget = MakeList(window, w, impl.get(), parent); break;
        case ControlKind::Static:
        default: widget = MakeStatic(window, w, parent); break;
    }
    impl->widget = widget;
    // From here on ControlProc reaches the control; messages that came earlier went to
    // DefWindowProc.
    w->control = impl;
    // A disabled control greys its text in the system's grey text colour, as
    // on Windows, instead of a grey that vanishes on the button face.
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(GetRValue(grey), GetGValue(grey), GetBValue(grey)));
    widget->setPalette(palette);
    return widget;
}

// The window procedure of the predefined classes. The first switch takes what is common to the
// kinds or needs the same treatment in several; whatever breaks out of it goes to the procedure of
// the kind, and from there to DefWindowProc if not known.
LRESULT ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Live(window);
    if (!w) return 0;
    ControlImpl* c = w->control.get();
    if (!c) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_CREATE: c->created = true; return 0;
        case WM_PAINT:
            if (w->selfPainted) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(window, &ps);
                // Reached when a self-painting program passes WM_PAINT on: the label draws its
                // normal look through the painter behind the DC, so the program can add to it. A
                // control that does not paint itself leaves the switch, as Qt draws it.
                if (auto* label = dynamic_cast<WinLabel*>(c->widget.data()); label && PainterOfDC(dc))
                    label->RenderNative(PainterOfDC(dc));
                EndPaint(window, &ps);
                return 0;
            }
            break;
        case WM_SETTEXT:
            // A combo box needs its own handling, because without an edit field the text selects
            // an item.
            if (c->kind == ControlKind::ComboBox) return ComboMessage(window, c, message, wParam, lParam);
            w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            ApplyText(w, c);  // an edit notifies EN_CHANGE for it, as Windows does
            return TRUE;
        case WM_GETTEXT: return CopyOut(CurrentText(w, c), reinterpret_cast<LPSTR>(lParam), int(wParam));
        case WM_GETTEXTLENGTH: return LRESULT(CurrentText(w, c).size());
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
            // Characters are dropped for buttons; the key down and up messages still go on to Qt.
            if (message == WM_CHAR && c->kind == ControlKind::Button) return 0;
            HandleKeyToQt(w, c->widget, message, wParam, lParam, 0);
            return 0;
        case WM_SETFOCUS:
            // Focus that came from Qt is already on the widget; setting it is needed when the
            // message came from the program.
            if (c->widget && !c->widget->hasFocus()) c->widget->setFocus(Qt::OtherFocusReason);
            if (c->kind == ControlKind::Edit) NotifyParent(window, EN_SETFOCUS);
            if (c->kind == ControlKind::ComboBox) NotifyParent(window, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (c->kind == ControlKind::Edit) NotifyParent(window, EN_KILLFOCUS);
            if (c->kind == ControlKind::ComboBox) NotifyParent(window, CBN_KILLFOCUS);
            return 0;
        case STM_SETIMAGE:
        case STM_SETICON: {
            auto* label = qobject_cast<QLabel*>(c->widget.data());
            HANDLE old = c->image;
            // The two messages place the handle differently: STM_SETICON has it in wParam, while
            // STM_SETIMAGE has the image type in wParam and the handle in lParam.
            c->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : lParam);
            if (label) {
                const bool bitmap = message == STM_SETIMAGE && wParam == IMAGE_BITMAP;
                if (bitmap) {
                    const QImage* image = ImageOfBitmap(reinterpret_cast<HBITMAP>(c->image));
                    // fromImage makes a copy, so later drawing into the bitmap does not show until
                    // it is set again. If there is no image for the handle, the label is cleared.
                    label->setPixmap(image ? QPixmap::fromImage(*image) : QPixmap());
                } else {
                    label->setPixmap(PixmapOfIcon(reinterpret_cast<HICON>(c->image)));
                }
            }
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETIMAGE:
        case STM_GETICON: return reinterpret_cast<LRESULT>(c->image);
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wParam);
            // A null font is recorded in the window, but the widget keeps the font it has.
            if (c->widget && w->font) c->widget->setFont(QtFontOf(w->font));
            return 0;
        default: break;
    }
    switch (c->kind) {
        case ControlKind::Button: return ButtonMessage(window, w, c, message, wParam, lParam);
        case ControlKind::Edit: return EditMessage(window, w, c, message, wParam, lParam);
        case ControlKind::ComboBox: return ComboMessage(window, c, message, wParam, lParam);
        case ControlKind::ListBox: return ListMessage(window, c, message, wParam, lParam);
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace win
