// The style cache: for a few type specs at a time.
#include "pagora/CT/SCSTCACH.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

// What the selection functions share: the entry array, its size, the index selected last and a
// running load count. Load stamps each loaded entry with the next count, so ages give the order of
// loading, and Oldest picks the entry to replace from them. The count runs on through Init, Fini
// and ClearAll.
struct CacheState {
    std::unique_ptr<scCachedStyle[]> entries;
    int count = 0;
    int last = -1;
    uint32_t loads = 0;
};

// constinit demands constant initialization, so the state is ready before any dynamic initializer
// runs.
constinit CacheState gState;

CacheState& State()
{
    return gState;
}


scFontKey MakeKey(const char* face, int32_t size, uint32_t style, int32_t device, int32_t render, int32_t extra)
{
    scFontKey key;
    key.fDesc = scFontDesc(face, size, style, 0);
    key.fDeviceMetrics = device;
    key.fRenderMode = render;
    key.fExtra = extra;
    return key;
}

}  // namespace

// A new entry reports 0 for codes below 256, because CharWidth takes 0 as a computed width; Load
// sets the table to kInvalMP so that widths are asked for.
scCachedStyle::scCachedStyle()
{
    for (int32_t& w : fWidths) w = 0;
    fInkExtents.Invalidate();
    fEmBox.Invalidate();
}

// Must run before ComputeMetrics and any width or kerning query, which all pass fTextFont to the
// application. The render mode depends on the line direction, so the keys are rebuilt when the
// flow changes.
void scCachedStyle::BuildFontKeys(const scFlowDir& flow)
{
    const scSpecRecord& r = fSpecRec;
    int32_t render = flow.fLineDir == 2 ? r.fRenderModeVertical : r.fRenderMode;
    fTextFont = MakeKey(r.fFontName, r.fEffPointSize, r.fTextStyle, r.fDeviceMetrics, render, r.fFontKeyWord);
    fBulletFont = MakeKey(r.fBulletFont, r.fEffPointSize, r.fBulletStyle, r.fDeviceMetrics, render, 0);
    fInitialFont = MakeKey(r.fInitialFont, r.fEffPointSize, r.fInitialStyle, 0, render, 0);
}

void scCachedStyle::Load(const TypeSpec& spec, const scFlowDir& flow)
{
    fHorizontal = flow.IsHorizontal();
    // Kept pairs belong to the font of the former spec.
    ForgetKerning();
    if (!spec) {
        fSpec.clear();
        fSizeScale = fSetScale = 0;
        for (int32_t& w : fWidths) w = kInvalMP;
        // Age 0 is below that of any loaded entry, so Oldest offers an emptied entry first.
        fAge = 0;
        return;
    }
    scSpecRecord record;
    spec.ptr()->GetSpecRecord(record, 0);
    fSpecRec = record;
    fSpec = spec;
    fAge = ++State().loads;
    // Font design units are 2048 to the em: at an effective size of 240 a design width of 1024
    // becomes 1024 * 240 / 2048 = 120.
    fSizeScale = fSpecRec.fEffPointSize * (1.0 / 2048);
    fSetScale = fSpecRec.fEffSetSize * (1.0 / 2048);
    BuildFontKeys(flow);
    for (int32_t& w : fWidths) w = kInvalMP;
    ComputeMetrics();
}

// Keeps the spec record and the age, so a flow change leaves the order of replacement alone.
// Widths and kerning go because Scale switches between set size and point size with the direction.
void scCachedStyle::ResetWidths(const scFlowDir& flow)
{
    ForgetKerning();
    fHorizontal = flow.IsHorizontal();
    BuildFontKeys(flow);
    for (int32_t& w : fWidths) w = kInvalMP;
    ComputeMetrics();
}

