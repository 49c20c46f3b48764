// The frame's scanner: without the scanner library there is no scanner
// object and both commands are greyed; with SANE's test backend (a private
// configuration in the scratch folder) both are enabled and Get image places
// the scanned picture on the page, selected, the source closed again.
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

TEST_F(ScannerCommandsTest, WithTheTestBackendGetImagePlacesThePictureSelected)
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

    auto* view = dynamic_cast<CPubView*>(frame.GetActiveView());
    ASSERT_NE(view, nullptr);
    SendMessage(frame.m_hWnd, WM_COMMAND, ID_TWAIN_ACQUIRE, 0);
    EXPECT_EQ(view->selectionTool.Selected().size(), 1u);
    EXPECT_EQ(frame.twain->state, 3);
    file = FileMenu(frame);
    EXPECT_FALSE(Greyed(file, ID_TWAIN_ACQUIRE));
}

}  // namespace
