// Tests of A fresh temporary directory for one test, removed with everything in it when the object
// goes.
#include "platform/testing/ScratchDir.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/Paths.h"

namespace {

// Checks the life of a scratch directory on the real file system. Each test keeps the object in an
// inner block and looks again after the block, since removal and the return of the path settings
// happen in the destructor.
TEST(ScratchDir, IsFreshAndGoesWithEverythingInIt)
{
    std::string path;
    {
        ScratchDir dir;
        path = dir.Path();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_NE(path.find("ScratchDir.IsFreshAndGoesWithEverythingInIt"), std::string::npos);
        EXPECT_TRUE(dir.List().empty());
        // The explicit length 3 keeps the zero byte in the string, which shows that content is
        // written and read as bytes. The write also has to make "a" and "a/b".
        dir.Write("a/b/c.txt", std::string("x\0y", 3));
        EXPECT_EQ(dir.Read("a/b/c.txt"), std::string("x\0y", 3));
        EXPECT_TRUE(dir.Exists("a/b"));
        dir.MakeDir("empty");
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"a", "empty"}));
        EXPECT_THROW(dir.Read("missing"), std::runtime_error);
        ScratchDir other;
        // Two directories of the same test share a label, so only the random suffix tells them
        // apart.
        EXPECT_NE(other.Path(), path);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScratchDir, UseAsRunFolderMapsTheProgramPathsUntilItGoes)
{
    // Taken before the switch, as the mapping to compare with once the directory has gone.
    const std::string before = MapPath("C:\\PROGRAM\\x");
    {
        ScratchDir dir;
        dir.UseAsRunFolder();
        EXPECT_EQ(MapPath("C:\\PROGRAM\\x"), dir.File("x"));
        EXPECT_EQ(MapPath("c:\\temp\\t"), dir.File("temp/t"));
        EXPECT_EQ(MapPath("A:\\r.db"), dir.File("drives/a/r.db"));
        EXPECT_TRUE(dir.Exists("temp"));
    }
    EXPECT_EQ(MapPath("C:\\PROGRAM\\x"), before);
}

}  // namespace
