#pragma once
// The walk of the trial balance and of the income and costs over the
// journal's items: every item dated within the range, within the account
// range (codes compared as the "konto_datum" index compares them; none: every
// account), whose head is in the journal, optionally of one business unit,
// found in the chart's copy, its amounts converted to the foreign currency by
// the rate of its own date. The items are added in "konto_datum" order
// (account, date, then as stored).
//
// - An account missing from the chart is said once ("Dalje") and added to the
//   copy as analytic; its items then go on to the report.
// - An item on a synthetic account is said and stops the walk (false).
// - A rate of zero or below converts nothing (the amounts stay as they are).

#include "kontaro/ledger/KopijaKontnogPlana.h"
#include "kontaro/ledger/UvjetiIzvjestaja.h"

#include <functional>
#include <optional>
#include <string>

class TTable;

namespace kontaro {

// The wait window's message during a preparation (opened when it is not yet).
void TekstCekanja(const std::string& tekst);

struct StavkaProlaza {
    RacunKopije& racun;
    int dokument;  // the head's document code
    double duguje, potrazuje;
};

struct PorukaSintetike {
    std::string tekst;  // after "Konto " + code
    std::string tipka;  // "Prekid" or "Dalje"
};

// `stavke` is read once in its stored order (its index and range are reset).
bool ProdiStavke(TTable* glave, TTable* stavke, TTable* tecaj, TKopijaKontnogPlana& kopija,
                 const std::optional<RasponKonta>& konta, const RasponDatuma& datumi, const Devize& devize,
                 std::optional<int> jedinica, const PorukaSintetike& sintetika,
                 const std::function<void(const StavkaProlaza&)>& zbroji);

}  // namespace kontaro
