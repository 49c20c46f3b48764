// Cursor movement: the 28 move codes of a selection, the unit positions
// they use (words, lines, columns, stream ends), bringing a position up to
// date from its paragraph and offset, the hit test of a line at the
// remembered coordinate, and selecting a unit around the mark.
#include <algorithm>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCTEXTLI.h"

namespace {

bool IsSpaceRec(const scCharRec& r)
{
    return CTIsSpace(r.character);
}

// A record with character 0 never counts as part of a word, whatever CTIsWordChar would answer for
// it.
bool IsWordRec(const scCharRec& r)
{
    return r.character != 0 && CTIsWordChar(r.character);
}

// Lines that have no paragraph are stepped over, since a position cannot be put on them. A null
// line gives null, so callers can chain the walk without testing first.
scTextline* LiveNext(scTextline* line)
{
    scTextline* l = line ? line->GetNextLine() : nullptr;
    while (l && !l->GetPara()) l = l->GetNextLine();
    return l;
}

scTextline* LivePrev(scTextline* line)
{
    scTextline* l = line ? line->GetPrevLine() : nullptr;
    while (l && !l->GetPara()) l = l->GetPrevLine();
    return l;
}

// The coordinate across the line in which lines that share a baseline agree.
int32_t AcrossOf(const scTextline& line)
{
    // Vertical text stacks its lines along x and horizontal text along y, so two pieces of one
    // visual line give the same value here.
    return line.GetFlowDir().IsVertical() ? line.GetOrigin().x : line.GetOrigin().y;
}

// The nearest paragraph at or before the position's that has composed lines.
scContUnit* ComposedParaAtOrBefore(scContUnit* para)
{
    while (para && !para->GetFirstline()) para = para->GetPrev();
    // Null when neither the given paragraph nor one before it has lines.
    return para;
}

}  // namespace

// ---------------------------------------------------------------- bringing positions up to date

void CBTextLocation::Refresh(bool resetDesired)
{
    // A position without a paragraph has nothing to be located by and is emptied.
    if (!fPara) {
        SetEmpty();
        return;
    }
    // The offset is pulled into the paragraph and never carried into a neighbour as Update does:
    // with a content size of 5, offset 9 becomes 5 and -2 becomes 0.
    fOffset = std::clamp(fOffset, 0, fPara->GetContentSize());
    fParaNumber = fPara->GetParaIndex();
    scTextline* line = nullptr;
    int32_t position = 0;
    if (SCLocateOffset(fPara, fOffset, fAtLineEnd != 0, line, position)) {
        SetLine(line);
        fPosition = position;
        if (resetDesired) fDesired = position;
    } else {
        // The remembered coordinate is held across SetAfterAllLine and put back unless a reset was
        // asked for, so a position with no composed line does not lose the place a line move aims
        // at.
        const int32_t desired = fDesired;
        SetAfterAllLine();
        if (!resetDesired) fDesired = desired;
    }
}

