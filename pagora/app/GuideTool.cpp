// The page-guide mouse tool: a guide drag run, the guides moved, the mouse
// handed back.

#include "pagora/app/GuideTool.h"

#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"

// Finds the guides under a point, shows the matching cursor and runs the drag that moves them. One
// numbering, 1 horizontal, 2 vertical and 3 both, serves the hit test, the cursor and the drag
// mode. SetDragMode has to come before the first move, because OnMouseMove arms the tracker with
// that mode. MoveGuides then runs the drag within a single Track call, after which BackToSelection
// gives up the mouse. A button released before any move also ends in BackToSelection.
BOOL SetGuideCursor(int guideHit)
{
    LPCSTR shape = guideHit == 1 ? IDC_SIZENS : guideHit == 2 ? IDC_SIZEWE : guideHit == 3 ? IDC_SIZEALL : nullptr;
    if (!shape) return FALSE;
    ::SetCursor(::LoadCursor(nullptr, shape));
    return TRUE;
}

int GuideHitAt(CPubView* view, CPoint point)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    const int number = view ? view->PageAtPoint(point.x, point.y) : 0;
    const DWORD pageId = number > 0 && layout ? layout->GetPageIdByNumber(number) : 0;
    return pageId ? view->HitTestGuides(point.x, point.y, pageId) : 0;
}

int GuideHitAtCursor(CPubView* view)
{
    if (!view || !view->m_hWnd) return 0;
    POINT p;
    ::GetCursorPos(&p);
    ::ScreenToClient(view->m_hWnd, &p);
    return GuideHitAt(view, CPoint(p.x, p.y));
}

int CBGuideTool::SetDragMode(int mode, int x, int y)
{
    dragMode = mode;
    start = CPoint(x, y);
    dragFlag = TRUE;
    return 1;
}

void CBGuideTool::BackToSelection()
{
    CPubView* v = view;
    if (!v) return;
    v->SetMouseTool(&v->selectionTool);
    if (!v->selectionTool.Selected().empty()) v->selectionTool.Refresh();
}

int CBGuideTool::OnMouseMove(UINT flags, int x, int y)
{
    if (!(flags & MK_LBUTTON) || !view) return 1;
    // A mode outside 1 to 3 arms the tracker with 0, and MoveGuides then sets neither guide.
    const UINT mode = dragMode >= 1 && dragMode <= 3 ? UINT(dragMode) : 0;
    tracker.Arm(mode, y, x, 1, 0, 0, 0);
    MoveGuides(x, y);
    BackToSelection();
    return 1;
}

int CBGuideTool::OnLButtonUp(UINT, int, int)
{
    BackToSelection();
    return 1;
}

void CBGuideTool::MoveGuides(int x, int y)
{
    CPubView* v = view;
    if (!v || !tracker.Track(v, CPoint(x, y), v)) return;
    const CPoint end(tracker.x, tracker.y);
    // The page under the end becomes the current one; over no page there is none.
    const bool onPage = v->PageAtPoint(end.x, end.y) != 0;
    // Must come before the side, page number and page id are asked for below, since those follow
    // the active page.
    v->SetActivePageAtPoint(end);
    const bool right = v->GetDisplayMode() <= 2 && v->GetActiveSide() == 1;
    const int number = onPage ? (right ? v->GetRightPageNumber() : v->GetLeftPageNumber()) : 0;
    const DWORD pageId = right ? v->GetRightPageId() : v->GetLeftPageId();
    if (number > 0 && pageId) {
        // The horizontal guide takes only y and the vertical one only x: a mode 3 drag ending at
        // (120, 80) puts them at 80 and 120.
        if (dragMode == 1 || dragMode == 3) v->SetHorizontalGuide(end.y, pageId);
        if (dragMode == 2 || dragMode == 3) v->SetVerticalGuide(end.x, pageId);
        v->SetPageGuideFlags(3, pageId);
    }
    // Reached even when the drag ended over no page; only a failed Track returns before the rulers
    // are repainted.
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        for (CDialogBar* ruler : {static_cast<CDialogBar*>(&frame->hRuler), static_cast<CDialogBar*>(&frame->vRuler)})
            if (ruler->m_hWnd)
                ::RedrawWindow(ruler->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int CBGuideTool::OnSetCursor(CWnd*, UINT, UINT)
{
    SetGuideCursor(GuideHitAtCursor(view));
    return 1;
}
