#pragma once
// Good and bad days of a person: days when three or more cycles stand near
// their top, or when every cycle is at its low or crossing zero.

#include "ritmex/BioDate.h"
#include "ritmex/Cycles.h"

#include <vector>

namespace ritmex {

enum class DayKind { Good, Bad };

// Days scanned after the report date: five years of 365 days.
constexpr int kScanDays = 1825;

bool IsGoodLevels(const std::array<int, kCycleCount>& levels);
bool IsBadLevels(const std::array<int, kCycleCount>& levels);
bool IsGoodDay(const BioDate& birth, const BioDate& day);
bool IsBadDay(const BioDate& birth, const BioDate& day);

// Tests the n days after `start` (not `start` itself) and appends each day
// that passes to `list`. Returns the number listed, or −1 when memory ran out
// (the list is then left as far as it got).
int ScanDays(const BioDate& birth, const BioDate& start, int n, DayKind kind, std::vector<BioDate>& list);

}  // namespace ritmex
