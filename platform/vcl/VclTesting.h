#pragma once
// Driving forms from tests as a person would: find a control by name, type
// into it, click it, press keys. Keys go to the control with the focus (or
// the one given) through the form's KeyPreview, OnKeyDown, OnKeyPress and
// the control's own handling, so OnChange and friends fire as they would.
// No Qt here: program tests include it.

#include <stdexcept>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

namespace vcltest {

// The component named `path` owned by `root`; "Panel1.Edit1" looks a level
// deeper. Raises std::runtime_error naming what was missing.
TComponent* Find(const TComponent* root, const std::string& path);

template <class T>
T* FindAs(const TComponent* root, const std::string& path)
{
    T* found = dynamic_cast<T*>(Find(root, path));
    if (!found) throw std::runtime_error("Component " + path + " is not of the expected type");
    return found;
}

// The control that has the focus on the active form (or on `form`).
TWinControl* FocusedControl(const TCustomForm* form = nullptr);

// Focuses the control (as a click into it does) and types the text, one
// character at a time; "\r" is Enter, "\t" Tab, "\b" Backspace, "\x1b" Esc.
void TypeText(TWinControl* control, const std::string& text);
// Types into whatever has the focus on the active form.
void TypeText(const std::string& text);

// A key pressed on the focused control (or on `control`): VK_RETURN,
// VK_ESCAPE, VK_F2, VK_DOWN, ... with the modifiers held.
void PressKey(WORD key, TShiftState shift = {}, TWinControl* control = nullptr);

// A mouse click: windowed controls take the focus first; disabled or
// hidden controls ignore it (returns false).
bool Click(TControl* control);
bool Click(const TComponent* root, const std::string& path);

}  // namespace vcltest
