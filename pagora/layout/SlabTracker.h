#pragma once
// CBSlabTracker: the rubber-band frame through which the select tool moves
// and resizes the selected layout objects. One object shows the handles its
// class allows; several show a magenta frame each, have no handles and move
// together. Edges snap to the page's guides, a resize may keep the start
// proportions, the rectangle keeps to (or, in clamp mode 1, in touch with)
// the bounds, resting at the window's edge scrolls the view, and the arrow
// keys nudge the selection a pixel at a time. Everything here is in client
// pixels of the view; the select tool converts to and from page twips.
//
// Tracking: mode 1 follows the mouse (the class library's track loop), mode
// 2 the arrow keys (its own loop, which does not start while any window
// holds the capture); any other mode does nothing and answers FALSE. While a
// track runs the tracker is the active one, reached by the 100 ms timer of
// the window that counts ticks and scrolls from the fourth on.

#include "platform/mfc/RectTracker.h"

#include <vector>

class CBSlabTracker : public CRectTracker {
public:
    CBSlabTracker();
    ~CBSlabTracker() override = default;

    // The group: the frames of the selected objects (one for a single
    // object); the tracker rectangle becomes the last rectangle.
    void SetSelection(const std::vector<CRect>& rects);
    void GetSelectionRects(std::vector<CRect>& out) const;
    // The handles by the selected object's class code: 0 and 5 none, 1 left
    // and right, 2 top and bottom, 3 the corners, 4 all eight.
    void SetHandleStyle(int style);
    bool IsGroup() const { return group.size() > 1; }

    void Draw(CDC* dc) const;
    int HitTest(CPoint point) const;
    BOOL SetCursor(CWnd* window, UINT hitTest) const;
    BOOL Track(CWnd* window, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);

    void DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* window) override;
    // One step: snapping, size limits, proportions, bounds, then the class
    // library's minimum size; a move carries the group along.
    void AdjustRect(int handle, LPRECT rect) override;
    UINT GetHandleMask() const override { return handleMask; }
    // The rectangle moved to `rect` (adjusted as a move) and drawn on the window.
    virtual void MoveTo(const CRect& rect, CWnd* window);
    virtual void SnapRect(int handle, CRect& rect);

    void DrawGroupRects(CDC* dc);
    void ChooseBounds();
    // One scroll step of the timer; the tick count starts again when nothing scrolled.
    void AutoScroll();
    BOOL TrackKeys(CWnd* window, CPoint point, BOOL allowInvert, CWnd* clipTo);
    static void CALLBACK OnTrackTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    // The tracker of the track that runs now (none between tracks), and its ticks.
    static CBSlabTracker* Active();
    static int Ticks();

    CWnd* window = nullptr;
    CPoint cursor;
    CPoint previousCursor;
    UINT handleMask = 0;
    CSize startSize{0, 0};
    BOOL proportional = FALSE;
    CSize minimumSize{0, 0};
    CSize maximumSize{0, 0};  // 0: no limit on that axis
    CRect bounds;
    CRect pageBoundsA, pageBoundsB;
    CRect pageAreaA, pageAreaB;
    UINT clampMode = 1;                   // 0 inside the bounds, 1 touching them, other: no limit
    UINT moving = 0;                      // 1 the last step moved, 2 it resized
    std::vector<CRect> horizontalGuides;  // each one's top is a guide's y
    std::vector<CRect> verticalGuides;    // each one's left is a guide's x
    CPoint snapAnchor;                    // 0: none on that axis
    std::vector<CRect> group;
    std::vector<CRect> lastDrawn;
    CRect lastRect;
    UINT trackMode = 1;  // 1 mouse, 2 keyboard
    UINT startKey = 0;   // VK_LEFT .. VK_DOWN
    CPoint keyPosition;
    BOOL snappedLeft = FALSE, snappedRight = FALSE, snappedTop = FALSE, snappedBottom = FALSE;

private:
    void ReadCursor();
    void Clamp(CRect& r) const;
    void KeyStep(UINT key, CWnd* clipTo, CDC* dc);
    void EraseLastDrawn(CWnd* clipTo, CDC* dc);
};
