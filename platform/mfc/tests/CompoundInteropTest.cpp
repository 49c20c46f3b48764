// Our compound files against independent implementations: Debian's olefile
// reads what we write, and libgsf's gsf tool writes files that we read.

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/tests/CompoundTestTree.h"

#include "platform/testing/ScratchDir.h"
#include "platform/testing/SourceTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

const char* const debianPython = "/usr/bin/python3";
const char* const gsfTool = "/usr/bin/gsf";


int Shell(const std::string& command)
{
    // The redirection goes after the whole command, so a caller that ends in "> /dev/null"
    // silences both streams. The result is the raw status from system(), and callers compare it
    // with 0, which means that the command ran and exited with success.
    return std::system((command + " 2>&1").c_str());
}

// Keeps spaces and shell signs in a path literal. The text itself must hold no single quote, since
// nothing is escaped here.
std::string Quote(const std::string& s)
{
    return "'" + s + "'";
}

// Every stream of a tree by its path ("a/b/c").
void Collect(const CompoundStorage& storage, const std::string& prefix, std::map<std::string, std::string>& out)
{
    // Only streams make an entry. A storage shows up just as a prefix of the streams below it, so
    // an empty storage leaves no trace in the map.
    for (const auto& [key, element] : storage.GetChildren()) {
        std::string path = prefix.empty() ? element->Name() : prefix + "/" + element->Name();
        if (element->Type() == CompoundType::Stream)
            out[path] = static_cast<const CompoundStream&>(*element).Data();
        else
            Collect(static_cast<const CompoundStorage&>(*element), path, out);
    }
}

// Runs the dump script on the file and rebuilds its result as the same kind of map that Collect
// makes, so the two can be compared. Each listing line holds a number, a size and a path, parted
// by tabs; the stream's bytes are in the file named after the number.
std::map<std::string, std::string> ReadWithOlefile(const ScratchDir& dir, const std::string& file)
{
    std::string script = SourceTreeFile("platform/mfc/tests/olefile_dump.py");
    dir.MakeDir("dump");
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has one to return.
    EXPECT_EQ(
        Shell(std::string(debianPython) + " " + Quote(script) + " " + Quote(file) + " " + Quote(dir.File("dump"))), 0);
    std::map<std::string, std::string> streams;
    std::istringstream listing(dir.Read("dump/listing.txt"));
    std::string line;
    while (std::getline(listing, line)) {
        std::istringstream fields(line);
        std::string n, size, path;
        std::getline(fields, n, '\t');
        std::getline(fields, size, '\t');
        // The path comes last and is read to the end of the line, so a tab inside a name would not
        // cut it.
        std::getline(fields, path);
        streams[path] = dir.Read("dump/" + n + ".bin");
        EXPECT_EQ(std::to_string(streams[path].size()), size) << path;
    }
    return streams;
}

class Interop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so a machine without the tools
        // reports a skip and not a failure.
        if (access(debianPython, X_OK) != 0 || access(gsfTool, X_OK) != 0)
            GTEST_SKIP() << "python3-olefile or libgsf-bin is not installed";
    }
};

TEST_F(Interop, OlefileReadsOurFilesByteForByte)
{
    ScratchDir dir;
    CompoundFile file;
    FillSampleTree(file.Root());
    file.Save(dir.File("ours.nbk"));
    std::map<std::string, std::string> expected;
    Collect(file.Root(), "", expected);
    std::map<std::string, std::string> got = ReadWithOlefile(dir, dir.File("ours.nbk"));
    // Equal counts, together with every expected path being found below, prove that there are no
    // extra streams either.
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [path, data] : expected) {
        ASSERT_TRUE(got.count(path)) << path;
        EXPECT_TRUE(got[path] == data) << path;
    }
}

TEST_F(Interop, OlefileReadsALargeFileWithDifatSectors)
{
    ScratchDir dir;
    CompoundFile file;
    // With 512-byte sectors, 9 MiB takes 18432 sectors and so 144 FAT sectors of 128 entries. The
    // header has room for 109, and the rest must be listed in DIFAT sectors.
    file.Root().CreateStream("big").Data() = PatternBytes(9u << 20, 5);
    // Lengths run from 0 for p0 to 9269 for p299 and pass 4096 between p132 (4092) and p133
    // (4123), so small and regular streams are mixed.
    for (int i = 0; i < 300; ++i)
        file.Root().CreateStream("p" + std::to_string(i)).Data() = PatternBytes(static_cast<std::size_t>(i * 31), i);
    file.Save(dir.File("large.nbk"));
    std::map<std::string, std::string> got = ReadWithOlefile(dir, dir.File("large.nbk"));
    ASSERT_EQ(got.size(), 301u);
    EXPECT_TRUE(got["big"] == file.Root().OpenStream("big")->Data());
    EXPECT_TRUE(got["p299"] == file.Root().OpenStream("p299")->Data());
}

TEST_F(Interop, WeReadFilesWrittenByGsf)
{
    ScratchDir dir;
    std::map<std::string, std::string> files = {
        {"src/small.txt", "hello"},
        {"src/exact", PatternBytes(4096, 1)},
        {"src/below", PatternBytes(4095, 2)},
        {"src/large.bin", PatternBytes(300000, 3)},
        {"src/empty", ""},
        {"src/Pictures/one", PatternBytes(70, 4)},
        {"src/Pictures/Deep/two", PatternBytes(9000, 5)},
    };
    for (const auto& [path, data] : files) dir.Write(path, data);
    // The cd makes the names in the compound file relative to src, without the scratch path. The
    // output goes one level up, beside src.
    std::string command = std::string("cd ") + Quote(dir.File("src")) + " && " + gsfTool + " createole ../made.ole";
    for (const char* name : {"small.txt", "exact", "below", "large.bin", "empty", "Pictures"})
        command += std::string(" ") + name;
    ASSERT_EQ(Shell(command + " > /dev/null"), 0);

    auto file = CompoundFile::Load(dir.File("made.ole"));
    std::map<std::string, std::string> got;
    Collect(file->Root(), "", got);
    ASSERT_EQ(got.size(), files.size());
    for (const auto& [path, data] : files) {
        // Drops the leading "src/", so "src/Pictures/one" is looked up as "Pictures/one".
        std::string inner = path.substr(4);
        ASSERT_TRUE(got.count(inner)) << inner;
        EXPECT_TRUE(got[inner] == data) << inner;
    }
    // Written again by us, the same tree comes back.
    ExpectSameTree(file->Root(), CompoundFile::FromBytes(file->ToBytes())->Root());
}

}  // namespace
