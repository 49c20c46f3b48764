#pragma once
// The evaluation of a statement layout the users made (`zavrac`) for a
// period, on a temporary copy of the layouts ("TMPZavrac" + a number nobody
// uses), so the stored layouts never change.
//
// - Sums of accounts (TipPoz 3): for each item of the list (a sign and an
//   account prefix) the debit and credit turnover of every account beginning
//   with the prefix within the dates (the opening balance too), each amount
//   rounded to the ten-thousandth; by the algorithm the absolute value of
//   debit less credit (1), the debit (2) or the credit turnover (3), added to
//   the stored amount.
// - Sums of positions (TipPoz 2) in the order they depend on each other, so a
//   sum sees the computed amount of every position it names, wherever that
//   stands in the layout; positions that name each other in a circle are said
//   once with their codes and keep their stored amounts. Codes are looked up
//   without regard to letter case. Headings and unknown codes contribute
//   their stored amount or nothing.
// - `Negativan_nula` shows a negative result as 0 (never changing algorithm 1's).

#include "kontaro/common/RadnaTablica.h"
#include "kontaro/ledger/UvjetiIzvjestaja.h"
#include "platform/base/Currency.h"

#include <string>
#include <vector>

class TTable;

namespace kontaro {

struct RedObrasca {
    int redbr = 0, tipPoz = 0, algoritam = 0;
    std::string pozicija, popis, opis;
    Currency iznos;
    bool negativanNula = false;
};

class TObrazac {
public:
    explicit TObrazac(int tipZavrac);

    // The copy's cursor on the layout's rows in `Redbr` order.
    TTable* Tablica() const { return kopija_.Tablica(); }
    const std::vector<RedObrasca>& Redovi() const { return redovi_; }
    // Evaluates the layout and writes the amounts into the copy.
    void Izracunaj(TTable* glave, TTable* stavke, const RasponDatuma& datumi);
    // The positions found in a circle by the last evaluation, in layout order.
    const std::vector<std::string>& KruzniRedovi() const { return kruzni_; }

private:
    Currency SumaKonta(TTable* stavke, const std::vector<std::string>& popis, const RasponDatuma& datumi,
                       int algoritam);
    // The row of a position code, letter case aside; the row count when none.
    std::size_t Pozicija(const std::string& pozicija) const;
    // For each sum of positions, the rows of the sums of positions it names.
    std::vector<std::vector<std::size_t>> SumePozicija() const;
    static std::vector<bool> UKrugu(const std::vector<std::vector<std::size_t>>& sume);
    void SumaPozicija(std::size_t red, std::vector<int>& stanje, const std::vector<bool>& uKrugu);

    TRadnaTablica kopija_;
    std::vector<RedObrasca> redovi_;
    std::vector<std::int64_t> glave_;  // posting numbers of the heads, sorted
    std::vector<std::string> kruzni_;
};

}  // namespace kontaro
