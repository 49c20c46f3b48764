// The Qt views of the forms and controls: made when a form is shown, brought
// up to date from the model after every event and every ProcessMessages (see
// ViewsQt.h). Here: the registry, form windows, MDI sub-windows, layout of
// aligned controls, the refresh and what the model calls.

#include <algorithm>
#include <QApplication>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "platform/vcl/Views.h"
#include "platform/vcl/ViewsInternal.h"
#include "platform/win/Windows.h"

namespace vcl::views {

void FocusFromClick(TControl* control)
{
    TCustomForm* form = GetParentForm(control);
    if (form && !form->Active() && form->CanFocus()) form->SetFocus();
    for (TControl* c = control; c && c != form; c = c->Parent())
        if (c->IsWindowed()) {
            auto* w = static_cast<TWinControl*>(c);
            if (w->TabStop && w->CanFocus()) {
                if (!w->Focused()) w->SetFocus();
                return;
            }
        }
}


View& Ensure(TControl* c, QWidget* parent)
{
    if (View* v = ViewOf(c)) {
        const bool placedByContainer = v->kind == Kind::Sheet || v->kind == Kind::NotebookPage || v->kind == Kind::Form;
        if (!placedByContainer && v->widget->parentWidget() != parent) {
            v->widget->setParent(parent);
            v->widget->show();
        }
        return *v;
    }
    View& v = R().views[c];
    v.control = c;
    v.widget = Make(c, parent, v.kind);
    if (v.widget->objectName().isEmpty())
        v.widget->setObjectName(QString::fromStdString(c->Name()));  // tests and tools find it by the component's name
    v.client = v.widget;
    if (v.kind == Kind::Form)
        v.client = static_cast<FormWindow*>(v.widget.data())->client;
    else if (v.kind == Kind::Scroll)
        v.client = static_cast<QScrollArea*>(v.widget.data())->widget();
    Own(v.widget, c);
    if (v.client != v.widget) Own(v.client, c);
    v.widget->setAttribute(Qt::WA_Hover, true);
    return v;
}

namespace {

QRect Bounds(const TControl* c)
{
    return QRect(c->Left(), c->Top(), c->Width(), c->Height());
}

// Where the children of a control go: aligned ones along the edges in the
// classic order (top, bottom, left, right, then the client one), the others
// at their own bounds. Returns what is left of the client area.
QRect Arrange(const TWinControl* parent, QSize clientSize, std::unordered_map<const TControl*, QRect>& out)
{
    QRect rest(QPoint(0, 0), clientSize);
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        // Controls of one alignment stack from the edge in the order their
        // designed positions give (the lowest bottom-aligned one lies at the
        // bottom), ties in the order they were put on the parent.
        std::vector<TControl*> aligned;
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            if (c->Align == pass && c->Visible()) aligned.push_back(c);
        }
        std::stable_sort(aligned.begin(), aligned.end(), [pass](const TControl* a, const TControl* b) {
            switch (pass) {
                case alTop: return a->Top() < b->Top();
                case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
                case alLeft: return a->Left() < b->Left();
                case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
                default: return false;
            }
        });
        for (TControl* c : aligned) {
            QRect r;
            switch (pass) {
                case alTop:
                    r = QRect(rest.left(), rest.top(), rest.width(), c->Height());
                    rest.setTop(rest.top() + c->Height());
                    break;
                case alBottom:
                    r = QRect(rest.left(), rest.bottom() + 1 - c->Height(), rest.width(), c->Height());
                    rest.setBottom(rest.bottom() - c->Height());
                    break;
                case alLeft:
                    r = QRect(rest.left(), rest.top(), c->Width(), rest.height());
                    rest.setLeft(rest.left() + c->Width());
                    break;
                case alRight:
                    r = QRect(rest.right() + 1 - c->Width(), rest.top(), c->Width(), rest.height());
                    rest.setRight(rest.right() - c->Width());
                    break;
                default: r = rest; break;
            }
            out[c] = r;
        }
    }
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!out.count(c)) out[c] = Bounds(c);
    }
    return rest;
}

}  // namespace

