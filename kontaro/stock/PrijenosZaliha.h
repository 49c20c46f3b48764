#pragma once
// The opening stock carried over from an earlier business year: every
// warehouse's articles with their closing quantity and average value from the
// earlier year's stock cards, written into the current year as one opening
// inventory (kind 1) per warehouse, each line moving the automatic stock.
//
// What PrenesiZalihe promises:
// - One transaction of the current year's store: a stop (an exception out of
//   a callback) or a failure leaves the current year as it was. The earlier
//   year is only read. The caller holds both years' `_lockRob`.
// - Lines of reversals, of reversed documents and without a head do not count;
//   a revaluation moves the value only. Sums are four-decimal fixed point,
//   each addition rounded to the ten-thousandth.
// - An article whose quantity nets to 0 is not carried; the price is the net
//   value over the net quantity, its absolute value (a value of 0 goes over at 0).
// - Heads: Knjizenje the year's highest + 1 in turn, Broj within (warehouse,
//   kind 1) + 1, dated 1 January of `godina`, "PS", DokumTem 55,
//   BrojTemeljnice 0. Lines numbered from 1 within their head.
// - Each line goes through AzurirajZalihu; the articles it refuses are named.

#include "kontaro/common/_0010000Func.h"

#include <functional>
#include <vector>

namespace kontaro {

struct TijekPrijenosaZaliha {
    std::function<void()> citanje;             // after each earlier-year line; may throw to stop
    std::function<void(int upisano)> upisano;  // after each line written; may throw to stop
    std::function<void()> glava;               // after each earlier-year head read; may throw to stop
};

struct OdbijenaZaliha {
    int skladiste, sifra;
};

struct IshodPrijenosaZaliha {
    int stavaka = 0;                       // lines written
    int glava = 0;                         // heads written
    std::vector<OdbijenaZaliha> odbijene;  // refused by the stock update
};

// Whether the year of `dnerob` holds an opening inventory (kind 1).
bool ImaPocetnuInventuru(TTable* dnerob);

// `tekuca`: dnerob, stavrob and zalRob of the current year open; `stara`: dnerob and stavrob of the earlier year.
IshodPrijenosaZaliha PrenesiZalihe(TData& tekuca, TData& stara, int godina, const TijekPrijenosaZaliha& tijek = {});

}  // namespace kontaro
