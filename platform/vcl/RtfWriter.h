#pragma once
// Inside platform/vcl: writes a rich edit's content as RTF in the given code
// page (1250 for the Croatian programs, 1252 for Western ones): a font table
// of the faces used with the code page's character set, a colour table,
// one \par per paragraph, 8-bit characters as \'hh and others as \uN.

#include <string>

#include "platform/base/CodePage.h"
#include "platform/vcl/RtfDocument.h"

namespace vcl::rtf {

std::string WriteRtf(const Document& document, CodePage codePage = CodePage::Cp1250);
// The text alone: paragraphs ended with CR LF, in the code page (characters
// it lacks are written without their marks or as '?').
std::string WritePlainText(const Document& document, CodePage codePage = CodePage::Cp1250);

}  // namespace vcl::rtf
