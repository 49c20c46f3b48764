#pragma once
// The font measurements the composition engine asks for, in two unit
// systems: design units (the font made 2048 units high in MM_TEXT, so 2048
// is one em) and device units (twips, on a context mapped 1440 logical units
// to the inch). They are taken on the default printer, or the screen when
// there is none, through the program's drawing context (its face
// substitution: "UserSet" is the symbol face, a missing face the default one).
//
// A cache of 16 entries, each built for one font key: widths of codes 0-255
// and the kerning pairs (width mode 4 only) on both scales, ascent, descent
// and bounds. Codes from 256 up are measured from the face the first time
// they are asked for, a block of 256 codes at a time; only codes the face
// lacks take the fixed fractions of an em (half an em for the full-width
// punctuation of Shift-JIS row 1, else one em). With a width mode other than
// 4 every device width is the em and kerning is 0.
//
// A miss rebuilds the entry never built first, else the one built earliest.
// An entry whose build failed stays unbuilt, so the next look-up builds again.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/Specmgr/SpecServices.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"

using CBFontKey = scFontKey;
// Equal descriptions (face names as strings) and equal words.
bool SameFontKey(const CBFontKey& a, const CBFontKey& b);

class CBDrawDC;

class CBFontMetrics {
public:
    bool IsBuilt() const { return m_buildStamp != 0; }
    // Engine assertions on failure; the entry is then left unbuilt.
    void Build(const CBFontKey& key, CBDrawDC& dc);

    int16_t GetDesignWidth(uint16_t code);
    int32_t GetDeviceWidth(uint16_t code);
    int16_t GetKernPair(uint16_t first, uint16_t second) const;
    int32_t GetDeviceKernPair(uint16_t first, uint16_t second) const;

    uint32_t m_buildStamp = 0;
    CBFontKey m_key;
    int16_t m_designAscent = 0, m_designDescent = 0;
    int16_t m_designBounds[4] = {32767, 32767, -32768, -32768};  // left, top, right, bottom; y up
    int32_t m_deviceEm = 0, m_deviceAscent = 0, m_deviceDescent = 0;
    int32_t m_deviceBounds[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    int32_t m_nDesignWidths[256] = {};
    std::vector<KERNINGPAIR> m_DesignKernPairs;
    int32_t m_nDeviceWidths[256] = {};
    std::vector<KERNINGPAIR> m_DeviceKernPairs;
    LOGFONT m_LogFont;

private:
    struct Page {
        std::array<int32_t, 256> design{}, device{};
        std::array<bool, 256> present{};
    };
    const Page& PageOf(uint16_t code);
    std::map<uint8_t, Page> m_pages;  // codes from 256 up, by their high byte
};

struct PrinterFontEntry {
    std::string faceName;
    DWORD fontType = 0;
};

class CBFontCache {
public:
    static constexpr int kEntries = 16;
    static void Create();
    static void Destroy();
    static bool Exists();
    // The entry of the key, built when none matches (engine assertions on failure).
    static CBFontMetrics& Select(const CBFontKey& key);
    // The entries, for tests; the current one or none.
    static CBFontMetrics* Entries();
    static CBFontMetrics* Current();

    // The scalable font families of the default printer (the screen when
    // there is none), sorted by name, case-sensitively; equal names in
    // enumeration order.
    static void EnumPrinterFonts();
    // Empties the printer's font-family list (at exit).
    static void ClearPrinterFonts();
    static const std::vector<std::unique_ptr<PrinterFontEntry>>& PrinterFonts();

    // Where measuring contexts come from (tests replace it); null: the default printer, else the screen.
    using DCSource = std::function<HDC()>;
    static DCSource SetMeasuringDCSource(DCSource source);
};
