#pragma once
// The discount runs over every item of one invoice or pro-forma: a rate added
// to each item's discount, a total amount spread over the items through one
// coefficient, every discount cleared. Each item is changed and saved in line
// order through `stavke` (an IrnvSt or PredSt cursor); an error ends the run
// and the items saved before keep their change. The caller holds `_lockFakt`.

#include "platform/base/Currency.h"
#include "platform/db/DbTypes.h"

class TTable;

namespace kontaro {

// Each item's Rabat + P x stopa / 100, P = Nc + Marza to four decimals; a discount above P becomes P.
void DodajStopuRabata(TTable* stavke, const Variant& godina, const Variant& broj, Currency stopa);

// What spreading an amount did: V, the coefficient K = iznos / V to four decimals, and the
// discount actually given, the sum of P x K x Kolicina.
struct RaspodjelaRabata {
    bool raspodijeljen = false;  // false: the amount is above V and no item changed
    Currency vrijednost, koeficijent, dano;
};
// Every item's Rabat <- P x K, the old discounts replaced.
RaspodjelaRabata RasporediIznosRabata(TTable* stavke, const Variant& godina, const Variant& broj, Currency iznos);

// Every item's Rabat <- 0.
void ObrisiRabate(TTable* stavke, const Variant& godina, const Variant& broj);

}  // namespace kontaro
