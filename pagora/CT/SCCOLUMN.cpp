// scColumn: one area into which text is composed.
#include "pagora/CT/SCCOLUMN.h"

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/Lib/SCMEMARR.h"

scDEFINE_CLASS(scColumn, scTBObj);

// Head of the list, linked through fListLink, that FindFlow, SCRecomposeColumns and FiniList walk.
// It runs across all flows and is separate from the previous and next links within a flow.
scColumn* scColumn::sColumnList = nullptr;
// Remembers, for one stream, a flow number after which no column has lines; FirstLineAfter fills
// and reads it. It goes stale when lines appear further on or when columns change stream or
// number.
scColumn::EmptyTail scColumn::sEmptyTail;
// One pointer for all flows, so freeing lines in one flow resets it for the others too.
const scContUnit* scColumn::sSettledStream = nullptr;

namespace {

// A line's ink, at least one unit wide, for the redraw area.
scXRect WideInk(const scTextline& line)
{
    scXRect ink;
    line.GetInkExtents(ink, true);
    if (ink.Valid()) {
        // A box from x 100 to 100 becomes 100 to 101, so that it still covers an area. An invalid
        // box is handed back as it is.
        if (ink.x2 == ink.x1) ++ink.x2;
        if (ink.y2 == ink.y1) ++ink.y2;
    }
    return ink;
}

}  // namespace

// The column does not join the static list here; for a column read back, RestorePointers does that
// once its pointers are in place.
scColumn::scColumn()
{
    SetFlowDirMode(1);
    fInkExtents.Invalidate();
}

// Without an application object the column itself is used, so the application callbacks have
// something to be called with. Width and depth are not checked here; SCColumnNew does that before
// it comes here.
scColumn::scColumn(void* appObject, int32_t width, int32_t depth, scContUnit* stream, int mode)
    : fAppObject(appObject ? appObject : this),
      fWidth(width),
      fDepth(depth),
      fStream(stream)
{
    SetFlowDirMode(mode);
    fInkExtents.Set(0, 0, 0, 0);
    JoinList();
}

// Frees the selection, the region and the lines, but not the stream, which the other columns of
// the flow may share. Whoever removes the last column has to delete the paragraphs first.
scColumn::~scColumn()
{
    ForgetFlowMemos();
    // The selection goes, and its pointer is cleared, before FreeLines runs, because FreeLines
    // looks up the flow's selection and would call into a deleted one.
    delete fSelection;
    fSelection = nullptr;
    delete fRegion;
    FreeLines(nullptr);
    LeaveList();
}

// A flow has one selection, kept by its first column whichever column is asked, and the flow owns
// it: a different one put in its place deletes the old, and null just removes it.
void scColumn::SetSelection(scSelection* selection)
{
    scColumn* first = FlowFirst();
    if (first->fSelection != selection) delete first->fSelection;
    first->fSelection = selection;
    if (selection) selection->fFlow = first;
}

// To be called while the column is still linked and about to leave, so that the selection moves to
// the column that takes over the flow. A column that holds none does nothing; without a successor
// the selection is deleted.
void scColumn::HandSelectionTo(scColumn* newFirst)
{
    if (!fSelection || newFirst == this) return;
    scSelection* selection = fSelection;
    fSelection = nullptr;
    if (!newFirst) {
        delete selection;
        return;
    }
    if (newFirst->fSelection != selection) delete newFirst->fSelection;
    newFirst->fSelection = selection;
    selection->fFlow = newFirst;
}

void scColumn::JoinList()
{
    fListLink = sColumnList;
    sColumnList = this;
}

void scColumn::LeaveList()
{
    // The walk holds the address of the link, not the column, so taking out the head needs no case
    // of its own. A column that never joined is simply not found.
    for (scColumn** link = &sColumnList; *link; link = &(*link)->fListLink)
        if (*link == this) {
            *link = fListLink;
            break;
        }
    fListLink = nullptr;
}

// Mode 1 and every value other than 0, 2 and 4 give 3/1. Bounds and HitTest treat a line direction
// of 2 as vertical. KnownFlowDir must accept each pair set here.
void scColumn::SetFlowDirMode(int mode)
{
    switch (mode) {
        case 0: fFlowDir = {238, 238}; break;
        case 2: fFlowDir = {2, 3}; break;
        case 4: fFlowDir = {3, 2}; break;
        default: fFlowDir = {3, 1}; break;
    }
}

// Invalid lines are passed over, so the result can be null although fFirstline is set; callers
// have to test it.
scTextline* scColumn::GetLastline() const
{
    scTextline* last = nullptr;
    for (scTextline* line = fFirstline; line; line = line->Next())
        if (!line->Marked(scINVALID)) last = line;
    return last;
}

