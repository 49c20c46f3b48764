#pragma once
// The figures of the gross trial balance, computed on the chart's copy.
//
// - Opening balance (items of document 1) and turnover (every other
//   document) per analytic account from the items within the dates and the
//   account range; in the foreign-currency version each item converted by
//   the rate of its own date.
// - Each analytic account's balance on the larger side of its totals, each
//   total rounded to the ten-thousandth; equal totals leave both sides empty.
// - Every synthetic account whose code begins the analytic code gets the
//   analytic account's six values added: a synthetic balance is the sum of
//   its analytic balances on each side, not the difference of its totals.
// - The class recapitulation takes each class 0 to 9 from the analytic
//   accounts of the class (those whose code begins with its digit), so a class
//   without a one-digit account is counted too; row 10 is the total.

#include "kontaro/ledger/KopijaKontnogPlana.h"
#include "kontaro/ledger/UvjetiIzvjestaja.h"
#include "platform/base/Currency.h"

#include <array>

class TTable;

namespace kontaro {

struct SestIznosa {
    Currency psDuguje, psPotrazuje, prDuguje, prPotrazuje, saDuguje, saPotrazuje;
    void Dodaj(const RacunKopije& r);
    SestIznosa& operator+=(const SestIznosa& z);
};

using RekapitulacijaRazreda = std::array<SestIznosa, 11>;

// False when the walk stopped on a synthetic account with items ("Prekid").
// `stavke` holds the journal's items (`stavgk`).
bool PripremiBilancu(TKopijaKontnogPlana& kopija, TTable* glave, TTable* stavke, TTable* tecaj, const UvjetiBilance& u,
                     RekapitulacijaRazreda& rekapitulacija);

}  // namespace kontaro
