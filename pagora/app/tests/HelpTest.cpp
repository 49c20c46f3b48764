// Help by the program's context rules: the main window's id opens the
// contents, any other context its topic, the other commands the framework's
// help file; the search opens the search page. Every page it opens exists.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/AppHelp.h"
#include "platform/testing/SourceTree.h"

#include <cstdlib>
#include <filesystem>

namespace {

using app_testing::AppTest;

class HelpTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        setenv("PAGORA_HELP_DIR", SourceTreeFile("pagora/app/help").c_str(), 1);
        RegisterPagoraHelp();
        wintest::ClearRecords();
    }
    void TearDown() override
    {
        unsetenv("PAGORA_HELP_DIR");
        AppTest::TearDown();
    }
    static std::string Page(const wintest::HelpRequest& r) { return std::filesystem::path(r.page).filename().string(); }
    // The help file's name without its folder, in small letters.
    static std::string FileName(const wintest::HelpRequest& r)
    {
        std::string name = r.helpFile.substr(r.helpFile.find_last_of("\\/") + 1);
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
};

TEST_F(HelpTest, ContextsCommandsAndTheSearchOpenTheProgramsPages)
{
    Start();
    DialogScript nothingAsked;
    app->WinHelp(HID_BASE_RESOURCE + IDR_MAINFRAME, HELP_CONTEXT);
    app->WinHelp(HID_BASE_RESOURCE + IDD_PREFERENCES, HELP_CONTEXT);
    SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_HELP, 0);         // F1 on the frame
    SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_HELP_INDEX, 0);   // Help Contents
    SendMessage(Frame()->m_hWnd, WM_COMMAND, ID_SEARCH_HELP, 0);  // Search for Help On
    const auto& requests = wintest::HelpRequests();
    ASSERT_EQ(requests.size(), 5u);
    struct Expected {
        std::string file;
        UINT command;
        std::string page;
    } expected[] = {
        {"pagoratry.hlp", HELP_CONTENTS, "index.html"},
        {"pagoratry.hlp", HELP_CONTEXT, "preferences.html"},
        {"pagoratry.hlp", HELP_CONTENTS, "index.html"},
        {"pagora.hlp", HELP_INDEX, "index.html"},
        {"pagoratry.hlp", HELP_PARTIALKEY, "search.html"},
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FileName(requests[i]), expected[i].file);
        EXPECT_EQ(requests[i].command, expected[i].command);
        EXPECT_EQ(Page(requests[i]), expected[i].page);
    }
    EXPECT_EQ(requests[1].data, ULONG_PTR(IDD_PREFERENCES)) << "topic = id - 0x20000";
}

}  // namespace
