// The line and box tools and the rubber band.

#include "pagora/app/DrawingTools.h"

#include "pagora/app/EditActions.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/LineStyles.h"
#include "pagora/text/InsertObjectAction.h"
#include "pagora/text/LayoutManager.h"

#include <cstdlib>

// The pen inverts what lies under it, so drawing the same band twice restores the screen: a white
// pixel turns black, then white again. Callers must therefore erase with exactly the points they
// last drew with, before changing them.
void DrawRubberBand(CPubView* view, CPoint start, CPoint end, bool rectangle)
{
    // An end point of (0, 0) means that no band is on the screen yet, so the erasing call at the
    // first move of a drag draws nothing.
    if (!view || !view->m_hWnd || (end.x == 0 && end.y == 0)) return;
    CBDrawDC dc(view);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    if (rectangle) {
        // The null brush leaves the inside of the box untouched; only the outline is inverted.
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(start.x, start.y, end.x, end.y);
        if (oldBrush) ::SelectObject(dc.m_hDC, oldBrush->m_hObject);
    } else {
        dc.MoveTo(start.x, start.y);
        dc.LineTo(end.x, end.y);
    }
    // The old pen goes back before the local pen is destroyed, because GDI does not delete a pen
    // that is still selected into a device context.
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
}

void SetToolCursor(HCURSOR cursor)
{
    ::SetCursor(cursor);
}

namespace {

CPoint ToView(CPubView* view, int x, int y)
{
    CBDrawDC dc(view);
    CPoint p;
    view->DevicePointToLogical(p, x, y, &dc);
    return p;
}

// The selection tool takes over, selecting what the view had selected, then the new object.
void FinishCreation(CPubView* view, BOOL stay, DWORD newId)
{
    if (!stay) view->SetMouseTool(&view->selectionTool);
    view->SelectObjectById(newId);
}

CBPubDoc* DocumentOf(CPubView* view)
{
    return view ? view->GetDocument() : nullptr;
}

}  // namespace

// ---- what the drawing tools share ----

CBDragTool::CBDragTool() : crossCursor(::LoadCursor(nullptr, IDC_CROSS)), refusalCursor(::LoadCursor(nullptr, IDC_NO))
{}

BOOL CBDragTool::Activate(CPubView* v)
{
    // The Ctrl key is read once, when the tool is picked, and not when an object is drawn. If it
    // was down, FinishCreation leaves this tool active for the next object.
    stay = ControlKeyDown();
    created = FALSE;
    return CBMouseTool::Activate(v);
}

int CBDragTool::OnSetCursor(CWnd*, UINT, UINT)
{
    // During a drag the cursor is left to DragOnItsPage, which compares the page with the one the
    // drag began on.
    if (!dragging) SetToolCursor(pageUnderCursor > 0 ? crossCursor : refusalCursor);
    return 1;
}

// Callers set pageUnderCursor before this, and it becomes the page the new object belongs to. The
// capture brings the button's release to the view even when the mouse has left its window.
void CBDragTool::BeginDrag(int x, int y)
{
    dragging = TRUE;
    startPage = pageUnderCursor;
    startPoint = ToView(view, x, y);
    endPoint = CPoint(0, 0);
    ::SetCapture(view->m_hWnd);
}

// The page under the cursor is updated even without a drag, since OnSetCursor chooses the cursor
// by it. Off the starting page the answer is false, so the band stays at its last place there, and
// a release elsewhere uses that end point.
bool CBDragTool::DragOnItsPage(UINT flags, int x, int y)
{
    if (!view) return false;
    pageUnderCursor = view->PageAtPoint(x, y);
    if (!(flags & MK_LBUTTON) || !dragging) return false;
    if (pageUnderCursor != startPage) {
        SetToolCursor(refusalCursor);
        return false;
    }
    SetToolCursor(crossCursor);
    return true;
}

// ---- the line tool ----

void CBLineTool::DrawBand()
{
    DrawRubberBand(view, startPoint, endPoint, false);
}

int CBLineTool::OnLButtonDown(UINT, int x, int y)
{
    if (dragging || !view) return 1;
    pageUnderCursor = view->PageAtPoint(x, y);
    if (pageUnderCursor < 1) return 1;
    BeginDrag(x, y);
    return 1;
}

int CBLineTool::OnMouseMove(UINT flags, int x, int y)
{
    if (!DragOnItsPage(flags, x, y)) return 1;
    // Erases the band at the old end point; the second call draws it at the new one. The end point
    // may change only between the two.
    DrawBand();
    CPoint end = ToView(view, x, y);
    // The line snaps to the axis it has moved further along, horizontal on a tie. From (100, 100)
    // to (400, 180) it is 300 across and 80 down, so it ends at (400, 100).
    if (std::abs(end.y - startPoint.y) <= std::abs(end.x - startPoint.x))
        end.y = startPoint.y;
    else
        end.x = startPoint.x;
    endPoint = end;
    DrawBand();
    return 1;
}

