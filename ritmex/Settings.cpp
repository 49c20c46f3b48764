// The four display settings kept in section "Config" of RITMEX.INI, and where that file lives.
#include "ritmex/Settings.h"

#include <cstdlib>

namespace ritmex {

// Turns the stored text of four on/off settings into a Settings value and back, and works out the
// path of the file that holds them. Reading goes through a function supplied by the caller, and
// what it returns passes through ParseSettingValue. The key names are spelled out once for reading
// and once for writing; the two lists must stay alike, or a saved setting would not be found
// again.
const char* const kSettingsSection = "Config";
const char* const kSettingsFileName = "RITMEX.INI";

std::filesystem::path SettingsFolder()
{
    // An empty variable counts as unset and the search moves on. This folder is taken exactly as
    // given, while the two below get a "ritmex" subfolder.
    if (const char* folder = std::getenv("RITMEX_CONFIG_DIR"); folder && *folder) return folder;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ritmex";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "ritmex";
    return std::filesystem::path(".");
}

std::filesystem::path SettingsPath()
{
    return SettingsFolder() / kSettingsFileName;
}

std::optional<bool> ParseSettingValue(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    std::size_t last = text.find_last_not_of(" \t\r");
    // Must come before substr, which throws when its start is npos.
    if (first == std::string::npos) return std::nullopt;
    std::string digits = text.substr(first, last - first + 1);
    std::size_t i = 0;
    if (digits[0] == '-' || digits[0] == '+') i = 1;
    if (i == digits.size()) return std::nullopt;
    bool nonZero = false;
    // Digits are tested one by one instead of converted, so a long number cannot overflow: "-007"
    // gives true, "+0" false and "1x" nothing.
    for (; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
        nonZero = nonZero || digits[i] != '0';
    }
    return nonZero;
}

Settings ReadSettingValues(const SettingReader& readValue, std::vector<std::string>& problems)
{
    Settings settings;
    // The pointers lead into the result, which already holds the defaults, so a skipped or
    // rejected key needs no assignment.
    const std::pair<const char*, bool*> keys[] = {{"Grid", &settings.grid},
                                                  {"Thick", &settings.thick},
                                                  {"Mono", &settings.mono},
                                                  {"Background", &settings.background}};
    for (const auto& [key, value] : keys) {
        const std::optional<std::string> stored = readValue(key);
        if (!stored) continue;
        if (const std::optional<bool> parsed = ParseSettingValue(*stored)) {
            *value = *parsed;
        } else {
            // A long run of junk is shown by its start only.
            const std::string shown = stored->size() > 40 ? stored->substr(0, 40) + "..." : *stored;
            problems.push_back(std::string("\"") + key + "=" + shown + "\" is not a number; the default (" +
                               (*value ? "1" : "0") + ") is used.");
        }
    }
    return settings;
}

std::vector<std::pair<const char*, std::string>> SettingValues(const Settings& settings)
{
    return {{"Grid", settings.grid ? "1" : "0"},
            {"Thick", settings.thick ? "1" : "0"},
            {"Mono", settings.mono ? "1" : "0"},
            {"Background", settings.background ? "1" : "0"}};
}

}  // namespace ritmex
