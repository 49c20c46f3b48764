// Highlighting a selection through the application's routine, which
// inverts: drawing a span twice restores it. Redraw draws the whole
// selection; HiliteChange turns an old highlight into the new one by
// drawing only the spans that differ where it can.
#include <algorithm>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCTEXTLI.h"

namespace {

void* ColumnContext(scColumn* column)
{
    void* context = nullptr;
    AppHiliteRect(column ? column->GetAppObject() : nullptr, column, context);
    return context;
}

int32_t LineStartCoord(const scTextline& line)
{
    return SCLinePosition(line, line.GetStartOffset());
}

int32_t LineEndCoord(const scTextline& line)
{
    return SCLinePosition(line, line.GetEndOffset());
}

// A position's coordinate on its line; the sentinels stand for the line's start and end.
int32_t Coord(const CBTextLocation& at)
{
    if (at.fPosition == kBeforeAll || at.fPosition == kUnsetCoord) return LineStartCoord(*at.fLine);
    if (at.fPosition == kAfterAll) return LineEndCoord(*at.fLine);
    return at.fPosition;
}

// One span of one line, from coordinate a to b along it.
void DrawSpan(const scTextline& line, int32_t a, int32_t b, void* context, const scHiliteFunc& hilite)
{
    if (a > b) std::swap(a, b);
    scXRect ink;
    line.GetInkExtents(ink, true);
    const bool vertical = line.GetFlowDir().IsVertical();
    if (!ink.Valid()) {
        const int32_t base = line.GetBaseline();
        ink.Set(base - 1, base - 1, base, base);
    }
    scXRect rect = vertical ? scXRect(ink.x1, a, ink.x2, b) : scXRect(a, ink.y1, b, ink.y2);
    hilite(rect, context, a == b);
}

// A single line, with its column's context asked for first.
void DrawLineSpan(const scTextline& line, int32_t a, int32_t b, const scHiliteFunc& hilite)
{
    DrawSpan(line, a, b, ColumnContext(line.GetColumn()), hilite);
}

bool HasLine(const CBTextLocation& at)
{
    return at.fCol && at.fLine;
}

}  // namespace

bool scSelection::GetDrawable(scSelection& drawable) const
{
    drawable = *this;
    if (HasLine(fMark) && HasLine(fPoint)) return true;
    if (!HasLine(fMark)) return false;
    // the point lies in text not composed: limit it to the end of the composed text
    scTextline* last = nullptr;
    for (scColumn* col = fMark.fCol->FlowLast(); col && !last; col = col->GetPrev()) last = col->GetLastline();
    if (!last || !last->GetPara()) return false;
    drawable.fPoint.SetLine(last);
    drawable.fPoint.fOffset = last->GetEndOffset();
    drawable.fPoint.fAtLineEnd = last->EndsWithHyphen() ? 1 : 0;
    drawable.fPoint.fPosition = LineEndCoord(*last);
    drawable.fPoint.fDesired = kAfterAll;
    return true;
}

void scSelection::Redraw(const scHiliteFunc& hilite) const
{
    scSelection drawable;
    if (GetDrawable(drawable)) drawable.Hilite(hilite);
}

void scSelection::Hilite(const scHiliteFunc& hilite) const
{
    scSelection s(*this);
    s.Order();
    if (!HasLine(s.fMark) || !HasLine(s.fPoint)) return;
    if (s.fMark.fLine == s.fPoint.fLine) {
        DrawLineSpan(*s.fMark.fLine, Coord(s.fMark), Coord(s.fPoint), hilite);
        return;
    }
    // line by line from the start's line to the end's, one context per column
    scColumn* column = nullptr;
    void* context = nullptr;
    for (const scTextline* line = s.fMark.fLine; line; line = line->GetNextLine()) {
        if (line->GetColumn() != column) {
            column = line->GetColumn();
            context = ColumnContext(column);
        }
        if (!line->GetPara()) {
            if (line == s.fPoint.fLine) break;
            continue;
        }
        const int32_t from = line == s.fMark.fLine ? Coord(s.fMark) : LineStartCoord(*line);
        const int32_t to = line == s.fPoint.fLine ? Coord(s.fPoint) : LineEndCoord(*line);
        if (from != to) DrawSpan(*line, from, to, context, hilite);
        if (line == s.fPoint.fLine) break;
    }
}

