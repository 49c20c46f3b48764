#pragma once
// Look-ups the staff registers' checks share: a code of a code list or of a
// register table, found by its integer value (an empty code counts as 0).

#include "platform/db/DbTypes.h"

#include <string>

class TTable;
class TField;

// The code list's entry (`vri_sif`: list, code) exists; the table is left on it when found.
bool UnosPopisa(TTable* vriSif, const std::string& sifrarnik, std::int64_t sifra);
// The field's code as an integer, 0 when empty.
std::int64_t SifraPolja(const TField* polje);
// A record with that integer code exists under the table's primary index (position kept).
bool PostojiSifra(TTable* tablica, std::int64_t sifra);
