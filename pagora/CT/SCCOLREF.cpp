// The column reformat: making a column active, fitting lines into it, and
// finishing it with the comparison against the lines it held before.
#include <algorithm>
#include <memory>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"

namespace {

// Runs one column through a reformat and works out what must be redrawn. COLStartReformat drops
// invalid lines, makes the column active and copies its remaining lines; LineFit and RegionFit
// then give each composed line its origin and measure; COLEndReformat settles size and alignment
// and compares the lines with the copies. The state travels in scCOLRefData, while gActiveColumn
// names the one column being worked on. COLRealign uses the same copy and comparison around a
// change of alignment alone.
scColumn* gActiveColumn = nullptr;

// Copies the column's lines into the reusable owned array, or into a separate array when there are
// more than kOwnedLines. An empty column counts as having no snapshot, which makes CompareDamage
// report the full bounds.
void Snapshot(scCOLRefData& ref, scColumn* col)
{
    const int32_t count = col->LineCount();
    ref.fOldInk = col->InkExtents();
    ref.fExtra.reset();
    ref.fOldLines = ref.fOwned.get();
    if (count > scCOLRefData::kOwnedLines) {
        ref.fExtra.reset(new scTextline[static_cast<size_t>(count)]);
        ref.fOldLines = ref.fExtra.get();
    }
    int32_t i = 0;
    scTextline* txl = col->GetFirstline();
    for (; txl && i < count; txl = txl->Next()) ref.fOldLines[i++].CopyFrom(*txl);
    scAssertText(txl == nullptr, "txl == NULL");
    ref.fNumOldLines = count;
    ref.fHaveSnapshot = count > 0;
}

void ReportArea(scCOLRefData& ref, scColumn* col, const scXRect& area)
{
    if (ref.fColInfo) ref.fColInfo->AddRedrawArea(col, area);
}

// Compares the column's lines with the snapshot and reports what changed.
void CompareDamage(scCOLRefData& ref, scColumn* col)
{
    scXRect area = ref.fDamage;
    if (!ref.fHaveSnapshot) {
        if (ref.fColInfo) {
            scXRect bounds;
            col->Bounds(bounds);
            area.Union(bounds);
            ReportArea(ref, col, area);
        }
    } else {
        scTextline* line = col->GetFirstline();
        int32_t i = 0;
        for (; line && i < ref.fNumOldLines; line = line->Next(), ++i) {
            const scTextline& old = ref.fOldLines[i];
            // Lines are paired by position in the column. A changed pair adds both its new and its
            // old ink, so that the old image is erased as well as the new one drawn.
            if (!line->IsSame(old, ref.fEdit)) {
                scXRect ink;
                line->GetInkExtents(ink, true);
                area.Union(ink);
                old.GetInkExtents(ink, true);
                area.Union(ink);
            }
        }
        // At most one of the next two loops runs: this one for lines the column gained, the other
        // for old lines without a counterpart.
        for (; line; line = line->Next()) {
            scXRect ink;
            line->GetInkExtents(ink, true);
            area.Union(ink);
        }
        for (; i < ref.fNumOldLines; ++i) {
            scXRect ink;
            ref.fOldLines[i].GetInkExtents(ink, true);
            area.Union(ink);
        }
        // Reported even when nothing changed, because the call also refreshes the column's size
        // and overflow in the list.
        ReportArea(ref, col, area);
    }
    // The copies' links lead into the column's own lines, so they are cut before the array can be
    // destroyed.
    for (int32_t k = 0; k < ref.fNumOldLines && ref.fOldLines; ++k)
        ref.fOldLines[k].SetNext(nullptr), ref.fOldLines[k].SetPrev(nullptr);
    ref.fNumOldLines = 0;
    ref.fExtra.reset();  // an array of this snapshot's own
    ref.fOldLines = ref.fOwned.get();
    ref.fHaveSnapshot = false;
    ref.fDamage.Invalidate();
    col->Unmark(scREPAINT);
}

// A column whose depth or width follows its text takes its final size.
void FinishFollowingSize(scColumn* col, uint32_t kind)
{
    scXRect bounds;
    col->Bounds(bounds);
    if (col->GetFlowDir().fCharDir == 1) {
        int32_t width = col->Width(), depth = col->Depth();
        if (kind & eShapeDepthFollows) depth = bounds.y2;
        if (kind & eShapeWidthFollows) width = bounds.x2;
        col->SetFinalSize(width, depth);
        // These lines were composed against an almost unlimited measure and can only be aligned
        // once the real width is known.
        if (kind & eShapeWidthFollows)
            for (scTextline* line = col->GetFirstline(); line; line = line->Next()) line->Align(width);
        return;
    }
    // Lines stacked across: the width shrinks to the lines from the right
    // edge they were set against, the depth to the longest line.
    int32_t width = col->Width(), depth = col->Depth();
    if (kind & eShapeWidthFollows) {
        // Keeps each line's distance from the right edge while the width shrinks. With width
        // 230400 and bounds 228000 to 230400, dx is -228000 and the new width 2400: a line at
        // 230000 lands at 2000, still 400 from the edge.
        const int32_t dx = bounds.x2 - width - bounds.x1;
        for (scTextline* line = col->GetFirstline(); line; line = line->Next()) line->Translate(dx, 0);
        width = bounds.x2 - bounds.x1;
    }
    if (kind & eShapeDepthFollows) depth = bounds.y2;
    col->SetFinalSize(width, depth);
    if (kind & eShapeDepthFollows)
        for (scTextline* line = col->GetFirstline(); line; line = line->Next()) line->Align(depth);
}

// Vertical lines in a column whose width follows its text are composed
// against a wide column (20 x 11520 twips) and moved back at the end.
constexpr int32_t kFollowingWidth = 20 * 11520;

void WidenForVerticalText(scColumn* col)
{
    const uint32_t kind = col->GetShapeKind();
    scTextline* first = col->GetFirstline();
    if (col->GetFlowDir().fLineDir != 2 || !(kind & eShapeWidthFollows) || !first) return;
    const int32_t size = SpecMgrGetColumnSpec(first->GetSpecAtStart(), col->GetAppObject());
    // Puts the first baseline where LineFit would place it, size in from the right edge of the
    // wide column. With size 200 and an origin of 1000, dx is 229200 and the line moves to 230200;
    // the others keep their distances to it.
    const int32_t dx = kFollowingWidth - size - first->GetOrigin().x;
    for (scTextline* line = first; line; line = line->Next()) line->Translate(dx, 0);
    col->SetFinalSize(kFollowingWidth, col->Depth());
}

}  // namespace

