// Decoding a graphic's records into the command list and points: every tag
// and segment letter, the point codings with the current point carried, the
// counts, and records that must fail the load before anything is allocated.

#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace artlib;

namespace {

// Loads one graphic made of the records (or of raw record bytes).
std::unique_ptr<CBArtImporter> LoadRecords(std::vector<Record> records, std::optional<Bytes> raw = std::nullopt,
                                           std::optional<std::int16_t> count = std::nullopt, int packing = 0)
{
    // Writes a library holding just this graphic and loads it back by name. Null means that the
    // library did not open or the graphic did not load.
    Graphic graphic;
    graphic.name = "G";
    graphic.records = std::move(records);
    graphic.rawStream = std::move(raw);
    // Without a count the writer takes records.size(), which is 0 when only raw bytes are given,
    // so callers with raw bytes pass their own count.
    graphic.recordCount = count;
    graphic.packing = std::uint8_t(packing);
    Library library;
    library.graphics = {graphic};
    Bytes bytes = WriteLibrary(library);
    // The file reads straight from the buffer, so bytes has to outlive it. The graphic returned
    // below outlives the buffer, the file and the reader, so the tests rely on it holding its own
    // commands and points.
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CBArtLibrary reader;
    if (!reader.Open(&file)) return nullptr;
    return std::unique_ptr<CBArtImporter>(reader.LoadGraphic(&file, "G", false));
}

std::uint32_t Word(const std::vector<unsigned char>& list, std::size_t at)
{
    // Copied rather than read through a cast, because two-byte operands leave later words off
    // four-byte boundaries: the first command takes bytes 0 to 3, its operand 4 and 5, and the
    // next command starts at 6.
    std::uint32_t v;
    std::memcpy(&v, list.data() + at, 4);
    return v;
}

}  // namespace

