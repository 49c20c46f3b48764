// The selection's own state: its ends, ordering, ranges, the conversions
// with application locations, the bump after an edit, the flow's selection
// and the programming interface of selections.
#include "pagora/CT/SCSELECT.h"

#include <algorithm>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSPECRC.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/SCTEXTLI.h"

// ---------------------------------------------------------------- positions

bool SCLocateOffset(const scContUnit* para, int32_t offset, bool atEnd, scTextline*& line, int32_t& position)
{
    line = nullptr;
    position = 0;
    if (!para) return false;
    const int32_t size = para->GetContentSize();
    scTextline* found = nullptr;
    for (scTextline* l = para->GetFirstline(); l && l->GetPara() == para; l = l->GetNextLine()) {
        if (l->GetEndOffset() > size || l->GetStartOffset() > offset)
            break;  // not composed since the last edit, or past the offset
        // The paragraph's own end has no following line to move to, so offset == size takes this
        // line whatever atEnd says.
        if (offset < l->GetEndOffset() || (offset == l->GetEndOffset() && (atEnd || offset == size))) {
            found = l;
            break;
        }
        if (offset == l->GetEndOffset()) found = l;  // the next line may start here; take it when it does
    }
    if (found && offset == found->GetEndOffset() && !atEnd && offset != size) {
        scTextline* next = found->GetNextLine();
        if (next && next->GetPara() == para && next->GetStartOffset() == offset && next->GetEndOffset() <= size)
            found = next;
    }
    // Happens when the lines composed so far do not reach the offset, so callers need a branch for
    // a place without a line.
    if (!found) return false;
    line = found;
    position = SCLinePosition(*found, offset);
    return true;
}

// Counts from 1, so the column's third line gives 3; -1 means no line or a line outside any
// column.
int32_t SCLineIndexInColumn(const scTextline* line)
{
    if (!line || !line->GetColumn()) return -1;
    int32_t n = 1;
    for (const scTextline* l = line->GetColumn()->GetFirstline(); l && l != line; l = l->Next()) ++n;
    return n;
}

// Marks the location as unset, which differs from Clear: there the coordinates say before or after
// everything.
void CBTextLocation::SetEmpty()
{
    fCol = nullptr, fPara = nullptr, fLine = nullptr;
    fColumnNumber = fParaNumber = fLineNum = fOffset = -1;
    fPosition = fDesired = kUnsetCoord;
    fAtLineEnd = 0;
}

// Moves the location before or after everything. Without withPara the paragraph and offset survive
// and just the line, column and coordinates are replaced.
void CBTextLocation::Clear(bool after, bool withPara)
{
    const int32_t v = after ? kAfterAll : kBeforeAll;
    fCol = nullptr, fLine = nullptr;
    fAtLineEnd = 0;
    fColumnNumber = fLineNum = fPosition = fDesired = v;
    if (withPara) fPara = nullptr, fParaNumber = 0, fOffset = 0;
}

// Has the same effect as Clear(true, false): paragraph and offset stay.
void CBTextLocation::SetAfterAllLine()
{
    fCol = nullptr, fLine = nullptr;
    fAtLineEnd = 0;
    fColumnNumber = fLineNum = fPosition = fDesired = kAfterAll;
}

// Takes column, numbers and paragraph from the line; offset and coordinates are left to the
// caller.
void CBTextLocation::SetLine(scTextline* line)
{
    fLine = line;
    fCol = line ? line->GetColumn() : nullptr;
    fColumnNumber = fCol ? fCol->GetFlowNumber() : -1;
    fLineNum = line ? line->GetLineNumber() : -1;
    // A null line keeps the paragraph already set, so a place in text without lines still knows
    // where it is.
    if (line && line->GetPara()) {
        fPara = line->GetPara();
        fParaNumber = fPara->GetParaIndex();
    }
}

