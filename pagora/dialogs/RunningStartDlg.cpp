// The Header and Footer dialogs (templates 244, 245): the page a new header or footer starts on.
#include "pagora/dialogs/RunningStartDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"

namespace {

// Builds and runs one dialog that asks which page a new header or footer starts on. Both templates
// come from the same builder and differ only in caption and prompt, so one class serves both and
// the template id picks between them. The answer travels in a zero-based index, which selects a
// radio button when the dialog is filled and receives the picked one when it is read back.
DialogTemplate StartTemplate(const char* caption, const char* prompt)
{
    return DialogTemplate{
        .caption = caption,
        .cx = 220,
        .cy = 80,
        .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
        .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 40, 68),
                     LText(prompt, -1, 54, 8, 160, 10),
                     AutoRadioButton("On page &1", IDC_START_PAGE_1, 62, 24, 70, 10, WS_GROUP | WS_TABSTOP),
                     AutoRadioButton("On page &2", IDC_START_PAGE_2, 62, 38, 70, 10),
                     DefPushButton("OK", IDOK, 54, 58, 50, 14, WS_GROUP),
                     PushButton("Cancel", IDCANCEL, 110, 58, 50, 14),
                     PushButton("&Help", ID_HELP_BUTTON, 166, 58, 50, 14)}};
}

}  // namespace

void RegisterRunningStartDialogs()
{
    RegisterSidePictures();
    RegisterDialog(IDD_HEADER_START, StartTemplate("Header", "Indicate where Header should first appear:"));
    RegisterDialog(IDD_FOOTER_START, StartTemplate("Footer", "Indicate where Footer should first appear:"));
}

CBRunningStartDlg::CBRunningStartDlg(UINT templateId, BOOL onePageOnly, CWnd* parent)
    : CBPropertyDialog(templateId, IDB_RUNNING_START, parent),
      onePage(onePageOnly)
{}

void CBRunningStartDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    // DDX_Radio counts from the WS_GROUP button to the next group, so template order gives the
    // value: choice 1 is "On page 2".
    DDX_Radio(dx, IDC_START_PAGE_1, choice);
}

BOOL CBRunningStartDlg::OnInitDialog()
{
    CBPropertyDialog::OnInitDialog();
    if (onePage == 1)
        if (HWND second = ::GetDlgItem(m_hWnd, IDC_START_PAGE_2)) ::EnableWindow(second, FALSE);
    return TRUE;
}
