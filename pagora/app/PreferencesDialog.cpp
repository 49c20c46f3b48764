// The Preferences dialog (template 197) as an entry point until the dialog itself is built.
#include "pagora/app/PreferencesDialog.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/StandInDialog.h"

#include <cstdlib>

PreferencesDialogFn& PreferencesDialog()
{
    static PreferencesDialogFn dialog;
    return dialog;
}

bool RunPreferencesDialog(CBPreferences& preferences)
{
    if (PreferencesDialog()) return PreferencesDialog()(preferences);
    const std::optional<std::string> answer =
        AskStandInDialog(IDD_PREFERENCES,
                         std::to_string(preferences.units) + ";" + std::to_string(preferences.dateTimeFormat) + ";" +
                             std::to_string(preferences.zoomEdit) + ";" + preferences.styleSet);
    if (!answer) return false;
    // The answer's text: units;date format;zoom;style set.
    std::string rest = *answer;
    int* numbers[] = {&preferences.units, &preferences.dateTimeFormat, &preferences.zoomEdit};
    for (int* number : numbers) {
        const std::size_t semicolon = rest.find(';');
        *number = std::atoi(rest.substr(0, semicolon).c_str());
        rest = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
    }
    if (!rest.empty()) preferences.styleSet = rest;
    return true;
}
