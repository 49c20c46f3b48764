// The paragraph reformat: composes one paragraph into the flow's columns,
// reusing its line objects in order, moving on to the next column as each
// fills, and applying the keep rules (together, lines at a column's foot
// and head).
#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"

namespace {

// Removes a line; its area goes to the context when its column is active,
// else straight to the column-information list.
void RemoveLine(scCOLRefData& ref, scTextline* line)
{
    // The column is read before the removal, since it decides which damage area to use:
    // ref.fDamage gathers only for the active column, so a line elsewhere needs a rectangle of its
    // own.
    scColumn* col = line->GetColumn();
    if (col == ref.GetActive()) {
        line->Remove(ref.fDamage);
        return;
    }
    scXRect area;
    area.Invalidate();
    line->Remove(area);
    if (ref.fColInfo && col) ref.fColInfo->AddRedrawArea(col, area);
}

}  // namespace

scContUnit::~scContUnit()
{
    SetFlags(0);  // it no longer counts among the marked paragraphs
    LeaveNumbered();
    // The next line is fetched before Orphan cuts the current one loose. The walk may cross
    // columns and ends at the first line that another paragraph owns.
    for (scTextline* line = fFirstTextline; line;) {
        scTextline* next = line->GetNextLine();
        line->Orphan();
        line = next && next->GetPara() == this ? next : nullptr;
    }
}

// Walks every line of the paragraph, so the cost grows with its length; the reformat loop hands on
// the last line it already knows to spare this walk. Answers null when the paragraph has no lines.
scTextline* scContUnit::GetLastline() const
{
    scTextline* line = fFirstTextline;
    if (!line) return nullptr;
    for (scTextline* next = line->GetNextLine(); next && next->GetPara() == this; next = next->GetNextLine())
        line = next;
    return line;
}

