// Tests of the small base of named persons and their dates of birth, kept in the file ritmex.dat.
#include "ritmex/PersonsBase.h"

#include "platform/testing/Restricted.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace ritmex;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One record as the file holds it, built byte by byte.
Bytes record(const std::string& name, std::uint32_t year, std::uint32_t month, std::uint32_t day,
             std::uint8_t filler = 0)
{
    // The name takes bytes 0 to 23; year, month and day follow at offsets 24, 28 and 32, four
    // bytes each, 36 in all. The filler goes in first, so in the finished record it survives only
    // behind the name's terminator. Callers pass names of at most 24 bytes.
    Bytes bytes(36, filler);
    for (std::size_t i = 0; i < name.size(); ++i) bytes[i] = std::uint8_t(name[i]);
    // A name of 24 bytes fills its field and has no terminator. A shorter one needs the zero
    // whenever the filler is not zero itself, or the filler would read as part of the name.
    if (name.size() < 24) bytes[name.size()] = 0;
    const std::uint32_t fields[3] = {year, month, day};
    // Each number is stored lowest byte first: the year 1969 is 0x07B1 and becomes B1 07 00 00.
    for (int f = 0; f < 3; ++f)
        for (int b = 0; b < 4; ++b) bytes[std::size_t(24 + 4 * f + b)] = std::uint8_t(fields[f] >> (8 * b));
    return bytes;
}

Bytes endRecord()
{
    return Bytes(36, 0);
}