void scSelection::HiliteChange(const scSelection& oldSel, const scHiliteFunc& hilite) const
{
    scSelection oldS(oldSel), newS(*this);
    oldS.Order();
    newS.Order();
    if (oldS.fMark.SamePlace(newS.fMark) && oldS.fPoint.SamePlace(newS.fPoint)) return;
    if (!HasLine(oldS.fMark) || !HasLine(oldS.fPoint) || !HasLine(newS.fMark) || !HasLine(newS.fPoint)) {
        oldSel.Hilite(hilite);
        Hilite(hilite);
        return;
    }
    if (oldS.fMark.fLine == oldS.fPoint.fLine) {
        DrawLineSpan(*oldS.fMark.fLine, Coord(oldS.fMark), Coord(oldS.fPoint), hilite);
        Hilite(hilite);
        return;
    }
    if (oldS.fMark.fLine == newS.fPoint.fLine || newS.fMark.fLine == oldS.fPoint.fLine) {
        oldSel.Hilite(hilite);
        Hilite(hilite);
        return;
    }
    // the bands below assume that only the moving end moved; with the anchor moved too the old
    // highlight is drawn away whole and the new one drawn whole
    const CBTextLocation& oldMoving = oldSel.fPoint;
    if (!oldSel.fMark.SamePlace(fMark)) {
        oldSel.Hilite(hilite);
        Hilite(hilite);
        return;
    }
    if (oldMoving.fLine == oldS.fPoint.fLine) {
        // the later end moved
        const scTextline& line = *oldS.fPoint.fLine;
        DrawLineSpan(line, LineStartCoord(line), Coord(oldS.fPoint), hilite);
        scSelection band(*this);
        band.fMark = oldMoving;
        band.fMark.fPosition = kBeforeAll;
        band.fPoint = fPoint;
        if (band.ComparePoints() >= 2) {
            band.Hilite(hilite);
        } else {
            band.fPoint.fPosition = kBeforeAll;
            band.Hilite(hilite);
            DrawLineSpan(*fPoint.fLine, LineStartCoord(*fPoint.fLine), Coord(fPoint), hilite);
        }
        return;
    }
    if (oldMoving.fLine == oldS.fMark.fLine) {
        // the earlier end moved
        const scTextline& line = *oldS.fMark.fLine;
        DrawLineSpan(line, Coord(oldS.fMark), LineEndCoord(line), hilite);
        scSelection band(*this);
        band.fMark = oldMoving;
        band.fMark.fPosition = kAfterAll;
        band.fPoint = fPoint;
        if (band.ComparePoints() <= 2) {
            band.Hilite(hilite);
        } else {
            band.fPoint.fPosition = kAfterAll;
            band.Hilite(hilite);
            DrawLineSpan(*fPoint.fLine, Coord(fPoint), LineEndCoord(*fPoint.fLine), hilite);
        }
        return;
    }
    oldSel.Hilite(hilite);
    Hilite(hilite);
}

void scSelection::ReportHilite(scColumnInfoList& info) const
{
    scSelection s(*this);
    s.Order();
    if (!s.fMark.fCol || !s.fMark.fLine || !s.fPoint.fCol || !s.fPoint.fLine) return;
    for (scColumn* col = s.fMark.fCol; col; col = col->GetNext()) {
        const int32_t first = col == s.fMark.fCol ? SCLineIndexInColumn(s.fMark.fLine) : 1;
        const int32_t last = col == s.fPoint.fCol ? SCLineIndexInColumn(s.fPoint.fLine) : col->LineCount();
        if (first >= 1 && last >= first) {
            scHiliteRecord record;
            record.fKind = static_cast<int16_t>(std::min<int32_t>(first, INT16_MAX));
            record.fFlags = static_cast<int16_t>(std::min<int32_t>(last, INT16_MAX));
            record.fBox.Invalidate();
            int32_t n = 1;
            for (const scTextline* line = col->GetFirstline(); line && n <= last; line = line->Next(), ++n)
                if (n >= first) {
                    scXRect ink;
                    line->GetInkExtents(ink, true);
                    record.fBox.Union(ink);
                }
            if (record.fBox.Valid()) {  // across the column, in its stacking direction
                if (col->GetFlowDir().IsHorizontal()) {
                    record.fBox.x1 = std::min(record.fBox.x1, 0);
                    record.fBox.x2 = std::max(record.fBox.x2, col->Width());
                } else {
                    record.fBox.y1 = std::min(record.fBox.y1, 0);
                    record.fBox.y2 = std::max(record.fBox.y2, col->Depth());
                }
            }
            info.SetHilite(col, record);
        }
        if (col == s.fPoint.fCol) break;
    }
}
