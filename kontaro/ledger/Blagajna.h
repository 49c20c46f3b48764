#pragma once
// The cash desk's rules that its windows share: a cash desk is a code of the
// code list "dokum_gk" whose Konto is its cash account; its journals are rows of
// blag with their turnover, its documents rows of dneblag. A journal counts as
// transferred when dnegk holds a head (the desk's code, the business year, the
// journal's number).
//
// What these routines promise:
// - Every read refreshes its cursor first and puts back the cursor's index
//   and range it found; nothing here takes a lock (the callers hold _lockBlag).
// - Amounts are summed as fixed point with four decimals.
// - UskladiPromet is one transaction of the year's store: the journals' sums
//   and the items' numbers are rebuilt whole or not at all.

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"

#include <optional>
#include <string>

namespace kontaro {

// The "dokum_gk" entry of a cash desk.
struct SifraBlagajne {
    bool postoji = false;
    std::string naziv, skrNaziv, konto;
};
SifraBlagajne CitajBlagajnu(TTable* vriSif, int sifblag);

// The short name of a document kind ("dokum_blag"); empty when the code list lacks it.
std::string SkraceniNazivDokumenta(TTable* vriSif, int dokument);

// Whether the journal is in the ledger: a head (sifblag, TekucaGodina, brdnev) in `dnegk`.
bool DnevnikPrenesen(TTable* dnegk, int sifblag, int brdnev);

// The highest Broj of a cash desk's documents of one kind (0 when none), over all journals.
int ZadnjiBrojDokumenta(TTable* dneblag, int sifblag, int dokument);
// The highest Redbr in a journal (0 when it has no item).
int ZadnjiRedbr(TTable* dneblag, int sifblag, int brdnev);
bool DnevnikImaStavke(TTable* dneblag, int sifblag, int brdnev);

// The period a journal covers as text ("" for an empty date).
struct RazdobljeDnevnika {
    std::string pocetak, kraj;
};

// Adds the amounts to the journal's turnover (negative amounts take them off). A missing
// journal is made with these amounts. A given period replaces the journal's.
void DodajPrometDnevnika(TTable* blag, int sifblag, int brdnev, Currency primitak, Currency izdatak,
                         const std::optional<RazdobljeDnevnika>& razdoblje = std::nullopt);

// The reconcile: journals without items go, every journal's turnover is summed
// again from its items (a journal missing for an item is made, its period empty),
// and each journal's items are numbered 1, 2, 3, ... in their order.
void UskladiPromet(TTable* blag, TTable* dneblag);

// A journal's turnover: the sums of PrometUlaza and PrometIzlaza.
struct PrometBlagajne {
    Currency primitak, izdatak;
};
// The journals of a cash desk, all of them or those below `doDnevnika` (journal order).
PrometBlagajne PrometDnevnika(TTable* blag, int sifblag, std::optional<int> doDnevnika = std::nullopt);

}  // namespace kontaro
