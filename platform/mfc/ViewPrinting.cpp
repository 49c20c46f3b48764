// CView's print loop and its print preview.

#include "platform/mfc/Document.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/PrintPreview.h"
#include "platform/mfc/View.h"

namespace {

// Takes a view from a print command to finished pages or to the preview window. Each command fills
// a CPrintInfo, and OnPreparePrinting must put a printer context into it before PrintPages or the
// preview may use it. PrintPages then lends that context to a CDC and drives the view's virtual
// methods page by page, with the page number, drawing area and continue flag passed along in the
// same CPrintInfo.
constexpr char kFailedToStart[] = "Failed to start print job.";

// A printer of the program's default settings without asking: the default
// printer, else a PDF page (nothing is written before a document starts).
BOOL DefaultPrinter(CPrintInfo& info)
{
    if (info.m_pPD->GetDefaults() && info.m_pPD->m_pd.hDC) return TRUE;
    PrinterChoice pdf;
    pdf.pdfPath = "preview.pdf";
    pdf.orientation = AfxGetPrinterDeviceMode().dmOrientation == DMORIENT_LANDSCAPE ? PrintOrientation::Landscape
                                                                                    : PrintOrientation::Portrait;
    info.m_pPD->m_pd.hDC = CreatePrinterDC(pdf);
    return info.m_pPD->m_pd.hDC != nullptr;
}

BOOL PumpWhilePrinting(HDC, int)
{
    // The null window takes messages of every window of this thread, so the program still repaints
    // and reacts during a long job.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    // TRUE tells the print system to carry on; FALSE would cancel the job.
    return TRUE;
}

}  // namespace

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    if (!info) return FALSE;
    CPrintDialog& dialog = *info->m_pPD;
    dialog.m_pd.hwndOwner = m_hWnd;
    if (info->m_bPreview || info->m_bDirect) return DefaultPrinter(*info);
    if (dialog.DoModal() != IDOK) return FALSE;
    return dialog.m_pd.hDC != nullptr;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info)) return;
    PrintPages(info);
}

void CView::OnFilePrintDirect()
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info)) return;
    PrintPages(info);
}

BOOL CView::PrintPages(CPrintInfo& info)
{
    CDC dc;
    // The CDC only borrows the handle: both ways out of this method detach it again.
    dc.Attach(info.m_pPD->m_pd.hDC);
    dc.m_bPrinting = TRUE;
    const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFO doc;
    doc.lpszDocName = title;
    ::SetAbortProc(dc.m_hDC, PumpWhilePrinting);
    OnBeginPrinting(&dc, &info);
    if (::StartDoc(dc.m_hDC, &doc) <= 0) {
        // OnBeginPrinting has already run, so its counterpart must run here too, while the context
        // is still attached.
        OnEndPrinting(&dc, &info);
        dc.Detach();
        AfxMessageBox(kFailedToStart);
        return FALSE;
    }
    bool failed = false;
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
        OnPrepareDC(&dc, &info);
        // Stopping here is no failure: the pages printed so far are still completed by EndDoc.
        if (!info.m_bContinuePrinting) break;
        if (::StartPage(dc.m_hDC) <= 0) {
            failed = true;
            break;
        }
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        // The page area is taken in device pixels and converted with the mapping OnPrepareDC has
        // just set, so this cannot move ahead of that call.
        dc.DPtoLP(&info.m_rectDraw);
        OnPrint(&dc, &info);
        if (::EndPage(dc.m_hDC) <= 0) {
            failed = true;
            break;
        }
    }
    if (failed)
        ::AbortDoc(dc.m_hDC);
    else if (::EndDoc(dc.m_hDC) <= 0)
        failed = true;
    OnEndPrinting(&dc, &info);
    dc.Detach();
    return failed ? FALSE : TRUE;
}

void CView::OnFilePrintPreview()
{
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    if (!OnPreparePrinting(info.get())) return;
    CPrintPreviewWnd::Show(this, std::move(info));
}
