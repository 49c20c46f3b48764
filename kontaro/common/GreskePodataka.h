#pragma once
// What an error that reached no handler of its form tells the user, in the
// program's language: the errors of the table store by their kind (a missing
// folder, a damaged or read-only store, a lock), with the folder or table
// they name; any other error with its own text. Installed as the
// application's error handler at start-up; the engine's own text goes to the
// error output for whoever looks after the installation.

#include <exception>
#include <string>

class TObject;

namespace kontaro {

// The text shown for an error.
std::string TekstGreske(const std::exception& greska);

// The application's error handler: PorukaDlg ("Greška", kind "greska", "OK").
void PrikaziGresku(TObject* posiljatelj, const std::exception& greska);

}  // namespace kontaro
