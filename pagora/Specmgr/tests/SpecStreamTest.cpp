// Tests of the spec stream: the stored tree read and written, names, older records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "pagora/CT/testing/MemoryFile.h"
#include "pagora/Specmgr/ByteStream.h"
#include "pagora/Specmgr/SpecManager.h"
#include "pagora/Specmgr/SpecRecordRules.h"

using ct_testing::StoredBytes;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies a slice starting anywhere; the tests call it with 0 to cut bytes off the end. The range
// must lie inside the data, as it is not checked.
Bytes Tail(const Bytes& all, size_t from, size_t count)
{
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(from),
                 all.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Numbers the tree first, because each node's number is part of the stream. The counter starts at
// 0 and the root gets 1, then the nodes follow depth first.
Bytes Write(scSpecManager& manager)
{
    int32_t counter = 0;
    manager.Number(counter);
    manager.BeginStream(op_write, 0);
    scByteStream out;
    EXPECT_EQ(SCSpecManagerWrite(manager, &out, scByteStream::Write), 0);
    return out.fBytes;
}

// Leaves a successful read open, with the read's own references still on the nodes, so the test
// calls EndStream when it has looked at them. A failed read has already returned the manager to
// idle.
int32_t Read(scSpecManager& manager, const Bytes& bytes)
{
    scByteStream in{bytes};
    manager.BeginStream(op_read, 0);
    return SCSpecManagerRead(manager, &in, scByteStream::Read);
}

TypeSpec Derive(const TypeSpec& from, std::vector<scSpecEntry> entries)
{
    scSpecEntryList list;
    for (const scSpecEntry& e : entries) list.Add(e);
    return AsSpec(from)->Derive(list);
}

// The default record part as the writer puts it: name length, name, image.
Bytes DefaultRecordBytes(const scSpecRecord& record)
{
    // The name goes in without a terminator and without conversion, so this matches the writer
    // only for plain ASCII names of up to 255 bytes; the writer converts to code page 1252 and
    // cuts longer names.
    StoredBytes b;
    b.U32(static_cast<int64_t>(std::strlen(record.fFontName)));
    b.Raw(Bytes(record.fFontName, record.fFontName + std::strlen(record.fFontName)));
    Bytes image(432);
    WriteSpecRecord(record, image.data());
    b.Raw(image);
    return b.bytes;
}

class SpecStream : public ::testing::Test {
protected:
    // Taken before the test body runs. The body's managers and specs are destroyed before
    // TearDown, so the two counts must agree.
    int64_t fBefore = scSpec::LiveCount();
    std::set<std::string, std::less<>> fPool;
    // Records keep bare pointers to font names. A set does not move its strings when more are
    // added, so each pointer stays good for as long as the pool lives, and the pool is declared
    // first so that it outlives the scope using it.
    scFontInternScope fScope{[this](std::string_view name) { return fPool.emplace(name).first->c_str(); }};
    void TearDown() override { EXPECT_EQ(scSpec::LiveCount(), fBefore) << "nodes left behind"; }
};

// Pins the layout byte by byte, which a round trip cannot do: a reader and writer that changed
// together would still agree with each other. Each node is version, number, name index, entry
// count, its entries, child count and then its children.
TEST_F(SpecStream, TheStreamAsWrittenOutByHand)
{
    scSpecManager manager;
    TypeSpec serif = Derive(manager.GetRoot(), {scSpecEntry::Font(SpecTag("gfon"), "Serif"), {SpecTag("pbfr"), 7}});
    TypeSpec three = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
    AsSpec(serif)->SetName(StyleSpecName(3));
    const Bytes bytes = Write(manager);

    StoredBytes expected;
    expected.U32(0xBACAACAB).U32(4096);
    expected.U32(4096).U32(1).U32(-1).U32(0).U32(2);  // the root: no entries, two children
    // The name index counts from 0 in the names table further on, and -1 stands for no name.
    expected.U32(4096).U32(2).U32(0).U32(2);          // "3", two entries
    // The tag is stored least significant byte first, so gfon appears as n, o, f, g. Four bytes of
    // operation follow, then one length byte and the five letters of the name.
    expected.Raw({0x6E, 0x6F, 0x66, 0x67, 0x00, 0x00, 0x00, 0x00, 0x05, 0x53, 0x65, 0x72, 0x69, 0x66});
    // The value 7 given to this entry above is not stored, so a reader must not expect four more
    // bytes here.
    expected.U32(SpecTag("pbfr")).U32(0);  // tag and operation only
    expected.U32(0);                       // no children
    expected.U32(4096).U32(3).U32(-1).U32(1).U32(SpecTag("gsiz")).U32(0).U32(240).U32(0);
    expected.Raw({0x01, 0x03});  // names table: one entry, code 3
    expected.Raw(DefaultRecordBytes(manager.DefaultRecord()));
    EXPECT_EQ(bytes, expected.bytes);
    manager.ClearNames();
}

TEST_F(SpecStream, ATreeReadsBackWithItsNumbersNamesAndEntries)
{
    Bytes bytes;
    {
        scSpecManager manager;
        scSpecRecord record = manager.DefaultRecord();
        // Reading turns hyphenation on, so any other value here would make the second stream
        // differ from the first.
        record.fHyphenate = 1;  // as every read leaves it
        record.fBulletFont = "Nesbrik Symbols";
        manager.SetDefaultRecord(record);
        TypeSpec a = Derive(manager.GetRoot(), {scSpecEntry::Font(SpecTag("gfon"), "Serif"), {SpecTag("pbfr"), 7}});
        TypeSpec b = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
        TypeSpec b1 = Derive(b, {{SpecTag("gfns"), 2, specAdd}});
        AsSpec(a)->SetName(StyleSpecName(3));
        AsSpec(b)->SetName(StyleSpecName(7));
        // The table holds "3" at index 0 and "7" at index 1. Freeing index 0 must not shift "7",
        // whose node refers to it by index, and the next new name takes the free place.
        AsSpec(a)->SetName({});                // leaves a free entry before "7"
        AsSpec(a)->SetName(StyleSpecName(3));  // reuses it
        bytes = Write(manager);
        manager.ClearNames();
    }
    scSpecManager loaded;
    ASSERT_EQ(Read(loaded, bytes), 0);
    TypeSpec a = loaded.GetSpecByName(StyleSpecName(3));
    TypeSpec b = loaded.GetSpecByName(StyleSpecName(7));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.ptr()->GetNumber(), 2);
    // Depth first, the root is 1, a is 2, b is 3 and b1, the child of b, is 4; finding 4 shows
    // that the second level was read too.
    EXPECT_EQ(loaded.GetSpecByNumber(4).ptr()->GetNumber(), 4);
    scSpecRecord ra;
    a.ptr()->GetSpecRecord(ra, 0);
    EXPECT_STREQ(ra.fFontName, "Serif");
    ASSERT_EQ(AsSpec(a)->OwnEntries().size(), 2u);
    EXPECT_EQ(AsSpec(a)->OwnEntries()[1].fTag, SpecTag("pbfr"));
    EXPECT_EQ(AsSpec(a)->OwnEntries()[1].fValue, 0) << "value-less tags read back as 0";
    // The read is closed before Write begins a stream of its own on the same manager.
    loaded.EndStream();
    EXPECT_EQ(Write(loaded), bytes);
    loaded.ClearNames();
}

