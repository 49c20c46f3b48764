#pragma once
// Wholesale invoices posted into the customer subledger: for every selected
// invoice not yet there, a customer document (`dnekup`, kind 1, the
// invoice's own year and number), its voucher lines (`temkup`, voucher code
// 51) and, when the switches ask, its row of the output VAT book.
//
// What PrenesiRacune promises:
// - the locks `_lockKup`, `_lockFakt`, `_lockPorev` are taken together before
//   the first read of a number and released on every path;
// - each invoice is one store transaction: its document and lines are stored
//   together or not at all; a VAT-book row that cannot be written leaves the
//   document in place and is named in the outcome;
// - an invoice whose partner, customer account ("auto_konta" 1) or revenue
//   account ("tipirnv") is missing is not posted and is named;
// - the voucher balances: the receivable's debit is S, the credits sum to S
//   (the rounding of the items' amounts goes onto the largest credit line),
//   and revenue and tax never land on the receivable line.

#include "kontaro/common/UpisDokumenta.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TTable;

namespace kontaro {

inline constexpr int kTemeljnicaRacunaKupaca = 51;  // the GL document code of customer invoices
inline constexpr int kDokumentRacun = 1;            // a customer document that is an invoice

enum class KriterijRacuna { Broj = 0, Datum = 1, Svi = 2 };

struct OdabirRacuna {
    KriterijRacuna kriterij = KriterijRacuna::Svi;
    int godina = 0;  // the business year, for "broju"
    int brojOd = 0, brojDo = 0;
    TDateTime datumOd = 0, datumDo = 0;
};

// One item's share of the voucher: its revenue and tax accounts and amounts.
struct DioTemeljnice {
    std::string kontoPrihoda, kontoPoreza;
    Currency neto, porez;
};
// The voucher lines of an invoice: line 1 the receivable debit S, then one credit line per
// account in the order first met (never onto line 1, even when the account is the same), zero
// amounts left out, and the credits made to sum to S on the largest of them.
std::vector<StavkaDokumenta> StavkeTemeljnice(const std::string& kontoKupca, Currency s,
                                              const std::vector<DioTemeljnice>& dijelovi,
                                              std::optional<std::int64_t> jedinica);

// The invoices already in the subledger, read in one pass over dnekup: (Godina, Broj) of every
// kind-1 document that no storno reverses.
std::set<std::pair<std::int64_t, std::int64_t>> RacuniUSaldakonti(TTable* dokumenti);

struct PostavkePrijenosa {
    bool temeljnice = false;  // firm switch "temeljnice_kup": documents carry voucher lines
    bool knjigaPdv = false;   // the run writes the VAT-book rows
    // Called once the locks are held, before anything is read (a second workstation's test).
    std::function<void()> poZakljucavanju;
};

// The VAT-book flag: "auto_porev_fakt" off and "auto_porev_kup" on.
bool KnjigaPdvPrijenosa(TTable* prekidPar);

struct IshodPrijenosaRacuna {
    bool zakljucano = false;  // the locks were taken
    bool dovrseno = false;    // the loop over the invoices ended normally
    bool knjigaPdv = false;
    int proknjizeno = 0, upisanoUKnjigu = 0;
    std::vector<std::string> napomene;  // invoices left out and VAT-book rows not written, named
    std::exception_ptr greska;          // the error that ended the run
    double sekundeBrava = 0;            // how long the three locks were held
};

// Opens what a run reads and writes: on the business year irnv, IrnvSt, dnekup, temkup, dnegk,
// ira and the three lock tables of `rad` and dnekup of `drugi`; roba and prekidPar of the firm;
// partneri, vri_sif, konta and porPromet of the shared directory.
void OtvoriTablicePrijenosa(TData& rad, TData& drugi);

// One run. `rad` holds open cursors on irnv, IrnvSt, dnekup, temkup, dnegk, ira, the three
// lock tables, roba, partneri, vri_sif and porPromet; `drugi` one on dnekup.
IshodPrijenosaRacuna PrenesiRacune(TData& rad, TData& drugi, const OdabirRacuna& odabir, const PostavkePrijenosa& p);

// The run's closing message, by its outcome (PorukaGreske ends a failed run's text).
std::string PorukaPrijenosa(const IshodPrijenosaRacuna& ishod);

// The account checks of the posting dialog, in order: each missing account's message.
std::vector<std::string> ProvjeriKontaPrijenosa(TData& d);

}  // namespace kontaro