// Turns a position whose offset may be out of range, or may be a line-move request, into a real
// paragraph, offset, line and coordinate. Answers false without a paragraph, or when no composed
// line holds the offset; in the second case the position is left in the after-all-lines state with
// its paragraph number set.
bool CBTextLocation::Update(int mode)
{
    if (!fPara) return false;
    bool keepDesired = false;
    scTextline* line = nullptr;
    int32_t position = 0;
    // The two special offsets must be tested before the range checks below, which would treat them
    // as ordinary offsets outside the paragraph.
    if (fLine && (fOffset == kAfterAll || fOffset == kBeforeAll)) {
        // a line move: the next or previous line at the remembered coordinate
        scTextline* target = fOffset == kAfterAll ? LiveNext(fLine) : LivePrev(fLine);
        // On the first or last line there is nowhere to go, so the same line is hit again at the
        // remembered coordinate.
        if (!target) target = fLine;
        HitLine(target, mode);
        line = fLine;
        position = fPosition;
        // A line move leaves fDesired alone, so a run of moves through a short line comes back to
        // the old coordinate on the next long one.
        keepDesired = true;
    } else {
        // Whether the position had a line decides what an offset out of range means. With a line
        // it crosses into the neighbouring paragraph, without one it is held at the near end. For
        // a content size of 5, offset 6 becomes offset 0 of the next paragraph in the first case
        // and 5 in the second. It has to be read before fLine is cleared.
        const bool hadLine = fLine != nullptr;
        fLine = nullptr;
        if (fOffset < 0) {
            scContUnit* prev = hadLine ? fPara->GetPrev() : nullptr;
            if (prev)
                SetPara(prev, prev->GetContentSize());
            else
                fOffset = 0;
            fAtLineEnd = 0;
        } else if (fOffset > fPara->GetContentSize()) {
            scContUnit* next = hadLine ? fPara->GetNext() : nullptr;
            if (next)
                SetPara(next, 0);
            else
                fOffset = fPara->GetContentSize();
            fAtLineEnd = 0;
        }
        if (!hadLine) fAtLineEnd = 0;
        SCLocateOffset(fPara, fOffset, fAtLineEnd != 0, line, position);
    }
    fParaNumber = fPara->GetParaIndex();
    if (!line) {
        SetAfterAllLine();
        return false;
    }
    SetLine(line);
    fPosition = position;
    if (!keepDesired) fDesired = fPosition;
    return true;
}

// Builds a point on the line from fDesired and lets the line's hit test turn it into an offset and
// caret coordinate. fDesired is only read, so the caller decides whether it follows the new
// position.
void CBTextLocation::HitLine(scTextline* line, int /*mode*/)
{
    SetLine(line);
    // fDesired runs along the line, so it is the y of the point in vertical text and the x
    // otherwise. The other coordinate is the baseline with the vertical shift applied, subtracted
    // in vertical text and added in horizontal text.
    const bool vertical = line->GetFlowDir().IsVertical();
    scMuPoint point;
    if (vertical)
        point.x = line->GetOrigin().x - line->GetVertShift(), point.y = fDesired;
    else
        point.x = fDesired, point.y = line->GetOrigin().y + line->GetVertShift();
    scXRect ink;
    line->GetInkExtents(ink, true);
    if (ink.Valid()) {
        // A coordinate beyond the line lands on its nearest edge: with ink from 100 to 300, a
        // remembered 500 becomes 300. The inner max keeps the upper bound from falling below the
        // lower one, which std::clamp requires.
        point.x = std::clamp(point.x, ink.x1, std::max(ink.x1, ink.x2));
        point.y = std::clamp(point.y, ink.y1, std::max(ink.y1, ink.y2));
    }
    int32_t offset = 0, caret = 0;
    bool atEnd = false;
    SCLineHitTest(*line, point, offset, caret, atEnd);
    fOffset = offset;
    // The offset at a line break is both the end of one line and the start of the next, and the
    // flag picks the first. At the paragraph's end no line of it follows, so the flag stays off.
    fAtLineEnd = atEnd && offset < fPara->GetContentSize() ? 1 : 0;
    fPosition = caret;
}

// ---------------------------------------------------------------- unit positions

void CBTextLocation::LineStart()
{
    SetLine(fLine);
    fOffset = fLine->GetStartOffset();
    fAtLineEnd = 0;
}

void CBTextLocation::LineEnd()
{
    // SetLine comes before the lock because the records read below are those of fPara, and a
    // caller may have just assigned a line of another paragraph.
    SetLine(fLine);
    const int32_t end = fLine->GetEndOffset();
    scCharLock lock(fPara->GetCharArray());
    // A caret at the end of a line goes before its final space. For a line from 10 to 20 with a
    // space at 19 it stands at 19; without the space it stands at 20, with the flag set to keep it
    // off the next line. The first test keeps an empty line from reading the record before its
    // start.
    if (end > fLine->GetStartOffset() && IsSpaceRec(lock[end - 1])) {
        fOffset = end - 1;
        fAtLineEnd = 0;
    } else {
        fOffset = end;
        fAtLineEnd = 1;
    }
}

