// The journal turnover.
#include "kontaro/ledger/PrometDnevnika.h"

#include <unordered_set>

namespace kontaro {

namespace {

// Adds up the journal's debit and credit in two passes: the first collects the posting numbers of
// the heads in a set, the second sums the items whose number is in it. The set spares a table
// search per item, and both cursors end past the last row.
constexpr std::int64_t kKorakNapretka = 4096;

}  // namespace

PrometDnevnika ZbrojiDnevnik(TTable* dnegk, TTable* stavgk, const std::function<void(const PrometDnevnika&)>& napredak)
{
    std::unordered_set<std::int64_t> glave;
    dnegk->CancelRange();
    dnegk->SetIndexName("");
    TField* knjizenjeGlave = dnegk->FieldByName("Knjizenje");
    for (dnegk->First(); !dnegk->Eof(); dnegk->Next()) glave.insert(knjizenjeGlave->AsInteger());

    PrometDnevnika promet;
    stavgk->CancelRange();
    stavgk->SetIndexName("");
    TField* knjizenje = stavgk->FieldByName("Knjizenje");
    TField* duguje = stavgk->FieldByName("Duguje");
    TField* potrazuje = stavgk->FieldByName("Potrazuje");
    for (stavgk->First(); !stavgk->Eof(); stavgk->Next()) {
        if (knjizenje->IsNull() || !glave.contains(knjizenje->AsInteger())) continue;
        // Each amount is turned into Currency before it is added, so binary fractions do not pile
        // up in the sum.
        if (!duguje->IsNull()) promet.duguje = promet.duguje + Currency::FromDouble(duguje->AsFloat());
        if (!potrazuje->IsNull()) promet.potrazuje = promet.potrazuje + Currency::FromDouble(potrazuje->AsFloat());
        // Only counted items move the counter: 10000 of them report at 4096, at 8192 and once more
        // after the loop.
        if (++promet.stavaka % kKorakNapretka == 0 && napredak) napredak(promet);
    }
    if (napredak) napredak(promet);
    return promet;
}

}  // namespace kontaro
