#pragma once
// A person's mouse and keyboard for tests: real Qt mouse and key events sent
// through the window system's path (modality, focus, shortcuts, event
// filters) to the widgets a person sees, found by their text or role. Nothing
// here calls a program's model: what the events do is what a person gets.
// Qt stays behind the .cpp, so program tests include this header.
//
//   RealInputTest fixture (or a realinput::Session): windows on the offscreen
//   platform show and wait for input as on a display.
//
//   realinput::When("Greška", [] { realinput::Key("Return"); });   // a box the code opens
//   program.DoSomethingThatAsks();                                 // runs its own modal loop
//   realinput::Click("Spremi");                                    // a button of the active window
//   realinput::Type("čćžšđ;=[]\\");                               // typed into the focused widget
//
// Texts match whole, with the '&' of access keys removed. A lookup that finds
// nothing, or a step that never got its window, fails the test (and closes
// whatever modal window is up, so nothing hangs).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace realinput {

// While a session lives, the layers treat the offscreen platform as a screen a
// person sits at: modal windows run their loops and wait for events. On its end
// every step scheduled with When must have run.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// ---- what a person sees ----

// The title of the window that takes the keyboard (the active modal window,
// else the active window); empty when none.
std::string ActiveWindowTitle();
// Whether a visible top-level window's title contains `titlePart`.
bool WindowShown(std::string_view titlePart);
// The texts of the visible buttons, labels and check boxes of the active window,
// in creation order (for failure messages and checks of what is shown).
std::vector<std::string> VisibleTexts();
// The text of the focused widget of the active window (an edit's contents).
std::string FocusedText();
// The visible widget named `name` can be seen whole in its window, with
// nothing of it cut off by the window or a scroll area around it.
bool SeenWhole(std::string_view name);
// Whether a visible widget with this text (button, label, check box) is
// enabled; fails the test when there is none.
bool IsEnabled(std::string_view text);

// ---- what a person does ----

// A left click on the centre of the visible widget whose text is `text`
// (buttons, check and radio boxes, labels, tabs, list items), looked for in the
// active window first, then in the other visible windows.
void Click(std::string_view text);
void DoubleClick(std::string_view text);
// A click on the visible widget whose object name is `name` (forms name
// their controls' widgets after the components).
void ClickNamed(std::string_view name);
// A click at (x, y) of the visible widget named `name` (the owner-drawn items
// of an open menu are "owner-drawn-items").
void ClickNamedAt(std::string_view name, int x, int y);
void DoubleClickNamed(std::string_view name);
// The left button pressed on the centre of the widget named `name`, the
// mouse moved by (dx, dy) and released there: a drag.
void DragNamed(std::string_view name, int dx, int dy);
// A click at a point of the active window's client area, in pixels.
void ClickAt(int x, int y);
void DoubleClickAt(int x, int y);
// The left button pressed at a point of the active window's client area,
// the mouse moved to another in a few steps with the button held, and
// released there: a drag of a person's hand.
void DragAt(int fromX, int fromY, int toX, int toY);
// The steps of a drag one at a time, at points of the active window's client
// area, for a hand that rests between them or a modal loop that follows the
// mouse: the left button pressed, the mouse moved with it held, the button
// released. None of them runs the events it sends. They carry the modifier
// keys held down with KeyDown("Shift"), KeyDown("Ctrl") or KeyDown("Alt").
void PressAt(int x, int y);
void MoveHeldTo(int x, int y);
void ReleaseAt(int x, int y);
// A menu path chosen with the mouse: the menu bar's item, then each item of
// the pop-up menus it opens ({"Datoteka", "Izlaz"}).
void ChooseMenu(const std::vector<std::string>& path);
// The menu at the end of the path opened with the mouse ({"View"}), the
// texts of its items that show a check mark read, and the menu closed again.
std::vector<std::string> TickedMenuItems(const std::vector<std::string>& path);
// Keys pressed and released on the window that has the keyboard, one chord
// after another, separated by blanks: "Return", "Escape", "Tab", "Shift+Tab",
// "Alt+O", "Ctrl+P", "F1", "Down", "Backspace", "Delete", "Space", a letter.
void Key(std::string_view chords);
// One chord's key pressed, or released, alone and without running the events
// it sends: a key held down while a modal loop (a nudge, a drag) runs.
void KeyDown(std::string_view chord);
void KeyUp(std::string_view chord);
// Each character typed on the focused widget as a keyboard layout produces it:
// its key code (the capital letter's code for letters, as X11 gives it) and
// its text, so č, ć, đ, š, ž and ; = [ ] \ arrive as a person types them.
void Type(std::string_view utf8);
// The active window's close button in its title bar.
void CloseActiveWindow();

// ---- waiting ----

// Runs `step` as soon as a visible window whose title contains `titlePart` is
// the active one, from inside whatever event loop runs then (a modal box's
// own loop). Steps run in the order they were scheduled. A step whose window
// does not come within `timeoutMs` fails the test and cancels the modal
// window that is up.
void When(std::string_view titlePart, std::function<void()> step, int timeoutMs = 20000);
// Runs the event loop until `done` answers true; false after `timeoutMs`.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000);
// Runs the events that are waiting.
void Settle();

}  // namespace realinput

// A fixture for tests that use real input: the offscreen application and a
// Session around each test.
class RealInputTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<realinput::Session> session_;
};
