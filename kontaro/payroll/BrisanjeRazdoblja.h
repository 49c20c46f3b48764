#pragma once
// One pay period deleted with every payroll row that carries its code: the
// pay rows, the contributions (the firm's own, employee 0, included), the
// totals and the period itself, in one store transaction: all or nothing.

#include <string>

class TTable;

namespace kontaro {

// The four tables of the firm directory, open; their ranges are taken off again.
void ObrisiRazdobljeSaRedovima(TTable* razdoblja, TTable* opVrsteRada, TTable* opDoprinosi, TTable* opSuma,
                               const std::string& sifra);

}  // namespace kontaro
