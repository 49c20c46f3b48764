#pragma once
// The checks of a journal posting as functions over its records, apart from
// the window: the head's (the document code, a number another workstation
// took, the year) and an item's (the account, the amounts, a statement item's
// partner, the business unit). Each gives the first fault it finds as the
// message and the record's field it belongs to; the window shows the message
// and puts the focus on that field's edit.

#include "kontaro/common/Odbijanje.h"
#include "platform/db/Table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kontaro {

// The last posting number of the journal, read afresh on a lookup cursor (0 when empty).
std::int64_t ZadnjeKnjizenjeDnevnika(TTable* glave);
// The last number of a document code in a year, on a lookup cursor of the heads (0 for none).
std::int64_t ZadnjiBrojDokumenta(TTable* glave, const Variant& dokument, const Variant& godina);

// The head as it was when its change began (Knjizenje, Dokument, Godina,
// Broj, Datum); all Null for a new posting.
using StaraGlavaKnjizenja = std::array<Variant, 5>;

// The head check on the head being saved, with a lookup cursor of the heads
// and the code lists. A posting number another workstation took meanwhile
// becomes the next free one silently; a document number taken is replaced by
// the next free one and refused, so the user sees the proposal.
std::optional<Odbijanje> ProvjeraGlaveKnjizenja(TDataSet& glava, const StaraGlavaKnjizenja& stara, TTable* glave,
                                                TTable* vrijednosti);

// Where the item check looks codes up.
struct SifrarniciStavke {
    TTable* konta;
    TTable* partneri;
    TTable* jedinice;
};

// The item check on the item being saved; a bank statement's item (`izvod`)
// of a subledger kind must name a partner. An empty amount becomes 0,00 first.
std::optional<Odbijanje> ProvjeraStavkeKnjizenja(TDataSet& stavka, const SifrarniciStavke& sifrarnici, bool izvod);

}  // namespace kontaro
