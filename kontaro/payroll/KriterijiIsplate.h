#pragma once
// The criteria of the pay-out prints (pay slips, pay list, signature list),
// copied from their request tab when "Is&pis" is pressed, after its checks.

#include "kontaro/payroll/IsplataPlace.h"

#include <string>

namespace kontaro {

struct KriterijiIsplate {
    std::string naslov;  // the tab's title edit
    int kopije = 1;
    std::string razdoblje, razdobljeNaziv;  // the period's code and the name the tab shows beside it
    int kriterij = 0;                       // 0 the whole firm, 1 one unit, 2 one employee
    int jedinica = 0;
    std::string jedinicaNaziv;
    int radnik = 0;
    // The signature list: which kind of payment, with the amounts, each line doubled.
    VrstaIsplate vrsta = VrstaIsplate::gotovina;
    bool iznos = true, dvostruko = false;
};

}  // namespace kontaro