void CBTextLocation::ColumnStart()
{
    scAssertText(fCol != nullptr, "fCol != 0");
    scTextline* line = fCol->GetFirstline();
    while (line && !line->GetPara()) line = line->Next();
    // A column without usable lines raises instead of answering false, so the moves and
    // SelectColumn ask HoldsLines before they come here.
    if (!line) SCRaise(eNotFound);
    fLine = line;
    LineStart();
}

void CBTextLocation::ColumnEnd()
{
    scAssertText(fCol != nullptr, "fCol != 0");
    scTextline* line = fCol->GetLastline();
    while (line && !line->GetPara()) line = line->Prev();
    if (!line) SCRaise(eNotFound);
    fLine = line;
    LineEnd();
}

void CBTextLocation::WordStart()
{
    scCharLock lock(fPara->GetCharArray());
    fOffset = scCharArray::WordStart(lock.Records(), fOffset);
}

void CBTextLocation::WordEnd()
{
    // A character must stand at the offset; the paragraph's end is not a valid start for this
    // call.
    scAssertText(fOffset < fPara->GetContentSize(), "fOffset < fPara->GetContentSize()");
    scCharLock lock(fPara->GetCharArray());
    fOffset = scCharArray::WordEnd(lock.Records(), fOffset);
}

void CBTextLocation::BlankWordStart()
{
    scCharLock lock(fPara->GetCharArray());
    fOffset = scCharArray::BlankWordStart(lock.Records(), fOffset, false);
}

void CBTextLocation::BlankWordEnd()
{
    scCharLock lock(fPara->GetCharArray());
    fOffset = scCharArray::BlankWordEnd(lock.Records(), fOffset);
}

// Steps back at least once, so the character at the current offset is not considered. In "ab, cd"
// offset 4 leads to 1, the b. Without a word character before it the offset ends at 0 and the
// answer is false.
bool CBTextLocation::BackToWordChar()
{
    if (fOffset <= 0) return false;
    scCharLock lock(fPara->GetCharArray());
    int32_t o = fOffset;
    do --o;
    while (o > 0 && !IsWordRec(lock[o]));
    fOffset = o;
    return IsWordRec(lock[o]);
}

// Examines the character at the offset first and, unlike the backward search, ends one past the
// one it found: in "ab, cd" offset 2 leads to 5, just after the c. On failure the offset is the
// content size.
bool CBTextLocation::ForwardToWordChar()
{
    const int32_t size = fPara->GetContentSize();
    if (fOffset >= size) return false;
    scCharLock lock(fPara->GetCharArray());
    int32_t o = fOffset;
    bool found = false;
    while (o < size && !found) found = IsWordRec(lock[o++]);
    fOffset = o;
    return found;
}

// The same walk as BackToWordChar, stopping at the first character that is not a space.
bool CBTextLocation::BackToNonSpace()
{
    if (fOffset <= 0) return false;
    scCharLock lock(fPara->GetCharArray());
    int32_t o = fOffset;
    do --o;
    while (o > 0 && IsSpaceRec(lock[o]));
    fOffset = o;
    return !IsSpaceRec(lock[o]);
}

// Ends one past the character found, as ForwardToWordChar does.
bool CBTextLocation::ForwardToNonSpace()
{
    const int32_t size = fPara->GetContentSize();
    if (fOffset >= size) return false;
    scCharLock lock(fPara->GetCharArray());
    int32_t o = fOffset;
    bool found = false;
    while (o < size && !found) {
        found = !IsSpaceRec(lock[o]);
        ++o;
    }
    fOffset = o;
    return found;
}

// ---------------------------------------------------------------- the moves

