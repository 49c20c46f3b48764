#pragma once
// Text routines of the point-of-sale library: tidying typed text, fixed-width
// columns for the 40-column receipt and the printed reviews, amounts with
// thousands separators and the currency suffix, and code texts as numbers.
//
// Texts are UTF-8; widths and lengths count characters (one character was one
// byte in the 8-bit original, so a column of 40 holds 40 letters, č and ž too).

#include <string>

#include "platform/base/FormatSettings.h"

namespace brissa {

// The amount formats, shared with the numeric-field kinds -1 and -11.
inline constexpr const char* FormatIznosaKn = "%1.2n Kn";
inline constexpr const char* FormatIznosa = "%1.2n";

// Tidies typed text in place and returns it: blanks at both ends go, runs of
// blanks become one, and blanks next to , . - + / ( ) are removed
// ('  Mlijeko ,  1 l  ' -> 'Mlijeko,1 l'). Only the blank counts, not tabs.
std::string SrediTekst(std::string& text);

// The amount as "1.234,50" (Croatian settings) with two decimals.
std::string FormatirajIznos(double amount);
std::string FormatirajIznos(double amount, const TFormatSettings& settings);
// The amount as "1.234,50 Kn"; right-aligned in `width` characters when width > 0.
std::string FormatirajKune(int width, double amount);
std::string FormatirajKune(int width, double amount, const TFormatSettings& settings);

// Fixed-width columns. A text longer than the width is cut: Centriraj keeps
// the middle (an odd surplus character is cut on the right), PoravnajLijevo
// the start, PoravnajDesno the end. A shorter text is padded with blanks
// (Centriraj puts the odd blank on the left). A width below 0 counts as 0.
std::string Centriraj(const std::string& text, int width);
std::string PoravnajLijevo(const std::string& text, int width);
std::string PoravnajDesno(const std::string& text, int width);

// One typed character as text, and a text less its last character.
std::string CharText(char32_t c);
std::string DropLast(const std::string& text);
// The integer whose decimal digits are 1 followed by the code's digits, so that
// leading zeros stay significant ('0023' -> 10023, '23' -> 123, '' -> 1).
// Anything but digits, or more than nine digits, raises EConvertError.
int KodUBroj(const std::string& code);

}  // namespace brissa
