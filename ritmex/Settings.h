#pragma once
// The four display settings kept in section "Config" of RITMEX.INI, and where
// that file lives: $RITMEX_CONFIG_DIR when set, else the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config) under "ritmex".

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ritmex {

struct Settings {
    bool grid = true;         // dotted day grid on charts
    bool thick = false;       // thick curves
    bool mono = false;        // black curves told apart by pen style, hatched bars
    bool background = false;  // light grey chart background instead of white
    bool operator==(const Settings&) const = default;
};

extern const char* const kSettingsSection;   // "Config"
extern const char* const kSettingsFileName;  // "RITMEX.INI"

// The folder and the full path of RITMEX.INI.
std::filesystem::path SettingsFolder();
std::filesystem::path SettingsPath();

// A stored value: a decimal integer, blanks around it allowed; any non-zero
// value counts as on. Nothing for a value that is not a number.
std::optional<bool> ParseSettingValue(const std::string& text);

// Reads the four keys through `readValue` (nothing when a key is missing).
// A missing key gives its default silently; a value that is not a number
// gives the default and a line in `problems`.
using SettingReader = std::function<std::optional<std::string>(const char* key)>;
Settings ReadSettingValues(const SettingReader& readValue, std::vector<std::string>& problems);

// The four keys and values in the order they are written.
std::vector<std::pair<const char*, std::string>> SettingValues(const Settings& settings);

}  // namespace ritmex
