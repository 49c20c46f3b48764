// The font measurements the composition engine asks for, in two unit systems.
#include "pagora/text/FontCache.h"
#include "pagora/text/TextServices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pagora/Lib/SCSTATUS.h"
#include "pagora/art/DrawDC.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Printing.h"

namespace {

// Measures fonts for the composition engine and keeps the results in a fixed table of entries,
// held with the rest of the shared state in one static CacheState. The CBTextServices getters hand
// their key to Select, which answers the current entry, another match or a freshly built one, and
// then read their numbers from it. Create has to run before the first Select, which asserts that
// the table exists. Build measures the low codes at once, while PageOf adds blocks of higher codes
// when a width is asked for. An entry reference holds one font only until a later miss rebuilds
// that entry or the table is replaced.
constexpr const char* kSource = "fntcache";
constexpr int32_t kDesignEm = 2048;

struct CacheState {
    std::unique_ptr<CBFontMetrics[]> entries;
    // Points into entries or is null, so whatever replaces or frees the table must clear it too.
    CBFontMetrics* current = nullptr;
    // Starts at 1 because a stamp of 0 marks an entry as unbuilt.
    uint32_t buildCounter = 1;
    CBFontCache::DCSource source;
    std::vector<std::unique_ptr<PrinterFontEntry>> printerFonts;
};

CacheState& State()
{
    static CacheState state;
    return state;
}

// The line is a fixed number chosen by the caller, reported together with kSource; it does not
// follow the position of the call in the code.
void Check(bool condition, const char* text, int line)
{
    if (!condition) SCAssertFailed(text, kSource, line);
}

// The default printer's context, else the screen's, behind the program's
// drawing context; given back when the measuring ends.
class MeasuringContext {
public:
    MeasuringContext()
    {
        // A replaced source hands its context over: the destructor deletes the handle, so the
        // source must give a new one on every call.
        if (State().source) {
            fHandle = State().source();
        } else {
            if (!DefaultPrinterName().empty()) fHandle = CreatePrinterDC(PrinterChoice{});
            // Also reached when a default printer is named but its context cannot be created.
            if (!fHandle) fHandle = CreateCompatibleDC(nullptr);
        }
        Check(fHandle != nullptr, "cdc != 0", 120);
        fDC.Attach(fHandle);
        fDraw = std::make_unique<CBDrawDC>(&fDC);
    }
    ~MeasuringContext()
    {
        // The drawing context holds a pointer to fDC, so it goes first. Detach then takes the
        // handle out of fDC, leaving DeleteDC as the one place that frees it.
        fDraw.reset();
        fDC.Detach();
        DeleteDC(fHandle);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    CBDrawDC& Draw() { return *fDraw; }

private:
    HDC fHandle = nullptr;
    CDC fDC;
    std::unique_ptr<CBDrawDC> fDraw;
};

// Orders by first code, then second. FindPair relies on this order to stop early.
bool PairLess(const KERNINGPAIR& a, const KERNINGPAIR& b)
{
    return a.wFirst != b.wFirst ? a.wFirst < b.wFirst : a.wSecond < b.wSecond;
}

int32_t FindPair(const std::vector<KERNINGPAIR>& pairs, uint16_t first, uint16_t second)
{
    for (const KERNINGPAIR& p : pairs) {
        // The list is sorted, so a larger first code means the pair is absent. With pairs (65,84),
        // (65,86), (70,44), a search for (66,86) ends at the third pair with 0.
        if (p.wFirst > first) return 0;
        if (p.wFirst == first && p.wSecond == second) return p.iKernAmount;
    }
    return 0;
}

std::vector<KERNINGPAIR> KerningPairsOf(HDC dc, int line)
{
    // The call without a buffer only returns the number of pairs; the second call fills them in,
    // and the resize keeps just as many as were really copied.
    std::vector<KERNINGPAIR> pairs(GetKerningPairs(dc, 0, nullptr));
    if (!pairs.empty()) {
        pairs.resize(GetKerningPairs(dc, static_cast<DWORD>(pairs.size()), pairs.data()));
        Check(!pairs.empty(), "m_DeviceKernPairs != 0", line);
        std::sort(pairs.begin(), pairs.end(), PairLess);
    }
    return pairs;
}

// The device frame: one logical unit is one twip.
void MapTwips(CBDrawDC& dc)
{
    // The mode must be set before the extents, because GDI ignores extent calls in fixed modes
    // such as MM_TEXT.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    // 1440 logical units span one inch of device pixels. At 600 pixels to the inch, a height of
    // 240 twips (12 points) covers 240 * 600 / 1440 = 100 pixels.
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetWindowOrg(0, 0);
}

LOGFONT DesignFont(const LOGFONT& font)
{
    LOGFONT design = font;
    // A negative height asks for the em height, not the cell height with its internal leading;
    // width 0 keeps the face's natural proportions.
    design.lfHeight = -kDesignEm;
    design.lfWidth = 0;
    return design;
}

bool IsHalfEmDesign(uint16_t code)
{
    return code >= 0x8141 && code <= 0x8147;
}

// Covers more codes than the design list: a missing 0x815B is half an em wide on the device scale
// but a full em in design units.
bool IsHalfEmDevice(uint16_t code)
{
    return (code >= 0x8141 && code <= 0x8149) || code == 0x815B || (code >= 0x8165 && code <= 0x817A);
}

}  // namespace

bool SameFontKey(const CBFontKey& a, const CBFontKey& b)
{
    return a.fDesc == b.fDesc && a.fDeviceMetrics == b.fDeviceMetrics && a.fRenderMode == b.fRenderMode &&
           a.fExtra == b.fExtra;
}

void CBFontMetrics::Build(const CBFontKey& key, CBDrawDC& dc)
{
    // Unbuilt from here until the last statement, so a failure on the way cannot leave a
    // half-measured entry that looks usable. The pages go as well, since they belong to the
    // previous key.
    m_buildStamp = 0;
    m_DesignKernPairs.clear();
    m_DeviceKernPairs.clear();
    m_pages.clear();
    m_key = key;
    const scFontDesc& d = key.fDesc;
    // The values follow the field order of LOGFONT. Character set, precisions and quality are
    // constants, so they are the same for every key.
    m_LogFont = LOGFONT{d.fHeight,
                        d.fWidth,
                        d.fEscapement,
                        d.fOrientation,
                        d.fWeight,
                        d.fItalic,
                        d.fUnderline,
                        d.fStrikeOut,
                        1,
                        0,
                        0,
                        1,
                        d.fPitchAndFamily,
                        {}};
    // The name may fill its array without a terminator, hence strnlen. The copy stops one byte
    // short of lfFaceName, whose zeroed last byte then ends the string; a longer name is cut.
    const size_t face = strnlen(d.fFaceName, sizeof d.fFaceName);
    std::memcpy(m_LogFont.lfFaceName, d.fFaceName, std::min(face, sizeof m_LogFont.lfFaceName - 1));
    // In other modes both pair lists stay empty, and every kerning look-up gives 0.
    const bool kerning = key.fRenderMode == 4;

    // device metrics, in twips
    if (const int saved = dc.SaveDC()) {
        MapTwips(dc);
        CFont font;
        Check(font.CreateFontIndirect(&m_LogFont), "devFont.CreateFontIndirect( &m_LogFont )", 229);
        CFont* original = dc.SelectFont(&font);
        TEXTMETRIC tm;
        Check(dc.GetTextMetrics(&tm), "cdc->GetTextMetrics( &textMetric )", 233);
        // The em comes from the requested height whatever its sign: -240 and 240 both give 240
        // twips.
        m_deviceEm = std::abs(m_LogFont.lfHeight);
        m_deviceAscent = tm.tmAscent;
        m_deviceDescent = tm.tmDescent;
        // Left, top, right, bottom with y upwards, so the descent is negated: ascent 200 and
        // descent 50 give a top of 200 and a bottom of -50.
        const int32_t device[4] = {0, tm.tmAscent, tm.tmMaxCharWidth, -tm.tmDescent};
        std::copy(device, device + 4, m_deviceBounds);
        Check(GetCharWidth32(dc.GetSafeHdc(), 0, 255, m_nDeviceWidths),
              "cdc->GetCharWidth( 0, 255, m_nDeviceWidths )",
              240);
        if (kerning) m_DeviceKernPairs = KerningPairsOf(dc.GetSafeHdc(), 246);
        // The old font goes back in before the local one is destroyed, as GDI does not delete a
        // font that is still selected.
        dc.SelectFont(original);
        dc.RestoreDC(saved);
    }

    // design metrics, 2048 units to the em
    const int saved = dc.SaveDC();
    // One logical unit is one pixel here, so a font 2048 units high yields widths directly in
    // 1/2048 em, whatever the device resolution.
    dc.SetMapMode(MM_TEXT);
    const LOGFONT designFont = DesignFont(m_LogFont);
    CFont font;
    Check(font.CreateFontIndirect(&designFont), "desFont.CreateFontIndirect( &logDesFont )", 262);
    CFont* original = dc.SelectFont(&font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    m_designAscent = static_cast<int16_t>(tm.tmAscent);
    m_designDescent = static_cast<int16_t>(tm.tmDescent);
    const int16_t design[4] = {0,
                               static_cast<int16_t>(tm.tmAscent),
                               static_cast<int16_t>(tm.tmMaxCharWidth),
                               static_cast<int16_t>(-tm.tmDescent)};
    std::copy(design, design + 4, m_designBounds);
    Check(
        GetCharWidth32(dc.GetSafeHdc(), 0, 255, m_nDesignWidths), "cdc->GetCharWidth( 0, 255, m_nDesignWidths )", 272);
    if (kerning) m_DesignKernPairs = KerningPairsOf(dc.GetSafeHdc(), 278);
    dc.SelectFont(original);
    if (saved) dc.RestoreDC(saved);

    m_buildStamp = State().buildCounter++;  // built only once everything was measured
}

const CBFontMetrics::Page& CBFontMetrics::PageOf(uint16_t code)
{
    // The high byte picks the page and the low byte the slot: 0x8145 is slot 0x45 of page 0x81.
    const auto high = static_cast<uint8_t>(code >> 8);
    auto found = m_pages.find(high);
    if (found != m_pages.end()) return found->second;
    Page page;
    // Build's context is long closed when a page is first needed, so the page opens its own.
    MeasuringContext context;
    CBDrawDC& dc = context.Draw();
    WCHAR codes[256];
    for (int i = 0; i < 256; ++i) codes[i] = static_cast<WCHAR>((high << 8) | i);
    const UINT first = static_cast<UINT>(high) << 8;
    // Serves both scales. Presence is marked in the device pass only, because it depends on the
    // face and not on the size.
    const auto measure = [&](const LOGFONT& logFont, std::array<int32_t, 256>& widths, bool mark) {
        CFont font;
        Check(font.CreateFontIndirect(&logFont), "pageFont.CreateFontIndirect( &logFont )", 300);
        CFont* original = dc.SelectFont(&font);
        GetCharWidth32(dc.GetSafeHdc(), first, first + 255, widths.data());
        if (mark) {
            WORD glyphs[256];
            GetGlyphIndicesW(dc.GetSafeHdc(), codes, 256, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
            // Surrogate halves count as missing because they are not characters by themselves;
            // they take the fixed em widths.
            for (int i = 0; i < 256; ++i)
                page.present[static_cast<size_t>(i)] = glyphs[i] != 0xFFFF && (codes[i] < 0xD800 || codes[i] > 0xDFFF);
        }
        dc.SelectFont(original);
    };
    int saved = dc.SaveDC();
    MapTwips(dc);
    measure(m_LogFont, page.device, true);
    dc.RestoreDC(saved);
    saved = dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    measure(DesignFont(m_LogFont), page.design, false);
    dc.RestoreDC(saved);
    // Map nodes do not move when others are added, so the reference stays good until Build clears
    // the pages.
    return m_pages.emplace(high, page).first->second;
}

int16_t CBFontMetrics::GetDesignWidth(uint16_t code)
{
    if (code < 256) return static_cast<int16_t>(m_nDesignWidths[code]);
    const Page& page = PageOf(code);
    if (page.present[code & 0xff]) return static_cast<int16_t>(page.design[code & 0xff]);
    // For a code the face lacks, 0x8141 gives 1024 and 0x8148 gives 2048.
    return IsHalfEmDesign(code) ? kDesignEm / 2 : kDesignEm;
}

int32_t CBFontMetrics::GetDeviceWidth(uint16_t code)
{
    // Answered before any page look-up, so these modes never open a measuring context here.
    if (m_key.fRenderMode != 4) return m_deviceEm;
    if (code < 256) return m_nDeviceWidths[code];
    const Page& page = PageOf(code);
    if (page.present[code & 0xff]) return page.device[code & 0xff];
    return IsHalfEmDevice(code) ? m_deviceEm / 2 : m_deviceEm;
}

int16_t CBFontMetrics::GetKernPair(uint16_t first, uint16_t second) const
{
    return static_cast<int16_t>(FindPair(m_DesignKernPairs, first, second));
}

int32_t CBFontMetrics::GetDeviceKernPair(uint16_t first, uint16_t second) const
{
    return FindPair(m_DeviceKernPairs, first, second);
}

void CBFontCache::Create()
{
    State().entries.reset(new CBFontMetrics[kEntries]);
    State().current = nullptr;
}

void CBFontCache::Destroy()
{
    State().entries.reset();
    State().current = nullptr;
}

bool CBFontCache::Exists()
{
    return State().entries != nullptr;
}

CBFontMetrics* CBFontCache::Entries()
{
    return State().entries.get();
}

CBFontMetrics* CBFontCache::Current()
{
    return State().current;
}

CBFontMetrics& CBFontCache::Select(const CBFontKey& key)
{
    CacheState& s = State();
    if (s.current && SameFontKey(s.current->m_key, key)) return *s.current;
    // Cleared before anything can fail, so an error below does not leave current on an entry whose
    // key Build has already overwritten.
    s.current = nullptr;
    Check(s.entries != nullptr, "m_TheFontMetric != 0", 402);
    // The stamp is tested too, because a failed build leaves its key in the entry and would
    // otherwise match.
    for (int i = 0; i < kEntries; ++i)
        if (s.entries[i].IsBuilt() && SameFontKey(s.entries[i].m_key, key)) return *(s.current = &s.entries[i]);
    MeasuringContext context;
    // the first entry never built, else the one built earliest (the first among equals)
    CBFontMetrics* chosen = nullptr;
    for (int i = 0; i < kEntries && !chosen; ++i)
        if (!s.entries[i].IsBuilt()) chosen = &s.entries[i];
    for (int i = 0; i < kEntries && !chosen; ++i) chosen = &s.entries[i];
    // Stamps 17, 2, 3 choose the second entry. A hit does not renew the stamp, so the age counts
    // from the build and not from the last use.
    for (int i = 0; i < kEntries; ++i)
        if (chosen->IsBuilt() && s.entries[i].m_buildStamp < chosen->m_buildStamp) chosen = &s.entries[i];
    try {
        chosen->Build(key, context.Draw());
    } catch (...) {
        chosen->m_buildStamp = 0;  // unbuilt: the next look-up builds again
        throw;
    }
    return *(s.current = chosen);
}

CBFontCache::DCSource CBFontCache::SetMeasuringDCSource(DCSource source)
{
    // The former source is returned so that the caller can put it back.
    return std::exchange(State().source, std::move(source));
}

namespace {

int AddPrinterFontFamily(const LOGFONT* logFont, const TEXTMETRIC*, DWORD fontType, LPARAM data)
{
    // Returning 1 continues the enumeration, so other font types are passed over without ending
    // it.
    if (!(fontType & TRUETYPE_FONTTYPE)) return 1;
    auto& fonts = *reinterpret_cast<std::vector<std::unique_ptr<PrinterFontEntry>>*>(data);
    auto entry = std::make_unique<PrinterFontEntry>(PrinterFontEntry{logFont->lfFaceName, fontType});
    // upper_bound lands behind equal names, which keeps them in the order they arrived.
    auto at = std::upper_bound(fonts.begin(),
                               fonts.end(),
                               entry->faceName,
                               [](const std::string& name, const std::unique_ptr<PrinterFontEntry>& e) {
                                   return std::strcmp(name.c_str(), e->faceName.c_str()) < 0;
                               });
    fonts.insert(at, std::move(entry));
    return 1;
}

}  // namespace

void CBFontCache::EnumPrinterFonts()
{
    MeasuringContext context;
    // Emptied first, so that a repeated call does not list the families twice.
    State().printerFonts.clear();
    EnumFontFamilies(
        context.Draw().GetSafeHdc(), nullptr, AddPrinterFontFamily, reinterpret_cast<LPARAM>(&State().printerFonts));
}

void CBFontCache::ClearPrinterFonts()
{
    State().printerFonts.clear();
}

const std::vector<std::unique_ptr<PrinterFontEntry>>& CBFontCache::PrinterFonts()
{
    return State().printerFonts;
}

int32_t CBTextServices::GetCharWidth(const scFontKey& key, uint16_t code)
{
    return CBFontCache::Select(key).GetDesignWidth(code);
}

int32_t CBTextServices::GetKernPair(const scFontKey& key, uint16_t first, uint16_t second)
{
    return CBFontCache::Select(key).GetKernPair(first, second);
}

int32_t CBTextServices::GetDeviceCharWidth(const scFontKey& key, uint16_t code)
{
    return CBFontCache::Select(key).GetDeviceWidth(code);
}

int32_t CBTextServices::GetDeviceKernPair(const scFontKey& key, uint16_t first, uint16_t second)
{
    return CBFontCache::Select(key).GetDeviceKernPair(first, second);
}

void CBTextServices::GetFontMetrics(const scFontKey& key, scFontMetrics16& metrics, scHRect& box)
{
    const CBFontMetrics& m = CBFontCache::Select(key);
    metrics.fAscent = metrics.fValue2 = metrics.fValue3 = m.m_designAscent;
    // The descent is passed as a positive distance here, while the bottom of the box carries it
    // negated.
    metrics.fValue4 = m.m_designDescent;
    box.Set(m.m_designBounds[0], m.m_designBounds[1], m.m_designBounds[2], m.m_designBounds[3]);
}

void CBTextServices::GetFontBounds(const scFontKey& key, scFontMetrics32& metrics, scXRect& box)
{
    const CBFontMetrics& m = CBFontCache::Select(key);
    metrics.fAscent = metrics.fValue2 = metrics.fValue3 = m.m_deviceAscent;
    metrics.fValue4 = m.m_deviceDescent;
    box.Set(m.m_deviceBounds[0], m.m_deviceBounds[1], m.m_deviceBounds[2], m.m_deviceBounds[3]);
}

void CBTextServices::GetGlyphMetrics(const scFontKey& key, uint16_t code, scGlyphMetrics& metrics)
{
    // Not const, because asking for a width may measure and store a new page.
    CBFontMetrics& m = CBFontCache::Select(key);
    metrics.fZero = 0;
    metrics.fAscent = m.m_designAscent;
    metrics.fWidth = m.GetDesignWidth(code);
    metrics.fDescent = m.m_designDescent;
}
