// Tests of settings files with Windows private-profile semantics.
#include "platform/base/IniFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/testing/Restricted.h"
#include "platform/testing/ScratchDir.h"

namespace {

// Exercises IniFile on real files in a scratch folder of the test's own. The usual pattern is to
// write raw bytes, act through an IniFile object and compare the raw bytes afterwards, because
// lines that a change doesn't concern must survive exactly. There is no save step: a write is
// expected on disk as soon as the call returns. Later tests cover refused names, failed writes and
// file permissions, where the old content has to remain.
class IniFileTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so files don't carry over from one to
    // the next.
    ScratchDir dir;
    // Gives a name inside the scratch folder; the file needn't exist yet.
    std::string Path(const char* name = "Vora.ini") const { return dir.File(name); }
};

// A file as other editors leave it: CRLF, a line before any section, comments,
// spaces around '=', duplicate sections and keys, junk and empty values.
const std::string kOdd = "orphan=before any section\r\n"
                         "; comment at the top\r\n"
                         "\r\n"
                         "[SysDude]\r\n"
                         "  Medij = A:  \r\n"
                         "ImaVrijeme=1\r\n"
                         "imavrijeme=0\r\n"
                         "this line is junk\r\n"
                         "=no key\r\n"
                         "Naziv1=\r\n"
                         "Naziv2=\"  Dućan Žaba  \"\r\n"
                         "BrojKase=12abc\r\n"
                         "Redova= 0x10 \r\n"
                         "Big=99999999999\r\n"
                         "# hash comment\r\n"
                         "[sysdude]\r\n"
                         "Medij=B:\r\n"
                         "Extra=hidden\r\n"
                         "[Other]\r\n"
                         "Key=v\r\n";

TEST_F(IniFileTest, ReadsWindowsStyleValuesFromAnOddFile)
{
    dir.Write("Vora.ini", kOdd);
    const IniFile ini(Path());
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } strings[] = {
        {"SysDude", "Medij", "A:"},               // trimmed; first duplicate section wins
        {"SYSDUDE", "MEDIJ", "A:"},               // names without regard to case
        {"SysDude", "ImaVrijeme", "1"},           // first duplicate key wins
        {"SysDude", "Naziv1", ""},                // empty value is a value
        {"SysDude", "Naziv2", "  Dućan Žaba  "},  // quotes keep the blanks
        {"SysDude", "Extra", "default"},          // in the second, hidden section
        {"SysDude", "this line is junk", "default"},
        {"SysDude", "orphan", "default"},  // lines before any section belong to none
        {"Other", "key", "v"},
        {"Missing", "Key", "default"},
    };
    for (const auto& c : strings) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // The fallback "default" differs from an empty text, so Naziv1 proves that an empty value
        // is returned as found and not taken for a missing key.
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected);
    }
    EXPECT_EQ(ini.ReadInteger("SysDude", "BrojKase", 1), 1);  // malformed: the default
    EXPECT_EQ(ini.ReadInteger("SysDude", "Redova", 0), 16);   // hexadecimal as the original
    EXPECT_EQ(ini.ReadInteger("SysDude", "Big", 7), 7);       // out of range
    EXPECT_EQ(ini.ReadInteger("SysDude", "Medij", 3), 3);
    // The key occurs twice, as 1 and then 0; true shows that the first is used for numbers too.
    EXPECT_TRUE(ini.ReadBool("SysDude", "ImaVrijeme", false));
    EXPECT_TRUE(ini.ReadBool("SysDude", "Naziv2", true));  // not a number: the default
    EXPECT_FALSE(ini.ReadBool("SysDude", "Naziv1", false));
    // Keys come in file order, with the spelling of their first occurrence. The repeated
    // imavrijeme, the junk line, the line without a key and the second [sysdude] add nothing to
    // the list.
    EXPECT_EQ(ini.ReadSection("SysDude"),
              (std::vector<std::string>{"Medij", "ImaVrijeme", "Naziv1", "Naziv2", "BrojKase", "Redova", "Big"}));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"SysDude", "Other"}));
    EXPECT_TRUE(ini.ValueExists("sysdude", "naziv1"));
    // Extra stands only in the second section of that name, which lookups don't reach.
    EXPECT_FALSE(ini.ValueExists("sysdude", "Extra"));
}