Bytes operator+(Bytes a, const Bytes& b)
{
    // The left operand is taken by value, so the records being joined stay unchanged and sums can
    // be chained.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    // Opening for output cuts an existing file to nothing, so a test can replace its file halfway
    // through. The stream closes on return, which puts all bytes in place before the base reads
    // them.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes readFile(const std::filesystem::path& path)
{
    // Stream buffer iterators skip no whitespace, so zero, newline and space bytes arrive as
    // stored. A file that cannot be opened gives an empty vector, which then fails the comparison
    // with the expected bytes.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PersonsBaseTest : public ::testing::Test {
protected:
    // Must stay declared before file: members are initialised in this order, and file calls Dir(),
    // which asks scratch for its path. GoogleTest builds a new fixture object for each test.
    ScratchDir scratch;
    std::filesystem::path Dir() const { return scratch.Path(); }
    std::filesystem::path file = Dir() / "ritmex.dat";
};

TEST_F(PersonsBaseTest, ReadsAHandWrittenFileUpToItsEndRecord)
{
    // Garbage after a name's terminator and a stale tail after the end record
    // are both ignored.
    writeFile(file,
              record("Ana", 1969, 5, 8, 0xCC) + record("ana", 2000, 2, 29) + endRecord() + record("Stale", 1950, 1, 1));
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    ASSERT_EQ(base.Persons().size(), 2u);
    EXPECT_EQ(base.Persons()[0], (Person{"Ana", {1969, 5, 8}}));
    EXPECT_EQ(base.Persons()[1], (Person{"ana", {2000, 2, 29}}));
    // The load counts as clean because the end record is there and both dates exist, 2000 being a
    // leap year. The record behind the end record raises no complaint.
    EXPECT_TRUE(base.LastLoad().Clean());
    // Find gives the index into Persons(), or -1 when no name matches exactly.
    EXPECT_EQ(base.Find("Ana"), 0);
    EXPECT_EQ(base.Find("ana"), 1);  // case matters
    EXPECT_EQ(base.Find("ANA"), -1);
}

TEST_F(PersonsBaseTest, WritesRecordsByteForByteWithTheEndRecord)
{
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    base.Append(Person{"Ana", {1969, 5, 8}});
    base.Append(Person{"Zoë", {1600, 1, 1}});  // ë is byte 0xEB in the file
    ASSERT_TRUE(base.Save().ok);
    // Two persons and the end record make 108 bytes. In memory the ë takes two bytes of UTF-8, in
    // the file just one, so a Save that copied names unconverted would fail here.
    Bytes expected = record("Ana", 1969, 5, 8) + record("Zo\xEB", 1600, 1, 1) + endRecord();
    EXPECT_EQ(readFile(file), expected);
    // Nothing but the file itself is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), std::filesystem::directory_iterator()), 1);

    // A second object can know the persons only from the disk, so this checks the reading side
    // against the writing side.
    PersonsBase again(file);
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(again.Persons(), base.Persons());
}

TEST_F(PersonsBaseTest, MissingFileIsCreatedEmpty)
{
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    EXPECT_TRUE(std::filesystem::exists(file));
    // The new file has no end record, yet the load is clean: a file of zero length is a valid
    // empty base, unlike a file with records but no end record.
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_TRUE(base.Persons().empty());
    EXPECT_TRUE(base.LastLoad().Clean());
}

TEST_F(PersonsBaseTest, FileThatCanNeitherBeOpenedNorCreated)
{
    // Open creates a missing file but not a missing folder above it.
    PersonsBase base(Dir() / "no-such-folder" / "ritmex.dat");
    EXPECT_FALSE(base.Open());
    std::filesystem::create_directory(file);  // a folder in the file's place
    PersonsBase blocked(file);
    EXPECT_FALSE(blocked.Open());
}

TEST_F(PersonsBaseTest, RemovedPersonsAndTheMarkerNameAreNotWritten)
{
    writeFile(file,
              record("Ana", 1969, 5, 8) + record("Ben", 1970, 1, 2) + record("_ZMAZANYG8", 1971, 3, 4) + endRecord());
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    // Ana goes because she is marked here; the record with the marker name is dropped by Save
    // although nobody marked it in this run.
    base.MarkDeleted("Ana");
    ASSERT_TRUE(base.Save().ok);
    // Loading again makes the checks look at what Save wrote instead of the list still in memory.
    ASSERT_TRUE(base.Load());
    ASSERT_EQ(base.Persons().size(), 1u);
    EXPECT_EQ(base.Persons()[0].name, "Ben");

    base.MarkDeleted("Ben");
    ASSERT_TRUE(base.Save().ok);
    // With nobody left to write, the file is the end record alone, 36 bytes, not a file of zero
    // length.
    EXPECT_EQ(readFile(file), endRecord());
    ASSERT_TRUE(base.Load());
    EXPECT_TRUE(base.Persons().empty());
}

TEST_F(PersonsBaseTest, MoreThanAHundredPersonsReadTheFirstHundredAndTheFileIsKeptWhole)
{
    // The file gets all 120 records, while first collects the 100 that the base can hold and Save
    // is expected to write back. The days run from 1 to 28, so no date is reported as impossible.
    Bytes first, bytes;
    for (int i = 0; i < 120; ++i) {
        const Bytes one = record("P" + std::to_string(i), 1960, 1, std::uint32_t(1 + i % 28));
        bytes = bytes + one;
        if (i < 100) first = first + one;
    }
    writeFile(file, bytes + endRecord());
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    EXPECT_EQ(base.Persons().size(), 100u);
    EXPECT_EQ(base.Persons().back().name, "P99");
    EXPECT_TRUE(base.LastLoad().overFull);
    EXPECT_FALSE(base.LastLoad().missingEndRecord);
    EXPECT_TRUE(base.Full());
    // Message takes the number of persons loaded. The text has to name the limit and the backup
    // file, because the 20 persons beyond the limit survive only there.
    EXPECT_NE(base.LastLoad().Message(100).find("more than the 100 persons"), std::string::npos);
    EXPECT_NE(base.LastLoad().Message(100).find("ritmex.dat.bak"), std::string::npos);
    // This Save writes 100 of the 120 persons, so it must first keep the file as it was. The
    // backup is compared with the full input, end record included.
    ASSERT_TRUE(base.Save().ok);
    EXPECT_EQ(readFile(Dir() / "ritmex.dat.bak"), bytes + endRecord());  // nobody lost
    EXPECT_EQ(readFile(file), first + endRecord());

    // Exactly a hundred, with or without the end record, is not over-full.
    writeFile(file, first);
    // The same object loads again, so this also shows that overFull from the earlier load does not
    // stick.
    ASSERT_TRUE(base.Load());
    EXPECT_EQ(base.Persons().size(), 100u);
    EXPECT_FALSE(base.LastLoad().overFull);
}

TEST_F(PersonsBaseTest, LinksPlantedAtTheOldFixedNamesAreNeverWrittenThrough)
{
    // Both links lead to this file, so a Save that followed either of them would change its bytes;
    // they are compared at the end.
    const std::filesystem::path outside = Dir() / "outside";
    writeFile(outside, record("Keep", 1950, 1, 1));
    for (const char* name : {"ritmex.dat.tmp", "ritmex.dat.bak"})
        std::filesystem::create_symlink(outside, Dir() / name);
    const Bytes cut = record("Ana", 1969, 5, 8) + Bytes(10, 'x');  // damaged: a backup is kept
    writeFile(file, cut);
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    ASSERT_TRUE(base.Save().ok);
    EXPECT_EQ(readFile(outside), record("Keep", 1950, 1, 1));
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    // The backup has to take the place of the link as a regular file that holds the damaged input.
    EXPECT_FALSE(std::filesystem::is_symlink(Dir() / "ritmex.dat.bak"));
    EXPECT_EQ(readFile(Dir() / "ritmex.dat.bak"), cut);
    EXPECT_EQ(readFile(file), record("Ana", 1969, 5, 8) + endRecord());
    EXPECT_TRUE(std::filesystem::is_symlink(Dir() / "ritmex.dat.tmp"));  // not ours: left alone
}

TEST_F(PersonsBaseTest, AddingStopsAtAHundred)
{
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    for (int i = 0; i < 99; ++i) base.Append(Person{"P" + std::to_string(i), {1960, 1, 1}});
    // 99 persons leave one place free; the next Append takes it and Full() turns true at exactly
    // 100.
    EXPECT_FALSE(base.Full());
    base.Append(Person{"Last", {1960, 1, 1}});
    EXPECT_TRUE(base.Full());
}

TEST_F(PersonsBaseTest, TruncatedFileKeepsItsCompleteRecordsAndABackup)
{
    const Bytes whole = record("Ana", 1969, 5, 8) + record("Ben", 1970, 1, 2);
    // 66 of 72 bytes remain: Ben's record ends inside its month, with the day gone altogether. He
    // must be dropped whole, not read with a partial date.
    const Bytes cut(whole.begin(), whole.begin() + 36 + 30);
    writeFile(file, cut);
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    ASSERT_EQ(base.Persons().size(), 1u);
    EXPECT_TRUE(base.LastLoad().truncated);
    EXPECT_NE(base.LastLoad().Message(1).find("truncated"), std::string::npos);

    base.Append(Person{"Cleo", {1980, 4, 4}});
    // Save writes only Ana and Cleo, so the backup is the only place where the remains of Ben's
    // record still exist.
    ASSERT_TRUE(base.Save().ok);
    EXPECT_EQ(readFile(Dir() / "ritmex.dat.bak"), cut);  // the damaged original survives
    EXPECT_EQ(readFile(file), record("Ana", 1969, 5, 8) + record("Cleo", 1980, 4, 4) + endRecord());
}

TEST_F(PersonsBaseTest, FileWithoutEndRecordIsReportedButRead)
{
    // The file ends exactly on a record boundary, which is what separates missingEndRecord from
    // truncated: no record is cut short here.
    writeFile(file, record("Ana", 1969, 5, 8));
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    EXPECT_EQ(base.Persons().size(), 1u);
    EXPECT_TRUE(base.LastLoad().missingEndRecord);
    EXPECT_FALSE(base.LastLoad().truncated);
}

TEST_F(PersonsBaseTest, ImpossibleStoredDatesAreReportedAndKeptAsStored)
{
    // The year 4000000000 fits the unsigned 32-bit field but not a signed 32-bit number. It has to
    // come through load and save without being clamped or changed in sign.
    const Bytes bytes = record("Bad month", 1969, 13, 8) + record("Year zero", 0, 1, 1) +
                        record("Far", 4000000000u, 1, 1) + record("Ok", 1969, 5, 8) + endRecord();
    writeFile(file, bytes);
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    EXPECT_EQ(base.Persons().size(), 4u);
    // The names stand in file order, and the person with a valid date is not among them.
    EXPECT_EQ(base.LastLoad().badDates, (std::vector<std::string>{"Bad month", "Year zero", "Far"}));
    ASSERT_TRUE(base.Save().ok);
    // Save must not repair or drop the bad dates: the file comes back byte for byte.
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(PersonsBaseTest, ManyImpossibleDatesAreSummedUpInOneLine)
{
    Bytes bytes;
    for (int i = 0; i < 40; ++i) bytes = bytes + record("P" + std::to_string(i), 1969, 13, 1);
    writeFile(file, bytes + endRecord());
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    // The message names the first five persons and counts the rest, 40 - 5 = 35, so its length
    // does not grow with the number of bad dates. The single newline proves that it is one line.
    const std::string message = base.LastLoad().Message(base.Persons().size());
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find("40 persons have dates of birth that are not valid dates: \"P0\", \"P1\", \"P2\", \"P3\", "
                           "\"P4\" and 35 more; correct them with File, Edit Base."),
              std::string::npos)
        << message;
}

TEST(PersonNames, StorableNamesFitTheCodePageAndTwentyCharacters)
{
    // This name has 13 characters but 17 bytes in UTF-8. The limit goes by characters: 20 pass, 21
    // do not.
    EXPECT_TRUE(IsStorableName("Renée Œuvre €"));
    EXPECT_TRUE(IsStorableName("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_FALSE(IsStorableName("ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_FALSE(IsStorableName("Ђорђе"));
}

TEST_F(PersonsBaseTest, EveryByteOfANameRoundTrips)
{
    // Bytes 0x81, 0x8D, ... have no character in the code page; they must
    // still come back as they were.
    const Bytes bytes = record("\x81\x8D\x8F\x90\x9D\xE9\x80", 1969, 5, 8) + endRecord();
    writeFile(file, bytes);
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    // The five bytes without a character take two bytes each in memory, ten in all, so the é and
    // the € begin at offset 10.
    EXPECT_EQ(base.Persons()[0].name.substr(10), "é€");
    ASSERT_TRUE(base.Save().ok);
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(PersonsBaseTest, NamesOfTwentyFourBytesWithoutTerminatorRoundTrip)
{
    const Bytes bytes = record("ABCDEFGHIJKLMNOPQRSTUVWX", 1969, 5, 8) + endRecord();
    writeFile(file, bytes);
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    // The reader must stop at the end of the 24-byte field, or the year's bytes would run into the
    // name. Such a name is longer than IsStorableName allows, but one already in a file is kept.
    EXPECT_EQ(base.Persons()[0].name, "ABCDEFGHIJKLMNOPQRSTUVWX");
    ASSERT_TRUE(base.Save().ok);
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(PersonsBaseTest, FailedSaveSaysSoAndLeavesTheOldFile)
{
    const Bytes original = record("Ana", 1969, 5, 8) + endRecord();
    writeFile(file, original);
    PersonsBase base(file);
    ASSERT_TRUE(base.Open());
    base.Append(Person{"Ben", {1970, 1, 2}});
    SaveResult result;
    {
        // The new file would need 108 bytes, so writing gets past the first record and then fails.
        // The inner block lifts the limit again before the checks run.
        FileSizeLimit full(40);  // the new file cannot be written whole
        result = base.Save();
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The old file is still whole, so Save must not touch it before the new contents are
    // completely written.
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(base.Persons().size(), 2u);  // nothing lost in memory either
}

}  // namespace
