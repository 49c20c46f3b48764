// CBTextSelection: the text tool's handle on the engine selection of the story being edited.
#include "pagora/text/TextSelection.h"

namespace {

// The engine's move codes.
enum MoveCode : int {
    // The selection itself lives in the engine and is changed by these codes; m_mark, m_point and
    // m_stream are copies refreshed by Read. A caret command therefore reads, moves, reads again
    // and collapses the range with Set. Extensions work the same way but keep one side at the
    // stored anchor, so they depend on an earlier SetAnchor.
    charBack = 0,
    charForward = 1,
    prevWord = 4,
    nextWord = 5,
    wordStart = 8,
    wordEnd = 9,
    lineUp = 10,
    lineDown = 11,
    lineStart = 14,
    lineEnd = 15,
    prevPara = 16,
    nextPara = 17,
    paraStart = 18,
    paraEnd = 19,
    prevColumn = 22,
    nextColumn = 23,
    columnTop = 24,
    columnBottom = 25,
};

// The engine's units at a point.
enum Unit : int { unitWord = 1, unitParagraph = 2, unitAll = 5 };

bool SameLine(const scTextLocation& a, const scTextLocation& b)
{
    return a.fAppColumn == b.fAppColumn && a.fBaseline == b.fBaseline && a.fLineTag == b.fLineTag;
}

}  // namespace

// Compares the position in the text and not the line it is shown on, so two locations that differ
// only in fAtEnd or fBaseline count as the same place.
bool SameTextPlace(const scTextLocation& a, const scTextLocation& b)
{
    return a.fStream == b.fStream && a.fParaNumber == b.fParaNumber && a.fOffset == b.fOffset;
}

// Strictly before, so equal places give false. The streams are not compared; both locations must
// belong to the same one.
bool TextPlaceBefore(const scTextLocation& a, const scTextLocation& b)
{
    return a.fParaNumber < b.fParaNumber || (a.fParaNumber == b.fParaNumber && a.fOffset < b.fOffset);
}

// ---------------------------------------------------------------- reading and setting

bool CBTextSelection::Read()
{
    if (!m_handle) return false;
    scContUnit* stream = nullptr;
    TypeSpec spec;
    if (SCSelectionGetStream(m_handle, stream, spec) != 0 || !stream) return false;
    m_stream = stream;
    return SCSelectionGetRange(m_handle, m_mark, m_point) == 0;
}

// Uses the stream found by the last Read and does not update m_mark or m_point, so a Read has to
// come before it and another one before the cached ends are used again.
void CBTextSelection::Set(const scTextLocation& start, const scTextLocation& end, bool resetGoal)
{
    SCSelectionSet(m_handle, &start, &end, m_stream, resetGoal);
}

void CBTextSelection::Move(int code)
{
    SCSelectionMove(m_handle, code);
}

// Makes the move and tells whether the chosen end changed place, which is how callers notice that
// they were already at a boundary. The cache must be current on entry, because it supplies the
// place before the move, and it is current again on return.
bool CBTextSelection::Moved(int code, bool testStart)
{
    const scTextLocation before = testStart ? m_mark : m_point;
    Move(code);
    Read();
    return !SameTextPlace(before, testStart ? m_mark : m_point);
}

// Like Moved, but asks whether the point reached another line; a change of place within the same
// line does not count.
bool CBTextSelection::LeftLine(int code)
{
    const scTextLocation before = m_point;
    Move(code);
    Read();
    return !SameLine(before, m_point);
}

int32_t CBTextSelection::Start(scColumn* column, const scMuPoint& point)
{
    const bool had = Read();
    // The old range is copied first, because the engine call may disturb it even when it fails. On
    // failure the old handle stays and its range is set again.
    const scTextLocation mark = m_mark, end = m_point;
    scContUnit* stream = m_stream;
    scSelection* started = nullptr;
    const int32_t result = SCColumnStartSelection(column, point, started);
    if (result == 0)
        m_handle = started;
    else if (had)
        SCSelectionSet(m_handle, &mark, &end, stream, true);
    return result;
}

// Resets the engine's selection but keeps the handle.
void CBTextSelection::End()
{
    if (m_handle) SCSelectionReset(m_handle);
}

scContUnit* CBTextSelection::GetStream()
{
    return Read() ? m_stream : nullptr;
}

// Without a readable selection the caller's variables stay unchanged.
void CBTextSelection::GetRange(scTextLocation& start, scTextLocation& end)
{
    if (!Read()) return;
    start = m_mark;
    end = m_point;
}

void CBTextSelection::GetEnd(scTextLocation& out, bool wantStart)
{
    if (Read()) out = wantStart ? m_mark : m_point;
}

