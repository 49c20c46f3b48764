#pragma once
// CBLine (kind 0x201): a horizontal or vertical rule on a page, a stack of up
// to three parallel bands with gaps in one colour (a line style). The start
// is the left or top end; a drag that is neither horizontal nor vertical
// snaps to the nearer of the two (45 degrees gives horizontal).
//
// Record after the layout object's: colour, start x and y, end x and y, the
// five band widths; little-endian 32-bit. The orientation is derived from the
// points when loaded. An archive error inside the line's own fields is
// reported once and ends the load.

#include "pagora/layout/LayoutObject.h"
#include "pagora/layout/LineStyles.h"
#include "pagora/layout/UndoAction.h"

enum CBLineOrientation : int32_t { lineUnplaced = 0, lineHorizontal = 1, lineVertical = 2 };

class CBLine : public CBLayoutObject {
    DECLARE_SERIAL(CBLine)
public:
    CBLine();

    void SetEndPoints(POINT a, POINT b);
    void GetEndPoints(POINT& a, POINT& b) const { a = m_start, b = m_end; }

    // Bands centred on the line, each at least a device pixel; FALSE unplaced.
    BOOL Draw(CBDrawDC* dc) override;
    // The Modify Line dialog; a new style is one undo step.
    BOOL Edit(CBActiveDocument* document) override;
    // Bounds made at least 144 twips high and wide.
    BOOL HitTest(const POINT* point) override;
    // The bands' extent across the line, the ends along it.
    BOOL GetBounds(CRect& bounds) override;
    CRect SetRect(const CRect& rect) override;
    CRect GetRect() override { return CRect(m_start.x, m_start.y, m_end.x, m_end.y); }
    BOOL GetRect(CRect& rect) override;
    // Along its length about the middle.
    CRect Scale(double factor) override;
    void Clone(CBLayoutObject* source, BOOL copyContents) override;
    BOOL RotateLeft() override;
    BOOL RotateRight() override { return RotateLeft(); }
    DWORD GetClassCode() override { return m_orientation == lineHorizontal ? 1 : 2; }
    CRect MoveTopTo(LONG v) override;
    CRect MoveLeftTo(LONG v) override;
    CRect MoveRightTo(LONG v) override;
    CRect MoveBottomTo(LONG v) override;
    CRect MoveCenterXTo(LONG v) override;
    CRect MoveCenterYTo(LONG v) override;
    LONG GetTop() override { return GetBoundsRect().top; }
    LONG GetLeft() override { return GetBoundsRect().left; }
    LONG GetRight() override { return GetBoundsRect().right; }
    LONG GetBottom() override { return GetBoundsRect().bottom; }

    void Serialize(CArchive& ar) override;

    CBLineOrientation GetOrientation() const { return m_orientation; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }

    CBLineWidths m_widths{20, 0, 0, 0, 0};

private:
    CRect MoveBy(LONG dx, LONG dy);

    COLORREF m_color = 0;
    POINT m_start{0, 0};
    POINT m_end{0, 0};
    CBLineOrientation m_orientation = lineUnplaced;
};

// A line's style change; undo puts the old widths back, redo the new ones
// (FALSE when the line is gone). Each repaints the line's area on its page.
class CBLineStyleAction : public CBSettingUndoAction<CBLineWidths> {
public:
    CBLineStyleAction(DWORD lineId, const CBLineWidths& before, const CBLineWidths& after)
        : CBSettingUndoAction("&Undo Modify Line", "&Redo Modify Line", lineId, before, after)
    {}

protected:
    BOOL Apply(CBActiveDocument* document, const CBLineWidths& widths) override;
};
