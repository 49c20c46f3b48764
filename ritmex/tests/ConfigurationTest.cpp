// The configuration dialog and RITMEX.INI.

#include "RitmexFixture.h"

using namespace ritmex;
using ritmex_test::RitmexWindowTest;

namespace {

// Runs the configuration dialog against a settings file in the test's own folder and checks three
// results: the settings in memory, the colours and pens derived from them, and the file. A test
// prepares the folder before Start, which reads it, and queues the dialog's answers before
// Command, because the dialog runs inside that call.
class ConfigurationTest : public RitmexWindowTest {
protected:
    std::filesystem::path Ini() const { return Dir() / "config" / "RITMEX.INI"; }
    void WriteIni(const std::string& text)
    {
        std::filesystem::create_directories(Dir() / "config");
        std::ofstream(Ini()) << text;
    }
};

TEST_F(ConfigurationTest, DefaultsWithoutTheFile)
{
    Start();
    const Settings& s = App().state.settings;
    EXPECT_TRUE(s.grid);
    EXPECT_FALSE(s.thick);
    EXPECT_FALSE(s.mono);
    EXPECT_FALSE(s.background);
    EXPECT_EQ(App().colors[kPhysical], RGB(255, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(Ini()));  // not written at start or exit
}

TEST_F(ConfigurationTest, MonoTurnsThickOffAndIsWrittenOnOk)
{
    // Thick starts switched on so that choosing Mono has something to turn off.
    WriteIni("[Config]\nGrid=1\nThick=1\nMono=0\nBackground=0\n");
    Start();
    bool linesEnabledAfterMono = true, linesEnabledAfterColor = false;
    UINT normalChecked = 0;
    ExpectDialog("IDD_CONFIG", [&](HWND dialog) {
        SendMessage(dialog, WM_COMMAND, kConfigMono, 0);
        linesEnabledAfterMono = IsWindowEnabled(GetDlgItem(dialog, kConfigThick));
        normalChecked = IsDlgButtonChecked(dialog, kConfigNormal);
        SendMessage(dialog, WM_COMMAND, kConfigColor, 0);
        linesEnabledAfterColor = IsWindowEnabled(GetDlgItem(dialog, kConfigThick));
        SendMessage(dialog, WM_COMMAND, kConfigMono, 0);
        // CheckDlgButton changes the box without telling the dialog, so the click's WM_COMMAND is
        // sent by hand after it.
        CheckDlgButton(dialog, kConfigGrid, BST_UNCHECKED);
        SendMessage(dialog, WM_COMMAND, kConfigGrid, 0);
        SendMessage(dialog, WM_COMMAND, kConfigGray, 0);
    });
    Command(kCmdConfiguration);
    EXPECT_FALSE(linesEnabledAfterMono);
    EXPECT_EQ(normalChecked, UINT(BST_CHECKED));
    EXPECT_TRUE(linesEnabledAfterColor);
    EXPECT_EQ(App().state.settings, (Settings{false, false, true, true}));
    // In mono the curves cannot differ by colour, so the physical one turns black and the
    // emotional one is told apart by its dotted pen.
    EXPECT_EQ(App().colors[kPhysical], RGB(0, 0, 0));
    EXPECT_EQ(App().penStyles[kEmotional], PS_DOT);
    const std::string ini = ReadText(Ini());
    for (const char* line : {"Grid=0", "Thick=0", "Mono=1", "Background=1"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

TEST_F(ConfigurationTest, CancelChangesNothing)
{
    Start();
    ExpectDialog(
        "IDD_CONFIG", [](HWND dialog) { SendMessage(dialog, WM_COMMAND, kConfigMono, 0); }, IDCANCEL);
    Command(kCmdConfiguration);
    EXPECT_FALSE(App().state.settings.mono);
    EXPECT_FALSE(std::filesystem::exists(Ini()));
}

TEST_F(ConfigurationTest, FailedWriteIsReported)
{
    // A plain file named config keeps the folder of that name from being created, which makes the
    // save fail.
    std::ofstream(Dir() / "config") << "a file where the folder should be";
    Start();
    ExpectDialog("IDD_CONFIG", [](HWND dialog) { SendMessage(dialog, WM_COMMAND, kConfigThick, 0); });
    script.ExpectMessage("Could not save the configuration to").Answer(IDOK);
    Command(kCmdConfiguration);
    EXPECT_TRUE(App().state.settings.thick);  // in force for this session
}

TEST_F(ConfigurationTest, JunkInTheFileIsReportedAndTheDefaultsUsed)
{
    // A bad value costs only its own key: Grid falls back to its default of true, while Mono=1 on
    // the following line still replaces the default of false.
    WriteIni("this is not an ini file\n[Config]\nGrid=maybe\nMono=1\n\x01\x02garbage\n");
    Start("\"Grid=maybe\" is not a number");
    EXPECT_TRUE(App().state.settings.grid);
    EXPECT_TRUE(App().state.settings.mono);
}

}  // namespace
