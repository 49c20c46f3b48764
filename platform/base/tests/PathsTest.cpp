// Tests of the one place where the programs' Windows paths meet this machine.
#include "platform/base/Paths.h"

#include <gtest/gtest.h>

#include "platform/testing/ScratchDir.h"

namespace {

// Checks how Windows-style paths turn into local ones, how path strings are taken apart, and how
// the program's arguments are read back. The fixture sets fixed folders for the tests that only
// compare strings, while the on-disk test works in a scratch directory, where names are matched
// against real files. Path settings and the command line are shared by the whole process, so the
// fixture puts back the settings it found and the command line tests end with an empty one.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the test folders are set; the other way round TearDown would put back the
        // test's own folders.
        saved = GetPathSettings();
        SetPathSettings(PathSettings{.runFolder = "/run/kontaro",
                                     .tempFolder = "/tmp/desk",
                                     .driveFolders = {{'A', "/media/floppy"}, {'n', "/mnt/share/"}}});
    }
    void TearDown() override { SetPathSettings(saved); }
    PathSettings saved;
};

// A prefix counts only as a whole folder name: c:\temp\x goes to the temp folder, but c:\temporary
// goes under drives/c. A drive without a folder of its own lands in drives/ plus its lower-case
// letter. Steps of ".." stop at the folder the root maps to, so a:\..\..\x is still
// /media/floppy/x.
TEST_F(PathsTest, MappingTable)
{
    const struct {
        const char* windows;
        const char* local;
    } cases[] = {
        {"c:\\temp", "/tmp/desk"},
        {"C:\\TEMP\\", "/tmp/desk"},
        {"c:\\temp\\kontaro\\x.db", "/tmp/desk/kontaro/x.db"},
        {"c:\\temporary", "/run/kontaro/drives/c/temporary"},
        {"C:\\PROGRAM\\", "/run/kontaro"},
        {"c:\\program\\data\\sistem\\", "/run/kontaro/data/sistem"},
        {"C:\\PROGRAM\\DATA\\PARTNER12\\GODINA2024", "/run/kontaro/DATA/PARTNER12/GODINA2024"},
        {"C:\\PROGRAMS\\x", "/run/kontaro/drives/c/PROGRAMS/x"},
        {"A:", "/media/floppy"},
        {"a:\\roba.db", "/media/floppy/roba.db"},
        {"N:/kontaro/data", "/mnt/share/kontaro/data"},
        {"D:\\slike\\a.bmp", "/run/kontaro/drives/d/slike/a.bmp"},
        {"\\data\\x", "/run/kontaro/drives/c/data/x"},
        {"\\\\server\\share\\f.txt", "/run/kontaro/unc/server/share/f.txt"},
        {"lokal\\OPEN.DB", "/run/kontaro/lokal/OPEN.DB"},
        {"putPrograma", "/run/kontaro/putPrograma"},
        {".\\a\\.\\b", "/run/kontaro/a/b"},
        {"C:\\PROGRAM\\..\\..\\etc\\passwd", "/run/kontaro/etc/passwd"},
        {"a:\\..\\..\\x", "/media/floppy/x"},
        {"/home/user/doc.nbk", "/home/user/doc.nbk"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the one EXPECT_EQ.
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(MapPath(c.windows), c.local);
    }
}

TEST_F(PathsTest, DefaultsComeFromTheRunFolder)
{
    ResetPathSettings();
    SetPathSettings(PathSettings{.runFolder = "/r", .tempFolder = {}, .driveFolders = {}});
    EXPECT_EQ(DriveFolder('q'), "/r/drives/q");
    EXPECT_EQ(WindowsDirectory(), "/r");
    EXPECT_EQ(ProfilePath("RITMEX.INI"), "/r/RITMEX.INI");
    // A bare name is placed in the Windows directory, but a name with a path is mapped like any
    // other.
    EXPECT_EQ(ProfilePath("C:\\PROGRAM\\Vora.ini"), "/r/Vora.ini");
    EXPECT_FALSE(TempFolder().empty());
}

TEST(PathsOnDisk, NamesAreFoundInAnotherCase)
{
    ScratchDir dir;
    dir.UseAsRunFolder();
    // The mixed case is deliberate: the lookups below spell these names differently, so an exact
    // match would not find them.
    dir.Write("Data/Sistem/sistem.DB", "x");
    dir.Write("ritmex.dat", "y");
    EXPECT_EQ(MapPath("C:\\PROGRAM\\DATA\\SISTEM\\SISTEM.db"), dir.File("Data/Sistem/sistem.DB"));
    EXPECT_EQ(MapPath("RITMEX.DAT"), dir.File("ritmex.dat"));
    EXPECT_EQ(MapPath("data\\sistem\\novi.db"), dir.File("Data/Sistem/novi.db"));  // new names keep their spelling
    // Matching goes folder by folder: DATA is found as Data, NOVA does not exist, so it and what
    // follows keep the caller's spelling.
    EXPECT_EQ(MapPath("DATA\\NOVA\\X.DB"), dir.File("Data/NOVA/X.DB"));
    EXPECT_TRUE(FileExists("C:\\PROGRAM\\data\\SISTEM\\Sistem.db"));
    EXPECT_FALSE(FileExists("C:\\PROGRAM\\DATA"));  // a folder is not a file
    EXPECT_TRUE(DirectoryExists("C:\\PROGRAM\\DATA\\"));
    EXPECT_FALSE(DirectoryExists("ritmex.dat"));
    EXPECT_TRUE(FileExists(dir.File("ritmex.dat")));  // local paths work unchanged

    EXPECT_TRUE(ForceDirectories("C:\\PROGRAM\\lokal\\a\\b"));
    EXPECT_TRUE(dir.Exists("lokal/a/b"));
    EXPECT_TRUE(ForceDirectories("c:\\temp\\x"));
    EXPECT_TRUE(dir.Exists("temp/x"));
    // No folder is set for drive A here, so its root is the default under the run folder, and it
    // is created on demand.
    EXPECT_TRUE(ForceDirectories("A:\\"));
    EXPECT_TRUE(dir.Exists("drives/a"));
    EXPECT_FALSE(CreateDir("lokal"));  // exists already
    EXPECT_TRUE(CreateDir("global"));

    EXPECT_TRUE(RenameFile("RITMEX.DAT", "ritmex.bak"));
    // The target differs from sistem.DB only in case and still counts as existing.
    EXPECT_FALSE(RenameFile("ritmex.bak", "data\\sistem\\sistem.db"));  // never over an existing file
    EXPECT_TRUE(DeleteFile("RITMEX.BAK"));
    EXPECT_FALSE(DeleteFile("ritmex.bak"));
    EXPECT_FALSE(DeleteFile("global"));  // folders are not files
}

TEST(NameParts, Table)
{
    const struct {
        const char* path;
        const char* filePath;
        const char* fileDir;
        const char* fileName;
        const char* ext;
    } cases[] = {
        {"C:\\PROGRAM\\kontaro.exe", "C:\\PROGRAM\\", "C:\\PROGRAM", "kontaro.exe", ".exe"},
        {"C:\\x.ini", "C:\\", "C:\\", "x.ini", ".ini"},
        {"A:roba.db", "A:", "A:", "roba.db", ".db"},
        {"data\\sistem\\", "data\\sistem\\", "data\\sistem", "", ""},
        {"/home/u/a.b/c", "/home/u/a.b/", "/home/u/a.b", "c", ""},
        {"RITMEX.INI", "", "", "RITMEX.INI", ".INI"},
        {"arhiva.tar.gz", "", "", "arhiva.tar.gz", ".gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath);
        EXPECT_EQ(ExtractFileDir(c.path), c.fileDir);
        EXPECT_EQ(ExtractFileName(c.path), c.fileName);
        EXPECT_EQ(ExtractFileExt(c.path), c.ext);
    }
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\doc.nbk", ".bak"), "C:\\a.b\\doc.bak");
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\doc", ".bak"), "C:\\a.b\\doc.bak");
    EXPECT_EQ(ChangeFileExt("doc.nbk", ""), "doc");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\PROGRAM"), "C:\\PROGRAM\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\PROGRAM\\"), "C:\\PROGRAM\\");
    // The delimiter added follows the path's own style; a name without any delimiter gets a
    // backslash.
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/x"), "/tmp/x/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("data"), "data\\");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("data\\"), "data");
}