TEST_F(SpecStream, AFreeNamesTableEntryKeepsItsPlace)
{
    scSpecManager manager;
    Bytes bytes = Write(manager);
    // names table: three entries, the middle one free
    const size_t names = 8 + 20;
    // Eight bytes of header and the root's five words come before the table. An empty table is a
    // single count byte of 0, which is replaced by a count of 3, the code 4, 255 for a free entry
    // and the code 6.
    bytes.erase(bytes.begin() + names);
    const Bytes table = {3, 4, 255, 6};
    bytes.insert(bytes.begin() + names, table.begin(), table.end());
    // and a root naming entry 2
    scPutLE32(bytes.data() + 8 + 8, 2);
    // Index 2 means "6" only if the free entry is kept as an entry of length 0. Were it dropped on
    // reading, the table would have two entries and the root's index would point past them.
    scSpecManager loaded;
    ASSERT_EQ(Read(loaded, bytes), 0);
    ASSERT_EQ(loaded.Names().size(), 3u);
    EXPECT_EQ(loaded.Names()[1].fLength, 0u);
    EXPECT_EQ(loaded.GetSpecByName(StyleSpecName(6)), loaded.GetRoot());
    EXPECT_EQ(loaded.FindName(StyleSpecName(4)), 0);
    loaded.EndStream();
    loaded.ClearNames();
}

// What the fields must hold after reading a record of this size. A negative spaceBefore means the
// field is not compared, while -1 in bulletColour is a real expected value.
struct LegacyCase {
    uint32_t size;
    int32_t bulletOffset, bulletColour, spaceBefore;
};

