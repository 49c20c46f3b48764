// The arithmetic of the four biorhythm cycles.
#include "ritmex/Cycles.h"

#include <cmath>

namespace ritmex {

// Turns a count of days into cycle days, levels, phases and compatibility percentages, using fixed
// tables and no stored state. CycleDay reduces the count first, and CycleLevel and PhaseCode work
// on that day. Compatibility instead takes the days between two births and looks each cycle up in
// its table.
const char* const kCycleNames[kCycleCount] = {"Physical", "Emotional", "Intellectual", "Intuitional"};

namespace {

// Last cycle day of phase codes 0 (the first day only) to 7; the last day of
// every cycle is phase 0 again.
struct PhaseBounds {
    // Entries rise and end at the period less 2, so physical day 21 is still code 7 and day 22 is
    // code 0 again.
    int lastDayOfCode[8];
};
constexpr PhaseBounds kPhaseBounds[kCycleCount] = {
    {{0, 3, 6, 9, 12, 15, 18, 21}},
    {{0, 5, 7, 12, 14, 19, 21, 26}},
    {{0, 6, 8, 14, 17, 23, 25, 31}},
    {{0, 7, 10, 17, 19, 26, 29, 36}},
};

constexpr int kPhaseStrings[8] = {4, 12, 6, 13, 5, 14, 7, 15};

constexpr int kPhysicalCompat[23] = {100, 91, 83, 74, 65, 57, 48, 39, 30, 22, 13, 4,
                                     4,   13, 22, 30, 39, 48, 57, 65, 74, 83, 91};
constexpr int kEmotionalCompat[28] = {100, 93, 86, 79, 71, 64, 57, 50, 43, 36, 29, 21, 14, 7,
                                      0,   7,  14, 21, 29, 36, 43, 50, 57, 64, 71, 79, 86, 93};
constexpr int kIntellectualCompat[33] = {100, 94, 88, 82, 76, 70, 64, 58, 52, 46, 39, 33, 27, 21, 15, 9, 3,
                                         3,   9,  15, 21, 27, 33, 39, 46, 52, 58, 64, 70, 76, 82, 88, 94};
constexpr int kIntuitionalCompat[38] = {100, 95, 90, 85, 80, 75, 70, 64, 59, 53, 48, 42, 37, 31, 26, 21, 15, 10, 5,
                                        0,   5,  10, 15, 21, 26, 31, 37, 42, 48, 53, 59, 64, 70, 75, 80, 85, 90, 95};
constexpr const int* kCompatTables[kCycleCount] = {
    kPhysicalCompat, kEmotionalCompat, kIntellectualCompat, kIntuitionalCompat};

}  // namespace

int CycleDay(long dayCount, int cycle)
{
    return int(dayCount % kCyclePeriods[cycle]);
}

int CycleLevel(long cycleDay, int period)
{
    // 3.14 rather than pi, and the whole half period, keep the levels the
    // program has always shown (98 on physical days 5 and 6, −99 on day 17).
    const int halfPeriod = period / 2;
    // Truncation keeps 100 out of reach: emotional day 7 gives 99.99997 and becomes 99.
    return int(std::trunc(100.0 * std::sin(double(cycleDay) * 3.14 / double(halfPeriod))));
}

std::array<int, kCycleCount> CycleLevels(long dayCount)
{
    std::array<int, kCycleCount> levels{};
    // The day must be reduced before the level is taken, as 3.14 and the halved period do not
    // repeat exactly: physical day 23 becomes day 0 and level 0, while an unreduced 23 would give
    // 27.
    for (int cycle = 0; cycle < kCycleCount; ++cycle)
        levels[cycle] = CycleLevel(CycleDay(dayCount, cycle), kCyclePeriods[cycle]);
    return levels;
}

int PhaseCode(int cycle, int cycleDay)
{
    const int period = kCyclePeriods[cycle];
    int day = cycleDay % period;
    if (day < 0) day += period;
    if (day == period - 1) return 0;
    // The first bound not below the day wins: physical day 5 passes 0 and 3, stops at 6 and yields
    // code 2.
    for (int code = 0; code < 8; ++code)
        if (day <= kPhaseBounds[cycle].lastDayOfCode[code]) return code;
    return 0;
}

int PhaseStringId(int phaseCode)
{
    return kPhaseStrings[phaseCode & 7];
}

int ClassifyPhase(int cycle, int cycleDay)
{
    return PhaseStringId(PhaseCode(cycle, cycleDay));
}

int CompatibilityPercent(int cycle, long daysApart)
{
    const int period = kCyclePeriods[cycle];
    long index = daysApart % period;
    // Brings a negative remainder into the table: −7 in the physical cycle becomes 16, which holds
    // 39, the same as index 7.
    if (index < 0) index += period;
    return kCompatTables[cycle][index];
}

std::array<int, kCycleCount> Compatibility(const BioDate& birth1, const BioDate& birth2)
{
    // The earlier birth goes first, so the order of the two persons does not matter. Births 30
    // days apart give 39, 86, 82 and 59.
    const bool firstEarlier = DateNotAfter(birth1, birth2);
    const long n = firstEarlier ? DaysBetween(birth1, birth2) : DaysBetween(birth2, birth1);
    std::array<int, kCycleCount> percents{};
    for (int cycle = 0; cycle < kCycleCount; ++cycle) percents[cycle] = CompatibilityPercent(cycle, n);
    return percents;
}

int CompatibilityBand(int percent)
{
    // Each limit belongs to the lower band: 10 gives 54, 11 gives 55, and 91 or more gives 58.
    if (percent <= 10) return 54;
    if (percent <= 30) return 55;
    if (percent <= 70) return 56;
    if (percent <= 90) return 57;
    return 58;
}

ReportValues ComputeReportCycles(const BioDate& birth, const BioDate& reportDate)
{
    ReportValues values;
    values.livedDays = DaysBetween(birth, reportDate);
    for (int cycle = 0; cycle < kCycleCount; ++cycle) values.cycleDays[cycle] = CycleDay(values.livedDays, cycle);
    return values;
}

}  // namespace ritmex
