#pragma once
// Look-ups the staff and payroll registers' checks share: a code of a code
// list or of a register table, found by its integer value (an empty code
// counts as 0), and a name another record already has.

#include "platform/db/DbTypes.h"

#include <string>

class TTable;
class TField;
class Variant;

namespace kontaro {

// The code list's entry (`vri_sif`: list, code) exists; the table is left on it when found.
bool UnosPopisa(TTable* vriSif, const std::string& sifrarnik, std::int64_t sifra);
// The field's code as an integer, 0 when empty.
std::int64_t SifraPolja(const TField* polje);
// A record with that integer code exists under the table's primary index (position kept).
bool PostojiSifra(TTable* tablica, std::int64_t sifra);
// The code list's name of the field's code, empty when it is not in the list.
std::string NazivPopisa(TTable* vriSif, const std::string& sifrarnik, const TField* polje);
// A name that must be unique is taken: it differs, ignoring case, from the
// record's own `stari` and stands under the lookup table's index `naziv`.
bool NazivZauzet(TTable* trazenje, const std::string& naziv, const Variant& stari);

}  // namespace kontaro