TEST(ArtDecode, EveryRecordBecomesItsCommandWithItsPoints)
{
    // The order matters: the reads below walk the command list front to back with one shared
    // position.
    auto g = LoadRecords({
        {.tag = 12, .value = 40},
        {.tag = 13, .value = 9},
        {.tag = 14, .rgb = {10, 20, 30}},
        {.tag = 15, .rgb = {40, 50, 60}},
        {.tag = 16, .value = 1},
        {.tag = 1, .flags = kCodingAbsolute, .points = {{1, 2}, {3, 4}}},
        {.tag = 2, .flags = 3, .points = {{10, 20}, {30, 40}}},
        {.tag = 8, .flags = kCodingAbsolute | 2, .points = {{5, 5}, {6, 6}, {5, 5}}},
        {.tag = 11,
         .flags = kCodingAbsolute | 3,
         .points = {{0, 0}, {9, 0}, {1, 1}, {2, 2}, {3, 3}},
         .segments = std::string("M") + "L\x01" + "B\x01" + "C"},
    });
    ASSERT_TRUE(g);
    const auto& c = g->Commands();
    std::size_t at = 0;
    auto word = [&] {
        std::uint32_t v = Word(c, at);
        at += 4;
        return v;
    };
    auto half = [&] {
        // Two-byte operands are put together low byte first, and the position moves on by 2.
        std::uint16_t v = std::uint16_t(c[at] | c[at + 1] << 8);
        at += 2;
        return v;
    };
    EXPECT_EQ(word(), kArtPenWidth);
    EXPECT_EQ(half(), 40);
    EXPECT_EQ(word(), kArtNoEffect);
    EXPECT_EQ(half(), 9);
    EXPECT_EQ(word(), kArtFillColour);
    EXPECT_EQ(word(), RGB(10, 20, 30));
    EXPECT_EQ(word(), kArtLineColour);
    EXPECT_EQ(word(), RGB(40, 50, 60));
    // The polyline follows the line colour directly: the tag 16 record between them leaves no
    // command in the list.
    EXPECT_EQ(word(), kArtPolyline);
    EXPECT_EQ(word(), 2u);
    // A rectangle has no command of its own. Its two corners become a closed polygon of five
    // points, the first corner repeated at the end.
    EXPECT_EQ(word(), kArtPolygon);
    EXPECT_EQ(half(), 2);
    EXPECT_EQ(word(), 5u);  // flags 3: fill and outline
    EXPECT_EQ(word(), kArtPolygon);
    // The operand after the command tells the fill modes apart: flags 3 gave 2 above, flags 2
    // gives 0.
    EXPECT_EQ(half(), 0);
    EXPECT_EQ(word(), 3u);  // flags 2: outline only
    EXPECT_EQ(word(), kArtPath);
    EXPECT_EQ(half(), 2);
    // The path gives the size of its segment list in bytes, then its point count. The list is
    // seven words, the two counts and the end mark included, so 28 bytes; M takes one point, L
    // with 1 one more and B with 1 three, which makes 5.
    EXPECT_EQ(word(), 4u * 7);
    EXPECT_EQ(word(), 5u);
    for (std::uint32_t expected :
         std::initializer_list<std::uint32_t>{kArtMove, kArtLines, 1u, kArtBeziers, 1u, kArtClose, kArtSegmentsEnd})
        EXPECT_EQ(word(), expected);
    // The end command must be the last thing in the list; the position then equals the size, so
    // nothing is left over.
    EXPECT_EQ(word(), kArtEnd);
    EXPECT_EQ(at, c.size());

    // Points of all records lie in one array in record order: 2 of the polyline, 5 of the
    // rectangle, 3 of the polygon and 5 of the path, 15 in all.
    std::vector<POINT> expected = {{1, 2},
                                   {3, 4},
                                   {10, 20},
                                   {10, 40},
                                   {30, 40},
                                   {30, 20},
                                   {10, 20},
                                   {5, 5},
                                   {6, 6},
                                   {5, 5},
                                   {0, 0},
                                   {9, 0},
                                   {1, 1},
                                   {2, 2},
                                   {3, 3}};
    ASSERT_EQ(g->SourcePoints().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g->SourcePoints()[i].x, expected[i].x) << i;
        EXPECT_EQ(g->SourcePoints()[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(g->PathCount(), 1);
    EXPECT_EQ(g->DevicePoints().size(), expected.size());
}

TEST(ArtDecode, PointCodingsCarryTheCurrentPointAcrossRecords)
{
    // From (100, 100): byte 0x5A of coding 8 gives (102, 97); a rectangle
    // leaves the current point at its second corner.
    Bytes raw = {1,
                 kCodingAbsolute,
                 1,
                 0,
                 100,
                 0,
                 100,
                 0,
                 1,
                 kCodingNibble,
                 3,
                 0,
                 0x5A,
                 0xFF,
                 2,
                 0xFE,
                 0xF0,
                 0x10,
                 0x27,
                 0xF0,
                 0xD8,
                 1,
                 kCodingDelta,
                 2,
                 0,
                 5,
                 0xFB,
                 0x80,
                 0x01,
                 0x00,
                 0x02,
                 0x00,
                 2,
                 0,
                 50,
                 0,
                 60,
                 0,
                 70,
                 0,
                 80,
                 0,
                 1,
                 kCodingNibble,
                 1,
                 0,
                 0x77,
                 1,
                 kCodingNone,
                 2,
                 0};
    // Six records are packed into the bytes by hand, with 16-bit values low byte first. The
    // rectangle's corners are plain 16-bit pairs although its flags byte is 0, the delta coding.
    auto g = LoadRecords({}, raw, 6);
    ASSERT_TRUE(g);
    // A nibble n moves a coordinate by 7 - n, so 5 gives +2, A gives -3 and the later 0x77 stays
    // put. FF brings in a pair of byte deltas, from (102, 97) to (100, 99), and F0 a 16-bit
    // absolute pair: 0x2710 is 10000 and 0xD8F0 is -10000. In the delta coding 05 FB leads to
    // (9995, -9995), and 80 brings in the absolute pair (1, 2).
    std::vector<POINT> expected = {{100, 100},
                                   {102, 97},
                                   {100, 99},
                                   {10000, -10000},
                                   {9995, -9995},
                                   {1, 2},
                                   {50, 60},
                                   {50, 80},
                                   {70, 80},
                                   {70, 60},
                                   {50, 60},
                                   {70, 80},
                                   {70, 80},
                                   {70, 80}};
    ASSERT_EQ(g->SourcePoints().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g->SourcePoints()[i].x, expected[i].x) << i;
        EXPECT_EQ(g->SourcePoints()[i].y, expected[i].y) << i;
    }
    // The last record has coding 12 and two points, so it repeats the current point twice and
    // leaves it where the rectangle put it.
    EXPECT_EQ(g->currentX, 70);
    EXPECT_EQ(g->currentY, 80);
}

TEST(ArtDecode, RecordsThatFailTheLoad)
{
    // The bytes are a tag, flags, for a path its 16-bit word, then a 16-bit count. In the case
    // with too few points, M and L with 2 need three points while the count says 1. In the last
    // case the record itself is whole, so the count alone has to fail the load.
    struct Case {
        const char* what;
        Bytes raw;
        std::int16_t count;
    } cases[] = {
        {"tag 0", {0}, 1},
        {"tag 3", {3}, 1},
        {"tag 9", {9}, 1},
        {"tag 17", {17}, 1},
        {"segment letter X", {11, 4, 0, 0, 1, 0, 'M', 'X', 0, 1, 0, 1, 0}, 1},
        {"negative polyline count", {1, 4, 0xFF, 0xFF}, 1},
        {"negative path count", {11, 4, 0, 0, 0xFE, 0xFF, 0}, 1},
        {"segments needing more points than the path has", {11, 4, 0, 0, 1, 0, 'M', 'L', 2, 0, 1, 0, 1, 0}, 1},
        {"a polyline running past the stream", {1, 4, 3, 0, 1, 0, 1, 0}, 1},
        {"a colour cut short", {14, 1, 2}, 1},
        {"a segment list without its end", {11, 4, 0, 0, 0, 0, 'M'}, 1},
        {"more records than the stream holds", {12, 1}, 2},
        {"a negative record count", {12, 1}, -1},
    };
    for (const Case& c : cases) EXPECT_FALSE(LoadRecords({}, c.raw, c.count)) << c.what;

    // Points that take no bytes (coding 12) cannot make a graphic of more
    // than kMaxArtPoints points.
    Bytes many;
    // Each record takes four bytes and claims 0x7FFF, or 32767, points. 200 of them come to
    // 6,553,400 points from 800 bytes, so the length of the stream cannot bound the total.
    for (int r = 0; r < 200; ++r) many.insert(many.end(), {1, kCodingNone, 0xFF, 0x7F});
    EXPECT_FALSE(LoadRecords({}, many, 200)) << "200 x 32767 points";
    // Half as many, 3,276,700 points, must still load, so the limit lies between the two totals.
    EXPECT_TRUE(LoadRecords({}, Bytes(many.begin(), many.begin() + 4 * 100), 100)) << "100 x 32767 points";
}

TEST(ArtDecode, PackedStreamsDecodeAsPlainOnes)
{
    // The seed is fixed, so every run packs the same 60 records.
    RandomOptions options;
    options.graphics = 1;
    options.recordsPerGraphic = 60;
    options.packSome = false;
    Graphic graphic = RandomLibrary(5, options).graphics[0];
    auto plain = LoadRecords(graphic.records);
    for (int bits = 1; bits <= 8; ++bits) {
        // Just the records are taken from the random graphic; the packing comes from this
        // argument, so the nine loads differ in nothing else.
        auto packed = LoadRecords(graphic.records, std::nullopt, std::nullopt, bits);
        // Stops the test before a null graphic is dereferenced below.
        ASSERT_TRUE(plain && packed) << bits;
        EXPECT_EQ(packed->Commands(), plain->Commands()) << bits;
        EXPECT_EQ(packed->SourcePoints().size(), plain->SourcePoints().size()) << bits;
    }
}
