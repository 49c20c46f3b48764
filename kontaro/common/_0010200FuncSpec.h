#pragma once
// An amount of money in Croatian words, in kuna and lipa, for the amount-in-words
// line of cash slips, invoices, pro-forma invoices and orders.

#include "platform/base/Currency.h"

#include <string>

namespace kontaro {

// The words as they are printed: numerals capitalised and run together, only
// the currency words carry spaces ("JednaTisuća" "Dvijestotine" "Trideset"
// "Četiri KUNE " "i " "Pedeset" "Šest LIPA "). The amount is first rounded to
// two decimals, halves away from zero. Never raises: a negative amount, or one
// of a thousand million kuna or more (beyond the words the tables can form),
// gives the empty string.
std::string IznosSlovima(Currency Iznos);

}  // namespace kontaro
