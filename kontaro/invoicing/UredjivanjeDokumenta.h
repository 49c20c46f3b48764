#pragma once
// The edits of a document's head and items that the invoice, pro-forma and
// order windows make alike: a head changed, saved and deleted, the items
// renumbered, each under the module lock and in one transaction where it
// writes. The window keeps its modes, its focus and its own steps around them.
//
// What they promise:
// - A head is found again by its year and number on the edit copy before it
//   is held; one that cannot be held goes back to "Pregled" with "Zapis je
//   zaključan !".
// - A failed save or deletion frees the lock, says so and leaves the lists as
//   they were; the head and its items go together or not at all.

#include "platform/db/DbTypes.h"

#include <functional>
#include <string>

class TTable;

namespace kontaro {

// The head's key (year and number) when its editing began: null for a new head.
struct KljucGlave {
    Variant& godina;
    Variant& broj;
};

// "&Izmjena": the list's current head (`glave`) found on `glava` and held in
// edit, its key into `kljuc`, then `izmjena` (the mode and the window's own
// steps). Nothing happens when the list or the lookup copy `trazenje` is
// empty; a head that cannot be held is released, `pregled` runs and the
// message shows.
void IzmijeniGlavu(TTable* trazenje, TTable* glave, TTable* glava, KljucGlave kljuc,
                   const std::function<void()>& izmjena, const std::function<void()>& pregled);

// "&Spremi" of a head being entered or changed: posted in one transaction
// under `brava` (the head's check inside the post). A refusal refreshes the
// lookup items `stavkeTrazenja`, frees the lock and shows PorukaGreske
// (false). Saved: its key into `kljuc`, the head held in edit again, the list
// `glave` on it and the edit items `stavka` reread (true).
bool SpremiGlavu(TTable* glava, TTable* brava, TTable* stavkeTrazenja, TTable* glave, TTable* stavka, KljucGlave kljuc);

// "&Brisanje": after the question `pitanje` (made for the list's current year
// and number) is answered "&Briši", the head found on `glava` and its items on
// `stavkeTrazenja` deleted in one transaction, under `brava` when one is
// given; then the lists `glave` and `stavke` are reread. A failure says "Ne
// može se obrisati zapis!".
void ObrisiDokument(TTable* glave, TTable* glava, TTable* stavkeTrazenja, TTable* stavke, TTable* brava,
                    const std::function<std::string(const Variant& godina, const Variant& broj)>& pitanje);

// "&Renumeriraj": the items of the head on `glava` numbered 1 to n on
// `stavkeTrazenja` in one transaction under `brava`; then the lists `stavke`
// and `stavka` are reread.
void RenumerirajStavke(TTable* brava, TTable* glava, TTable* stavkeTrazenja, TTable* stavke, TTable* stavka);

}  // namespace kontaro