void SyncChildren(TWinControl* parent, View& parentView, bool repaint)
{
    QMdiArea* area = parentView.kind == Kind::Form ? static_cast<FormWindow*>(parentView.widget.data())->area : nullptr;
    // A frame with no control of its own still gives its MDI area the whole
    // client: left at its first size, the area cut its windows off, and
    // clicks on what it cut off reached the frame behind.
    if (parent->ControlCount() == 0 && !area) return;
    QWidget* client = parentView.client;
    std::unordered_map<const TControl*, QRect> rects;
    QSize size = client->size();
    if (parentView.kind == Kind::Form && static_cast<TCustomForm*>(parent)->FormStyle() != fsMDIChild)
        size = QSize(parent->Width(), parent->Height());  // an MDI child's client is inside its sub-window's frame
    const QRect rest = Arrange(parent, size, rects);
    if (area && area->geometry() != rest) area->setGeometry(rest);
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* child = parent->Controls(i);
        if (dynamic_cast<TCustomForm*>(child)) continue;
        QWidget* host = client;
        if (parentView.kind == Kind::Pages || parentView.kind == Kind::Notebook)
            host = nullptr;  // the tab widget or stack places its pages
        // An aligned control takes the place its alignment gives it, in the
        // model too: what it reads of its size is what it shows (and its
        // anchored children follow).
        if (child->Align != alNone && Bounds(child) != rects[child]) {
            const QRect r = rects[child];
            Guard(child, [child, r] { child->SetBounds(r.x(), r.y(), r.width(), r.height()); });
        }
        View& v = Ensure(child, host);
        SyncControl(v, rects[child], repaint);
    }
}


namespace {

void SyncForm(TCustomForm& form, bool repaint);


// What happens to an MDI child's sub-window goes into the form: a person's
// minimise, maximise and restore into its WindowState, and the sub-window's
// place and size (its frame included, as tiling counts) into its bounds while
// it is not minimised, so a maximised form has the size it shows. The form
// follows once the events are done, and its controls are laid out again.
class SubWindowWatch : public QObject {
public:
    explicit SubWindowWatch(QMdiSubWindow* sub) : QObject(sub), sub_(sub) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange && event->type() != QEvent::Resize &&
            event->type() != QEvent::Move)
            return false;
        if (event->type() == QEvent::WindowStateChange && !R().syncing) personsState_ = true;
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] { Follow(); });
        }
        return false;
    }

private:
    void Follow()
    {
        pending_ = false;
        const bool personsState = personsState_;
        personsState_ = false;
        auto it = R().owners.find(sub_);
        if (it == R().owners.end()) return;
        auto* form = static_cast<TCustomForm*>(it->second);
        const Qt::WindowStates now = sub_->windowState();
        const TWindowState state = (now & Qt::WindowMinimized)   ? wsMinimized
                                   : (now & Qt::WindowMaximized) ? wsMaximized
                                                                 : wsNormal;
        Guard(form, [this, form, state, personsState] {
            if (personsState && form->WindowState() != state) form->SetWindowState(state);
            if (state == wsMinimized || !sub_->isVisible()) return;
            const QRect g = sub_->geometry();
            if (g != Bounds(form)) {
                form->SetBounds(g.x(), g.y(), g.width(), g.height());
                if (View* v = ViewOf(form)) v->applied = Bounds(form);
            }
        });
        RefreshNow(false);
    }

    QMdiSubWindow* sub_;
    bool pending_ = false;
    bool personsState_ = false;
};