scCOLRefData::scCOLRefData(scColumnInfoList* info) : fOwned(new scTextline[kOwnedLines]), fColInfo(info)
{
    fDamage.Invalidate();
    fOldInk.Invalidate();
    fSearchStart = {kMinCoord, kInvalMP};
    fNextLine = {kMinCoord, kInvalMP};
}

scCOLRefData::~scCOLRefData()
{
    // the snapshot's copies point into live chains; they must not be walked on destruction
    for (int32_t k = 0; k < fNumOldLines && fOldLines; ++k)
        fOldLines[k].SetNext(nullptr), fOldLines[k].SetPrev(nullptr);
    // Reached with a column still set when COLEndReformat did not run; the active mark is then
    // released here.
    if (fCol && fCol->Marked(scLAYACTIVE)) {
        fCol->Unmark(scLAYACTIVE);
        if (gActiveColumn == fCol) gActiveColumn = nullptr;
    }
}

scColumn* COLActive()
{
    return gActiveColumn;
}

// Returns 0 if the application declines the column. Invalid lines are gone by then, but the column
// is not active and no snapshot exists, so COLEndReformat, which asserts the active mark, must not
// follow.
int32_t COLStartReformat(scCOLRefData& ref, scColumn* col, scContUnit* /*para*/)
{
    ref.fComposedPara = nullptr;
    ref.fCol = col;
    ref.fDamage.Invalidate();
    for (scTextline* line = col->GetFirstline(); line;) {
        // Fetched first, since Remove takes the line out of the chain.
        scTextline* next = line->Next();
        if (line->Marked(scINVALID)) {
            line->Remove(ref.fDamage);
        } else if (line->Marked(scREPAINT)) {
            scXRect ink;
            line->GetInkExtents(ink, true);
            // The ink is noted now because the comparison at the end would find an unaltered line
            // equal to its copy and leave it out.
            ref.fDamage.Union(ink);
            line->Unmark(scREPAINT);
        }
        line = next;
    }
    SCTrace(2,
            "\tCOLStartReformat: col 0x%08x %d\n",
            static_cast<unsigned>(reinterpret_cast<uintptr_t>(col)),
            col->GetFlowNumber());
    if (!AppColumnCallback(col->GetAppObject())) return 0;
    col->Mark(scLAYACTIVE);
    gActiveColumn = col;
    ref.fInitialLine.fFlowDir = ref.fComposedLine.fFlowDir = col->GetFlowDir();
    scStyleCache::SetFlowDir(col->GetFlowDir());
    ref.fNextLine = {kMinCoord, kInvalMP};
    ref.fSearchStart = ref.fNextLine;
    // Taken after invalid lines are removed, whose area is already in fDamage, and before
    // WidenForVerticalText moves the lines, so that the copies hold the positions last shown.
    Snapshot(ref, col);
    ref.fRegionCopy.reset();
    ref.fLastSearchBaseline = kInvalMP;
    if (col->GetShapeKind() == eShapeRegion && col->GetRegion()) {
        ref.fRegionCopy = std::make_unique<scRegion>(col->GetRegion()->VertInt());
        ref.fRegionCopy->CopyFrom(*col->GetRegion());
    }
    WidenForVerticalText(col);
    // An invalid baseline tells LineFit that no line precedes, so it starts from the column's top.
    ref.fInitialLine.fOrgY = ref.fComposedLine.fOrgY = kInvalMP;
    return 1;
}

