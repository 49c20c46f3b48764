// How spec entries change the engine's spec record (scSpecRecord,
// pagora/CT/SCSPECRC.h): each recognised tag names a field and a rule
// (direct, number, short, character, switch, style bits, spacing,
// alignment, paragraph flag bit, tab slot). Also the record's equality, the
// small-capital step and the tab-slot setters the record itself lacks.
#pragma once

#include "pagora/CT/SCSPECRC.h"
#include "pagora/Specmgr/SpecEntry.h"

// Applies one entry to the record by its tag's rule; any other tag changes nothing.
void ApplySpecEntry(scSpecRecord& record, const scSpecEntry& entry);

// Effective sizes: 70 % of the nominal ones (rounded half away from zero)
// with small capitals on, else equal to them.
void ApplySmallCaps(scSpecRecord& record);

// Equal in every field but the record size, "uniq", the font-key word, the
// effective sizes, "labs" and the bulleted-paragraph bit; two tab slots whose
// alignment is 0 are equal whatever else they hold. Font references are equal
// when they name the same text.
bool operator==(const scSpecRecord& a, const scSpecRecord& b);
inline bool operator!=(const scSpecRecord& a, const scSpecRecord& b)
{
    return !(a == b);
}

// One field of tab slot n (0 to 9; the caller guarantees it).
void SetTabPosition(scSpecRecord& record, int32_t position, int n);
void SetTabAlignment(scSpecRecord& record, uint32_t alignment, int n);
void SetTabLeader(scSpecRecord& record, uint16_t leader, int n);

// Half away from zero, for the size factors of the spec attributes.
int32_t RoundHalfAway(double value);
