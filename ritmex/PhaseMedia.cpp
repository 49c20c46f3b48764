// The picture and the sound that go with a cycle's phase in the biorhythm report.
#include "ritmex/PhaseMedia.h"

namespace ritmex {

// The phase code alone settles the bitmap for every code but 2 and 6, which also look at the
// cycle: cycle 2 with code 6 gives "IDB_ILOW".
std::string PictureForPhase(int cycle, int phaseCode)
{
    static const char* const veryHigh[4] = {"IDB_MUSCLE", "IDB_VIC", "IDB_IDEA", "IDB_HIGHEST"};
    static const char* const veryLow[4] = {"IDB_PLOW", "IDB_MAD", "IDB_ILOW", "IDB_LOWEST"};
    switch (phaseCode) {
        case 0: return "IDB_ZERO";
        case 1: return "IDB_ACTIVEU";
        // The mask keeps the index inside the four entries for any cycle value, so 5 reads entry
        // 1.
        case 2: return veryHigh[cycle & 3];
        case 3: return "IDB_ACTIVED";
        case 4: return "IDB_CRITICAL";
        case 5: return "IDB_PASSIVED";
        case 6: return veryLow[cycle & 3];
        // Code 7 ends here, and so does anything outside 0..7.
        default: return "IDB_PASSIVEU";
    }
}

std::string SoundForPhase(int phaseCode)
{
    switch (phaseCode) {
        case 0:
        case 4: return "IDW_ATTENTIO";
        case 2: return "IDW_GREAT";
        case 6: return "IDW_BAD";
        default: return {};
    }
}

}  // namespace ritmex
