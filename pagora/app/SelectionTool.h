#pragma once
// CBSelection: the pointer tool and the objects it has selected. It keeps the
// selection the drawing and chaining tools leave behind (the view's
// objectToSelect, hints 7, 8 and 10) and works it with the slab tracker: a
// press on a guide hands the drag to the guide tool; a press on the selection
// (a handle or inside) moves or resizes it; a press on another object selects
// that one and moves it; a press on nothing empties the selection. The arrow
// keys nudge the selection a pixel at a time. The new places are set through
// the layout manager between two redraws of each object (hint 5), without
// undo. Edges snap to the shown pages' guides and keep to the page; Shift
// held keeps a resized object's proportions.

#include "pagora/app/MouseTool.h"
#include "pagora/layout/SlabTracker.h"

#include <vector>

class CBLayoutObject;

class CBSelection : public CBMouseTool {
public:
    int GetToolKind() override { return toolSelection; }
    BOOL Activate(CPubView* v) override;
    void Draw(CBDrawDC* dc, DWORD pageId) override;
    int OnLButtonDown(UINT flags, int x, int y) override;
    // On a text box: editing begins there with the view's text tool.
    int OnLButtonDblClk(UINT flags, int x, int y) override;
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

    void Clear();               // hint 7
    void SelectOnly(DWORD id);  // hint 8, and the view's objectToSelect
    void Add(DWORD id);         // hint 10
    // The selection's frames drawn anew where the objects now are.
    void Refresh();
    const std::vector<DWORD>& Selected() const { return selected; }
    BOOL IsSelected(DWORD id) const;

    // The tracker made ready for the selection as the view shows it now:
    // frames, handles, guides, page bounds; FALSE when nothing selected is shown.
    BOOL PrepareTracker();
    CBSlabTracker tracker;

private:
    void InvalidateHandles(DWORD id);
    CBLayoutObject* Object(DWORD id) const;
    CRect DeviceRectOf(CBLayoutObject* object) const;
    // A track of the selection from the point (mouse) or key (keyboard) and its result applied.
    void TrackSelection(CPoint point, UINT key);
    void ApplyTrack(const std::vector<CRect>& before, int handle);
    std::vector<DWORD> selected;
    std::vector<DWORD> shown;  // the selected objects the tracker's frames stand for, in order
};
