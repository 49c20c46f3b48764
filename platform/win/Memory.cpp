#include "platform/win/WinMemory.h"

#include "platform/win/WinTesting.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::optional<MEMORYSTATUS>& TestFigures()
{
    static std::optional<MEMORYSTATUS> figures;
    return figures;
}

DWORD Capped(unsigned long long kilobytes)
{
    return DWORD(std::min<unsigned long long>(kilobytes * 1024ull, 0xFFFFFFFFull));
}

}  // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS status)
{
    if (!status)
        return;
    if (TestFigures()) {
        *status = *TestFigures();
        return;
    }
    unsigned long long total = 0, available = 0, swapTotal = 0, swapFree = 0;
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        unsigned long long value = 0;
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
    *status = MEMORYSTATUS{};
    status->dwTotalPhys = Capped(total);
    status->dwAvailPhys = Capped(available);
    status->dwTotalPageFile = Capped(swapTotal);
    status->dwAvailPageFile = Capped(swapFree);
    status->dwTotalVirtual = 0xFFFFFFFFu;
    status->dwAvailVirtual = 0xFFFFFFFFu;
    status->dwMemoryLoad = total ? DWORD(100 - available * 100 / total) : 0;
}

namespace wintest {
void SetMemoryStatus(const MEMORYSTATUS* figures)
{
    if (figures)
        TestFigures() = *figures;
    else
        TestFigures().reset();
}
}  // namespace wintest
