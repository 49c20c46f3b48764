// The private-profile calls on IniFile (platform/base).

#include "platform/win/WinCore.h"

#include "platform/base/Errors.h"
#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"

#include <cstring>

namespace {

// Copies a list of names, each NUL-terminated, ended by a second NUL.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0) return 0;
    // One byte holds only a NUL, and the size - 2 arithmetic below needs at least two.
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    DWORD used = 0;
    for (const std::string& name : names) {
        // The 2 stands for the name's own NUL and the one that ends the list.
        if (used + name.size() + 2 > size) {
            // Cut short: what fits of the last name, then the two NULs.
            const DWORD room = size - used - 2;
            std::memcpy(buffer + used, name.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += DWORD(name.size() + 1);
    }
    // The result counts each name's NUL but not this last one: "ab" and "c" are stored in 6 bytes
    // and return 5. An empty list stores one NUL and returns 0.
    buffer[used] = '\0';
    return used;
}

// Strips blanks and tabs from the end only; null becomes an empty string.
std::string TrimmedDefault(LPCSTR value)
{
    std::string s = value ? value : "";
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

using namespace win;

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName)
{
    if (!buffer || size == 0 || !fileName) return 0;
    try {
        IniFile ini(fileName);
        // Tested before the key, so a null section lists the sections whatever key is given.
        if (!section) return CopyList(ini.ReadSections(), buffer, size);
        if (!key) return CopyList(ini.ReadSection(section), buffer, size);
        const std::string value =
            ini.ValueExists(section, key) ? ini.ReadString(section, key, "") : TrimmedDefault(defaultValue);
        // CopyOut takes an int, so the size is capped at its largest value rather than turning
        // negative.
        return DWORD(CopyOut(value, buffer, int(std::min<DWORD>(size, 0x7FFFFFFF))));
    } catch (const Exception&) {
        // A failure with the file answers the default, even if a list of names was asked for.
        return DWORD(CopyOut(TrimmedDefault(defaultValue), buffer, int(std::min<DWORD>(size, 0x7FFFFFFF))));
    }
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName)
{
    if (!section || !key || !fileName) return UINT(defaultValue);
    try {
        IniFile ini(fileName);
        if (!ini.ValueExists(section, key)) return UINT(defaultValue);
        const std::string value = ini.ReadString(section, key, "");
        std::size_t i = 0;
        bool negative = false;
        if (i < value.size() && value[i] == '-') {
            negative = true;
            ++i;
        }
        long long n = 0;
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
            n = n * 10 + (value[i] - '0');
            // Capping after each digit keeps n from overflowing however long the number is;
            // 99999999999 ends as 4294967295.
            if (n > 0xFFFFFFFFLL) n = 0xFFFFFFFFLL;
        }
        // Negative numbers wrap into the unsigned result: "-1" gives 4294967295, which a caller
        // reads back as -1 through an INT.
        return negative ? UINT(-n) : UINT(n);
    } catch (const Exception&) {
        return UINT(defaultValue);
    }
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName)
{
    if (!section || !fileName) return FALSE;
    try {
        IniFile ini(fileName);
        if (!key)
            ini.EraseSection(section);
        else if (!value)
            ini.DeleteKey(section, key);
        else
            ini.WriteString(section, key, value);
        return TRUE;
    } catch (const Exception&) {
        return FALSE;
    }
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName)
{
    if (!section || !fileName) return 0;
    try {
        IniFile ini(fileName);
        std::vector<std::string> lines;
        // Rebuilds each entry as key=value from the parsed file, so the spacing around '=' in the
        // file is not kept.
        for (const std::string& key : ini.ReadSection(section))
            lines.push_back(key + "=" + ini.ReadString(section, key, ""));
        return CopyList(lines, buffer, size);
    } catch (const Exception&) {
        // Leaves the caller an empty list instead of an untouched buffer.
        return CopyList({}, buffer, size);
    }
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size)
{
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, "WIN.INI");
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    const std::string dir = WindowsDirectory();
    // Too small a buffer is left unwritten and the needed size, NUL included, is returned: a 10
    // character path needs 11, so a size of 10 returns 11.
    if (!buffer || size <= dir.size()) return UINT(dir.size() + 1);
    return UINT(CopyOut(dir, buffer, int(size)));
}
