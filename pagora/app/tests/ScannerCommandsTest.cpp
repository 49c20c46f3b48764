// The frame's scanner: without the scanner library there is no scanner
// object and both commands are greyed; with SANE's test backend (a private
// configuration in the scratch folder) both are enabled, and Get image shows
// the scan dialog with both greyed until the dialog closes.
// Every other test of the program runs without the machine's scanners: the
// scanner library is hidden for the whole run unless a test gives its own.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"
#include "platform/scan/SaneLibrary.h"
#include "platform/scan/Scanner.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {

using app_testing::AppTest;

std::unique_ptr<SaneLibrary> HiddenLibrary()
{
    return std::make_unique<SharedSaneLibrary>("libsane-hidden-in-tests.so.1");
}

const bool hidden = [] {
    SetSaneLibraryMaker(HiddenLibrary);
    return true;
}();

bool Greyed(HMENU menu, UINT item)
{
    return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

HMENU FileMenu(CMainFrame& frame)
{
    HMENU popup = GetSubMenu(GetMenu(frame.m_hWnd), 0);
    SendMessage(frame.m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    return popup;
}

class ScannerCommandsTest : public AppTest {
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        SetSaneLibraryMaker(HiddenLibrary);
        unsetenv("SANE_CONFIG_DIR");
    }
};

TEST_F(ScannerCommandsTest, WithoutTheScannerLibraryThereIsNoScannerAndBothCommandsAreGreyed)
{
    Start();
    CMainFrame& frame = *Frame();
    EXPECT_EQ(frame.twain, nullptr);
    HMENU file = FileMenu(frame);
    EXPECT_TRUE(Greyed(file, ID_TWAIN_SELECT));
    EXPECT_TRUE(Greyed(file, ID_TWAIN_ACQUIRE));
}

TEST_F(ScannerCommandsTest, WithTheTestBackendBothCommandsAreEnabledAndAcquireShowsTheScanDialog)
{
    void* library = dlopen("libsane.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    dlclose(library);
    dir.Write("sane/dll.conf", "test\n");
    setenv("SANE_CONFIG_DIR", dir.File("sane").c_str(), 1);
    SetSaneLibraryMaker({});
    Start();
    CMainFrame& frame = *Frame();
    ASSERT_NE(frame.twain, nullptr);
    EXPECT_EQ(frame.twain->state, 3);
    ASSERT_EQ(frame.twain->Sources().size(), 2u);
    HMENU file = FileMenu(frame);
    EXPECT_FALSE(Greyed(file, ID_TWAIN_SELECT));
    EXPECT_FALSE(Greyed(file, ID_TWAIN_ACQUIRE));

    // The source enabled with its dialog up: both greyed, the frame's input the dialog's.
    SendMessage(frame.m_hWnd, WM_COMMAND, ID_TWAIN_ACQUIRE, 0);
    EXPECT_EQ(frame.twain->state, 5);
    HWND dialog = frame.twain->ScanDialogWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowEnabled(frame.m_hWnd));
    file = FileMenu(frame);
    EXPECT_TRUE(Greyed(file, ID_TWAIN_SELECT));
    EXPECT_TRUE(Greyed(file, ID_TWAIN_ACQUIRE));

    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    wintest::PumpMessages();
    EXPECT_EQ(frame.twain->state, 3);
    EXPECT_EQ(frame.twain->ScanDialogWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(frame.m_hWnd));
    file = FileMenu(frame);
    EXPECT_FALSE(Greyed(file, ID_TWAIN_ACQUIRE));
}

}  // namespace
