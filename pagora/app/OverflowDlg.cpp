// The Overflow Text dialog and its template.

#include "pagora/app/OverflowDlg.h"

#include "platform/win/Resources.h"

// Describes the dialog that asks whether to add a page for a story's overflow text, and moves its
// answer between the buttons and m_choice. The template has to be registered before the dialog is
// run, and the order of its two radio buttons fixes what the numbers in m_choice mean.
void RegisterOverflowDialog()
{
    RegisterDialog(IDD_OVERFLOW,
                   DialogTemplate{.caption = "Overflow Text",
                                  .cx = 250,
                                  .cy = 100,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BITMAP, 6, 6, 48, 60),
                                               LText("This story has overflow text.", -1, 62, 8, 180, 10),
                                               LText("Would you like to automatically add a page and link this "
                                                     "story to it?",
                                                     -1,
                                                     62,
                                                     22,
                                                     180,
                                                     20),
                                               AutoRadioButton("No", IDC_OVERFLOW_NO, 62, 48, 60, 10, WS_GROUP),
                                               AutoRadioButton("Yes", IDC_OVERFLOW_YES, 62, 60, 60, 10),
                                               DefPushButton("OK", IDOK, 62, 80, 50, 14, WS_GROUP),
                                               PushButton("Cancel", IDCANCEL, 122, 80, 50, 14),
                                               PushButton("&Help", ID_HELP_BUTTON, 182, 80, 50, 14)}});
}

void CBOverflowDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    // Counts from the button named here, which starts its group with WS_GROUP: No gives 0, Yes
    // gives 1. Putting another radio button before or between them would shift these numbers,
    // which AskOverflowQuestion relies on.
    DDX_Radio(dx, IDC_OVERFLOW_NO, m_choice);
}
