// The File menu's scanner entries by hand on SANE's test backend (a private
// configuration in the scratch folder), the program's loop handing each
// message to the frame first: Select Source chooses the second device, Acquire
// shows the Scan dialog with both entries greyed, Scan places the picture on
// the page selected and Ctrl+Z takes it off again; Cancel and Escape close the
// dialog with nothing placed; a scan that fails places nothing.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/scan/SaneLibrary.h"
#include "platform/scan/Scanner.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;
using app_testing::AppByHandTest;

// Drives the program's scanner commands against a simulated device and checks the scanner's state,
// the page's objects and the menu after each step. StartOnTheTestBackend must prepare the
// configuration and the library maker before the program starts. A test then queues its clicks and
// keys with ri::When and calls RunTheLoopUntil, which serves messages until the expected effect
// shows. The maker and SANE_CONFIG_DIR belong to the whole process, so TearDown resets them,
// putting this function in as the maker for whatever runs next.
std::unique_ptr<SaneLibrary> HiddenLibrary()
{
    return std::make_unique<SharedSaneLibrary>("libsane-hidden-in-tests.so.1");
}

class ScannerByHand : public AppByHandTest {
protected:
    void TearDown() override
    {
        // The base goes first, so the library maker and the configuration folder stay as they were
        // during its teardown.
        AppByHandTest::TearDown();
        SetSaneLibraryMaker(HiddenLibrary);
        unsetenv("SANE_CONFIG_DIR");
    }
    // The program started on the installed library with only the test backend.
    bool StartOnTheTestBackend()
    {
        // Only a probe: the handle is closed at once, and false lets the test skip before anything
        // is written or started.
        void* library = dlopen("libsane.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        dlclose(library);
        // One backend is named, so a real scanner attached to the machine does not join the list.
        dir.Write("sane/dll.conf", "test\n");
        setenv("SANE_CONFIG_DIR", dir.File("sane").c_str(), 1);
        SetSaneLibraryMaker({});
        Start();
        ri::WaitUntil([this] { return Frame() && Frame()->twain && !Frame()->twain->Sources().empty(); });
        return true;
    }
    // The program's loop (CWinApp::Run) until `done` or a failure.
    void RunTheLoopUntil(const std::function<bool()>& done)
    {
        // GetMessage sleeps while the queue is empty; a timer message every 50 ms wakes it, so the
        // loop condition is looked at again even when nothing else happens.
        const UINT_PTR wake = SetTimer(nullptr, 0, 50, nullptr);  // to look at the test's failures
        // A failure recorded earlier in the test also ends the loop at once, so later waits do not
        // hang on a step that cannot come.
        while (!done() && !HasFailure()) {
            MSG msg;
            // Zero means WM_QUIT and -1 an error. Either way the loop ends without done() being
            // true, which is why callers check the result again afterwards.
            if (GetMessage(&msg, nullptr, 0, 0) <= 0) break;
            // A message taken here is not dispatched as well, or its window would handle it twice.
            if (!app->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        KillTimer(nullptr, wake);
    }
    CBScanner& Scanner() { return *Frame()->twain; }
    // The scan dialog's status line, as a person reads it.
    std::string Status()
    {
        const std::vector<std::string> texts = ri::VisibleTexts();
        for (const std::string& text : texts)
            if (text.rfind("Click Scan", 0) == 0 || text.rfind("Scanning", 0) == 0 || text.rfind("The scan", 0) == 0)
                return text;
        return {};
    }
    // The state is 3 with a source chosen and 5 while the dialog is up; the window must be gone
    // too.
    bool Closed() { return Scanner().state == 3 && !Scanner().ScanDialogWindow(); }
    bool Greyed(UINT item)
    {
        HMENU popup = GetSubMenu(GetMenu(Frame()->m_hWnd), 0);
        // Sent as if the menu were being opened, so that the items' grey state is brought up to
        // date before it is read.
        SendMessage(Frame()->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
        return (GetMenuState(popup, item, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    std::vector<DWORD> PageObjects()
    {
        CBIdArray ids;
        View()->GetLayout()->FindPageByNumberPtr(1)->GetChildIds(ids);
        return std::vector<DWORD>(ids.GetData(), ids.GetData() + ids.GetSize());
    }
    void Acquire()
    {
        ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Acquire Image..."}); });
        // Waits for the window to exist and also to be the active one, as the steps that follow
        // work on the active window.
        RunTheLoopUntil([this] { return Scanner().ScanDialogWindow() && ri::ActiveWindowTitle() == "Scan"; });
    }
};

TEST_F(ScannerByHand, TheChosenSourceScansAPictureOntoThePageSelectedAndCtrlZTakesItOff)
{
    if (!StartOnTheTestBackend()) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    ASSERT_NE(View(), nullptr);
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Select TWAIN Source..."}); });
    ri::When("Select Source", [] {
        ri::Click("Noname frontend-tester (test:1)");
        ri::Click("Select");
    });
    RunTheLoopUntil([this] { return Scanner().sourceIdentity.device == "test:1" && !ri::WindowShown("Select"); });
    EXPECT_EQ(Scanner().state, 3);

    Acquire();
    EXPECT_EQ(Scanner().state, 5);
    EXPECT_TRUE(Greyed(ID_TWAIN_SELECT));
    EXPECT_TRUE(Greyed(ID_TWAIN_ACQUIRE));
    const std::vector<std::string> texts = ri::VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Noname frontend-tester (test:1)"), texts.end())
        << testing::PrintToString(texts);
    // A message of the dialog's belongs to the scanner while the source is enabled.
    MSG ofScan{};
    // A made-up message for the dialog's button: the frame claims it while the source is enabled,
    // and leaves the same message alone once the dialog has closed.
    ofScan.hwnd = GetDlgItem(Scanner().ScanDialogWindow(), IDOK);
    ofScan.message = WM_MOUSEMOVE;
    EXPECT_TRUE(Frame()->PreTranslateMessage(&ofScan));

    ri::When("Scan", [] { ri::Click("Scan"); });
    const std::vector<DWORD> before = PageObjects();
    RunTheLoopUntil([this] { return Closed(); });
    std::vector<DWORD> placed = PageObjects();
    ASSERT_EQ(placed.size(), before.size() + 1);
    // Drops the ids that were there before, counting on new children being added at the end: with
    // two before and three now, only the third remains.
    placed.erase(placed.begin(), placed.begin() + long(before.size()));
    EXPECT_NE(dynamic_cast<CBBMPSlab*>(View()->GetLayout()->FindObjectById(placed.front())), nullptr);
    EXPECT_EQ(View()->selectionTool.Selected(), placed);
    EXPECT_FALSE(Greyed(ID_TWAIN_ACQUIRE));
    EXPECT_FALSE(Frame()->PreTranslateMessage(&ofScan));

    ri::When("The Quirell Nesbrik", [] { ri::Key("Ctrl+Z"); });
    RunTheLoopUntil([&] { return PageObjects() == before; });
    EXPECT_EQ(PageObjects(), before);
}

TEST_F(ScannerByHand, CancelEscapeOrAFailedScanPlaceNothingAndLeaveTheCommandsEnabled)
{
    if (!StartOnTheTestBackend()) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    ASSERT_NE(View(), nullptr);
    struct Case {
        // With failing set, a scan is made to fail before steps closes the dialog; the other cases
        // close it without scanning.
        const char* name;
        bool failing;
        std::function<void()> steps;
    };
    const std::vector<Case> cases{
        {"Cancel", false, [] { ri::Click("Cancel"); }},
        {"Escape", false, [] { ri::Key("Escape"); }},
        {"a read that fails, then Cancel", true, [] { ri::Click("Cancel"); }},
    };
    // Taken once for all cases, so an object left behind by one round shows in the next as well.
    const std::vector<DWORD> before = PageObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Acquire();
        if (c.failing) {
            // Set once the dialog is up; the scan started next then ends in a read error.
            ASSERT_EQ(Scanner().SetOption("read-return-value", "SANE_STATUS_IO_ERROR"), 0);
            ri::When("Scan", [] { ri::Click("Scan"); });
            RunTheLoopUntil([this] { return Status().rfind("The scan failed", 0) == 0; });
            EXPECT_EQ(Status(),
                      "The scan failed: The scanner reported an error while scanning. No image was received.");
            EXPECT_EQ(PageObjects(), before);
        }
        // A failed scan leaves the dialog open, so this case needs its Cancel too.
        ri::When("Scan", c.steps);
        RunTheLoopUntil([this] { return Closed(); });
        EXPECT_EQ(PageObjects(), before);
        EXPECT_FALSE(Greyed(ID_TWAIN_SELECT));
        EXPECT_FALSE(Greyed(ID_TWAIN_ACQUIRE));
        // A frame left disabled could not take the next round's menu command.
        EXPECT_TRUE(IsWindowEnabled(Frame()->m_hWnd));
    }
}

}  // namespace