// Offset, runIndex, baseline and lead move together. One turn of the main loop places a line,
// tries the same line with more lead, steps back a line or changes column. When it answers
// eRepeatReformat, the next column is already active and the caller must call again with pass 1.
int32_t scContUnit::Reformat(scCOLRefData& ref, scTextline*& lastOut, bool backtrack, int32_t pass)
{
    SCTrace(
        1, "scContUnit::Reformat IN 0x%08x %d\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)), fParaIndex);
    scParaRefData& pd = ref.fPData;
    scAssertText(pd.fPara == nullptr, "fPara == 0");
    pd = scParaRefData();
    pd.fPara = this;
    // Clears fPara on every way out, exceptions included. Without it the assertion above would
    // fail on the second pass after eRepeatReformat.
    struct Release {
        scParaRefData& pd;
        ~Release() { pd.fPara = nullptr; }
    } release{pd};

    scCharLock lock(fCharArray);
    scCharRec* records = lock.Records();
    const int32_t recordCount = fCharArray.GetNumItems();
    // A paragraph without a spec of its own takes its keep rules from the spec of its first
    // character.
    const TypeSpec paraSpec = fParaSpec ? fParaSpec : SpecAtStart();
    scStyleCache::SetPara(this, paraSpec);
    {
        scAssertText(scStyleCache::CachedPara() != nullptr, "cachedPara_");
        const scSpecRecord& rec = scStyleCache::Para().Rec();
        pd.fKeepTogether = (rec.fParaFlags & kParaKeepTogether) != 0;
        pd.fKeepNext = (rec.fParaFlags & kParaKeepNext) != 0;
        pd.fLinesAtFoot = rec.fLinesAtFoot;
        pd.fLinesAtHead = rec.fLinesAtHead;
    }
    // Renewed from the spec at each composition, because the reformat loop's keep-with-next test
    // reads the mark and not the spec.
    if (pd.fKeepNext)
        Mark(scKEEPNEXT);
    else
        SetFlags(GetFlags() & (0x1f | scREADY));

    // Only the pointer is dropped. The old lines still stand in their columns, where the loop
    // below finds them and fills them again.
    fFirstTextline = nullptr;
    scColumn* col = ref.GetActive();
    scAssertText(col != nullptr, "col != 0");
    const scFlowDir flow = col->GetFlowDir();

    // Two baseline values are signals, not positions: kInvalMP means the line starts at the head
    // of the column, kMinCoord that there is no room left.
    int32_t offset = 0, runIndex = 0, baseline = kInvalMP;
    int32_t prevWidth = kMinCoord;
    int16_t hyphens = 0;
    TypeSpec startSpec = fSpecRun.SpecAt(0);
    scLeadRec lead = SCSplitLead(scStyleCache::Select(startSpec).Lead(), flow);
    lead.fBelow = 0;
    pd.fBreakResult = 8;

    // On a backtrack or a second pass this block is skipped, so baseline stays kInvalMP and the
    // paragraph starts at the head of the active column.
    if (!backtrack && pass == 0 && GetPrev()) {
        scTextline* last = ref.fComposedPara == GetPrev() ? ref.fComposedLast : GetPrev()->GetLastline();
        if (!last) {
            baseline = kMinCoord;  // the previous paragraph found no room: neither does this one
        } else {
            // The previous paragraph may end in a column other than the active one; composition
            // must go on there, so the active column is closed before that one is opened.
            if (last->GetColumn() != col) {
                COLEndReformat(ref, false);
                col = last->GetColumn();
                COLStartReformat(ref, col, this);
            }
            baseline = last->GetBaseline();
            last->GetParaSpacing(lead, flow);
            pd.fPrevLine = last;
        }
    }

    bool overflow = false;
    bool refit = false;
    for (;;) {
        scComposedLine& cl = ref.fComposedLine;
        cl = scComposedLine();
        cl.fCharRecs = records;
        cl.fRecordCount = recordCount;
        cl.fStartOffset = offset;
        cl.fFlowDir = col->GetFlowDir();
        cl.fColumn = col;
        cl.fOrgY = baseline;
        cl.fLead = lead;
        cl.fPrevWidth = prevWidth;
        // runIndex is the spec-run item in force at offset throughout
        const TypeSpec& spec = fSpecRun[static_cast<uint32_t>(runIndex)].spec();
        scCachedStyle& style = scStyleCache::Select(spec);
        cl.fMaxLeadSpec = spec;
        cl.fMaxLead = SCSplitLead(style.Lead(), flow);
        cl.fInkExtents = style.InkExtents();

        const int32_t fittedBaseline = baseline;
        bool fits = col->LineFit(cl, pd.fBreakResult, ref);
        int32_t count = 0, result = 0;
        if (fits) {
            const int32_t runBefore = runIndex;
            const int16_t hyphensBefore = hyphens;
            int32_t letter = 0;
            result = BRKLineBreak(records, fSpecRun, offset, count, cl, pd.fLineNumber, hyphens, runIndex, letter);
            // Example: a line fitted with 10 above its baseline takes in a character that needs
            // 14. The break has already moved runIndex and hyphens, so both are put back, fAbove
            // becomes 14 and the same offset is fitted again. With refit set, the second try is
            // accepted as it comes, so a line is retried at most once.
            if (!refit && cl.fMaxLead.fAbove > cl.fLead.fAbove) {
                // the line needs more room above its baseline than it was fitted with
                runIndex = runBefore;
                hyphens = hyphensBefore;
                lead.fAbove = cl.fMaxLead.fAbove;
                baseline = fittedBaseline == kInvalMP ? cl.fOrgY - SpecMgrGetColumnSpec(spec, col->GetAppObject())
                                                      : fittedBaseline;
                refit = true;
                continue;
            }
            cl.fLetterSpace = letter;
            // An empty paragraph also has count 0, but ends with eBreakParaEnd and so still gets
            // its line.
            if (count == 0 && result != eBreakParaEnd) fits = false;  // not even one character fits the measure here
        }
        refit = false;
        if (fits) {
            // the text line to fill: this paragraph's next old line, or a new one
            scTextline* txl = nullptr;
            {
                scTextline* candidate = pd.fPrevLine ? pd.fPrevLine->Next() : col->GetFirstline();
                // This paragraph starts at the column's head, so lines of an earlier paragraph
                // found there are out of date and the whole column is emptied.
                if (!pd.fPrevLine && candidate && candidate->GetPara() != this && candidate->GetPara() &&
                    candidate->GetPara()->GetParaIndex() < fParaIndex) {
                    col->FreeLines(&ref.fDamage);
                    candidate = nullptr;
                }
                // An old line of this paragraph is filled again. A later paragraph's line stays,
                // with the new line put in before it; with no candidate the new line goes in after
                // fPrevLine.
                if (candidate && candidate->GetPara() == this) {
                    txl = candidate;
                    txl->ResetForReuse();
                } else if (candidate) {
                    txl = scTextline::NewBefore(this, col, candidate);
                } else {
                    txl = scTextline::New(this, col, pd.fPrevLine);
                }
            }
            pd.fTextline = txl;
            txl->Set(pd.fLineNumber, result == eBreakParaEnd ? 1 : 0, cl);
            txl->SetHeadsColumn(fittedBaseline == kInvalMP);
            if (!fFirstTextline) {
                scAssertText(txl->GetStartOffset() == 0, "fTextline->GetStartOffset() == 0");
                fFirstTextline = txl;
            }
            scAssertText(txl->GetEndOffset() <= GetContentSize(),
                         "fTextline->GetEndOffset() <= fPara->GetContentSize()");
            ++pd.fLineNumber;
            ++pd.fLinesComposed;
            if (pd.fColChanges > 0) ++pd.fLinesSinceChange;
            pd.fPrevLine = txl;
            baseline = flow.IsVertical() ? cl.fOrgX : cl.fOrgY;
            prevWidth = cl.fWidth;
            ref.fNextLine = {cl.fOrgX + cl.fMeasure, baseline};
            // the lead this line leaves for the next
            const TypeSpec& nextSpec = fSpecRun[static_cast<uint32_t>(runIndex)].spec();  // at offset + count
            // The distance to the next line has two parts: the space below comes from the spec
            // with the largest lead in this line, the space above from the spec at the next line's
            // first character.
            const int32_t below = SCSplitLead(scStyleCache::Select(cl.fMaxLeadSpec).Lead(), flow).fBelow;
            lead = SCSplitLead(scStyleCache::Select(nextSpec).Lead(), flow);
            lead.fBelow = below;
            lead.fExtra = 0;
            pd.fBreakResult = result;
            if (result == eBreakParaEnd) {
                // head rule: too few lines at the top of the last column pull one more line over
                if (pd.fColChanges > 0 && pd.fLinesSinceChange < pd.fLinesAtHead) {
                    // (the only line of a column stays where it is)
                    scColumn* prevCol = col->GetPrev();
                    scTextline* last = prevCol ? prevCol->GetLastline() : nullptr;
                    if (last && last->GetPara() == this && last->Prev()) {
                        scTextline* keep = last->Prev();
                        // The earlier column has to be active before its lines are deleted, since
                        // the damage goes to ref.fDamage.
                        COLEndReformat(ref, false);
                        col = prevCol;
                        COLStartReformat(ref, col, this);
                        col->DeleteLinesAfter(keep, ref.fDamage);
                        if (keep->GetPara() == this) {
                            pd.fLineNumber = static_cast<int16_t>(keep->GetLineNumber() + 1);
                            pd.fLinesComposed = keep->GetLineNumber();
                            offset = keep->GetEndOffset();
                        } else {
                            // the paragraph's only line there went back: it starts again in the next column
                            fFirstTextline = nullptr;
                            pd.fLineNumber = 0;
                            pd.fLinesComposed = 0;
                            offset = 0;
                        }
                        // The offset has moved backwards, so the run index must be looked up
                        // afresh to match it.
                        runIndex = fSpecRun.IndexAt(offset);
                        pd.fPrevLine = keep;
                        baseline = keep->GetBaseline();
                        pd.fBreakResult = 2;
                        hyphens = 0;
                        continue;
                    }
                }
                break;
            }
            offset += count;
            continue;
        }

        // the line does not fit the active column
        if (pass == 0 && (pd.fKeepTogether || pd.fLinesComposed < pd.fLinesAtFoot) && GetPrev() && col->GetNext()) {
            scTextline* prevLast = GetPrev()->GetLastline();
            col->DeleteLinesAfter(prevLast && prevLast->GetColumn() == col ? prevLast : nullptr, ref.fDamage);
            COLEndReformat(ref, true);
            COLStartReformat(ref, col->GetNext(), this);
            fFirstTextline = nullptr;
            return eRepeatReformat;
        }
        // No room was left even before this paragraph, so no further column is tried.
        if (fittedBaseline == kMinCoord) {
            overflow = true;
            break;
        }
        // Old lines below the last one filled go before the column is left; if nothing was filled
        // here, the whole column is cleared.
        col->DeleteLinesAfter(pd.fPrevLine && pd.fPrevLine->GetColumn() == col ? pd.fPrevLine : nullptr, ref.fDamage);
        if (!col->GetNext()) {
            overflow = true;
            break;
        }
        scColumn* next = col->GetNext();
        COLEndReformat(ref, true);
        if (!COLStartReformat(ref, next, this)) {
            overflow = true;
            break;
        }
        col = next;
        ++pd.fColChanges;
        pd.fLinesSinceChange = 0;
        // With no previous line, the search for a line to reuse begins at the new column's first
        // line.
        pd.fPrevLine = nullptr;
        baseline = kInvalMP;
        prevWidth = kMinCoord;
        pd.fBreakResult = 4;
        scStyleCache::SetPara(this, paraSpec);
    }

    // the lines left over: later lines of this paragraph, and after the stream's last paragraph every line
    scTextline* lastFilled = fFirstTextline ? pd.fPrevLine : nullptr;
    if (lastFilled && lastFilled->GetPara() == this) {
        for (scTextline* line = lastFilled->GetNextLine(); line && line->GetPara() == this;) {
            // Fetched first, because RemoveLine takes the line out of the chain.
            scTextline* next = line->GetNextLine();
            RemoveLine(ref, line);
            line = next;
        }
        if (!GetNext()) lastFilled->GetColumn()->DeleteLinesAfter(lastFilled, ref.fDamage);
    } else {
        lastFilled = nullptr;
    }
    // Reached on overflow too; only the eRepeatReformat return leaves earlier.
    Unmark(scREBREAK);
    if (!overflow)  // (a paragraph with a first line has a last one)
        scAssertText(fFirstTextline != nullptr, "GetLastline() != 0");
    // The reformat loop passes this on as fComposedLast, from which the next paragraph takes its
    // starting baseline.
    lastOut = lastFilled;
    SCTrace(1,
            "scContUnit::Reformat OUT 0x%08x %d\n",
            static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)),
            fParaIndex);
    return overflow ? eOverflow : eNormalReformat;
}
