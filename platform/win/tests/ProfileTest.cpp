// The private-profile calls round trip through a settings file.

#include "platform/win/tests/WinFixture.h"

#include "platform/testing/ScratchDir.h"

#include <cstring>

namespace {

class ProfileTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        dir.UseAsRunFolder();  // a bare file name lies in the Windows directory, here
    }
    ScratchDir dir;
};

TEST_F(ProfileTest, WrittenValuesReadBack)
{
    ASSERT_TRUE(WritePrivateProfileString("Config", "Grid", "0", "RITMEX.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Config", "Thick", "1", "RITMEX.INI"));
    EXPECT_TRUE(dir.Exists("RITMEX.INI"));
    EXPECT_EQ(GetPrivateProfileInt("Config", "Grid", 1, "RITMEX.INI"), 0u);
    EXPECT_EQ(GetPrivateProfileInt("config", "THICK", 0, "ritmex.ini"), 1u) << "names ignore case";
    EXPECT_EQ(GetPrivateProfileInt("Config", "Mono", 7, "RITMEX.INI"), 7u) << "missing key: the default";
    char buffer[64];
    // The returned length leaves out the terminating null, so "0" counts as 1.
    EXPECT_EQ(GetPrivateProfileString("Config", "Grid", "x", buffer, sizeof buffer, "RITMEX.INI"), 1u);
    EXPECT_STREQ(buffer, "0");
    // "dflt  " has six characters; without its two trailing blanks four are copied and counted.
    EXPECT_EQ(GetPrivateProfileString("Other", "Grid", "dflt  ", buffer, sizeof buffer, "RITMEX.INI"), 4u);
    EXPECT_STREQ(buffer, "dflt") << "the default loses trailing blanks";
}

TEST_F(ProfileTest, IntegersAsWindowsReadThem)
{
    dir.Write("RITMEX.INI", "[Config]\nGrid=junk\nThick=12abc\nMono=-3\nBackground=\n");
    struct Case {
        const char* key;
        UINT value;
    };
    // Digits are read up to the first other character, so 12abc gives 12 and junk gives 0. A key
    // with an empty value still exists and reads as 0; only the missing key yields the default 5.
    // The negative value comes back wrapped into a UINT.
    const Case cases[] = {{"Grid", 0}, {"Thick", 12}, {"Mono", UINT(-3)}, {"Background", 0}, {"Missing", 5}};
    for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("Config", c.key, 5, "RITMEX.INI"), c.value) << c.key;
}

TEST_F(ProfileTest, ListsAndDeletions)
{
    WritePrivateProfileString("A", "one", "1", "T.INI");
    WritePrivateProfileString("A", "two", "2", "T.INI");
    WritePrivateProfileString("B", "x", "y", "T.INI");
    char buffer[64];
    // A null key lists the section's key names, each ended by a null, with one more null closing
    // the list. The count of 8 is "one" and "two" with their nulls; the comparison takes 9 bytes
    // to cover the closing one.
    const DWORD n = GetPrivateProfileString("A", nullptr, "", buffer, sizeof buffer, "T.INI");
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(std::memcmp(buffer, "one\0two\0\0", 9), 0);
    // A null section lists the section names in the same form.
    GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "T.INI");
    EXPECT_EQ(std::memcmp(buffer, "A\0B\0\0", 5), 0);
    // A null value deletes the key, and a null key, as for B below, deletes the whole section. The
    // defaults coming back show that they are gone.
    EXPECT_TRUE(WritePrivateProfileString("A", "one", nullptr, "T.INI"));
    EXPECT_EQ(GetPrivateProfileInt("A", "one", 9, "T.INI"), 9u);
    EXPECT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, "T.INI"));
    EXPECT_EQ(GetPrivateProfileString("B", "x", "gone", buffer, sizeof buffer, "T.INI"), 4u);
    // A value cut to the buffer.
    WritePrivateProfileString("A", "long", "abcdefghij", "T.INI");
    char small[5];
    // Five bytes hold four characters and the null, so a cut value returns the buffer size less
    // one.
    EXPECT_EQ(GetPrivateProfileString("A", "long", "", small, sizeof small, "T.INI"), 4u);
    EXPECT_STREQ(small, "abcd");
}

}  // namespace