scTextLocation CBTextSelection::GetMarkLocation()
{
    scTextLocation out;
    GetMark(out);
    return out;
}

scTextLocation CBTextSelection::GetPointLocation()
{
    scTextLocation out;
    GetPoint(out);
    return out;
}

void CBTextSelection::Hilite(const scTextLocation& start, const scTextLocation& end)
{
    if (Read()) Set(start, end);
}

void CBTextSelection::CaretAtMark()
{
    if (Read()) Set(m_mark, m_mark);
}

void CBTextSelection::CaretAtPoint()
{
    if (Read()) Set(m_point, m_point);
}

BOOL CBTextSelection::IsCaret()
{
    return Read() && SameTextPlace(m_mark, m_point);
}

// The anchor may be a range, such as a word chosen by a double click, or a single place when no
// end is given. Without a start, the current selection becomes the anchor.
void CBTextSelection::SetAnchor(const scTextLocation* start, const scTextLocation* end)
{
    if (start) {
        m_anchorStart = *start;
        m_anchorEnd = end ? *end : *start;
    } else if (Read()) {
        m_anchorStart = m_mark;
        m_anchorEnd = m_point;
    }
}

// ---------------------------------------------------------------- units at a point

void CBTextSelection::SelectWordAt(scColumn* column, const scMuPoint& point)
{
    scSelection* selected = nullptr;
    // The handle is replaced only on success, so a failed call keeps the previous one.
    if (SCColumnSelectUnit(column, point, unitWord, selected) == 0) m_handle = selected;
}

void CBTextSelection::SelectParagraphAt(scColumn* column, const scMuPoint& point)
{
    scSelection* selected = nullptr;
    if (SCColumnSelectUnit(column, point, unitParagraph, selected) == 0) m_handle = selected;
}

void CBTextSelection::SelectAll(scColumn* column)
{
    scSelection* selected = nullptr;
    // The whole-text unit still requires a point, so one far up and to the left is passed.
    const scMuPoint anywhere{-2147483647, -2147483647};
    if (SCColumnSelectUnit(column, anywhere, unitAll, selected) == 0) m_handle = selected;
}

void CBTextSelection::ExtendToParagraphs()
{
    if (!Read()) return;
    const scTextLocation start = m_mark, end = m_point;
    Move(paraStart);
    Read();
    const scTextLocation newStart = m_mark;
    // The first move changed the selection, so the original range goes back before the end is
    // looked for. A range from the middle of paragraph 2 to the middle of paragraph 4 ends up
    // covering 2 to 4 in full.
    Set(start, end);
    Move(paraEnd);
    Read();
    Set(newStart, m_point);
}

// Selects from the anchor range to the place under the pointer, keeping the whole anchor inside.
// With an anchor of 10 to 15, a hit at 22 gives 10 to 22, a hit at 4 gives 4 to 15, and a hit at
// 12 leaves 10 to 15.
void CBTextSelection::Drag(scColumn* column, const scMuPoint& point, bool byWords)
{
    if (!Read()) return;
    const scTextLocation oldStart = m_mark, oldEnd = m_point;
    // The place under the pointer: a caret at the anchor extended there.
    Set(m_anchorStart, m_anchorStart);
    scSelection* extended = nullptr;
    // A failed call or a different selection object means that the pointer did not extend this
    // selection, so the old range returns.
    if (SCColumnExtendSelection(column, point, extended) != 0 || extended != m_handle) {
        Set(oldStart, oldEnd);
        return;
    }
    scTextLocation hit;
    m_handle->fPoint.ToTextLocation(hit);
    scTextLocation start = m_anchorStart, end = m_anchorEnd;
    const bool before = TextPlaceBefore(hit, m_anchorStart);
    if (before || TextPlaceBefore(m_anchorEnd, hit)) {
        // The hit is made a caret first, so that the word move starts from there and not from the
        // extended range.
        Set(hit, hit);
        if (byWords) {
            Move(before ? wordStart : wordEnd);
            Read();
            hit = m_mark;
        }
        (before ? start : end) = hit;
    }
    Set(start, end);
}

// ---------------------------------------------------------------- caret moves

void CBTextSelection::FinishCaret(bool atEnd, BOOL remember, bool keepGoal)
{
    // Collapses the moved range to one of its ends. Remembering makes that place the anchor for
    // later extensions; keepGoal is passed on reversed, since Set asks whether to reset the goal.
    if (!Read()) return;
    const scTextLocation caret = atEnd ? m_point : m_mark;
    Set(caret, caret, !keepGoal);
    if (remember) SetAnchor(&caret);
}

