#pragma once
// CBTextSelection: the text tool's handle on the engine selection of the
// story being edited. It owns no text: it reads the selected range as engine
// locations, sets new ranges, and builds every caret movement and keyboard
// extension on the engine's move codes (SCSelectionMove).
//
// The anchor decides which end an extension moves: a range grows or shrinks
// only at its free end, the end away from the anchor. Caret moves with
// remember set make the new caret the anchor; extensions keep it. The text
// tool sets the anchor after clicks, double-clicks and drags.
//
// Ranges read back ordered: the mark is the earlier end, the point the later
// one, whichever way the range was made. Without an engine selection every
// operation does nothing and the queries report no selection.

#include <cstdint>

#include "pagora/CT/SCSELECT.h"
#include "platform/gdi/WinDef.h"

class CBTextSelection {
public:
    // A caret at a point (column coordinates) of a column; the engine's status.
    // A failure keeps the selection as it was.
    int32_t Start(scColumn* column, const scMuPoint& point);
    void End();
    scSelection* GetHandle() const { return m_handle; }
    // The stream that holds the selection (its first paragraph), none without one.
    scContUnit* GetStream();

    void GetRange(scTextLocation& start, scTextLocation& end);
    void GetMark(scTextLocation& out) { GetEnd(out, true); }
    void GetPoint(scTextLocation& out) { GetEnd(out, false); }
    scTextLocation GetMarkLocation();
    scTextLocation GetPointLocation();
    void GetEnd(scTextLocation& out, bool wantStart);
    void Hilite(const scTextLocation& start, const scTextLocation& end);
    void CaretAtMark();
    void CaretAtPoint();
    BOOL IsCaret();
    // Both given: the anchor's two ends; one: both at it; none: the current range.
    void SetAnchor(const scTextLocation* start = nullptr, const scTextLocation* end = nullptr);
    const scTextLocation& AnchorStart() const { return m_anchorStart; }
    const scTextLocation& AnchorEnd() const { return m_anchorEnd; }

    void SelectWordAt(scColumn* column, const scMuPoint& point);
    void SelectParagraphAt(scColumn* column, const scMuPoint& point);
    void SelectAll(scColumn* column);
    void ExtendToParagraphs();
    // While the mouse drags: from the anchor to the point, by characters or
    // by whole words.
    void DragTo(scColumn* column, const scMuPoint& point) { Drag(column, point, false); }
    void DragToWord(scColumn* column, const scMuPoint& point) { Drag(column, point, true); }

    // Caret moves (the keys' handler passes remember 1).
    void MoveCharBack(BOOL remember);
    void MoveCharForward(BOOL remember);
    void MoveWordBack(BOOL remember);
    void MoveWordForward(BOOL remember);
    void MoveUp(BOOL remember);
    void MoveDown(BOOL remember);
    void MoveHome(BOOL remember);
    void MoveEnd(BOOL remember);
    void MoveParagraphUp(BOOL remember);
    void MoveParagraphDown(BOOL remember);
    void MoveToColumnTop(BOOL remember);
    void MoveToColumnBottom(BOOL remember);
    void MoveColumnUp(BOOL remember);
    void MoveColumnDown(BOOL remember);
    void MoveToStoryStart(BOOL remember);
    void MoveToFlowEnd(BOOL remember);

    // Extensions (the anchor stays).
    void ExtendCharBack();
    void ExtendCharForward();
    void ExtendWordBack();
    void ExtendWordForward();
    void ExtendUp();
    void ExtendDown();
    void ExtendHome();
    void ExtendEnd();
    void ExtendParagraphUp();
    void ExtendParagraphDown();
    void ExtendPageUp();
    void ExtendPageDown();
    void ExtendToStoryStart();
    void ExtendToFlowEnd();

    // From the range's start to the end of its word, else of the next word.
    void SelectToWordEnd();
    // From the start of the word before the range's end (that word's own start
    // when the end lies inside it or just after it, else the previous word's)
    // to the old end, so that deleting the range removes exactly that text.
    void SelectFromWordStart();

private:
    bool Read();
    void Set(const scTextLocation& start, const scTextLocation& end, bool resetGoal = true);
    void Move(int code);
    // Moves by the code; whether the tested end (the start, else the end) moved.
    bool Moved(int code, bool testStart);
    // Moves by the code; whether the caret left its line.
    bool LeftLine(int code);
    // A caret at the range's start (or end); keepGoal for line moves.
    void FinishCaret(bool atEnd, BOOL remember, bool keepGoal = false);
    template <class Unit>
    void Extend(bool backward, bool takeEnd, Unit&& unit);
    void FlowEnd(bool caretForm);
    scTextLocation StoryStart() const;
    void Drag(scColumn* column, const scMuPoint& point, bool byWords);

    scSelection* m_handle = nullptr;
    scTextLocation m_anchorStart;
    scTextLocation m_anchorEnd;
    scTextLocation m_point;
    scTextLocation m_mark;
    scContUnit* m_stream = nullptr;
};

// Same stream, paragraph number and offset.
bool SameTextPlace(const scTextLocation& a, const scTextLocation& b);
// a lies before b (paragraph number, then offset).
bool TextPlaceBefore(const scTextLocation& a, const scTextLocation& b);
