// The machine's memory and swap as the programs ask for them (/proc/meminfo).
#include "platform/win/WinMemory.h"

#include "platform/win/WinTesting.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Empty means the machine's own figures are used; a value set here replaces them for both status
// calls until it is reset.
std::optional<MEMORYSTATUSEX>& TestFigures()
{
    static std::optional<MEMORYSTATUSEX> figures;
    return figures;
}

// Clamps where a plain cast would drop the high bits: 6 GB is 0x180000000, which a cast would turn
// into 0x80000000 (2 GB), while this gives 0xFFFFFFFF.
DWORD Capped(DWORDLONG bytes)
{
    return DWORD(std::min<DWORDLONG>(bytes, 0xFFFFFFFFull));
}

// If the file can't be opened, the first getline fails and the four counters stay 0.
MEMORYSTATUSEX MachineFigures()
{
    unsigned long long total = 0, available = 0, swapTotal = 0, swapFree = 0;  // kilobytes
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        unsigned long long value = 0;
        // Reads the name with its colon and then the number; the unit after it stays unread.
        fields >> name >> value;
        if (name == "MemTotal:")
            total = value;
        else if (name == "MemAvailable:")
            available = value;
        else if (name == "SwapTotal:")
            swapTotal = value;
        else if (name == "SwapFree:")
            swapFree = value;
    }
    MEMORYSTATUSEX status{};
    status.ullTotalPhys = total * 1024ull;
    status.ullAvailPhys = available * 1024ull;
    status.ullTotalPageFile = swapTotal * 1024ull;
    status.ullAvailPageFile = swapFree * 1024ull;
    status.ullTotalVirtual = 0xFFFFFFFFull;
    status.ullAvailVirtual = 0xFFFFFFFFull;
    // With total 16000 and available 4000 the load is 100 - 25 = 75. The test on total keeps a
    // failed read from dividing by zero.
    status.dwMemoryLoad = total ? DWORD(100 - available * 100 / total) : 0;
    return status;
}

}  // namespace

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status)
{
    if (!status) return FALSE;
    *status = TestFigures() ? *TestFigures() : MachineFigures();
    return TRUE;
}

void GlobalMemoryStatus(LPMEMORYSTATUS status)
{
    if (!status) return;
    MEMORYSTATUSEX whole{};
    // Going through the wide call makes the test figures apply here too.
    GlobalMemoryStatusEx(&whole);
    *status = MEMORYSTATUS{};
    status->dwMemoryLoad = whole.dwMemoryLoad;
    status->dwTotalPhys = Capped(whole.ullTotalPhys);
    status->dwAvailPhys = Capped(whole.ullAvailPhys);
    status->dwTotalPageFile = Capped(whole.ullTotalPageFile);
    status->dwAvailPageFile = Capped(whole.ullAvailPageFile);
    status->dwTotalVirtual = Capped(whole.ullTotalVirtual);
    status->dwAvailVirtual = Capped(whole.ullAvailVirtual);
}

namespace wintest {
void SetMemoryStatus(const MEMORYSTATUS* figures)
{
    if (!figures) {
        TestFigures().reset();
        return;
    }
    // Each 32-bit figure widens without loss, so GlobalMemoryStatus gives back exactly what was
    // set.
    MEMORYSTATUSEX whole{};
    whole.dwMemoryLoad = figures->dwMemoryLoad;
    whole.ullTotalPhys = figures->dwTotalPhys;
    whole.ullAvailPhys = figures->dwAvailPhys;
    whole.ullTotalPageFile = figures->dwTotalPageFile;
    whole.ullAvailPageFile = figures->dwAvailPageFile;
    whole.ullTotalVirtual = figures->dwTotalVirtual;
    whole.ullAvailVirtual = figures->dwAvailVirtual;
    TestFigures() = whole;
}

// Sizes of 4 GB and more can be set here; GlobalMemoryStatus then reports them capped. Null goes
// back to the machine's figures.
void SetMemoryStatusEx(const MEMORYSTATUSEX* figures)
{
    if (figures)
        TestFigures() = *figures;
    else
        TestFigures().reset();
}
}  // namespace wintest
