#pragma once
// A row appended to a VAT book by program (the subledgers' invoice saves,
// invoicing's invoices and their posting): the output book `ira` or the
// input book `ura`, numbered within its type under "tip_redbr". The caller
// holds the VAT books' lock. The entry kind decides which amount columns are
// filled from the amount with tax A and its tax T:
//   ira: 1 OsnObvez/PorObvez, 2 OsnPotr/PorPotr (A - T and T),
//        3 Nepodl, 4 OslIzvoz, 5 OslOstalo (A); IznosRn = A always.
//   ura: Osnovica = A - T and PorUku = T always; 1 PorOdbi, 2 PorNeodbi (T).
// The partner's name and place (cut to 60) and tax number come from the
// partner register; the remark is cut to 60.

#include "platform/db/DbTypes.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <string>

namespace kontaro {

struct RedKnjigePdv {
    bool ulazna = false;    // the input book `ura`
    std::int64_t tip = 0;   // the book's type
    std::int64_t unos = 0;  // the entry kind
    std::string brojrn;     // the invoice's number as the book shows it
    Variant datum, partner;
    std::string napomena;
    double iznos = 0, porez = 0;  // A and T
};

// The next row number of book `tip`: its last + 1, or 1. The range is left off.
std::int64_t SljedeciRedKnjige(TTable* knjiga, const Variant& tip);

// Appends the row; the partner is read from `partneri` (primary index).
// Throws when anything fails, leaving no half-made row.
void UpisiRedKnjigePdv(TTable* knjiga, TTable* partneri, const RedKnjigePdv& red);

}  // namespace kontaro
