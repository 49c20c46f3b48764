#pragma once
// Typed numbers at the till are arithmetic expressions, read strictly from
// left to right (no precedence: '2+3*4' is 20), with parentheses and
//   + - * /   % (v percent of the value so far)   ** or # (power)   // or $ (root: '2//9' is 3)
// Two operands side by side multiply ('2(3+4)' is 14). A minus multiplies the
// result of the next operation ('10/-4' is -2.5). Numbers use the regional
// separators; thousands separators inside a number are skipped, and letters,
// such as the currency suffix of a formatted amount, are ignored.
//
// Errors: a malformed number raises EConvertError, as does a closing
// parenthesis without its opening one; division by zero raises EZeroDivide,
// the power or root of a non-positive number EInvalidOp or EZeroDivide (as
// the logarithm of a negative number or of 0), a result too large EOverflow.

#include <string>

#include "platform/base/FormatSettings.h"

namespace brissa {

long double Izracunaj(const std::string& text);
long double Izracunaj(const std::string& text, const TFormatSettings& settings);

}  // namespace brissa