// Line, column and coordinates keep their old values here, so a caller that moves the location
// must clear or renew them itself.
void CBTextLocation::SetPara(scContUnit* para, int32_t offset)
{
    fPara = para;
    fParaNumber = para ? para->GetParaIndex() : -1;
    fOffset = offset;
}

void CBTextLocation::ToTextLocation(scTextLocation& out) const
{
    // Looks up the first paragraph itself; a caller that already has the stream uses the other
    // overload and saves the lookup.
    ToTextLocation(out, fPara ? fPara->FirstPara() : nullptr);
}

void CBTextLocation::ToTextLocation(scTextLocation& out, scContUnit* stream) const
{
    out = scTextLocation();
    // A location without a paragraph is reported as a default scTextLocation.
    if (!fPara) return;
    out.fStream = stream;
    out.fParaNumber = fParaNumber;
    out.fOffset = fOffset;
    out.fAtEnd = fAtLineEnd;
    out.fParaSpec = fPara->GetDefinedSpec();
    const scContUnit::CharInfo info = fPara->CharInfoAt(fOffset);
    out.fCode = info.fCode, out.fFullCode = info.fFullCode, out.fKind = info.fKind, out.fWidth = info.fWidth;
    out.fCharSpec = info.fSpec;
    out.fFirstSpace = info.fFirstSpace;
    scTextline* line = nullptr;
    int32_t position = 0;
    // The line is located afresh from the offset instead of trusting fLine, while the position and
    // desired coordinate are the stored ones.
    if (SCLocateOffset(fPara, fOffset, fAtLineEnd != 0, line, position)) {
        out.fAppColumn = line->GetColumn() ? line->GetColumn()->GetAppObject() : nullptr;
        out.fPosition = fPosition;
        out.fDesired = fDesired;
        out.fBaseline = line->GetBaseline() + line->GetVertShift();
        out.fLineWidth = line->GetWidth();
        out.fLineTag = line->GetLineTag();
    } else {
        // No line holds the offset, so the last column of the flow stands in as the application's
        // column, and the coordinates read as before all.
        scColumn* flow = scColumn::FindFlow(out.fStream);
        out.fAppColumn = flow ? flow->FlowLast()->GetAppObject() : nullptr;
        out.fPosition = out.fDesired = out.fBaseline = out.fLineWidth = kBeforeAll;
        out.fLineTag = static_cast<uint32_t>(kBeforeAll);
    }
    // Without a character spec the font name and point size keep their defaults.
    if (info.fSpec) {
        const scCachedStyle& style = scStyleCache::Select(info.fSpec);
        out.fFontName = style.Rec().fFontName;
        out.fPointSize = style.Rec().fPointSize;
    }
}

void CBTextLocation::FromTextLocation(const scTextLocation& in, scContUnit* stream, bool resetDesired)
{
    // A given stream wins over the one the location is already in; with neither there is nothing
    // to number paragraphs from, and the assertion fails.
    scContUnit* first = stream ? stream->FirstPara() : (fPara ? fPara->FirstPara() : nullptr);
    scAssertText(first != nullptr, "stream != 0");
    scContUnit* para = scContUnit::Numbered(first, in.fParaNumber);
    int32_t offset = in.fOffset;
    // A paragraph number the stream does not have leads to the start of its last paragraph, not to
    // an error.
    if (!para) {
        para = static_cast<scContUnit*>(first->Last());
        offset = 0;
    }
    fPara = para;
    fParaNumber = para->GetParaIndex();
    // An offset past the text is pulled back: 50 in a paragraph of 20 units becomes 20.
    fOffset = std::clamp(offset, 0, para->GetContentSize());
    fAtLineEnd = in.fAtEnd;
    scTextline* line = nullptr;
    int32_t position = 0;
    if (SCLocateOffset(para, fOffset, fAtLineEnd != 0, line, position)) {
        SetLine(line);
        fPosition = position;
        // The desired coordinate survives unless a reset is asked for, even though the position is
        // always renewed.
        if (resetDesired) fDesired = position;
    } else {
        // The text here has no composed line, so the old line and column are dropped rather than
        // kept from the previous place.
        fCol = nullptr, fLine = nullptr;
        fColumnNumber = fLineNum = -1;
        fPosition = kBeforeAll;
        if (resetDesired) fDesired = kBeforeAll;
    }
}

