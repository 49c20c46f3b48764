#pragma once
// CRectTracker: the class library's rubber-band rectangle with which a person
// moves or resizes a rectangle in a window by its border and eight handles.
//
// Contract:
// - Hit codes: 0-3 the corner handles clockwise from top-left (0 top-left,
//   1 top-right, 2 bottom-right, 3 bottom-left), 4-7 the side handles (top,
//   right, bottom, left), 8 the middle (a move), -1 outside.
// - Handles are squares of GetHandleSize pixels; with resizeOutside they lie
//   just outside the rectangle, otherwise just inside. GetHandleMask says
//   which are shown (bit i = handle i): the corners always, the top and
//   bottom handles when the rectangle is wide enough for them, the left and
//   right ones when it is high enough. A hidden handle cannot be hit.
// - Track runs a modal loop on the window's messages with the mouse captured:
//   every mouse move moves the handle (or the whole rectangle for 8), passes
//   the rectangle to AdjustRect and redraws it through DrawTrackerRect; the
//   left button's release ends it, Escape and the right button cancel it (the
//   rectangle goes back), and so does losing the capture. It does not start
//   while any window holds the capture. Its answer: the rectangle changed.
// - AdjustRect keeps the minimum size: a resized edge stops m_sizeMin short
//   of the opposite one; without m_bAllowInvert it never passes it, with it
//   the rectangle may turn over and keeps the minimum size beyond it.
// - Drawing during a track is the device context's drag rectangle (inverted
//   pixels), so drawing it again erases it; Draw paints the tracker at rest.

#include "platform/mfc/Geometry.h"
#include "platform/win/Windows.h"

class CDC;
class CWnd;

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8
    };

    CRectTracker() = default;
    CRectTracker(LPCRECT rect, UINT style);
    virtual ~CRectTracker() = default;

    void Draw(CDC* dc) const;
    // The rectangle with room for the handles around it (resizeOutside).
    void GetTrueRect(LPRECT trueRect) const;
    BOOL SetCursor(CWnd* window, UINT hitTest) const;
    BOOL Track(CWnd* window, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    int HitTest(CPoint point) const;
    int NormalizeHit(int handle) const;

    // Slots a tracker of the program may take over.
    virtual void DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* window);
    virtual void AdjustRect(int handle, LPRECT rect);
    virtual void OnChangedRect(const CRect& oldRect);
    virtual UINT GetHandleMask() const;
    virtual int GetHandleSize(LPCRECT rect = nullptr) const;

    CRect m_rect;
    CSize m_sizeMin{0, 0};
    int m_nHandleSize = 4;
    UINT m_nStyle = 0;

protected:
    // The square of a handle, in window coordinates.
    void GetHandleRect(int handle, CRect* out) const;
    int HitTestHandles(CPoint point) const;
    BOOL TrackHandle(int handle, CWnd* window, CPoint point, CWnd* clipTo);

    BOOL m_bAllowInvert = FALSE;
    CRect m_rectLast;
    CSize m_sizeLast{0, 0};
    BOOL m_bErase = FALSE;
    BOOL m_bFinalErase = FALSE;
};
