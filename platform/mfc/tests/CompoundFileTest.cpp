// Our compound files read back by our reader; the tree operations; damaged
// files; and the safe save.

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/OleStreamFile.h"
#include "platform/mfc/tests/CompoundTestTree.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Overwrites four bytes in the machine's byte order, which matches the format on a little-endian
// machine. The offset is not checked: offset + 4 must lie within the image.
void Put32(std::string& image, std::size_t offset, std::uint32_t value)
{
    std::memcpy(&image[offset], &value, 4);
}

TEST(CompoundFileTest, RoundTripKeepsEveryElement)
{
    CompoundFile file;
    FillSampleTree(file.Root());
    std::string image = file.ToBytes();
    // The header and each sector take 512 bytes, so a whole file is a multiple of that.
    EXPECT_EQ(image.size() % 512, 0u);
    auto back = CompoundFile::FromBytes(image);
    ExpectSameTree(file.Root(), back->Root());
    EXPECT_EQ(back->ToBytes(), image);  // writing is deterministic
}

TEST(CompoundFileTest, EmptyFileHasOnlyTheRoot)
{
    CompoundFile file;
    auto back = CompoundFile::FromBytes(file.ToBytes());
    EXPECT_TRUE(back->Root().EnumElements().empty());
}

TEST(CompoundFileTest, NamesCompareWithoutCaseAndOrderByLength)
{
    CompoundFile file;
    CompoundStorage& root = file.Root();
    root.CreateStream("Beta").Data() = "1";
    root.CreateStream("alpha").Data() = "2";
    root.CreateStream("ZZ").Data() = "3";
    ASSERT_NE(root.OpenStream("BETA"), nullptr);
    EXPECT_EQ(root.OpenStream("BETA")->Data(), "1");
    EXPECT_EQ(root.OpenStorage("Beta"), nullptr);  // it is a stream
    std::vector<std::string> names;
    for (const auto& info : root.EnumElements()) names.push_back(info.name);
    // Shorter names come first and letters decide between equal lengths, so "ZZ" stands before
    // "Beta" and "Beta" before "alpha".
    EXPECT_EQ(names, (std::vector<std::string>{"ZZ", "Beta", "alpha"}));
    // With false an existing element is an error. With true the stream is replaced, and the new
    // spelling of the name is kept along with the new data.
    EXPECT_THROW(root.CreateStream("beta", false), CFileException);
    root.CreateStream("beta", true).Data() = "new";
    EXPECT_EQ(root.OpenStream("Beta")->Data(), "new");
    EXPECT_EQ(root.OpenStream("Beta")->Name(), "beta");
}

TEST(CompoundFileTest, CreateDestroyRenameAndBadNames)
{
    CompoundFile file;
    CompoundStorage& root = file.Root();
    CompoundStorage& sub = root.CreateStorage("Sub");
    sub.CreateStream("inner").Data() = "abc";
    // Removing a storage takes its contents with it, and the name is matched without case. The
    // reference sub must not be used after this.
    EXPECT_TRUE(root.DestroyElement("sub"));
    EXPECT_FALSE(root.DestroyElement("sub"));
    EXPECT_EQ(root.OpenStorage("Sub"), nullptr);

    root.CreateStream("old").Data() = "payload";
    EXPECT_TRUE(root.RenameElement("old", "new"));
    EXPECT_EQ(root.OpenStream("new")->Data(), "payload");
    EXPECT_FALSE(root.RenameElement("old", "other"));

    // The empty name, the four characters the format forbids, and a name of 34 characters. A
    // directory entry has room for 31 and a terminator.
    for (const char* bad : {"", "a/b", "a\\b", "a:b", "a!b", "0123456789012345678901234567890123"}) {
        SCOPED_TRACE(bad);
        try {
            root.CreateStream(bad);
            ADD_FAILURE() << "accepted";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::badPath);
        }
        EXPECT_EQ(root.OpenStream(bad), nullptr);
    }
    root.CreateStream("\xC4\x8Dlanak").Data() = "hr";  // non-ASCII names survive a round trip
    auto back = CompoundFile::FromBytes(file.ToBytes());
    ASSERT_NE(back->Root().OpenStream("\xC4\x8Dlanak"), nullptr);
    EXPECT_NE(back->Root().OpenStream("\xC4\x8CLANAK"), nullptr);  // upper-case Č finds it too
}

