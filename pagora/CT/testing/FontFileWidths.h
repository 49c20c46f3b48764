// A font file's design widths, ascent, descent, box and kerning pairs given
// to the test font, so that the engine composes with a real face's metrics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pagora/CT/testing/FakeApp.h"

namespace ct_testing {

// The font's advances and box in units of 1/2048 em, as the engine's font
// callbacks answer them, and with `kerning` its kerning pairs among those
// characters (FontFileMetrics::KernPairs). `seen` (0x10000 entries) marks the
// characters of the text from U+0080 up; those from 32 to 255 are always
// asked for (and marked). A character the face lacks takes the space's
// advance. False when the file is no font whose tables hold the figures.
bool LoadDesignWidths(const std::string& path, std::vector<uint8_t>& seen, FakeFont& font, bool kerning = false);

}  // namespace ct_testing
