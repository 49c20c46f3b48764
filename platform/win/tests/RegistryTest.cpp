// The registry on its two store files: values round trip in the per-user
// store, the program-wide store is read-only, keys and names ignore case.

#include "platform/win/tests/WinFixture.h"

#include "platform/testing/Restricted.h"
#include "platform/testing/ScratchDir.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Registry calls run against two files in a scratch folder, one standing for HKEY_CURRENT_USER and
// one for HKEY_LOCAL_MACHINE, and the tests check status codes, values and, where it matters, the
// bytes on disk. The fixture names the files after the base set-up and replaces those names before
// the base tear-down, while the folder still exists. Text turns a value into a string or a marker,
// so that a failed read can be compared like a value. The test of unreadable stores makes a folder
// for each case and collects the answers of AskEveryCall under an ordinary user's rights.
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
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER,
                             "Software\\Maker\\Program\\Preferences",
                             0,
                             nullptr,
                             0,
                             KEY_WRITE,
                             nullptr,
                             &key,
                             &disposition),
              ERROR_SUCCESS);
    // The scratch store starts without a file, so the key has to be reported as new and not as
    // opened.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const DWORD units = 1;
    ASSERT_EQ(RegSetValueEx(key, "Units", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&units), sizeof units),
              ERROR_SUCCESS);
    // The leading blank, the quotes and the backslash are what a text store with quoted values
    // could lose or misread. The size passed is sizeof, so the closing zero counts as part of the
    // value.
    const char text[] = " Untitled \"quoted\" \\ back";
    ASSERT_EQ(RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    RegCloseKey(key);

    // The key is opened again in other letter case, so the values come through a new handle and a
    // lookup that ignores case.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\MAKER\\program\\preferences", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD value = 0, type = 0, size = sizeof value;
    ASSERT_EQ(RegQueryValueEx(key, "UNITS", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(Text(key, "name"), text) << "blanks, quotes and backslashes kept";
    // size goes in as the room there is and comes out as the room needed: 4 in, 26 out, for 25
    // characters and the zero.
    char small[4];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text) << "the size needed, with its zero";
    EXPECT_EQ(Text(key, "Missing"), "<none>");
    EXPECT_EQ(RegDeleteValue(key, "Name"), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, "Name"), "<none>");
    RegCloseKey(key);

    // Values were set only two levels further down, yet the keys on the way there have to open as
    // well.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker", 0, KEY_READ, &key), ERROR_SUCCESS)
        << "a key above one with values exists";
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Other", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The variable still held the handle closed above, so this shows that a failed open sets it to
    // null.
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, TheProgramWideStoreIsReadOnly)
{
    // The value is put straight into the file, since the registry calls refuse to write under
    // HKEY_LOCAL_MACHINE.
    ASSERT_TRUE(WriteRegistryFileValue(
        dir.File("machine.reg"), "SOFTWARE\\Maker\\1.0", "Dictionaries Location", "/usr/share/"));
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
    // A refused write must not be diverted into the user's store either.
    EXPECT_FALSE(dir.Exists("user.reg")) << "nothing written for the user";
}

TEST_F(RegistryTest, AMissingStoreIsEmptyAndAClosedHandleRefused)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "A", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // key keeps its old value after the close, so the second close and the query below test that a
    // stale handle is recognised.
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
    // From here the figures set by the test take the place of the machine's.
    MEMORYSTATUS figures{};
    figures.dwTotalPhys = 1000;
    figures.dwAvailPhys = 10;
    wintest::SetMemoryStatus(&figures);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwAvailPhys, 10u);
    MEMORYSTATUSEX whole{};
    // 16 and 5 times 2^30 bytes are both above 4294967295, the largest number a 32-bit field
    // holds, so the older call has to answer 0xFFFFFFFF for both, while the 64-bit call gives the
    // exact figure.
    whole.ullTotalPhys = 16ull << 30;
    whole.ullAvailPhys = 5ull << 30;
    wintest::SetMemoryStatusEx(&whole);
    MEMORYSTATUSEX read{};
    ASSERT_TRUE(GlobalMemoryStatusEx(&read));
    EXPECT_EQ(read.ullTotalPhys, 16ull << 30);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwTotalPhys, 0xFFFFFFFFu) << "capped at 32 bits";
    EXPECT_EQ(status.dwAvailPhys, 0xFFFFFFFFu);
    // The figures are kept outside the fixture, so the test gives them up itself before others
    // run.
    wintest::SetMemoryStatus(nullptr);
}

