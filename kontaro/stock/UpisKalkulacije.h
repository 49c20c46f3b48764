#pragma once
// What the calculation form and its cost dialog write, each under the goods
// lock `_lockRob` and as one store transaction: the dependent costs spread or
// removed over a calculation's items, one item deleted, the items renumbered,
// a calculation deleted with its items; and the price row an item save writes
// into a price list under invoicing's `_lockSkupnePar` as well.
//
// Each gives false when the lock was not taken (its routine has told the user)
// or the work failed; then nothing of it is stored.

#include "kontaro/stock/Kalkulacija.h"

#include <optional>
#include <vector>

class TTable;

namespace kontaro {

// The items of (godina, broj) in item order, with their `Record`.
struct StavkeKalkulacije {
    std::vector<StavkaKalkulacije> stavke;
    std::vector<std::int64_t> zapisi;
};
StavkeKalkulacije CitajStavkeKalkulacije(TTable* kalkst, int godina, std::int64_t broj);
// The stored values of the item the cursor stands on, and back.
StavkaKalkulacije StavkaIzZapisa(TTable* kalkst);
void StavkaUZapis(const StavkaKalkulacije& s, TTable* kalkst);

// The distribution; empty when it did not run to its end.
std::optional<RasporedTroskova> RasporediTroskoveKalkulacije(TTable* kalkst, TTable* lockRob, int godina,
                                                             std::int64_t broj, const std::array<Currency, 4>& trazeno,
                                                             MetodaTroskova metoda, SlucajTroskova slucaj);
bool ObrisiTroskoveKalkulacije(TTable* kalkst, TTable* lockRob, int godina, std::int64_t broj, MetodaTroskova metoda);

// The item `kalkst` stands on.
bool ObrisiStavkuKalkulacije(TTable* kalkst, TTable* lockRob);
// Items 1..n in their order.
bool RenumerirajStavkeKalkulacije(TTable* kalkst, TTable* lockRob, int godina, std::int64_t broj);
// The head `kalk` stands on (it may be in edit, holding its record lock) and its items.
bool ObrisiKalkulaciju(TTable* kalk, TTable* kalkst, TTable* lockRob);

// The price row of an item: `marza` writes the margin rate (the price empty),
// else the price without tax (the margin empty).
struct CijenaStavke {
    int cjenik = 0;
    int artikl = 0;
    bool marza = false;
    Currency vrijednost;
};
void UpisiCijenuStavke(TTable* cjenici, const CijenaStavke& c);

}  // namespace kontaro
