// The spec services the composition engine calls while it breaks and draws lines, and the part of
// the engine's callback interface they serve (the tab lookup).
#include "pagora/Specmgr/SpecServices.h"

#include "pagora/CT/SCCHREC.h"

namespace {
// Answers the engine's questions about a type spec by resolving it into a fresh record on each
// call and reading the answer from there, with no caching. The tab callbacks lead through
// NextTabRecord to TSNextTab, which searches the explicit stops and otherwise falls back on a
// regular interval; this constant is that interval when slot 0 gives none.
constexpr int32_t kDefaultTabInterval = 720;
}

int32_t TSGetSpecRecord(const TypeSpec* spec, scSpecRecord& record)
{
    // Without a spec the record stays as the caller passed it, so the callers below then work with
    // a freshly constructed one.
    if (spec && *spec) spec->ptr()->GetSpecRecord(record, 0);
    return 0;
}

int32_t TSNextTab(TypeSpec spec, scTabStop& tab, int32_t x)
{
    scSpecRecord record;
    TSGetSpecRecord(&spec, record);
    const scTabStop* slots = record.fTabs;
    int leading = 0;
    while (leading < scSpecRecord::kTabStops && slots[leading].fAlignment != 0) ++leading;
    // With slot 0 alone in use there is nothing to search. A count of 0 still searches, so stops
    // from slot 1 on work even when slot 0 is empty.
    if (leading != 1) {
        for (int i = 1; i < scSpecRecord::kTabStops && slots[i].fAlignment != 0; ++i)
            if (slots[i].fPosition > x) {
                // The first match in slot order wins, which is the nearest stop only if the
                // positions ascend.
                tab = slots[i];
                return 0;
            }
    }
    const int32_t interval = slots[0].fPosition > 0 ? slots[0].fPosition : kDefaultTabInterval;
    tab = slots[0];
    // A position already on a multiple moves on to the next: with 720, both 720 and 1000 give
    // 1440. The leader and alignment stay those of slot 0.
    tab.fPosition = static_cast<int32_t>((static_cast<int64_t>(x) / interval + 1) * interval);
    return 0;
}

int32_t TSGetPointSize(int32_t, TypeSpec spec)
{
    scSpecRecord record;
    TSGetSpecRecord(&spec, record);
    // The nominal size, not the one reduced for small capitals.
    return record.fPointSize;
}

int32_t TSNoOp(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

uint16_t TSUpperCase(uint16_t character)
{
    return CHToUpper(character);
}

int32_t CBSpecServices::NextTabRecord(const TypeSpec& paraSpec, scTabRecord& tab, int32_t position)
{
    scTabStop stop;
    TSNextTab(paraSpec, stop, position);
    tab.fPosition = stop.fPosition;
    tab.fLeader = stop.fLeader;
    // A default stop copied from an empty slot 0 has alignment 0, which is passed on as 1.
    tab.fAlignment = stop.fAlignment ? static_cast<int32_t>(stop.fAlignment) : 1;
    tab.fFillMode = static_cast<int32_t>(stop.fFillMode);
    return 0;
}

int32_t CBSpecServices::SpecMgrNextTab(const TypeSpec& paraSpec, const TypeSpec&, scTabRecord& tab, int32_t position,
                                       int32_t, int32_t)
{
    return NextTabRecord(paraSpec, tab, position);
}

int32_t CBSpecServices::SpecMgrGetColumnSpec(const TypeSpec& spec, void*)
{
    return TSGetPointSize(0, spec);
}