// What the calls on the per-user root answer, one each.
struct Answers {
    // Status codes of the five registry calls, followed by the success of the direct write to the
    // file.
    LONG create, set, remove, open, query;
    bool fileValue;
};

// Makes the calls one after another and keeps going when one fails. Nothing is asserted here: the
// answers travel back through AsOrdinaryUser, and the test checks them afterwards. The store is
// the one last named with SetRegistryFiles.
Answers AskEveryCall()
{
    Answers a{};
    HKEY key = nullptr;
    a.create =
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Maker\\New", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    const DWORD units = 7;
    // The set, delete and query calls use the root itself, because no key can be expected from a
    // create that fails.
    a.set =
        RegSetValueEx(HKEY_CURRENT_USER, "Units", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&units), sizeof units);
    a.remove = RegDeleteValue(HKEY_CURRENT_USER, "Units");
    a.open = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker", 0, KEY_READ, &key);
    DWORD size = 0;
    a.query = RegQueryValueEx(HKEY_CURRENT_USER, "Units", nullptr, nullptr, nullptr, &size);
    a.fileValue = WriteRegistryFileValue(UserRegistryFile(), "Software\\Maker", "Name", "x");
    return a;
}

// A valid store with one key and one value, compared later character for character to show that
// nothing rewrote it.
constexpr const char* kStore = "Windows Registry Editor Version 5.00\n\n[Software\\Maker]\n\"Units\"=dword:00000001\n";

