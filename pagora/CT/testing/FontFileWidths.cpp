// A font file's design widths, ascent, descent, box and kerning pairs given to the test font, so
// that the engine composes with a real face's metrics.
#include "pagora/CT/testing/FontFileWidths.h"

#include <algorithm>

#include "pagora/CT/testing/FontFileMetrics.h"

namespace ct_testing {

bool LoadDesignWidths(const std::string& path, std::vector<uint8_t>& seen, FakeFont& font, bool kerning)
{
    const FontFileMetrics face(path);
    if (!face.IsOpen()) return false;
    for (uint32_t c = 32; c < 256; ++c) seen[c] = 1;
    const int32_t space = std::max<int32_t>(face.Advance(' '), 1);
    font.fDefaultWidth = space;
    for (uint32_t c = 32; c < 0x10000; ++c) {
        if (!seen[c] || (c >= 0xD800 && c <= 0xDFFF)) continue;
        const int32_t w = face.Advance(c);
        font.fWidths[static_cast<uint16_t>(c)] = w >= 0 ? w : space;
    }
    if (kerning) {
        std::vector<uint32_t> codes;
        for (uint32_t c = 32; c < 0x10000; ++c)
            if (seen[c] && (c < 0xD800 || c > 0xDFFF)) codes.push_back(c);
        for (const FontKernPair& pair : face.KernPairs(codes))
            font.fKerns[{static_cast<uint16_t>(pair.left), static_cast<uint16_t>(pair.right)}] = pair.amount;
        font.IndexLatinKerns();
    }
    font.fAscent = static_cast<int16_t>(face.Ascent());
    font.fDescent = static_cast<int16_t>(face.Descent());
    int32_t left, top, right, bottom;
    face.Box(left, top, right, bottom);
    font.fBox.Set(left, top, right, bottom);
    return true;
}
}  // namespace ct_testing
