#pragma once
// The drives of the machine as the programs see them: the drive letters that
// platform/base/Paths.h maps (C, the letters given folders, the CD-ROM
// drives), each root "X:\".

#include "platform/win/WinTypes.h"

constexpr UINT DRIVE_UNKNOWN = 0, DRIVE_NO_ROOT_DIR = 1, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3, DRIVE_REMOTE = 4,
               DRIVE_CDROM = 5, DRIVE_RAMDISK = 6;

// "C:\<0>D:\<0><0>" into the buffer; the length without the last zero, or
// the size needed when the buffer is too small.
DWORD GetLogicalDriveStrings(DWORD size, LPSTR buffer);
// DRIVE_CDROM for a CD-ROM drive, DRIVE_FIXED for another mapped drive,
// DRIVE_NO_ROOT_DIR for a letter the machine does not have.
UINT GetDriveType(LPCSTR root);
