#pragma once
// Small pieces the working forms share: a table of the form made and
// listed with it, and the notice of a job's error.

#include "brissa/components/MyTable.h"

#include <exception>
#include <memory>

namespace brissa {

class TMyForm;

// A table of the form (listed with DodajTablicu, so it opens and closes with
// it); `slobodna`: new records may be posted (FreeToModify).
std::unique_ptr<TMyTable> TablicaForme(TMyForm* form, const char* name, const char* db, const char* table,
                                       const char* index, bool slobodna = false);
// Shows the error's own text, except for a silent abort.
void DojaviGresku(const std::exception& e);

}  // namespace brissa