TEST(CompoundFileTest, ManyElementsAndAFileNeedingTheDifat)
{
    CompoundFile file;
    // Sizes go through 0, 700 and so on up to 4200, so the streams include empty ones, ones in the
    // mini stream and, at 4200, ones past the 4096-byte cutoff.
    for (int i = 0; i < 600; ++i)
        file.Root().CreateStream("s" + std::to_string(i)).Data() =
            PatternBytes(static_cast<std::size_t>(i % 7 * 700), i);
    // More than 109 FAT sectors: past 109 * 128 sectors of 512 bytes (about 7 MB).
    file.Root().CreateStream("big").Data() = PatternBytes(8u << 20, 99);
    std::string image = file.ToBytes();
    // Header offset 0x2C holds the number of FAT sectors. 8 MB are 16384 sectors, and one FAT
    // sector describes 128 of them, so at least 128 are needed. The header has room for 109; the
    // others must be listed in DIFAT sectors.
    std::uint32_t fatSectors = 0;
    std::memcpy(&fatSectors, image.data() + 0x2C, 4);
    EXPECT_GT(fatSectors, 109u);
    ExpectSameTree(file.Root(), CompoundFile::FromBytes(image)->Root());
}

TEST(CompoundFileTest, ArchiveThroughAStream)
{
    CompoundFile file;
    COleStreamFile out;
    ASSERT_TRUE(out.CreateStream(file.Root(), "Contents"));
    {
        // The archive is closed and gone before the file is turned into bytes, so that nothing is
        // left in its buffer.
        CArchive ar(&out, CArchive::store);
        ar << DWORD(0xCAFE) << CString("text");
        ar.Close();
    }
    auto back = CompoundFile::FromBytes(file.ToBytes());
    COleStreamFile in;
    ASSERT_TRUE(in.OpenStream(back->Root(), "Contents", CFile::modeRead));
    EXPECT_EQ(in.GetStorage(), &back->Root());
    CArchive ar(&in, CArchive::load);
    DWORD d = 0;
    CString s;
    ar >> d >> s;
    EXPECT_EQ(d, 0xCAFEu);
    EXPECT_EQ(s, "text");
    // With an error object passed in, a missing stream is reported by the false result and the
    // cause, not by an exception.
    CFileException error;
    COleStreamFile missing;
    EXPECT_FALSE(missing.OpenStream(back->Root(), "Nope", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

// A file with one 8192-byte stream: FAT in sector 0, directory in sector 1,
// the stream in sectors 2 to 17. One with a 200-byte stream: FAT 0,
// directory 1, mini FAT 2, mini stream 3.
std::string OneBigStream()
{
    CompoundFile file;
    file.Root().CreateStream("data").Data() = PatternBytes(8192, 7);
    return file.ToBytes();
}
std::string OneSmallStream()
{
    // 200 bytes are below the cutoff and take four mini sectors of 64 bytes, numbers 0 to 3, which
    // fit in one ordinary sector.
    CompoundFile file;
    file.Root().CreateStream("data").Data() = PatternBytes(200, 8);
    return file.ToBytes();
}

// Sector n starts at 512 * (n + 1), because the header comes first. These offsets hold for the two
// small files above and change if the writer lays sectors out differently.
constexpr std::size_t fat = 512;   // sector 0
constexpr std::size_t dir = 1024;  // sector 1
// Directory entries take 128 bytes each. Entry 0 is the root, so entry 1 is the stream "data".
constexpr std::size_t entry1 = dir + 128;
constexpr std::size_t miniFat = 1536;  // sector 2 of the small file

TEST(CompoundFileTest, DamagedFilesRaiseFileErrors)
{
    struct Case {
        const char* what;
        std::function<std::string()> make;
    };
    // Each case builds a fresh valid image and damages one aspect of it. FAT entry n lies at fat +
    // 4 * n and holds the sector that follows sector n. 0xFFFFFFFE ends a chain and 0xFFFFFFFF
    // marks a free sector.
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"cut inside the header", [] { return OneBigStream().substr(0, 300); }},
        {"cut inside the stream", [] { return OneBigStream().substr(0, 4000); }},
        {"wrong signature",
         [] {
             auto s = OneBigStream();
             s[0] = 'X';
             return s;
         }},
        {"wrong sector shift",
         [] {
             auto s = OneBigStream();
             // Shift 10 would mean sectors of 1024 bytes, while a version 3 file has to use shift
             // 9, which is 512.
             s[0x1E] = 10;
             return s;
         }},
        {"FAT count beyond the file",
         [] {
             auto s = OneBigStream();
             Put32(s, 0x2C, 5000);
             return s;
         }},
        {"FAT sector past the end",
         [] {
             auto s = OneBigStream();
             // 0x4C is the first of the header's FAT sector slots; the file ends long before
             // sector 4000.
             Put32(s, 0x4C, 4000);
             return s;
         }},
        {"FAT sector named twice",
         [] {
             auto s = OneBigStream();
             // The count is raised to 2 and the second slot, at 0x50, names sector 0 again, so one
             // sector would serve as two parts of the FAT.
             Put32(s, 0x2C, 2);
             Put32(s, 0x50, 0);
             return s;
         }},
        {"chain loops on itself",
         [] {
             auto s = OneBigStream();
             Put32(s, fat + 4 * 5, 5);
             return s;
         }},
        {"chain loops back",
         [] {
             auto s = OneBigStream();
             // The stream's chain runs 2, 3 and on to 9, then returns to 3. A check against a
             // sector naming itself would not notice this longer loop.
             Put32(s, fat + 4 * 9, 3);
             return s;
         }},
        {"chain ends early",
         [] {
             auto s = OneBigStream();
             // The chain now ends after sectors 2 and 3, which hold 1024 bytes, while the
             // directory still promises 8192.
             Put32(s, fat + 4 * 3, 0xFFFFFFFE);
             return s;
         }},
        {"chain leaves the file",
         [] {
             auto s = OneBigStream();
             Put32(s, fat + 4 * 3, 100000);
             return s;
         }},
        {"chain hits a free sector",
         [] {
             auto s = OneBigStream();
             Put32(s, fat + 4 * 3, 0xFFFFFFFF);
             return s;
         }},
        {"directory chain loops",
         [] {
             auto s = OneBigStream();
             Put32(s, fat + 4 * 1, 1);
             return s;
         }},
        {"no directory",
         [] {
             auto s = OneBigStream();
             Put32(s, 0x30, 0xFFFFFFFE);
             return s;
         }},
        {"first entry not the root",
         [] {
             auto s = OneBigStream();
             // Offset 0x42 of an entry is its type. The first entry must have type 5, the root; 1
             // is an ordinary storage.
             s[dir + 0x42] = 1;
             return s;
         }},
        {"stream larger than the file",
         [] {
             auto s = OneBigStream();
             // Offset 0x78 is the stream's size, here about 2 GB in a file of less than 10 KB.
             Put32(s, entry1 + 0x78, 0x7FFFFFFF);
             return s;
         }},
        {"stream shares the directory",
         [] {
             auto s = OneBigStream();
             // Offset 0x74 is the stream's first sector. Sector 1 belongs to the directory, so two
             // chains would claim it.
             Put32(s, entry1 + 0x74, 1);
             return s;
         }},
        {"link past the directory",
         [] {
             auto s = OneBigStream();
             // Offset 0x4C of an entry is its child. A directory of one sector has entries 0 to 3,
             // so 50 is out of range.
             Put32(s, dir + 0x4C, 50);
             return s;
         }},
        {"sibling loop",
         [] {
             auto s = OneBigStream();
             // 0x44 and 0x48 are an entry's left and right siblings. Here the entry is its own
             // left sibling, so a walk through the tree would not end.
             Put32(s, entry1 + 0x44, 1);
             return s;
         }},
        {"link back to the root",
         [] {
             auto s = OneBigStream();
             Put32(s, entry1 + 0x48, 0);
             return s;
         }},
        {"unknown entry type",
         [] {
             auto s = OneBigStream();
             s[entry1 + 0x42] = 7;
             return s;
         }},
        {"unused entry linked",
         [] {
             auto s = OneBigStream();
             // Entry 2 just fills up the directory sector and has no type, so nothing may link to
             // it.
             Put32(s, entry1 + 0x44, 2);
             return s;
         }},
        {"bad name length",
         [] {
             auto s = OneBigStream();
             // The name length at 0x40 counts bytes, and the name field before it has 64.
             s[entry1 + 0x40] = 90;
             return s;
         }},
        {"mini chain loops",
         [] {
             auto s = OneSmallStream();
             // Mini sectors 0, 1 and 2 now form a ring, although the stream needs a fourth.
             Put32(s, miniFat + 4 * 2, 0);
             return s;
         }},
        {"mini chain leaves the mini stream",
         [] {
             auto s = OneSmallStream();
             Put32(s, miniFat, 60);
             return s;
         }},
        {"mini stream missing",
         [] {
             auto s = OneSmallStream();
             // In the root entry, the size at 0x78 is that of the mini stream. With 0 there is
             // nothing for the small stream's mini sectors to lie in.
             Put32(s, dir + 0x78, 0);
             return s;
         }},
        {"mini stream chain loops",
         [] {
             auto s = OneSmallStream();
             // Sector 3 holds the mini stream and now follows itself. The root's size is raised to
             // 1024 as well, so that a second sector is needed and the loop is met.
             Put32(s, fat + 4 * 3, 3);
             Put32(s, dir + 0x78, 1024);
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string image = c.make();
        try {
            // The name given here has to appear in the error text, so that a user can tell which
            // file is damaged.
            CompoundFile::FromBytes(image, "damaged.nbk");
            ADD_FAILURE() << "read without error";
        } catch (const CFileException& e) {
            EXPECT_TRUE(e.m_cause == CFileException::invalidFile || e.m_cause == CFileException::endOfFile);
            EXPECT_NE(std::string(e.what()).find("damaged.nbk"), std::string::npos) << e.what();
        }
    }
}

TEST(CompoundFileTest, SaveReplacesTheOldFileOnlyAfterSuccess)
{
    ScratchDir dir;
    std::string path = dir.File("doc.nbk");
    CompoundFile first;
    first.Root().CreateStream("Contents").Data() = "first version";
    first.Save(path);
    std::string saved = dir.Read("doc.nbk");
    ExpectSameTree(first.Root(), CompoundFile::Load(path)->Root());

    // A save that cannot be completed (the file-size limit stops the write)
    // leaves the old file as it was and no temporary file behind.
    CompoundFile second;
    second.Root().CreateStream("Contents").Data() = PatternBytes(1 << 20, 3);
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises SIGXFSZ, which would end the test process. Ignored, it lets
    // the write fail with an error that Save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // but could not raise a lowered hard limit.
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int cause = -1;
    try {
        second.Save(path);
    } catch (const CFileException& e) {
        cause = e.m_cause;
    }
    // Limit and handler are put back before the checks, so that later writes in this process are
    // not held to 64 KB.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(cause, CFileException::diskFull);
    EXPECT_EQ(dir.Read("doc.nbk"), saved);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"doc.nbk"});

    // Saving into a folder that does not exist fails with a file error.
    EXPECT_THROW(first.Save(dir.File("no/such/folder.nbk")), CFileException);
    EXPECT_THROW(CompoundFile::Load(dir.File("missing.nbk")), CFileException);
}

}  // namespace

