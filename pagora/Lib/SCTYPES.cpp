// Small value types of the engine: rectangles and points with their quadrant rules, the font
// descriptor, rounding, and the control-code maps.
#include "pagora/Lib/SCTYPES.h"

#include <cstring>

// Fails only when both coordinates are kInvalMP. With h = 100, (10, 20) becomes (20, 90), and
// TurnBack with the same h restores it.
void scMuPoint::TurnOneWay(int32_t h)
{
    scAssert(x != kInvalMP || y != kInvalMP);
    // Both results are computed before either member is overwritten, since each needs the old
    // values.
    int32_t nx = y, ny = h - x;
    x = nx, y = ny;
}

void scMuPoint::TurnBack(int32_t h)
{
    scAssert(x != kInvalMP || y != kInvalMP);
    int32_t nx = h - y, ny = x;
    x = nx, y = ny;
}

void scXRect::TurnOneWay(int32_t h)
{
    // The right edge gives the new top, which keeps top <= bottom: with h = 100, (10, 20, 30, 60)
    // becomes (20, 70, 60, 90).
    Set(y1, h - x2, y2, h - x1);
}

void scXRect::TurnBack(int32_t h)
{
    Set(h - y2, x1, h - y1, x2);
}

// Style bits combine: 3 gives weight 700 and italic 255.
scFontDesc::scFontDesc(const char* face, int32_t size, uint32_t styleBits, uint8_t charSet)
{
    fHeight = -size;
    fWeight = (styleBits & 2) ? 700 : 400;
    fItalic = (styleBits & 1) ? 255 : 0;
    fUnderline = (styleBits & 4) ? 255 : 0;
    fStrikeOut = (styleBits & 8) ? 255 : 0;
    fCharSet = charSet;
    fOutPrecision = 2;
    // Clears the default face name too. The zero tail ends a name cut at 31 characters and lets
    // operator==, which compares all 32 bytes, match equal names.
    std::memset(fFaceName, 0, sizeof fFaceName);
    if (face) std::strncpy(fFaceName, face, sizeof fFaceName - 1);
    // These faces override the caller's charSet; the match is exact and case-sensitive.
    if (!std::strcmp(fFaceName, "Symbol") || !std::strcmp(fFaceName, "Wingdings") ||
        !std::strcmp(fFaceName, "Monotype Sorts"))
        fCharSet = 2;
}

bool scFontDesc::operator==(const scFontDesc& o) const
{
    return fHeight == o.fHeight && fWidth == o.fWidth && fEscapement == o.fEscapement &&
           fOrientation == o.fOrientation && fWeight == o.fWeight && fItalic == o.fItalic &&
           fUnderline == o.fUnderline && fStrikeOut == o.fStrikeOut && fCharSet == o.fCharSet &&
           fOutPrecision == o.fOutPrecision && fClipPrecision == o.fClipPrecision && fQuality == o.fQuality &&
           fPitchAndFamily == o.fPitchAndFamily && std::memcmp(fFaceName, o.fFaceName, sizeof fFaceName) == 0;
}

namespace {
const uint8_t kTypedToKey[32] = {0, 1,  1,  3,  7,  29, 2,  27, 6,  9,  5,  11, 12, 5, 4, 15,
                                 3, 31, 18, 19, 28, 21, 22, 30, 24, 25, 26, 27, 1,  2, 3, 4};
const uint8_t kDrawn[32] = {32, 1,  2,  3,  4,  5,  6,  7,  32, 32, 32, 32, 12, 13, 14, 15,
                            16, 17, 32, 32, 32, 32, 32, 32, 32, 32, 45, 27, 32, 32, 32, 32};
}  // namespace

uint16_t CMTypedToKey(uint16_t code)
{
    // The table has one entry for each code below 32, so this test also keeps the index in range.
    return code < 32 ? kTypedToKey[code] : code;
}

uint16_t CMDrawnCode(uint16_t code)
{
    return code < 32 ? kDrawn[code] : code;
}

// Codes 0 and 5 give 1, like everything from 8 up.
int CMKeyAction(uint16_t code)
{
    if (code == 6 || code == 7) return -1;
    if (code >= 1 && code <= 4) return 0;
    return 1;
}