// ---------------------------------------------------------------- the selection

void scSelection::Reset()
{
    fMark.SetEmpty();
    fPoint.SetEmpty();
}

// Swaps the ends when the point comes first; afterwards the mark is not behind the point. This
// loses the direction of the selection, so readers such as GetRange order a copy.
void scSelection::Order()
{
    if (fPoint.Before(fMark)) std::swap(fMark, fPoint);
}

// Gives 1 when the point comes first, 3 when the mark does, and 2 when neither is before the
// other.
int scSelection::ComparePoints() const
{
    if (fPoint.Before(fMark)) return 1;
    if (fMark.Before(fPoint)) return 3;
    return 2;
}

void scSelection::GetRange(scTextLocation& mark, scTextLocation& point) const
{
    scSelection copy(*this);
    copy.Order();
    // This test must come ahead of GetStream, which asserts that the mark has a paragraph.
    if (!copy.fMark.fPara) {  // no stream to share
        copy.fMark.ToTextLocation(mark);
        copy.fPoint.ToTextLocation(point);
        return;
    }
    // One stream lookup serves both ends.
    scContUnit* stream = copy.GetStream();
    copy.fMark.ToTextLocation(mark, stream);
    copy.fPoint.ToTextLocation(point, stream);
}

// A missing mark goes before all and a missing point after all. The ends are set one after the
// other, so a raise on the point leaves the mark already changed; SCSelectionSet works on a copy
// for that reason.
void scSelection::SetFromLocations(const scTextLocation* mark, const scTextLocation* point, scContUnit* stream,
                                   bool resetDesired)
{
    if (mark)
        fMark.FromTextLocation(*mark, stream, resetDesired);
    else
        fMark.Clear(false, true);
    if (point)
        fPoint.FromTextLocation(*point, stream, resetDesired);
    else
        fPoint.Clear(true, true);
}

// Requires 0 <= start <= end <= content size; start equal to end gives a caret.
void scSelection::SetRange(scContUnit* para, int32_t start, int32_t end)
{
    scAssertText(start >= 0 && start <= para->GetContentSize(), "start >= 0 && start <= p->GetContentSize()");
    scAssertText(end >= start && end <= para->GetContentSize(), "end >= start && end <= p->GetContentSize()");
    fMark.SetPara(para, start);
    fPoint.SetPara(para, end);
    // With the flags cleared, an end that falls on a line break belongs to the start of the
    // following line.
    fMark.fAtLineEnd = fPoint.fAtLineEnd = 0;
    fMark.Refresh(true);
    fPoint.Refresh(true);
}

scContUnit* scSelection::GetStream() const
{
    scAssertText(fMark.fPara != nullptr, "this != 0");
    // The flow's columns keep the stream's first paragraph, so a long story
    // is not walked back paragraph by paragraph.
    if (fFlow && fFlow->GetStream()) return fFlow->GetStream();
    return fMark.fPara->FirstPara();
}

// Ends in different paragraphs give kAfterAll instead of a count. Within one paragraph the order
// does not matter: 12 and 5 give 7 either way.
int32_t scSelection::Length() const
{
    if (fMark.fPara != fPoint.fPara) return kAfterAll;
    return std::abs(fPoint.fOffset - fMark.fOffset);
}

