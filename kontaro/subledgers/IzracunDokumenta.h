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

#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <memory>
#include <string>
#include <vector>

namespace kontaro {

// A whole number typed into a search or a code field, or EConvertError:
// the searches ignore what does not convert.
int CijeliBroj(const std::string& tekst);

std::string NazivPartnera(TTable* partneri, const Variant& partner);
// The matched sum of a posting in fixed point; `zatvaranja` is under
// "knjizenjeRn" (invoice side) or "knjizenjePl" (payment side); its range is set afresh.
Currency ZbrojZatvaranja(TTable* zatvaranja, std::int64_t knjizenje);
// "Zatvoren sa": "+" when the matched sum equals the amount, else the sum.
std::string ZatvorenSa(TTable* zatvaranja, std::int64_t knjizenje, Currency iznos);
// The short name of a code-list entry ("Skr_naziv"), or the code as text
// when the list lacks it; `vriSif` is on its primary index.
std::string KratkiNaziv(TTable* vriSif, const std::string& sifrarnik, std::int64_t sifra);
// Whether a storno document cancels the posting; `storno` is under "brojstorknj".
bool Storniran(TTable* storno, std::int64_t knjizenje);
// The last row of a table limited to a key prefix (empty: the whole index);
// null when there is none. The range stays for the caller to cancel.
TTable* Posljednji(TTable* t, const std::string& indeks, const std::vector<Variant>& od,
                   const std::vector<Variant>& doo);
// The windows' search of a kind's documents: by the search list's choice
// (0 "broj" in the current year, 1 "datum", 2 "godina;broj", 3 "knjiženje"),
// the nearest document at or after the typed key; false when there is none
// or the text gives no key. A text that is no number or date raises.
bool NadjiTrazeno(TTable* dokumenti, int vrsta, int nacin, const std::string& tekst);
// Moves `dokumenti` (under "dokument_godina_broj") onto the live document of
// that identity; false when there is none.
bool NadjiDokument(TTable* dokumenti, TTable* storno, int vrsta, const Variant& godina, const Variant& broj);

// The look-up cursors of one window's calculated columns, opened once on the
// shared and business-year directories.
class TIzracunDokumenta {
public:
    // The entry windows fill their kind's columns; with `sviStupci` (the
    // matching lists) every row gets all seven by its own kind, the sum on
    // the side of `vrsta` (vdUplata: payment side; 0: each row's own side,
    // as the cards and the journal show it).
    TIzracunDokumenta(const StranaSaldakonti& strana, int vrsta, bool sviStupci = false);
    ~TIzracunDokumenta();
    // Fills the calculated fields of the data set's current row by the kind's rules.
    void Izracunaj(TDataSet& dokument);

private:
    const StranaSaldakonti& strana_;
    int vrsta_;
    bool sviStupci_;
    TTable partneri_, vriSif_, dokumenti_, storno_, zatvaranja_, zatvaranjaPl_;
};

}  // namespace kontaro
