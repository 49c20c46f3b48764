#pragma once
// Prepared pages to a device: drawn on any DC of platform/gdi (a preview
// page, a printer, a PDF file), printed, or saved as PDF.

#include "platform/gdi/Gdi.h"
#include "platform/report/PageModel.h"

#include <string>

namespace report {

// Draws page `index` (0-based) with the paper mapped onto the device pixel
// rectangle `paper` (a preview passes its zoomed page rectangle; a printer
// the whole sheet, offset by its unprintable margin). The DC's state is
// restored afterwards.
void DrawReportPage(HDC dc, const TPreparedPages& pages, int index, const RECT& paper);

// The printer choice for the pages' paper (A4 and A5 by name, any other size
// as a custom size; landscape when wider than long).
PrinterChoice PaperChoice(const TPreparedPages& pages, PrinterChoice base);

// Prints every page on the chosen printer or PDF file (copies as chosen).
// False with a message in Croatian when the printer or file cannot be opened
// or the job is cancelled.
bool PrintPreparedPages(const TPreparedPages& pages, const PrinterChoice& choice, std::string* error = nullptr);
bool SavePreparedPagesAsPdf(const TPreparedPages& pages, const std::string& path, std::string* error = nullptr);

}  // namespace report
