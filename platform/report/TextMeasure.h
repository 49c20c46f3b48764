#pragma once
// How tall a word-wrapped text is in a box of a given width: what a
// stretching text control needs to grow its band. Measured on the fonts the
// gdi layer maps to, at print resolution, breaking lines as the page drawing
// does.

#include "platform/report/PageModel.h"

#include <string_view>

namespace report {

// Height in mm of `text` wrapped at `widthMm` (at least one line).
double WrappedTextHeight(const TReportFont& font, std::string_view text, double widthMm);

// How many bytes of `text`, cut at a word or line end, fit in `heightMm` when
// wrapped at `widthMm` (0 when not even one line fits; text.size() when all
// of it does). A band taller than a page breaks its text there.
std::size_t WrappedTextFit(const TReportFont& font, std::string_view text, double widthMm, double heightMm);

}  // namespace report
