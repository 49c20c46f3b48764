#pragma once
// What the pay-out prints (pay slips, pay list, signature list) share: the
// employees of the criterion in surname order with the criterion line, the
// head of the lists (period, pay date, criterion), and a list's line of one
// employee who has a result for the period.

#include "kontaro/payroll/KriterijiIsplate.h"
#include "kontaro/payroll/ObrazacPlace.h"

#include <string>

class TTable;

namespace kontaro {

// `radnici` ordered by surname, one unit's by surname, or the one employee, as the
// criterion says; gives the criterion line.
std::string OdaberiZaIsplatu(TTable* radnici, const KriterijiIsplate& k);

// The pay list and the signature list: the form with the period and its pay date
// under the title, the criterion line, the firm's period results (`OpSuma` by
// employee and period) and the line's employee text.
class TListaIsplate : public TObrazacPlace {
protected:
    // `polozeno`: landscape A4.
    TListaIsplate(const KriterijiIsplate& k, const std::string& naslov, bool polozeno);

    // The current employee's result row of the period; false when he has none.
    bool ImaRezultat();
    // Code, title, surname and first name of the current employee.
    std::string Djelatnik() const;
    // An amount of the result row.
    Currency Iznos(const char* polje) const;

    const KriterijiIsplate k_;
    TTable* radnici_;
    TTable* suma_;
    double bonoviStopa_ = 0, gotovinaStopa_ = 0;  // the period's, per cent
};

}  // namespace kontaro
