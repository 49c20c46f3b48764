// Ritmex used as a person uses it: its own message loop runs, every window
// opens from the menu or a key and is answered with real mouse and key
// events (platform/testing/RealInput.h), and the test checks what the
// program did.

#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"
#include "ritmex/App.h"
#include "ritmex/MainWindow.h"
#include "platform/testing/SourceTree.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using namespace ritmex;
namespace ri = realinput;

namespace {

class RitmexByHand : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch.Path());
        ::setenv("RITMEX_CONFIG_DIR", scratch.File("config").c_str(), 1);
        ::setenv("RITMEX_HELP_DIR", SourceTreeFile("ritmex/help").c_str(), 1);
        wintest::ClearRecords();
        App() = RitmexApp{};
        ri::When("", [] { ri::ClickAt(20, 20); });  // the caption-less start box goes on a click
    }

    void TearDown() override
    {
        if (App().main && IsWindow(App().main)) SendMessage(App().main, WM_CLOSE, 0, 0);
        wintest::ResetWindowing();
        RealInputTest::TearDown();
        std::filesystem::current_path(previousFolder_);
        ::unsetenv("RITMEX_CONFIG_DIR");
    }

    // Starts the program as its WinMain does: the start box, the main window,
    // then the steps scheduled with When run from the program's own loop, the
    // last of which must end the program.
    void Run()
    {
        ASSERT_NE(StartRitmex(GetModuleHandle(nullptr), SW_SHOWNORMAL), nullptr);
        RunMessageLoop();
        EXPECT_EQ(App().main, nullptr) << "the program did not end";
    }

    // The last step: the main window's close button.
    static void Quit()
    {
        ri::When("Ritmex", [] { ri::CloseActiveWindow(); });
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(scratch.File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool Shows(const std::string& text)
    {
        for (const std::string& t : ri::VisibleTexts())
            if (t == text) return true;
        return false;
    }

    ScratchDir scratch;

private:
    std::filesystem::path previousFolder_;
};

// What a step sends is served by the program's loop once the step is over, so
// what it did is read in the next step.

TEST_F(RitmexByHand, TheDateDialogTakesTwoDayCharactersAndRefusesInItsLine)
{
    std::string refusal;
    ri::When("Ritmex", [] { ri::ChooseMenu({"Date Of Birth", "Biorhythm", "Direct..."}); });
    ri::When("Enter date", [] {
        ri::Key("Tab Ctrl+A");  // the month stays; the day field
        ri::Type("123");        // takes "12"
        ri::Key("Tab");
        ri::Type("69");  // a year of two digits
        ri::Click("OK");
    });
    ri::When("Enter date", [&] {
        for (const std::string& t : ri::VisibleTexts())
            if (t.starts_with("Sorry")) refusal = t;
        ri::Key("Shift+Tab");  // from OK back to the year
        ri::Type("1969");
        ri::Key("Return");
    });
    Quit();
    Run();
    EXPECT_EQ(refusal, "Sorry, incorrect input. (format ex: MAY 8 1969)");
    EXPECT_EQ(App().state.birth.year, 1969u);
    EXPECT_EQ(App().state.birth.day, 12u);
    EXPECT_EQ(App().state.bioName, "Anonymous");
}

TEST_F(RitmexByHand, ARefusedDateIsToldInABoxAndTheDialogComesBack)
{
    int dialogsSeen = 0;
    ri::When("Ritmex", [] {
        ri::Key("Alt+D");
        ri::Key("O");
    });  // Report Dates, Other Date...
    ri::When("Enter date", [&] {
        ++dialogsSeen;
        ri::Key("Tab Tab");
        ri::Type("1900");  // before the date of birth (today)
        ri::Key("Return");
    });
    ri::When("Ritmex", [] { ri::Click("OK"); });  // the box "Report date must be later ..."
    ri::When("Enter date", [&] {
        ++dialogsSeen;
        ri::Key("F1");
    });
    ri::When("Enter date", [] { ri::Key("Escape"); });
    Quit();
    Run();
    EXPECT_EQ(dialogsSeen, 2);
    EXPECT_EQ(App().state.reportDate, App().state.actualDate);
    const auto& help = wintest::HelpRequests();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.front().command, UINT(HELP_CONTEXT));
    EXPECT_EQ(help.front().data, ULONG_PTR(107));
}

