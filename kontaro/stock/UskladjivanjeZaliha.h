#pragma once
// The rebuild of the automatic stock levels from the stock cards: zalRob
// emptied and every valid item line of the year replayed in warehouse,
// article and date order with the moving average of the stored floats.
//
// What UskladiZalihe promises:
// - One transaction of the year's store: a stop (an exception out of the
//   step callback) or a failure leaves zalRob and stavrob as they were.
// - Lines of reversals (kind 21) and of reversed documents are skipped;
//   lines without a head are deleted from stavrob and named in the result.
// - Per line with a row: Q = Stanje + Ulaz - Izlaz (a revaluation keeps
//   Stanje), rounded to four decimals; P = (Stanje x Cijena + change x price)
//   / Q in floating point, rounded to four decimals, its absolute value; Q 0
//   removes the row. Without a row a line makes one at its own price and
//   quantity unrounded (a first issue: below zero); a revaluation or a zero
//   change makes none.
// - The rows are computed in memory article by article and written once; the
//   caller holds `_lockRob`.

#include "kontaro/common/_0010000Func.h"

#include <functional>
#include <vector>

namespace kontaro {

struct TijekUskladjivanja {
    // Before each line, with its warehouse and article; may throw to stop the run.
    std::function<void(int skladiste, int sifra)> stavka;
    // After each row of zalRob written; may throw to stop the run.
    std::function<void()> upis;
    // After each document head read (before the lines); may throw to stop the run.
    std::function<void()> citanje;
};

struct ObrisanaStavka {
    int knjizenje, redbr, skladiste, sifra;
};

struct IshodUskladjivanja {
    int stavaka = 0;                       // lines walked
    int redova = 0;                        // rows of zalRob written
    std::vector<ObrisanaStavka> obrisane;  // lines without a head, deleted
};

// `podaci`: zalRob, stavrob and dnerob open on the year's directory.
IshodUskladjivanja UskladiZalihe(TData& podaci, const TijekUskladjivanja& tijek = {});

}  // namespace kontaro
