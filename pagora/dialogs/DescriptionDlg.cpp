// The Description dialog (template 286): the document's description.
#include "pagora/dialogs/DescriptionDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"

// Describes the dialog's template and carries its text between the edit field and the description
// member. The template must be registered before the dialog is run. A caller sets description
// first; the exchange shows it when the dialog opens and reads it back on OK, so after Cancel the
// member keeps its earlier text.
void RegisterDescriptionDialog()
{
    RegisterSidePictures();
    RegisterDialog(IDD_DESCRIPTION,
                   DialogTemplate{.caption = "Description",
                                  .cx = 250,
                                  .cy = 120,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 40, 108),
                                               LText("&Description of this document:", -1, 54, 6, 130, 10),
                                               EditText(IDC_DESCRIPTION_TEXT,
                                                        54,
                                                        18,
                                                        132,
                                                        96,
                                                        ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL |
                                                            WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                                               DefPushButton("OK", IDOK, 194, 6, 50, 14, WS_GROUP),
                                               PushButton("Cancel", IDCANCEL, 194, 24, 50, 14),
                                               PushButton("&Help", ID_HELP_BUTTON, 194, 42, 50, 14)}});
}

CBDescriptionDlg::CBDescriptionDlg(CWnd* parent) : CBPropertyDialog(IDD_DESCRIPTION, IDB_DESCRIPTION, parent) {}

void CBDescriptionDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    // A multi-line edit separates typed lines with carriage return and line feed, so description
    // holds both characters at each break. No length limit is set here.
    DDX_Text(dx, IDC_DESCRIPTION_TEXT, description);
}
