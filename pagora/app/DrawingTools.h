#pragma once
// The creating tools: the line tool (horizontal and vertical lines) and the box
// tool (boxes, rectangles and text boxes).
// Line and box tools draw a rubber band on the window with R2_NOTXORPEN while
// the left button is held on the page where the drag began; a line shorter
// than 490 twips both ways, or a box narrower or lower than 490 twips or
// reaching left of or above its page, is not made. Each creation clears the
// document's undo list and records one insert action; the new object ends up
// selected, and the tool hands over to the selection tool unless Ctrl was
// held when it was chosen.

#include "pagora/app/MouseTool.h"

constexpr DWORD kMinimumDrawnSize = 490;  // twips

// What the line and box tools share: the drag on one page, its cursors, and
// whether the tool stays chosen after a creation.
class CBDragTool : public CBMouseTool {
public:
    CBDragTool();
    BOOL Activate(CPubView* v) override;
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

    int styleIndex = 0;
    int pageUnderCursor = -1;
    BOOL dragging = FALSE;
    int startPage = 0;
    CPoint startPoint;
    CPoint endPoint;
    HCURSOR crossCursor = nullptr;
    HCURSOR refusalCursor = nullptr;
    BOOL stay = FALSE;
    BOOL created = FALSE;

protected:
    // The drag begins at (x, y) on the page under the cursor.
    void BeginDrag(int x, int y);
    // A move: true when the drag goes on over its own page (the band may be
    // drawn again); off that page the cursor refuses.
    bool DragOnItsPage(UINT flags, int x, int y);
};

class CBLineTool : public CBDragTool {
public:
    int GetToolKind() override { return toolLine; }
    int OnLButtonDown(UINT flags, int x, int y) override;
    int OnMouseMove(UINT flags, int x, int y) override;
    int OnLButtonUp(UINT flags, int x, int y) override;

private:
    void DrawBand();
};

class CBBoxTool : public CBDragTool {
public:
    int GetToolKind() override { return toolBox; }
    int OnLButtonDown(UINT flags, int x, int y) override;
    int OnMouseMove(UINT flags, int x, int y) override;
    int OnLButtonUp(UINT flags, int x, int y) override;

    DWORD objectKind = 0x380;

private:
    void DrawBand();
};

// The rubber band of a drag: drawn and erased alike with R2_NOTXORPEN on the
// view's window, in view coordinates; nothing while the end is (0, 0).
void DrawRubberBand(CPubView* view, CPoint start, CPoint end, bool rectangle);
// Both the view's cursor for a point: the cross over a page, the refusal cursor elsewhere.
void SetToolCursor(HCURSOR cursor);
