#pragma once
// What poppler's tools read from a PDF the print server wrote: its text, the
// width of a word, the number of pages, its lines column by column. Empty or 0 when the tool fails.

#include <string>
#include <vector>

std::string PdfText(const std::string& pdfPath);                           // pdftotext -layout
double PdfWordWidth(const std::string& pdfPath, const std::string& word);  // in points, first occurrence
int PdfPageCount(const std::string& pdfPath);
// The lines of a monospaced print as poppler places its words (pdftotext
// -bbox): each word at the column its left edge stands in, measured in the
// line's own character width from the page's leftmost word, and an empty line
// for each line pitch left free. Pages follow one another; no trailing blanks.
std::vector<std::string> PdfMonospaceLines(const std::string& pdfPath);