TEST_F(SpecStream, OlderDefaultRecordsGoThroughTheEnginesConverters)
{
    scSpecManager manager;
    scSpecRecord record = manager.DefaultRecord();
    // Values chosen to be told apart from converted ones: 77 and 5 come through only in the
    // 432-byte layout. Hyphenation is off, so finding it on afterwards is the read's doing.
    record.fSpaceBefore = 77;
    record.fBulletColor = 5;
    record.fHyphenate = 0;
    manager.SetDefaultRecord(record);
    const Bytes current = Write(manager);
    const size_t image = current.size() - 432;
    for (const LegacyCase& c : {LegacyCase{404, 360, -1, 0},
                                LegacyCase{416, 360, -1, -1},
                                LegacyCase{420, 480, -1, -1},
                                LegacyCase{432, 480, 5, 77}}) {
        // The default record's image ends the stream and begins with its own size, so an older
        // layout is made by cutting the image short and storing the new length in its first word.
        Bytes old = Tail(current, 0, image + c.size);
        scPutLE32(old.data() + image, c.size);
        scSpecManager loaded;
        ASSERT_EQ(Read(loaded, old), 0) << c.size;
        const scSpecRecord& r = loaded.DefaultRecord();
        EXPECT_EQ(r.fBulletOffset, c.bulletOffset) << c.size;
        EXPECT_EQ(r.fBulletColor, c.bulletColour) << c.size;
        if (c.spaceBefore >= 0) {
            EXPECT_EQ(r.fSpaceBefore, c.spaceBefore) << c.size;
        }
        EXPECT_EQ(r.fHyphenate, 1) << "hyphenation is on after every read";
        EXPECT_STREQ(r.fFontName, "Times New Roman");
        EXPECT_STREQ(r.fInitialFont, "Times New Roman");
        EXPECT_STREQ(r.fBulletFont, "Nesbrik Symbols");
        loaded.EndStream();
    }
}

TEST_F(SpecStream, TheVersionWordIsNotChecked)
{
    scSpecManager manager;
    Bytes bytes = Write(manager);
    // Byte 4 is the low byte of the second header word, which makes 4096 into 4249. The version
    // word inside a node is checked, unlike this one.
    bytes[4] = 0x99;
    scSpecManager loaded;
    EXPECT_EQ(Read(loaded, bytes), 0);
    loaded.EndStream();
}

// One change to a good stream and the status its read must return.
struct DamageCase {
    const char* what;
    std::function<void(Bytes&)> damage;
    int32_t status;
};

TEST_F(SpecStream, DamagedStreamsFailAndTheManagerKeepsWhatItHeld)
{
    Bytes good;
    {
        scSpecManager manager;
        TypeSpec a = Derive(manager.GetRoot(), {scSpecEntry::Font(SpecTag("gfon"), "Serif")});
        TypeSpec b = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
        AsSpec(a)->SetName(StyleSpecName(2));
        good = Write(manager);
        manager.ClearNames();
    }
    // offsets in the good stream
    const size_t rootChildCount = 8 + 16, firstChild = rootChildCount + 4, fontLength = firstChild + 16 + 8;
    // The first child has four words (16 bytes) before its entry, and the entry has tag and
    // operation (8 bytes) before the font name's length, which puts that length at byte 52. From
    // the end, the image takes 432 bytes, the default name 15 and its length word 4. With a child
    // count of 3 the reader meets the names table where a third node should start, and the bytes
    // there do not hold a node's version.
    const std::vector<DamageCase> cases = {
        {"wrong magic", [](Bytes& b) { b[0] = 0; }, eAssertFailed},
        {"wrong node version", [&](Bytes& b) { b[firstChild] = 1; }, eAssertFailed},
        {"a child count past the children", [&](Bytes& b) { b[rootChildCount] = 3; }, eAssertFailed},
        {"a huge child count", [&](Bytes& b) { scPutLE32(b.data() + rootChildCount, 0xFFFFFFF0u); }, eAssertFailed},
        {"a huge entry count", [&](Bytes& b) { scPutLE32(b.data() + firstChild + 12, 0x7FFFFFFFu); }, eFileError},
        {"a font name past the data",
         [&](Bytes& b) {
             // Keeps the length byte and two letters, then claims 200 letters.
             b.resize(fontLength + 3);
             b[fontLength] = 200;
         },
         eFileError},
        {"a name index with no entry", [&](Bytes& b) { b[firstChild + 8] = 9; }, eFileError},
        {"a default font name of 0 bytes",
         [&](Bytes& b) { scPutLE32(b.data() + b.size() - 432 - 15 - 4, 0); },
         eFileError},
        {"a default font name of zero bytes only",
         [&](Bytes& b) { std::fill_n(b.end() - 432 - 15, 15, uint8_t(0)); },
         eFileError},
        {"a huge default font name",
         [&](Bytes& b) { scPutLE32(b.data() + b.size() - 432 - 15 - 4, 0x7FFFFFFF); },
         eFileError},
    };
    for (const DamageCase& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        scSpecManager loaded;
        // Counted after the manager is made, so its root is included and an equal count later
        // means that the nodes built before the failure are gone.
        const int64_t live = scSpec::LiveCount();
        EXPECT_EQ(Read(loaded, bytes), c.status) << c.what;
        EXPECT_EQ(scSpec::LiveCount(), live) << c.what;
        EXPECT_TRUE(loaded.Names().empty()) << c.what;
        EXPECT_TRUE(AsSpec(loaded.GetRoot())->Children().empty()) << c.what;
        EXPECT_EQ(loaded.StreamDirection(), op_idle) << c.what;
    }
    // every cut short fails too (the stream must hold its default record whole)
    for (size_t length = 0; length < good.size(); ++length) {
        // Length 0, the empty stream, is included; the full length is not, since that one reads.
        scSpecManager loaded;
        EXPECT_EQ(Read(loaded, Tail(good, 0, length)), eFileError) << "cut at " << length;
        EXPECT_TRUE(AsSpec(loaded.GetRoot())->Children().empty());
    }
}

