#pragma once
// Private to the Views*.cpp files: the registry of the views, the window of a
// form, and what the files share (making and refreshing widgets, input).

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QResizeEvent>
#include <QMoveEvent>
#include <QCloseEvent>
#include <QKeyEvent>

#include <string>
#include <unordered_map>

#include "platform/base/ModalHook.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Views.h"
#include "platform/vcl/ViewsQt.h"

namespace vcl::views {

// What kind of widget shows a control.
enum class Kind {
    Form,
    ModelPainted,
    Label,
    Edit,
    Memo,
    Button,
    Check,
    Radio,
    Group,
    RadioGroup,
    Combo,
    List,
    Pages,
    Sheet,
    Notebook,
    NotebookPage,
    Scroll,
    Progress,
    Gauge,
    UpDown,
    Image,
    SpeedButton,
    Container,
    Graphic
};

class FormWindow;

// The widget showing one control.
struct View {
    TControl* control = nullptr;
    Kind kind = Kind::Container;
    QPointer<QWidget> widget;  // what shows the control (a form: its window)
    QPointer<QWidget> client;  // where the children's widgets go
    QRect applied;             // a form: the model's bounds last given to the window
    std::string signature;     // items, menus or picture shown, to rebuild only on change
};

// Every view, and the state of the views as a whole.
struct Registry {
    std::unordered_map<const TControl*, View> views;
    std::unordered_map<const QObject*, TControl*> owners;  // widget -> control it shows
    bool offscreenViews = false;
    int syncing = 0;  // >0 while the views are being set from the model
    bool refreshQueued = false;
    bool filterInstalled = false;
    TColor hintColor = -1;  // the tool tips' colour, once set
};
inline Registry& R()
{
    static Registry registry;
    return registry;
}

// While the views are set from the model, Qt's signals are not a person's input.
struct Syncing {
    Syncing() { ++R().syncing; }
    ~Syncing() { --R().syncing; }
};

// The offscreen and minimal platforms, with no real-input test at them:
// nobody sees the windows.
inline bool Headless()
{
    const QString name = QGuiApplication::platformName();
    return (name == QLatin1String("offscreen") || name == QLatin1String("minimal")) && !PersonAtOffscreen();
}

inline View* ViewOf(const TControl* control)
{
    auto it = R().views.find(control);
    return it == R().views.end() || !it->second.widget ? nullptr : &it->second;
}

inline void Own(QWidget* widget, TControl* control)
{
    R().owners[widget] = control;
}

// The window of a form: the menu bar on top, the client area below it (with
// the MDI area of a frame), in a sub-window of the frame for an MDI child.
class FormWindow : public QWidget {
public:
    FormWindow(TCustomForm* form, QWidget* parent) : QWidget(parent), form_(form)
    {
        client = new QWidget(this);
        client->setAutoFillBackground(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    TCustomForm* form_;  // null once the form is gone and the window waits for its deletion
    QWidget* client;
    QMenuBar* bar = nullptr;
    QMdiArea* area = nullptr;
    QPointer<QMdiSubWindow> sub;

    int MenuHeight() const { return bar ? bar->sizeHint().height() : 0; }
    QSize sizeHint() const override
    {
        return form_ ? QSize(form_->Width(), form_->Height() + MenuHeight()) : QWidget::sizeHint();
    }
    void Place()
    {
        const int top = MenuHeight();
        if (bar) bar->setGeometry(0, 0, width(), top);
        client->setGeometry(0, top, width(), std::max(0, height() - top));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Place();
        // A person (or the window manager) resized the window: the form takes the size.
        if (form_ && event->spontaneous() && !R().syncing && isWindow())
            Guard(form_, [this] { form_->SetBounds(form_->Left(), form_->Top(), width(), client->height()); });
    }
    void moveEvent(QMoveEvent* event) override
    {
        if (form_ && event->spontaneous() && !R().syncing && isWindow())
            Guard(form_, [this] { form_->SetBounds(x(), y(), form_->Width(), form_->Height()); });
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The form decides: OnCloseQuery, OnClose, its close action.
        event->ignore();
        if (!form_ || R().syncing) return;
        Guard(form_, [this] { form_->Close(); });
        RefreshAfterInput();
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (!form_ || event->type() != QEvent::ActivationChange || !isActiveWindow() || !isWindow() || R().syncing)
            return;
        // An MDI frame's window coming up gives the keyboard to its active
        // child, as on Windows, not to the frame behind it.
        TCustomForm* target = form_;
        if (form_->FormStyle() == fsMDIForm)
            if (TCustomForm* child = form_->ActiveMDIChild(); child && child->CanFocus()) target = child;
        if (Screen->ActiveForm() != target && target->CanFocus()) {
            Guard(target, [target] { target->SetFocus(); });
        } else if (!form_->Enabled()) {
            // As on Windows, a disabled window takes no keyboard: the active
            // form (a login over the main window) gets it back.
            QTimer::singleShot(0, this, [this] {
                TCustomForm* active = Screen->ActiveForm();
                if (active && active != form_ && active->CanFocus()) ActivateWindowOf(*active);
            });
        }
    }
};

inline FormWindow* WindowOfForm(const TCustomForm* form)
{
    View* v = ViewOf(form);
    return v ? static_cast<FormWindow*>(v->widget.data()) : nullptr;
}

// A press on a control: its form is activated and the nearest control that
// takes the focus gets it.
void FocusFromClick(TControl* control);
// The widget for a control, and its kind.
QWidget* Make(TControl* c, QWidget* parent, Kind& kind);
// The view of a control, made when missing, inside `parent`.
View& Ensure(TControl* c, QWidget* parent);
// Brings one control's widget (and its children's) up to date with the model.
void SyncControl(View& v, const QRect& rect, bool repaint);
void SyncChildren(TWinControl* parent, View& parentView, bool repaint);
void RefreshNow(bool repaint);
void SetPaletteColors(QWidget* w, const TControl* c, Kind kind);
// The application event filter that turns Qt's input into the model's.
QObject* MakeInputFilter();
// A key on a widget of the forms, handed to the model as the input filter
// hands it (false: the widget belongs to no form).
bool KeyToModel(QWidget* widget, QKeyEvent* event);

}  // namespace vcl::views
