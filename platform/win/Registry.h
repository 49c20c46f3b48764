#pragma once
// The registry: keys of values under two roots, kept in two files.
//
// Contract:
// - HKEY_CURRENT_USER is the per-user store: a file in the user's settings
//   folder ($DESK_USER_REGISTRY, else $XDG_CONFIG_HOME/desk/user.reg, else
//   ~/.config/desk/user.reg). Writes go to the file at once, atomically (a
//   temporary file beside it, synced, then renamed over it and the folder
//   synced); a failed write leaves the old file and answers ERROR_WRITE_FAULT.
// - HKEY_LOCAL_MACHINE is the program-wide store, read-only: the file
//   "machine.reg" in the program folder (platform/base/Paths.h). Creating a
//   key or writing a value there answers ERROR_ACCESS_DENIED.
// - Key paths and value names match without regard to ASCII case; a path is
//   the names joined with '\'. A key exists when the store names it (values
//   or a key below it); RegCreateKeyEx makes it in the per-user store.
// - Values are REG_SZ (text, UTF-8) or REG_DWORD. RegQueryValueEx copies the
//   data with its terminating zero for text; a buffer too small answers
//   ERROR_MORE_DATA with the size needed; no buffer tells the size only.
// - Every call reads the file afresh, so two processes see each other's
//   writes. A missing file is an empty store. A file that is there but cannot
//   be read is never replaced: every call on its root answers
//   ERROR_ACCESS_DENIED (no permission) or ERROR_REGISTRY_IO_FAILED (an I/O
//   error, a folder in its place) and the file stays as it is.
// - Lines of the file that are neither a key's header nor a value of a key
//   are skipped; the next write leaves them out.
//
// The files are in the format of the desktop's registry export:
//   [Software\Maker\Program\Preferences]
//   "Units"=dword:00000001
//   "StyleSet"="Daily News"

#include "platform/win/WinTypes.h"

#include <string>

struct RegistryKey;
using HKEY = RegistryKey*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

constexpr LONG ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_INVALID_HANDLE = 6,
               ERROR_WRITE_FAULT = 29, ERROR_INVALID_PARAMETER = 87, ERROR_MORE_DATA = 234,
               ERROR_REGISTRY_IO_FAILED = 1016;
constexpr DWORD REG_NONE = 0, REG_SZ = 1, REG_DWORD = 4;
constexpr REGSAM KEY_QUERY_VALUE = 0x0001, KEY_SET_VALUE = 0x0002, KEY_READ = 0x20019, KEY_WRITE = 0x20006,
                 KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0, REG_CREATED_NEW_KEY = 1, REG_OPENED_EXISTING_KEY = 2;

LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                       void* security, PHKEY result, LPDWORD disposition);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName);

// The two files (for tests and the program's preparer); empty: the default.
void SetRegistryFiles(const std::string& userFile, const std::string& machineFile);
std::string UserRegistryFile();
std::string MachineRegistryFile();
// Writes a text value into a store file directly (the preparer fills the
// program-wide store this way); false when the file cannot be read or written.
bool WriteRegistryFileValue(const std::string& file, const std::string& keyPath, const std::string& name,
                            const std::string& text);