namespace {

TEST(CompoundFileTest, DeeplyNestedStoragesReadAndFreeWithoutRecursion)
{
    auto file = std::make_unique<CompoundFile>();
    CompoundStorage* level = &file->Root();
    // Each storage lies inside the one before, so a reader, writer or destructor that called
    // itself for each level would need 100000 stack frames.
    for (int i = 0; i < 100000; ++i) level = &level->CreateStorage("d");
    level->CreateStream("bottom").Data() = "deep";
    std::string image = file->ToBytes();
    // Frees the built tree before the image is read, so that tearing down a deep tree is exercised
    // apart from reading one.
    file.reset();
    auto back = CompoundFile::FromBytes(image);
    CompoundStorage* walk = &back->Root();
    int depth = 0;
    while (CompoundStorage* next = walk->OpenStorage("d")) {
        walk = next;
        ++depth;
    }
    EXPECT_EQ(depth, 100000);
    ASSERT_NE(walk->OpenStream("bottom"), nullptr);
    EXPECT_EQ(walk->OpenStream("bottom")->Data(), "deep");
}

}  // namespace

namespace {

// A version 4 file (4096-byte sectors) built by hand: FAT in sector 0,
// directory in sector 1, a 5000-byte stream in sectors 2 and 3.
std::string HandMadeVersion4()
{
    const std::size_t sector = 4096;
    // Five blocks of 4096 bytes: the header, padded to a full sector, the FAT, the directory and
    // two data sectors. Sector n therefore starts at 4096 * (n + 1).
    std::string image(sector * 5, '\0');
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&image[at], &v, 2); };
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&image[at], &v, 4); };
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(&image[0], signature, 8);
    // Minor version, major version 4, byte-order mark, then the sector sizes as powers of two: 12
    // for 4096 bytes and 6 for mini sectors of 64.
    put16(0x18, 0x3E);
    put16(0x1A, 4);
    put16(0x1C, 0xFFFE);
    put16(0x1E, 12);
    put16(0x20, 6);
    put32(0x28, 1);  // directory sectors
    put32(0x2C, 1);  // FAT sectors
    put32(0x30, 1);  // first directory sector
    // Streams below this size would go to the mini stream. 5000 bytes are above it, so the file
    // needs no mini FAT.
    put32(0x38, 4096);
    put32(0x3C, 0xFFFFFFFE);  // no mini FAT
    put32(0x44, 0xFFFFFFFE);  // no DIFAT
    put32(0x4C, 0);
    for (std::size_t i = 1; i < 109; ++i) put32(0x4C + 4 * i, 0xFFFFFFFF);
    const std::size_t fat = sector;
    for (std::size_t i = 0; i < sector / 4; ++i) put32(fat + 4 * i, 0xFFFFFFFF);
    // Sector 0 is marked as part of the FAT, the directory ends after sector 1, and the stream
    // runs from 2 to 3 and ends there.
    put32(fat + 0, 0xFFFFFFFD);
    put32(fat + 4, 0xFFFFFFFE);
    put32(fat + 8, 3);
    put32(fat + 12, 0xFFFFFFFE);
    auto entry = [&](std::size_t index,
                     const std::u16string& name,
                     int type,
                     std::uint32_t child,
                     std::uint32_t start,
                     std::uint64_t size) {
        std::size_t e = 2 * sector + index * 128;
        for (std::size_t k = 0; k < name.size(); ++k) put16(e + 2 * k, name[k]);
        // The length is in bytes and includes the terminator: "data" gives (4 + 1) * 2 = 10.
        put16(e + 0x40, static_cast<std::uint16_t>((name.size() + 1) * 2));
        image[e + 0x42] = static_cast<char>(type);
        image[e + 0x43] = 1;
        put32(e + 0x44, 0xFFFFFFFF);
        put32(e + 0x48, 0xFFFFFFFF);
        put32(e + 0x4C, child);
        put32(e + 0x74, start);
        std::memcpy(&image[e + 0x78], &size, 8);
    };
    entry(0, u"Root Entry", 5, 1, 0xFFFFFFFE, 0);
    entry(1, u"data", 2, 0xFFFFFFFF, 2, 5000);
    // The sector holds 32 entries, and 2 to 31 are unused. Their links must say "none", because a
    // zero would name entry 0, the root.
    for (std::size_t i = 2; i < sector / 128; ++i) {
        std::size_t e = 2 * sector + i * 128;
        put32(e + 0x44, 0xFFFFFFFF);
        put32(e + 0x48, 0xFFFFFFFF);
        put32(e + 0x4C, 0xFFFFFFFF);
    }
    std::string payload = PatternBytes(5000, 77);
    // Sector 2 starts at 3 * 4096. The payload fills it and runs 904 bytes into sector 3, which
    // follows directly in the image.
    std::memcpy(&image[3 * sector], payload.data(), payload.size());
    return image;
}

