#pragma once
// The month, day and year fields that the date, month and person dialogs
// share: filling them from a date text and reading them back.

#include "platform/win/Windows.h"
#include "ritmex/BioDate.h"

#include <string>

namespace ritmex {

// What the day and year fields hold at most, and what is read of them.
constexpr int kDayChars = 2;
constexpr int kYearChars = 4;

// Month combo (1057) with the twelve abbreviations, the day combo (1059)
// with "1" to "31" when `withDay`, limited to 2 characters, the year edit
// (1002) limited to 4; the items selected from `text`.
void FillDateFields(HWND dialog, const DateText& text, bool withDay);
// The fields as typed, the day read as its first 2 characters and the year
// as its first 4 (day empty without the day field).
DateText ReadDateFields(HWND dialog, bool withDay);
// A dialog item's text, at most `maxChars` characters of it.
std::string DialogItemText(HWND dialog, int id, int maxChars = 255);
// Writes a numbered message (or clears it with 0) into a message line.
void ShowLineMessage(HWND dialog, int lineId, int textId);

}  // namespace ritmex
