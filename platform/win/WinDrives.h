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

// ---- media coming and going ----
//
// A medium is in a CD-ROM drive while the drive's mapped folder is a folder
// with something in it (a mount point of a mounted disc, a folder a test
// fills). A watcher polls the CD-ROM drives once a second while windows of
// ours exist and, when a medium comes or goes, sends WM_DEVICECHANGE to every
// top-level window: DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE with a
// DEV_BROADCAST_VOLUME (DBT_DEVTYP_VOLUME, DBTF_MEDIA, the drive's bit in
// dbcv_unitmask: bit 0 for A), valid while the message is handled.
constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000, DBT_DEVICEREMOVECOMPLETE = 0x8004;
constexpr DWORD DBT_DEVTYP_VOLUME = 0x00000002;
constexpr WORD DBTF_MEDIA = 0x0001;

struct DEV_BROADCAST_HDR {
    DWORD dbch_size;
    DWORD dbch_devicetype;
    DWORD dbch_reserved;
};
struct DEV_BROADCAST_VOLUME {
    DWORD dbcv_size;
    DWORD dbcv_devicetype;
    DWORD dbcv_reserved;
    DWORD dbcv_unitmask;
    WORD dbcv_flags;
};
using PDEV_BROADCAST_HDR = DEV_BROADCAST_HDR*;
using PDEV_BROADCAST_VOLUME = DEV_BROADCAST_VOLUME*;
