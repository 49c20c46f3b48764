#pragma once
// GlobalMemoryStatus and GlobalMemoryStatusEx: the machine's memory and swap
// (/proc/meminfo). The page file of the original system is the swap here:
// the page-file figures are the swap's total and free bytes (0 without
// swap). Figures are in bytes; GlobalMemoryStatus caps them at the largest
// 32-bit value as on the original platform's 32-bit programs, so a ratio of
// the whole machine's memory is taken from GlobalMemoryStatusEx. Tests set
// the figures (wintest::SetMemoryStatus, WinTesting.h).

#include "platform/win/WinTypes.h"

struct MEMORYSTATUS {
    DWORD dwLength = sizeof(MEMORYSTATUS);
    DWORD dwMemoryLoad = 0;  // percent in use
    DWORD dwTotalPhys = 0;
    DWORD dwAvailPhys = 0;
    DWORD dwTotalPageFile = 0;
    DWORD dwAvailPageFile = 0;
    DWORD dwTotalVirtual = 0;
    DWORD dwAvailVirtual = 0;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

void GlobalMemoryStatus(LPMEMORYSTATUS status);

using DWORDLONG = unsigned long long;

struct MEMORYSTATUSEX {
    DWORD dwLength = sizeof(MEMORYSTATUSEX);
    DWORD dwMemoryLoad = 0;  // percent in use
    DWORDLONG ullTotalPhys = 0;
    DWORDLONG ullAvailPhys = 0;
    DWORDLONG ullTotalPageFile = 0;
    DWORDLONG ullAvailPageFile = 0;
    DWORDLONG ullTotalVirtual = 0;
    DWORDLONG ullAvailVirtual = 0;
    DWORDLONG ullAvailExtendedVirtual = 0;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;

// FALSE without a buffer.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);
