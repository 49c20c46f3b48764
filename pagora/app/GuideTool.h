#pragma once
// CBGuideTool: the view's mouse tool while a page guide is dragged. The
// select tool tells it the drag mode (1 the horizontal guide, 2 the vertical
// one, 3 both) and makes it current; the first move with the left button held
// runs the guide drag tracker, puts the guides of the page under the end
// point there (both for mode 3) and marks both of that page's guides set,
// repaints the rulers, and hands the mouse back to the select tool. A drag
// cancelled (right button, Escape, capture lost) changes and repaints
// nothing; one that ends over no page moves no guide.

#include "pagora/app/MouseTool.h"
#include "pagora/layout/DragTracker.h"

class CBGuideTool : public CBMouseTool {
public:
    int OnLButtonDblClk(UINT, int, int) override { return 1; }
    int OnLButtonDown(UINT, int, int) override { return 0; }
    int OnLButtonUp(UINT flags, int x, int y) override;
    int OnMouseMove(UINT flags, int x, int y) override;
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    int GetToolKind() override { return toolGuide; }
    // The drag about to begin: its mode and where the button went down.
    virtual int SetDragMode(int mode, int x, int y);
    void MoveGuides(int x, int y);

    BOOL dragFlag = FALSE;
    CBDragTracker tracker;
    int dragMode = 0;
    CPoint start;

private:
    void BackToSelection();
};

// Which guides of the page under a point of the view lie on it: 1 the
// horizontal one, 2 the vertical one, 3 both, 0 none or no page there.
int GuideHitAt(CPubView* view, CPoint point);
// The same for where the cursor stands.
int GuideHitAtCursor(CPubView* view);
// The north-south, west-east or four-way cursor for a hit on the horizontal
// guide, the vertical one or both (HitTestGuides' answer); FALSE for none.
BOOL SetGuideCursor(int guideHit);
