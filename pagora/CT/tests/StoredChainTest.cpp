// Tests of stored chains: flows, regions and streams written and read back byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTORED.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/CT/testing/LineDriver.h"
#include "pagora/CT/testing/MemoryFile.h"
#include "pagora/Lib/SCMEMARR.h"

using namespace ct_testing;

namespace {

// Writes chains of paragraphs and columns to a memory file, reads them back and compares bytes,
// links and contents. Reading takes two steps in a fixed order: SCReadObjects fills the fixture's
// table with objects whose links are still numbers, then SCEnumTableRestore turns those numbers
// into pointers. Expected and damaged streams are put together by hand from small byte builders,
// so they do not depend on the writer under test. Failed reads must leave both the table and the
// global column list empty, because later reads in the same test use them again.
constexpr int32_t kSpecNumber = 3;
constexpr int32_t kOtherNumber = 4;

class StoredChain : public ::testing::Test {
protected:
    StoredChain()
    {
        // Stored bytes name a spec only by its number, so the application must hold this same
        // object under that number for a spec read back to compare equal to it.
        spec = TypeSpec(new FakeSpec(MakeRecord(200), kSpecNumber));
        session.App().fStoredSpecs[kSpecNumber] = spec;
        // A second known number lets a damaged spec run name two valid specs, so that only its
        // offset is wrong.
        session.App().fStoredSpecs[kOtherNumber] = TypeSpec(new FakeSpec(MakeRecord(240), kOtherNumber));
        SCEnumTableNew(table, 0);
    }
    ~StoredChain() override { delete table; }

    // Reads and restores; the first object read, or none with the status.
    status ReadBack(const std::vector<uint8_t>& bytes, scTBObj*& first)
    {
        MemoryFile file;
        file.bytes = bytes;
        status result = SCReadObjects(first, table, &file, MemoryFile::Read);
        // Links are restored only after a complete read; the status returned is that of whichever
        // step failed first.
        if (result == eNoError) result = SCEnumTableRestore(nullptr, table);
        return result;
    }

    std::vector<uint8_t> Written(scTBObj* object)
    {
        MemoryFile file;
        EXPECT_EQ(SCWriteObjects(object, &file, MemoryFile::Write), eNoError);
        return file.bytes;
    }

    // Deletes a flow from its last column (the stream goes with the flow).
    static void DeleteFlow(scColumn* any)
    {
        for (scColumn* col = any->FlowLast(); col;) {
            // The previous column is fetched before the delete, since col can't be used
            // afterwards.
            scColumn* prev = col->GetPrev();
            EXPECT_EQ(SCObjectDelete(col), eNoError);
            col = prev;
        }
    }

    // Members are destroyed in reverse order, so spec gives up its reference while the session
    // still exists. The session must also come first because the constructor body uses its
    // application.
    EngineSession session;
    TypeSpec spec;
    // Owned by the fixture, whose destructor deletes it. A test that hands the table to a call
    // that deletes it must set this to null, or it would be deleted twice.
    scMemArray* table = nullptr;
};

// One paragraph "ab" of the test spec, its flags cleared.
StoredBytes ParagraphBytes(int32_t number, int32_t next, int32_t prev, int32_t index, const std::u16string& text)
{
    // The header takes 48 bytes: 32 for the name, then four words for number, flags, next and
    // previous. The index follows at 48, the character count at 52 and the characters from 56. A
    // link of 0 means there is no neighbour.
    StoredBytes b;
    b.Name("scContUnit").U32(number).U32(0).U32(next).U32(prev).U32(index);
    // The count includes the terminator, so "ab" is stored as 3 followed by three words, the last
    // of them 0.
    b.U32(static_cast<int64_t>(text.size()) + 1);
    for (char16_t c : text) b.U32(c);
    b.U32(0);
    b.U32(1).U32(kSpecNumber).U32(0);  // one spec-run item
    b.U32(kSpecNumber);                // the paragraph spec
    return b;
}

}  // namespace

