// Character records, the engine's character codes, the character-class table and case conversion.
#include "pagora/CT/SCCHREC.h"

#include <initializer_list>

#include "platform/base/CodePage.h"

namespace {
// Derives a 256-entry class table at compile time and converts character codes with it. The
// constructor fills the table range by range, scCharClass exposes it as a plain array, and the
// case functions read its letter bits to decide whether a code shifts by 32. Codes that no range
// names, such as 12 or 127, keep class 0. The ideograph test and the two stored-code functions do
// not use the table: they go by code ranges and code page 1252.
struct ClassTable {
    uint16_t table[256] = {};
    constexpr void Set(int from, int to, uint16_t cls)
    {
        for (int c = from; c <= to; ++c) table[c] = cls;
    }
    constexpr ClassTable()
    {
        Set(18, 18, 0x0001);
        Set(26, 26, 0x0001);
        Set(160, 160, 0x0002);
        for (int c : {7, 9, 10, 11, 13}) Set(c, c, 0x0003);
        Set(19, 25, 0x0003);
        Set(27, 32, 0x0003);
        for (int c : {33, 34, 39, 44, 45, 46, 58, 59, 63}) Set(c, c, 0x0005);
        Set(48, 57, 0x0009);
        Set(96, 96, 0x0021);
        Set(161, 191, 0x0040);
        Set(215, 215, 0x0040);
        Set(247, 247, 0x0040);
        Set(35, 38, 0x0041);
        Set(40, 43, 0x0041);
        for (int c : {47, 60, 61, 62, 64, 123, 124, 125, 126}) Set(c, c, 0x0041);
        Set(91, 95, 0x0041);
        Set(223, 246, 0x0090);
        Set(248, 255, 0x0090);
        Set(97, 122, 0x0091);
        Set(192, 214, 0x0110);
        Set(216, 222, 0x0110);
        Set(65, 90, 0x0111);
    }
};
constexpr ClassTable kClasses;
}  // namespace

const uint16_t scCharClass[256] = {
#define C(i) kClasses.table[i]
#define R8(b) C(b), C(b + 1), C(b + 2), C(b + 3), C(b + 4), C(b + 5), C(b + 6), C(b + 7)
#define R64(b) R8(b), R8(b + 8), R8(b + 16), R8(b + 24), R8(b + 32), R8(b + 40), R8(b + 48), R8(b + 56)
    R64(0), R64(64), R64(128), R64(192)
#undef R64
#undef R8
#undef C
};

uint16_t CHToUpper(uint16_t code)
{
    if (code < 256 && code != 255 && (scCharClass[code] & ccLower)) return static_cast<uint16_t>(code - 32);
    return code;
}

uint16_t CHToLower(uint16_t code)
{
    // Codes 65-90 and 192-222 except 215 carry ccUpper, and their small letters lie 32 higher: 65
    // gives 97, 222 gives 254. Code 215 is classed as a symbol and stays as it is.
    if (code < 256 && code != 223 && (scCharClass[code] & ccUpper)) return static_cast<uint16_t>(code + 32);
    return code;
}

bool CTIsIdeographic(uint32_t code)
{
    return (code >= 0x2e80 && code <= 0x9fff)      // CJK radicals, kana, ideographs
           || (code >= 0xac00 && code <= 0xd7af)   // Hangul syllables
           || (code >= 0xf900 && code <= 0xfaff)   // compatibility ideographs
           || (code >= 0xff00 && code <= 0xffef);  // half- and full-width forms
}

uint16_t CHFromStored(uint16_t code)
{
    if (code >= 0x80 && code <= 0x9f)
        return static_cast<uint16_t>(CodePageCharacter(static_cast<unsigned char>(code), CodePage::Cp1252));
    return code;
}

uint16_t CHToStored(uint16_t code)
{
    unsigned char byte = 0;
    // A character changes only if its code-page byte falls in 0x80-0x9F, the one range
    // CHFromStored maps back: 0x20AC is stored as 0x80. Any other code from 256 up is stored as
    // its own 16-bit value.
    if (code >= 256 && CodePageByte(code, CodePage::Cp1252, byte) && byte >= 0x80 && byte <= 0x9f) return byte;
    return code;
}
