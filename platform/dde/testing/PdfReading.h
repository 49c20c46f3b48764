#pragma once
// What poppler's tools read from a PDF the print server wrote: its text, the
// width of a word, the number of pages. Empty or 0 when the tool fails.

#include <string>

std::string PdfText(const std::string& pdfPath);  // pdftotext -layout
double PdfWordWidth(const std::string& pdfPath, const std::string& word);  // in points, first occurrence
int PdfPageCount(const std::string& pdfPath);
