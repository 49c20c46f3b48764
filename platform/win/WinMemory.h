#pragma once
// GlobalMemoryStatus: the machine's memory and swap (/proc/meminfo). The
// page file of the original system is the swap here: dwTotalPageFile and
// dwAvailPageFile are the swap's total and free bytes (0 without swap).
// Figures are in bytes, capped at the largest 32-bit value as on the
// original platform's 32-bit programs. Tests set the figures
// (wintest::SetMemoryStatus, WinTesting.h).

#include "platform/win/WinTypes.h"

struct MEMORYSTATUS {
    DWORD dwLength = sizeof(MEMORYSTATUS);
    DWORD dwMemoryLoad = 0;   // percent in use
    DWORD dwTotalPhys = 0;
    DWORD dwAvailPhys = 0;
    DWORD dwTotalPageFile = 0;
    DWORD dwAvailPageFile = 0;
    DWORD dwTotalVirtual = 0;
    DWORD dwAvailVirtual = 0;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

void GlobalMemoryStatus(LPMEMORYSTATUS status);