TEST(CompoundFileTest, ReadsVersion4Files)
{
    auto file = CompoundFile::FromBytes(HandMadeVersion4());
    ASSERT_NE(file->Root().OpenStream("data"), nullptr);
    EXPECT_TRUE(file->Root().OpenStream("data")->Data() == PatternBytes(5000, 77));
    // Written again, it becomes a version 3 file with the same contents.
    std::string again = file->ToBytes();
    EXPECT_EQ(again[0x1A], 3);
    ExpectSameTree(file->Root(), CompoundFile::FromBytes(again)->Root());
}

}  // namespace

namespace {

TEST(CompoundFileTest, SaveThroughALinkReplacesTheLinkedFile)
{
    ScratchDir dir;
    CompoundFile first;
    first.Root().CreateStream("Contents").Data() = "one";
    first.Save(dir.File("real.nbk"));
    ASSERT_EQ(::symlink(dir.File("real.nbk").c_str(), dir.File("link.nbk").c_str()), 0);
    CompoundFile second;
    second.Root().CreateStream("Contents").Data() = "two";
    second.Save(dir.File("link.nbk"));
    // Renaming the new file over the link itself would turn the link into a plain file and leave
    // real.nbk at "one". So both are checked: the link is still a link, and its target has the new
    // contents.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.nbk")));
    EXPECT_EQ(CompoundFile::Load(dir.File("real.nbk"))->Root().OpenStream("Contents")->Data(), "two");
}

}  // namespace

