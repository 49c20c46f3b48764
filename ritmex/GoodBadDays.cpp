// Good and bad days of a person: days when three or more cycles stand near their top, or when every
// cycle is at its low or crossing zero.
#include "ritmex/GoodBadDays.h"

#include <new>

namespace ritmex {

namespace {
bool atTop(int level)
{
    return level >= 97 && level <= 100;
}
bool atLow(int level)
{
    return level >= -100 && level <= -97;
}
bool nearZero(int level)
{
    return level >= -1 && level <= 1;
}
}  // namespace

bool IsGoodLevels(const std::array<int, kCycleCount>& levels)
{
    int count = 0;
    for (int level : levels) count += atTop(level) ? 1 : 0;
    return count >= 3;
}

bool IsBadLevels(const std::array<int, kCycleCount>& levels)
{
    if (atLow(levels[kPhysical]) && atLow(levels[kEmotional])) return true;
    int count = 0;
    for (int level : levels) count += (atLow(level) || nearZero(level)) ? 1 : 0;
    return count == kCycleCount;
}

bool IsGoodDay(const BioDate& birth, const BioDate& day)
{
    return IsGoodLevels(CycleLevels(DaysBetween(birth, day)));
}

bool IsBadDay(const BioDate& birth, const BioDate& day)
{
    return IsBadLevels(CycleLevels(DaysBetween(birth, day)));
}

int ScanDays(const BioDate& birth, const BioDate& start, int n, DayKind kind, std::vector<BioDate>& list)
{
    BioDate day = start;
    int listed = 0;
    for (int i = 0; i < n; ++i) {
        day = NextDay(day);
        const bool passes = kind == DayKind::Good ? IsGoodDay(birth, day) : IsBadDay(birth, day);
        if (!passes) continue;
        try {
            list.push_back(day);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        ++listed;
    }
    return listed;
}

}  // namespace ritmex