TEST_F(RegistryTest, AStoreThatIsThereButCannotBeReadIsNeverReplaced)
{
    // In each case something named user.reg exists but cannot be read as a file. Missing rights
    // have to answer ERROR_ACCESS_DENIED, while a folder or an endless link answers
    // ERROR_REGISTRY_IO_FAILED. Taking such a store for an empty one would let the next write wipe
    // out the settings.
    struct Case {
        const char* name;
        std::function<void(const ScratchDir&)> arrange;
        LONG answer;
    } cases[] = {
        {"no right to read it",
         [](const ScratchDir& d) {
             // The text is written before the rights are taken away. Root could read the file even
             // with mode 0, which is why the calls run as an ordinary user.
             d.Write("user.reg", kStore);
             ::chmod(d.File("user.reg").c_str(), 0);
         },
         ERROR_ACCESS_DENIED},
        {"a folder in its place",
         [](const ScratchDir& d) { d.Write("user.reg/inside", kStore); },
         ERROR_REGISTRY_IO_FAILED},
        {"a link that points to itself",
         [](const ScratchDir& d) { ASSERT_EQ(::symlink("user.reg", d.File("user.reg").c_str()), 0); },
         ERROR_REGISTRY_IO_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the listing below shows what this case left behind
        // and nothing else.
        ScratchDir store;
        ::chmod(store.Path().c_str(), 0777);  // an ordinary user could replace the file
        c.arrange(store);
        SetRegistryFiles(store.File("user.reg"), store.File("machine.reg"));
        const Answers a = AsOrdinaryUser<Answers>(AskEveryCall);
        EXPECT_EQ(a.create, c.answer);
        EXPECT_EQ(a.set, c.answer);
        EXPECT_EQ(a.remove, c.answer);
        EXPECT_EQ(a.open, c.answer);
        EXPECT_EQ(a.query, c.answer);
        EXPECT_FALSE(a.fileValue);
        EXPECT_EQ(store.List(), std::vector<std::string>{"user.reg"}) << "no temporary file";
        std::error_code ec;
        // The link is tested first because is_directory follows links and would answer false for
        // one that leads to itself. The error code keeps that loop from throwing.
        if (std::filesystem::is_symlink(store.File("user.reg"), ec)) {
            EXPECT_EQ(std::filesystem::read_symlink(store.File("user.reg"), ec), "user.reg");
        } else if (std::filesystem::is_directory(store.File("user.reg"), ec)) {
            EXPECT_EQ(store.Read("user.reg/inside"), kStore);
        } else {
            EXPECT_EQ(store.Read("user.reg"), kStore) << "every setting kept";
        }
    }
}

TEST_F(RegistryTest, AnEmptyOrMissingStoreIsEmptyAndLinesThatAreNoValueAreSkipped)
{
    const char* const contents[] = {"", nullptr};  // an empty file, none
    for (const char* content : contents) {
        if (content) dir.Write("user.reg", content);
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(dir.Exists("user.reg"), content != nullptr) << "reading makes nothing";
        // Removing a file that is not there returns false and does not throw, so the line serves
        // both rounds.
        std::filesystem::remove(dir.File("user.reg"));
    }
    // Of these lines the key and "Units" are usable. The text before the key, the line without a
    // value and the value with unknown data are to be passed over without spoiling the rest.
    dir.Write("user.reg", "junk before a key\n[Software\\Maker]\nno value\n\"Units\"=dword:00000002\n\"Bad\"=oops\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "Units", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(value, 2u);
    EXPECT_EQ(Text(key, "Bad"), "<none>");
    const char name[] = "x";
    ASSERT_EQ(RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), sizeof name), ERROR_SUCCESS);
    RegCloseKey(key);
    // Setting one value writes the store anew from what was understood: the heading appears, the
    // junk lines are gone, and Name follows Units.
    EXPECT_EQ(dir.Read("user.reg"),
              "Windows Registry Editor Version 5.00\n\n[Software\\Maker]\n\"Units\"=dword:00000002\n\"Name\"=\"x\"\n");
}

TEST_F(RegistryTest, AWriteCutShortLeavesTheOldStoreByteForByte)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Maker", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // 200 values of 200 characters make at least 40000 bytes, above the 32768 asserted below and
    // well above the 16384 allowed later, so a new write of the store has to break off part way.
    const std::string text(200, 'v');
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(RegSetValueEx(key,
                                ("Value" + std::to_string(i)).c_str(),
                                0,
                                REG_SZ,
                                reinterpret_cast<const BYTE*>(text.c_str()),
                                DWORD(text.size() + 1)),
                  ERROR_SUCCESS);
    const std::string before = dir.Read("user.reg");
    ASSERT_GT(before.size(), 32u * 1024);
    LONG set = 0, create = 0;
    {
        // The limit lasts for this block. The two answers are kept in variables outside it and
        // checked once files may grow again.
        FileSizeLimit limit(16 * 1024);
        // The new value is shorter, but the other 199 still need 39800 bytes, so writing the whole
        // store cannot succeed.
        set = RegSetValueEx(key, "Value0", 0, REG_SZ, reinterpret_cast<const BYTE*>("new"), 4);
        HKEY other = nullptr;
        create =
            RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Other", 0, nullptr, 0, KEY_WRITE, nullptr, &other, nullptr);
    }
    RegCloseKey(key);
    EXPECT_EQ(set, ERROR_WRITE_FAULT);
    EXPECT_EQ(create, ERROR_WRITE_FAULT);
    // Comparing with the earlier bytes shows that neither failed call touched the old file.
    EXPECT_EQ(dir.Read("user.reg"), before);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"user.reg"}) << "no temporary file";
}

}  // namespace
