#pragma once
// What the layers' own errors tell a user, in the program's language: an
// unfinished masked entry, a printer that failed, a file that could not be
// read or written, a value outside a field's range. The layers raise them in
// English; a program's handler of unexpected errors shows this text instead.

#include <exception>
#include <string>

// The text for `error`: a layer's English text put in the program's language
// (Croatian when the program says so), anything else (the program's own
// texts, raised with the same classes) as it stands.
std::string ErrorTextForUser(const std::exception& error);