void scColumn::SetShapeKind(uint32_t kind)
{
    const uint32_t old = GetShapeKind();
    // The region survives only when a region column stays one. A change to eShapeRegion also drops
    // what fRegion holds, so the kind must be set before a new region is stored.
    if (kind != eShapeRegion || old != eShapeRegion) {
        delete fRegion;
        fRegion = nullptr;
        fRgnSlivers = 0;
    }
    SetField(kShapeFieldShift, kind);
}

// A second region narrows the first, since the two are intersected; to replace a region, call
// ClearRegion before this. The caller's region is only read and stays the caller's.
void scColumn::SetRegion(const scRegion* region, scColumnInfoList* info)
{
    if (!region) SCRaise(eLinkError);
    // The result is built apart from fRegion, so if the intersection or the copy raises, the
    // column keeps its old region and shape.
    auto* fresh = new scRegion(region->VertInt());
    try {
        if (fRegion)
            scRegion::Intersection(*fRegion, *region, *fresh);
        else
            fresh->CopyFrom(*region);
    } catch (...) {
        delete fresh;
        throw;
    }
    if (GetShapeKind() != eShapeRegion) SetShapeKind(eShapeRegion);
    delete fRegion;
    fRegion = fresh;
    fRgnSlivers = static_cast<uint16_t>(fresh->NumSlivers());
    ShapeChanged(info);
}

// Falls back to the rectangle of fWidth by fDepth; SetShapeKind frees the region. A column of
// another kind is left alone and not composed again.
void scColumn::ClearRegion(scColumnInfoList* info)
{
    if (GetShapeKind() != eShapeRegion) return;
    SetShapeKind(eShapeRect);
    ShapeChanged(info);
}

// --- flows

scTextline* scColumn::FirstLineAfter() const
{
    // If column 2 found no line after it, the memo holds 2 and column 5 can answer at once,
    // because what follows 5 also follows 2. Column 1 still has to look. This works only while
    // flow numbers rise along the flow.
    if (sEmptyTail.fStream && sEmptyTail.fStream == fStream && fFlowNumber >= sEmptyTail.fAfter) return nullptr;
    for (const scColumn* col = GetNext(); col; col = col->GetNext())
        if (col->fFirstline) return col->fFirstline;
    if (fStream) sEmptyTail = {fStream, fFlowNumber};
    return nullptr;
}

// Numbers the whole flow from 0, starting at its first column whichever column is asked.
void scColumn::Renumber()
{
    ForgetFlowMemos();
    int32_t number = 0;
    for (scColumn* col = FlowFirst(); col; col = col->GetNext()) col->fFlowNumber = number++;
}

// The stream has to be the first paragraph of its chain, since that is what the columns hold. Null
// finds nothing; without that test it would match any column that has no text.
scColumn* scColumn::FindFlow(const scContUnit* stream)
{
    for (scColumn* col = sColumnList; col; col = col->fListLink)
        if (col->fStream == stream && stream) return col->FlowFirst();
    return nullptr;
}

// Keeps the rule that all columns of a flow hold the same stream pointer. It frees nothing: the
// lines and paragraphs of the old stream are the caller's concern.
void scColumn::FlowSetStream(scContUnit* stream)
{
    ForgetFlowMemos();
    for (scColumn* col = FlowFirst(); col; col = col->GetNext()) col->fStream = stream;
}

