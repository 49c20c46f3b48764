#pragma once
// The automatic stock level (zalRob): one row per warehouse and article with
// the quantity on stock and its moving average purchase price, moved by every
// stock movement (stock documents, invoicing's delivery notes, the opening
// stock) through AzurirajZalihu, and the method switch it obeys.
//
// What AzurirajZalihu promises:
// - With MetodaZaliha 0 (manual method) it changes nothing and answers true.
// - It works on `Podaci.taZalrob`, open on the year's directory, under index
//   "skladiste_sifra" (set when another is current), and moves that cursor. It
//   takes no lock and opens no transaction: it runs inside the caller's locked
//   save and store transaction.
// - The new quantity Q is Q0 + K (Q0 alone for a revaluation, kind 6, or
//   `bezKolicine`); the new price (Q0 x P0 + K x C) / Q, computed exactly and
//   rounded once to the ten-thousandth, ties to even; a negative average is
//   kept as its absolute value; Q 0 deletes the row.
// - A movement that leaves the quantity below zero is refused (false, the row
//   unchanged), unless it raises the quantity of a row already below zero.
// - Without a row a movement makes one with quantity K and price C (a first
//   issue thus a row below zero); a zero movement makes none.
// - A failed table operation answers false, the row's edit cancelled.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <cstdint>

namespace kontaro {

// The company switch "metoda_zaliha" as a stock window last read it: 0 manual method, 1 average prices.
extern std::uint8_t MetodaZaliha;

// Reads "metoda_zaliha" of the current firm (as a number) into MetodaZaliha and returns it.
int CitajMetoduZaliha();

// Moves the stock level of (`skladiste`, `sifra`) by one movement of document kind `dokument`:
// `kolicina` the signed change (for a revaluation the quantity revalued), `cijena` its unit price
// (for a revaluation the difference new - old). True when updated or nothing had to be done.
bool AzurirajZalihu(TData& Podaci, int dokument, int skladiste, int sifra, TDateTime datum, Currency cijena,
                    Currency kolicina, bool bezKolicine);

// (q0 x p0 + k x c) / q computed exactly and rounded once to the ten-thousandth, ties to even;
// ERangeError for q 0 or a result beyond the currency's range.
Currency ProsjecnaCijena(Currency q0, Currency p0, Currency k, Currency c, Currency q);

}  // namespace kontaro
