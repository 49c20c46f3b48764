// The application's default printer setting, the print dialog and the print
// job's state.

#include "platform/mfc/Printing.h"

#include "platform/mfc/Wnd.h"

#include <cstring>

DEVMODE& AfxGetPrinterDeviceMode()
{
    static DEVMODE defaults = [] {
        DEVMODE mode;
        // Marks the orientation as the one field that carries a setting.
        mode.dmFields = DM_ORIENTATION;
        return mode;
    }();
    return defaults;
}

void AfxSetPrinterOrientation(short orientation)
{
    AfxGetPrinterDeviceMode().dmOrientation = orientation;
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags)
{
    m_pd.Flags = flags | PD_RETURNDC;
    if (printSetupOnly) m_pd.Flags |= PD_PRINTSETUP;
    m_pd.hwndOwner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
}

CPrintDialog::~CPrintDialog()
{
    if (m_devMode) GlobalFree(m_devMode);
}

INT_PTR CPrintDialog::DoModal()
{
    // The block is allocated once and refilled from the default setting on each run.
    if (!m_devMode) m_devMode = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODE));
    if (auto* mode = static_cast<DEVMODE*>(GlobalLock(m_devMode))) {
        *mode = AfxGetPrinterDeviceMode();
        GlobalUnlock(m_devMode);
    }
    m_pd.hDevMode = m_devMode;
    const BOOL chosen = ::PrintDlg(&m_pd);
    if (auto* mode = static_cast<DEVMODE*>(GlobalLock(m_devMode))) {
        // Only the orientation goes back to the default setting, and only after OK; other choices
        // in the dialog's device mode are not kept there.
        if (chosen) AfxGetPrinterDeviceMode().dmOrientation = mode->dmOrientation;
        GlobalUnlock(m_devMode);
    }
    return chosen ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // The flags are put back afterwards, so a later DoModal shows the dialog again.
    const DWORD flags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    const INT_PTR result = DoModal();
    m_pd.Flags = flags;
    return result == IDOK;
}

CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(FALSE))
{
    // Until SetMaxPage is called the job counts as open-ended, up to the largest 16-bit page
    // number.
    m_pPD->m_pd.nMinPage = 1;
    m_pPD->m_pd.nMaxPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    // Deletes whatever DC is still in the dialog, so code that takes the DC over must also clear
    // hDC.
    if (m_pPD && m_pPD->m_pd.hDC) ::DeleteDC(m_pPD->m_pd.hDC);
}

UINT CPrintInfo::GetFromPage() const
{
    // The dialog's page numbers count only when its page range was chosen.
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nToPage : GetMaxPage();
}
