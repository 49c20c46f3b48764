#pragma once
// CBSelection: the pointer tool and the objects it has selected (all on one
// page). A click selects the object under it, Shift adds or removes one; a
// press on the selection (a handle or inside) moves or resizes it with the
// slab tracker, a press elsewhere selects what lies there and moves that; a
// press on a guide hands the drag to the guide tool. The arrow keys nudge the
// selection a device pixel at a time, Tab and Ctrl+Tab step through the
// page's stacking order, Enter and a double click open the object (text
// boxes for typing, other objects their own Edit), the right button opens a
// menu of what the selection allows. Every drag is one undo step (Move or
// Resize). Selected text boxes show their link markers; a marker's page flag
// turns to the linked box, a story's overflow marker offers a new page.
//
// The tracker's frames are the objects' drawn bounds in device pixels; the
// frame margins (drawn bounds beyond the rectangles) come off again when the
// tracked frames become rectangles.

#include "pagora/app/MouseTool.h"
#include "pagora/app/SelectionList.h"
#include "pagora/dialogs/FlowLink.h"
#include "pagora/layout/SlabTracker.h"

#include <vector>

class CBLayoutObject;
class CBPubDoc;

class CBSelection : public CBMouseTool {
public:
    int GetToolKind() override { return toolSelection; }
    BOOL Activate(CPubView* v) override;
    BOOL Deactivate() override;
    void Draw(CBDrawDC* dc, DWORD pageId) override;
    void OnLayoutChanged() override;
    // Enter with one object selected opens it.
    int OnChar(UINT ch, UINT repeat, UINT flags) override;
    int OnLButtonDown(UINT flags, int x, int y) override;
    int OnLButtonUp(UINT, int, int) override { return 1; }
    int OnLButtonDblClk(UINT flags, int x, int y) override;
    // The arrow over pages, the guide cursors over guides, "no" beside the pages.
    int OnMouseMove(UINT flags, int x, int y) override;
    int OnRButtonDown(UINT flags, int x, int y) override;
    int OnContextMenu(CWnd* window, int x, int y) override;
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnHScroll(UINT, UINT) override { SetTrackLimits(); }
    void OnVScroll(UINT, UINT) override { SetTrackLimits(); }
    CRect& GetBounds(CRect& out) override;

    void Clear();                 // hint 7
    void Select(DWORD id);        // hint 8, and the view's objectToSelect
    BOOL AddObject(DWORD id);     // hint 10
    BOOL RemoveObject(DWORD id);  // Shift-click on a selected object
    void SelectOnly(DWORD id) { Select(id); }
    void Add(DWORD id) { AddObject(id); }
    void SelectAll();
    // Modify (and Enter): the one selected object opened, a text box for
    // typing at its end, anything else in its own editor.
    void Modify();
    void SelectNext();      // Tab
    void SelectPrevious();  // Ctrl+Tab
    // The selection's frames drawn anew where the objects now are.
    void Refresh();
    const std::vector<DWORD>& Selected() const { return list.Ids(); }
    BOOL IsSelected(DWORD id) const { return list.Contains(id); }

    BOOL AnyHasFlags(DWORD mask) const;
    // The Text Around Graphic dialog on the wrap the selected text boxes
    // share (mode 2 and spacing -1 when they differ); a changed choice is
    // one undo step for all of them.
    void OnTextAroundGraphic();
    DWORD GetCommonKind() const;
    int GetKindClass() const;
    // The tracker rectangle and 40 pixels around it, on the selection's page.
    BOOL GetScrollArea(CRect& out);
    // The handles the object shows when it is selected alone (the tracker's handle styles).
    static int HandleStyleOf(CBLayoutObject* object);

    // The tracker made ready for the selection as the view shows it now:
    // frames, handles, proportions, minimum size, limits (a move's or, when
    // `onHandle`, a resize's), guides; FALSE when nothing selected is shown.
    BOOL PrepareTracker(BOOL onHandle = FALSE, UINT flags = 0);
    // After a scroll: the limits from the shown pages again.
    void SetTrackLimits();
    // The move or resize of a drag (key 0) or of a nudge by an arrow key.
    void Track(UINT flags, CPoint point, UINT key = 0);
    // The end of a move: the tracker's frames (as a track left them) become
    // the selected objects' places on the page, as one undo step.
    void MoveTracked(DWORD toPageId);

    void ShowLinkMarkers(CDC* dc = nullptr);
    void BuildLinkMarkers();
    void InvalidateLinkMarkers();

    CBSlabTracker tracker;
    CBSelectionList list;
    CSize pixelSize{1, 1};
    CRect frameMargins;  // twips the drawn bounds reach beyond the rectangles, per edge
    std::vector<CBFlowLink> linkMarkers;
    BOOL overHandle = FALSE;

private:
    void InvalidateHandles(DWORD id);
    CBLayoutObject* Object(DWORD id) const;
    CBPubDoc* Document() const;
    CRect DeviceRectOf(const CRect& pageRect, DWORD pageId) const;
    // The limit rectangle of a shown page for the selection's class: the
    // page, or its live area; empty when the side shows no page.
    CRect LimitOf(DWORD pageId, bool wholePage) const;
    // A press on a marker: a link flag turns to its box, an overflow marker asks.
    BOOL HandleMarkerPress(CPoint point);
    void ApplyResize();
    // Double click and Enter: a text box for typing (at the point, or at the end), else its Edit.
    void Open(CBLayoutObject* object, const CPoint* point);
    std::vector<DWORD> shown;        // the selected objects the tracker's frames stand for, in order
    std::vector<CRect> shownRects;   // their rectangles (twips) when the tracker was prepared
    std::vector<CRect> shownBounds;  // and their drawn bounds
};