namespace {

// Answers 0 for an offset outside the text, the paragraph's end included, so the moves can test
// the character at a position without a range check of their own.
uint16_t CodeAt(const CBTextLocation& at)
{
    if (at.fOffset < 0 || at.fOffset >= at.fPara->GetContentSize()) return 0;
    return at.fPara->GetCharArray().Record(at.fOffset).character;
}

bool ToPrevPara(CBTextLocation& at)
{
    scContUnit* prev = at.fPara->GetPrev();
    if (!prev) return false;
    // Entering at the content size makes the paragraph's last character the first one a backward
    // search examines.
    at.SetPara(prev, prev->GetContentSize());
    at.fLine = nullptr;
    // The old line belongs to the paragraph just left. Move finds the new one through Refresh once
    // the move is done.
    return true;
}

bool ToNextPara(CBTextLocation& at)
{
    scContUnit* next = at.fPara->GetNext();
    if (!next) return false;
    at.SetPara(next, 0);
    at.fLine = nullptr;
    return true;
}

bool SelectWholePara(scSelection& s, scContUnit* para)
{
    // Callers pass the result of GetPrev or GetNext straight in; null means there is no such
    // paragraph and the move fails.
    if (!para) return false;
    s.SetRange(para, 0, para->GetContentSize());
    return true;
}

void Caret(scSelection& s, const CBTextLocation& at)
{
    s.fMark = s.fPoint = at;
}

bool SelectLineOf(scSelection& s, scTextline* line)
{
    if (!line) return false;
    // Only the line is assigned here; LineStart and LineEnd derive the rest from it. A final space
    // stays outside the selection because LineEnd stops before it.
    s.fMark.fLine = line;
    s.fMark.LineStart();
    s.fPoint.fLine = line;
    s.fPoint.LineEnd();
    return true;
}

// Picks, among the lines on the baseline of found (walking back from it),
// the first whose ink widened pass by pass reaches the coordinate.
scTextline* PickLineAbove(scTextline* found, int32_t desired)
{
    const int32_t across = AcrossOf(*found);
    for (int pass = 0; pass < 20; ++pass) {
        // The reach grows from 0 to 1520 in steps of 80, so ink that contains the coordinate wins
        // over ink merely near it. A piece 100 units away is first reached in the third pass, at
        // 160.
        const int32_t widen = 80 * pass;
        for (scTextline* l = found; l && AcrossOf(*l) == across; l = LivePrev(l)) {
            scXRect ink;
            l->GetInkExtents(ink, false);
            if (!ink.Valid()) continue;
            const bool vertical = l->GetFlowDir().IsVertical();
            const int32_t lo = (vertical ? ink.y1 : ink.x1) - widen, hi = (vertical ? ink.y2 : ink.x2) + widen;
            // The shifted baseline must also lie within the ink across the line, so a piece whose
            // ink lies wholly above or below it is passed over.
            const int32_t base = l->GetBaseline() + (vertical ? -l->GetVertShift() : l->GetVertShift());
            const int32_t blo = vertical ? ink.x1 : ink.y1, bhi = vertical ? ink.x2 : ink.y2;
            if (desired >= lo && desired <= hi && base >= blo && base <= bhi) return l;
        }
    }
    // No piece came within reach in any pass, so the line the walk started from is taken.
    return found;
}

bool LineUpDown(scSelection& s, bool down)
{
    // Down starts from the end of the selection and up from its start, which relies on Move having
    // ordered the two. The other end serves when the preferred one has no line.
    CBTextLocation from = down ? (s.fPoint.fLine ? s.fPoint : s.fMark) : (s.fMark.fLine ? s.fMark : s.fPoint);
    if (!from.fLine) return false;
    const int32_t across = AcrossOf(*from.fLine);
    scTextline* found = down ? LiveNext(from.fLine) : LivePrev(from.fLine);
    // Pieces side by side on the same baseline are one line to the user and are skipped. The
    // column is compared too, since a line in another column may have the same coordinate and is a
    // real destination.
    while (found && AcrossOf(*found) == across && found->GetColumn() == from.fLine->GetColumn())
        found = down ? LiveNext(found) : LivePrev(found);
    if (!found) return false;
    // PickLineAbove only walks back, so going down must first reach the last piece on the new
    // baseline. Going up, the first piece met is already the last one.
    if (down)
        for (scTextline* n = LiveNext(found);
             n && AcrossOf(*n) == AcrossOf(*found) && n->GetColumn() == found->GetColumn();
             n = LiveNext(n))
            found = n;
    scTextline* chosen = PickLineAbove(found, from.fDesired);
    from.HitLine(chosen, down ? 2 : 0);
    Caret(s, from);
    return true;
}

// The column a column move starts from when the position has none.
scColumn* FoundColumn(const CBTextLocation& at, bool firstLine)
{
    // The text at the position may not be composed, so the column comes from the nearest paragraph
    // that is, by its first or last line as the caller chooses.
    scContUnit* para = ComposedParaAtOrBefore(at.fPara);
    if (!para) return nullptr;
    scTextline* line = firstLine ? para->GetFirstline() : para->GetLastline();
    return line ? line->GetColumn() : nullptr;
}

bool HoldsLines(const scColumn* col)
{
    // Counts only lines with a paragraph, the same ones ColumnStart and ColumnEnd accept; a null
    // column holds none.
    for (const scTextline* l = col ? col->GetFirstline() : nullptr; l; l = l->Next())
        if (l->GetPara()) return true;
    return false;
}

}  // namespace

