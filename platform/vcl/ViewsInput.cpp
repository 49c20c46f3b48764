// Qt's input on the widgets of the forms, turned into the model's: keys as
// SendKey on the form's active control, presses as focus and MouseDown,
// clicks as Click, entering a control as Application->Hint and OnMouseEnter.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ViewsInternal.h"
#include "platform/vcl/ViewsTabRows.h"

namespace vcl::views {
namespace {

TShiftState MouseShift(const QMouseEvent* e)
{
    TShiftState shift = ShiftOfQt(e->modifiers());
    if (e->buttons() & Qt::LeftButton) shift = shift | TShiftState(ssLeft);
    if (e->buttons() & Qt::RightButton) shift = shift | TShiftState(ssRight);
    if (e->buttons() & Qt::MiddleButton) shift = shift | TShiftState(ssMiddle);
    return shift;
}

TMouseButton ButtonOf(const QMouseEvent* e)
{
    return e->button() == Qt::RightButton ? mbRight : e->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
}

TPopupMenu* PopupOf(TControl* c)
{
    for (; c; c = c->Parent())
        if (c->PopupMenu) return c->PopupMenu;
    return nullptr;
}

// A key as the model takes it: SendKey on the active control of the
// widget's form.
bool ModelKey(TControl* control, QKeyEvent* e)
{
    TCustomForm* form = GetParentForm(control);
    if (!form) return false;
    // A control hidden or disabled while it had the focus takes no key: the
    // form has them, so Alt and a letter still press its buttons.
    TWinControl* active = form->ActiveControl();
    TWinControl* target = active && active->CanFocus() ? active : form;
    const WORD key = VirtualKeyOfQtKey(e->key(), e->modifiers());
    TChar character = 0;
    const QString text = e->text();
    if (!text.isEmpty() && !(e->modifiers() & Qt::ControlModifier && text[0].unicode() >= 32))
        character = text.toUcs4().value(0);
    // Delete types no character (X11 gives it the text 0x7F, which an edit
    // would take into its text); Backtab none either.
    if (e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Delete) character = 0;
    // Ctrl+Enter types a line feed, as on the classic controls.
    if (key == VK_RETURN && (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier))
        character = 10;
    if (key == 0 && character == 0) return true;
    TShiftState shift = ShiftOfQt(e->modifiers());
    if (e->key() == Qt::Key_Backtab) shift = shift | TShiftState(ssShift);
    // The model moves the focus for Tab and the arrow keys, so Qt never sees
    // a keyboard focus change: mark the window as Qt would, and the style
    // draws the focus frame on the control the keys reach.
    if (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
        if (View* v = ViewOf(control); v && v->widget) v->widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    Guard(target, [&] { target->SendKey(key, shift, character); });
    RefreshAfterInput();
    // F4 and Alt+Down open a combo's list, as on the classic control.
    if (View* v = ViewOf(target);
        v && v->kind == Kind::Combo && (key == VK_F4 || (key == VK_DOWN && shift.Contains(ssAlt))))
        static_cast<QComboBox*>(v->widget.data())->showPopup();
    return true;
}

class InputFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Enter:
            case QEvent::DragEnter:
            case QEvent::Drop: break;
            case QEvent::MouseMove:
                if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                    return false;  // only drags reach the model
                break;
            default: return false;
        }
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget) return false;
        TControl* control = ControlOfWidget(widget);
        if (!control) return false;
        switch (event->type()) {
            case QEvent::KeyPress: return ModelKey(control, static_cast<QKeyEvent*>(event));
            case QEvent::KeyRelease: return true;  // the model's SendKey ends with the key's release
            case QEvent::InputMethod: return Compose(control, static_cast<QInputMethodEvent*>(event));
            case QEvent::Enter:
                Hint(control);
                if (control->OnMouseEnter) {
                    Guard(control, [control] { control->OnMouseEnter(control); });
                    RefreshAfterInput();
                }
                return false;
            case QEvent::DragEnter:
            case QEvent::Drop: return true;  // nothing is dropped behind the model's back
            default: return Mouse(control, widget, static_cast<QMouseEvent*>(event));
        }
    }

