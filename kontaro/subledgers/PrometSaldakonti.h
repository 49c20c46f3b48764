#pragma once
// The turnover of a ledger's documents, as the partner cards and the journal
// show it on their turnover panel.
//
// - A customer's invoices and notices are debit, payments credit, a storno
//   debit when it cancels an invoice-side document (voucher code 51) and
//   credit otherwise; the supplier side mirrors it (53). Sums in fixed point.
// - The balance stands on the larger side ("-" shows a zero sum; an equal
//   balance shows nothing).
// - The journal's turnover walks the year once; its labels follow every few
//   thousand documents and at the end, so the figures move without a repaint
//   per document.

#include "kontaro/common/PanelPrometa.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <functional>

namespace kontaro {

struct PrometDokumenata {
    Currency duguje, potrazuje;
    std::int64_t dokumenata = 0;
};

// One document added by the side's rules.
void DodajDokument(const StranaSaldakonti& strana, PrometDokumenata& promet, int dokument, int dokumTem,
                   Currency iznos);
// Every document of a partner: `dokumenti` is limited to it on "partner_knjizenje".
PrometDokumenata PrometPartnera(const StranaSaldakonti& strana, TTable* dokumenti, const Variant& partner);
// Every document of the year in posting order; `napredak` hears the running sums.
PrometDokumenata PrometDnevnika(const StranaSaldakonti& strana, TTable* dokumenti,
                                const std::function<void(const PrometDokumenata&)>& napredak = {});

// The side panel of the cards (`kartica`) or the journal, the side's captions
// before the amounts, the journal's balance shown.
PanelPrometa NapraviPanelPrometa(TComponent* vlasnik, TWinControl* roditelj, const StranaSaldakonti& strana,
                                 bool kartica);
// The sums and the balance into four labels.
void PrikaziPromet(const PrometDokumenata& promet, TLabel* duguje, TLabel* potrazuje, TLabel* saldoDug,
                   TLabel* saldoPot);
// "Promet dnevnika": the question, the wait window, the walk with its labels
// following, "Greška prilikom izračuna!" when it fails.
void IzracunajPrometDnevnika(const StranaSaldakonti& strana, TTable* dokumenti, const PanelPrometa& panel);

}  // namespace kontaro
