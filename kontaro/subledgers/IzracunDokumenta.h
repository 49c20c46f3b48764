#pragma once
// The calculated columns of the document tables and the identity look-ups
// the entry windows share. Every rule is a keyed look-up or one range scan
// of the matching table through the tables' indexes, never a scan.
//
// - NazivPartnera: "1234 Naziv"; a code the register lacks gives
//   "1234 partnera nema u evidenciji!!!".
// - ZatvorenSa: the matched sum of a posting added in fixed point (four
//   decimals); "+" when it equals the amount, else the sum with two to ten
//   decimals.
// - A (kind, year, number) that a cancelled document and its reissue share
//   names the live one: NadjiDokument passes over cancelled documents and
//   takes the first only when all are cancelled.

#include "kontaro/subledgers/Saldakonti.h"
#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <memory>
#include <string>

// Four decimals of an amount field: an empty one is zero.
Currency IznosPolja(const TField* polje);
// ",0.00;;-": thousands, two decimals, zero as "-".
std::string FormatIznosa(Currency iznos);

std::string NazivPartnera(TTable* partneri, const Variant& partner);
// `zatvaranja` is under "knjizenjeRn" (invoice side) or "knjizenjePl" (payment side).
std::string ZatvorenSa(TTable* zatvaranja, std::int64_t knjizenje, Currency iznos);
// Whether a storno document cancels the posting; `storno` is under "brojstorknj".
bool Storniran(TTable* storno, std::int64_t knjizenje);
// Moves `dokumenti` (under "dokument_godina_broj") onto the live document of
// that identity; false when there is none.
bool NadjiDokument(TTable* dokumenti, TTable* storno, int vrsta, const Variant& godina, const Variant& broj);

// The look-up cursors of one window's calculated columns, opened once on the
// shared and business-year directories.
class TIzracunDokumenta {
public:
    TIzracunDokumenta(const StranaSaldakonti& strana, int vrsta);
    ~TIzracunDokumenta();
    // Fills the calculated fields of the data set's current row by the kind's rules.
    void Izracunaj(TDataSet& dokument);

private:
    const StranaSaldakonti& strana_;
    int vrsta_;
    TTable partneri_, vriSif_, dokumenti_, storno_, zatvaranja_;
};