private:
    // Text composed by an input method arrives as characters of the model.
    static bool Compose(TControl* control, QInputMethodEvent* e)
    {
        TCustomForm* form = GetParentForm(control);
        if (!form || e->commitString().isEmpty()) return true;
        TWinControl* target = form->ActiveControl() ? form->ActiveControl() : form;
        for (char32_t c : e->commitString().toUcs4()) Guard(target, [&] { target->SendKey(0, TShiftState(), c); });
        RefreshAfterInput();
        return true;
    }

    static void Hint(TControl* control)
    {
        for (TControl* c = control; c; c = c->Parent())
            if (!c->Hint().empty()) {
                Guard(c, [c] { Application->SetHint(GetLongHint(c->Hint())); });
                return;
            }
        Guard(control, [] { Application->SetHint(""); });
    }

    static bool Mouse(TControl* control, QWidget* widget, QMouseEvent* e)
    {
        // Scroll bars (of lists, memos, grids) scroll the view as Qt's own, and so
        // do the arrows of a tab row too long for its control: they move the row
        // and choose no tab.
        for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
            if (qobject_cast<QScrollBar*>(w) ||
                (qobject_cast<QAbstractButton*>(w) && qobject_cast<QTabBar*>(w->parentWidget())))
                return false;
        View* v = ViewOf(control);
        if (!v || v->kind == Kind::Form || widget->window() == widget) {
            if (e->type() == QEvent::MouseButtonPress && !R().syncing)
                Guard(control, [control] { FocusFromClick(control); });
            return false;
        }
        if (!control->Enabled()) return true;
        const QPoint at = widget->mapTo(v->widget, e->position().toPoint());
        const TShiftState shift = MouseShift(e);
        const bool editing = v->kind == Kind::Edit || v->kind == Kind::Memo || v->kind == Kind::Combo;
        if (e->button() == Qt::MiddleButton && editing)
            return true;  // no paste of the selection behind the model's back
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                Guard(control, [&] {
                    FocusFromClick(control);
                    if (e->button() == Qt::RightButton)
                        if (TPopupMenu* popup = PopupOf(control)) {
                            const QPoint global = e->globalPosition().toPoint();
                            popup->Popup(global.x(), global.y());
                        }
                    control->MouseDown(ButtonOf(e), shift, at.x(), at.y());
                    if (v->kind == Kind::List && e->button() == Qt::LeftButton) {
                        auto* list = static_cast<QListWidget*>(v->widget.data());
                        const int row = list->row(list->itemAt(list->viewport()->mapFrom(v->widget, at)));
                        if (row >= 0) static_cast<TListBox*>(control)->SelectItem(row);
                    }
                    if (v->kind == Kind::Pages && e->button() == Qt::LeftButton) {
                        auto* tabs = static_cast<QTabWidget*>(v->widget.data());
                        auto* bar = static_cast<PageTabBar*>(tabs->tabBar());
                        const int index = bar->ShownTabAt(bar->mapFrom(v->widget, at));
                        if (index >= 0)
                            if (auto* sheet = ControlOfWidget(tabs->widget(index)))
                                static_cast<TPageControl*>(control)->SelectPage(static_cast<TTabSheet*>(sheet));
                    }
                });
                RefreshAfterInput();
                // Buttons, boxes, edits and combos keep Qt's pressing, caret and drop-down;
                // lists, tabs and the model-drawn controls take only the model's answer.
                return v->kind == Kind::List || v->kind == Kind::Pages || v->kind == Kind::ModelPainted ||
                       v->kind == Kind::Label || v->kind == Kind::Image || v->kind == Kind::Container ||
                       v->kind == Kind::Graphic;
            case QEvent::MouseButtonRelease: {
                const bool plain = v->kind == Kind::ModelPainted || v->kind == Kind::Label || v->kind == Kind::Image ||
                                   v->kind == Kind::Container || v->kind == Kind::Graphic || v->kind == Kind::List;
                Guard(control, [&] {
                    control->MouseUp(ButtonOf(e), shift, at.x(), at.y());
                    // Controls without a Qt click of their own are clicked here.
                    if (plain && e->button() == Qt::LeftButton && v->widget->rect().contains(at) &&
                        v->kind != Kind::List)
                        control->Click();
                });
                RefreshAfterInput();
                return plain || v->kind == Kind::Pages;
            }
            case QEvent::MouseMove:
                Guard(control, [&] { control->MouseMove(shift, at.x(), at.y()); });
                return v->kind == Kind::ModelPainted || v->kind == Kind::Graphic;
            case QEvent::MouseButtonDblClick:
                Guard(control, [control] { control->DblClick(); });
                RefreshAfterInput();
                return v->kind == Kind::List || v->kind == Kind::ModelPainted || v->kind == Kind::Pages;
            default: return false;
        }
    }
};

}  // namespace

bool KeyToModel(QWidget* widget, QKeyEvent* event)
{
    TControl* control = widget ? ControlOfWidget(widget) : nullptr;
    return control && ModelKey(control, event);
}

QObject* MakeInputFilter()
{
    return new InputFilter;
}

}  // namespace vcl::views