TEST_F(StoredChain, OneParagraphIsStoredByteForByte)
{
    scContUnit* para = MakePara(spec, u"ab", spec);
    // The flags are part of the stored header, and ParagraphBytes writes 0 for them.
    para->SetFlags(0);
    StoredBytes expected = ParagraphBytes(1, 0, 0, 0, u"ab");
    expected.Name("scNullObject");
    EXPECT_EQ(Written(para), expected.bytes);
    // the name field: the name, one zero byte, '=' up to 32 bytes; 1 is 01 00 00 00
    EXPECT_EQ(std::string(expected.bytes.begin(), expected.bytes.begin() + 11), std::string("scContUnit\0", 11));
    EXPECT_EQ(expected.bytes[31], '=');
    EXPECT_EQ(std::vector<uint8_t>(expected.bytes.begin() + 32, expected.bytes.begin() + 36),
              (std::vector<uint8_t>{1, 0, 0, 0}));
    SCObjectDelete(para);

    scTBObj* first = nullptr;
    ASSERT_EQ(ReadBack(expected.bytes, first), eNoError);
    ASSERT_TRUE(first && first->IsKindOf(scContUnit::sClassInfo));
    auto* back = static_cast<scContUnit*>(first);
    EXPECT_EQ(back->GetContentSize(), 2);
    EXPECT_TRUE(back->SpecAtOffset(1) == spec);
    EXPECT_TRUE(back->GetDefinedSpec() == spec);
    EXPECT_TRUE(back->Marked(scINVALID) && back->Marked(scREBREAK));  // measured and broken again
    SCObjectDelete(back);

    // only the terminator: a count of 1 and one word 0
    scContUnit* empty = MakePara(spec, u"", spec);
    // Bytes 52 to 59 are the count and the first character word, after the 48-byte header and the
    // 4-byte index.
    const std::vector<uint8_t> bytes = Written(empty);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 52, bytes.begin() + 60),
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    SCObjectDelete(empty);
}

