#include "platform/mfc/View.h"

#include "platform/mfc/Document.h"

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    if (m_hWnd)
        Invalidate(TRUE);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly)
{
    if (CWnd::OnCmdMsg(id, code, extra, probeOnly))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, probeOnly);
}