// The order matters: the final size comes first because VertAlign measures free room against it,
// and the comparison comes last so that it sees the shifted lines. Without commit the column keeps
// its scINVALID and scREBREAK marks.
void COLEndReformat(scCOLRefData& ref, bool commit)
{
    scColumn* col = ref.fCol;
    if (!col) return;
    scAssertText(col->Marked(scLAYACTIVE) && col == COLActive(), "fCol->Marked( scLAYACTIVE ) && fCol == GetActive()");
    col->Unmark(scLAYACTIVE);
    gActiveColumn = nullptr;
    const uint32_t kind = col->GetShapeKind();
    if (kind == eShapeDepthFollows || kind == eShapeWidthFollows || kind == eShapeBothFollow)
        FinishFollowingSize(col, kind);
    col->VertAlign();
    ref.fRegionCopy.reset();
    CompareDamage(ref, col);
    if (commit) col->Unmark(scINVALID | scREBREAK);
    SCTrace(2,
            "\tCOLEndReformat: col 0x%08x %d\n",
            static_cast<unsigned>(reinterpret_cast<uintptr_t>(col)),
            col->GetFlowNumber());
    ref.fCol = nullptr;
}

// Repeats only the vertical alignment and reports the lines it changed. The column is never
// entered in ref, so the active column is left alone.
void COLRealign(scColumn* col, scColumnInfoList* info)
{
    scCOLRefData ref(info);
    Snapshot(ref, col);
    col->VertAlign();
    CompareDamage(ref, col);
}

// Gives the line its origin and measure and answers whether the column has room for it. On entry
// line.fOrgY holds the previous baseline, or kInvalMP for the first line. The origin and measure
// may be overwritten even when the answer is false.
bool scColumn::LineFit(scComposedLine& line, int32_t breakResult, scCOLRefData& ref)
{
    scAssertText(this == ref.GetActive(), "this == colRefData.GetActive()");
    if (line.fOrgY == kMinCoord || breakResult == 2) return false;
    uint32_t kind = GetShapeKind();
    if (kind == eShapeRegion && !ref.fRegionCopy) kind = eShapeRect;
    ref.fSearchStart = ref.fNextLine;
    const int32_t indent = scStyleCache::Para().Rec().fLeftIndent;
    const bool vertical = fFlowDir.fLineDir == 2;
    if (kind == eShapeRegion) {
        if (!vertical) return RegionFit(line, ref, indent);
        kind = eShapeRect;  // vertical lines fill a region column's rectangle
    }
    // Vertical lines run down the column and stack from its right edge to
    // the left: fitted as horizontal lines in the column turned a quarter,
    // where the depth limits the measure and the width the stacking, and
    // the kinds whose depth or width follows the text swap.
    int32_t width = fWidth, depth = fDepth;
    if (vertical) {
        std::swap(width, depth);
        // Flips one following kind into the other; eShapeBothFollow is the same either way round
        // and needs no swap.
        if (kind == eShapeDepthFollows || kind == eShapeWidthFollows) kind ^= eShapeDepthFollows | eShapeWidthFollows;
        if (line.fOrgY != kInvalMP) line.fOrgY = fWidth - line.fOrgY;  // the baseline x, measured from the right edge
    }
    if (line.fOrgY == kInvalMP)
        line.fOrgY = SpecMgrGetColumnSpec(scStyleCache::Current().Spec(), fAppObject);
    else
        line.fOrgY += line.fLead.Sum();
    line.fOrgX = indent;
    bool fits = false;
    switch (kind) {
        case eShapeDepthFollows:
            line.fMeasure = width - indent;
            fits = line.fMeasure >= 1;
            break;
        case eShapeWidthFollows:
            // Practically no limit on the line length, kept 240 below the largest int32_t.
            line.fMeasure = 0x7fffffff - 12 * 20;
            fits = line.fOrgY <= depth;
            break;
        case eShapeBothFollow:
            line.fMeasure = 0x7fffffff - 12 * 20;
            fits = true;
            break;
        default:
            line.fMeasure = width - indent;
            fits = line.fOrgY <= depth;
            break;
    }
    if (vertical) {  // back to the column: x the baseline, y the start along the line
        const int32_t along = line.fOrgX;
        // Undoes the quarter turn. In a column 5000 wide, a previous baseline at x 4600 is 400
        // from the right edge; a lead of 240 makes it 640, so the new baseline is at x 4360 and
        // the indent becomes y.
        line.fOrgX = fWidth - line.fOrgY;
        line.fOrgY = along;
    }
    return fits;
}