// The frame and title-bar buttons of a top-level form's window: none for
// bsNone; a dialog's only its close button; else those of BorderIcons.
Qt::WindowFlags WindowFlagsOf(const TCustomForm& form)
{
    if (form.BorderStyle == bsNone) return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.BorderIcons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool dialog =
        form.BorderStyle == bsDialog || form.BorderStyle == bsToolWindow || form.BorderStyle == bsSizeToolWin;
    if (!dialog && (form.BorderIcons & biSystemMenu) && (form.BorderIcons & biMinimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (!dialog && (form.BorderIcons & biSystemMenu) && (form.BorderIcons & biMaximize))
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// An MDI child's title bar shows the buttons its BorderIcons ask for.
Qt::WindowFlags SubWindowFlagsOf(const TCustomForm& form)
{
    return (WindowFlagsOf(form) & ~Qt::WindowType_Mask) | Qt::SubWindow;
}

// An MDI child's window inside its frame's area.
void PlaceInFrame(FormWindow* window, TCustomForm& child)
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f->FormStyle() != fsMDIForm) continue;
        for (int k = 0; k < f->MDIChildCount(); ++k)
            if (f->MDIChildren(k) == &child)
                if (FormWindow* host = WindowOfForm(f))
                    if (host->area && !window->sub) {
                        window->sub = host->area->addSubWindow(window, SubWindowFlagsOf(child));
                        window->sub->setAttribute(Qt::WA_DeleteOnClose, false);
                        // The program's icon, or none (never Qt's own).
                        QPixmap blank(16, 16);
                        blank.fill(Qt::transparent);
                        window->sub->setWindowIcon(qApp->windowIcon().isNull() ? QIcon(blank) : qApp->windowIcon());
                        Own(window->sub, &child);
                        window->sub->installEventFilter(new SubWindowWatch(window->sub));
                    }
    }
}

// A form is brought up to date while it shows, or while its window still does.
bool NeedsSync(const TCustomForm& form)
{
    if (form.Visible()) return true;
    View* v = ViewOf(&form);
    if (!v) return false;
    auto* window = static_cast<FormWindow*>(v->widget.data());
    return window->isVisible() || (window->sub && window->sub->isVisible());
}

// The tool tips on Application->HintColor.
void SyncHintColor()
{
    if (Application->HintColor == R().hintColor) return;
    R().hintColor = Application->HintColor;
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, QtColorOfModel(R().hintColor));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(pal);
}

