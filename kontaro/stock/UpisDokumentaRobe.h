#pragma once
// The writes of a stock document that move the automatic stock, each one
// store transaction under `_lockRob` taken by the caller: an item saved (its
// old movement undone and the new one applied together), an item deleted, a
// document deleted with its items, counter-lines and a transfer's receiving
// side, and the receiving side of a transfer written afresh. A refused
// movement refuses the whole write and names the article.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"

#include <optional>
#include <string>

namespace kontaro {

// One item as it moves the stock: article, date, price (less the old price of a
// revaluation) and the signed quantity Ulaz - Izlaz.
struct KretanjeRobe {
    int sifra = 0;
    TDateTime datum;
    Currency cijena;
    Currency staraCijena;
    Currency ulaz, izlaz;
};

KretanjeRobe KretanjeStavke(const TDataSet& stavka);

// The stock message of a refused movement, naming the article.
std::string PorukaZalihe(int sifra);

// A movement refused inside a write: the write is rolled back and the article named.
struct OdbijenaZaliha : Exception {
    explicit OdbijenaZaliha(int sifra);
    int sifra;
};

// The rows of one posting (items or counter-lines) in line order: a range on "knjizenje_redbr",
// the cursor on the first; the caller puts the index back and cancels the range.
void Stavke(TTable* t, int knjizenje);

// Finds on `dnerob` the receiving side (warehouse `primatelj`) of transfer (`godina`, `broj`); false when none.
bool NadjiPrijem(TTable* dnerob, int primatelj, int godina, int broj);

// Applies (`smjer` 1) or undoes (-1) one item's movement in `skladiste`; false when refused.
bool PomakniZalihu(TData& d, int vrsta, int skladiste, const KretanjeRobe& k, int smjer, bool bezKolicine = false);

// Posts the item open on `stavka` (dsInsert or dsEdit) in one transaction: `stara` undone first,
// then, for a revaluation, StaraCijena := the average after the undo, then the new movement.
// A refusal leaves the stock and the item's row as they were and the item in its edit; the
// message goes to `poruka`.
bool SpremiStavkuRobe(TData& d, TTable* stavka, int vrsta, int skladiste, const std::optional<KretanjeRobe>& stara,
                      std::string& poruka);

// Deletes the current item of `stavka` with its movement undone, in one transaction.
bool ObrisiStavkuRobe(TData& d, TTable* stavka, int vrsta, int skladiste, std::string& poruka);

// Deletes the document `knjizenje` (its items with their movements undone, its counter-lines,
// a transfer's receiving side), in one transaction. `d` has dnerob, stavrob, temrob, zalRob open.
bool ObrisiDokumentRobe(TData& d, int knjizenje, std::string& poruka);

// Writes the receiving side of the issuing transfer `knjizenje` afresh in one transaction: the
// old side's items undone and removed, the head taken over or made (its Knjizenje the issuing
// one + 1 when free, else the next free one), each issuing item received. True when written.
bool UpisiPrijemMedjuskladisnice(TData& d, int knjizenje, std::string& poruka);

// Appends one item per line of the calculation (`godKalk`, `brojKalk`) to the receipt `knjizenje`
// in `skladiste`, each at FC - Rabat + the four costs and moving the stock, in one transaction.
// `d` also has kalk and kalkst open. The message (success or why not) goes to `poruka`.
bool UpisiStavkeKalkulacije(TData& d, int knjizenje, int skladiste, TDateTime datum, const Variant& godKalk,
                            const Variant& brojKalk, std::string& poruka);

// Renumbers the items (counter-lines) of `knjizenje` 1..n in their order, in one transaction.
bool RenumerirajStavkeRobe(TData& d, int knjizenje);
bool RenumerirajProtustavkeRobe(TData& d, int knjizenje);

// Deletes the counter-line current on `protustavka`; false when that fails (the cursor refreshed).
bool ObrisiProtustavkuRobe(TTable* protustavka);

}  // namespace kontaro
