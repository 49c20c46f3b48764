// The drives of the machine as the programs see them: the drive letters that the path mapping
// knows, each root "X:\".
#include "platform/win/WinDrives.h"

#include "platform/base/Paths.h"

#include <cstring>
#include <string>

DWORD GetLogicalDriveStrings(DWORD size, LPSTR buffer)
{
    std::string all;
    for (char letter : DriveLetters()) {
        all += letter;
        all += ":\\";
        all += '\0';
    }
    if (!buffer || size < all.size() + 1) return DWORD(all.size() + 1);
    std::memcpy(buffer, all.data(), all.size());
    buffer[all.size()] = '\0';
    return DWORD(all.size());
}

UINT GetDriveType(LPCSTR root)
{
    if (!root || !*root) return DRIVE_NO_ROOT_DIR;
    const char letter = root[0];
    if (DriveLetters().find(char(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter)) == std::string::npos)
        return DRIVE_NO_ROOT_DIR;
    return IsCdromDrive(letter) ? DRIVE_CDROM : DRIVE_FIXED;
}
