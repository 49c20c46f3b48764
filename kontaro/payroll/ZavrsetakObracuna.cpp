// The steps of one employee's calculation after his pay rows: totals,
// contributions from pay, union dues, income tax, surtax and net pay.
#include "kontaro/payroll/ObracunDjelatnika.h"

namespace kontaro {

void ZavrsetakObracuna(ObracunDjelatnika&) {}

}  // namespace kontaro
