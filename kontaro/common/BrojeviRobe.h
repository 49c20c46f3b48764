#pragma once
// The numbers of a new stock document (dnerob), read from the tables, no
// counters: the posting number over all stock documents of the year, the
// document number within its warehouse and kind (transfers over every
// warehouse), a reversal's number, and the number of the general-ledger
// voucher its counter-lines go to.
//
// Each routine refreshes the cursor it is given, reads one row (the last of
// an index order, or of a range on it) and puts the cursor's index back and
// its range off. An empty table or range counts as 0, so the first number is 1.

#include "platform/db/Table.h"

namespace kontaro {

// The last Knjizenje of `dnerob` + 1.
int SljedeceKnjizenjeRobe(TTable* dnerob);
// The last Broj of kind `dokument` in `skladiste` + 1; for transfers (kind 5) the last over every
// warehouse and both sides. A reversal (kind 21) counts within its warehouse and `godina`.
int SljedeciBrojRobe(TTable* dnerob, int skladiste, int dokument, int godina);
// The voucher number of a document of kind `dokument`: the year's highest `dnegk.Broj` of its
// voucher code `dokumTem` (55 or 56) + 1; 0 for an opening inventory (kind 1), which has no voucher.
int BrojTemeljniceRobe(TTable* dnegk, int dokument, int dokumTem, int godina);

}  // namespace kontaro