TEST_F(StoredChain, FlowWithRegionAndStreamIsStoredByteForByte)
{
    std::vector<scColumn*> flow = MakeFlow(2, 1000, 2000, MakePara(spec, u"x", spec));
    scRegion* region = nullptr;
    // With an interval of 240, the rectangle of height 480 set below gives 480 / 240 = 2 slivers,
    // the count expected in the bytes.
    ASSERT_EQ(SCRegionNew(region, 240), eNoError);
    SCRegionSetRect(region, scXRect(0, 0, 500, 480));
    ASSERT_EQ(SCColumnSetRegion(flow[0], region, nullptr), eNoError);
    // The column must go on holding its region after this call: the region is still expected in
    // the written bytes.
    SCRegionDispose(region);
    // Fixed flags make the header predictable: the region shape and the invalid mark together are
    // stored as 0x40001, the invalid mark alone as 1 in the second column.
    flow[0]->SetFlags(scINVALID | (eShapeRegion << kShapeFieldShift));
    flow[1]->SetFlags(scINVALID);
    flow[0]->GetStream()->SetFlags(0);

    StoredBytes expected;
    // Numbers follow the order of writing: the first column is 1, its stream's paragraph comes
    // straight after it as 2, so the next column is 3.
    expected.Name("scColumn").U32(1).U32(0x40001).U32(3).U32(0);  // header: flags, next, previous
    expected.U32(2).U32(0).U16(3).U16(1).U32(1000).U32(2000).U32(-99).U32(0);
    // This count decides whether a region record follows; the second column stores 0 here and goes
    // straight on to the next object.
    expected.U32(2);                                                           // sliver count
    expected.U32(0).U32(0).U32(500).U32(480).U32(0).U32(0).U32(500).U32(480);  // bounds, sliver bounds
    expected.U32(0).U32(0).U32(240).U16(2).U16(64);                            // origin, interval, count, capacity
    expected.U32(0).U32(500).U32(0).U32(0).U32(500).U32(240);                  // the two slivers
    expected.Raw(ParagraphBytes(2, 0, 0, 0, u"x").bytes);
    expected.Name("scColumn").U32(3).U32(1).U32(0).U32(1);
    // The second column names stream 2 again instead of repeating the paragraph, and its last word
    // is its position in the flow, 1.
    expected.U32(2).U32(0).U16(3).U16(1).U32(1000).U32(2000).U32(-99).U32(1);
    expected.U32(0);  // no region
    expected.Name("scNullObject");
    EXPECT_EQ(Written(flow[1]), expected.bytes);  // any column writes the whole chain
    DeleteFlow(flow[0]);

    scTBObj* first = nullptr;
    ASSERT_EQ(ReadBack(expected.bytes, first), eNoError);
    auto* col = static_cast<scColumn*>(first);
    ASSERT_TRUE(col->IsKindOf(scColumn::sClassInfo));
    ASSERT_NE(col->GetNext(), nullptr);
    EXPECT_EQ(col->GetNext()->GetPrev(), col);
    EXPECT_EQ(col->GetNext()->GetFlowNumber(), 1);
    EXPECT_EQ(col->GetNext()->GetStream(), col->GetStream());
    EXPECT_EQ(col->GetShapeKind(), eShapeRegion);
    ASSERT_NE(col->GetRegion(), nullptr);
    EXPECT_EQ(col->GetRegion()->NumSlivers(), 2);
    EXPECT_EQ(col->GetRegion()->SliverBounds(), scXRect(0, 0, 500, 480));
    EXPECT_EQ(col->GetAppObject(), nullptr);  // application objects are not stored
    EXPECT_TRUE(col->Marked(scREADY));        // a flow read back is ready
    // in the column list again, so shutdown frees it
    int listed = 0;
    // Each list entry that is one of the two columns adds 1 to the count.
    for (scColumn* c = scColumn::GetColumnList(); c; c = c->ListNext()) listed += c == col || c == col->GetNext();
    EXPECT_EQ(listed, 2);
}

TEST_F(StoredChain, ComposedFlowRoundTripsAndRecomposesTheSame)
{
    std::vector<std::u16string> texts;
    // The first words grow from 10 letters to 10 + 13 * 7 = 101, so the paragraphs break into
    // lines differently.
    for (int i = 0; i < 8; ++i)
        texts.push_back(std::u16string(static_cast<size_t>(10 + 13 * i), u'a' + static_cast<char16_t>(i)) +
                        u" word word word more words here");
    scContUnit* story = MakeStory(spec, texts);
    for (scContUnit* p = story; p; p = p->GetNext()) p->SetDefinedSpec(spec);
    std::vector<scColumn*> flow = MakeFlow(3, 1500, 1600, story);
    ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    const std::vector<FlowLine> before = FlowLines(flow[0]);
    // These two checks keep the later comparison from passing on an empty or single-column layout.
    ASSERT_GT(before.size(), 10u);
    ASSERT_GT(before.back().fColumn, 0);  // the text runs into a later column
    const std::vector<uint8_t> bytes = Written(flow[0]);
    DeleteFlow(flow[0]);

    scTBObj* first = nullptr;
    ASSERT_EQ(ReadBack(bytes, first), eNoError);
    auto* col = static_cast<scColumn*>(first);
    EXPECT_TRUE(FlowLines(col).empty());  // composed again only when asked
    scColumnInfoList info;
    ASSERT_EQ(SCRecomposeColumns(table, &info), eNoError);
    table = nullptr;  // the call deleted it
    EXPECT_EQ(FlowLines(col), before);
    // The read left its numbers on the objects; clearing them lets the second write number the
    // chain afresh.
    EXPECT_EQ(SCZeroEnumeration(), eNoError);
    EXPECT_EQ(col->GetEnum(), 0);
    // the same records again (the marks of what overflowed may differ)
    EXPECT_EQ(Written(col).size(), bytes.size());
}

