#pragma once
// Printing in the class library's way: the application's default printer
// settings, the print dialog (CPrintDialog) and the state of one print job
// (CPrintInfo) that CView's print loop and print preview hand to the view.
//
// Contract:
// - AfxGetPrinterDeviceMode is the one default printer setting of the
//   program (the device mode behind the application's printer defaults):
//   every print dialog starts from it and writes the chosen orientation back.
// - CPrintDialog::DoModal runs the print dialog of platform/win (so a test's
//   answerer is asked first) with the page range and returns IDOK with a
//   printer DC in m_pd.hDC, or IDCANCEL. GetDefaults makes a DC of the default
//   printer without asking.
// - CPrintInfo owns its dialog; whoever takes the DC out of it deletes it.

#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcString.h"
#include "platform/win/Windows.h"

#include <memory>

DEVMODE& AfxGetPrinterDeviceMode();
// The orientation field of the default setting (DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE).
void AfxSetPrinterOrientation(short orientation);

class CPrintDialog {
public:
    explicit CPrintDialog(BOOL printSetupOnly, DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                                             PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    INT_PTR DoModal();
    BOOL GetDefaults();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    PRINTDLG m_pd;

private:
    HGLOBAL m_devMode = nullptr;  // the copy of the default setting the dialog starts from
};

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = WORD(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = WORD(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The chosen range: the whole document unless the dialog named pages.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    std::unique_ptr<CPrintDialog> m_pPD;
    BOOL m_bDirect = FALSE;   // print without the dialog
    BOOL m_bPreview = FALSE;  // the job is a print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    CRect m_rectDraw;  // the printable area of the page, logical units
};
