#pragma once
// The string routines of the Win32 API that programs call by name. Text is
// UTF-8; lengths are in bytes, and copies never cut a character in two.

#include "platform/win/WinTypes.h"

#include <cstdarg>

// printf formatting into a buffer of at most 1024 bytes, as wsprintf writes;
// the length written without the terminating NUL.
int wsprintf(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) __attribute__((format(printf, 2, 0)));

int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR to, LPCSTR from);
// Copies at most size - 1 bytes and the NUL.
LPSTR lstrcpyn(LPSTR to, LPCSTR from, int size);
LPSTR lstrcat(LPSTR to, LPCSTR from);
int lstrcmp(LPCSTR a, LPCSTR b);
// Without regard to case, in the Croatian order of letters.
int lstrcmpi(LPCSTR a, LPCSTR b);
// Upper and lower case in place (Croatian letters too); the text.
LPSTR CharUpper(LPSTR text);
LPSTR CharLower(LPSTR text);

// The CT_CTYPE1 classes of one character (a code point), as GetStringType
// gives them: letters and digits of every script, not only ASCII's; C1_DEFINED
// for every assigned code point.
constexpr WORD C1_UPPER = 0x0001, C1_LOWER = 0x0002, C1_DIGIT = 0x0004, C1_SPACE = 0x0008, C1_PUNCT = 0x0010,
               C1_CNTRL = 0x0020, C1_BLANK = 0x0040, C1_XDIGIT = 0x0080, C1_ALPHA = 0x0100, C1_DEFINED = 0x0200;
WORD CharType1(char32_t codePoint);
