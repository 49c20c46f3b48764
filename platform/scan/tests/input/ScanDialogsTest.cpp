// The scanner's own dialogs worked by a person's mouse and keys: the source
// chooser and the scan dialog on SANE's test backend (a private configuration
// in the scratch folder), and a scan held by a slow source (the fake library)
// that the dialog's Cancel stops.

#include "platform/scan/ScanDialogs.h"
#include "platform/scan/Scanner.h"
#include "platform/scan/tests/FakeSane.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Works the scanner's dialogs with real mouse and key input while the test runs the program's
// message loop. A test starts a scanner on the test backend or on the fake library, hands the
// input steps to realinput::When, and then either calls SelectSource, which returns when the
// chooser closes, or runs RunTheLoopUntil for the scan dialog that Acquire has opened. The steps
// must be handed over first, as the test's own thread is busy with the dialog after that. The
// receiver notes each image's size and the state at delivery, and the loop notes the messages the
// scanner's filter took.
constexpr const char* kFirst = "Noname frontend-tester (test:0)";
constexpr const char* kSecond = "Noname frontend-tester (test:1)";

// Matches a whole text on the screen, so part of a label is not enough.
bool Shows(const std::string& text)
{
    const std::vector<std::string> texts = realinput::VisibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A scanner whose window is a plain top-level window of the test's.
class ScanByHand : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        owner = wintest::MakeTopLevelWindow("ScanOwner",
                                            DefWindowProc,
                                            "Owner",
                                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                            RECT{50, 50, 450, 350});
        ASSERT_NE(owner, nullptr);
        SetActiveWindow(owner);
        // Lets the new window handle its first messages before the scanner and the input come in.
        wintest::PumpMessages();
    }
    void TearDown() override
    {
        // The scanner goes first: it was given the owner window, and its closing still uses the
        // library and configuration that are taken away below.
        scanner.reset();
        // The window may be missing, when SetUp failed to make it.
        if (IsWindow(owner)) DestroyWindow(owner);
        SetSaneLibraryMaker({});
        unsetenv("SANE_CONFIG_DIR");
        RealInputTest::TearDown();
    }
    // The installed library with only the test backend; false when it is missing.
    bool StartOnTheTestBackend()
    {
        void* library = dlopen("libsane.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        dlclose(library);
        scratch.Write("dll.conf", "test\n");
        // Has to come before Start, whose Init starts SANE and so needs the configuration in
        // place.
        setenv("SANE_CONFIG_DIR", scratch.Path().c_str(), 1);
        Start();
        return true;
    }
    void Start()
    {
        scanner = std::make_unique<CBScanner>();
        EXPECT_EQ(scanner->Init(owner, nullptr), 0);
        // Puts the real dialogs in place, with the owner as their parent window.
        scanner->UseSourceDialog(owner);
        scanner->SetTransferReceiver([this](HGLOBAL memory) {
            // Read inside the call, because the state has moved on by the time the loop returns.
            statesAtTransfer.push_back(scanner->state);
            // A null handle means no image and is noted as 0. The receiver owns the memory, so it
            // frees it once the size is known.
            received.push_back(memory ? GlobalSize(memory) : 0);
            if (memory) GlobalFree(memory);
        });
    }
    // Runs the messages as the program's loop does, each to the scanner's
    // filter first (the ones it took noted), until `done` or a failure.
    void RunTheLoopUntil(const std::function<bool()>& done)
    {
        // GetMessage waits until a message comes, so without this timer a loop with no input left
        // would never look at `done` or at a failure again. With a null window the system picks
        // the timer's number, which KillTimer needs.
        const UINT_PTR wake = SetTimer(nullptr, 0, 50, nullptr);  // to look at the test's failures
        while (!done() && !HasFailure()) {
            MSG msg;
            // 0 is WM_QUIT and -1 an error; both end the loop.
            if (GetMessage(&msg, nullptr, 0, 0) <= 0) break;
            // A message the filter took is finished with, and dispatching it as well would handle
            // it twice.
            if (scanner->FilterMessage(&msg)) {
                filtered.push_back(msg.message);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        KillTimer(nullptr, wake);
    }
    // State 3 means that the source is closed while the library is still open.
    bool Closed() const { return scanner->state == 3; }
    // The scan dialog's status line.
    std::string Status() const
    {
        char text[256] = {};
        // Without a dialog the text stays empty, so this can be called while the dialog comes and
        // goes.
        if (HWND dialog = scanner->ScanDialogWindow()) GetDlgItemText(dialog, 103, text, sizeof text);
        return text;
    }

    ScratchDir scratch;
    HWND owner = nullptr;
    std::unique_ptr<CBScanner> scanner;
    std::vector<std::size_t> received;  // bytes of each image, 0 for none
    std::vector<int> statesAtTransfer;
    std::vector<UINT> filtered;
};

TEST_F(ScanByHand, TheChooserTakesADeviceByClickEnterOrDoubleClickAndCancelKeepsTheSource)
{
    if (!StartOnTheTestBackend()) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    ASSERT_EQ(scanner->Sources().size(), 2u);
    struct Case {
        const char* name;
        std::function<void()> steps;
        int status;
        const char* device;  // the source afterwards
    };
    // The order of the cases matters, because each starts from the device the one before left.
    // Cancel expects test:1 since the first case picked it, and Escape and the close box expect
    // test:1 from the double-click.
    const std::vector<Case> cases{
        {"the second clicked, then Select",
         [] {
             realinput::Click(kSecond);
             realinput::Click("Select");
         },
         0,
         "test:1"},
        {"Cancel", [] { realinput::Click("Cancel"); }, 5, "test:1"},
        {"the first clicked, then Enter",
         [] {
             realinput::Click(kFirst);
             realinput::Key("Return");
         },
         0,
         "test:0"},
        {"a double-click on the second", [] { realinput::DoubleClick(kSecond); }, 0, "test:1"},
        {"Escape", [] { realinput::Key("Escape"); }, 5, "test:1"},
        {"the close box", [] { realinput::CloseActiveWindow(); }, 5, "test:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool labelled = false;
        // The labels are looked up inside the steps, while the chooser is open; after SelectSource
        // returns it is gone.
        realinput::When("Select Source", [&] {
            labelled = Shows("Sources:") && Shows("Select") && Shows("Cancel");
            c.steps();
        });
        EXPECT_EQ(scanner->SelectSource(), c.status);
        EXPECT_TRUE(labelled) << testing::PrintToString(realinput::VisibleTexts());
        EXPECT_EQ(scanner->state, 3);
        EXPECT_EQ(scanner->sourceIdentity.device, c.device);
        // Whichever way the chooser was left, by choice or by cancelling, its window must be gone.
        EXPECT_FALSE(realinput::WindowShown("Select Source"));
    }
}

TEST_F(ScanByHand, ScanTransfersTheImageAndTheDialogThenClosesTheSourceBackToThree)
{
    if (!StartOnTheTestBackend()) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    ASSERT_EQ(scanner->Acquire(), 0);
    EXPECT_EQ(scanner->state, 5);
    ASSERT_NE(scanner->ScanDialogWindow(), nullptr);
    // Acquire returns with the dialog open, but the window may become active a little later, so
    // the test waits for it.
    EXPECT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Scan"; }));
    // The owner is disabled while the dialog is up, as under a modal dialog, although the
    // program's own loop keeps running. It must be enabled again however the dialog closes.
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(Shows("Click Scan to scan an image.")) << testing::PrintToString(realinput::VisibleTexts());
    // Which device is open depends on the tests before, since a choice in the chooser holds for
    // the whole run.
    EXPECT_TRUE(Shows(scanner->sourceIdentity.device == "test:0" ? kFirst : kSecond));

    realinput::When("Scan", [] { realinput::Click("Scan"); });
    RunTheLoopUntil([&] { return Closed(); });
    ASSERT_EQ(received.size(), 1u);
    // A bitmap header alone takes 40 bytes, so more than that means there is something behind it.
    EXPECT_GT(received.front(), 40u);
    EXPECT_EQ(statesAtTransfer, std::vector<int>{7});  // enabled still, until the dialog asks to close
    EXPECT_EQ(scanner->ScanDialogWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(realinput::WindowShown("Scan"));
}

TEST_F(ScanByHand, CancelEscapeAndTheCloseBoxCloseTheSourceWithoutAnImage)
{
    if (!StartOnTheTestBackend()) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"Cancel", [] { realinput::Click("Cancel"); }},
        {"Escape", [] { realinput::Key("Escape"); }},
        {"the close box", [] { realinput::CloseActiveWindow(); }},
    };
    for (const auto& [name, close] : cases) {
        SCOPED_TRACE(name);
        // Each round ends in state 3, so each one opens the source and its dialog anew.
        ASSERT_EQ(scanner->Acquire(), 0);
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Scan"; }));
        realinput::When("Scan", close);
        RunTheLoopUntil([&] { return Closed(); });
        // Every way of closing must go through the same request, and send it just once.
        EXPECT_EQ(std::count(filtered.begin(), filtered.end(), kScanCloseRequest), 1);
        // The messages add up over the rounds, and the next count has to start from none.
        filtered.clear();
        EXPECT_EQ(scanner->ScanDialogWindow(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    // Looked at after the loop, so it covers all three ways of closing.
    EXPECT_TRUE(received.empty());
}

TEST_F(ScanByHand, AFailedReadSendsNoImageAndTheDialogSaysSoAndStaysForAnotherTry)
{
    if (!StartOnTheTestBackend()) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    ASSERT_EQ(scanner->Acquire(), 0);
    // The option needs the open device, so it is set after Acquire and before Scan is clicked.
    ASSERT_EQ(scanner->SetOption("read-return-value", "SANE_STATUS_IO_ERROR"), 0);
    realinput::When("Scan", [] { realinput::Click("Scan"); });
    // Waits for both the notice to the receiver and the dialog's message, so the checks below do
    // not depend on which comes first. rfind from position 0 compares only the start of the text.
    RunTheLoopUntil([&] { return !received.empty() && Status().rfind("The scan failed", 0) == 0; });
    EXPECT_EQ(received, std::vector<std::size_t>{0});
    // With the dialog the source is enabled again after the failure, so the state is 5 and Scan
    // can be clicked once more. Without the dialog the same failure ends in state 4.
    EXPECT_EQ(scanner->state, 5);
    EXPECT_TRUE(Shows("The scan failed: The scanner reported an error while scanning. No image was received."))
        << testing::PrintToString(realinput::VisibleTexts());
    EXPECT_TRUE(realinput::IsEnabled("Scan"));
    // The dialog does not close by itself after a failed scan, unlike after a good one, so it is
    // closed here.
    realinput::When("Scan", [] { realinput::Key("Escape"); });
    RunTheLoopUntil([&] { return Closed(); });
    EXPECT_EQ(scanner->ScanDialogWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ScanByHand, TheProgramsLoopHandsTheDialogsMessagesToTheFilterWhileTheSourceIsEnabled)
{
    if (!StartOnTheTestBackend()) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
    ASSERT_EQ(scanner->Acquire(), 0);
    HWND dialog = scanner->ScanDialogWindow();
    ASSERT_NE(dialog, nullptr);
    // Built by hand and never posted, to see what the filter answers for a given window. The
    // button is a child of the dialog, so the filter has to look beyond the dialog's own handle.
    MSG ofButton{};
    ofButton.hwnd = GetDlgItem(dialog, IDOK);
    ofButton.message = WM_MOUSEMOVE;
    EXPECT_TRUE(scanner->FilterMessage(&ofButton));
    MSG ofOwner{};
    ofOwner.hwnd = owner;
    ofOwner.message = WM_MOUSEMOVE;
    // A message for the program's own window is left to the program, or its windows would stop
    // working during a scan.
    EXPECT_FALSE(scanner->FilterMessage(&ofOwner));

    // Enter presses Scan.
    realinput::When("Scan", [] { realinput::Key("Return"); });
    RunTheLoopUntil([&] { return Closed(); });
    // One press of Enter gives one transfer and one request to close, both arriving through the
    // program's loop.
    EXPECT_EQ(std::count(filtered.begin(), filtered.end(), kScanTransferReady), 1);
    EXPECT_EQ(std::count(filtered.begin(), filtered.end(), kScanCloseRequest), 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_GT(received.front(), 40u);
    EXPECT_EQ(scanner->state, 3);
    // The very message taken before is refused now that the source is closed.
    EXPECT_FALSE(scanner->FilterMessage(&ofButton));
}

TEST_F(ScanByHand, WhileAScanReadsTheDialogSaysSoAndCancelStopsItWithNothingSent)
{
    scan_testing::UseFakeSane();
    // Set after UseFakeSane, whose reset would clear it, and before the scanner is started.
    scan_testing::fake.readHolds = true;
    Start();
    ASSERT_EQ(scanner->Acquire(), 0);
    std::string busy;
    bool scanGreyed = false;
    // The scan holds until it is cancelled; the dialog runs on meanwhile.
    scan_testing::fake.started = [&] {
        // FakeStart calls this, so the steps are handed over only once a scan has begun, and the
        // status and the greyed button are read during it. The click on Cancel leads to
        // FakeCancel, which wakes the waiting FakeRead.
        realinput::When("Scan", [&] {
            busy = Status();
            scanGreyed = !realinput::IsEnabled("Scan");
            realinput::Click("Cancel");
        });
    };
    realinput::When("Scan", [] { realinput::Click("Scan"); });
    RunTheLoopUntil([&] { return Closed(); });
    EXPECT_EQ(busy, "Scanning... Click Cancel to stop.");
    EXPECT_TRUE(scanGreyed);
    // A cancelled scan still reports once to the receiver, with no image.
    EXPECT_EQ(received, std::vector<std::size_t>{0});
    EXPECT_EQ(scanner->ScanDialogWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Only FakeCancel sets this, so the library itself was told to stop. Without that the held
    // read would never return.
    EXPECT_TRUE(scan_testing::fake.cancelled);
}

}  // namespace