TEST_F(IniFileTest, RewriteKeepsEveryOtherLineVerbatim)
{
    dir.Write("Vora.ini", kOdd);
    IniFile ini(Path());
    ini.WriteString("sysdude", "MEDIJ", "C:\\kase");  // replaces the first, keeps its spelling
    ini.WriteInteger("SysDude", "NovaTraka", 0);      // added at the end of the first section
    ini.WriteBool("Novi", "Da", true);                // a new section at the end
    std::string expected = kOdd;
    // The replaced text is 14 characters long, blanks included; its CRLF stays. The Medij of the
    // second section isn't touched.
    expected.replace(expected.find("  Medij = A:  "), 14, "Medij=C:\\kase");
    // The comment line with its CRLF has 16 characters, so the new key is expected right after it,
    // just before the [sysdude] header. Put any later, it would land in the hidden section and
    // couldn't be read back.
    expected.replace(expected.find("# hash comment\r\n") + 16, 0, "NovaTraka=0\r\n");
    // A new section is set off by an empty line and takes over the CRLF endings of the file.
    expected += "\r\n[Novi]\r\nDa=1\r\n";
    EXPECT_EQ(dir.Read("Vora.ini"), expected);
    EXPECT_EQ(ini.ReadString("SysDude", "Medij", ""), "C:\\kase");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Vora.ini"});  // no temporary left behind
}

TEST_F(IniFileTest, CreatesTheFileOnFirstWriteOnly)
{
    IniFile ini(Path("RITMEX.INI"));
    EXPECT_EQ(ini.ReadInteger("Config", "Grid", 1), 1);
    EXPECT_FALSE(dir.Exists("RITMEX.INI"));
    // Removing something from a file that doesn't exist must not create it either.
    ini.DeleteKey("Config", "Grid");
    ini.EraseSection("Config");
    EXPECT_FALSE(dir.Exists("RITMEX.INI"));
    ini.WriteInteger("Config", "Grid", 1);
    ini.WriteInteger("Config", "Thick", 0);
    ini.WriteInteger("Config", "Mono", -3);
    // A file started from nothing gets plain LF endings and no empty line before its first
    // section.
    EXPECT_EQ(dir.Read("RITMEX.INI"), "[Config]\nGrid=1\nThick=0\nMono=-3\n");
    EXPECT_EQ(IniFile(Path("RITMEX.INI")).ReadInteger("config", "mono", 0), -3);  // a second object sees it
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    // [A] and [a] are the same name, as are x and X, so both kinds of duplicate are present.
    dir.Write("a.ini", "[A]\nx=1\nX=2\ny=3\n; note\n[B]\nz=4\n[a]\nw=5\n");
    IniFile ini(Path("a.ini"));
    ini.DeleteKey("a", "x");  // both spellings of the key in the first section
    EXPECT_EQ(dir.Read("a.ini"), "[A]\ny=3\n; note\n[B]\nz=4\n[a]\nw=5\n");
    // If just the first section went, the second [a] would become the one that is read, and its
    // w=5 would suddenly appear.
    ini.EraseSection("A");  // every section of that name
    EXPECT_EQ(dir.Read("a.ini"), "[B]\nz=4\n");
    EXPECT_FALSE(ini.SectionExists("a"));
}

TEST_F(IniFileTest, LastLineWithoutLineEndAndBomAreKept)
{
    // The three bytes before [S] are the UTF-8 byte order mark. They must not count as part of the
    // header, or section S wouldn't be found.
    dir.Write("b.ini", "\xEF\xBB\xBF[S]\nk=1");
    IniFile ini(Path("b.ini"));
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
    ini.WriteString("S", "n", "ž");
    // The old last line had no line end, so one has to be added before the new key; otherwise the
    // two would run together as k=1n=ž.
    EXPECT_EQ(dir.Read("b.ini"), "\xEF\xBB\xBF[S]\nk=1\nn=ž\n");
}

TEST_F(IniFileTest, FileFromElsewhereIn1250IsReadAndWrittenBackAsUtf8)
{
    // The text is split after the hexadecimal escapes because an escape takes in all hex digits
    // that follow, and the next letter, a, is one.
    dir.Write("c.ini",
              "[SysDude]\r\nNaziv1=Du\xE6"
              "an \x8E"
              "aba\r\n");
    IniFile ini(Path("c.ini"));
    EXPECT_EQ(ini.ReadString("SysDude", "Naziv1", ""), "Dućan Žaba");
    ini.WriteString("SysDude", "Naziv2", "Čakovec");
    // The old value is converted together with the new one. Leaving its bytes alone would mix two
    // encodings in one file.
    EXPECT_EQ(dir.Read("c.ini"), "[SysDude]\r\nNaziv1=Dućan Žaba\r\nNaziv2=Čakovec\r\n");
}

