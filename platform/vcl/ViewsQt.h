#pragma once
// Private to platform/vcl: the Qt side of the views, shared by the Views*.cpp
// files and read by the tests of the views. Not for program code.
//
// Every shown form has a window (a top-level widget, or a sub-window of its
// MDI frame's area) and every control on it a widget. The model is the truth:
// a refresh pulls Caption, Text, Items, check state, selection, geometry,
// fonts and colours from the controls into the widgets; Qt's input goes back
// through the model (keys as TWinControl::SendKey, clicks as Click, focus as
// SetFocus) and is never left to change a widget's content on its own.

#include <QFont>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/vcl/Controls.h"

class QMdiArea;
class QMenu;
class QMenuBar;
class TMenuItem;

namespace vcl::views {

// The widget showing a control (a form's: its window), or null.
QWidget* WidgetOf(const TControl* control);
// The menu bar of a form's window and the area of an MDI frame, or null.
QMenuBar* MenuBarOf(const TCustomForm* form);
QMdiArea* MdiAreaOf(const TCustomForm* form);
// The control a widget (or the nearest of its parents) shows, or null.
TControl* ControlOfWidget(const QWidget* widget);

// ---- shared by the Views*.cpp files ----

// Runs a handler of the model; an error goes to Application->HandleException
// instead of through Qt's event delivery.
void Guard(TControl* sender, const std::function<void()>& handler);
// Refreshes after a person's input; painted controls are repainted too.
void RefreshAfterInput();

// Model text as Qt text, and without the '&' of accelerators ("&&" is one '&').
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
QString WithoutAccelerator(const std::string& caption);
QFont QtFontOfModel(const TFont& font);
QColor QtColorOfModel(TColor color);

// The Qt shape of a cursor (crHourGlass: the wait cursor); crDefault gives the arrow.
Qt::CursorShape CursorShapeOf(TCursor cursor);

// Qt's key and modifiers as platform/win's virtual key and the model's shift state.
// Every key of a keyboard layout that types has its code (punctuation, the
// Croatian letters, the keypad's operators); a character without a key gives 0.
WORD VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers = {});
TShiftState ShiftOfQt(Qt::KeyboardModifiers modifiers);

// Menus: the items under `parent` as actions of `menu` (a click runs the
// item); `windowListOf` adds an MDI frame's window list under its WindowMenu.
void FillMenu(QMenu* menu, TMenuItem* parent, TCustomForm* windowListOf);
// Fills a menu bar from a form's main menu.
void FillMenuBar(QMenuBar* bar, TCustomForm* form);
// What the menu shows (captions, states, window list), to rebuild only on change.
std::string MenuSignature(const TCustomForm* form);

// Widgets that draw a control from the model in their paintEvent: controls
// painting themselves through platform/gdi (PaintsItself), panels, bevels,
// shapes, status bars. State() tells when the picture changed.
class ModelPaintedWidget : public QWidget {
public:
    ModelPaintedWidget(TControl* control, QWidget* parent) : QWidget(parent), control_(control) {}
    TControl* Control() const { return control_; }
    // A summary of what the picture shows; empty for controls that say so by Invalidate.
    virtual std::string State() const { return {}; }

protected:
    TControl* control_;
};
// The widget for a control drawn from the model, or null when the control is not one of those.
ModelPaintedWidget* MakeModelPaintedWidget(TControl* control, QWidget* parent);

}  // namespace vcl::views
