#pragma once
// The Preferences dialog (template 197) as an entry point until the dialog
// itself is built: it asks the modal answerer (kind "dialog", name "197",
// text "units;date format;zoom;style set"); an OK answer's text in the same
// form gives the new values (a missing style set keeps the old one).
// Without an answer it is cancelled. A program may put its own dialog in place.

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
