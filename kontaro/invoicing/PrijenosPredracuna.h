#pragma once
// A pro-forma turned into a wholesale invoice: the invoice's head with the
// pro-forma's fields and a copy of every item, the pro-forma marked inactive
// and, when the firm asks, the invoice's row of the output VAT book, all in one
// store transaction: a failed head, item or status write leaves nothing. The
// invoice takes the number a head save keeps: the last of the whole table + 1,
// moved to its year's highest + 1 when that year already has it. G and T are
// summed from the items' unrounded net unit price. The caller holds
// `_lockFakt` and `_lockPorev`.

#include "kontaro/common/RacunStavke.h"
#include "platform/db/DbTypes.h"
#include "platform/base/DateTime.h"

#include <string>

class TTable;

namespace kontaro {

// G and T of a pro-forma's items from U = Nc + Marza - Rabat, each addition to 1/10000.
ZbrojeviKnjige ZbrojiPredracun(TTable* stavke, const Variant& godina, const Variant& broj);

struct IshodPrijenosa {
    int godina = 0, broj = 0;  // the new invoice
    bool uKnjizi = false;      // its VAT-book row was written
    std::string greskaKnjige;  // why not, when the firm asked for it
};

// The open cursors the transfer works through; `predSt` is one of no master.
struct TablicePrijenosa {
    TTable *irnv, *irnvSt, *predSt, *ira, *partneri;
};

// `pred` stands on the pro-forma (it is put into edit and posted there). Throws when the
// invoice could not be made, having written nothing.
IshodPrijenosa PrenesiPredracun(const TablicePrijenosa& d, TTable* pred, TDateTime datum, bool uKnjigu);

}  // namespace kontaro