void scSelection::Bump(int32_t delta, bool typing)
{
    if (typing && delta == 1) {
        if (fMark.fAtLineEnd) {
            fMark.fAtLineEnd = fPoint.fAtLineEnd = 0;
        } else {
            ++fMark.fOffset, ++fPoint.fOffset;
            // The line is the one held before the Update calls below, so its end offset is
            // compared with the offset already advanced.
            if (fMark.fLine && fMark.fLine->GetEndOffset() == fMark.fOffset && fMark.fLine->EndsWithHyphen())
                fMark.fAtLineEnd = fPoint.fAtLineEnd = 1;
        }
    } else if (typing && delta == -1) {
        // The same double stop in reverse: from the start of a line that follows a hyphen, the
        // first step back sets the flag and leaves the offset alone.
        scTextline* prev = fMark.fLine ? fMark.fLine->GetPrevLine() : nullptr;
        if (fMark.fLine && fMark.fLine->GetStartOffset() == fMark.fOffset && prev && prev->EndsWithHyphen()) {
            fMark.fAtLineEnd = fPoint.fAtLineEnd = 1;
        } else {
            --fMark.fOffset, --fPoint.fOffset;
            fMark.fAtLineEnd = fPoint.fAtLineEnd = 0;
        }
    } else if (typing && (delta == kBeforeAll || delta == kAfterAll)) {
        // These two values are stored as the offset itself, not added to it.
        fMark.fOffset = fPoint.fOffset = delta;
    } else if (delta != kAfterAll - 1) {
        fMark.fOffset += delta, fPoint.fOffset += delta;
    }
    // A delta of 0 is updated in the same mode as a removal.
    const int mode = delta >= 1 ? 2 : 0;
    fMark.Update(mode);
    fPoint.Update(mode);
}

// An end without a paragraph is skipped, so this can be called on a selection that was reset.
void scSelection::UpdateEnds()
{
    if (fMark.fPara) fMark.Update(1);
    if (fPoint.fPara) fPoint.Update(1);
}

// ---------------------------------------------------------------- the flow's selection

scSelection* SCFlowSelection(scColumn* anyColumnOfFlow)
{
    // The selection hangs on the flow's first column and is made at the first request, so every
    // column of a flow leads to the same object.
    if (!anyColumnOfFlow) return nullptr;
    scColumn* first = anyColumnOfFlow->FlowFirst();
    if (scSelection* sel = first->GetSelection()) return sel;
    auto* sel = new scSelection(first);
    first->SetSelection(sel);
    return sel;
}

// ---------------------------------------------------------------- the programming interface

namespace {

// Refuses a null selection before the guard is entered, so the work can take a reference.
template <class Work>
status WithSelection(scSelection* sel, Work&& work)
{
    if (!sel) return eBadArgument;
    return SCGuard([&] { work(*sel); });
}

}  // namespace

status SCSelectionInsertChar(scSelection* sel, int16_t count, scSelKeyRec* keys, scColumnInfoList* redisplay)
{
    // A count of 0 may come with null keys; a positive count needs them.
    if (count < 0 || (count > 0 && !keys)) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.DoKeys(count, keys, redisplay); });
}

status SCSelectionInsertField(scSelection* sel, const scFieldObject* field, const TypeSpec& spec,
                              scColumnInfoList* redisplay)
{
    if (!field) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.InsertField(*field, spec, redisplay); });
}

status SCSelectionCut(scSelection* sel, scContUnit*& stream, scColumnInfoList* redisplay)
{
    // Cleared ahead of the selection check, so a refused call does not leave an old pointer with
    // the caller.
    stream = nullptr;
    return WithSelection(sel, [&](scSelection& s) { s.Cut(stream, redisplay); });
}

status SCSelectionCopy(scSelection* sel, scContUnit*& stream)
{
    stream = nullptr;
    return WithSelection(sel, [&](scSelection& s) { s.Copy(stream); });
}

status SCSelectionPaste(scSelection* sel, const scContUnit* stream, scColumnInfoList* redisplay)
{
    if (!stream) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.Paste(stream, TypeSpec(), redisplay); });
}

