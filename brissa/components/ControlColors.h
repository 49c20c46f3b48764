#pragma once
// The colours of the form layer's controls for the drawing cores: a TColor
// (system colours included) as an RGB value, and the system colours from the
// window layer.

#include "brissa/components/SystemColors.h"
#include "platform/vcl/Controls.h"

namespace brissa {

COLORREF RgbOf(TColor color);
// Button face, shadow, highlight and grey text as the window layer gives them.
SystemColors WindowSystemColors();

}  // namespace brissa
