#pragma once
// The items of one document (invoice, pro-forma, order) as a whole, through a
// cursor on the items' table with the index "god_broj_redbr": carried to a new
// year and number, deleted, renumbered. Each leaves the cursor without a range
// on that index; none opens a transaction, so the caller's one holds them.

#include "platform/db/DbTypes.h"

class TTable;

namespace kontaro {

// Every item of (staraGodina, stariBroj) moved to (godina, broj).
void PrenesiStavkeDokumenta(TTable* stavke, const Variant& staraGodina, const Variant& stariBroj, int godina, int broj);

// Every item of (godina, broj) deleted.
void ObrisiStavkeDokumenta(TTable* stavke, const Variant& godina, const Variant& broj);

// The items of (godina, broj) numbered 1 to n in their present order.
void RenumerirajStavkeDokumenta(TTable* stavke, const Variant& godina, const Variant& broj);

}  // namespace kontaro
