#pragma once
// The month, day and year fields that the date, month and person dialogs
// share: filling them from a date text and reading them back.

#include "platform/win/Windows.h"
#include "ritmex/BioDate.h"

#include <string>

namespace ritmex {

// Month combo (1057) with the twelve abbreviations, the day combo (1059)
// with "1" to "31" when `withDay`, the year edit (1002) limited to 4
// characters; the items selected from `text`.
void FillDateFields(HWND dialog, const DateText& text, bool withDay);
// The fields as typed (day empty without the day field).
DateText ReadDateFields(HWND dialog, bool withDay);
std::string DialogItemText(HWND dialog, int id);
// Writes a numbered message (or clears it with 0) into a message line.
void ShowLineMessage(HWND dialog, int lineId, int textId);

}  // namespace ritmex
