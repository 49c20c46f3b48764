#pragma once
// The Quotarium as the Text menu opens it: the one way into the dialog for
// the program's commands.

#include <optional>
#include <string>

class CWnd;

// Runs the Quotarium (its template registered on first use) with the
// program's folder and the CD-ROM drives it finds. The chosen quotation,
// its lines ended by line feeds; none when the user cancelled or chose
// nothing (so a selection is never replaced by an empty text).
std::optional<std::string> RunQuotariumDialog(CWnd* parent);

// Makes the Text menu's Quotarium this dialog (once at start-up), in place
// of the stand-in of the text commands.
void InstallQuotarium();
