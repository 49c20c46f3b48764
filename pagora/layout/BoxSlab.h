#pragma once
// CBBoxSlab (kind 0x380): a rectangle with an optional fill, a frame of up to
// three concentric lines and an optional drop shadow; the base of every other
// rectangular object. CBRectSlab (kind 0x381): the rectangle drawing object,
// whose one colour is its object colour and its frame colour.
//
// Record after the slab's: the rectangle (left, top, right, bottom), frame
// colour, frame on, shadow colour, shadow on, the five frame widths; all
// little-endian 32-bit. The object colour is not stored: a rectangle slab
// takes its frame colour as its colour when loaded. An archive error inside
// the box's own fields is reported once and ends the load.
//
// Drawing: the shadow is a 90-twip band on the right and bottom inside the
// box, starting 90 twips from the top and left corners; the fill covers the
// rest when opaque; each frame line is centred on its band (line 1 outermost).

#include <functional>

#include "pagora/layout/LayoutObject.h"
#include "pagora/layout/LineStyles.h"
#include "pagora/layout/UndoAction.h"

constexpr int kShadowWidth = 90;

class CBBoxSlab : public CBSlab {
    DECLARE_SERIAL(CBBoxSlab)
public:
    CBBoxSlab();

    BOOL Draw(CBDrawDC* dc) override;
    // The Modify Box dialog with the frame's style; a new style is one undo step.
    BOOL Edit(CBActiveDocument* document) override;
    BOOL GetBounds(CRect& bounds) override;
    CRect SetRect(const CRect& rect) override;
    CRect GetRect() override { return m_rect; }
    BOOL GetRect(CRect& rect) override
    {
        rect = m_rect;
        return TRUE;
    }
    // About the centre; the rectangle is normalised first.
    CRect Scale(double factor) override;
    void Clone(CBLayoutObject* source, BOOL copyContents) override;
    // Width and height exchange about the centre (both directions alike).
    BOOL RotateLeft() override { return QuarterTurn(); }
    BOOL RotateRight() override { return QuarterTurn(); }
    CBWrapOutline* GetWrapOutline(BOOL ownShape) override;
    // Also sets the shadow colour to the frame colour tinted 35 %.
    COLORREF SetFrameColor(COLORREF color) override;
    CRect MoveTopTo(LONG v) override;
    CRect MoveLeftTo(LONG v) override;
    CRect MoveRightTo(LONG v) override;
    CRect MoveBottomTo(LONG v) override;
    CRect MoveCenterXTo(LONG v) override;
    CRect MoveCenterYTo(LONG v) override;
    LONG GetTop() override { return m_rect.top; }
    LONG GetLeft() override { return m_rect.left; }
    LONG GetRight() override { return m_rect.right; }
    LONG GetBottom() override { return m_rect.bottom; }
    // After the rectangle, the frame widths or the switches changed.
    virtual void RectChanged() {}

    void Serialize(CArchive& ar) override;

    BOOL QuarterTurn();
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    COLORREF GetFrameColor() const { return m_frameColor; }
    COLORREF GetShadowColor() const { return m_shadowColor; }
    // The room inside shadow and frame, and inside the shadow only (normalised).
    CRect GetInnerRect() const;
    CRect GetFrameRect() const;

    CBLineWidths m_frameWidths{20, 0, 0, 0, 0};
    BOOL m_frameOn = TRUE;
    BOOL m_shadowOn = FALSE;

protected:
    CRect MoveBy(LONG dx, LONG dy);

    CRect m_rect;
    COLORREF m_color = 0;
    COLORREF m_frameColor = 0;
    COLORREF m_shadowColor = 0;
};

class CBRectSlab : public CBBoxSlab {
    DECLARE_SERIAL(CBRectSlab)
public:
    CBRectSlab();
    // The object colour, and the frame colour with it.
    void SetColor(COLORREF color);
    void Serialize(CArchive& ar) override;
};

// A box's frame as one undo step records it.
struct CBFrameSettings {
    CBLineWidths widths{};
    BOOL frameOn = FALSE;
    BOOL shadowOn = FALSE;
    static CBFrameSettings Of(const CBBoxSlab& box) { return {box.m_frameWidths, box.m_frameOn, box.m_shadowOn}; }
};

// The frame setting of one box before and after a change; undo puts the
// first back, redo the second (FALSE when the box is gone).
class CBFrameSettingsAction : public CBSettingUndoAction<CBFrameSettings> {
public:
    using CBSettingUndoAction::CBSettingUndoAction;

protected:
    BOOL Apply(CBActiveDocument* document, const CBFrameSettings& settings) override;
};

// The Modify Box dialog as the box sees it: opened with a style number (-1
// for none), TRUE on OK with the chosen one. RunModifyBoxDialog
// (ModifyBoxDlg.h) unless a test puts another in its place; an empty one
// changes nothing.
using CBModifyBoxDialog = std::function<BOOL(int& style)>;
CBModifyBoxDialog SetModifyBoxDialog(CBModifyBoxDialog dialog);