TEST_F(RitmexByHand, ConfigurationByItsAccessKeys)
{
    bool linesEnabledInMono = true;
    ri::When("Ritmex", [] {
        ri::Key("Alt+F");
        ri::Key("C");
    });
    ri::When("Configuration", [] { ri::Key("Alt+M"); });
    ri::When("Configuration", [&] {
        linesEnabledInMono = ri::IsEnabled("Normal lines") || ri::IsEnabled("Thick lines");
        ri::Key("Alt+Y");  // Gray background
        ri::Key("Return");
    });
    Quit();
    Run();
    EXPECT_FALSE(linesEnabledInMono);
    const std::string ini = Read("config/RITMEX.INI");
    EXPECT_NE(ini.find("Mono=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Background=1"), std::string::npos) << ini;
}

TEST_F(RitmexByHand, APersonAddedWithTheMouseIsSaved)
{
    ri::When("Ritmex", [] { ri::Key("F2"); });
    ri::When("Ritmex database", [] { ri::Click("Add"); });
    ri::When("Enter personal data", [] {
        ri::Type("Ana");
        ri::Key("Tab Down Down Down Down");  // MAY
        ri::Key("Tab");
        ri::Type("8");
        ri::Key("Tab");
        ri::Type("1969");
        ri::Click("OK");
    });
    ri::When("Ritmex database", [] { ri::Click("Close"); });
    ri::When("Ritmex", [] { ri::Key("F4"); });  // from the base
    ri::When("Select person", [] {
        ri::Click("Ana");
        ri::Click("OK");
    });
    Quit();
    Run();
    const std::string base = Read("ritmex.dat");
    ASSERT_EQ(base.size(), 72u);
    EXPECT_EQ(base.substr(0, 3), "Ana");
    EXPECT_EQ(App().state.bioName, "Ana");
    EXPECT_EQ(App().state.birth.month, 5u);
    EXPECT_EQ(App().state.birth.day, 8u);
}

TEST_F(RitmexByHand, AboutCreditsAndTheExitBox)
{
    bool okShown = false, creditsShown = false;
    ri::When("Ritmex", [] { ri::ChooseMenu({"Help", "About"}); });
    ri::When("About", [&] {
        okShown = Shows("OK");
        creditsShown = Shows("Credits");
        ri::Click("Credits");
    });
    ri::When("Credits", [] { ri::Key("Return"); });
    ri::When("About", [] { ri::Key("Escape"); });
    ri::When("Ritmex", [] { ri::ChooseMenu({"File", "Exit"}); });
    ri::When("Quit Ritmex", [] { ri::Key("Alt+N"); });  // "No !": the program goes on
    ri::When("Ritmex", [] {
        ri::Key("Alt+F");
        ri::Key("X");
    });
    ri::When("Quit Ritmex", [] { ri::Click("Yes"); });
    Run();
    EXPECT_TRUE(okShown);
    EXPECT_TRUE(creditsShown);
}

TEST_F(RitmexByHand, TheReportAndItsPictureWindow)
{
    ri::When("Ritmex", [] { ri::Key("F11"); });
    ri::When("Biorhythm report", [] { ri::Click("More... "); });
    ri::When("", [] { ri::ClickAt(10, 10); });              // the caption-less picture closes on a click
    ri::When("Biorhythm report", [] { ri::Click("OK"); });  // Return would press "More... ", which has the focus
    Quit();
    Run();
    EXPECT_EQ(App().state.soundName, "IDW_ATTENTIO");  // the report date is the date of birth: a zero day
    EXPECT_FALSE(wintest::SoundRequests().empty());
}

TEST_F(RitmexByHand, ReturnInTheReportPressesOkThoughTheFirstMoreButtonHasTheFocus)
{
    ri::When("Ritmex", [] { ri::Key("F11"); });
    ri::When("Biorhythm report", [] { ri::Key("Return"); });  // the dialog gave "More... " the focus
    Quit();
    Run();
    EXPECT_TRUE(App().state.soundName.empty()) << "Return opened the physical cycle's picture";
    EXPECT_TRUE(wintest::SoundRequests().empty());
}

TEST_F(RitmexByHand, PrintingToAFileNamedInThePrintDialog)
{
    const std::string pdf = scratch.File("cycles.pdf");
    ri::When("Ritmex", [] {
        ri::Key("F7");
        ri::Key("F3");
    });                                                                // all cycles, then print
    ri::When("Printing Biorhythm cycles", [] { ri::Key("Return"); });  // "Go !"
    ri::When("Print", [&] {
        ri::ClickNamed("filename");
        ri::Key("Ctrl+A");
        ri::Type(pdf);
        ri::Key("Return");
    });
    Quit();
    Run();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
        ::pclose(pipe);
    }
    EXPECT_NE(text.find("Anonymous"), std::string::npos) << text;
}

}  // namespace