// Puts the whole flow of `other` directly behind this column: X-Y linked at B of A-B-C gives
// A-B-X-Y-C. The text is joined differently, with the other flow's paragraphs after the last one
// of this flow. Without `recompose` the caller has to compose the flow later.
void scColumn::Link(scColumn* other, bool recompose, scColumnInfoList* info)
{
    if (!other || other->GetPrev()) SCRaise(eLinkError);
    // `other` heads its flow, so it is in this flow exactly when this column follows it
    for (const scColumn* col = other; col; col = col->GetNext())
        if (col == this) SCRaise(eLinkError);
    // Both flows are marked while they are still apart, because MarkParasForRebreak finds the
    // paragraphs through each flow's own lines and columns.
    if (fStream) MarkParasForRebreak();
    if (other->fStream) other->MarkParasForRebreak();
    // The other flow takes this flow's direction and is set again in it.
    bool turned = false;
    for (scColumn* col = other; col; col = col->GetNext())
        if (!(col->fFlowDir == fFlowDir)) {
            turned = true;
            col->fFlowDir = fFlowDir;
            col->Mark(scINVALID);
            for (scContUnit* p = col->fStream; p; p = p->GetNext()) p->Mark(scINVALID | scREBREAK);
        }
    if (turned) {
        scStyleCache::SetFlowDir(fFlowDir);
        other->RecomposeFrom(nullptr, kTicksUnlimited);
    }
    scContUnit* stream = fStream ? fStream : other->fStream;
    // Only when both flows have text do two chains become one. other->fStream still points at its
    // old first paragraph, now in the middle of the joined chain, so the last loop marks just the
    // paragraphs that came in.
    if (fStream && other->fStream) {
        for (scColumn* col = other; col; col = col->GetNext()) col->FreeLines(nullptr);
        fStream->AppendChain(other->fStream);
        fStream->Renumber();
        for (scContUnit* p = other->fStream; p; p = p->GetNext()) p->Mark(scREBREAK);
    }
    // the joined flow keeps this flow's selection
    delete other->fSelection;
    other->fSelection = nullptr;
    scColumn* const otherLast =
        static_cast<scColumn*>(static_cast<scTBObj*>(this)->AppendChain(other));  // directly after this column
    // Only the columns that came in, and those they push along, change stream or number, so a
    // flow built column by column costs time in proportion to its length.
    ForgetFlowMemos();
    // If this flow had no text, its own columns need the new pointer as well, so the whole flow is
    // set. Otherwise the run from `other` to otherLast is enough.
    if (stream == fStream) {
        for (scColumn* col = other; col; col = col == otherLast ? nullptr : col->GetNext()) col->fStream = stream;
    } else {
        FlowSetStream(stream);
    }
    // If this is column 1 and two columns come in, they get 2 and 3, and the former column 2
    // becomes 4.
    int32_t number = fFlowNumber;
    for (scColumn* col = other; col; col = col->GetNext()) col->fFlowNumber = ++number;
    if (recompose) {
        Mark(scINVALID);
        RecomposeFrom(info, kTicksUnlimited);
    }
}

// Takes the column out but leaves it alive, without text. The rest of the flow is composed again
// from the previous column or, if there is none, from the next. A column that stands alone keeps
// its text and nothing happens.
void scColumn::Unlink(scColumnInfoList* info)
{
    if (!GetPrev() && !GetNext()) return;
    // Marking has to come before the lines are freed and the column is unlinked, because the
    // paragraphs to mark are found through the lines and the previous columns.
    if (fStream) MarkParasForRebreak();
    scXRect area;
    area.Invalidate();
    FreeLines(&area);
    if (info) info->AddRedrawArea(this, area);
    scColumn* neighbour = GetPrev() ? GetPrev() : GetNext();
    scColumn* follower = GetNext();
    HandSelectionTo(neighbour);  // only the first column holds one
    scTBObj::Unlink();
    // the columns after this one move up a place; those before keep their numbers
    ForgetFlowMemos();
    // Taking column 1 out of columns 0 to 3 gives the old columns 2 and 3 the numbers 1 and 2.
    for (int32_t number = fFlowNumber; follower; follower = follower->GetNext()) follower->fFlowNumber = number++;
    fStream = nullptr;
    fFlowNumber = 0;
    neighbour->Mark(scINVALID);
    neighbour->RecomposeFrom(info, kTicksUnlimited);
}

// Takes the column out and deletes it, so the caller's pointer is dead afterwards. A first column
// with text and followers is refused with eLinkError; a column that stands alone takes its
// paragraphs with it; in the remaining cases the flow is composed again from its first column.
void scColumn::RemoveFromFlow(scColumnInfoList* info)
{
    if (!GetPrev() && fStream && GetNext()) SCRaise(eLinkError);
    if (!GetPrev() && !GetNext()) {
        if (fStream) {
            FreeLines(nullptr);
            fStream->DeleteChain();
            fStream = nullptr;
        }
        scStyleCache::ClearAll();
        delete this;
        return;
    }
    if (fStream) MarkParasForRebreak();
    FreeLines(nullptr);
    // A first column that gets this far has no text, because of the test at the top, and its
    // successor becomes the head.
    scColumn* first = GetPrev() ? FlowFirst() : GetNext();
    HandSelectionTo(first);
    scTBObj::Unlink();
    first->Renumber();
    first->Mark(scINVALID);
    // From here on only the local `first` and the arguments may be used.
    delete this;
    first->RecomposeFrom(info, kTicksUnlimited);
}

// The stream must not be null and must be the first paragraph of its chain; SCColumnAddStream sees
// to both. The chain then belongs to the flow: it goes behind the present text, or becomes the
// stream of all columns if there was none.
void scColumn::AddStream(scContUnit* stream, scColumnInfoList* info)
{
    for (scContUnit* p = stream; p; p = p->GetNext()) p->Mark(scREBREAK);
    if (fStream) {
        fStream->AppendChain(stream);
        fStream->Renumber();
    } else {
        FlowSetStream(stream);
        stream->Renumber();
    }
    scColumn* first = FlowFirst();
    first->Mark(scINVALID);
    first->RecomposeFrom(info, kTicksUnlimited);
}

