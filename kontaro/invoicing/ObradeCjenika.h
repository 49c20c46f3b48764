#pragma once
// The two runs over a whole price list: its prices copied into another list,
// and its margins and prices multiplied by a coefficient. Each runs as one
// store transaction on `Cjenici` cursors (index "sifra_artikl") of the firm
// directory; the callers hold `_lockSkupnePar`.

#include "platform/base/Currency.h"

#include <functional>
#include <optional>
#include <string>

class TTable;
class TComboBox;

namespace kontaro {

// Every price of list `iz` written into list `u` under the same article (a row of
// `u` with that article is overwritten, the others stay). Gives the number copied.
int KopirajCijene(TTable* izvor, TTable* cilj, int iz, int u);

// Every row of `cjenik` in article order: a margin m becomes (m + 100) x k - 100,
// otherwise a price p becomes p x k, each to 1/10000 ties to even; a row whose
// margin and price are then both 0 is deleted. Gives the number of rows visited.
int PromijeniCijene(TTable* cjenici, int cjenik, Currency k);

// The coefficient typed ("1,000", "0,98"): to 1/10000; empty when it is no
// number or lies outside 0 to 100.
std::optional<Currency> KoeficijentIzTeksta(const std::string& tekst);

// The price lists of `cjeniciPop` as items "code name" in code order, the first
// one selected; false when there is none.
bool PopuniCjenike(TComboBox* box, TTable* cjeniciPop);
// The code of an item: the text before its first blank.
int SifraStavke(const std::string& stavka);

// A run under the firm's lock table with the wait window showing `poruka`: the
// lock released on every path. Gives the run's count, or empty when the lock was
// not taken or the run failed (it wrote nothing then).
std::optional<int> ObradaPodBravom(TTable* brava, const std::string& poruka, const std::function<int()>& obrada);

}  // namespace kontaro