void scCachedStyle::ComputeMetrics()
{
    const scSpecRecord& r = fSpecRec;
    scXRect rect(0, 0, 0, 0);
    if (r.fDeviceMetrics) {
        scFontMetrics32 metrics;
        AppGetFontBounds(fTextFont, metrics, rect);
    } else {
        scFontMetrics16 metrics;
        scHRect box;
        box.Set(0, 0, 0, 0);
        AppGetFontMetrics(fTextFont, metrics, box);
        // Set size stretches only the horizontal axis, so x and y have separate scales.
        rect.Set(scRound(box.x1 * fSetScale),
                 scRound(box.y1 * fSizeScale),
                 scRound(box.x2 * fSetScale),
                 scRound(box.y2 * fSizeScale));
    }
    if (fHorizontal) {
        scAssertText(rect.Valid(eFirstQuad), "rect.Valid( eFirstQuad )");
        rect.FlipY();
        scAssertText(rect.Valid(eFourthQuad), "rect.Valid( eFourthQuad )");
    }
    // The slant is in hundredths of a degree. At -1000 and point size 240 the shift is 240 *
    // tan(-10 degrees), about -42; both edges move, so the box keeps its width.
    if (r.fSlant < 0) {
        int32_t dx = scRound(r.fPointSize * std::tan(r.fSlant * 3.14159 / 18000));
        rect.x1 += dx;
        rect.x2 += dx;
    }
    scAssertText(rect.Valid(eFourthQuad), "fInkExtents.Valid( eFourthQuad )");
    // y grows downwards, so a positive shift raises the box in horizontal lines; in vertical lines
    // it moves it to the right.
    if (fHorizontal) {
        rect.y1 -= r.fBaselineShift;
        rect.y2 -= r.fBaselineShift;
    } else {
        rect.x1 += r.fBaselineShift;
        rect.x2 += r.fBaselineShift;
    }
    fInkExtents = rect;
    if (fHorizontal) {
        // The two factors are 1700/2048 and 348/2048 and add up to one em: point size 240 gives
        // -199 and 41.
        fEmBox.Set(0, -scRound(r.fPointSize * 0.830078125), r.fSetSize, scRound(r.fPointSize * 0.169921875));
        fAscent = -scRound(fSizeScale * 1700);
        fDescent = scRound(fSizeScale * 348);
    } else {
        // Vertical lines centre the em box on the line. The halves are integer divisions, so a set
        // size of 241 gives -120 and 120.
        fEmBox.Set(-r.fSetSize / 2, 0, r.fSetSize / 2, r.fPointSize);
        fAscent = -(r.fSetSize / 2);
        fDescent = r.fSetSize / 2;
    }
}

// Answers the width without tracking, which CharWidthSlow adds after storing it.
int32_t scCachedStyle::ComputeCachedWidth(uint16_t code)
{
    switch (code) {
        case 0:
        case 10:
        case 11: return NominalEm();
        case 26:
        case 27: return 0;
        case 28: return scRound(AppGetCharWidth(fTextFont, '0') * Scale());
        // 341.33 is 2048 / 6, a sixth of an em; the next two cases are a half and a whole em.
        case 29: return scRound(Scale() * 341.3333333333333);
        case 30: return scRound(Scale() * 1024);
        case 31: return scRound(Scale() * 2048);
        case 160: return fSpecRec.fWordSpace;
        default: break;
    }
    int32_t design = AppGetCharWidth(fTextFont, code);
    // A full-em design width takes the nominal size straight from the record, not the scaled
    // effective size.
    if (design == 2048) return NominalEm();
    return scRound(design * Scale());
}

