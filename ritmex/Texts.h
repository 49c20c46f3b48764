#pragma once
// The program's user messages by number (its string table), and the texts
// of the messages that do not come from the table.

#include <string>
#include <utility>
#include <vector>

namespace ritmex {

// Every numbered message, in id order. The resources register this table;
// pure code looks texts up through Text().
const std::vector<std::pair<int, const char*>>& StringTable();
// The text of a numbered message, or empty for an unknown id.
std::string Text(int id);

// Ids of messages added for the cases the file and settings checks catch.
enum ExtraText : int {
    kTextSaveFailed = 200,        // persons file could not be saved
    kTextReservedName = 201,      // the deleted-name marker typed as a name
    kTextBadStoredDate = 202,     // a stored person with an impossible date
    kTextSettingsNotSaved = 203,  // RITMEX.INI could not be written
    kTextNameNotStorable = 204,   // a name the persons file cannot hold
};

}  // namespace ritmex
