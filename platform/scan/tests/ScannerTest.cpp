// The scanner object's states and statuses on a fake SANE library (entry
// points of the test's own) and on shared libraries that are missing or lack
// SANE's entry points.

#include "platform/scan/Scanner.h"
#include "platform/scan/tests/FakeSane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace scan_testing;

// Checks the scanner object's states, statuses and library calls without a scanner or SANE itself.
// SetUp resets the shared `fake` and installs a maker for it, a test then changes the answers it
// needs, and `fake.calls` afterwards shows which entry points ran and in what order. The states
// seen here are 1 before Init, 3 with the library open, 4 with a source open and 5 with it
// enabled. FakeGetDevices and FakeGetParameters note nothing, so listing devices leaves no trace
// in the calls.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override { UseFakeSane(); }
    void TearDown() override { SetSaneLibraryMaker({}); }
};

TEST_F(ScannerTest, InitOpensTheLibraryOnceAndFindsTheFirstDeviceAsDefault)
{
    CBScanner scanner;
    EXPECT_EQ(scanner.state, 1);
    EXPECT_EQ(scanner.showUI, 1);
    // transferMessage is static and shared by all scanners of the process, so 0 here relies on no
    // earlier Init having left a value in it.
    EXPECT_EQ(CBScanner::transferMessage, 0u);
    EXPECT_EQ(scanner.Init(nullptr, nullptr), 0);
    EXPECT_EQ(scanner.state, 3);
    // Registered window messages have numbers from 0xC000 up, so this shows that Init registered
    // one.
    EXPECT_GE(CBScanner::transferMessage, 0xC000u);
    EXPECT_EQ(scanner.Init(nullptr, nullptr), 0);
    // The second Init answers 0 as well but does not start the library again, hence a single
    // entry.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"init"});
    ASSERT_EQ(scanner.Sources().size(), 2u);
    EXPECT_EQ(scanner.GetDefaultSource(), 0);
    EXPECT_EQ(scanner.sourceIdentity.device, "test:0");
    EXPECT_EQ(scanner.sourceIdentity.productName, "frontend-tester");
}

