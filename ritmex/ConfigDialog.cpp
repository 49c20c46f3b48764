// The four display settings in RITMEX.INI and the configuration dialog.

#include "ritmex/App.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/ResourceIds.h"

#include <system_error>

namespace ritmex {

namespace {

// The dialog works on a copy; OK makes it the settings.
Settings edited;

// A text no INI value can hold: GetPrivateProfileString's answer for a missing key.
constexpr const char* kMissing = "\x01";

// Moves the display settings between the INI file, the program state and the configuration dialog.
// ReadSettings fills the state and returns the unreadable values as one message; WriteSettings
// stores the state key by key. The dialog changes only the file-level copy `edited`, which it
// loads when it opens and copies into the state on OK, so Cancel needs no undoing. Saving is left
// to the caller, which runs WriteSettings after the dialog has returned 1.
void setLineButtons(HWND dialog, bool enabled)
{
    EnableWindow(GetDlgItem(dialog, kConfigNormal), enabled ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, kConfigThick), enabled ? TRUE : FALSE);
}

}  // namespace

std::vector<std::string> ReadSettings()
{
    const std::string path = SettingsPath().string();
    std::vector<std::string> problems;
    App().state.settings = ReadSettingValues(
        [&](const char* key) -> std::optional<std::string> {
            char buffer[256] = {};
            // Values come back cut to 255 characters plus the terminator. The default kMissing
            // lets the next line tell an absent key, passed on as nullopt, from a key that is
            // there with an empty value.
            GetPrivateProfileString(kSettingsSection, key, kMissing, buffer, sizeof buffer, path.c_str());
            if (std::string(buffer) == kMissing) return std::nullopt;
            return std::string(buffer);
        },
        problems);
    // Missing or bad values do not stop the start: the settings are already assigned, and the
    // problems are only reported, joined into a single message with one line each.
    if (problems.empty()) return {};
    std::string text = "The configuration file " + path + " holds values that could not be read:";
    for (const std::string& problem : problems) text += "\n- " + problem;
    text += "\nThe file is corrected when the configuration is next saved.";
    return {text};
}

bool WriteSettings()
{
    std::error_code error;
    // The error code overload keeps a failure from throwing. Its result is not examined, since a
    // folder that cannot be made shows up as failed writes below.
    std::filesystem::create_directories(SettingsFolder(), error);
    const std::string path = SettingsPath().string();
    bool written = true;
    for (const auto& [key, value] : SettingValues(App().state.settings))
        written = WritePrivateProfileString(kSettingsSection, key, value.c_str(), path.c_str()) && written;
    return written;
}

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            App().state.helpContext = kHelpConfig;
            CenterDialog(dialog);
            edited = App().state.settings;
            // Monochrome goes with normal lines only, so the line buttons are set to normal and
            // disabled until colour is chosen.
            if (edited.mono) {
                CheckRadioButton(dialog, kConfigMono, kConfigColor, kConfigMono);
                CheckRadioButton(dialog, kConfigNormal, kConfigThick, kConfigNormal);
                setLineButtons(dialog, false);
            } else {
                CheckRadioButton(dialog, kConfigMono, kConfigColor, kConfigColor);
                CheckRadioButton(dialog, kConfigNormal, kConfigThick, edited.thick ? kConfigThick : kConfigNormal);
            }
            CheckRadioButton(dialog, kConfigWhite, kConfigGray, edited.background ? kConfigGray : kConfigWhite);
            CheckDlgButton(dialog, kConfigGrid, edited.grid ? BST_CHECKED : BST_UNCHECKED);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kConfigGrid: edited.grid = IsDlgButtonChecked(dialog, kConfigGrid) == BST_CHECKED; return TRUE;
                case kConfigMono:
                    edited.mono = true;
                    // Dropped together with colour, so that the copy agrees with the normal line
                    // button checked below. Going back to colour enables the buttons again but
                    // does not bring a thick line back.
                    edited.thick = false;
                    CheckRadioButton(dialog, kConfigMono, kConfigColor, kConfigMono);
                    CheckRadioButton(dialog, kConfigNormal, kConfigThick, kConfigNormal);
                    setLineButtons(dialog, false);
                    return TRUE;
                case kConfigColor:
                    edited.mono = false;
                    CheckRadioButton(dialog, kConfigMono, kConfigColor, kConfigColor);
                    setLineButtons(dialog, true);
                    return TRUE;
                case kConfigNormal: edited.thick = false; return TRUE;
                case kConfigThick: edited.thick = true; return TRUE;
                case kConfigWhite: edited.background = false; return TRUE;
                case kConfigGray: edited.background = true; return TRUE;
                case IDOK:
                    // The only place where the dialog changes the program's settings. It comes
                    // before EndDialog, so the caller already sees the new values when it rebuilds
                    // pens and colours.
                    App().state.settings = edited;
                    EndDialog(dialog, 1);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kHelpConfig); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace ritmex
