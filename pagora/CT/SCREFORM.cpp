// The stream reformat loop: walks a stream from a paragraph and composes
// every paragraph marked for it into the flow's columns, within a tick
// allowance; paragraphs whose start did not move are passed over.
#include "pagora/CT/SCREFORM.h"

#include <chrono>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"

namespace {

uint32_t SystemTicks()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

scTickSource gTicks = &SystemTicks;

// The next paragraph's first line sits exactly where this paragraph leaves
// it: right after its last line, or, when that line ends a rectangular
// column of horizontal lines with no room below it for another line, at the
// head of the next column, where it was composed as that column's first line
// (composing it again would put it there).
bool NextStartsInPlace(scTextline* last, scContUnit* next, const scFlowDir& flow)
{
    scTextline* after = last->Next();
    scLeadRec lead;
    if (!after) {
        const scColumn* column = last->GetColumn();
        const scColumn* following = column ? column->GetNext() : nullptr;
        const scTextline* head = next->GetFirstline();
        if (!following || !head || following->GetFirstline() != head || !head->HeadsColumn() ||
            column->GetShapeKind() != 0 || column->GetFlowDir().IsVertical() || flow.IsVertical())
            return false;
        const int32_t spacing = last->GetParaSpacing(lead, flow);
        return static_cast<int64_t>(last->GetBaseline()) + spacing > column->Depth();
    }
    if (after->GetPara() != next) return false;
    const int32_t spacing = last->GetParaSpacing(lead, flow);
    const int32_t expected = flow.IsVertical() ? last->GetBaseline() - spacing : last->GetBaseline() + spacing;
    return after->GetBaseline() == expected;
}

// Whether `col` is `from` or one of the columns after it in the flow.
bool StandsAtOrAfter(const scColumn* col, const scColumn* from)
{
    for (; col && from; from = from->GetNext())
        if (from == col) return true;
    return false;
}

// Keep with next: `prev` keeps with `para`, yet their first lines stand in
// different columns (a paragraph moved along once in a walk stays where it went).
bool KeptApart(const scContUnit* prev, const scContUnit* para, const scContUnit* movedAlong)
{
    return prev != movedAlong && prev->Marked(scKEEPNEXT) && prev->GetFirstline() && para->GetFirstline() &&
           prev->GetFirstline()->GetColumn() != para->GetFirstline()->GetColumn();
}

// Whether walking on from `next` (the paragraph after `para`, standing where
// `para` leaves it) would change nothing: `next` would not move along with
// `para`, and no paragraph from `next` on is marked or kept apart from the
// one before it. A later paragraph the walk must reach first goes to waitFor.
bool RestStandsAsComposed(const scContUnit* para, const scContUnit* next, const scContUnit* movedAlong,
                          const scContUnit*& waitFor)
{
    if (next->Marked(scINVALID | scREBREAK) || KeptApart(para, next, movedAlong)) return false;
    if (scContUnit::MarkedForReformat() == 0 && scContUnit::MarkedKeepNext() == 0) return true;
    for (const scContUnit* p = next->GetNext(); p; p = p->GetNext())
        if (p->Marked(scINVALID | scREBREAK) || KeptApart(p->GetPrev(), p, nullptr)) {
            waitFor = p;
            return false;
        }
    return true;
}

int32_t RunLoop(scCOLRefData& ref, scColumn* column, scContUnit* para, uint32_t ticksAllowed)
{
    const uint32_t startTick = gTicks();
    // A stream left settled by its last walk needs walking only as far as
    // something changed; until this walk ends well it is not settled.
    const scContUnit* stream = column->GetStream();
    const bool settled = scColumn::IsSettled(stream);
    scColumn::SetSettled(nullptr);
    COLStartReformat(ref, column, para);
    bool stop = false, timeUp = false, backtrack = false, restInPlace = false;
    scColumn* current = nullptr;
    scContUnit* movedAlong = nullptr;  // the paragraph keep-with-next moved in this walk
    scContUnit* lastReached = para;
    const scContUnit* waitFor = nullptr;  // a later paragraph the walk must reach before it may stop
    // the unlimited allowance cannot run out within a walk: the clock need not be read
    const bool unlimited = ticksAllowed >= kTicksUnlimited;
    while (para && !timeUp && !stop) {
        const uint32_t tick = unlimited ? startTick : gTicks();
        if (tick - startTick > ticksAllowed) {
            timeUp = true;
            SCTrace(2, "currentTick %u startTick %u ticksAllowed %u\n", tick, startTick, ticksAllowed);
        }
        lastReached = para;
        if (para == waitFor) waitFor = nullptr;
        if (para->Marked(scINVALID)) para->Remeasure();
        scTextline* composedLast = nullptr;
        bool lastKnown = false;
        if (para->Marked(scREBREAK)) {
            scColumn* col = current;
            if (!col) {
                if (scTextline* first = para->GetFirstline())
                    col = para->GetPrev() ? first->GetColumn() : first->GetColumn()->FlowFirst();
                else
                    col = column;
            }
            scAssertText(col != nullptr, "col != 0");
            if (col != ref.GetActive()) {
                if (ref.GetActive()) COLEndReformat(ref, true);
                COLStartReformat(ref, col, para);
                current = col;
                continue;
            }
            int32_t result = para->Reformat(ref, composedLast, backtrack, 0);
            if (result == eRepeatReformat) result = para->Reformat(ref, composedLast, backtrack, 1);
            current = ref.GetActive();
            backtrack = false;
            if (result == eOverflow) {
                SCTrace(2, "eOverflowxxxxx\n");
                COLEndReformat(ref, false);
                return eOverflow;
            }
            scAssertText(!para->Marked(scREBREAK), "!para->Marked( scREBREAK )");
            SCTrace(2, "eNormalReformat %d %u\n", para->GetParaIndex(), 0u);
            lastKnown = true;
        }
        scContUnit* next = para->GetNext();
        // the paragraph just composed handed back its last line
        scTextline* last = lastKnown ? composedLast : para->GetLastline();
        // Whether composed now or passed over, a paragraph that has lines shows where its next
        // one must start; a next one standing anywhere else is composed again.
        if (next && !next->Marked(scREBREAK) && last) {
            const scFlowDir flow = ref.GetActive() ? ref.GetActive()->GetFlowDir() : last->GetFlowDir();
            if (!NextStartsInPlace(last, next, flow)) next->Mark(scREBREAK);
        } else if (next && next->Marked(scREBREAK) && !last) {
            next->Unmark(scREBREAK);
            stop = true;
        }
        // keep with next: a paragraph whose next one starts another column moves along with it,
        // to the top of the column after its own; a paragraph moved so once in a walk stays
        // where it went, so a keep-with-next paragraph that fills a column cannot push the
        // text column by column out of the flow
        scContUnit* prev = para->GetPrev();
        if (!stop && prev && KeptApart(prev, para, movedAlong)) {
            scTextline* prevFirst = prev->GetFirstline();
            scColumn* prevCol = prevFirst->GetColumn();
            scColumn* target = prevCol->GetNext();
            scColumn* paraEnd = para->GetLastline()->GetColumn();
            prev->Mark(scREBREAK);
            para->Mark(scREBREAK);
            if (ref.GetActive()) COLEndReformat(ref, true);
            scXRect damage;
            damage.Invalidate();
            prevCol->DeleteLinesAfter(prevFirst->Prev(), damage);
            if (ref.fColInfo) ref.fColInfo->AddRedrawArea(prevCol, damage);
            // every column after it, through the one the walk stands in, loses all its lines
            bool passedEnd = false, passedCurrent = !StandsAtOrAfter(current, target);
            for (scColumn* col = target; col && !(passedEnd && passedCurrent); col = col->GetNext()) {
                passedEnd = passedEnd || col == paraEnd;
                passedCurrent = passedCurrent || col == current;
                scXRect area;
                area.Invalidate();
                col->DeleteLinesAfter(nullptr, area);
                if (ref.fColInfo) ref.fColInfo->AddRedrawArea(col, area);
            }
            COLStartReformat(ref, target, prev);
            current = target;
            movedAlong = prev;
            para = prev;
            backtrack = true;
            continue;
        }
        para->EndOfReformat(0);
        if (!next) break;
        // the rest stands as the last walk left it: nothing more to do
        if (settled && !stop && !waitFor && RestStandsAsComposed(para, next, movedAlong, waitFor)) {
            restInPlace = true;
            break;
        }
        ref.fComposedPara = lastKnown ? para : nullptr;
        ref.fComposedLast = last;
        para = next;
        ticksAllowed += static_cast<uint32_t>(AppReformatCallback(1));
    }
    COLEndReformat(ref, true);
    // a paragraph moved along with its next one may still stand apart from it: the next walk
    // through them moves it again, so the stream is not settled
    const bool keptApart = movedAlong && movedAlong->GetNext() && KeptApart(movedAlong, movedAlong->GetNext(), nullptr);
    bool settles = restInPlace && !keptApart;
    // text that ends early leaves the columns after its last line empty
    if (lastReached && !lastReached->GetNext() && !lastReached->Marked(scINVALID | scREBREAK)) {
        if (scTextline* last = lastReached->GetLastline()) {
            settles = settles || (!timeUp && !stop && !keptApart);
            for (scColumn* col = last->GetColumn()->GetNext(); col; col = col->GetNext()) {
                scXRect area;
                area.Invalidate();
                const bool had = col->GetFirstline() != nullptr;
                col->FreeLines(&area);
                col->Unmark(scINVALID);
                if (ref.fColInfo && had) ref.fColInfo->AddRedrawArea(col, area);
            }
        }
    }
    if (settles) scColumn::SetSettled(stream);
    return 1;
}

}  // namespace

