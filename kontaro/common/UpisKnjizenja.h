#pragma once
// Postings the ledger writes by program (the closing of accounts, the opening
// balance): the balances of accounts read from the items, the numbers of a new
// head, and the posting written whole.
//
// What these routines promise:
// - SaldaKonta walks the items in account order once and gives every account
//   (whose number begins with the prefix) with its debit and credit sums, each
//   amount rounded to four decimals; the cursor's index and range are its own
//   afterwards (it works on "konto_knjizenje").
// - SljedeceKnjizenje and SljedeciBroj read one row each (the last of the
//   primary index, the last within the document and year) on a cursor that is
//   refreshed first; its index and range are put back.
// - UpisiKnjizenje writes the head and every item in one transaction of the
//   year's store: all of it or nothing. The caller holds `_lockFink`.

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"

#include <optional>
#include <string>
#include <vector>

namespace kontaro {

struct SaldoKonta {
    std::string konto;
    Currency duguje, potrazuje;
    Currency Saldo() const { return duguje - potrazuje; }  // above zero: a debit balance
};

// Every account of `stavke` (stavgk) whose number begins with `prefiks` (empty: every account).
std::vector<SaldoKonta> SaldaKonta(TTable* stavke, const std::string& prefiks = {});

// The next posting number of `glave` (dnegk): the last + 1, or 1 for an empty journal.
int SljedeceKnjizenje(TTable* glave);
// The next document number within (`dokument`, `godina`): the last + 1, or 1.
int SljedeciBroj(TTable* glave, int dokument, int godina);

struct GlavaKnjizenja {
    int knjizenje = 0, dokument = 0, godina = 0, broj = 0;
    TDateTime datum;
};
struct StavkaKnjizenja {
    std::string konto;
    Currency duguje, potrazuje;
    std::optional<int> jedinica = 0;  // empty: the item names no unit
    bool vezaKartice = true;          // false leaves Kd_tip, Kd_partner and Kd_zatvaranje empty
};

// The head and its items numbered 1..n, each dated as the head and described with `opis`.
void UpisiKnjizenje(TTable* glave, TTable* stavke, const GlavaKnjizenja& glava, const std::string& opis,
                    const std::vector<StavkaKnjizenja>& stavkeKnjizenja);

}  // namespace kontaro