status SCSelectionPasteTaking(scSelection* sel, scContUnit* stream, scColumnInfoList* redisplay)
{
    // A stream is taken whole, so it must be handed over by its first paragraph, the one with none
    // before it.
    if (!sel || !stream || stream->GetPrev()) return eBadArgument;
    for (const scContUnit* p = stream; p; p = p->GetNext())
        if (p->GetFirstline()) return eBadArgument;  // shown in a column: not ours to take
    return WithSelection(sel, [&](scSelection& s) { s.PasteTaking(stream, TypeSpec(), redisplay); });
}

status SCSelectionClear(scSelection* sel, scColumnInfoList* redisplay)
{
    return WithSelection(sel, [&](scSelection& s) { s.Delete(redisplay, true); });
}

status SCSelectionImport(scSelection* sel, scAppText* text, scColumnInfoList* redisplay)
{
    if (!text) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.Import(*text, redisplay); });
}

status SCSelectionExport(scSelection* sel, scAppText* text)
{
    if (!text) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.Export(*text); });
}

status SCSelectionImportText(scSelection* sel, const scTextByteReader& read, bool doubleByte,
                             scColumnInfoList* redisplay)
{
    if (!read) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.ImportText(read, doubleByte, redisplay); });
}

status SCSelectionExportText(scSelection* sel, const scTextByteWriter& write, bool doubleByte)
{
    if (!write) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.ExportText(write, doubleByte); });
}

status SCSelectionSet(scSelection* sel, const scTextLocation* mark, const scTextLocation* point, scContUnit* stream,
                      bool resetDesired)
{
    return WithSelection(sel, [&](scSelection& s) {
        scSelection copy(s);  // a failure leaves the selection as it was
        copy.SetFromLocations(mark, point, stream, resetDesired);
        s = copy;
    });
}

status SCSelectionGetRange(scSelection* sel, scTextLocation& mark, scTextLocation& point)
{
    return WithSelection(sel, [&](scSelection& s) { s.GetRange(mark, point); });
}

status SCSelectionGetStream(scSelection* sel, scContUnit*& stream, TypeSpec& specAtStart)
{
    stream = nullptr;
    return WithSelection(sel, [&](scSelection& s) {
        // GetStream asserts that the mark has a paragraph, so a selection that was just reset has
        // no stream to give.
        stream = s.GetStream();
        s.SpecAtStart(specAtStart);
    });
}

status SCSelectionGetCharSpecs(scSelection* sel, scSpecList& list)
{
    return WithSelection(sel, [&](scSelection& s) { s.GetCharSpecs(list); });
}

status SCSelectionGetParaSpecs(scSelection* sel, scSpecList& list)
{
    return WithSelection(sel, [&](scSelection& s) { s.GetParaSpecs(list); });
}

status SCSelectionReset(scSelection* sel)
{
    return WithSelection(sel, [&](scSelection& s) { s.Reset(); });
}

status SCSelectionMove(scSelection* sel, int code)
{
    return WithSelection(sel, [&](scSelection& s) { s.Move(code); });
}

status SCSelectionRedraw(scSelection* sel, const scHiliteFunc& hilite)
{
    if (!hilite) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.Redraw(hilite); });
}

status SCSelectionHiliteChange(scSelection* sel, const scSelection* old, const scHiliteFunc& hilite)
{
    // The old selection is dereferenced in the call below, so it is required as well as the
    // function.
    if (!old || !hilite) return eBadArgument;
    return WithSelection(sel, [&](scSelection& s) { s.HiliteChange(*old, hilite); });
}

// ---------------------------------------------------------------- selecting at a point

void scSelection::SetBoth(const scColumnHit& hit)
{
    fMark.SetPara(hit.fPara, hit.fOffset);
    // The flag records which side of a line break was hit. In a paragraph of 18 units with a first
    // line of 0 to 10, a hit at 10 on that line sets it, keeping the caret there instead of at the
    // start of the next line. Offset 0 and the paragraph's end are no such break and leave it 0.
    fMark.fAtLineEnd = hit.fLine && hit.fOffset == hit.fLine->GetEndOffset() && hit.fOffset != 0 &&
                               hit.fOffset < hit.fPara->GetContentSize()
                           ? 1
                           : 0;
    fMark.SetLine(hit.fLine);
    // A hit sets the desired coordinate anew, dropping one kept from earlier moves.
    fMark.fPosition = fMark.fDesired = hit.fCoord;
    fPoint = fMark;
}

