#pragma once
// The arithmetic of the four biorhythm cycles: the day of a cycle, its level
// as a whole percentage, the phase of a cycle day, and the compatibility of
// two persons with its verbal bands.

#include "ritmex/BioDate.h"

#include <array>

namespace ritmex {

// Cycle indexes, the same everywhere in the program.
enum Cycle : int { kPhysical = 0, kEmotional = 1, kIntellectual = 2, kIntuitional = 3 };
constexpr int kCycleCount = 4;
constexpr int kCyclePeriods[kCycleCount] = {23, 28, 33, 38};
extern const char* const kCycleNames[kCycleCount];  // "Physical", ...

// n mod P of the cycle (C remainder, so a negative count stays negative).
int CycleDay(long dayCount, int cycle);
// 100 × sin(d × 3.14 / ⌊P / 2⌋), truncated toward zero: −99 .. 99.
int CycleLevel(long cycleDay, int period);
// The four levels of a day count, in cycle order.
std::array<int, kCycleCount> CycleLevels(long dayCount);

// Phase codes 0..7 (zero day, active increasing, very high, active
// decreasing, critical day, passive decreasing, very low, passive increasing).
int PhaseCode(int cycle, int cycleDay);
// The string id of a phase code: 4, 12, 6, 13, 5, 14, 7, 15.
int PhaseStringId(int phaseCode);
// The string id of a cycle day's phase.
int ClassifyPhase(int cycle, int cycleDay);

// Percentage of one cycle for two dates of birth n days apart.
int CompatibilityPercent(int cycle, long daysApart);
// The four percentages for two dates of birth (either order).
std::array<int, kCycleCount> Compatibility(const BioDate& birth1, const BioDate& birth2);
// String id 54 "Very low" .. 58 "Very high".
int CompatibilityBand(int percent);

// What the biorhythm report shows for one date of birth and report date.
struct ReportValues {
    long livedDays = 0;
    std::array<int, kCycleCount> cycleDays{};
};
ReportValues ComputeReportCycles(const BioDate& birth, const BioDate& reportDate);

}  // namespace ritmex
