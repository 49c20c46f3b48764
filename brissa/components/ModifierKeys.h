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

// True when exactly this one flag is held and nothing else, mouse buttons included.
inline bool Only(TShiftState shift, TShiftFlag flag)
{
    return shift == TShiftState(flag);
}

// True when Ctrl is held without Shift or Alt; mouse buttons do not count.
inline bool CtrlOnly(TShiftState shift)
{
    return shift.Contains(ssCtrl) && !shift.Contains(ssShift) && !shift.Contains(ssAlt);
}

}  // namespace brissa
