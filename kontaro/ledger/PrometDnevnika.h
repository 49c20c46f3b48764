#pragma once
// The turnover of the whole journal: the debit and credit of every item
// whose posting head exists, each amount rounded to four decimals.

#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <functional>

namespace kontaro {

struct PrometDnevnika {
    Currency duguje, potrazuje;
    std::int64_t stavaka = 0;  // items counted so far
};

// One pass over the heads (`dnegk`), one over the items (`stavgk`), both on
// their primary index with no range left. `napredak` hears the running sums
// every few thousand items and once at the end, so a window can show them
// moving without paying for a repaint per item.
PrometDnevnika ZbrojiDnevnik(TTable* dnegk, TTable* stavgk,
                             const std::function<void(const PrometDnevnika&)>& napredak = {});

}  // namespace kontaro
