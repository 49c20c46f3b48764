// How many columns of one size a story needs at most, counted from its
// paragraphs as they are measured, whatever the font: a flow made that long
// holds the story, composed justified without hyphenation in a spec without
// indents, initials or keep rules (the compose benchmark's), without the
// story ever overflowing it. The reasoning is beside the counting, in
// ColumnEstimate.cpp.
#pragma once

#include <cstdint>

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSPECRC.h"

namespace ct_testing {

class ColumnEstimate {
public:
    ColumnEstimate(const scSpecRecord& spec, int32_t width, int32_t depth);
    void Add(const scContUnit& para);  // measured: its records hold its advances
    int Columns() const;

private:
    static constexpr int kClasses = 32;
    int64_t NonLastLines(int64_t total, int64_t wideSum, int64_t wide, const int64_t* classes) const;

    int64_t fMeasure;
    int32_t fWordSpace;  // what the line breaker gives every word space
    int64_t fPerColumn = 1;
    int64_t fParagraphUnits = 0;
    uint64_t fClassScale = 0;
    int64_t fUnits = 0;
};

}  // namespace ct_testing
