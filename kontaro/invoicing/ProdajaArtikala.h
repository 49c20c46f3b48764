#pragma once
// What the invoices of a year sold, article by article: the sums of the
// sales recapitulation, gathered in one pass over the heads in date order and
// the items of each head in item order.
//
// What the sums promise:
// - Each is kept in 1/10000 and every addition is rounded to the nearest
//   unit, a tie to the even one, as the item is added; an article's items are
//   added in date order of their invoices, then in item order, so the figures
//   are those of walking every invoice once per article.
// - The last price is the undiscounted unit price (purchase price + margin)
//   of the article's last item in that order, rounded the same way.
// - A head the filters leave out adds nothing; an article whose quantities
//   add up to 0 is still gathered (the print leaves it out).

#include "kontaro/common/RacunStavke.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/base/Currency.h"

#include <unordered_map>

class TTable;

namespace kontaro {

struct ProdajaArtikla {
    Currency kolicina;
    Currency nabava;        // purchase value
    Currency prodaja;       // sales after discount
    Currency marza;         // margin after discount
    Currency zadnjaCijena;  // the last undiscounted unit price
};

// One item added to its article's sums.
void DodajStavku(ProdajaArtikla& p, const StavkaRacuna& s);

using ProdajaPoArtiklima = std::unordered_map<int, ProdajaArtikla>;

// The sums of every article sold on the heads of `irnv` (under the index
// "datum", in the range the caller set) that pass `filtri`, from their items in
// `irnvSt`. Both cursors are moved; the range of `irnvSt` is cancelled.
ProdajaPoArtiklima SaberiProdaju(TTable* irnv, TTable* irnvSt, const FiltriRacuna& filtri);

}  // namespace kontaro
