// The trackers' one auto-scroll step.

#include "pagora/layout/EdgeScroll.h"

#include "pagora/art/DrawDC.h"
#include "pagora/layout/ActiveDocument.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/View.h"

// Finds the edge strips that hold the cursor, shifts the view's visible rectangle by one line step
// for each axis and asks the view to show it. The final rectangle is compared with the caller's
// saved one, which therefore has to live on between calls; only a different one is saved and
// announced to the document's views.
bool ScrollAtEdge(CWnd* window, POINT cursor, CRect& saved)
{
    auto* view = dynamic_cast<CBPageView*>(window);
    if (!view || !window->m_hWnd) return false;
    CRect client;
    window->GetClientRect(&client);
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const CRect left(client.left, client.top, client.left + cx, client.bottom);
    const CRect right(client.right - cx, client.top, client.right, client.bottom);
    const CRect top(client.left, client.top, client.right, client.top + cy);
    const CRect bottom(client.left, client.bottom - cy, client.right, client.bottom);
    const CPoint at(cursor.x, cursor.y);
    CSize step;
    {
        CBDrawDC dc(window);
        step = dc.LogicalToDeviceSize(view->GetLineStep());
    }
    bool scrolled = false;
    CRect moved;
    auto scroll = [&](LONG dx, LONG dy) {
        // Read again for the second axis: from the rectangle read before the
        // first, the view would scroll that axis back.
        moved = view->GetVisibleRect();
        moved.OffsetRect(dx, dy);
        CRect shown = moved;
        view->ScrollRectIntoView(shown);
        scrolled = true;
    };
    // With a strip 17 pixels wide and a client width of 800, x from 783 to 799 counts as right,
    // while 800 is outside and scrolls nothing.
    if (left.PtInRect(at))
        scroll(-step.cx, 0);
    else if (right.PtInRect(at))
        scroll(step.cx, 0);
    if (top.PtInRect(at))
        scroll(0, -step.cy);
    else if (bottom.PtInRect(at))
        scroll(0, step.cy);
    // After two axes, moved holds the second rectangle, as requested and before ScrollRectIntoView
    // received its own copy.
    if (!scrolled || moved == saved) return false;
    if (auto* cview = dynamic_cast<CView*>(window))
        if (CDocument* document = cview->GetDocument()) document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    saved = moved;
    return true;
}
