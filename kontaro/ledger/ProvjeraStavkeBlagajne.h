#pragma once
// The check of a cash-journal item as a function over its record, apart from
// the window: the cash desk and its account, the journal and its period, the
// document number on the desk, the date, the account, the amount of its kind
// and the business unit. It gives the first fault as the message and the
// field whose edit takes the focus ("Pocetak" and "Kraj" name the journal's
// period, which the window holds in edits of its own).

#include "kontaro/common/Odbijanje.h"
#include "platform/db/Table.h"

#include <optional>
#include <string>

namespace kontaro {

struct OkolinaStavkeBlagajne {
    TTable* vrijednosti;  // the code lists: the cash desks are GL document codes
    TTable* stavke;       // a lookup cursor of the cash items
    TTable* konta;
    TTable* jedinice;
    std::string pocetak, kraj;  // the journal's period as typed
};

// A number the desk has for the kind already becomes the next free one and is
// refused, so the user sees it; the opening journal 0 numbers its two
// documents 0 and takes each only once. The amount of the other kind becomes 0.
std::optional<Odbijanje> ProvjeraStavkeBlagajne(TDataSet& stavka, const OkolinaStavkeBlagajne& o);

}  // namespace kontaro