void CBTextSelection::MoveCharBack(BOOL remember)
{
    if (!Read()) return;
    Move(charBack);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveCharForward(BOOL remember)
{
    if (!Read()) return;
    Move(charForward);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveWordBack(BOOL remember)
{
    if (!Read()) return;
    // Inside a word the caret goes to its start; if it is already there, the first move changes
    // nothing and the previous word is taken.
    if (!Moved(wordStart, true)) Move(prevWord);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveWordForward(BOOL remember)
{
    if (!Read()) return;
    // When there is no next word to reach, the caret goes to the end of the current one.
    if (!Moved(nextWord, false)) Move(wordEnd);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveUp(BOOL remember)
{
    if (!Read()) return;
    // LeftLine has already read the new state, so m_point is current here. If the line stayed the
    // same and fPosition is 0, the caret goes back one character instead, and the goal is reset,
    // unlike in the ordinary vertical move.
    if (!LeftLine(lineUp) && m_point.fPosition == 0) {
        Move(charBack);
        FinishCaret(false, remember);
    } else {
        FinishCaret(false, remember, true);
    }
}

void CBTextSelection::MoveDown(BOOL remember)
{
    if (!Read()) return;
    Move(lineDown);
    FinishCaret(false, remember, true);
}

void CBTextSelection::MoveHome(BOOL remember)
{
    if (!Read()) return;
    Move(lineStart);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveEnd(BOOL remember)
{
    if (!Read()) return;
    Move(lineEnd);
    FinishCaret(true, remember);
}

void CBTextSelection::MoveParagraphUp(BOOL remember)
{
    if (!Read()) return;
    // A caret within a paragraph goes to its start first. A caret at offset 0, or a range, goes to
    // the previous paragraph.
    const bool inside = SameTextPlace(m_mark, m_point) && m_mark.fOffset != 0;
    Move(inside ? paraStart : prevPara);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveParagraphDown(BOOL remember)
{
    if (!Read()) return;
    // In the last paragraph there is no next one, so the caret goes to the end.
    if (!Moved(nextPara, false)) Move(paraEnd);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveToColumnTop(BOOL remember)
{
    if (!Read()) return;
    Move(columnTop);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveToColumnBottom(BOOL remember)
{
    if (!Read()) return;
    Move(columnBottom);
    FinishCaret(true, remember);
}

// To the start of the neighbouring box; the box's own top or bottom when the
// flow has none there (the column move then leaves the selection).
void CBTextSelection::MoveColumnUp(BOOL remember)
{
    if (!Read()) return;
    Move(columnTop);
    Move(prevColumn);
    FinishCaret(false, remember);
}

void CBTextSelection::MoveColumnDown(BOOL remember)
{
    if (!Read()) return;
    Move(columnBottom);
    Move(nextColumn);
    FinishCaret(false, remember);
}

// Starts from a copy of m_mark to keep the fields not reset here, such as the stream; it needs a
// successful Read first.
scTextLocation CBTextSelection::StoryStart() const
{
    scTextLocation start = m_mark;
    start.fParaNumber = 0;
    start.fOffset = 0;
    start.fAtEnd = 0;
    return start;
}

void CBTextSelection::MoveToStoryStart(BOOL remember)
{
    if (!Read()) return;
    const scTextLocation start = StoryStart();
    Set(start, start);
    FinishCaret(false, remember);
}

void CBTextSelection::FlowEnd(bool caretForm)
{
    Move(columnBottom);
    Read();
    // Goes on box by box until a step leaves the point where it was, which marks the end of the
    // flow. The caret form also goes to the bottom of the box after each step.
    for (;;) {
        const scTextLocation before = m_point;
        Move(nextColumn);
        if (caretForm) Move(columnBottom);
        Read();
        if (SameTextPlace(before, m_point)) break;
    }
}

void CBTextSelection::MoveToFlowEnd(BOOL remember)
{
    if (!Read()) return;
    FlowEnd(true);
    FinishCaret(true, remember);
}

// ---------------------------------------------------------------- extensions

// The anchor rule: the free end (the one away from the anchor) becomes a
// caret, moves by the unit, and the range is set from the anchor (or the
// range's other end) to where it went. takeEnd reads the moved range's end
// rather than its start (for units that select a whole box).
template <class Unit>
void CBTextSelection::Extend(bool backward, bool takeEnd, Unit&& unit)
{
    if (!Read()) return;
    const scTextLocation start = m_mark, end = m_point;
    bool fromAnchor = false;
    if (backward) {
        // With the anchor at 10 and a range of 10 to 20, going back one character makes 20 a
        // caret, moves it to 19 and sets 10 to 19. With a range of 5 to 10 the free end is 5, so
        // the result is 4 to 10. Going forward mirrors this: 5 to 10 becomes 6 to 10. If neither
        // test holds, the unit moves the selection as it stands.
        if (TextPlaceBefore(m_anchorStart, end))
            Set(end, end), fromAnchor = true;
        else if (TextPlaceBefore(start, m_anchorStart))
            Set(start, start);
    } else {
        if (TextPlaceBefore(start, m_anchorEnd))
            Set(start, start), fromAnchor = true;
        else if (TextPlaceBefore(m_anchorEnd, end))
            Set(end, end);
    }
    // Needed because the units look at the cached ends: Moved and LeftLine compare with them, and
    // ExtendParagraphUp reads m_mark.fOffset.
    Read();
    unit();
    if (!Read()) return;
    const scTextLocation reached = takeEnd ? m_point : m_mark;
    if (backward)
        Set(fromAnchor ? m_anchorStart : reached, fromAnchor ? reached : end);
    else
        Set(fromAnchor ? reached : start, fromAnchor ? m_anchorEnd : reached);
}

void CBTextSelection::ExtendCharBack()
{
    Extend(true, false, [&] { Move(charBack); });
}

void CBTextSelection::ExtendCharForward()
{
    Extend(false, false, [&] { Move(charForward); });
}

void CBTextSelection::ExtendWordBack()
{
    Extend(true, false, [&] {
        if (!Moved(wordStart, true)) Move(prevWord);
    });
}

void CBTextSelection::ExtendWordForward()
{
    Extend(false, false, [&] {
        if (!Moved(nextWord, false)) Move(wordEnd);
    });
}

void CBTextSelection::ExtendUp()
{
    Extend(true, false, [&] {
        // On the first line there is nothing above, so the extension goes to the line's start;
        // ExtendDown goes to the line's end in the same way.
        if (!LeftLine(lineUp)) Move(lineStart);
    });
}

void CBTextSelection::ExtendDown()
{
    Extend(false, false, [&] {
        if (!LeftLine(lineDown)) Move(lineEnd);
    });
}

void CBTextSelection::ExtendHome()
{
    Extend(true, false, [&] { Move(lineStart); });
}

void CBTextSelection::ExtendEnd()
{
    Extend(false, false, [&] { Move(lineEnd); });
}

void CBTextSelection::ExtendParagraphUp()
{
    Extend(true, false, [&] { Move(m_mark.fOffset != 0 ? paraStart : prevPara); });
}

void CBTextSelection::ExtendParagraphDown()
{
    Extend(false, false, [&] {
        // If the free end is already at a paragraph's end, going down a line enters the next
        // paragraph, whose end is then taken.
        if (!Moved(paraEnd, false)) {
            Move(lineDown);
            Move(paraEnd);
        }
    });
}

void CBTextSelection::ExtendPageUp()
{
    Extend(true, false, [&] {
        if (!Moved(columnTop, true)) Move(prevColumn);
    });
}

void CBTextSelection::ExtendPageDown()
{
    // Reads the end of the moved range, because the step to the next column may select a whole
    // box, whose start would be too early.
    Extend(false, true, [&] {
        if (!Moved(columnBottom, false)) Move(nextColumn);
    });
}

void CBTextSelection::ExtendToStoryStart()
{
    // The range runs up to the anchor's start and drops whatever was selected beyond it.
    if (Read()) Set(StoryStart(), m_anchorStart);
}

void CBTextSelection::ExtendToFlowEnd()
{
    if (!Read()) return;
    FlowEnd(false);
    Set(m_anchorStart, m_point);
}

// ---------------------------------------------------------------- word ranges for deleting

void CBTextSelection::SelectToWordEnd()
{
    if (!Read()) return;
    const scTextLocation start = m_mark;
    // At the end of a word the range takes in the gap and the next word: in "one two", a caret at
    // 3 gives 3 to 7.
    if (!Moved(wordEnd, false)) {
        Move(nextWord);
        Move(wordEnd);
    }
    Read();
    Set(start, m_point);
}

void CBTextSelection::SelectFromWordStart()
{
    if (!Read()) return;
    const scTextLocation end = m_point;
    Set(end, end);
    // Moved compares with the cached m_mark, which would still be the old range's start without
    // this Read.
    Read();
    // At the start of a word the previous word is taken as well: in "one two", a caret at 4 gives
    // 0 to 4.
    if (!Moved(wordStart, true)) {
        Move(prevWord);
        Move(wordStart);
    }
    Read();
    Set(m_mark, end);
}
