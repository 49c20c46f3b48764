#pragma once
// The indexes of every table, as the table description lists them, and the
// routine that creates them on a table file.

#include "kontaro/data/Shema.h"
#include "platform/db/Table.h"

#include <vector>

namespace kontaro {

// Tables of a directory kind in the order their indexes are rebuilt.
std::vector<const OpisTablice*> TabliceZaIndeksiranje(int vrsta);

// Drops every index of the table named by the (closed) table object and
// creates the listed ones anew, the primary first. Raises the engine's error
// when an index cannot be built (equal keys under a unique index) and
// EDatabaseError for a table the description does not know.
void KreirajIndekse(TTable* tablica);

}  // namespace kontaro