// A caret grows into a selection up to the end of the word it stands in, the mark staying put. A
// selection is replaced by the next word delimited by blanks, looked for in later paragraphs only
// when crossParas is set.
bool scSelection::StepBlankWord(bool crossParas)
{
    const bool caret = IsSliverCaret();
    CBTextLocation end = fPoint;
    if (CodeAt(end) && !CTIsSpace(CodeAt(end))) end.BlankWordEnd();
    if (caret) {
        // a caret on a space or at the paragraph's end has no word to extend over
        const bool extended = end.fOffset != fPoint.fOffset;
        fPoint = end;
        return extended;
    }
    while (!end.ForwardToNonSpace())
        if (!crossParas || !ToNextPara(end)) return false;
    CBTextLocation start = end;
    start.BlankWordStart();
    end.BlankWordEnd();
    fMark = start;
    fPoint = end;
    return true;
}

// Carries out one move on an ordered selection, so the mark is its start and the point its end. On
// false the selection may be half changed; Move passes a copy and drops it in that case.
bool scSelection::MoveOn(scSelection& s, int code)
{
    CBTextLocation& start = s.fMark;
    CBTextLocation& end = s.fPoint;
    switch (code) {
        case 0:
            // Only code 0 crosses into the previous paragraph; code 2 enters below and stops at
            // offset 0.
            if (start.fOffset == 0 && start.fPara->GetPrev()) {
                CBTextLocation at = start;
                ToPrevPara(at);
                Caret(s, at);
                return true;
            }
            [[fallthrough]];
        case 2: {
            CBTextLocation at = end;
            at.fOffset = std::max(end.fOffset - 1, 0);
            at.fAtLineEnd = 0;
            Caret(s, at);
            return true;
        }
        case 1:
            // Code 1 goes on to the next paragraph from the end of this one, while code 3 stays at
            // the content size.
            if (end.fOffset == end.fPara->GetContentSize() && end.fPara->GetNext()) {
                CBTextLocation at = end;
                ToNextPara(at);
                at.fAtLineEnd = 0;
                Caret(s, at);
                return true;
            }
            [[fallthrough]];
        case 3: {
            CBTextLocation at = end;
            at.fOffset = std::min(end.fOffset + 1, end.fPara->GetContentSize());
            at.fAtLineEnd = 0;
            Caret(s, at);
            return true;
        }
        case 4: {
            CBTextLocation at = start;
            // From inside a word the search must begin at its start, or it would find a letter of
            // the same word. In "ab, cd" a start at 5 first goes to 4, then back to 1, and the
            // word around 1 is selected.
            if (CTIsWordChar(CodeAt(at)) && CodeAt(at)) at.WordStart();
            while (!at.BackToWordChar())
                if (!ToPrevPara(at)) return false;
            end = at;
            start = at;
            start.WordStart();
            end.WordEnd();
            return true;
        }
        case 5: {
            CBTextLocation at = end;
            // Leaves the current word first, so that its remaining letters are not taken for the
            // next word.
            if (CTIsWordChar(CodeAt(at)) && CodeAt(at)) at.WordEnd();
            while (!at.ForwardToWordChar())
                if (!ToNextPara(at)) return false;
            start = at;
            end = at;
            start.WordStart();
            end.WordEnd();
            return true;
        }
        case 6: {
            CBTextLocation at = start;
            if (CTClass(CodeAt(at)) & ccLetter && !(CTClass(CodeAt(at)) & ccDigit)) at.BlankWordStart();
            while (!at.BackToNonSpace())
                if (!ToPrevPara(at)) return false;
            start = at;
            end = at;
            start.BlankWordStart();
            end.BlankWordEnd();
            return true;
        }
        case 7: return s.StepBlankWord(true);
        case 8:
            start.WordStart();
            end = start;
            return true;
        case 9:
            end.WordEnd();
            start = end;
            return true;
        case 10: return LineUpDown(s, false);
        case 11: return LineUpDown(s, true);
        case 12: return start.fLine && SelectLineOf(s, LivePrev(start.fLine));
        case 13: {
            // Either end may lack a line; the start's line then stands in for the end's.
            scTextline* line = end.fLine ? end.fLine : start.fLine;
            return line && SelectLineOf(s, LiveNext(line));
        }
        case 14: {
            if (!start.fLine) return false;
            CBTextLocation at = start;
            at.LineStart();
            Caret(s, at);
            return true;
        }
        case 15: {
            CBTextLocation at = end.fLine ? end : start;
            if (!at.fLine) return false;
            at.LineEnd();
            Caret(s, at);
            return true;
        }
        case 16: return SelectWholePara(s, start.fPara->GetPrev());
        case 17: return SelectWholePara(s, start.fPara->GetNext());
        case 18: {
            CBTextLocation at = start;
            at.fOffset = 0;
            at.fAtLineEnd = 0;
            Caret(s, at);
            return true;
        }
        case 19: {
            CBTextLocation at = end;
            at.fOffset = end.fPara->GetContentSize();
            at.fAtLineEnd = 0;
            Caret(s, at);
            return true;
        }
        case 20: return SelectWholePara(s, start.fPara->FirstPara());
        case 21: return SelectWholePara(s, static_cast<scContUnit*>(start.fPara->Last()));
        case 22:
        case 23: {
            // When the position has no column, the last column with text at or before it is itself
            // the target of code 22, while code 23 goes to the column after that one.
            scColumn* col = code == 22
                                ? (start.fCol ? start.fCol->GetPrev() : FoundColumn(start, false))
                                : (end.fCol ? end.fCol->GetNext()
                                            : (FoundColumn(end, false) ? FoundColumn(end, false)->GetNext() : nullptr));
            if (!col || !HoldsLines(col)) return false;
            start.fCol = end.fCol = col;
            start.ColumnStart();
            end.ColumnEnd();
            return true;
        }
        case 24:
        case 25: {
            CBTextLocation at = code == 24 ? start : end;
            // Code 24 takes the column of the paragraph's first line and code 25 that of its last,
            // so a paragraph split over two columns leads to the outer edge on either side.
            if (!at.fCol) at.fCol = FoundColumn(at, code == 24);
            if (!at.fCol || !HoldsLines(at.fCol)) return false;
            if (code == 24)
                at.ColumnStart();
            else
                at.ColumnEnd();
            Caret(s, at);
            return true;
        }
        case 26:
        case 27:
            for (CBTextLocation* at : {&start, &end}) {
                if (code == 26) {
                    if (at->fPara->GetPrev())
                        at->SetPara(at->fPara->FirstPara(), 0);
                    else
                        at->fOffset = std::max(at->fOffset - 1, 0);
                } else {
                    if (at->fPara->GetNext()) {
                        scContUnit* last = static_cast<scContUnit*>(at->fPara->Last());
                        at->SetPara(last, last->GetContentSize());
                    } else if (at->fOffset < at->fPara->GetContentSize()) {
                        ++at->fOffset;
                    }
                }
                at->fAtLineEnd = 0;
                // The line no longer matches the new offset; clearing it leaves Refresh to find
                // the right one.
                at->fLine = nullptr;
            }
            return true;
        default: ErrorBeep(); return false;
    }
}

