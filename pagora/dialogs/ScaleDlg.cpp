// The Scale dialog (template 157): a percentage within the object's limits.
#include "pagora/dialogs/ScaleDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUpDown.h"

#include <algorithm>

// Registers and runs the dialog that asks for a scale percentage between two limits given by the
// caller. The limits act three times: the constructor pulls the starting value inside them, the
// spin control gets them as its range, and OK tests the typed number against them. The dialog
// closes with IDOK only once that test passes, leaving the result in the scale member.
void RegisterScaleDialog()
{
    RegisterSidePictures();
    RegisterDialog(
        IDD_SCALE,
        DialogTemplate{
            .caption = "Scale",
            .cx = 200,
            .cy = 84,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 146, 6, 48, 72),
                         LText("&Scale object to:", -1, 8, 12, 60, 10),
                         EditText(IDC_SCALE_PERCENT, 70, 10, 34, 13, ES_LEFT | ES_NUMBER | WS_BORDER | WS_TABSTOP),
                         Control("",
                                 IDC_SCALE_SPIN,
                                 UPDOWN_CLASS,
                                 UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                 104,
                                 10,
                                 10,
                                 13),
                         LText("%", -1, 108, 12, 10, 10),
                         DefPushButton("OK", IDOK, 8, 62, 42, 14, WS_GROUP),
                         PushButton("Cancel", IDCANCEL, 54, 62, 42, 14),
                         PushButton("&Help", ID_HELP_BUTTON, 100, 62, 42, 14)}});
}

// With limits 10 to 400, a start of 500 becomes 400 and a start of 5 becomes 10. The lower limit
// is applied last, so it wins if the two ever cross.
CBScaleDlg::CBScaleDlg(int start, int least, int most, CWnd* parent)
    : CBNumRangeDialog(IDD_SCALE, IDB_SCALE, parent),
      scale(std::max(std::min(start, most), least)),
      minScale(least),
      maxScale(most)
{}

void CBScaleDlg::DoDataExchange(CDataExchange* dx)
{
    CBNumRangeDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SCALE_SPIN, spin);
    DDX_Text(dx, IDC_SCALE_PERCENT, scale);
}

BOOL CBScaleDlg::OnInitDialog()
{
    CBNumRangeDialog::OnInitDialog();
    // The range goes in before the position, because an up-down control forces a position into the
    // range it has at that moment.
    spin.SetRange32(minScale, maxScale);
    spin.SendMessage(UDM_SETPOS32, 0, LPARAM(scale));
    return TRUE;
}

void CBScaleDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // The spin range binds only the arrows; a number typed into the edit can still lie outside it.
    if (scale < minScale || scale > maxScale) {
        ReportIntRangeError(minScale, maxScale);
        if (HWND edit = ::GetDlgItem(m_hWnd, IDC_SCALE_PERCENT)) {
            ::SetFocus(edit);
            ::SendMessage(edit, EM_SETSEL, 0, -1);
            ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
        }
        return;
    }
    EndDialog(IDOK);
}
