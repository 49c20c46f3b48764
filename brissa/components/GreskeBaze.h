#pragma once
// The table layer's errors in the program's words. The engine's own text is
// English and names its table and folder on lines of their own ("Table: ",
// "Directory: "); the cashier and the owner read Croatian, so every message
// they see goes through OpisGreske, and the engine's text goes only to the
// error output (PorukaGreske).

#include <exception>
#include <string>
class TObject;

namespace brissa {

// An engine error by its kind (or by its first line when a routine passed
// only the text on): what happened, then "Datoteka: " and "Mapa: " where the
// engine named them. Any other error as its text stands.
std::string OpisGreske(const std::exception& e);
// True for an error of the table layer, whose text OpisGreske replaces.
bool JeGreskaBaze(const std::exception& e);
// Writes the engine's text of an error of the table layer to the error output.
void ZapisiGreskuBaze(const std::exception& e);
// `uvod` (may be empty) and OpisGreske shown to the user; the engine's text to the error output.
void PorukaGreske(const std::string& uvod, const std::exception& e);
// OpisGreske alone shown to the user; the routine that met the error
// ("PostPending(tStavke)") and the error's own text go to the error output.
void PorukaGreskeRutine(const std::string& rutina, const std::exception& e);
// The program's handler of errors no routine caught (Application->OnException):
// OpisGreske in the program's question window, the engine's text to the error output.
void PrikaziNeobradjenuGresku(TObject* sender, const std::exception& e);

}  // namespace brissa