TEST_F(IniFileTest, JunkNeverCrashes)
{
    std::string junk;
    // 7919 is odd, so the product runs through all 256 byte values before it repeats, 16 times
    // over the 4096 bytes. The junk is thus the same on every run and includes zero bytes and line
    // ends.
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    junk += "\n[[]]\n[\n]\n==\n[S]x=1\n";
    dir.Write("j.ini", junk);
    IniFile ini(Path("j.ini"));
    // In "[S]x=1" the text after the bracket isn't taken as a key.
    EXPECT_EQ(ini.ReadString("S", "x", "d"), "d");
    ini.WriteString("S", "x", "2");
    EXPECT_EQ(ini.ReadString("S", "x", "d"), "2");
}

TEST_F(IniFileTest, NamesAndValuesThatCannotBeStoredAreRefused)
{
    dir.Write("d.ini", "[S]\nk=1\n");
    IniFile ini(Path("d.ini"));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"S", "k", "one\ntwo=2"},
        {"S", "k", "x\r"},
        {"S", "a=b", "1"},
        {"S", "[T]", "1"},
        {"S", ";c", "1"},
        {"S", "", "1"},
        {"S]", "k", "1"},
        {"", "k", "1"},
        {"S\n[T", "k", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + c.value);
        EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EConvertError);
    }
    // The refusal comes before the file is touched.
    EXPECT_EQ(dir.Read("d.ini"), "[S]\nk=1\n");
}

TEST_F(IniFileTest, FailedWriteRaisesAndKeepsTheOldFile)
{
    // Naming a path in a missing folder is no error by itself; the write is what fails.
    IniFile missingFolder(dir.File("no/such/folder/x.ini"));
    EXPECT_THROW(missingFolder.WriteString("S", "k", "v"), EInOutError);

    dir.Write("ro/e.ini", "[S]\nk=1\n");
    ::chmod(dir.File("ro").c_str(), 0500);
    // The folder's mode 0500 forbids creating or renaming files in it, so a write that needs
    // either must fail and leave the old file whole.
    IniFile readOnly(dir.File("ro/e.ini"));
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_THROW(readOnly.WriteString("S", "k", "2"), EInOutError);
        EXPECT_EQ(dir.Read("ro/e.ini"), "[S]\nk=1\n");
    }
    ::chmod(dir.File("ro").c_str(), 0700);
}

TEST_F(IniFileTest, RewriteKeepsTheFileMode)
{
    dir.Write("m.ini", "[S]\n");
    ::chmod(dir.File("m.ini").c_str(), 0640);
    // A rewrite that puts a new file in place of the old would get default permissions unless the
    // mode is copied.
    IniFile(Path("m.ini")).WriteString("S", "k", "v");
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("m.ini").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(IniFileTest, AFileThatIsThereButCannotBeReadIsNeverReplaced)
{
    const std::string settings = "[S]\nk=1\nother=2\n";
    dir.Write("u.ini", settings);
    ::chmod(dir.Path().c_str(), 0777);  // an ordinary user could replace the file
    ::chmod(dir.File("u.ini").c_str(), 0);
    // The callback just records what happened; the checks follow once AsOrdinaryUser has returned.
    struct Outcome {
        bool readDefault, writeRefused;
    };
    const Outcome outcome = AsOrdinaryUser<Outcome>([&] {
        IniFile ini(Path("u.ini"));
        Outcome o{ini.ReadString("S", "k", "none") == "none", false};
        try {
            ini.WriteString("S", "k", "2");
        } catch (const EInOutError&) {
            o.writeRefused = true;
        }
        return o;
    });
    EXPECT_TRUE(outcome.readDefault) << "an unreadable file reads as empty";
    EXPECT_TRUE(outcome.writeRefused);
    // Reading treats the file as empty, but writing mustn't: saving from that empty view would
    // leave k=2 alone and lose other=2.
    EXPECT_EQ(dir.Read("u.ini"), settings) << "every setting kept";
    EXPECT_EQ(dir.List(), std::vector<std::string>{"u.ini"});
}

}  // namespace
