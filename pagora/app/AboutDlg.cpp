// The About box (template 100) with its Credits button, and the Credits dialog (template 334).
#include "pagora/app/AboutDlg.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/StartPictures.h"
#include "platform/win/Windows.h"

namespace {
// Runs two modal dialogs with bitmap buttons: the About box opens the credits from its cancel
// handler, and the credits scroll by themselves. Opening the credits shows the first pair of lines
// at once and starts a timer; each tick moves on by one line, and the tick after the last line
// closes the dialog.
constexpr UINT kLineTimer = 1;
constexpr UINT kLineMilliseconds = 1200;
constexpr int IDC_CREDITS_TOP = 1001, IDC_CREDITS_BOTTOM = 1002;

const char* const kCredits[] = {
    "The Quirell Nesbrik",
    "Page layout for newsletters, brochures, reports, booklets and letters",
    "Design and programming: the Nesbrik team",
    "Text composition engine: Kavrin",
    "Thanks to everyone who tried the early versions",
};
}  // namespace

const char* const* CreditsLines(int& count)
{
    count = int(sizeof kCredits / sizeof kCredits[0]);
    return kCredits;
}

CBAboutDlg::CBAboutDlg() : CBDialog(IDD_ABOUTBOX, 531) {}

BOOL CBAboutDlg::OnInitDialog()
{
    const BOOL result = CBDialog::OnInitDialog();
    if (m_ok.SubclassDlgItem(IDOK, this)) m_ok.LoadBitmaps(IDB_ABOUT_OK_UP, IDB_ABOUT_OK_DOWN, IDB_ABOUT_OK_FOCUS);
    if (m_credits.SubclassDlgItem(IDCANCEL, this))
        m_credits.LoadBitmaps(IDB_CREDITS_UP, IDB_CREDITS_DOWN, IDB_CREDITS_FOCUS);
    return result;
}

void CBAboutDlg::OnCancel()
{
    CBCreditsDlg credits;
    credits.DoModal();
}

BEGIN_MESSAGE_MAP(CBCreditsDlg, CBDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CBCreditsDlg::CBCreditsDlg() : CBDialog(IDD_CREDITS, 537) {}

BOOL CBCreditsDlg::OnInitDialog()
{
    CBDialog::OnInitDialog();
    if (m_ok.SubclassDlgItem(IDOK, this)) m_ok.LoadBitmaps(IDB_ABOUT_OK_UP, IDB_ABOUT_OK_DOWN, IDB_ABOUT_OK_FOCUS);
    m_line = 0;
    // Called by hand so that the dialog does not stand empty for the first 1200 ms.
    OnTimer(kLineTimer);
    ::SetTimer(m_hWnd, kLineTimer, kLineMilliseconds, nullptr);
    return TRUE;
}

void CBCreditsDlg::OnTimer(UINT_PTR)
{
    int count = 0;
    const char* const* lines = CreditsLines(count);
    if (m_line >= count) {
        ::KillTimer(m_hWnd, kLineTimer);
        EndDialog(IDOK);
        return;
    }
    ::SetDlgItemText(m_hWnd, IDC_CREDITS_TOP, lines[m_line]);
    ::SetDlgItemText(m_hWnd, IDC_CREDITS_BOTTOM, m_line + 1 < count ? lines[m_line + 1] : "");
    // Steps by one although two lines are shown, so the bottom line moves to the top on the next
    // tick.
    ++m_line;
}
