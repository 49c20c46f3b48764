#pragma once
// Printing one page for the current view: the layout choice, the printer
// dialog, the abort dialog and every page layout.

#include "platform/win/Windows.h"

namespace ritmex {

// What PrintPage returns when the user cancels the layout or the printer.
constexpr int kPrintCancelled = 8888;

// The printer dialog's data, prepared once at start.
void PreparePrintDialog(HWND owner);
// Prints one page; the last document call's result (negative or 0 for a
// failure, after "Printing error" was shown) or kPrintCancelled.
int PrintPage(HWND owner);

}  // namespace ritmex
