#pragma once
// A voucher line as the entry windows keep it (temkup, temdob, temrob): its
// calculated names, its check, and the key filter of its account edit.
//
// - IzracunajPoljaStavke: "konto naziv" and "jedinica naziv", the code alone
//   when the register lacks it.
// - ProvjeriStavkuTemeljnice refuses, in this order: an account the chart
//   lacks, a synthetic account, both amounts given, no amount, a unit given
//   that the register lacks. Negative amounts pass.

#include "kontaro/common/Odbijanje.h"
#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <optional>
#include <string>

namespace kontaro {

// The calculated fields of a voucher line; `konta` and `jedinice` are on their primary indexes.
void IzracunajPoljaStavke(TDataSet& stavka, TTable* konta, TTable* jedinice);

// The check of a line as typed: `konto` and `jedinica` are the edits' texts, `imaJedinicu` whether
// the line names a unit (its field neither empty nor 0). The refusal names "Konto", "Duguje" or "Jedinica".
std::optional<Odbijanje> ProvjeriStavkuTemeljnice(TTable* konta, TTable* jedinice, const std::string& konto,
                                                  Currency duguje, Currency potrazuje, bool imaJedinicu,
                                                  const std::string& jedinica);

// The name shown beside account `konto`: its analytic code and name from `konta` (on its
// primary index), empty where the chart lacks it or nothing is typed.
std::string SifraINazivKonta(TTable* konta, const std::string& konto);

// The account edit's key: a picker key opens the chart of accounts and is dropped, so is any key
// that is neither a digit nor Backspace.
void FiltarKonta(char32_t& tipka);

}  // namespace kontaro
