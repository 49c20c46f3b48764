// Small value types of the engine: rectangles and points with their quadrant
// rules, the font descriptor, rounding, and the control-code maps.
#pragma once

#include <cmath>
#include <cstdint>

#include "pagora/Lib/SCSTATUS.h"

enum eCoordQuad : int32_t { eFirstQuad = 1, eSecondQuad = 2, eThirdQuad = 3, eFourthQuad = 4 };

constexpr int32_t kInvalMP = static_cast<int32_t>(0x80000001u);
constexpr int32_t kMaxCoord = 0x7fffffff;
constexpr int32_t kMinCoord = static_cast<int32_t>(0x80000000u);

// Conversions to twips round half away from zero.
inline int32_t scRound(double value)
{
    return static_cast<int32_t>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}
// Integer division rounded half away from zero.
inline int32_t scRoundDiv(int64_t numerator, int64_t denominator)
{
    return scRound(static_cast<double>(numerator) / static_cast<double>(denominator));
}

struct scMuPoint {
    int32_t x = 0;
    int32_t y = 0;
    void TurnOneWay(int32_t h);  // (x, y) -> (y, h - x)
    void TurnBack(int32_t h);    // (x, y) -> (h - y, x)
};

template <class C>
struct scRectOf {
    C x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // left, top, right, bottom

    static constexpr C kLargest = static_cast<C>(sizeof(C) == 2 ? 32767 : 2147483647);
    static constexpr C kSmallest = static_cast<C>(-kLargest - 1);

    void Set(C left, C top, C right, C bottom) { x1 = left, y1 = top, x2 = right, y2 = bottom; }
    void Invalidate() { x1 = kLargest, y1 = kLargest, x2 = kSmallest, y2 = kSmallest; }
    bool Valid(int quad = eFourthQuad) const
    {
        switch (quad) {
            case eFirstQuad: return x2 >= x1 && y2 <= y1;
            case eSecondQuad: return x2 <= x1 && y2 <= y1;
            case eThirdQuad: return x2 <= x1 && y2 >= y1;
            case eFourthQuad: return x2 >= x1 && y2 >= y1;
            default: return false;
        }
    }
    void FlipY() { y1 = static_cast<C>(-y1), y2 = static_cast<C>(-y2); }
    void Translate(C dx, C dy) { x1 += dx, x2 += dx, y1 += dy, y2 += dy; }
    // Grows this box to take in another valid box; an invalid box is replaced.
    void Union(const scRectOf& other)
    {
        if (!other.Valid()) return;
        if (!Valid()) {
            *this = other;
            return;
        }
        if (other.x1 < x1) x1 = other.x1;
        if (other.y1 < y1) y1 = other.y1;
        if (other.x2 > x2) x2 = other.x2;
        if (other.y2 > y2) y2 = other.y2;
    }
    bool operator==(const scRectOf&) const = default;
};

struct scXRect : scRectOf<int32_t> {
    scXRect() = default;
    scXRect(int32_t l, int32_t t, int32_t r, int32_t b) { Set(l, t, r, b); }
    void TurnOneWay(int32_t h);  // (l, t, r, b) -> (t, h - r, b, h - l)
    void TurnBack(int32_t h);    // (l, t, r, b) -> (h - b, l, h - t, r)
};
struct scHRect : scRectOf<int16_t> {};

// Font descriptor, laid out like the system's logical-font record.
struct scFontDesc {
    int32_t fHeight = 280;
    int32_t fWidth = 0;
    int32_t fEscapement = 0;
    int32_t fOrientation = 0;
    int32_t fWeight = 0;
    uint8_t fItalic = 0;
    uint8_t fUnderline = 0;
    uint8_t fStrikeOut = 0;
    uint8_t fCharSet = 0;
    uint8_t fOutPrecision = 2;
    uint8_t fClipPrecision = 0;
    uint8_t fQuality = 0;
    uint8_t fPitchAndFamily = 0;
    char fFaceName[32] = "Times New Roman";

    scFontDesc() = default;
    scFontDesc(const char* face, int32_t size, uint32_t styleBits, uint8_t charSet);
    bool operator==(const scFontDesc& other) const;
};

// Control-code maps for codes 0-31; every other value passes unchanged.
uint16_t CMTypedToKey(uint16_t code);  // a typed code to the engine's key code
uint16_t CMDrawnCode(uint16_t code);   // an engine code as the line drawer shows it
int CMKeyAction(uint16_t code);        // -1 deleting keys, 0 movement keys, 1 others
inline uint16_t CMAppToEngine(uint16_t code)
{
    return code;
}
