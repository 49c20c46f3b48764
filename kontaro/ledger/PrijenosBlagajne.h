#pragma once
// A cash journal carried into the general ledger as one posting: the head is
// (the desk's code, the business year, the journal's number), so the posting
// itself marks the journal as transferred.
//
// What the transfer promises:
// - The items are walked once under "sifblag_brdnev_konto_jed": every run of
//   one account (exact text) and one unit gives a credit of its receipts and a
//   debit of its payments, each only when not zero (the two sides are never
//   netted); then the cash account takes the debit of all receipts and the
//   credit of all payments. The cash account's items name no unit; no item
//   carries a subledger link (Kd_tip, Kd_partner, Kd_zatvaranje stay empty).
// - The posting is written in one transaction (UpisiKnjizenje): all or
//   nothing. A journal whose every group sums to zero writes nothing.
// - The caller holds _lockBlag and _lockFink, so the transferred test and the
//   write cannot interleave with another workstation's.

#include "kontaro/common/UpisKnjizenja.h"
#include "kontaro/data/_0010000FuncPodaci.h"

#include <string>
#include <vector>

namespace kontaro {

// The ledger items of a journal (counter-accounts, then the cash account).
std::vector<StavkaKnjizenja> StavkePrijenosa(TTable* dneblag, int sifblag, int brdnev,
                                             const std::string& kontoBlagajne);

enum class IshodPrijenosa {
    prenesen,      // the posting is written
    saldoNula,     // every group nets to zero: nothing written
    losaBlagajna,  // the desk's code, its cash account or the account's kind is wrong
    bezStavaka,    // the journal has no item
    vecPrenesen,   // the ledger holds it already
};

// Steps of the transfer after its locks: checks, numbering, the posting. `d` holds the
// year's dneblag, dnegk and stavgk and the shared vri_sif and konta, open.
IshodPrijenosa PrenesiDnevnik(TData& d, int sifblag, int brdnev, TDateTime datum, const std::string& opis);

}  // namespace kontaro
