#pragma once
// Conversion between UTF-8 (the text in memory) and the 8-bit code pages of
// files made elsewhere: Windows 1250 (Central European), DOS 852 (Central
// European OEM) and Windows 1252 (Western).
//
// Decoding never fails: every byte has a character. The bytes that 1250 and
// 1252 leave undefined (1250: 81 83 88 90 98; 1252: 81 8D 8F 90 9D) decode to
// the C1 control character of the same number (U+0081 ...), and encode back to
// that byte, so any byte string survives FromCodePage followed by ToCodePage.
//
// Encoding a character that has no place in the code page:
//   ToCodePage          raises EConvertError naming the character and its position;
//   ToCodePageReplacing writes the letter without its mark when the code page has
//                       it (č -> c, Đ -> D, ő -> o), else the replacement byte ('?').
// Invalid UTF-8 always raises EConvertError.

#include <cstddef>
#include <string>
#include <string_view>

enum class CodePage { Cp1250, Cp852, Cp1252 };

std::string FromCodePage(std::string_view bytes, CodePage codePage);
std::string ToCodePage(std::string_view utf8, CodePage codePage);
std::string ToCodePageReplacing(std::string_view utf8, CodePage codePage, char replacement = '?',
                                std::size_t* replacedCount = nullptr);

// The character of one byte, and the byte of one character (false when it has none).
char32_t CodePageCharacter(unsigned char byte, CodePage codePage);
bool CodePageByte(char32_t character, CodePage codePage, unsigned char& byte);

const char* CodePageName(CodePage codePage);  // "1250", "852", "1252"
