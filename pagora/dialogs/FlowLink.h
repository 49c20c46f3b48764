#pragma once
// CBFlowLink: how a story's text runs from one text box to the next. For one
// box it draws a black-and-magenta arrow to the following box when that box
// is shown, and a numbered flag on the box's top or bottom edge when the box
// before or after it lies on a page that is not shown. All coordinates are
// device pixels of the view's window; the drawing does not scale with zoom.
//
// Flags (w the box's width, divisions truncating): the previous flag is the
// 20 x 20 square centred at left + w/8 just above the box, the next flag the
// one centred at left + 7w/8 just below it. The arrow's route follows from
// whether the two boxes share columns, rows, both or neither (FlowLink.cpp).

#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcString.h"

#include <vector>

class CDC;
class CPubView;

class CBFlowLink {
public:
    CBFlowLink() = default;
    CBFlowLink(LONG boxLeft, LONG boxTop, LONG boxRight, LONG boxBottom, LONG nextLeft, LONG nextTop, LONG nextRight,
               LONG nextBottom, CPubView* view);
    CBFlowLink(const CBFlowLink&) = default;
    CBFlowLink& operator=(const CBFlowLink&) = default;
    virtual ~CBFlowLink() = default;

    virtual void Draw(CDC* dc) const;
    // The rectangle the arrow occupies (its first and last points, grown by
    // 10 pixels); empty without a following box.
    CRect GetBounds() const;
    // The arrow's route: its first point, its corner (equal to the first
    // point for a straight arrow) and its tip; FALSE without one.
    BOOL GetRoute(CPoint& start, CPoint& corner, CPoint& end) const;

    CRect boxRect;
    CRect nextRect;
    CPubView* view = nullptr;
    BOOL previousOffPage = FALSE;
    BOOL nextOffPage = FALSE;
    CString previousPageText;
    CString nextPageText;
    int previousPageNumber = 0;
    int nextPageNumber = 0;
    DWORD previousBoxId = 0;
    DWORD nextBoxId = 0;
    CRect previousFlagRect;
    CRect nextFlagRect;

    static CRect PreviousFlagSquare(const CRect& box);
    static CRect NextFlagSquare(const CRect& box);
};
