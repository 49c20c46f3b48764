#pragma once
// Croatian casing and collation of UTF-8 text.
//
// Order (case-insensitive, letter by letter; digraphs dž, lj, nj are two letters):
//   1. blanks, control characters, punctuation, symbols and every character not
//      named below (other scripts, rarer Latin letters), by code point (space
//      is the first printable one);
//   2. bytes of invalid UTF-8 sequences, by value;
//   3. digits 0..9;
//   4. Latin letters: a b c č ć d đ e f g h i j k l m n o p q r s š t u v w x y z,
//      each foreign accented letter right after its base letter (a < á < ä < b,
//      ß after s and its accented forms, before š), then Greek and Cyrillic letters;
//   5. ž, last of all.
// Letters compare through their capitals: ſ = s, ı = i, final ς = σ.
// So a range whose upper bound is B + "ž" holds every value that begins with B
// (the only values beyond it are B followed by ž and more text).
// Upper/lower casing covers ASCII, Latin-1, Latin Extended-A, the Croatian
// digraph letters (Ǆ ǅ ǆ ...), Greek and Cyrillic; ß and other characters stay.
// Invalid UTF-8 bytes pass through casing unchanged.

#include <string>
#include <string_view>

std::string CroatianUpper(std::string_view utf8);
std::string CroatianLower(std::string_view utf8);
char32_t CroatianUpperChar(char32_t c);
char32_t CroatianLowerChar(char32_t c);

// Case-insensitive, in the order above; <0, 0, >0.
int CroatianCompareText(std::string_view a, std::string_view b);
// Case-sensitive: the order above, and between texts that differ only in case,
// at the first differing letter the lower-case letter comes first (a < A < b).
int CroatianCompareStr(std::string_view a, std::string_view b);

// A byte string whose plain byte order (memcmp, shorter first on a common
// prefix) equals CroatianCompareText's order; equal keys exactly for texts equal
// under CroatianCompareText. Three bytes per character, every byte 0x80..0xFF
// (never NUL); not text: store it as a blob or compare it bytewise. A byte
// below 0x80 (0x00) between the keys of several fields keeps a composite key
// in field-by-field order.
std::string CroatianSortKey(std::string_view utf8);

// The same for CroatianCompareStr: CroatianSortKey, a 0x00, then per character
// its case (0x00 lower or uncased, 0x01 upper) and its code point in three bytes.
std::string CroatianSortKeyStr(std::string_view utf8);
