#pragma once
// Dates typed freely at the till: '150398', '15.3.98', '15/03/1998' and
// '15 3 98' are all 15 March 1998; missing parts come from today.

#include <string>

#include "platform/base/DateTime.h"

namespace brissa {

// Reads day, month and year as runs of digits (the digits, not the separators,
// decide where a part ends: '3212' is 3 February 2012). Years below 50 are
// 20xx, 50 to 99 are 19xx. An impossible date raises EConvertError
// "Krivi datum: 29.2.2001".
TDateTime ProcitajDatum(const std::string& text);

}  // namespace brissa
