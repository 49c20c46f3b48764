#pragma once
// The fonts of the form layer's controls on the device contexts of the
// drawing layer: a control's font as a LOGFONT on the screen, and the size a
// label's text takes in it.

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Controls.h"

namespace brissa {

// The font at the screen's pixels per inch (points to a character height).
LOGFONT ScreenLogFont(const TFont& font);

// The width of the widest line and the height of all lines of `text` in the
// font, as the formatted text drawing measures it (DrawText with
// DT_CALCRECT and `flags`; line breaks "\r\n" start new lines).
SIZE MeasureTextBlock(const TFont& font, const std::string& text, UINT flags);

}  // namespace brissa