TEST_F(StoredChain, WriteFailureIsAFileError)
{
    scContUnit* para = MakePara(spec, u"abc", spec);
    MemoryFile file;
    // The header alone needs 32 + 4 * 4 = 48 bytes, so the write fails before the first object's
    // header is complete.
    file.limit = 40;
    EXPECT_EQ(SCWriteObjects(para, &file, MemoryFile::Write), eFileError);
    EXPECT_EQ(SCWriteObjects(nullptr, &file, MemoryFile::Write), eBadArgument);
    SCObjectDelete(para);
}

namespace {

// A first column with a two-paragraph stream and a second column; each
// case changes one thing.
struct Damage {
    std::string name;  // what is wrong
    // A function, so that each stream is built only when its case runs.
    std::function<StoredBytes()> bytes;
    // Damage is reported either as eFileError or as eAssertFailed, and each case fixes which one;
    // the clean-up demanded afterwards is the same for both.
    status expected;
};

StoredBytes ColumnBytes(int32_t number, int32_t next, int32_t prev, int32_t stream, int32_t position,
                        int32_t slivers = 0)
{
    // The flags are fixed at 1. A stream of 0 means none, and a nonzero sliver count obliges the
    // caller to append region bytes itself.
    StoredBytes b;
    b.Name("scColumn").U32(number).U32(1).U32(next).U32(prev);
    b.U32(stream).U32(0).U16(3).U16(1).U32(1000).U32(2000).U32(-99).U32(position).U32(slivers);
    return b;
}

StoredBytes RegionBytes(int32_t count, int32_t capacity, int32_t stored)
{
    // The count and capacity in the header are separate from the number of slivers really written,
    // so a case can make them disagree. The bounds follow the slivers written: one gives a height
    // of 240, two give 480.
    StoredBytes b;
    b.U32(0).U32(0).U32(500).U32(240 * stored).U32(0).U32(0).U32(500).U32(240 * stored);
    b.U32(0).U32(0).U32(240).U16(count).U16(capacity);
    for (int32_t i = 0; i < stored; ++i) b.U32(0).U32(500).U32(240 * i);
    return b;
}

StoredBytes GoodFlow()
{
    // Column 1 links to column 4 because its two paragraphs, 2 and 3, are stored between them.
    // Both columns name stream 2, which is written only once.
    StoredBytes b = ColumnBytes(1, 4, 0, 2, 0);
    b.Raw(ParagraphBytes(2, 3, 0, 0, u"ab").bytes).Raw(ParagraphBytes(3, 0, 2, 1, u"cd").bytes);
    b.Raw(ColumnBytes(4, 0, 1, 2, 1).bytes).Name("scNullObject");
    return b;
}

}  // namespace

