// The figures of an OpenType or TrueType font file that composing with its
// design widths needs, read straight from its tables: advances ('cmap',
// 'maxp', 'hhea', 'hmtx'), ascent and descent ('hhea', else 'OS/2'), the
// box ('head') and the kerning of pairs ('GPOS', else 'kern'), in units of
// 1/2048 em. Only the tables asked for are read, from the file mapped into
// memory; every offset is checked against the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ct_testing {

// The kerning of a pair of characters in 1/2048 em: what the advance of the
// left one changes by when the right one follows it.
struct FontKernPair {
    uint32_t left = 0, right = 0;
    int32_t amount = 0;
};

class FontFileMetrics {
public:
    explicit FontFileMetrics(const std::string& path);
    ~FontFileMetrics();
    FontFileMetrics(const FontFileMetrics&) = delete;
    FontFileMetrics& operator=(const FontFileMetrics&) = delete;

    // A font file whose tables hold all of the figures.
    bool IsOpen() const { return fUnitsPerEm != 0; }
    int32_t Advance(uint32_t code) const;  // -1 when the face has no glyph for the code
    int32_t Ascent() const { return Design(fAscender); }
    int32_t Descent() const { return Design(-fDescender); }  // positive
    // xMin, yMax, xMax, yMin
    void Box(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;

    // Every pair of `codes` that the face kerns, as a text shaper kerns Latin
    // text: the pair adjustments of the 'kern' feature in 'GPOS' (the Latin
    // script's default language system, else the default script's), else,
    // when that names no 'kern' feature, the horizontal pairs of the 'kern'
    // table. Pairs of 0 and characters the face lacks are left out.
    std::vector<FontKernPair> KernPairs(const std::vector<uint32_t>& codes) const;
    int32_t Kern(uint32_t left, uint32_t right) const;  // one pair, as KernPairs gives it

private:
    bool Read();
    const uint8_t* Table(uint32_t tag, size_t minimum, size_t& length) const;
    bool ChooseCharacterMap();
    uint32_t GlyphOf(uint32_t code) const;
    int32_t Design(long units) const;

    const uint8_t* fData = nullptr;  // the mapped file
    size_t fSize = 0;
    int fUnitsPerEm = 0;
    int fAscender = 0, fDescender = 0;
    int fBox[4] = {};  // xMin, yMin, xMax, yMax
    uint32_t fGlyphs = 0;
    const uint8_t* fMetrics = nullptr;  // 'hmtx'
    uint32_t fLongMetrics = 0;
    const uint8_t* fMap = nullptr;  // the chosen Unicode subtable of 'cmap'
    size_t fMapLength = 0;
};

// Design units of a face with unitsPerEm to the em in 1/2048 em, rounded half away from zero.
inline int32_t ToDesignUnits(long units, int unitsPerEm)
{
    const double scale = 2048.0 / unitsPerEm;
    return static_cast<int32_t>(units * scale + (units < 0 ? -0.5 : 0.5));
}

// The file fontconfig matches for a family ("" when it answers nothing).
std::string FontFileFromFontconfig(const char* family);

}  // namespace ct_testing
