// A composed line's initial capital and its highlight: the box of the
// paragraph's initial, and the rectangles of a selected span handed to the
// application's (inverting) highlight routine.
#include <algorithm>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/SCTEXTLI.h"

namespace {

bool Vertical(const scTextline& line)
{
    return line.GetColumn() && line.GetFlowDir().IsVertical();
}

// The paragraph spec the line drawer and the breaker use.
TypeSpec ParaSpecOf(const scContUnit& para)
{
    return para.GetDefinedSpec() ? para.GetDefinedSpec() : para.SpecAtStart();
}

}  // namespace

bool scTextline::InitialBox(scXRect& box, scInitialDesc* descOut) const
{
    box.Invalidate();
    if (!fPara || fStartOffset != 0 || fEndOffset <= 0) return false;
    uint16_t code = 0;
    {
        scCharLock lock(fPara->GetCharArray());
        const scCharRec& first = lock.Records()[0];
        // the breaker marks the record when it set the line after an initial
        if (!first.Has(scCharRec::kInitialCap)) return false;
        code = first.character;
    }
    const TypeSpec paraSpec = ParaSpecOf(*fPara);
    scStyleCache::SetPara(fPara, paraSpec);
    if (!(scStyleCache::Para().Rec().fParaFlags & kParaInitialCap)) return false;
    scInitialDesc desc;
    if (!AppGetInitialSpec(paraSpec, GetSpecAtStart(), desc, code)) return false;
    scGlyphMetrics glyph;
    AppGetGlyphMetrics(scStyleCache::Para().InitialFont(), code, glyph);
    const double hs = desc.fSetSize / 2048.0, vs = desc.fPointSize / 2048.0;
    // the box at the origin, as the breaker sets it up ...
    scXRect at(desc.fXOffset,
               desc.fYOffset - scRound(glyph.fAscent * vs),
               desc.fXOffset + scRound(glyph.fWidth * hs),
               desc.fYOffset + scRound(glyph.fDescent * vs));
    // ... moved so that the line starts its gap to the right of it
    at.Translate(fOrigin.x - (at.x2 + desc.fHGap), fOrigin.y + GetVertShift());
    box = at;
    if (descOut) *descOut = desc;
    return true;
}

bool scTextline::HiliteInitial(void* context, const scLineHiliteFunc& hilite) const
{
    scXRect box;
    scInitialDesc desc;
    if (!InitialBox(box, &desc)) return false;
    box.y2 = fOrigin.y + GetVertShift() + desc.fYOffset;  // down to the initial's own baseline
    hilite(box, context, false);
    return true;
}

int32_t scTextline::HiliteTop() const
{
    const int32_t y = fOrigin.y;
    for (const scTextline* other = Prev(); other; other = other->Prev()) {
        if (other->fOrigin.y == y) continue;
        const int32_t gap = y - other->fOrigin.y;
        if (std::abs(gap) < 3 * (GetBottom() - GetTop())) return y - static_cast<int32_t>(0.8 * gap);
        return GetTop();
    }
    return GetTop();
}

int32_t scTextline::HiliteBottom() const
{
    const int32_t y = fOrigin.y;
    for (const scTextline* other = Next(); other; other = other->Next()) {
        if (other->fOrigin.y == y) continue;
        const int32_t gap = other->fOrigin.y - y;
        if (std::abs(gap) < 3 * (GetBottom() - GetTop())) return y + static_cast<int32_t>(0.8 * gap);
        return GetBottom();
    }
    return GetBottom();
}

int32_t scTextline::Hilite(int32_t markOffset, int32_t a, int32_t pointOffset, int32_t b, void* context,
                           const scLineHiliteFunc& hilite, bool caret, bool atSelectionEnd) const
{
    auto sentinel = [](int32_t c) { return c == kLineStartCoord || c == kLineEndCoord; };
    if (a == b && sentinel(a)) return 0;
    if (!fPara) return 0;
    scStyleCache::SetPara(fPara, ParaSpecOf(*fPara));

    // the span: two offsets and two coordinates along the line, each in order
    auto resolve = [&](int32_t coord, int32_t offset, bool first, int32_t& outCoord, int32_t& outOffset) {
        if (coord == kLineStartCoord) {
            outOffset = fStartOffset;
            outCoord = SCLinePosition(*this, fStartOffset);
        } else if (coord == kLineEndCoord) {
            outOffset = fEndOffset;
            outCoord = SCLinePosition(*this, fEndOffset);
        } else if (offset < 0) {
            outOffset = first ? fStartOffset : fEndOffset;
            outCoord = coord;
        } else {
            outOffset = offset;
            outCoord = coord;
        }
    };
    int32_t c1 = 0, o1 = 0, c2 = 0, o2 = 0;
    resolve(a, markOffset, true, c1, o1);
    resolve(b, pointOffset, false, c2, o2);
    if (!sentinel(a) && !sentinel(b) && markOffset >= 0 && pointOffset >= 0) {
        if (o2 < o1) std::swap(o1, o2);
        c1 = SCLinePosition(*this, o1);
        c2 = SCLinePosition(*this, o2);
    }
    if (c2 < c1) std::swap(c1, c2);
    if (o2 < o1) std::swap(o1, o2);

    if (c1 == c2 && !caret && atSelectionEnd && fPara->GetCharArray().GetNumItems() != 1)
        return 0;  // an empty span at the selection's own end
    if (c1 != c2 && o1 == 0 && o2 >= 1 && HiliteInitial(context, hilite))
        c1 = std::max(c1, Vertical(*this) ? fOrigin.y : fOrigin.x);
    scXRect rect;
    if (Vertical(*this))
        rect.Set(GetTop() - GetVertShift(), c1, GetBottom() - GetVertShift(), c2);
    else
        rect.Set(c1, HiliteTop() + GetVertShift(), c2, HiliteBottom() + GetVertShift());
    return hilite(rect, context, caret);
}