TEST_F(StoredChain, DamagedDataFailsAndLeavesNothingBehind)
{
    auto named = [](const std::string& name) {
        // The rest of the header is well formed, so only the class name can make the read fail.
        StoredBytes b;
        return b.Name(name).U32(1).U32(0).U32(0).U32(0);
    };
    const std::vector<Damage> cases = {
        {"the good flow", GoodFlow, eNoError},
        {"an unknown class name", [&] { return named("scNoSuchClass"); }, eFileError},
        {"a class that is not stored", [&] { return named("scMemArray"); }, eFileError},
        {"an empty name", [&] { return named(""); }, eFileError},
        {"a name without its zero byte",
         [] {
             // Thirty-two letters fill the whole name field and leave no room for the terminating
             // zero.
             StoredBytes b;
             return b.Raw(std::vector<uint8_t>(32, 'A')).U32(1);
         },
         eFileError},
        {"a column in place of a paragraph",
         [] {
             StoredBytes b = ColumnBytes(1, 0, 0, 2, 0);
             return b.Raw(ColumnBytes(2, 0, 0, 0, 0).bytes).Name("scNullObject");
         },
         eFileError},
        {"a number out of order", [] { return ParagraphBytes(7, 0, 0, 0, u"a").Name("scNullObject"); }, eFileError},
        {"a number entered twice",
         [] {
             // The links agree with a second paragraph numbered 2; only its own number, 1 again,
             // is wrong.
             StoredBytes b = ParagraphBytes(1, 2, 0, 0, u"a");
             return b.Raw(ParagraphBytes(1, 0, 1, 1, u"b").bytes).Name("scNullObject");
         },
         eAssertFailed},
        {"a negative character count",
         [] {
             StoredBytes b;
             return b.Name("scContUnit").U32(1).U32(0).U32(0).U32(0).U32(0).U32(-5);
         },
         eFileError},
        {"a huge character count",
         [] {
             StoredBytes b;
             // Only two words follow a count of 0x7ffffff0, so the data ends long before the count
             // is met, which must give an ordinary file error.
             return b.Name("scContUnit").U32(1).U32(0).U32(0).U32(0).U32(0).U32(0x7ffffff0).U32('a').U32(0);
         },
         eFileError},
        {"a negative spec-run count",
         [] {
             StoredBytes b;
             return b.Name("scContUnit").U32(1).U32(0).U32(0).U32(0).U32(0).U32(1).U32(0).U32(-1);
         },
         eFileError},
        {"a spec run starting past the text",
         [] {
             StoredBytes b;
             b.Name("scContUnit").U32(1).U32(0).U32(0).U32(0).U32(0).U32(2).U32('a').U32(0);
             // The text is one character long, but the second run item starts at offset 9.
             return b.U32(2).U32(kSpecNumber).U32(0).U32(kOtherNumber).U32(9).U32(0).Name("scNullObject");
         },
         eFileError},
        {"a negative sliver count", [] { return ColumnBytes(1, 0, 0, 0, 0, -1).Name("scNullObject"); }, eFileError},
        {"a sliver count above the capacity",
         [] { return ColumnBytes(1, 0, 0, 0, 0, 65).Raw(RegionBytes(65, 64, 65).bytes).Name("scNullObject"); },
         eFileError},
        {"a region count unlike the column's",
         [] { return ColumnBytes(1, 0, 0, 0, 0, 2).Raw(RegionBytes(1, 64, 1).bytes).Name("scNullObject"); },
         eFileError},
        {"slivers out of order",
         [] {
             StoredBytes b = ColumnBytes(1, 0, 0, 0, 0, 2);
             b.U32(0).U32(0).U32(500).U32(480).U32(0).U32(0).U32(500).U32(480).U32(0).U32(0).U32(240).U16(2).U16(64);
             // The counts agree at 2, but the first sliver starts at 240 and the second at 0.
             return b.U32(0).U32(500).U32(240).U32(0).U32(500).U32(0).Name("scNullObject");
         },
         eFileError},
        {"a reserved word that is not 0",
         [] {
             StoredBytes b;
             b.Name("scColumn").U32(1).U32(1).U32(0).U32(0);
             // The word after the stream number is 0 in the other column records; here it holds 5.
             return b.U32(0).U32(5).U16(3).U16(1).U32(10).U32(10).U32(-99).U32(0).U32(0).Name("scNullObject");
         },
         eAssertFailed},
        {"another object where the end marker belongs",
         [] {
             // The first paragraph has no next link, so the chain ends there and the end marker is
             // due where paragraph 2 stands.
             StoredBytes b = ParagraphBytes(1, 0, 0, 0, u"a");
             return b.Raw(ParagraphBytes(2, 0, 0, 0, u"b").bytes).Name("scNullObject");
         },
         eAssertFailed},
        {"no end marker", [] { return ParagraphBytes(1, 0, 0, 0, u"a"); }, eFileError},
        {"a link out of the table",
         [] { return ParagraphBytes(1, 0, 5, 0, u"a").Name("scNullObject"); },
         eAssertFailed},
        {"links that do not pair up",
         [] {
             // Paragraph 1 names 2 as its next, but paragraph 2 names no previous one.
             StoredBytes b = ParagraphBytes(1, 2, 0, 0, u"a");
             return b.Raw(ParagraphBytes(2, 0, 0, 1, u"b").bytes).Name("scNullObject");
         },
         eFileError},
        {"a circle of links",
         [] {
             // Each paragraph is both next and previous of the other, so every single link pairs
             // up and only following the chain shows that it has no end.
             StoredBytes b = ParagraphBytes(1, 2, 2, 0, u"a");
             return b.Raw(ParagraphBytes(2, 1, 1, 1, u"b").bytes).Name("scNullObject").Name("scNullObject");
         },
         eFileError},
        {"a column linked to a paragraph",
         [] {
             StoredBytes b = ColumnBytes(1, 2, 0, 2, 0);
             return b.Raw(ParagraphBytes(2, 0, 1, 0, u"a").bytes).Name("scNullObject").Name("scNullObject");
         },
         eFileError},
        {"columns of one flow naming other streams",
         [] {
             // Column 1 names stream 2 while column 3, linked to it, names none.
             StoredBytes b = ColumnBytes(1, 3, 0, 2, 0);
             b.Raw(ParagraphBytes(2, 0, 0, 0, u"a").bytes);
             return b.Raw(ColumnBytes(3, 0, 1, 0, 1).bytes).Name("scNullObject");
         },
         eFileError},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        DebugCapture capture;  // assertion messages stay out of the test output
        // The output pointer starts at an unusable nonzero address, so the good case works only if
        // the read overwrites it.
        scTBObj* first = reinterpret_cast<scTBObj*>(1);
        EXPECT_EQ(ReadBack(c.bytes().bytes, first), c.expected) << capture.text;
        if (c.expected != eNoError) {
            // This must hold whichever of the two steps in ReadBack failed, also when the objects
            // had already been read and only their links were wrong.
            EXPECT_EQ(table->GetNumItems(), 0);
            EXPECT_EQ(scColumn::GetColumnList(), nullptr);
        } else {
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(static_cast<scColumn*>(first)->GetStream()->GetNext()->GetParaIndex(), 1);
            DeleteFlow(static_cast<scColumn*>(first));
            // The entries still point to the objects just deleted, so they are dropped before the
            // next case uses the table.
            table->RemoveAll();
        }
    }
}

