#pragma once
// Private to platform/vcl: what the model tells the Qt views (Views*.cpp).
// Qt-free, so the model's files include it without seeing Qt.

class TControl;
class TCustomForm;
class TPopupMenu;

namespace vcl::views {

// True when shown forms get Qt windows: always on a display; on the
// offscreen platform only while a test has asked for them (SetOffscreenViews).
bool Active();
// Tests of the views turn them on for the offscreen platform; the other
// tests drive the model alone and stay fast.
void SetOffscreenViews(bool on);

// A form was shown or hidden: makes, shows or hides its window.
void FormVisibilityChanged(TCustomForm& form);
// A control goes away: its widget goes with it.
void ControlDestroyed(TControl& control);
// A hidden form gives up its window and widgets; showing it makes new ones.
void ReleaseWindows(TCustomForm& form);
// Brings every shown window up to date with the model.
void RefreshAll();
// True when a person can answer the modal form: it has a window on a display
// (or on the offscreen platform while a test has turned views on).
bool CanRunModal(const TCustomForm& form);
// Serves events until the form's ModalResult is set (or the application ends).
void RunModal(TCustomForm& form);
// Gives the window of `form` (an MDI child's: its frame's) the keyboard again,
// after a window of the layer below (a message box) took it.
void ActivateWindowOf(TCustomForm& form);
// Shows the pop-up menu to a person at a screen point; false when nobody can see it.
bool Popup(TPopupMenu& menu, int x, int y);

}  // namespace vcl::views
