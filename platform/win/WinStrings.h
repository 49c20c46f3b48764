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