int CBLineTool::OnLButtonUp(UINT, int, int)
{
    if (!dragging || !view) return 1;
    ::ReleaseCapture();
    dragging = FALSE;
    // Erases the last band, so it must run before the end point is cleared.
    DrawBand();
    CPoint origin;
    view->GetPageOriginByNumber(startPage, origin);
    // The drag was kept in the view's coordinates; taking off the page's origin gives positions on
    // the page, where a negative value lies left of or above it.
    const CPoint a(startPoint.x - origin.x, startPoint.y - origin.y);
    const CPoint b(endPoint.x - origin.x, endPoint.y - origin.y);
    const bool drawn = !(endPoint.x == 0 && endPoint.y == 0);
    // One direction is enough, because a snapped line has no extent in the other.
    const bool longEnough =
        std::abs(b.x - a.x) >= LONG(kMinimumDrawnSize) || std::abs(b.y - a.y) >= LONG(kMinimumDrawnSize);
    CBPubDoc* doc = DocumentOf(view);
    CBLayoutManager* layout = view->GetLayout();
    if (!drawn || a.x < 0 || a.y < 0 || b.x < 0 || b.y < 0 || !longEnough || !doc || !layout) {
        if (drawn) {
            CRect spanned(startPoint, endPoint);
            spanned.NormalizeRect();
            CBDrawDC dc(view);
            CRect device;
            view->LogicalRectToDevice(device, spanned.left, spanned.top, spanned.right, spanned.bottom, &dc);
            // A horizontal or vertical line spans a rectangle with no height or width, which would
            // repaint nothing. One pixel on each side turns rows 50 to 50 into 49 to 51.
            device.InflateRect(1, 1);
            ::InvalidateRect(view->m_hWnd, &device, TRUE);
        }
        endPoint = CPoint(0, 0);
        return 1;
    }
    endPoint = CPoint(0, 0);
    CBLine* line = layout->CreateLine(a, b, startPage);
    if (!line) return 1;
    created = TRUE;
    // Earlier records are dropped first, leaving the insertion as the one step to undo.
    doc->ClearUndoList();
    doc->AddUndoRecord(new CBInsertObjectAction(IDS_UNDO_LINE, IDS_REDO_LINE, line->GetId(), line->GetPageId()));
    // The clamp keeps the index within the styles 0 to 19: -1 takes style 0 and 25 takes style 19.
    // The widths are set before the bounds are asked for, so the repaint goes by the finished
    // line.
    line->m_widths = g_LineStyles[size_t(std::clamp(styleIndex, 0, 19))];
    CRect bounds;
    if (line->GetBounds(bounds))
        view->InvalidatePageRect(line->GetPageId(), bounds.left, bounds.top, bounds.right, bounds.bottom);
    FinishCreation(view, stay, line->GetId());
    return 1;
}

// ---- the box tool ----

void CBBoxTool::DrawBand()
{
    DrawRubberBand(view, startPoint, endPoint, true);
}

int CBBoxTool::OnLButtonDown(UINT, int x, int y)
{
    if (dragging || !view) return 1;
    pageUnderCursor = view->PageAtPoint(x, y);
    if (pageUnderCursor < 1) return 1;
    // Unlike the line tool, this one also makes the clicked page the active one.
    view->SetActivePageAtPoint(CPoint(x, y));
    BeginDrag(x, y);
    return 1;
}

int CBBoxTool::OnMouseMove(UINT flags, int x, int y)
{
    if (!DragOnItsPage(flags, x, y)) return 1;
    DrawBand();
    endPoint = ToView(view, x, y);
    DrawBand();
    return 1;
}

int CBBoxTool::OnLButtonUp(UINT, int, int)
{
    if (!dragging || !view) return 1;
    ::ReleaseCapture();
    // Erased while the end point still holds the last drawn corner; it is cleared further down,
    // once the rectangle has been worked out.
    DrawBand();
    dragging = FALSE;
    const bool drawn = !(endPoint.x == 0 && endPoint.y == 0);
    CPoint origin;
    view->GetPageOriginByNumber(startPage, origin);
    CRect rect(startPoint.x - origin.x, startPoint.y - origin.y, endPoint.x - origin.x, endPoint.y - origin.y);
    // A box may be dragged in any direction: from (300, 200) back to (100, 50) it becomes left
    // 100, top 50, right 300, bottom 200. The tests below rely on that order.
    rect.NormalizeRect();
    endPoint = CPoint(0, 0);
    CBPubDoc* doc = DocumentOf(view);
    CBLayoutManager* layout = view->GetLayout();
    // Both sides must reach the minimum, where a line needs only one. A refused box leaves the
    // undo list as it was.
    if (!drawn || rect.left < 0 || rect.top < 0 || rect.Width() < LONG(kMinimumDrawnSize) ||
        rect.Height() < LONG(kMinimumDrawnSize) || !doc || !layout)
        return 1;
    CBLayoutObject* slab = layout->CreateSlab(rect, startPage, objectKind);
    if (!slab) return 1;
    // Only these two kinds take the line style as their frame; other kinds keep what CreateSlab
    // gave them.
    if (objectKind == 0x380 || objectKind == 0x381)
        if (auto* box = dynamic_cast<CBBoxSlab*>(slab)) {
            box->m_frameWidths = g_LineStyles[size_t(std::clamp(styleIndex, 0, 19))];
            box->m_frameOn = TRUE;
            // Called after the widths and the frame switch are set, so that the box works with its
            // new frame before its bounds are read.
            box->RectChanged();
        }
    created = TRUE;
    doc->ClearUndoList();
    // The kind decides what undo will say and do: 0x390 has an action of its own, the two framed
    // kinds use the box texts, and the rest use the plain Undo and Redo.
    if (objectKind == 0x390)
        doc->AddUndoRecord(new CBInsertTextBoxAction(slab->GetId(), slab->GetPageId()));
    else if (objectKind == 0x380 || objectKind == 0x381)
        doc->AddUndoRecord(new CBInsertObjectAction(IDS_UNDO_BOX, IDS_REDO_BOX, slab->GetId(), slab->GetPageId()));
    else
        doc->AddUndoRecord(new CBInsertObjectAction(IDS_UNDO, IDS_REDO, slab->GetId(), slab->GetPageId()));
    CRect bounds;
    if (slab->GetBounds(bounds))
        view->InvalidatePageRect(slab->GetPageId(), bounds.left, bounds.top, bounds.right, bounds.bottom);
    FinishCreation(view, stay, slab->GetId());
    return 1;
}
