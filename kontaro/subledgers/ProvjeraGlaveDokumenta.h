#pragma once
// The head check of a subledger document (an invoice, a notice, a payment)
// as a function over its records, apart from the window: the fields each kind
// needs, a posting or document number another workstation took, the partner,
// the invoice a notice refers to, the payment method, the amount and the VAT
// book's types. It gives the first fault as the message and the field whose
// edit takes the focus.

#include "kontaro/common/Odbijanje.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/db/Table.h"

#include <optional>

namespace kontaro {

// What the check reads besides the head being saved.
struct OkolinaGlaveDokumenta {
    const StranaSaldakonti& strana;
    int vrsta;             // vdRacun, vdObavijest or vdUplata
    bool tipoviKnjigePdv;  // an invoice outside the opening balance, with the VAT book on
    TTable* dokumenti;     // a lookup cursor of the side's documents
    TTable* storna;        // another one, for the cancelled documents
    TTable* partneri;
    TTable* vrijednosti;  // the code lists
    // The head's numbers when its change began; Null for a new document.
    Variant staroKnjizenje, staraGodina, stariBroj;
};

// A posting number taken is replaced by the next one (silently for an
// invoice); a year and number taken by a document not cancelled by the next
// number, and refused so that the user sees it.
std::optional<Odbijanje> ProvjeraGlaveDokumenta(TDataSet& glava, const OkolinaGlaveDokumenta& o);

}  // namespace kontaro
