// The Preferences dialog (template 197): units, date format, default style set, zoom for text editing.
#include "pagora/app/PreferencesDlg.h"

#include "pagora/app/AppIds.h"
#include "pagora/dialogs/SidePictures.h"
#include "pagora/text/StyleSetFolder.h"
#include "platform/win/Resources.h"

namespace {

// In the order of the preference's index.
constexpr const char* kDateFormats[] = {
    "System Default", "03/18/96", "18/03/96", "March 18, 1996", "18 March 1996", "1996", "March", "Monday"};

}  // namespace

// The ids given here are the ones DoDataExchange ties to the dialog's fields, so both must change
// together.
void RegisterPreferencesDialog()
{
    RegisterSidePictures();
    RegisterDialog(
        IDD_PREFERENCES,
        DialogTemplate{
            .caption = "Preferences",
            .cx = 250,
            .cy = 134,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {
                GroupBox("Units", -1, 8, 6, 84, 42),
                AutoRadioButton("&Inches", IDC_PREF_INCHES, 16, 18, 70, 10, WS_GROUP | WS_TABSTOP),
                AutoRadioButton("&Centimeters", IDC_PREF_CENTIMETERS, 16, 32, 70, 10),
                LText("&Date format:", -1, 100, 8, 84, 10, WS_GROUP),
                ComboBox(IDC_PREF_DATE_FORMAT, 100, 19, 84, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                LText("Default &style set:", -1, 8, 56, 120, 10),
                ComboBox(IDC_PREF_STYLE_SET, 8, 67, 176, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
                AutoCheckBox("Automatically &Zoom In For Text Editing", IDC_PREF_ZOOM, 8, 90, 176, 10, WS_TABSTOP),
                Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 192, 6, 50, 100),
                DefPushButton("OK", IDOK, 8, 112, 50, 14, WS_GROUP),
                PushButton("Cancel", IDCANCEL, 64, 112, 50, 14),
                PushButton("&Help", ID_HELP_BUTTON, 120, 112, 50, 14),
            }});
}

// The style set's name goes to currentStyleSet, not to StyleSetName, which stays empty until OK
// reads the list.
CBPreferencesDlg::CBPreferencesDlg(int units, int dateFormat, int zoomEdit, std::string styleSet)
    : CBPropertyDialog(IDD_PREFERENCES, IDB_SIDE_WRAP),
      Units(units),
      DateFormat(dateFormat),
      ZoomEdit(zoomEdit),
      currentStyleSet(std::move(styleSet))
{}

void CBPreferencesDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    // Units is the position within the radio group: 0 for inches, 1 for centimeters. WS_GROUP on
    // the first button and on the label after the second marks the group's ends.
    DDX_Radio(dx, IDC_PREF_INCHES, Units);
    // The index is stored, so this list must stay unsorted and in kDateFormats order: 2 means
    // "18/03/96".
    DDX_CBIndex(dx, IDC_PREF_DATE_FORMAT, DateFormat);
    DDX_Check(dx, IDC_PREF_ZOOM, ZoomEdit);
    // Exchanged by text because CBS_SORT makes positions depend on which files the folder holds.
    DDX_CBString(dx, IDC_PREF_STYLE_SET, StyleSetName);
}

BOOL CBPreferencesDlg::OnInitDialog()
{
    // Filled before the base call, whose initial data exchange selects DateFormat by index and
    // needs the entries to be there.
    for (const char* format : kDateFormats)
        ::SendDlgItemMessage(m_hWnd, IDC_PREF_DATE_FORMAT, CB_ADDSTRING, 0, LPARAM(format));
    CBPropertyDialog::OnInitDialog();
    // Filled after the base call, so the selection is made explicitly below. CB_SELECTSTRING with
    // -1 searches from the top, ignores case and accepts an entry that merely begins with the
    // name.
    for (const std::string& name : StyleSetNames(GetStyleSetFolder()))
        ::SendDlgItemMessage(m_hWnd, IDC_PREF_STYLE_SET, CB_ADDSTRING, 0, LPARAM(name.c_str()));
    ::SendDlgItemMessage(m_hWnd, IDC_PREF_STYLE_SET, CB_SELECTSTRING, WPARAM(-1), LPARAM(currentStyleSet.c_str()));
    return TRUE;
}
