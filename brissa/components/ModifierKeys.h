#pragma once
// Tests on the modifier keys held with a key press, shared by the program's
// forms and edits.

#include "platform/vcl/Controls.h"

namespace brissa {

// True when neither Shift, Ctrl nor Alt is held; mouse buttons do not count.
inline bool NoModifier(TShiftState shift)
{
    return !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
}

}  // namespace brissa
