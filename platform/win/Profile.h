#pragma once
// The private-profile calls, on IniFile (platform/base/IniFile.h): a bare
// file name lies in the Windows directory (platform/base/Paths.h), and every
// write goes to the file at once.

#include "platform/win/WinTypes.h"

// section NULL: all section names; key NULL: all key names of the section;
// each NUL-terminated, the list ended by a second NUL. The bytes copied
// without the last NUL; size - 1 (size - 2 for lists) when cut short.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName);
// The leading decimal digits of the value (after an optional '-'): 0 when it
// has none; the default when the key is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// key NULL deletes the section, value NULL deletes the key. FALSE when the
// file cannot be written.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);

// The same on WIN.INI of the Windows directory.
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

UINT GetWindowsDirectory(LPSTR buffer, UINT size);
