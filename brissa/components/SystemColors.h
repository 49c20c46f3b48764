#pragma once
// The few system colours the drawn components use. The classic Windows values
// are the defaults; a control that wraps a component fills them from the
// window layer's GetSysColor when it is created.

#include "platform/gdi/WinDef.h"

namespace brissa {

struct SystemColors {
    COLORREF BtnFace = RGB(192, 192, 192);
    COLORREF BtnShadow = RGB(128, 128, 128);
    COLORREF BtnHighlight = RGB(255, 255, 255);
    COLORREF GrayText = RGB(128, 128, 128);
};

}  // namespace brissa
