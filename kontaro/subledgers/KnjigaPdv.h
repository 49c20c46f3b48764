#pragma once
// The VAT-book row a new invoice writes: the output book `ira` on the
// customer side, the input book `ura` on the supplier side, numbered within
// its type under "tip_redbr". The caller holds the ledger's and the VAT
// books' locks. The entry kind decides which amount columns are filled:
//   ira: 1 OsnObvez/PorObvez, 2 OsnPotr/PorPotr (base Iznos - Porez and Porez),
//        3 Nepodl, 4 OslIzvoz, 5 OslOstalo (Iznos); IznosRn always.
//   ura: Osnovica and PorUku always; 1 PorOdbi, 2 PorNeodbi (Porez).

#include "kontaro/subledgers/Saldakonti.h"
#include "platform/db/Table.h"

// Appends the row of the invoice head `glava`; the partner is read from
// `partneri` (primary index). Throws when anything fails.
void UpisiUKnjiguPdv(const StranaSaldakonti& strana, TTable* knjiga, TTable* partneri, TDataSet& glava);
