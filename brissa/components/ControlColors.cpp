// The colours of the form layer's controls for the drawing cores: a TColor (system colours
// included) as an RGB value, and the system colours from the window layer.
#include "brissa/components/ControlColors.h"

#include "platform/win/Windows.h"

namespace brissa {

COLORREF RgbOf(TColor color)
{
    return COLORREF(ColorToRGB(color)) & 0xFFFFFF;
}

SystemColors WindowSystemColors()
{
    SystemColors colors;
    colors.BtnFace = GetSysColor(COLOR_BTNFACE);
    colors.BtnShadow = GetSysColor(COLOR_BTNSHADOW);
    colors.BtnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    colors.GrayText = GetSysColor(COLOR_GRAYTEXT);
    return colors;
}

}  // namespace brissa
