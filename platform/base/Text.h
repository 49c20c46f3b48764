#pragma once
// String helpers with the names the programs use. Text is UTF-8 in memory;
// counts and positions of Copy, Pos and CharCount are characters (code
// points), as they were bytes of an 8-bit code page before.

#include <cstddef>
#include <string>
#include <string_view>

// --- UTF-8 -----------------------------------------------------------------
bool IsValidUtf8(std::string_view text);
// Decodes UTF-8; raises EConvertError naming the byte offset of the first
// invalid sequence (overlong forms, surrogates and values above U+10FFFF are invalid).
std::u32string Utf8ToUtf32(std::string_view utf8);
// Encodes code points; raises EConvertError for a surrogate or a value above U+10FFFF.
std::string Utf32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// Reads one character at pos and moves pos past it. For an invalid sequence it
// returns false, sets codePoint to the single byte at pos and moves pos by one.
bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint);
// Number of characters; every byte of an invalid sequence counts as one.
std::size_t CharCount(std::string_view utf8);
// UTF-16 code units (surrogate pairs beyond U+FFFF) and back; an invalid
// byte or a lone surrogate becomes U+FFFD, never a cut value.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// --- run-time library routines --------------------------------------------------
// Trim, TrimLeft, TrimRight remove blanks and control characters (codes 0..32).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Copy(text, index, count): count characters from the 1-based index; an index
// below 1 counts as 1, a range past the end is cut at the end.
std::string Copy(std::string_view text, int index, int count);
// Pos(sub, text): 1-based character position of the first occurrence, 0 when absent
// (also for an empty sub).
int Pos(std::string_view sub, std::string_view text);

std::string StringOfChar(char ch, int count);
std::string StringOfChar(char32_t ch, int count);

enum ReplaceFlags : unsigned { rfReplaceAll = 1u, rfIgnoreCase = 2u };
// Replaces the first (or with rfReplaceAll every) occurrence of oldPattern;
// rfIgnoreCase matches in Croatian case-insensitive terms.
std::string StringReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags = 0);

// UpperCase / LowerCase change only the letters a..z / A..Z.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// CompareStr: byte order; CompareText: byte order with a..z folded to A..Z.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// The "character table" forms: full casing and Croatian order (platform/base/Croatian.h).
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
int AnsiCompareText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