// The mark stays where it was, so the point may end up before it; Order or GetRange sorts that out
// when needed.
void scSelection::SetPointTo(const scColumnHit& hit)
{
    fPoint.SetPara(hit.fPara, hit.fOffset);
    fPoint.fAtLineEnd = hit.fLine && hit.fOffset == hit.fLine->GetEndOffset() && hit.fOffset != 0 &&
                                hit.fOffset < hit.fPara->GetContentSize()
                            ? 1
                            : 0;
    fPoint.SetLine(hit.fLine);
    fPoint.fPosition = fPoint.fDesired = hit.fCoord;
}

void scSelection::SelectUnit(const scColumnHit& hit, int unit)
{
    // Both ends go to the hit first, giving the chosen method a place to work from. A unit outside
    // 1 to 5 leaves just this caret.
    SetBoth(hit);
    switch (unit) {
        case 1: SelectWord(); break;
        case 2: SelectPara(); break;
        case 3: SelectLine(); break;
        case 4: SelectColumn(); break;
        case 5: SelectAll(); break;
        default: break;
    }
}

namespace {

// Shared path of the calls that select at a point: hit test, change a copy of the flow's
// selection, store it back. The caller chooses the status for a miss, eNotFound or eNoHit.
template <class Then>
status AtPoint(scColumn* column, const scMuPoint& point, scSelection*& sel, eStatusTypes missed, Then&& then)
{
    sel = nullptr;
    if (!column) return eBadArgument;
    return SCGuard([&] {
        scColumnHit hit;
        // A hit without a paragraph counts as a miss. Raising here, before SCFlowSelection, means
        // a miss does not create a selection for the flow.
        if (!column->HitTest(point, hit) || !hit.fPara) SCRaise(missed);
        scSelection* s = SCFlowSelection(column);
        // If the change raises, the flow's selection is untouched and sel stays null, since both
        // are written after it.
        scSelection copy(*s);
        then(copy, hit);
        *s = copy;
        sel = s;
    });
}

}  // namespace

status SCColumnStartSelection(scColumn* column, const scMuPoint& point, scSelection*& sel)
{
    return AtPoint(column, point, sel, eNotFound, [](scSelection& s, const scColumnHit& hit) { s.SetBoth(hit); });
}

status SCColumnExtendSelection(scColumn* column, const scMuPoint& point, scSelection*& sel)
{
    return AtPoint(column, point, sel, eNotFound, [](scSelection& s, const scColumnHit& hit) {
        // With no mark to extend from, the call acts like the start of a selection.
        if (!s.fMark.fPara)
            s.SetBoth(hit);
        else
            s.SetPointTo(hit);
    });
}

status SCColumnSelectUnit(scColumn* column, const scMuPoint& point, int unit, scSelection*& sel)
{
    if (unit < 1 || unit > 5) return eBadArgument;
    if (unit == 5) {  // the whole stream: the point is not looked at
        sel = nullptr;
        if (!column) return eBadArgument;
        return SCGuard([&] {
            scSelection* s = SCFlowSelection(column);
            scSelection copy(*s);
            copy.SelectAll();
            // If selecting all leaves the mark without a paragraph, nothing could be selected; the
            // copy is dropped and the call reports eNoHit.
            if (!copy.fMark.fPara) SCRaise(eNoHit);
            *s = copy;
            sel = s;
        });
    }
    return AtPoint(
        column, point, sel, eNoHit, [unit](scSelection& s, const scColumnHit& hit) { s.SelectUnit(hit, unit); });
}
