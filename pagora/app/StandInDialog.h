#pragma once
// A dialog that is not built yet stands in as a question to the modal
// answerer (a test's DialogScript): kind "dialog", the template's number as
// its name, the text given, buttons OK and Cancel.

#include <optional>
#include <string>

// The answer's text when it was OK; nothing when cancelled or nobody answered.
std::optional<std::string> AskStandInDialog(unsigned templateId, std::string text);
