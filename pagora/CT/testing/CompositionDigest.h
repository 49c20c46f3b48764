// Everything a composition leaves behind in a flow, as one number or as
// text: every column's lines with all their fields, and every paragraph's
// character records, spec run and marks. Two compositions that differ in
// anything a user or a stored document could see give different digests.
#pragma once

#include <cstdint>
#include <ostream>

class scColumn;

namespace ct_testing {

// Writes the flow starting at first, one record a line (columns, lines,
// paragraphs, characters), specs named by their order of first use. A
// column's ink is asked for through SCColumnInkExtents, which refreshes it.
void WriteComposition(const scColumn* first, std::ostream& out);

// FNV-1a of what WriteComposition writes.
uint64_t CompositionDigest(const scColumn* first);

}  // namespace ct_testing
