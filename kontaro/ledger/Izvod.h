#pragma once
// What a bank statement writes from its items: the counter-items on the bank
// account (the posting then balances) and the customer and supplier items as
// payment documents of the subledgers (Dokument 3, voucher codes 52 and 54,
// numbered last + 1 within payments of the year).
//
// Neither writes an item twice. A counter-item already there is an item on
// the bank account with the counter amounts and unit of an item (each serves
// one item); a payment already there is a payment of the statement (its GL
// code in NacinPlacanja, its number in BrojIzvoda, its year) with the item's
// partner, amount, matching reference and description (each serves one
// item). A customer item with no credit, or a supplier item with no debit,
// has no payment amount: it is not copied. The callers run each in one
// transaction under the module locks.

#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <string>

namespace kontaro {

// The counter amounts of an item on the bank account: the sides swapped, but
// a customer or supplier item with a negative amount keeps its sides with the
// signs reversed.
struct ProtuIznos {
    Currency duguje, potrazuje;
};
ProtuIznos ProtustavkaIznosi(Currency duguje, Currency potrazuje, int kdTip);

// Appends to `nove` the missing counter-items of posting `knjizenje`, whose
// items `stavke` reads (under "knjizenje_redbr"); they take the Redbr after
// the last item. Gives how many were written.
int UpisiProtustavke(TTable* stavke, TTable* nove, std::int64_t knjizenje, const std::string& kontoBanke);

struct GlavaIzvoda {
    std::int64_t knjizenje = 0;
    int dokument = 0;  // the statement's GL code
    int godina = 0;
    std::int64_t broj = 0;  // the statement's number
    double datum = 0;
};

struct PrijenosUplata {
    int preneseno = 0;     // payments written
    int vecPreneseno = 0;  // items whose payment was there already
    int bezIznosa = 0;     // items with no payment amount
};

// Copies the customer (`Kd_tip` 1, amount `Potrazuje`) and supplier (2,
// `Duguje`) items of the statement into `dnekup`/`dnedob` (appended there,
// numbered on the lookup cursors `trazenjeKup`/`trazenjeDob` within
// `godinaBrojeva`).
PrijenosUplata PrenesiUplate(TTable* stavke, const GlavaIzvoda& glava, TTable* dnekup, TTable* trazenjeKup,
                             TTable* dnedob, TTable* trazenjeDob, int godinaBrojeva);
// The message of a copy: how many were copied, and why others were not.
std::string PorukaPrijenosa(const PrijenosUplata& p);

}  // namespace kontaro
