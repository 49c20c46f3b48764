#pragma once
// The movement of funds on a ledger account over the business year, period by
// period (days, weeks of the month, months): what came in, what went out and
// the balance at each period's end.
//
// What the calculation promises:
// - The items of every account whose number begins with the typed text are
//   read once, in the order of "konto_datum"; sums are fixed point.
// - An opening-balance posting (document code 1) moves only the balance.
// - "Danima" has as many periods as the year has days (366 in a leap year);
//   an item dated outside the business year has no period and is left out.

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"

#include <string>
#include <vector>

namespace kontaro {

enum class PrikazPo { danima, tjednima, mjesecima };

// 1 for days 1-7, 2 for 8-14, 3 for 15-21, 4 for 22-31.
int TjedanUMjesecu(int dan);

struct KretanjeSredstava {
    std::vector<std::string> oznake;              // the label of each period
    std::vector<Currency> priliv, odliv, stanje;  // per period; the balance runs on
    int Perioda() const { return int(oznake.size()); }
};

// The periods of `godina` with their labels and zero sums.
KretanjeSredstava PraznaRazdoblja(PrikazPo prikaz, int godina);
// The period (1-based) of a date of `godina`; 0 when it lies outside the year.
int Razdoblje(PrikazPo prikaz, int godina, TDateTime datum);

KretanjeSredstava IzracunajKretanje(TTable* stavgk, TTable* dnegk, const std::string& konto, PrikazPo prikaz,
                                    int godina);

// The animation's step: the visible window of the bottom axis one period to the
// right, or back to the start (-14 .. 0 for days, -11 .. 0 otherwise) once its
// minimum has reached (or, panned by hand, passed) the last period.
void KorakAnimacije(PrikazPo prikaz, int perioda, double& minimum, double& maksimum);

}  // namespace kontaro
