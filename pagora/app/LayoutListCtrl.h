#pragma once
// CBLayoutListCtrl: the QuickStart dialog's list of layout thumbnails (an
// icon list). Before every paint and every vertical scroll it places the
// items four to a page of its height, two by two: item i centred at
// x = w / 4 + 10 (even i) or 3w / 4 (odd i), y = (i / 4) h + h / 4 (bit 1 of i
// clear) or (i / 4) h + 3h / 4 (set), w and h the window's size, w less the
// scroll bar's width once there are more than four items. After the list has
// painted itself the focused item's picture is framed 3 pixels thick in
// magenta.

#include "platform/mfc/ListCtrl.h"

class CBLayoutListCtrl : public CListCtrl {
public:
    // The centre of item i in a list of w x h, as ArrangeItems places it.
    static POINT ItemCentre(int i, int w, int h);
    void ArrangeItems();

protected:
    void OnPaint();
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