// Empties the whole flow but keeps its columns. The order matters: the selection lets go first,
// then the lines are freed while their paragraphs still exist, since FreeLines reaches back into
// them, then the columns drop the pointer, and the paragraphs go last.
void scColumn::DeleteStream(scColumnInfoList* info)
{
    scContUnit* stream = fStream;
    if (!stream) return;
    if (scSelection* selection = GetSelection()) selection->Reset();
    for (scColumn* col = FlowFirst(); col; col = col->GetNext()) {
        if (!col->fFirstline) continue;
        scXRect area;
        area.Invalidate();
        col->FreeLines(&area);
        if (info) info->AddRedrawArea(col, area);
    }
    FlowSetStream(nullptr);
    stream->DeleteChain();
}

// Asks about the whole stream, not about what this column shows. Paragraphs without content do not
// count.
bool scColumn::HasText() const
{
    for (scContUnit* p = fStream; p; p = p->GetNext())
        if (p->GetContentSize() > 0) return true;
    return false;
}

namespace {

// A line ending at offset 40 of a last paragraph with 55 units leaves text; one ending at 55 does
// not. A following paragraph counts even if it is empty.
bool LineLeavesText(const scTextline* last)
{
    const scContUnit* para = last->GetPara();
    return para && (para->GetNext() || para->GetContentSize() > last->GetEndOffset());
}

}  // namespace

bool scColumn::HasOverflow() const
{
    // With lines of its own, the column answers from its last valid one, so text that merely goes
    // on in the next column counts as overflow too.
    if (fFirstline) {
        const scTextline* last = GetLastline();
        return last && LineLeavesText(last);
    }
    if (!fStream) return false;
    // Without lines here, a later column with lines means that the text goes on past this one.
    // Otherwise the nearest earlier column with a valid line decides. A stream with no such line
    // anywhere has not been placed, and the answer is true.
    for (scColumn* col = GetNext(); col; col = col->GetNext())
        if (col->fFirstline) return true;
    for (scColumn* col = GetPrev(); col; col = col->GetPrev())
        if (const scTextline* last = col->GetLastline()) return LineLeavesText(last);
    return true;
}

// --- size

void scColumn::SetSize(int32_t width, int32_t depth, scColumnInfoList* info)
{
    if (width < 0 || depth < 0) SCRaise(eBadArgument);
    // Where one side follows the text, only the other is taken: (300, 500) on a column whose depth
    // follows sets the width to 300 and leaves fDepth. A region column stores both values and
    // returns without being composed again.
    switch (GetShapeKind()) {
        case eShapeRegion: fWidth = width, fDepth = depth; return;
        case eShapeDepthFollows: fWidth = width; break;
        case eShapeWidthFollows: fDepth = depth; break;
        default: fWidth = width, fDepth = depth; break;
    }
    ShapeChanged(info);
}

void scColumn::Bounds(scXRect& bounds) const
{
    const uint32_t kind = GetShapeKind();
    // Fixed shapes and flows with a line direction other than 2 end in this branch. The right edge
    // is the greatest over the lines, while the bottom is overwritten by each line, so the last
    // line decides it.
    if (kind == eShapeRect || kind == eShapeRegion || fFlowDir.fLineDir != 2) {
        int32_t right = 0, bottom = 0;
        for (scTextline* line = fFirstline; line; line = line->Next()) {
            right = std::max(right, line->GetOrigin().x + line->GetWidth());
            bottom = line->GetOrigin().y + line->GetVertShift();
        }
        switch (kind) {
            case eShapeDepthFollows: bounds.Set(0, 0, fWidth, bottom); break;
            case eShapeBothFollow: bounds.Set(0, 0, right, bottom); break;
            case eShapeWidthFollows: bounds.Set(0, 0, right, fDepth); break;
            default: bounds.Set(0, 0, fWidth, fDepth); break;
        }
        return;
    }
    // From here on the line direction is 2 and a line's width is measured along y, so the line end
    // farthest down gives the depth.
    if (kind == eShapeDepthFollows) {
        int32_t bottom = 0;
        for (scTextline* line = fFirstline; line; line = line->Next())
            bottom = std::max(bottom, line->GetOrigin().y + line->GetWidth());
        bounds.Set(0, 0, fWidth, bottom);
        return;
    }
    bounds.Invalidate();
    for (scTextline* line = fFirstline; line; line = line->Next()) {
        // Across the lines, each takes the size of the spec at its start. When both sides follow,
        // a line at (100, 0) with size 240 and width 900 covers x 100 to 340 and y 0 to 900; when
        // only the width follows, y ends at fDepth.
        const int32_t size = SpecMgrGetColumnSpec(line->GetSpecAtStart(), fAppObject);
        const int32_t far = kind == eShapeWidthFollows ? fDepth : line->GetOrigin().y + line->GetWidth();
        bounds.Union(scXRect(line->GetOrigin().x, line->GetOrigin().y, line->GetOrigin().x + size, far));
    }
    if (!bounds.Valid()) bounds.Set(0, 0, fWidth, fDepth);  // a column without lines keeps its size
}

