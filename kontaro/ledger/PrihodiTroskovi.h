#pragma once
// The figures of the income and costs report, computed on the chart's copy.
//
// - Marks: the synthetic accounts are visited in code order; one marked
//   income (1) or costs (2) when it is visited gives its mark to every account
//   whose code begins with its code, so the highest marked synthetic account
//   decides for its branch; analytic accounts outside every marked branch keep
//   their own mark.
// - Turnover of the income and cost accounts from the items within the dates
//   (every document, the opening balance too), optionally of one business
//   unit, converted by the rate of each item's date in the foreign version;
//   accounts missing from the chart are added unmarked, so their items do
//   not count; an item on a synthetic account stops the preparation.
// - Balances of the analytic accounts on the larger side.
// - FaktorGodine: the days of the year the period begins in over the days of
//   the period, both ends counted, so a whole year gives 1; 0 for a period
//   that ends before it begins.

#include "kontaro/ledger/KopijaKontnogPlana.h"
#include "kontaro/ledger/UvjetiIzvjestaja.h"

class TTable;

namespace kontaro {

// `stavke` holds the journal's items (`stavgk`).
bool PripremiPrihodeITroskove(TKopijaKontnogPlana& kopija, TTable* glave, TTable* stavke, TTable* tecaj,
                              const UvjetiPrihtros& u);

double FaktorGodine(const RasponDatuma& datumi);

}  // namespace kontaro
