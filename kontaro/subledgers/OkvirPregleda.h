#pragma once
// What the ledgers' browse windows and the partner cards share as forms on the
// common browse frame: the twin's name and caption, the font and size, the
// reports' way out and the document columns.

#include "kontaro/common/OkvirPregleda.h"

#include <string>

namespace kontaro {

struct StranaSaldakonti;

// The form of a customer or supplier twin: named `imeKup` or `imeDob`,
// captioned "<ledger> - <sto>", with its help context, Arial CE 8 and its size.
void PostaviFormuPregleda(TForm* forma, const StranaSaldakonti& strana, const char* imeKup, const char* imeDob,
                          const std::string& sto, int helpContext, int sirina, int visina);
// The ledger's report dialog ("Iz&vještaji") on tab `izvjestaj`.
void IzvjestajiSaldakonti(const StranaSaldakonti& strana, int izvjestaj);
// The columns of a document grid (cards and journal); the partner's name after "Izvod" when `partner` is given.
void StupciDokumenata(TDBGrid* grid, const std::string& partner = {});

}  // namespace kontaro