void scSelection::Move(int code)
{
    // The move runs on an ordered copy that is taken over only on success, so a refused move keeps
    // the selection and the order of its mark and point.
    scSelection s(*this);
    s.Order();
    if (code < 0 || code > 27)
        ErrorBeep();
    else if (s.fMark.fPara && s.fPoint.fPara && MoveOn(s, code))
        *this = s;
    // Moves up and down keep the coordinate they aim at; after any other code it is reset to where
    // the caret now stands. The refresh also runs when the move was refused.
    const bool resetDesired = code != 10 && code != 11;
    fMark.Refresh(resetDesired);
    fPoint.Refresh(resetDesired);
}

// ---------------------------------------------------------------- units around the mark

void scSelection::SelectWord()
{
    scAssertText(fMark.fPara != nullptr, "fMark.fPara != 0");
    int32_t start = 0, end = 0;
    // Both bounds are taken from the old mark offset before either end is changed.
    fMark.fPara->GetCharArray().WordBounds(fMark.fOffset, start, end);
    fPoint.SetPara(fMark.fPara, end);
    fMark.fOffset = start;
    fMark.fAtLineEnd = fPoint.fAtLineEnd = 0;
    // Without a line Update goes by paragraph and offset alone: it neither treats the offset as a
    // line move nor crosses into another paragraph.
    fMark.fLine = fPoint.fLine = nullptr;
    fMark.Update(2);
    fPoint.Update(2);
}