// Only codes below 256 are kept; higher ones ask the application on every call. Device widths are
// used as they come, design widths are scaled.
int32_t scCachedStyle::CharWidthSlow(uint16_t code)
{
    const int32_t tracking = fSpecRec.fTracking;
    if (fSpecRec.fDeviceMetrics) {
        if (code >= 256) return AppGetDeviceCharWidth(fTextFont, code);
        if (fWidths[code] == kInvalMP) fWidths[code] = AppGetDeviceCharWidth(fTextFont, code);
        return fWidths[code] ? fWidths[code] + tracking : 0;
    }
    if (code >= 256) {
        int32_t design = AppGetCharWidth(fTextFont, code);
        if (design == 2048) return NominalEm();
        return scRound(design * Scale()) + tracking;
    }
    if (fWidths[code] == kInvalMP) fWidths[code] = ComputeCachedWidth(code);
    // A width of 0 gets no tracking, so codes without an advance stay at 0.
    return fWidths[code] ? fWidths[code] + tracking : 0;
}

// Stands in for the row of a left code that has none yet, so KernRow needs no null result.
const int32_t scCachedStyle::kUnaskedKerning[256] = {
#define SC_UNASKED4 kInvalMP, kInvalMP, kInvalMP, kInvalMP
#define SC_UNASKED32                                                                                                   \
    SC_UNASKED4, SC_UNASKED4, SC_UNASKED4, SC_UNASKED4, SC_UNASKED4, SC_UNASKED4, SC_UNASKED4, SC_UNASKED4
    SC_UNASKED32,
    SC_UNASKED32,
    SC_UNASKED32,
    SC_UNASKED32,
    SC_UNASKED32,
    SC_UNASKED32,
    SC_UNASKED32,
    SC_UNASKED32,
#undef SC_UNASKED32
#undef SC_UNASKED4
};

int32_t scCachedStyle::KernPairSlow(uint16_t left, uint16_t right)
{
    int32_t k = 0;
    if (fSpecRec.fDeviceMetrics) {
        k = AppGetDeviceKernPair(fTextFont, left, right);
    } else {
        const int32_t design = AppGetKernPair(fTextFont, left, right);
        k = design ? scRound(design * Scale()) : 0;
    }
    // The OR is below 256 only if both codes are. An answer of kInvalMP is not stored, since in
    // the table it means not asked.
    if ((left | right) < 256 && k != kInvalMP) {
        if (fKernRow[left] == 0) {
            // Growing the vector can move it, which ends the validity of pointers from KernRow.
            // The first left code gets row number 1 and slots 0 to 255, the second number 2 and
            // slots 256 to 511.
            fKernRows.resize(fKernRows.size() + 256, kInvalMP);
            fKernRow[left] = static_cast<uint16_t>(fKernRows.size() / 256);
        }
        fKernRows[size_t(fKernRow[left] - 1) * 256 + right] = k;
    }
    return k;
}

// Both must be emptied together: a row number left behind would index into the cleared vector.
void scCachedStyle::ForgetKerning()
{
    std::fill(std::begin(fKernRow), std::end(fKernRow), 0);
    fKernRows.clear();
}

// --- scStyleCache

void scStyleCache::Init(int count)
{
    CacheState& s = State();
    s.entries = std::make_unique<scCachedStyle[]>(count);
    s.count = count;
    s.last = -1;
    // It pointed into the array just replaced.
    sCurrent = nullptr;
    sCachedPara = nullptr;
    sFlow = scFlowDir();  // a fresh start sets horizontal lines
}

void scStyleCache::Fini()
{
    CacheState& s = State();
    s.entries.reset();
    s.count = 0;
    s.last = -1;
    sCurrent = nullptr;
    sCachedPara = nullptr;
    sParaEntry = scCachedStyle();
}

bool scStyleCache::Inited()
{
    return State().count > 0;
}

// Equal ages go to the lowest index, so empty entries fill from the front. The assertion fails
// when the cache has no entries.
int scStyleCache::Oldest()
{
    CacheState& s = State();
    int oldest = -1;
    for (int i = 0; i < s.count; ++i)
        if (oldest < 0 || s.entries[i].fAge < s.entries[oldest].fAge) oldest = i;
    scAssert(oldest >= 0);
    return oldest;
}