TEST(CommandLine, ParamStrSeesTheProgramDirectory)
{
    const char* argv[] = {"/work/build/kontaro/kontaro", "POPRAVAK", "lozinka"};
    InitCommandLine(3, argv);
    // The program's name is not counted: three entries in argv give two parameters.
    EXPECT_EQ(ParamCount(), 2);
    EXPECT_EQ(ParamStr(0), "C:\\PROGRAM\\kontaro");
    EXPECT_EQ(ExtractFilePath(ParamStr(0)), ProgramDirectory());
    EXPECT_EQ(ParamStr(1), "POPRAVAK");
    EXPECT_EQ(ParamStr(3), "");
    EXPECT_EQ(ParamStr(-1), "");
    InitCommandLine(0, nullptr);
    EXPECT_EQ(ParamCount(), 0);
}

TEST(CommandLine, AConcealedArgumentIsBlankedInTheProcessButParamStrKeepsIt)
{
    // Writable arrays rather than pointers to literals, because concealing overwrites the
    // characters in place.
    char program[] = "kontaro", user[] = "1", password[] = "lozinka";
    char* argv[] = {program, user, password};
    InitProcessCommandLine(3, argv);
    ConcealParamStr(2);
    // sizeof includes the terminator, so all eight bytes are compared and not just the text up to
    // the first zero.
    EXPECT_EQ(std::string(password, sizeof password), std::string(sizeof password, '\0'));
    EXPECT_STREQ(user, "1") << "only the argument named";
    EXPECT_EQ(ParamStr(2), "lozinka");
    // Out-of-range indexes are ignored, and so is 0, the program's own name; 3 is the first index
    // past the end.
    for (int index : {-1, 0, 3, 7}) ConcealParamStr(index);  // nothing there to blank
    EXPECT_STREQ(program, "kontaro");

    const char* constant[] = {"kontaro", "1", "lozinka"};
    InitCommandLine(3, constant);
    // Writing into a string literal is undefined behaviour, so arguments given through
    // InitCommandLine must stay untouched.
    ConcealParamStr(2);  // constant strings are left alone
    EXPECT_EQ(ParamStr(2), "lozinka");
    InitCommandLine(0, nullptr);
}

}  // namespace
