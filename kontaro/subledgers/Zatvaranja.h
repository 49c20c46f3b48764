#pragma once
// Matching of open items: a matching sets an amount of a payment (kind 3)
// against an invoice or notice (kinds 1, 2). What the manual window and the
// automatic run share:
//
// - The amounts of a selected document: its amount, matched sum and open
//   amount, in fixed point (four decimals). The invoice side clamps the open
//   amount to the document's sign, the payment side to zero or more; a
//   cancelled document has nothing open.
// - The offer: the smaller of the two open amounts (0 when both are 0).
// - The bounds of an amount typed for closing; a negative amount against an
//   invoice side of zero or more is refused.
// - Writing one matching row with both documents' posting number, kind,
//   year and number.

#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <string>

namespace kontaro {

// The identity of a document as a matching stores it.
struct IdentitetDokumenta {
    std::int64_t knjizenje = 0;
    int dokument = 0;
    int godina = 0;
    std::int64_t broj = 0;
};
// The identity of the current row of a document table.
IdentitetDokumenta IdentitetReda(TTable* dokumenti);

// The three amounts of one side of the panel.
struct IznosiDokumenta {
    Currency iznos;
    Currency zatvoreno;
    Currency slobodno;
    bool operator==(const IznosiDokumenta&) const = default;
};
// Invoice or notice: open = amount − matched, 0 where that crosses the
// document's sign (a zero amount is not clamped); cancelled: 0 open.
IznosiDokumenta IznosiRacuna(Currency iznos, Currency zatvoreno, bool storniran);
// Payment: open = amount − matched, a negative result is 0; cancelled: 0 open.
IznosiDokumenta IznosiUplate(Currency iznos, Currency zatvoreno, bool storniran);

// The amount offered for closing.
Currency PonudaZatvaranja(Currency slobodnoRn, Currency slobodnoPl);

// The bounds of an amount to close with: empty when it passes, else the
// warning. A negative invoice side takes amounts from its open amount up to
// the payment's; any other takes amounts from 0 up to the smaller open amount.
std::string ProvjeraIznosaZatvaranja(const IznosiDokumenta& racun, const IznosiDokumenta& uplata, Currency iznos);

// Appends and posts one matching.
void UpisiZatvaranje(TTable* zatvaranja, const IdentitetDokumenta& racun, const IdentitetDokumenta& uplata,
                     Currency iznos);

// ",0.00########;;": the totals and matched sums with two to ten decimals.
std::string FormatZbroja(Currency iznos);

}  // namespace kontaro
