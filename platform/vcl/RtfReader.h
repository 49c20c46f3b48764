#pragma once
// Inside platform/vcl: reads rich text. Takes the subset word processors and
// rich edit controls write: the font and colour tables, paragraphs and their
// alignment and indents, bold, italic, underline, strike-out, font, size and
// colour, 8-bit characters in the declared code page (\ansicpg, a font's
// \fcharset) and \uN for others. Unknown control words and destinations are
// skipped. Malformed input never fails: what can be read is returned.

#include <string_view>

#include "platform/base/CodePage.h"
#include "platform/vcl/RtfDocument.h"

namespace vcl::rtf {

// True when the bytes start as an RTF document ("{\rtf").
bool LooksLikeRtf(std::string_view bytes);
// The document the RTF describes; bytes that are not RTF are read as plain
// text in the given code page, one paragraph per line.
Document ReadRtf(std::string_view bytes, const CharFormat& defaultFormat = {});
// Plain text: UTF-8 when it is valid UTF-8, else bytes of the code page.
Document ReadPlainText(std::string_view bytes, const CharFormat& format = {}, CodePage codePage = CodePage::Cp1250);

}  // namespace vcl::rtf
