// The registry on its two store files: values round trip in the per-user
// store, the program-wide store is read-only, keys and names ignore case.

#include "platform/win/tests/WinFixture.h"

#include "platform/testing/ScratchDir.h"

#include <cstring>

namespace {

// Win32 registry calls are checked against two store files in a scratch folder, the user's and the
// program-wide one, and a further test covers the memory figures. The fixture sets the two paths
// before a test and replaces them after it, ahead of the base tear-down and before the folder
// member is destroyed. Tests create or open a key, work through its handle and close it; Text is
// their shortcut for reading a string value.
class RegistryTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        SetRegistryFiles(dir.File("user.reg"), dir.File("machine.reg"));
    }
    void TearDown() override
    {
        SetRegistryFiles("", "");
        WinTest::TearDown();
    }
    static std::string Text(HKEY key, const char* name)
    {
        char buffer[256] = {};
        DWORD type = 0, size = sizeof buffer;
        if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS)
            return "<none>";
        return type == REG_SZ ? std::string(buffer) : "<not text>";
    }
    ScratchDir dir;
};

TEST_F(RegistryTest, ValuesOfTheUserStoreReadBackAndIgnoreCase)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Maker\\Program\\Preferences", 0, nullptr, 0, KEY_WRITE,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const DWORD units = 1;
    ASSERT_EQ(RegSetValueEx(key, "Units", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&units), sizeof units),
              ERROR_SUCCESS);
    // The blank in front, the quotes and the backslash check that the file's notation gives back
    // the same characters.
    const char text[] = " Untitled \"quoted\" \\ back";
    ASSERT_EQ(RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    RegCloseKey(key);

    // Opening the key again in another spelling checks the lookup by name, not the handle that was
    // used for writing.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\MAKER\\program\\preferences", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD value = 0, type = 0, size = sizeof value;
    ASSERT_EQ(RegQueryValueEx(key, "UNITS", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(Text(key, "name"), text) << "blanks, quotes and backslashes kept";
    // Four bytes cannot hold the 26 of the text with its zero. The call reports the need through
    // size, so a caller can ask again with enough room.
    char small[4];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text) << "the size needed, with its zero";
    EXPECT_EQ(Text(key, "Missing"), "<none>");
    EXPECT_EQ(RegDeleteValue(key, "Name"), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, "Name"), "<none>");
    RegCloseKey(key);

    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker", 0, KEY_READ, &key), ERROR_SUCCESS)
        << "a key above one with values exists";
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Other", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // key held a closed handle before the failed open, so null here was set by that call.
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, TheProgramWideStoreIsReadOnly)
{
    // Writing to the file directly prepares the program-wide store, which the registry calls below
    // may read but not change.
    ASSERT_TRUE(WriteRegistryFileValue(dir.File("machine.reg"), "SOFTWARE\\Maker\\1.0", "Dictionaries Location",
                                       "/usr/share/"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\1.0", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, "Dictionaries Location"), "/usr/share/");
    const char text[] = "x";
    EXPECT_EQ(RegSetValueEx(key, "Other", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(key, "Dictionaries Location"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_FALSE(dir.Exists("user.reg")) << "nothing written for the user";
}

TEST_F(RegistryTest, AMissingStoreIsEmptyAndAClosedHandleRefused)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "A", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The handle's value is still in key after the first close; using it again has to fail with an
    // error code.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, MemoryFiguresComeFromTheMachineOrTheTest)
{
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    MEMORYSTATUS figures{};
    figures.dwTotalPhys = 1000;
    figures.dwAvailPhys = 10;
    wintest::SetMemoryStatus(&figures);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwAvailPhys, 10u);
    // Both amounts exceed what 32 bits can hold: 5 times 2^30 is 5368709120, against a limit of
    // 4294967295. The old structure therefore shows its highest value twice.
    MEMORYSTATUSEX whole{};
    whole.ullTotalPhys = 16ull << 30;
    whole.ullAvailPhys = 5ull << 30;
    wintest::SetMemoryStatusEx(&whole);
    MEMORYSTATUSEX read{};
    ASSERT_TRUE(GlobalMemoryStatusEx(&read));
    EXPECT_EQ(read.ullTotalPhys, 16ull << 30);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwTotalPhys, 0xFFFFFFFFu) << "capped at 32 bits";
    EXPECT_EQ(status.dwAvailPhys, 0xFFFFFFFFu);
    // Later tests in the process would otherwise still get the figures made up here.
    wintest::SetMemoryStatus(nullptr);
}

}  // namespace