TEST_F(ScannerTest, FailuresOfTheLibraryGiveTheirStatusAndLeaveStateOne)
{
    struct Case {
        const char* name;
        SaneLibraryMaker maker;
        SANE_Status init;
        int status;
    };
    // The first two cases use the real loader: one file does not exist, the other is the C maths
    // library, which loads but has no SANE functions. `init` matters only to the fake, where
    // SANE_STATUS_NO_MEM comes out as 2 and SANE_STATUS_DEVICE_BUSY as 4.
    const std::vector<Case> cases{
        {"no library",
         [] { return std::make_unique<SharedSaneLibrary>("libsane-not-here.so.1"); },
         SANE_STATUS_GOOD,
         -98},
        {"no entry points", [] { return std::make_unique<SharedSaneLibrary>("libm.so.6"); }, SANE_STATUS_GOOD, -97},
        {"library refuses to start", [] { return std::make_unique<FakeLibrary>(); }, SANE_STATUS_NO_MEM, 2},
        {"library in use", [] { return std::make_unique<FakeLibrary>(); }, SANE_STATUS_DEVICE_BUSY, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer and the maker are set before the scanner is made, and both are replaced in
        // each round.
        fake.init = c.init;
        SetSaneLibraryMaker(c.maker);
        CBScanner scanner;
        EXPECT_EQ(scanner.Init(nullptr, nullptr), c.status);
        EXPECT_EQ(scanner.state, 1);
        // After a failed Init the calls that need the library answer -95, yet Shutdown still
        // succeeds, so a caller may shut down without asking whether Init worked.
        EXPECT_EQ(scanner.GetDefaultSource(), -95);
        EXPECT_EQ(scanner.SelectSource(), -95);
        EXPECT_EQ(scanner.Acquire(), -95);
        EXPECT_EQ(scanner.Shutdown(), 0);
    }
}

TEST_F(ScannerTest, ConditionCodesPassFromZeroToSixteenAndAnythingElseIsOne)
{
    // Both edges are tried: 16 is the last code passed through and 17 the first turned into 1, as
    // is anything negative.
    const std::vector<std::pair<int, int>> cases{{0, 0}, {2, 2}, {11, 11}, {16, 16}, {17, 1}, {-1, 1}, {1000, 1}};
    for (const auto& [reported, code] : cases) EXPECT_EQ(ScanConditionCode(reported), code) << reported;
    // 99 is no SANE status, so this follows an unknown value through both conversions.
    EXPECT_EQ(ScanConditionCode(ScanConditionOfSaneStatus(99)), 1);
}

TEST_F(ScannerTest, WithoutDevicesSelectAndAcquireGiveSourceNotFoundAndOpenNothing)
{
    // SetUp has already filled in two devices. Cleared, the fake hands out a list with just its
    // closing null pointer.
    fake.list.clear();
    CBScanner scanner;
    ASSERT_EQ(scanner.Init(nullptr, nullptr), 0);
    scanner.Sources();
    EXPECT_EQ(scanner.GetDefaultSource(), 3);
    EXPECT_EQ(scanner.SelectSource(), 3);
    EXPECT_EQ(scanner.Acquire(), 3);
    EXPECT_EQ(scanner.state, 3);
    // No "open" here: with no device found, Acquire gives up before it asks the library for one.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"init"});
}

TEST_F(ScannerTest, SelectSourceRemembersTheChoiceAndCancelLeavesStateThree)
{
    CBScanner scanner;
    ASSERT_EQ(scanner.Init(nullptr, nullptr), 0);
    // -2 is no index into the sources, so a changed value proves that the chooser was called.
    int shownCurrent = -2;
    scanner.SetSourceChooser([&](const std::vector<ScanSource>& sources, int current) {
        EXPECT_EQ(sources.size(), 2u);
        shownCurrent = current;
        return 1;
    });
    EXPECT_EQ(scanner.SelectSource(), 0);
    EXPECT_EQ(shownCurrent, 0);
    EXPECT_EQ(scanner.sourceIdentity.device, "test:1");

    scanner.SetSourceChooser([&](const std::vector<ScanSource>&, int current) {
        shownCurrent = current;
        // A chooser answers with an index, or -1 for cancelled, which SelectSource reports as 5.
        return -1;
    });
    EXPECT_EQ(scanner.SelectSource(), 5);
    // The chooser is now offered index 1, the device picked the first time.
    EXPECT_EQ(shownCurrent, 1);
    EXPECT_EQ(scanner.state, 3);
    // The choice holds for the run: a new object finds it as its default.
    CBScanner again;
    scanner.Shutdown();
    ASSERT_EQ(again.Init(nullptr, nullptr), 0);
    again.Sources();
    // The 0 is the status for success, not an index: the default found is test:1, the second
    // device.
    EXPECT_EQ(again.GetDefaultSource(), 0);
    EXPECT_EQ(again.sourceIdentity.device, "test:1");
    // The choice outlives the scanner objects, so it is put back to test:0, which other tests in
    // this process expect as their default.
    again.SetSourceChooser([](const std::vector<ScanSource>&, int) { return 0; });
    EXPECT_EQ(again.SelectSource(), 0);
}

TEST_F(ScannerTest, AcquireOpensAndEnablesAndClosingGoesBackInOrder)
{
    CBScanner scanner;
    ASSERT_EQ(scanner.Init(nullptr, nullptr), 0);
    EXPECT_EQ(scanner.Acquire(), 0);
    EXPECT_EQ(scanner.state, 5);
    EXPECT_EQ(fake.opened, "test:0");
    // The library cannot close while a source is open.
    EXPECT_EQ(scanner.CloseManager(), 11);
    // The refused close must change nothing: the source is still enabled.
    EXPECT_EQ(scanner.state, 5);
    EXPECT_EQ(scanner.DisableAndCloseSource(), 0);
    EXPECT_EQ(scanner.state, 3);
    // Closing the source also clears the identity that Acquire or SelectSource had filled in.
    EXPECT_TRUE(scanner.sourceIdentity.productName.empty());
    EXPECT_EQ(scanner.Shutdown(), 0);
    EXPECT_EQ(scanner.state, 1);
    // The order matters to SANE: a scan is cancelled before its device is closed, devices are
    // closed before the library exits, and the library is unloaded last, while none of its code is
    // needed any more.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"init", "open", "cancel", "close", "exit", "unload"}));
}

TEST_F(ScannerTest, ShutdownAndTheDestructorCloseInOrderFromEveryState)
{
    struct Case {
        const char* name;
        bool init;
        bool acquire;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {"never opened", false, false, {}},
        {"library open", true, false, {"init", "exit", "unload"}},
        {"source enabled", true, true, {"init", "open", "cancel", "close", "exit", "unload"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the whole list, so the calls of the case before must go.
        fake.calls.clear();
        {
            // The inner block ends the scanner's life before the calls are compared. No test step
            // closes anything, so all the closing calls come from the destructor.
            CBScanner scanner;
            if (c.init) {
                ASSERT_EQ(scanner.Init(nullptr, nullptr), 0);
            }
            if (c.acquire) {
                ASSERT_EQ(scanner.Acquire(), 0);
            }
        }
        EXPECT_EQ(fake.calls, c.calls);
    }
}

TEST_F(ScannerTest, AFailedOpenGivesItsConditionCodeAndStaysInStateThree)
{
    // FakeOpen fills in a handle even when it fails, so the scanner has to go by the status and
    // not by the handle.
    fake.open = SANE_STATUS_DEVICE_BUSY;
    CBScanner scanner;
    ASSERT_EQ(scanner.Init(nullptr, nullptr), 0);
    EXPECT_EQ(scanner.Acquire(), 4);
    EXPECT_EQ(scanner.state, 3);
}

TEST_F(ScannerTest, ATransferWhoseImageInfoCannotBeReadSendsNoImageAndDisablesTheSource)
{
    fake.parameters = SANE_STATUS_IO_ERROR;
    CBScanner scanner;
    ASSERT_EQ(scanner.Init(nullptr, nullptr), 0);
    std::vector<HGLOBAL> received;
    scanner.SetTransferReceiver([&](HGLOBAL memory) { received.push_back(memory); });
    // Before Acquire no source is open, and the transfer is refused with -94 without calling the
    // receiver.
    EXPECT_EQ(scanner.TransferReady(), -94);
    ASSERT_EQ(scanner.Acquire(), 0);
    EXPECT_EQ(scanner.TransferReady(), 5);
    // Exactly one null handle: the refused call above sent nothing and the failed transfer
    // reported once.
    EXPECT_EQ(received, std::vector<HGLOBAL>{nullptr});
    EXPECT_EQ(scanner.state, 4);
    // There is no "read", as the scan is given up once its parameters fail, and no "close", as the
    // device stays open in state 4.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"init", "open", "start", "cancel", "cancel"}));
}

TEST_F(ScannerTest, TheIdentityTakesTheRecordOrItsDefaultsCutToThirtyThreeCharacters)
{
    CBScanner scanner;
    // Without a record every field takes its default.
    scanner.SetIdentity(nullptr);
    EXPECT_EQ(scanner.appIdentity.versionInfo, "No version");
    EXPECT_EQ(scanner.appIdentity.productName, "Unnamed Application");
    EXPECT_EQ(scanner.appIdentity.manufacturer, "");
    EXPECT_EQ(scanner.appIdentity.language, 13);
    EXPECT_EQ(scanner.appIdentity.country, 1);
    EXPECT_EQ(scanner.appIdentity.protocolMajor, 1);
    EXPECT_EQ(scanner.appIdentity.protocolMinor, 6);
    EXPECT_EQ(scanner.appIdentity.supportedGroups, 3u);

    struct Case {
        const char* version;
        int major;
        int minor;
    };
    // The parts are read as whole numbers, so "3.01" gives minor 1. A missing part is 0, and
    // whatever follows the second dot is ignored.
    for (const Case& c : std::vector<Case>{{"3.01", 3, 1}, {"4", 4, 0}, {"2.5.7", 2, 5}, {"", 0, 0}}) {
        SCOPED_TRACE(c.version);
        const ScanIdentityRecord record =
            ScanIdentityRecordOf(c.version, std::string(40, 'm'), "A product name of forty characters long!");
        scanner.SetIdentity(&record);
        EXPECT_EQ(scanner.appIdentity.majorNum, c.major);
        EXPECT_EQ(scanner.appIdentity.minorNum, c.minor);
        EXPECT_EQ(scanner.appIdentity.manufacturer, std::string(33, 'm'));
        // These are the first 33 characters of the name; the "s" of "characters" is already the
        // 34th.
        EXPECT_EQ(scanner.appIdentity.productName, "A product name of forty character");
        EXPECT_EQ(scanner.appIdentity.productFamily, "");
    }
    // A cut never splits a character.
    const ScanIdentityRecord accented = ScanIdentityRecordOf("1.0", std::string(32, 'a') + "é", "x");
    // In UTF-8 the é takes two bytes, the 33rd and 34th. A cut after 33 bytes would leave half of
    // it, so the whole letter is dropped and 32 remain.
    scanner.SetIdentity(&accented);
    EXPECT_EQ(scanner.appIdentity.manufacturer, std::string(32, 'a'));
}

TEST_F(ScannerTest, ErrorTextsGoByStatus)
{
    CBScanner scanner;
    const std::vector<std::pair<int, const char*>> cases{
        {-99, "TWAIN Error:  Windows could not assign a message ID for TWAIN."},
        {-98, "TWAIN Error:  Cannot find the scanner library (libsane)."},
        {-97, "TWAIN Error:  Cannot find entry point in the scanner library (libsane)."},
        {-96, "TWAIN Error:  The scanner library (libsane) is not loaded."},
        {-95, "TWAIN Error:  TWAIN Source Manager is not open."},
        {-94, "TWAIN Error:  No TWAIN Source is currently open."},
        {0, "TWAIN Error:  TWAIN operation completed successfully."},
        {3, "TWAIN Error:  Data Source not found."},
        {11, "TWAIN Error:  TWAIN command out of sequence."},
        {15, "TWAIN Error:  Capability sequence error."},
        {1, "TWAIN Error:  Unspecified TWAIN error."},
        {7, "TWAIN Error:  Unspecified TWAIN error."},
        {16, "TWAIN Error:  Unspecified TWAIN error."},
        {-93, "TWAIN Error:  Unspecified TWAIN error."}};
    // EXPECT_STREQ compares the characters, not the pointers. 7 and 16 are codes that pass through
    // unchanged but have no text of their own, so they share the one of 1, as does -93, just
    // outside the library's own statuses.
    for (const auto& [status, text] : cases) EXPECT_STREQ(scanner.GetErrorText(status), text) << status;
    EXPECT_EQ(ScanErrorTextId(-99), 29901);
    EXPECT_EQ(ScanErrorTextId(15), 29919);
    EXPECT_EQ(ScanErrorTextId(8), 29920);
}

}  // namespace