// Looks in the region for a free rectangle for the line. A line at the starting baseline is
// searched with the column spec's size, a later one with the ink extents it already has. Returns
// false if there is no place, if the baseline falls below the region, or if the indent uses up the
// width.
bool scColumn::RegionFit(scComposedLine& line, scCOLRefData& ref, int32_t indent)
{
    const scRegion& region = *ref.fRegionCopy;
    // The narrowest place worth taking: the paragraph's minimum, but at least one region interval.
    const int32_t width = std::max(region.VertInt(), scStyleCache::Para().Rec().fRegionMinWidth);
    const int32_t step = line.fLead.Sum();
    int32_t size = 0, searchTop = 0, height = 0;
    bool firstKind = true;
    if (line.fOrgY == kInvalMP) {
        ref.fSearchSpec = scStyleCache::Current().Spec();
        size = SpecMgrGetColumnSpec(ref.fSearchSpec, fAppObject);
        line.fOrgY = region.FirstRowAtOrAbove(size, step);
        // Remembered so that another try at this same baseline takes the next branch and uses the
        // same spec and size again.
        ref.fLastSearchBaseline = line.fOrgY;
    } else if (line.fOrgY + step == ref.fLastSearchBaseline) {
        size = SpecMgrGetColumnSpec(ref.fSearchSpec, fAppObject);
        line.fOrgY = ref.fLastSearchBaseline;
    } else {
        line.fOrgY += step;
        firstKind = false;
    }
    if (firstKind) {
        searchTop = line.fOrgY - size;
        height = size;
    } else {
        searchTop = line.fOrgY + line.fInkExtents.y1;
        height = line.fInkExtents.y2 - line.fInkExtents.y1;
    }
    const bool sameRow = line.fOrgY == ref.fNextLine.y;
    scXRect place(0, 0, width, height);
    // On the row of the previous search the search resumes at the saved x, so text can continue in
    // a further part of the same row; on a new row it starts from the far left.
    region.FitRect(place, sameRow ? ref.fSearchStart.x : kMinCoord, searchTop, step);
    if (line.fOrgY == ref.fLastSearchBaseline) {
        const scXRect& b = region.Bounds();
        // A starting place outside the region's bounds is emptied, which the width test below
        // turns into a failure.
        if (!(place.x1 >= b.x1 && place.x2 <= b.x2 && place.y1 >= b.y1 && place.y1 <= b.y2)) place.Set(0, 0, 0, 0);
    }
    if (place.x2 == place.x1) return false;
    // FitRect may return a lower place than asked for, so the baseline is derived again from its
    // top. With size 200 and baseline 500 the search starts at 300; a place at 340 gives baseline
    // 540.
    line.fOrgY = firstKind ? place.y1 + size : place.y1 - line.fInkExtents.y1;
    if (line.fOrgY > region.Bottom()) return false;
    line.fOrgX = indent + place.x1;
    // The indent comes off the measure: a place from 1000 to 4000 with indent 300 starts the line
    // at 1300 and leaves 2700.
    line.fMeasure = place.x2 - line.fOrgX;
    return line.fMeasure > 0;
}
