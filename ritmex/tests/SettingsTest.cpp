// Tests of the four display settings kept in section "Config" of RITMEX.INI, and where that file
// lives.
#include "ritmex/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace ritmex;

namespace {

// Serves a map in place of the INI file. An absent key comes back as nullopt and a stored empty
// string as an empty value, a difference the junk test relies on.
Settings readFrom(const std::map<std::string, std::string>& stored, std::vector<std::string>& problems)
{
    return ReadSettingValues(
        [&](const char* key) -> std::optional<std::string> {
            auto it = stored.find(key);
            if (it == stored.end()) return std::nullopt;
            return it->second;
        },
        problems);
}

TEST(Settings, MissingKeysGiveTheDefaults)
{
    std::vector<std::string> problems;
    const Settings settings = readFrom({}, problems);
    EXPECT_TRUE(settings.grid);
    EXPECT_FALSE(settings.thick);
    EXPECT_FALSE(settings.mono);
    EXPECT_FALSE(settings.background);
    EXPECT_TRUE(problems.empty());
}

// The value is parsed as a number, not matched as text: " -1 " with its blanks turns Mono on,
// while "00" is still zero and leaves Background off.
TEST(Settings, AnyNonZeroNumberIsOn)
{
    std::vector<std::string> problems;
    const Settings settings =
        readFrom({{"Grid", "0"}, {"Thick", "2"}, {"Mono", " -1 "}, {"Background", "00"}}, problems);
    EXPECT_EQ(settings, (Settings{false, true, true, false}));
    EXPECT_TRUE(problems.empty());
}

// An empty value counts as junk, not as missing. The three stored values therefore give three
// messages, and the absent Background gives none.
TEST(Settings, JunkValuesGiveTheDefaultAndAMessage)
{
    std::vector<std::string> problems;
    const Settings settings = readFrom({{"Grid", "yes"}, {"Thick", ""}, {"Mono", "1x"}}, problems);
    EXPECT_EQ(settings, Settings{});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("\"Grid=yes\" is not a number"), std::string::npos);
}

TEST(Settings, ValuesAreWrittenInKeyOrder)
{
    const auto values = SettingValues(Settings{true, false, true, false});
    ASSERT_EQ(values.size(), 4u);
    EXPECT_STREQ(values[0].first, "Grid");
    EXPECT_EQ(values[0].second, "1");
    EXPECT_STREQ(values[3].first, "Background");
    EXPECT_EQ(values[2].second, "1");
}

TEST(Settings, FileLivesInTheConfigurationFolder)
{
    ::setenv("RITMEX_CONFIG_DIR", "/tmp/ritmex-scratch", 1);
    // RITMEX_CONFIG_DIR is used as the folder itself, whereas under XDG_CONFIG_HOME a "ritmex"
    // folder is added.
    EXPECT_EQ(SettingsPath(), std::filesystem::path("/tmp/ritmex-scratch/RITMEX.INI"));
    ::unsetenv("RITMEX_CONFIG_DIR");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv. The null test on
    // xdg below still tells an unset variable from an empty one, so the environment is put back
    // exactly.
    const std::string previous = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(SettingsPath(), std::filesystem::path("/tmp/xdg/ritmex/RITMEX.INI"));
    if (xdg)
        ::setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