scCachedStyle* scStyleCache::sCurrent = nullptr;
scCachedStyle scStyleCache::sParaEntry;

// Looks at the last entry, then all of them, and on a miss reloads the one loaded longest ago. A
// hit does not renew the age: with three entries loaded as A, B, C, selecting A again and then D
// still replaces A. References from earlier selections may therefore come to hold another spec.
scCachedStyle& scStyleCache::SelectSlow(const TypeSpec& spec)
{
    scAssertText(spec.ptr() != nullptr, "ts.ptr()");
    CacheState& s = State();
    if (s.last >= 0 && s.entries[s.last].fSpec == spec) return *(sCurrent = &s.entries[s.last]);
    for (int i = 0; i < s.count; ++i)
        if (s.entries[i].fSpec == spec) {
            s.last = i;
            return *(sCurrent = &s.entries[i]);
        }
    int oldest = Oldest();
    s.entries[oldest].Load(spec, sFlow);
    s.last = oldest;
    return *(sCurrent = &s.entries[oldest]);
}

void scStyleCache::NoCurrent()
{
    SCAssertFailed("fLast >= 0", __FILE__, __LINE__);
}

// Empties the entries but keeps their number and the flow direction, so selection can go on at
// once.
void scStyleCache::ClearAll()
{
    CacheState& s = State();
    for (int i = 0; i < s.count; ++i) s.entries[i] = scCachedStyle();
    s.last = -1;
    sCurrent = nullptr;
    sParaEntry = scCachedStyle();
    sCachedPara = nullptr;
}

void scStyleCache::SetPara(const void* paragraph, const TypeSpec& paraSpec)
{
    // The spec decides, not the paragraph: following paragraphs of equal spec share one load, and
    // CachedPara still names the one it was made for. Testing sCachedPara forces a load after Init
    // or ClearAll.
    if (sCachedPara && sParaEntry.fSpec == paraSpec) return;
    sCachedPara = paragraph;
    sParaEntry.Load(paraSpec, sFlow);
}

void scStyleCache::NoPara()
{
    SCAssertFailed("cachedPara_", __FILE__, __LINE__);
}

namespace {
scSpecRecord RecordOf(const TypeSpec& spec)
{
    scSpecRecord record;
    if (spec) spec.ptr()->GetSpecRecord(record, 0);
    return record;
}
}  // namespace

// Adds both spaces, so 120 after and 60 before give 180; a missing paragraph counts as 0. The
// records are read directly, which leaves the current entry and the cached styles undisturbed.
int32_t scStyleCache::SpaceBetween(const TypeSpec& upperPara, const TypeSpec& lowerPara)
{
    int32_t after = upperPara ? RecordOf(upperPara).fSpaceAfter : 0;
    int32_t before = lowerPara ? RecordOf(lowerPara).fSpaceBefore : 0;
    return after + before;
}

int32_t scStyleCache::SpaceBetweenAlt(const TypeSpec& upperPara, const TypeSpec& lowerPara)
{
    int32_t after = upperPara ? RecordOf(upperPara).fSpaceAfterAlt : 0;
    int32_t before = lowerPara ? RecordOf(lowerPara).fSpaceBeforeAlt : 0;
    return after + before;
}

void scStyleCache::SetFlowDir(const scFlowDir& flow)
{
    CacheState& s = State();
    if (flow == sFlow) return;
    // Set first for later loads; empty entries are skipped below because Load will give them this
    // direction.
    sFlow = flow;
    for (int i = 0; i < s.count; ++i)
        if (s.entries[i].fSpec) s.entries[i].ResetWidths(flow);
    if (sParaEntry.fSpec) sParaEntry.ResetWidths(flow);
}

int scStyleCache::Count()
{
    return State().count;
}

scCachedStyle& scStyleCache::Entry(int index)
{
    scAssert(index >= 0 && index < State().count);
    return State().entries[index];
}
