// Vertical alignment of a column's lines: top, centre, bottom, and
// justified, which spreads the free depth over the gaps between paragraphs
// first and between lines second, each within the limits its specs allow.
#include <cmath>
#include <limits>
#include <vector>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"

namespace {

// Moves the finished lines of a column down, or across for vertical lines, by giving each line a
// shift. VertAlign clears the old shifts, measures the free room beyond the last baseline, and
// builds one shift per line according to the alignment. Bottom and centre use the same shift for
// all lines; the justified kinds describe each pair of neighbouring lines as a Gap, total the gaps
// per Kind, and let the shifts grow from line to line. At the end it applies the shifts and
// rebuilds the column's ink extents from the shifted lines.
enum : uint32_t { eAlignCentre = 1, eAlignBottom = 3, eAlignJustifiedNotLast = 4, eAlignJustified = 5 };

// The space between two neighbouring lines: a is the normal amount, b the amount it may grow to.
struct Gap {
    bool paragraph = false;
    double a = 0, b = 0;
};

TypeSpec ParaSpecOf(const scContUnit* para)
{
    return para->GetDefinedSpec() ? para->GetDefinedSpec() : para->SpecAtStart();
}

// Totals for one sort of gap. ratio is the smallest b / a among them, so stretching all of them by
// it takes no positive gap past its own limit.
struct Kind {
    double ratio = std::numeric_limits<double>::infinity();
    double sum = 0;
    bool any = false;
    int32_t Absorb(const std::vector<Gap>& gaps, bool paragraph) const
    {
        double total = 0;
        for (const Gap& g : gaps)
            if (g.paragraph == paragraph) total += g.a * (ratio - 1);
        return scRound(total);
    }
};

}  // namespace

void scColumn::VertAlign()
{
    for (scTextline* line = fFirstline; line; line = line->Next()) line->SetVertShift(0);
    const uint32_t kind = GetShapeKind();
    if (kind == 1 || kind == eShapeRegion || !fFirstline) return;
    uint32_t align = GetVertAlign();
    // A column with no successor keeps its lines at the top under this alignment.
    if (align == eAlignJustifiedNotLast && !GetNext()) return;
    const bool vertical = fFlowDir.fLineDir == 2;
    int32_t free = vertical ? kMaxCoord : fDepth;
    // The smallest distance from any baseline to the far edge: the bottom for horizontal lines, x
    // = 0 for vertical ones.
    for (scTextline* line = fFirstline; line; line = line->Next())
        free = vertical ? std::min(free, line->GetOrigin().x) : std::min(free, fDepth - line->GetOrigin().y);
    std::vector<int32_t> shifts;
    if (align == eAlignBottom) {
        for (scTextline* line = fFirstline; line; line = line->Next()) shifts.push_back(free);
    } else if (align == eAlignCentre) {
        const TypeSpec spec = fFirstline->MaxLeadSpec();
        scCachedStyle& style = scStyleCache::Select(spec);
        scFontMetrics16 metrics;
        scHRect box;
        AppGetFontMetrics(style.TextFont(), metrics, box);
        const int32_t a = scRoundDiv(static_cast<int64_t>(style.Rec().fPointSize) * metrics.fAscent, 2048);
        // Evens out the space above the first line's ascent and below the last baseline. With free
        // 1000, first baseline 200 and ascent 180 the shift is 510 - 20 = 490 + 20 / 2... giving
        // 510 above and below.
        const int32_t shift = (free - SpecMgrGetColumnSpec(spec, fAppObject) + a) / 2;
        for (scTextline* line = fFirstline; line; line = line->Next()) shifts.push_back(shift);
    } else if (align == eAlignJustified || align == eAlignJustifiedNotLast) {
        std::vector<Gap> gaps;
        for (scTextline* line = fFirstline->Next(); line; line = line->Next()) {
            Gap g;
            scContUnit* upper = line->Prev()->GetPara();
            scContUnit* lower = line->GetPara();
            if (upper && lower && upper != lower) {
                g.paragraph = true;
                g.a = scStyleCache::SpaceBetween(ParaSpecOf(upper), ParaSpecOf(lower));
                g.b = scStyleCache::SpaceBetweenAlt(ParaSpecOf(upper), ParaSpecOf(lower));
            } else {
                scCachedStyle& style = scStyleCache::Select(line->MaxLeadSpec());
                g.a = style.Lead();
                g.b = g.a + style.Rec().fMaxLeading;
            }
            gaps.push_back(g);
        }
        Kind para, lines;
        for (const Gap& g : gaps) {
            Kind& k = g.paragraph ? para : lines;
            k.any = true;
            k.sum += g.a;
            if (g.a != 0) k.ratio = std::min(k.ratio, g.b / g.a);
        }
        for (Kind* k : {&para, &lines})
            if (!std::isfinite(k->ratio)) k->ratio = 1;
        if (para.sum < 0 || lines.sum < 0 || (para.sum == 0 && lines.sum == 0) || para.ratio < 0 || lines.ratio < 0 ||
            free < 1)
            return;
        double paraFactor = 1, lineFactor = 1;
        double left = free;
        const int32_t paraAbsorb = para.Absorb(gaps, true);
        // Paragraph gaps take the free depth first. Gaps of 240 and 120 with ratio 1.5 absorb at
        // most 180: a free depth of 300 leaves 120 for the lines, while 90 gives the factor 90 /
        // 360 + 1 = 1.25. A zero sum absorbs 0, which is below any free depth of 1 or more, so the
        // division is not reached with it.
        if (paraAbsorb < left) {
            paraFactor = para.ratio;
            left -= paraAbsorb;
        } else {
            paraFactor = left / para.sum + 1;
            left = 0;
        }
        if (left > 0 && lines.sum > 0) {
            const int32_t lineAbsorb = lines.Absorb(gaps, false);
            // Line gaps also stop at their ratio; depth they cannot take stays free at the end of
            // the column.
            lineFactor = lineAbsorb < left ? lines.ratio : left / lines.sum + 1;
        }
        int32_t total = 0;
        shifts.push_back(0);
        for (const Gap& g : gaps) {
            // Each line moves by the growth of all gaps before it, hence the running total.
            // Fractions are dropped per gap, so the last line can end slightly short of the edge.
            total += static_cast<int32_t>((g.paragraph ? paraFactor - 1 : lineFactor - 1) * g.a);
            shifts.push_back(total);
        }
    } else {
        return;
    }
    size_t i = 0;
    fInkExtents.Set(0, 0, 0, 0);
    for (scTextline* line = fFirstline; line; line = line->Next(), ++i) {
        line->SetVertShift(i < shifts.size() ? shifts[i] : 0);
        scXRect ink;
        line->GetInkExtents(ink, true);
        fInkExtents.Union(ink);
    }
}
