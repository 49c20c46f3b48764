#pragma once
// How the partner reports (cards, turnovers) choose their partners and each
// partner's documents, with the two criteria lines they print.

#include "kontaro/subledger_reports/Kriteriji.h"

#include <string>

class TTable;

namespace kontaro {

// Puts the partner register on its order and range; gives the partner line.
std::string OdaberiPartnere(TTable* partneri, const RasponPartnera& r);
// Puts the document table on the order of the item criteria; gives the item
// line (with the single-document kind appended).
std::string PostaviRedoslijedStavaka(TTable* dokumenti, const RasponStavaka& r, const JedanDokument& d);
// Restricts the documents to those of one partner within the item criteria;
// false when the partner has none there.
bool StavkePartnera(TTable* dokumenti, int partner, const RasponStavaka& r);

}  // namespace kontaro
