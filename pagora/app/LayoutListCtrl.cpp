// The layout list: thumbnails two by two, a page of the list's height at a time, the focused one framed.
#include "pagora/app/LayoutListCtrl.h"

#include "pagora/art/DrawDC.h"

// Places the items by hand and leaves the rest to the list control: both handlers first move the
// items through ArrangeItems, then call Default, so that the control handles the same message with
// the new positions. ItemCentre holds the arithmetic alone and touches no window. The focus frame
// goes on last, over what the control has painted.
BEGIN_MESSAGE_MAP(CBLayoutListCtrl, CListCtrl)
ON_WM_PAINT()
ON_MESSAGE(WM_VSCROLL, OnVScroll)
END_MESSAGE_MAP()

POINT CBLayoutListCtrl::ItemCentre(int i, int w, int h)
{
    const int x = i % 2 == 0 ? w / 4 + 10 : 3 * w / 4;
    // Item 6 in a 400 x 300 list: 6 / 4 = 1 and bit 1 is set, so y = 300 + 225 = 525.
    const int y = (i / 4) * h + ((i & 2) == 0 ? h / 4 : 3 * h / 4);
    return POINT{x, y};
}

void CBLayoutListCtrl::ArrangeItems()
{
    CRect window;
    GetWindowRect(&window);
    int w = window.Width();
    const int h = window.Height();
    const int count = GetItemCount();
    if (count > 4) w -= GetSystemMetrics(SM_CXVSCROLL);
    for (int i = 0; i < count; ++i) {
        CRect bounds;
        GetItemRect(i, &bounds, LVIR_BOUNDS);
        const POINT centre = ItemCentre(i, w, h);
        SetItemPosition(i, POINT{centre.x - bounds.Width() / 2, centre.y - bounds.Height() / 2});
    }
}

void CBLayoutListCtrl::OnPaint()
{
    ArrangeItems();
    Default();
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused < 0) return;
    CBDrawDC dc(this);
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    CRect icon;
    GetItemRect(focused, &icon, LVIR_ICON);
    dc.DrawFrame(icon.left + 8, icon.top + 2, icon.right - 7, icon.bottom - 1, 3, RGB(255, 0, 255));
}

LRESULT CBLayoutListCtrl::OnVScroll(WPARAM, LPARAM)
{
    ArrangeItems();
    return Default();
}
