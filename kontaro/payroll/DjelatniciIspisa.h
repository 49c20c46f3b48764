#pragma once
// What the two employee prints (the list and the personnel cards) share:
// the order and range of the employees from the criteria, with the criterion
// line, and who of them prints (those at work, those who left).

#include "kontaro/payroll/KriterijiIspisa.h"

#include <string>

class TTable;

namespace kontaro {

// Orders `radnici` by code, by surname or by unit and surname, limits it to
// the range of the criteria (the upper surname bound followed by "ž") and
// gives the criterion line.
std::string OdaberiDjelatnike(TTable* radnici, const KriterijiIspisa& k);
// The current employee prints: at work with `kojiRade`, gone with `otisli`.
bool IspisujeSe(TTable* radnici, const KriterijiIspisa& k);

}  // namespace kontaro