void SyncForm(TCustomForm& form, bool repaint)
{
    Syncing syncing;
    SyncHintColor();
    const bool child = form.FormStyle() == fsMDIChild;
    View& v = Ensure(&form, nullptr);
    auto* window = static_cast<FormWindow*>(v.widget.data());
    if (child) PlaceInFrame(window, form);
    if (child && !window->sub) return;  // shown once its frame has a window
    QWidget* outer = child ? static_cast<QWidget*>(window->sub.data()) : window;

    const QString title = ToQt(form.Caption());
    if (window->windowTitle() != title) window->setWindowTitle(title);
    if (form.FormStyle() == fsMDIForm && !window->area) {
        window->area = new QMdiArea(window->client);
        window->area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        Own(window->area, &form);
        QObject::connect(window->area, &QMdiArea::subWindowActivated, window->area, [](QMdiSubWindow* sub) {
            if (!sub || R().syncing) return;
            auto it = R().owners.find(sub);
            if (it == R().owners.end()) return;
            auto* activated = static_cast<TCustomForm*>(it->second);
            if (activated->CanFocus() && !activated->Active()) Guard(activated, [activated] { activated->SetFocus(); });
            RefreshAfterInput();
        });
    }
    // The menu bar, rebuilt when what it shows changed.
    const std::string menu = MenuSignature(&form);
    if (form.Menu && !window->bar) {
        window->bar = new QMenuBar(window);
        window->bar->setNativeMenuBar(false);
        Own(window->bar, &form);
    }
    if (window->bar && menu != v.signature) {
        v.signature = menu;
        FillMenuBar(window->bar, &form);
        window->bar->setVisible(form.Menu != nullptr);
    }
    if (window->bar && !form.Menu) {
        window->bar->deleteLater();
        window->bar = nullptr;
    }
    // The window takes the model's bounds when they changed there.
    const QRect bounds = Bounds(&form);
    if (bounds != v.applied) {
        v.applied = bounds;
        // A window of fixed size (dialog and tool borders) takes the size its program gives it.
        const QSize size(form.Width(), form.Height() + window->MenuHeight());
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(size);
        else
            window->resize(size);
        if (child) {
            outer->setGeometry(
                form.Left(), form.Top(), form.Width(), form.Height());  // frame included, as tiling counts
        } else {
            window->move(form.Left(), form.Top());
        }
    }
    window->Place();
    const QFont font = QtFontOfModel(form.Font());
    if (window->font() != font) window->setFont(font);
    SetPaletteColors(window->client, &form, Kind::Form);
    // A disabled form takes no input (the main window behind a login, say).
    if (window->testAttribute(Qt::WA_ForceDisabled) == form.Enabled()) window->setEnabled(form.Enabled());
    SyncChildren(&form, v, repaint);
    for (int i = 0; i < form.MDIChildCount(); ++i)
        if (NeedsSync(*form.MDIChildren(i))) SyncForm(*form.MDIChildren(i), repaint);

    // Shown, hidden, minimised, maximised.
    if (!form.Visible()) {
        if (outer->isVisible()) outer->hide();
        return;
    }
    const bool appearing = !outer->isVisible();
    if (!child && appearing) {
        const Qt::WindowFlags flags = WindowFlagsOf(form);
        if (window->windowFlags() != flags) window->setWindowFlags(flags);
        window->setWindowModality(form.Modal() ? Qt::ApplicationModal : Qt::NonModal);
        if (form.BorderStyle == bsDialog || form.BorderStyle == bsSingle || form.BorderStyle == bsToolWindow)
            window->setFixedSize(window->size());
    }
    const Qt::WindowStates state = form.WindowState() == wsMinimized   ? Qt::WindowMinimized
                                   : form.WindowState() == wsMaximized ? Qt::WindowMaximized
                                                                       : Qt::WindowNoState;
    if (!outer->isVisible() || (outer->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != state) {
        if (state == Qt::WindowMinimized)
            outer->showMinimized();
        else if (state == Qt::WindowMaximized)
            outer->showMaximized();
        else
            outer->showNormal();
    }
    if (!child && appearing) {
        // A form coming up stands over the others (a window shown again keeps
        // its old place in the stack otherwise); a modal one belongs to the
        // form it was opened from.
        if (form.Modal()) {
            TCustomForm* opener = Screen->ActiveForm();
            FormWindow* over = opener && opener != &form ? WindowOfForm(opener) : nullptr;
            QWidget* top = over ? over->window() : nullptr;  // an MDI child's: its frame
            if (top && top != window && window->windowHandle() && top->windowHandle())
                window->windowHandle()->setTransientParent(top->windowHandle());
        }
        // A stay-on-top form stays over the main window (the window manager
        // keeps it there) and its message boxes over it.
        if (form.FormStyle() == fsStayOnTop) {
            TCustomForm* main = Application->MainForm();
            FormWindow* under = main && main != &form ? WindowOfForm(main) : nullptr;
            if (under && under->isVisible()) {
                window->winId();
                if (window->windowHandle() && under->windowHandle())
                    window->windowHandle()->setTransientParent(under->windowHandle());
            }
        }
        window->raise();
        window->activateWindow();
    }
    if (child && form.Active()) {
        if (QMdiArea* area = window->sub->mdiArea(); area && area->activeSubWindow() != window->sub)
            area->setActiveSubWindow(window->sub);
    }
    // Qt's focus follows the model's (the caret shows where typing goes).
    // A control hidden or disabled while it had the focus leaves it with its
    // form's window (Qt would hand it to the next widget, maybe another form's).
    TWinControl* active = form.Active() ? form.ActiveControl() : nullptr;
    if (active) {
        View* focused = active->CanFocus() ? ViewOf(active) : nullptr;
        QWidget* target = focused && focused->widget->isVisible() ? focused->widget.data() : window;
        QWidget* now = QApplication::focusWidget();
        const bool inForm = now && (now == window || window->isAncestorOf(now));
        if (!target->hasFocus() && target->isVisible() && (target != window || !inForm))
            target->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace

void RefreshNow(bool repaint)
{
    R().refreshQueued = false;
    if (!Active()) return;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsMDIChild) continue;  // its frame brings it up to date
        if (NeedsSync(*form)) SyncForm(*form, repaint);
    }
}

namespace {

// The application's style with the hint delay of Application->HintPause and
// a password edit's own mask character ('*', not the style's dot).
class HintStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return std::max(0, Application->HintPause);
        if (hint == SH_LineEdit_PasswordCharacter && widget) {
            const int mask = widget->property("vclPasswordChar").toInt();
            if (mask > 0) return mask;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

void SetUp()
{
    if (R().filterInstalled || !qApp) return;
    R().filterInstalled = true;
    qApp->installEventFilter(MakeInputFilter());
    qApp->setStyle(new HintStyle(QStyleFactory::create(qApp->style()->name())));
    TControl::SetInvalidateHook([](TControl& control) {
        View* v = ViewOf(&control);
        if (v && v->kind == Kind::ModelPainted) {
            v->widget->update();
            return;
        }
        if (v && !R().refreshQueued) {
            R().refreshQueued = true;
            QTimer::singleShot(0, qApp, [] { RefreshNow(false); });
        }
    });
}

}  // namespace

// ---- what the model calls ----

bool Active()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    return !Headless() || R().offscreenViews;
}

void SetOffscreenViews(bool on)
{
    R().offscreenViews = on;
}

void FormVisibilityChanged(TCustomForm& form)
{
    if (!Active()) {
        if (FormWindow* window = WindowOfForm(&form))
            (window->sub ? static_cast<QWidget*>(window->sub.data()) : window)->hide();
        return;
    }
    SetUp();
    if (!NeedsSync(form)) return;  // never shown: nothing to hide
    if (form.FormStyle() == fsMDIChild) {
        // Its frame brings it up to date.
        RefreshNow(false);
        return;
    }
    SyncForm(form, true);
}

void ControlDestroyed(TControl& control)
{
    auto it = R().views.find(&control);
    if (it == R().views.end()) return;
    View view = it->second;
    R().views.erase(it);
    for (auto o = R().owners.begin(); o != R().owners.end();)
        o = o->second == &control ? R().owners.erase(o) : std::next(o);
    // The deletion of the widgets may wait for the end of a modal loop: till
    // then the window's events (a move, a close) no longer reach the form.
    if (view.kind == Kind::Form)
        if (auto* window = static_cast<FormWindow*>(view.widget.data())) {
            window->form_ = nullptr;
            if (window->sub) {
                window->sub->hide();
                window->sub->deleteLater();
            }
        }
    if (view.widget) {
        view.widget->hide();
        view.widget->deleteLater();  // it may be delivering the event that destroyed the control
    }
}

namespace {
void ReleaseViews(TControl& control)
{
    if (control.IsWindowed()) {
        auto& parent = static_cast<TWinControl&>(control);
        for (int i = 0; i < parent.ControlCount(); ++i) ReleaseViews(*parent.Controls(i));
    }
    ControlDestroyed(control);
}
}  // namespace

void ReleaseWindows(TCustomForm& form)
{
    ReleaseViews(form);
}

void RefreshAll()
{
    RefreshNow(false);
}

void RefreshAfterInput()
{
    RefreshNow(true);
}

bool CanRunModal(const TCustomForm& form)
{
    return Active() && ViewOf(&form) != nullptr;
}

void RunModal(TCustomForm& form)
{
    QPointer<QWidget> window = ViewOf(&form)->widget.data();
    while (form.ModalResult() == mrNone && !Application->Terminated() && window && form.Visible()) {
        Application->ProcessMessages();
        if (form.ModalResult() != mrNone || Application->Terminated() || !window) break;
        WaitMessage();
    }
}

void ActivateWindowOf(TCustomForm& form)
{
    FormWindow* window = WindowOfForm(&form);
    if (!Active() || !window || !form.Visible()) return;
    QWidget* top = window->window();
    if (top->isVisible() && !top->isActiveWindow()) top->activateWindow();
}

QWidget* WidgetOf(const TControl* control)
{
    View* v = ViewOf(control);
    return v ? v->widget.data() : nullptr;
}

QMenuBar* MenuBarOf(const TCustomForm* form)
{
    FormWindow* window = WindowOfForm(form);
    return window ? window->bar : nullptr;
}

QMdiArea* MdiAreaOf(const TCustomForm* form)
{
    FormWindow* window = WindowOfForm(form);
    return window ? window->area : nullptr;
}

TControl* ControlOfWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
            return nullptr;  // menus answer their own keys and clicks
        auto it = R().owners.find(w);
        if (it != R().owners.end()) return it->second;
        if (w->isWindow()) return nullptr;  // a pop-up of Qt's own (a combo's list, a tool tip) answers itself
    }
    return nullptr;
}

}  // namespace vcl::views
