// Pages drawn through the program's drawing context into a PDF file on a
// Letter PDF printer, for tests that read the text back with pdftotext.
#pragma once

#include <functional>
#include <string>

class CBDrawDC;

namespace text_testing {

// Draws pages 1 to `count` (draw(number, dc), a printing context at 100 %)
// into the PDF file at `path`; false when the printer or a page failed.
bool PrintPagesToPdf(const std::string& path, int count, const std::function<void(int, CBDrawDC&)>& draw);

}  // namespace text_testing
