// The Preferences command's dialog, or the one put in its place.
#include "pagora/app/PreferencesDialog.h"

#include "pagora/app/PreferencesDlg.h"

// Prefers a dialog put in the replaceable slot over the built-in one. The slot is a function-local
// static, empty until assigned, so it exists by the time anyone first asks for it.
PreferencesDialogFn& PreferencesDialog()
{
    static PreferencesDialogFn dialog;
    return dialog;
}

bool RunPreferencesDialog(CBPreferences& preferences)
{
    if (PreferencesDialog()) return PreferencesDialog()(preferences);
    RegisterPreferencesDialog();
    CBPreferencesDlg dialog(preferences.units, preferences.dateTimeFormat, preferences.zoomEdit, preferences.styleSet);
    // Cancel returns before the write-back, leaving the caller's values untouched.
    if (dialog.DoModal() != IDOK) return false;
    preferences.units = dialog.Units;
    preferences.dateTimeFormat = dialog.DateFormat;
    preferences.zoomEdit = dialog.ZoomEdit;
    preferences.styleSet = dialog.StyleSetName.str();
    return true;
}
