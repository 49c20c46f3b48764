// The media watcher: a disc put into or taken out of a CD-ROM drive (its
// mapped folder filled or emptied) reaches every top-level window as
// WM_DEVICECHANGE with the drive's volume, by the poll and by the watcher's
// own timer; a drive that stays as it was announces nothing.

#include "platform/base/Paths.h"
#include "platform/testing/ScratchDir.h"
#include "WinFixture.h"

#include <filesystem>

namespace {

struct Change {
    HWND window;
    WPARAM event;
    DWORD deviceType;
    DWORD unitMask;
    WORD flags;
};

std::vector<Change>& Changes()
{
    static std::vector<Change> changes;
    return changes;
}

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE) {
        const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam);
        Changes().push_back({window, wParam, volume->dbcv_devicetype, volume->dbcv_unitmask, volume->dbcv_flags});
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class DeviceWatchTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        Changes().clear();
        dir_.UseAsRunFolder();
        PathSettings settings = GetPathSettings();
        settings.cdromDrives = "EG";
        SetPathSettings(settings);
        dir_.MakeDir("drives/e");
        Register("MediaWatcher", RecordingProc);
        frame_ = CreateWindowEx(
            0, "MediaWatcher", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        child_ = CreateWindowEx(0, "MediaWatcher", "", WS_CHILD, 0, 0, 20, 20, frame_, nullptr, nullptr, nullptr);
        other_ = CreateWindowEx(0, "MediaWatcher", "Other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        EnableWindow(other_, FALSE);  // a window a modal dialog disabled hears it all the same
        wintest::CheckMedia();
        Changes().clear();
    }

    ScratchDir dir_;
    HWND frame_ = nullptr, child_ = nullptr, other_ = nullptr;
};

TEST_F(DeviceWatchTest, ADiscPutInAndTakenOutReachesEveryTopLevelWindow)
{
    EXPECT_EQ(wintest::CheckMedia(), 0);  // an empty drive folder holds no disc
    EXPECT_TRUE(Changes().empty());

    dir_.Write("drives/e/LIBS/CLIPS.VYM", "x");
    EXPECT_EQ(wintest::CheckMedia(), 1);
    ASSERT_EQ(Changes().size(), 2u);
    for (const Change& c : Changes()) {
        EXPECT_EQ(c.event, DBT_DEVICEARRIVAL);
        EXPECT_EQ(c.deviceType, DBT_DEVTYP_VOLUME);
        EXPECT_EQ(c.unitMask, DWORD(1) << ('E' - 'A'));
        EXPECT_EQ(c.flags, DBTF_MEDIA);
        EXPECT_NE(c.window, child_);
    }
    EXPECT_EQ(Changes()[0].window, frame_);
    EXPECT_EQ(Changes()[1].window, other_);

    Changes().clear();
    EXPECT_EQ(wintest::CheckMedia(), 0);  // still in: nothing new
    std::filesystem::remove_all(dir_.File("drives/e/LIBS"));
    EXPECT_EQ(wintest::CheckMedia(), 1);
    ASSERT_EQ(Changes().size(), 2u);
    EXPECT_EQ(Changes()[0].event, DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(Changes()[0].unitMask, DWORD(1) << ('E' - 'A'));
}

TEST_F(DeviceWatchTest, TheWatchersOwnPollFindsADiscWithinASecondOrSo)
{
    dir_.Write("drives/g/README.TXT", "a disc in G");  // a folder that was not there at all
    wintest::PumpMessagesFor(1600);
    ASSERT_EQ(Changes().size(), 2u);
    EXPECT_EQ(Changes()[0].event, DBT_DEVICEARRIVAL);
    EXPECT_EQ(Changes()[0].unitMask, DWORD(1) << ('G' - 'A'));
}

TEST_F(DeviceWatchTest, ADriveThatIsNoLongerACdRomDriveTakesItsDiscAway)
{
    dir_.Write("drives/e/DATA.TXT", "x");
    wintest::CheckMedia();
    Changes().clear();
    PathSettings settings = GetPathSettings();
    settings.cdromDrives = "G";
    SetPathSettings(settings);
    EXPECT_EQ(wintest::CheckMedia(), 1);
    ASSERT_FALSE(Changes().empty());
    EXPECT_EQ(Changes()[0].event, DBT_DEVICEREMOVECOMPLETE);
}

}  // namespace