TEST_F(SpecStream, AFontNameLongerThan255BytesIsCutSoTheStreamReads)
{
    // An entry's font name has a single length byte, so 300 cannot be stored; kept to its low byte
    // it would read as 44 and the remaining letters would be taken for the next fields. The
    // default name has a four-byte length but is cut to 255 as well. The string is declared out
    // here because the record holds only a pointer to it.
    const std::string longName(300, 'F');
    Bytes bytes;
    {
        scSpecManager manager;
        TypeSpec a = Derive(manager.GetRoot(), {scSpecEntry::Font(SpecTag("gfon"), longName.c_str())});
        scSpecRecord record = manager.DefaultRecord();
        record.fFontName = longName.c_str();
        manager.SetDefaultRecord(record);
        bytes = Write(manager);
    }
    scSpecManager loaded;
    ASSERT_EQ(Read(loaded, bytes), 0);
    EXPECT_EQ(std::string(loaded.DefaultRecord().fFontName), longName.substr(0, 255));
    scSpecRecord r;
    loaded.GetSpecByNumber(2).ptr()->GetSpecRecord(r, 0);
    EXPECT_EQ(std::string(r.fFontName), longName.substr(0, 255));
    loaded.EndStream();
}

TEST_F(SpecStream, FontNamesCrossAsCodePage1252)
{
    Bytes bytes;
    {
        scSpecManager manager;
        TypeSpec a = Derive(manager.GetRoot(), {scSpecEntry::Font(SpecTag("gfon"), "Caf\xC3\xA9")});
        bytes = Write(manager);
        // The accented letter is two bytes in memory and one, E9, in the stream, so the length in
        // front must count the converted bytes: 4 and not 5.
        const Bytes name = {4, 'C', 'a', 'f', 0xE9};
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), name.begin(), name.end()), bytes.end());
    }
    scSpecManager loaded;
    ASSERT_EQ(Read(loaded, bytes), 0);
    scSpecRecord r;
    loaded.GetSpecByNumber(2).ptr()->GetSpecRecord(r, 0);
    EXPECT_STREQ(r.fFontName, "Caf\xC3\xA9");
    loaded.EndStream();
}

TEST_F(SpecStream, EndingTheReadTakesOffItsReferences)
{
    Bytes bytes;
    {
        scSpecManager manager;
        TypeSpec a = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
        TypeSpec b = Derive(a, {{SpecTag("gfns"), 2}});
        bytes = Write(manager);
    }
    scSpecManager loaded;
    ASSERT_EQ(Read(loaded, bytes), 0);
    TypeSpec b = loaded.GetSpecByNumber(3);
    EXPECT_EQ(b.ptr()->RefCount(), 2) << "the read's and ours";
    loaded.EndStream();
    EXPECT_EQ(b.ptr()->RefCount(), 1);
    EXPECT_EQ(loaded.GetSpecByNumber(2).ptr()->RefCount(), 2) << "a caller's and its child's";
}

TEST_F(SpecStream, ReadingIntoAManagerThatHoldsSpecsIsRefused)
{
    scSpecManager manager;
    // Written while the manager holds only its root, so the bytes are a good stream and the
    // refusal comes from the child added next. That child must still be there afterwards.
    const Bytes bytes = Write(manager);
    TypeSpec a = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
    EXPECT_EQ(Read(manager, bytes), eAssertFailed);
    EXPECT_EQ(AsSpec(manager.GetRoot())->Children().size(), 1u);
}

}  // namespace
