#pragma once
// The drawing around the pages: a page frame draws a page's outline (with a
// cyan inner line for the active page) and its grey drop shadow 180 twips
// right and below; the view background is the visible area less the shown
// pages, painted in one go in the window colour. Rectangles are in the
// view's logical units unless said otherwise.

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"

class CDC;
class CBDrawDC;

class CBPageFrame {
public:
    virtual ~CBPageFrame() = default;
    virtual void Draw(CBDrawDC* dc) const;  // shadow, then the plain outline

    void DrawOutline(CDC* dc, BOOL current) const;
    void DrawShadow(CDC* dc) const;
    // The device rectangle from the view rectangle: corner as a point, size as a size.
    const CRect& UpdateDeviceRect(CBDrawDC* dc);
    void Empty()
    {
        viewRect.SetRectEmpty();
        deviceRect.SetRectEmpty();
    }

    CRect viewRect;
    CRect deviceRect;
};

class CBViewBackground {
public:
    CBViewBackground();
    virtual ~CBViewBackground() = default;

    void SetVisibleArea(CDC* dc, const CRect& client);
    void ExcludeRect(const CRect& rect);
    virtual void Fill(CDC* dc);

    CRect area;
    int divisor = 1;
    CRgn region;
};