namespace {

// A program killed while it saves leaves the old file or the new one, whole:
// the new file is written beside the old one and only renamed over it when
// complete. The saving process is killed once its temporary file is there.
TEST(CompoundFileTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewFileWhole)
{
    ScratchDir dir;
    const std::string path = dir.File("doc.nbk");
    // Builds a complete image around a 4 MB stream, large enough for a save to take some time.
    // Seeds 1 and 2 give different contents, so the two versions can be told apart byte by byte.
    auto version = [](unsigned seed) {
        CompoundFile file;
        file.Root().CreateStream("Contents").Data() = PatternBytes(4 << 20, seed);
        return file.ToBytes();
    };
    const std::string first = version(1), second = version(2);
    CompoundFile::FromBytes(first, "first")->Save(path);
    // Different waits let the kill fall at different moments of the child's saving.
    for (int delayMs : {0, 2, 10, 40}) {
        SCOPED_TRACE(delayMs);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves again and again until it is killed. It must not leave this loop, or
            // it would run on through the test as a second copy of the parent.
            std::unique_ptr<CompoundFile> next = CompoundFile::FromBytes(second, "second");
            for (;;) next->Save(path);
        }
        bool temporarySeen = false;
        // Looks for a second name in the folder up to 20000 times, 100 microseconds apart, so a
        // child that does not start saving cannot hang the test.
        for (int i = 0; i < 20000 && !temporarySeen; ++i) {
            for (const std::string& name : dir.List()) temporarySeen = temporarySeen || name != "doc.nbk";
            if (!temporarySeen) ::usleep(100);
        }
        ::usleep(delayMs * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(temporarySeen);
        // The child has been waited for, so nothing is writing now. Both versions are right here,
        // because the child may have completed a save before it was killed; a mixture or a
        // shortened file is not.
        const std::string bytes = dir.Read("doc.nbk");
        EXPECT_TRUE(bytes == first || bytes == second) << "a file of " << bytes.size() << " bytes";
        EXPECT_NO_THROW(CompoundFile::Load(path));
    }
}

}  // namespace
