#pragma once
// The Preferences command's dialog: RunPreferencesDialog shows the
// Preferences dialog (CBPreferencesDlg) on the values given and, after OK,
// gives back the four chosen ones. A program or test may put its own dialog
// in place through PreferencesDialog().

#include <functional>
#include <string>

struct CBPreferences {
    int units = 0;
    int dateTimeFormat = 0;
    int zoomEdit = 1;
    std::string styleSet;
};

using PreferencesDialogFn = std::function<bool(CBPreferences& preferences)>;
PreferencesDialogFn& PreferencesDialog();
bool RunPreferencesDialog(CBPreferences& preferences);