void scSelection::SelectLine()
{
    if (!fMark.fLine) return;
    // The line is held here because the fields it came from are overwritten and cleared below.
    scTextline* line = fMark.fLine;
    fMark.SetPara(line->GetPara(), line->GetStartOffset());
    // The range covers the whole line, a final space included, where the line moves by way of
    // LineEnd leave that space out.
    fPoint.SetPara(line->GetPara(), line->GetEndOffset());
    fMark.fAtLineEnd = 0;
    fPoint.fAtLineEnd = line->EndsWithHyphen() ? 1 : 0;
    fMark.fLine = fPoint.fLine = nullptr;
    fMark.Update(2);
    fPoint.Update(2);
}

void scSelection::SelectPara()
{
    scAssertText(fMark.fPara != nullptr, "fMark.fPara != 0");
    fMark.fOffset = 0;
    fPoint.SetPara(fMark.fPara, fMark.fPara->GetContentSize());
    fMark.fAtLineEnd = fPoint.fAtLineEnd = 0;
    fMark.fLine = fPoint.fLine = nullptr;
    fMark.Update(2);
    fPoint.Update(2);
}

void scSelection::SelectColumn()
{
    // Nothing changes for a column without lines, which ColumnStart would answer by raising.
    if (!fMark.fCol || !HoldsLines(fMark.fCol)) return;
    fPoint.fCol = fMark.fCol;
    fMark.ColumnStart();
    fPoint.ColumnEnd();
    // The column served to find the two offsets; the lines are now looked up afresh from them.
    fMark.fLine = fPoint.fLine = nullptr;
    fMark.Update(2);
    fPoint.Update(2);
}

void scSelection::SelectAll()
{
    // An empty selection still knows its flow, whose stream is used instead. With neither, the
    // selection stays as it is.
    scContUnit* first = fMark.fPara ? GetStream() : fFlow ? fFlow->GetStream() : nullptr;
    if (!first) return;
    scContUnit* last = static_cast<scContUnit*>(first->Last());
    fMark.SetPara(first, 0);
    fPoint.SetPara(last, last->GetContentSize());
    fMark.fAtLineEnd = fPoint.fAtLineEnd = 0;
    fMark.fLine = fPoint.fLine = nullptr;
    fMark.Update(2);
    fPoint.Update(2);
}