// A column without ink ends with the empty rectangle at zero, as a new column starts, so callers
// do not meet an invalid one.
void scColumn::ComputeInkExtents()
{
    fInkExtents.Invalidate();
    for (scTextline* line = fFirstline; line; line = line->Next()) fInkExtents.Union(WideInk(*line));
    if (!fInkExtents.Valid()) fInkExtents.Set(0, 0, 0, 0);
}

// --- recomposition

void scColumn::Recompose(scColumnInfoList* info)
{
    scColumn* first = FlowFirst();
    // This mark opens the flow for composing: until the first column carries it, RecomposeFrom
    // does nothing but mark.
    first->Mark(scREADY);
    for (scColumn* col = first; col; col = col->GetNext()) {
        // An invalid column is composed only if the application agrees through its callback. One
        // that is marked just for rebreaking keeps its line breaks to COLRealign and loses the
        // mark here.
        if (col->Marked(scINVALID)) {
            if (AppColumnCallback(col->fAppObject)) col->RecomposeFrom(info, kTicksUnlimited);
        } else if (col->Marked(scREBREAK)) {
            COLRealign(col, info);
            col->Unmark(scREBREAK);
        }
    }
    if (scSelection* selection = first->GetSelection())
        selection->UpdateEnds();  // its ends take their lines and places again
}

// Composes from this column onward through ReformatStream. In a flow that is not ready the column
// is only marked, for a later Recompose to pick up, and the result is 0, as it is without a
// stream.
int32_t scColumn::RecomposeFrom(scColumnInfoList* info, uint32_t ticks)
{
    if (!FlowFirst()->Marked(scREADY)) {
        Mark(scINVALID);
        return 0;
    }
    if (!fStream) return 0;
    scContUnit* firstPara = Marked(scINVALID) ? FirstParaShown() : fStream;
    // Later invalid columns have their paragraphs marked as well, but only this column's own
    // result moves the starting paragraph.
    for (scColumn* col = this; col; col = col->GetNext())
        if (col->Marked(scINVALID)) {
            scContUnit* marked = col->MarkParasForRebreak();
            if (col == this && marked) firstPara = marked;
        }
    scAssertText(firstPara != nullptr, "firstPara != 0");
    // The reformat may free the lines the flow's selection points at: its
    // ends let go of them and find their lines again afterwards.
    scSelection* selection = GetSelection();
    if (selection) selection->fMark.fLine = selection->fPoint.fLine = nullptr;
    const int32_t result = ReformatStream(this, firstPara, ticks, info);
    if (selection) selection->UpdateEnds();
    return result;
}

// Shared last step of the size and region changes. The highlight is reported after composing, when
// UpdateEnds has found the selection's lines again.
void scColumn::ShapeChanged(scColumnInfoList* info)
{
    Mark(scINVALID);
    RecomposeFrom(info, kTicksUnlimited);
    if (info)
        if (scSelection* selection = GetSelection()) selection->ReportHilite(*info);
}

// Judges from the nearest earlier column with a valid line. If that line ends its paragraph, the
// next paragraph starts here; if not, the paragraph runs on into this column. With no next
// paragraph the finished one is returned, and with no earlier line the start of the stream.
scContUnit* scColumn::FirstParaShown() const
{
    for (scColumn* col = GetPrev(); col; col = col->GetPrev())
        if (scTextline* last = col->GetLastline()) {
            scContUnit* para = last->GetPara();
            if (para && last->Marked(scLASTLINE) && para->GetNext()) return para->GetNext();
            if (para) return para;
        }
    return fStream;
}

// Marks the paragraphs that this column shows and returns the one to start composing from. A
// column that begins in paragraph 3 and ends in paragraph 6 marks 3, 4, 5 and 6, although 3 and 6
// may lie partly in other columns.
scContUnit* scColumn::MarkParasForRebreak()
{
    if (!fStream) return nullptr;
    if (scTextline* last = GetLastline()) {
        scContUnit* first = FirstParaShown();
        scContUnit* end = last->GetPara();
        if (!first || !end) return first;
        for (scContUnit* p = first; p; p = p->GetNext()) {
            p->Mark(scREBREAK);
            if (p == end) break;
        }
        return first;
    }
    // Without valid lines one paragraph is marked so that composing has a place to start: that of
    // the nearest earlier line, else of the nearest later one, else the first of the stream.
    scContUnit* one = nullptr;
    for (scColumn* col = GetPrev(); col && !one; col = col->GetPrev())
        if (scTextline* last = col->GetLastline()) one = last->GetPara();
    for (scColumn* col = GetNext(); col && !one; col = col->GetNext())
        if (col->GetFirstline()) one = col->GetFirstline()->GetPara();
    if (!one) one = fStream;
    one->Mark(scREBREAK);
    return one;
}