scTickSource SCSetTickSource(scTickSource source)
{
    scTickSource previous = gTicks;
    gTicks = source ? source : &SystemTicks;
    return previous == &SystemTicks ? nullptr : previous;
}

scEditRecord& SCCurrentEdit()
{
    static scEditRecord edit;
    return edit;
}

int32_t ReformatStream(scColumn* column, scContUnit* para, uint32_t ticksAllowed, scColumnInfoList* info)
{
    struct ClearEdit {
        ~ClearEdit() { SCCurrentEdit() = scEditRecord(); }
    } clearEdit;
    if (!column) {
        if (!para) return 0;
        column = scColumn::FindFlow(para->FirstPara());
        if (!column) return 0;
    }
    scColumn* first = column->FlowFirst();
    if (!first->Marked(scREADY)) {
        column->Mark(scINVALID);
        return 0;
    }
    if (!para) return 0;
    int32_t result = 0;
    try {
        scCOLRefData ref(info);
        ref.fEdit = SCCurrentEdit();
        result = RunLoop(ref, column, para, ticksAllowed);
        for (scColumn* col = first; col; col = col->GetNext())
            scAssertText(!col->Marked(scLAYACTIVE), "!col->Marked( scLAYACTIVE )");
    } catch (eStatusTypes) {
        throw eReformatFailed;
    }
    return result;
}
