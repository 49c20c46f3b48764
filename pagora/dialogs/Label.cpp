// CBLabel: a text label that paints only its text, in its font and colour, centred on one line and
// not clipped, on whatever the window behind shows.
#include "pagora/dialogs/Label.h"

#include "platform/mfc/DC.h"

BEGIN_MESSAGE_MAP(CBLabel, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CREATE()
END_MESSAGE_MAP()

void CBLabel::OnPaint()
{
    CPaintDC dc(this);
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color);
    CRect client;
    GetClientRect(&client);
    CString shown = text;
    dc.DrawText(shown, &client, DT_CENTER | DT_NOCLIP);
    if (previous) dc.SelectObject(previous);
}