TEST_F(StoredChain, EveryTruncationFailsWithAFileError)
{
    const std::vector<uint8_t> good = GoodFlow().bytes;
    // Every length from 0 to one byte short of the whole is tried, so the data ends once inside or
    // at the edge of each field.
    for (size_t length = 0; length < good.size(); ++length) {
        scTBObj* first = nullptr;
        MemoryFile file;
        file.bytes.assign(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        // The read is called directly, without the restore step, so the error must come from the
        // reading itself.
        ASSERT_EQ(SCReadObjects(first, table, &file, MemoryFile::Read), eFileError) << length;
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(table->GetNumItems(), 0);
        EXPECT_EQ(scColumn::GetColumnList(), nullptr);
    }
}

namespace {
// A restored object's links are pointers: restoring it again changes nothing,
// where reading the pointers as numbers would cut the stream after its first paragraph.
TEST_F(StoredChain, RestoringTwiceKeepsTheChain)
{
    StoredBytes b = ParagraphBytes(1, 2, 0, 0, u"ab");
    b.Raw(ParagraphBytes(2, 0, 1, 1, u"cd").bytes).Name("scNullObject");
    scTBObj* first = nullptr;
    ASSERT_EQ(ReadBack(b.bytes, first), eNoError);
    scTBObj* second = first->Next();
    ASSERT_NE(second, nullptr);
    // The ready mark shows that the links are already pointers, which a second restore has to
    // respect.
    EXPECT_TRUE(first->Marked(scREADY));
    EXPECT_EQ(SCEnumTableRestore(nullptr, table), eNoError);
    EXPECT_EQ(first->Next(), second);
    EXPECT_EQ(second->Prev(), first);
    EXPECT_EQ(second->Next(), nullptr);
    // The ready mark is not stored: the header's flags (bytes 36-39) lack bit 16.
    const std::vector<uint8_t> bytes = Written(first);
    ASSERT_GT(bytes.size(), 39u);
    // The flags are little-endian from byte 36, so bit 16 is the lowest bit of byte 38.
    EXPECT_EQ(bytes[38] & 1, 0);
    static_cast<scContUnit*>(first)->DeleteChain();
}

// The chain operations of stored objects.
TEST_F(StoredChain, UnlinkingTheMiddleJoinsItsNeighbours)
{
    StoredBytes b = ParagraphBytes(1, 2, 0, 0, u"a");
    b.Raw(ParagraphBytes(2, 3, 1, 1, u"b").bytes).Raw(ParagraphBytes(3, 0, 2, 2, u"c").bytes).Name("scNullObject");
    scTBObj* first = nullptr;
    ASSERT_EQ(ReadBack(b.bytes, first), eNoError);
    scTBObj* middle = first->Next();
    scTBObj* last = middle->Next();
    middle->Unlink();
    EXPECT_EQ(first->Next(), last);
    EXPECT_EQ(last->Prev(), first);
    EXPECT_EQ(middle->Next(), nullptr);
    EXPECT_EQ(middle->Prev(), nullptr);
    // The unlinked paragraph is a chain of its own now, so deleting from the first one no longer
    // reaches it.
    static_cast<scContUnit*>(middle)->DeleteChain();
    static_cast<scContUnit*>(first)->DeleteChain();
}
}  // namespace

// A long stream (the table of the objects read grows by doubling, from the
// empty table of the fixture), with paragraphs about as long as the pieces
// their characters are read in and longer than the room first made for them:
// every paragraph comes back in its place with its text, its number and its
// entry in the table.
TEST_F(StoredChain, ALongStreamReadsBackWholeAndInOrder)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < 300; ++i)
        texts.push_back(u"paragraph " +
                        std::u16string(static_cast<size_t>(1 + i % 7), u'a' + static_cast<char16_t>(i % 26)));
    // The remainder picks the place: 3000 % 290 = 100 and 70000 % 290 = 110. It stays below 290,
    // within the 300 texts already there. With "end" added, each text is three characters longer
    // than the number listed.
    for (size_t length : {1023u, 1024u, 1025u, 3000u, 70000u})
        texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(length % 290), std::u16string(length, u'x') + u"end");
    scContUnit* story = MakeStory(spec, texts);
    for (scContUnit* p = story; p; p = p->GetNext()) p->SetDefinedSpec(spec);
    ASSERT_EQ(SCZeroEnumeration(), eNoError);
    const std::vector<uint8_t> bytes = Written(story);
    scTBObj* first = nullptr;
    ASSERT_EQ(ReadBack(bytes, first), eNoError);
    auto* read = static_cast<scContUnit*>(first);
    size_t i = 0;
    for (scContUnit* p = read; p; p = p->GetNext(), ++i) {
        ASSERT_LT(i, texts.size());
        std::u16string text;
        for (int32_t k = 0; k < p->GetContentSize(); ++k)
            text += static_cast<char16_t>(p->GetCharArray().Record(k).character);
        EXPECT_EQ(text, texts[i]);
        EXPECT_EQ(p->GetParaIndex(), static_cast<int32_t>(i));
        // An object's number is its index in the table, so the entry there must be this very
        // paragraph. The lock is released again in each pass.
        EXPECT_EQ(static_cast<scTBObj**>(table->Lock())[p->GetEnum()], p);
        table->Unlock();
    }
    // The check inside the loop catches a chain that is too long, this one a chain that is too
    // short.
    EXPECT_EQ(i, texts.size());
    // 300 short texts and 5 long ones make 305 objects, plus the empty entry 0.
    EXPECT_EQ(table->GetNumItems(), 306);  // entry 0 stays empty
    story->DeleteChain();
    read->DeleteChain();
}