// Deletes all lines of the column, invalid ones too. With `damage` their ink is added to the
// caller's rectangle; null means that nobody needs the area.
void scColumn::FreeLines(scXRect* damage)
{
    sSettledStream = nullptr;  // the paragraphs after these lines may no longer stand in place
    if (fFirstline && scSelection::AnyLive())
        if (scSelection* selection = GetSelection())
            selection->ForgetColumn(this);  // its ends must not keep these lines
    for (scTextline* line = fFirstline; line;) {
        scTextline* next = line->Next();
        if (damage && line->InkExtents().Valid()) damage->Union(WideInk(*line));
        // The paragraph's pointer is cleared only if it names this very line. A paragraph that
        // began in an earlier column has its first line there and must keep it.
        if (scContUnit* para = line->GetPara(); para && para->GetFirstline() == line) para->SetFirstline(nullptr);
        delete line;
        line = next;
    }
    fFirstline = nullptr;
    fLineCount = 0;
}

// A null `after` removes all lines. The next line is fetched before Remove, since the line may not
// be used afterwards. With nothing to remove, the column is not marked for repainting.
void scColumn::DeleteLinesAfter(scTextline* after, scXRect& damage)
{
    scTextline* line = after ? after->Next() : fFirstline;
    if (!line) return;
    sSettledStream = nullptr;  // the paragraphs after these lines may no longer stand in place
    Mark(scREPAINT);
    while (line) {
        scTextline* next = line->Next();
        line->Remove(damage);
        line = next;
    }
}

bool scColumn::HitTest(const scMuPoint& point, scColumnHit& hit) const
{
    if (!fFirstline) return false;
    const bool vertical = fFlowDir.fLineDir == 2;
    // The greatest double stands for no hit so far, so the first measured distance replaces it.
    double best = 1.7976931348623157e308;
    int32_t marginX = 0, marginY = 0;
    // Each round tests the point against the ink boxes widened by the margins. Horizontal text
    // starts with the bare boxes, then adds 20 above and below and 2880 to each side, then 40 and
    // 5760, so a line at the same height is found before a nearer one above or below. Among the
    // boxes that hold the point, the smallest distance wins.
    for (;;) {
        const scTextline* last = nullptr;
        scXRect lastBox;
        for (const scTextline* line = fFirstline; line; line = line->Next()) {
            if (!line->GetPara()) continue;
            scXRect box;
            line->GetInkExtents(box, true);
            box.x1 -= marginX, box.x2 += marginX, box.y1 -= marginY, box.y2 += marginY;
            last = line, lastBox = box;
            if (point.x < box.x1 || point.x > box.x2 || point.y < box.y1 || point.y > box.y2) continue;
            int32_t offset = 0, caret = 0;
            bool atEnd = false;
            const double d = SCLineHitTest(*line, point, offset, caret, atEnd);
            if (d < best) {
                best = d;
                hit = {line->GetPara(),
                       const_cast<scTextline*>(line),
                       line->GetPara()->GetParaIndex(),
                       line->GetLineNumber(),
                       offset,
                       caret,
                       d};
            }
        }
        // A point past the last line, below it or, for vertical text, left of its right edge,
        // takes the end of that line at once instead of waiting for the margins to reach it.
        if (best == 1.7976931348623157e308 && last && (vertical ? point.x < lastBox.x2 : point.y > lastBox.y2)) {
            int32_t offset = 0, caret = 0;
            bool atEnd = false;
            const double d = SCLineHitTest(*last, point, offset, caret, atEnd);
            hit = {last->GetPara(),
                   const_cast<scTextline*>(last),
                   last->GetPara()->GetParaIndex(),
                   last->GetLineNumber(),
                   last->GetEndOffset(),
                   caret,
                   d};
            return true;
        }
        // `hit` comes from the caller and may hold an old result, so `best` has to show that it
        // was filled in here.
        if (hit.fPara && best != 1.7976931348623157e308) return true;
        // Ends the search while the margins are still far from the 32-bit limit.
        if (marginX > (1 << 29) || marginY > (1 << 29)) return false;  // nowhere near any line
        if (vertical)
            marginX += 20, marginY += 160;
        else
            marginY += 20, marginX += 2880;
    }
}

