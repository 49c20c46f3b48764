// Character records, the engine's character codes, the character-class
// table and case conversion.
#pragma once

#include <cstdint>

// One character of a paragraph. The flags are bits 16-31 of the record's
// first 32-bit word (code in the low 16 bits), which is the stored form.
struct scCharRec {
    uint16_t character = 0;
    uint16_t flags = 0;
    int32_t value = 0;  // advance in twips; code 24: kern in 1/2048 em; code 23: fixed advance

    static constexpr uint16_t kDiscHyphen = 0x0001;     // bit 16
    static constexpr uint16_t kBit17 = 0x0002;          // bit 17
    static constexpr uint16_t kHyphKindMask = 0x001c;   // bits 18-20
    static constexpr uint16_t kWidthAdjusted = 0x0020;  // bit 21
    static constexpr uint16_t kInitialCap = 0x0040;     // bit 22
    static constexpr uint16_t kLineEnd = 0x0080;        // bit 23
    static constexpr uint16_t kHyphenMarks = 0x001d;    // bits 16, 18-20
    static constexpr uint16_t kAttrMask = 0xff00;       // bits 24-31

    int HyphKind() const { return (flags & kHyphKindMask) >> 2; }
    void SetHyphKind(int kind) { flags = static_cast<uint16_t>((flags & ~kHyphKindMask) | ((kind & 7) << 2)); }
    bool Has(uint16_t bit) const { return (flags & bit) != 0; }
    void Set(uint16_t bit) { flags |= bit; }
    void Clear(uint16_t bit) { flags &= static_cast<uint16_t>(~bit); }
    uint8_t AttrByte() const { return static_cast<uint8_t>(flags >> 8); }
    void SetAttrByte(uint8_t attr) { flags = static_cast<uint16_t>((flags & 0x00ff) | (attr << 8)); }
    bool HasHyphenMark() const { return (flags & kHyphenMarks) != 0; }
    // A newly stored character: all flags clear, a field keeps its attribute byte.
    void ClearStoredFlags() { flags = character == scFieldChar ? (flags & kAttrMask) : 0; }
    uint32_t StoredWord() const { return character | (static_cast<uint32_t>(flags) << 16); }
    void SetStoredWord(uint32_t word)
    {
        character = static_cast<uint16_t>(word);
        flags = static_cast<uint16_t>(word >> 16);
    }

    static constexpr uint16_t scFieldChar = 12;
};
static_assert(sizeof(scCharRec) == 8);

// Engine character codes.
enum : uint16_t {
    scEndStream = 0,  // end of paragraph (terminator)
    scMoveLeft = 1,   // keystrokes 1-4 move
    scMoveRight = 2,
    scMoveUp = 3,
    scMoveDown = 4,
    scParaSplit = 5,  // keystroke: break the paragraph
    scBackSpace = 6,
    scForwardDelete = 7,
    scTabSpace = 9,
    scHardReturn = 10,  // line break inside the paragraph
    scVertTab = 11,     // line end of break kind 2
    scField = 12,
    scFullMeasure = 15,
    scEndAppText = 18,
    scQuadCenter = 19,
    scQuadLeft = 20,
    scQuadRight = 21,
    scQuadJustify = 22,
    scFixAbsSpace = 23,  // fixed advance in value
    scRulePS = 24,       // kern by value (1/2048 em of the set size)
    scFillSpace = 25,
    scNoBreakHyph = 26,  // drawn as "-", advance 0
    scDiscHyphen = 27,   // keystroke only
    scFigureSpace = 28,
    scThinSpace = 29,
    scEnSpace = 30,
    scEmSpace = 31,
    scWordSpace = 32,
    scBreakingHyphen = 45,
    scNoBreakSpace = 160
};

// Character classes (codes below 256; codes from 256 up have no class).
enum : uint16_t {
    ccText = 0x01,
    ccWhite = 0x02,
    ccPunct = 0x04,
    ccDigit = 0x08,
    ccLetter = 0x10,
    ccAccent = 0x20,
    ccSymbol = 0x40,
    ccLower = 0x80,
    ccUpper = 0x100
};
extern const uint16_t scCharClass[256];

inline uint16_t CTClass(uint32_t code)
{
    return code < 256 ? scCharClass[code] : 0;
}
inline bool CTIsVisible(uint32_t code)
{
    return code >= 256 || (scCharClass[code] & 0x7c) != 0;
}
inline bool CTIsWhite(uint32_t code)
{
    return (CTClass(code) & ccWhite) != 0;
}
inline bool CTIsLetter(uint32_t code)
{
    return (CTClass(code) & ccLetter) != 0;
}
inline bool CTIsPunct(uint32_t code)
{
    return (CTClass(code) & ccPunct) != 0;
}
inline bool CTIsLower(uint32_t code)
{
    return (CTClass(code) & ccLower) != 0;
}
inline bool CTIsUpper(uint32_t code)
{
    return (CTClass(code) & ccUpper) != 0;
}
// word characters of the scans: digits and letters, and every code from 256 up
inline bool CTIsWordChar(uint32_t code)
{
    return code >= 256 || (scCharClass[code] & 0x18) != 0;
}
inline bool CTIsSpace(uint32_t code)
{
    return code < 256 && (scCharClass[code] & ccWhite) != 0;
}

// Stored records hold codes 0x80-0x9F as the code-page 1252 characters;
// in memory those characters have their Unicode values.
uint16_t CHFromStored(uint16_t code);
uint16_t CHToStored(uint16_t code);

uint16_t CHToUpper(uint16_t code);
uint16_t CHToLower(uint16_t code);

// Codes from 256 up that are ideographic: a line may break between any two
// of them. Every other code from 256 up is set like an ordinary character.
bool CTIsIdeographic(uint32_t code);
