// CView, the window that shows a document.
#include "platform/mfc/View.h"

#include "platform/mfc/Document.h"

// Repaints on a document's update, draws through OnPrepareDC and then OnDraw, and offers a command
// to its document only after its own maps declined it.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // With the last page at 0xFFFF, page 1 sets the flag to TRUE and page 2 sets it to FALSE.
    if (info) info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    if (m_hWnd) Invalidate(TRUE);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly)
{
    if (CWnd::OnCmdMsg(id, code, extra, probeOnly)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, probeOnly);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::PostNcDestroy()
{
    // The object is gone after this line, so nothing may touch such a view once its window is
    // destroyed.
    if (m_bAutoDelete) delete this;
}