void scColumn::Draw(const scXRect& clip, void* dc, const scMuPoint* offset)
{
    if (!clip.Valid()) return;
    // The clip is compared with the ink in the column's own coordinates; the offset only goes to
    // SCDrawLine. Boxes that just touch the clip are drawn.
    const scMuPoint at = offset ? *offset : scMuPoint();
    scStyleCache::SetFlowDir(fFlowDir);
    for (scTextline* line = fFirstline; line; line = line->Next()) {
        scXRect ink;
        line->GetInkExtents(ink, true);
        if (ink.Valid() && ink.x1 <= clip.x2 && clip.x1 <= ink.x2 && ink.y1 <= clip.y2 && clip.y1 <= ink.y2)
            SCDrawLine(*line, at, dc);
    }
}

// Takes everything down in three passes: the lines of all columns, then the streams, then the
// columns. Lines point at paragraphs, so they must be gone before any stream is deleted.
void scColumn::FiniList()
{
    for (scColumn* col = sColumnList; col; col = col->fListLink) {
        SCTrace(1, "FiniCTXList: 0x%08x\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(col)));
        col->FreeLines(nullptr);
    }
    for (scColumn* col = sColumnList; col; col = col->fListLink) {
        if (scContUnit* stream = col->fStream) {
            // All columns that share the stream forget it first, so the outer loop does not delete
            // the same chain twice.
            for (scColumn* other = sColumnList; other; other = other->fListLink)
                if (other->fStream == stream) other->fStream = nullptr;
            stream->DeleteChain();
        }
    }
    while (sColumnList) {
        scColumn* col = sColumnList;
        sColumnList = col->fListLink;
        col->fListLink = nullptr;
        // The neighbours may already be deleted, so the links are cut before the destructor can
        // follow them.
        col->SetNext(nullptr);
        col->SetPrev(nullptr);
        delete col;
    }
}

// --- the programming interface

status SCColumnNew(scColumn*& column, void* appObject, int32_t width, int32_t depth)
{
    // Cleared first, so that after a failure the caller holds null and not a stale pointer.
    column = nullptr;
    return SCGuard([&] {
        if (width < 0 || depth < 0) SCRaise(eBadArgument);
        column = new scColumn(appObject, width, depth, nullptr, 1);
    });
}

// Meant for the last column of a flow. The text goes from the whole flow, not just from this
// column: the columns before it stay, but without stream and lines.
status SCColumnDelete(scColumn* column)
{
    return SCGuard([&] {
        scAssertText(!column->GetNext(), "!GetNext()");
        if (scContUnit* stream = column->GetStream()) {
            if (scSelection* selection = column->GetSelection())
                selection->Reset();  // it named paragraphs of the stream that goes
            for (scColumn* col = column->FlowFirst(); col; col = col->GetNext()) col->FreeLines(nullptr);
            column->FlowSetStream(nullptr);
            stream->DeleteChain();
        }
        // The base class version is named on purpose: scColumn::Unlink would compose the remaining
        // flow again.
        column->scTBObj::Unlink();
        column->SetShapeKind(eShapeRect);
        delete column;
    });
}

status SCColumnLink(scColumn* first, scColumn* second, bool recompose, scColumnInfoList* info)
{
    return SCGuard([&] { first->Link(second, recompose, info); });
}

status SCColumnUnlink(scColumn* column, scColumnInfoList* info)
{
    return SCGuard([&] { column->Unlink(info); });
}

status SCColumnRemoveFromFlow(scColumn* column, scColumnInfoList* info)
{
    return SCGuard([&] { column->RemoveFromFlow(info); });
}

status SCColumnSetSize(scColumn* column, int32_t width, int32_t depth, scColumnInfoList* info)
{
    return SCGuard([&] { column->SetSize(width, depth, info); });
}

// Returns a selection placed at the line nearest to the point (0, 0). A flow without text first
// gets one empty paragraph, so that there is a line to stand in. The column must be the first of
// its flow, and `selection` is written only on success.
status SCColumnNewStream(scColumn* column, const TypeSpec& spec, scSelection*& selection)
{
    scSelection* result = nullptr;
    const status code = SCGuard([&] {
        if (!column) SCRaise(eBadArgument);
        if (column->GetPrev()) SCRaise(eNotFound);
        scContUnit* made = nullptr;
        if (!column->GetStream()) {
            made = new scContUnit(spec, nullptr, 0);
            scStyleCache::SetPara(made, spec);
            if (spec) scStyleCache::Select(spec);
            column->FlowSetStream(made);
            column->Mark(scINVALID);
            column->RecomposeFrom(nullptr, kTicksUnlimited);
        }
        scColumnHit hit;
        // There may be no line to hit, for example when the flow is not ready and RecomposeFrom
        // has only marked it. A paragraph made above is then taken back, while a stream that was
        // there before stays.
        if (!column->HitTest(scMuPoint{0, 0}, hit)) {
            if (made) {
                for (scColumn* col = column; col; col = col->GetNext()) col->FreeLines(nullptr);
                column->FlowSetStream(nullptr);
                made->DeleteChain();
            }
            SCRaise(eLinkError);
        }
        result = SCFlowSelection(column);
        if (!result) SCRaise(eMemoryError);
        result->SetBoth(hit);
    });
    if (code == eNoError) selection = result;
    return code;
}

// A null column is no error here: it gives a null stream and eNoError.
status SCColumnGetStream(const scColumn* column, scContUnit*& stream)
{
    stream = column ? column->GetStream() : nullptr;
    return eNoError;
}

status SCColumnAddStream(scColumn* column, scContUnit* stream, scColumnInfoList* info)
{
    return SCGuard([&] {
        if (!stream) SCRaise(eBadArgument);
        // The caller may pass any paragraph of the chain; it is added from its first one.
        column->AddStream(stream->FirstPara(), info);
    });
}

status SCColumnRecompose(scColumn* column, scColumnInfoList* info)
{
    return SCGuard([&] { column->Recompose(info); });
}

// Composes from this column on even if the flow is not ready yet. The column's invalid mark is
// cleared at the end, also when the application declines.
status SCColumnRecomposeAll(scColumn* column, scColumnInfoList* info)
{
    return SCGuard([&] {
        scColumn* first = column->FlowFirst();
        const bool wasReady = first->Marked(scREADY);
        first->Mark(scREADY);
        column->Mark(scINVALID);
        // The destructor puts the ready mark back as it was, also when composing raises.
        struct Restore {
            scColumn* first;
            bool ready;
            ~Restore()
            {
                if (!ready) first->Unmark(scREADY);
            }
        } restore{first, wasReady};
        if (AppColumnCallback(column->GetAppObject())) column->RecomposeFrom(info, kTicksUnlimited);
        column->Unmark(scINVALID);
    });
}

status SCStreamDelete(scColumn* column, scColumnInfoList* info)
{
    return SCGuard([&] { column->DeleteStream(info); });
}

status SCStreamDelete(scContUnit* stream, scColumnInfoList* info)
{
    if (!stream) return eNothingToDo;
    return SCGuard([&] {
        // Any paragraph will do, since the search needs the head of the chain. A stream set in a
        // flow goes through DeleteStream, so that columns, lines and selection let go of it; a
        // loose chain is deleted directly.
        scContUnit* first = stream->FirstPara();
        if (scColumn* flow = scColumn::FindFlow(first))
            flow->DeleteStream(info);
        else
            first->DeleteChain();
    });
}

status SCRecomposeColumns(scColumnInfoList* info)
{
    return SCGuard([&] {
        for (scColumn* col = scColumn::GetColumnList(); col; col = col->ListNext()) {
            scColumn* first = col->FlowFirst();
            // One invalid column has its whole flow composed from the first column. The marks are
            // then cleared throughout the flow, so its other columns are passed over when the list
            // reaches them.
            if (!col->Marked(scINVALID) || !first->Marked(scREADY)) continue;
            scStyleCache::SetFlowDir(first->GetFlowDir());
            first->Mark(scINVALID);
            first->RecomposeFrom(info, kTicksUnlimited);
            for (scColumn* c = first; c; c = c->GetNext()) c->Unmark(scINVALID);
        }
    });
}

// Takes over the table and frees it without reading it; the caller must not use it again.
status SCRecomposeColumns(scMemArray* enumTable, scColumnInfoList* info)
{
    delete enumTable;
    return SCRecomposeColumns(info);
}

status SCColumnHasText(const scColumn* column, bool& hasText)
{
    const status result = SCGuard([&] {
        if (!column) SCRaise(eBadArgument);
        hasText = column->HasText();
    });
    return result == eNoError && !hasText ? eNothingToDo : result;  // the status is the answer too
}

status SCColumnHasOverflow(const scColumn* column, bool& overflow)
{
    return SCGuard([&] { overflow = column->HasOverflow(); });
}

status SCColumnDraw(scColumn* column, const scXRect& clip, void* dc, const scMuPoint* offset)
{
    return SCGuard([&] { column->Draw(clip, dc, offset); });
}

status SCColumnSetRegion(scColumn* column, const scRegion* region, scColumnInfoList* info)
{
    return SCGuard([&] { column->SetRegion(region, info); });
}

status SCColumnClearRegion(scColumn* column, scColumnInfoList* info)
{
    return SCGuard([&] { column->ClearRegion(info); });
}

// Works the extents out afresh from the lines and stores them in the column, so this call changes
// the column.
status SCColumnInkExtents(scColumn* column, scXRect& ink)
{
    return SCGuard([&] {
        column->ComputeInkExtents();
        ink = column->InkExtents();
    });
}
