#pragma once
// Moving the keyboard focus from a control: through its form's tab order
// (wrapping round), or to the nearest focusable control to the right, left,
// above or below it on the screen.

#include "platform/vcl/Controls.h"

namespace brissa {

// The next (forward) or previous focusable control of the control's form in
// tab order, wrapping round; the control itself when no other qualifies. A
// control that is not in the tab order starts from the end (forward) or the
// beginning (backward).
void PrebaciFokus(TWinControl* control, bool forward);

// The nearest focusable control in that direction whose extent overlaps the
// control's row (right, left) or column (up, down). A null control, or no
// such control, leaves the focus where it is.
void PrebaciFokusDesno(TWinControl* control);
void PrebaciFokusLijevo(TWinControl* control);
void PrebaciFokusGore(TWinControl* control);
void PrebaciFokusDolje(TWinControl* control);

}  // namespace brissa
