// The art library reader against libraries our writer makes: opening at any
// position, the type table, usability, names, unpacking, single-graphic
// images, and damaged or hostile files that must fail cleanly.

#include "pagora/art/ArtLibrary.h"
#include "pagora/art/ArtUnpack.h"
#include "pagora/art/testing/ArtLibraryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <random>
#include <string>
#include <vector>

using namespace artlib;

namespace {

// A file over bytes the test keeps, positioned where the library starts.
struct OpenedLibrary {
    // The buffer is copied before the file is attached to it, so a temporary from WriteLibrary may
    // be passed in. The seek matters because Open takes the current file position as the library's
    // start.
    explicit OpenedLibrary(const Bytes& fileBytes, std::uint32_t at = 0)
        : bytes(fileBytes),
          file(bytes.data(), UINT(bytes.size()))
    {
        file.Seek(LONG(at), CFile::begin);
        opened = library.Open(&file);
    }
    // Copies the library's strings, so the result does not depend on how long its own pointers
    // last. A count of 0 gives an empty vector.
    std::vector<std::string> Names() const
    {
        unsigned short count = 0;
        const char* const* names = library.GetNames(count);
        return {names, names + count};
    }
    // The caller owns the returned graphic, and a null pointer means the name was missing or its
    // entry unusable. GetImage later has something to return when keepImage was true.
    std::unique_ptr<CBArtImporter> Load(const std::string& name, bool keepImage = false)
    {
        return std::unique_ptr<CBArtImporter>(library.LoadGraphic(&file, name.c_str(), keepImage));
    }
    // Must stay declared before file: members are initialised in declaration order, and file is
    // built on bytes.data().
    Bytes bytes;
    CMemFile file;
    CBArtLibrary library;
    bool opened = false;
};

// Gives two records, a colour and a two-point polyline. Other tests rely on that count of 2 to
// tell graphics apart.
Graphic Simple(const std::string& name, std::uint8_t kind = 0)
{
    Graphic graphic;
    graphic.name = name;
    graphic.kind = kind;
    graphic.records = {{.tag = 15, .rgb = {1, 2, 3}},
                       {.tag = 1, .flags = kCodingAbsolute, .points = {{10, 20}, {30, 40}}}};
    return graphic;
}

Library WithGraphics(std::vector<Graphic> graphics, const std::string& letters = "VYM")
{
    Library library;
    library.typeLetters = letters;
    library.graphics = std::move(graphics);
    return library;
}

}  // namespace

TEST(ArtLibraryOpen, SignatureIgnoresCaseTypeLettersDoNot)
{
    // The signature takes nine bytes, so the type letters fill bytes 9 to 11 and a fourth letter
    // such as the X lands in byte 12.
    struct Case {
        const char* signature;
        const char* letters;
        bool opens;
    } cases[] = {
        {"KORVANTE.", "VYM", true},
        {"korvante.", "VYM", true},
        {"KorVante.", "QIW", true},
        {"KORVANTE.", "vym", false},
        {"KORVANTA.", "VYM", false},
        {"KORVANTE.", "VYMX", false},  // byte 12 not 0
        {"KORVANTE.", "VY", false},
    };
    for (const Case& c : cases) {
        // The file holds one graphic, so an EntryCount of 0 after a refused open shows that no
        // directory was kept, not that there was none.
        Library library = WithGraphics({Simple("One")}, c.letters);
        library.signature = c.signature;
        OpenedLibrary opened(WriteLibrary(library));
        EXPECT_EQ(opened.opened, c.opens) << c.signature << c.letters;
        if (!c.opens) {
            EXPECT_EQ(opened.library.EntryCount(), 0) << "a failed open holds no directory";
        }
    }
}

TEST(ArtLibraryOpen, EachRowOfTheTypeTableGivesItsNumber)
{
    // The numbers are neither consecutive nor in row order, and 7 does not occur. The eleven rows
    // are also the eleven types that the seed corpus test at the end expects to meet.
    struct Row {
        const char* letters;
        int number;
    } rows[] = {{"JUQ", 1},
                {"ZYQ", 2},
                {"QXV", 3},
                {"VYM", 4},
                {"QIW", 5},
                {"XOD", 6},
                {"YQJ", 12},
                {"JQX", 11},
                {"WQZ", 9},
                {"VUQ", 8},
                {"KQY", 10}};
    for (const Row& row : rows) {
        OpenedLibrary opened(WriteLibrary(WithGraphics({Simple("One")}, row.letters)));
        ASSERT_TRUE(opened.opened) << row.letters;
        EXPECT_EQ(opened.library.LibraryType(), row.number) << row.letters;
    }
}

TEST(ArtLibraryOpen, ALibraryInsideABiggerFileCountsFromWhereItStarts)
{
    Library library = WithGraphics({Simple("First"), Simple("Second")});
    // Puts 1,000 bytes ahead of the library, so opening at 0 meets no signature and has to fail.
    library.startOffset = 1000;
    Bytes bytes = WriteLibrary(library);
    OpenedLibrary atStart(bytes, 0);
    EXPECT_FALSE(atStart.opened);
    OpenedLibrary there(bytes, 1000);
    ASSERT_TRUE(there.opened);
    EXPECT_EQ(there.library.StartPosition(), 1000u);
    EXPECT_EQ(there.Names(), (std::vector<std::string>{"First", "Second"}));
    // The block positions must be taken from the library's start. If they were counted from the
    // start of the file, this load would read 1,000 bytes too early.
    auto second = there.Load("Second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->RecordBytes(), EncodeRecords(library.graphics[1].records));
}

TEST(ArtLibraryOpen, CountsZeroNegativeAndBeyondTheFile)
{
    // A library without graphics is valid: it opens and lists nothing, unlike the counts below,
    // which make Open fail.
    Library empty = WithGraphics({});
    OpenedLibrary opened(WriteLibrary(empty));
    EXPECT_TRUE(opened.opened);
    EXPECT_TRUE(opened.Names().empty());

    // Setting count by hand overrides the number the writer would otherwise store, so the header
    // disagrees with the single graphic present.
    Library negative = WithGraphics({Simple("One")});
    negative.count = -1;
    EXPECT_FALSE(OpenedLibrary(WriteLibrary(negative)).opened);

    Library tooMany = WithGraphics({Simple("One")});
    tooMany.count = 32767;  // a directory of 1.7 MB the file does not hold
    EXPECT_FALSE(OpenedLibrary(WriteLibrary(tooMany)).opened);

    // The header takes 128 bytes, so with 100 left there is not enough to read one.
    Bytes shortHeader = WriteLibrary(WithGraphics({}));
    shortHeader.resize(100);
    EXPECT_FALSE(OpenedLibrary(shortHeader).opened);
}

TEST(ArtLibraryUsability, WhatMakesAnEntryUnusable)
{
    // Each row changes one graphic and says whether it stays usable. The rows marked true show the
    // limits of a rule: kind 3 is refused in JUQ but accepted in VYM, and a width of -20 passes
    // where 0 does not.
    struct Case {
        const char* what;
        const char* letters;
        void (*change)(Graphic&);
        bool usable;
    } cases[] = {
        {"kind 3 in JUQ", "JUQ", [](Graphic& g) { g.kind = 3; }, false},
        {"kind 4 in JUQ", "JUQ", [](Graphic& g) { g.kind = 4; }, false},
        {"kind 7 in JUQ", "JUQ", [](Graphic& g) { g.kind = 7; }, true},
        {"kind 3 in VYM", "VYM", [](Graphic& g) { g.kind = 3; }, true},
        {"word at 0 zero", "VYM", [](Graphic& g) { g.word0 = 0; }, false},
        {"word at 4 zero", "VYM", [](Graphic& g) { g.word4 = 0; }, false},
        {"width zero", "VYM", [](Graphic& g) { g.width = 0; }, false},
        {"height zero", "VYM", [](Graphic& g) { g.height = 0; }, false},
        {"record count zero", "VYM", [](Graphic& g) { g.recordCount = 0; }, false},
        {"negative width", "VYM", [](Graphic& g) { g.width = -20; }, true},
        {"packed with an empty block table",
         "VYM",
         [](Graphic& g) {
             g.packing = 4;
             // Packing is switched on but no piece gives an unpacked length, so nothing says how
             // many bytes to produce from the stream.
             g.pieces = {};
             g.rawStream = Bytes{0xFF, 15, 1, 2, 3};
         },
         false},
        {"packing byte 9",
         "VYM",
         [](Graphic& g) {
             g.packing = 9;
             g.pieces = {5};
         },
         false},
        {"block table past its block",
         "VYM",
         [](Graphic& g) {
             // A dataSize other than 0 replaces the block size the directory states. Here the 30
             // bytes have to hold the block's header and a table of four pieces, which do not fit.
             g.dataSize = 30;
             g.pieces = {1, 2, 3, 4};
         },
         false},
        {"skipped area past its block",
         "VYM",
         [](Graphic& g) {
             // The skipped area counts against the block as well: 26 bytes are not enough for the
             // header and 4 skipped bytes.
             g.skipSize = 4;
             g.dataSize = 26;
         },
         false},
        {"block shorter than its header", "VYM", [](Graphic& g) { g.dataSize = 20; }, false},
    };
    for (const Case& c : cases) {
        Graphic changed = Simple("Changed");
        c.change(changed);
        // The changed graphic comes second, so the checks also show that a bad entry leaves the
        // one before it listed.
        Library library = WithGraphics({Simple("Before"), changed}, c.letters);
        if (changed.dataSize) {
            // Keep the next block where the directory says it starts.
            library.graphics.push_back(Simple("After"));
        }
        OpenedLibrary opened(WriteLibrary(library));
        // A bad entry costs that entry alone. The library around it still has to open.
        ASSERT_TRUE(opened.opened) << c.what;
        auto names = opened.Names();
        bool listed = std::find(names.begin(), names.end(), "Changed") != names.end();
        EXPECT_EQ(listed, c.usable) << c.what;
        // Listing and loading must agree: a name left out of the list cannot be loaded either.
        EXPECT_EQ(opened.Load("Changed") != nullptr, c.usable) << c.what;
        EXPECT_EQ(names.front(), "Before") << c.what;
    }
}

TEST(ArtLibraryNames, FullLengthNamesDuplicatesAndLetterCase)
{
    // Fills the whole name field, leaving no room for a terminating zero. The reader has to add
    // one before it hands the name out as a C string.
    std::string full(32, 'Q');
    Graphic first = Simple("Twin");
    Graphic second = Simple("Twin");
    // The third record marks the second twin, so a RecordCount of 2 shows the first was loaded and
    // 3 would show the second.
    second.records.push_back({.tag = 12, .value = 7});
    Library library = WithGraphics({Simple(full), first, second, Simple("twin")});
    OpenedLibrary opened(WriteLibrary(library));
    ASSERT_TRUE(opened.opened);
    auto names = opened.Names();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], full) << "32 characters without a terminator, listed ended";
    EXPECT_TRUE(opened.Load(full));
    EXPECT_TRUE(opened.Load(full + "and more")) << "only the first 32 characters compare";
    auto twin = opened.Load("Twin");
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->RecordCount(), 2) << "the first of two equal names";
    auto lower = opened.Load("twin");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->RecordCount(), 2);
    EXPECT_FALSE(opened.Load("TWIN")) << "names compare case-sensitively";
    EXPECT_FALSE(opened.Load("Nobody"));
}

TEST(ArtUnpacking, PackedStreamsUnpackToTheirRecordsAtEveryBitCount)
{
    // A fixed seed makes every run use the same data, so a failure can be repeated.
    std::mt19937 dice(7);
    for (int bits = 1; bits <= 8; ++bits)
        for (int alphabet : {256, 4}) {
            // Sizes run from 3,100 to 3,800 bytes. With 256 values repeats are rare and literals
            // dominate; with 4 values there are just 64 different three-byte strings, so
            // references come up constantly.
            Bytes data(3000 + bits * 100);
            for (auto& b : data) b = std::uint8_t(dice() % alphabet);
            Bytes packed = Pack(data, bits);
            Bytes out(data.size());
            ASSERT_TRUE(ArtUnpack(packed.data(), packed.size(), bits, out.data(), out.size())) << bits;
            EXPECT_EQ(out, data) << "bits " << bits << " alphabet " << alphabet;
            // The size is checked for the small alphabet alone. Random bytes pack mostly as
            // literals, and eight of those cost nine bytes with their flag byte, so that stream
            // may grow.
            if (alphabet == 4) {
                EXPECT_LT(packed.size(), data.size()) << "references were used at " << bits << " bits";
            }
        }
    // Zeros can be matched from the very first byte. A two-byte reference with 8 length bits
    // covers up to 258 bytes, so 5,000 zeros need about 20 references and a few flag bytes.
    Bytes zeros(5000, 0);
    Bytes packed = Pack(zeros, 8);
    EXPECT_LT(packed.size(), 100u) << "the ring's initial zeros are referenced";
}

TEST(ArtUnpacking, StopsExactlyAtTheUnpackedLengthAlsoInsideAReference)
{
    // One flag byte (a literal, then a reference of 3 + 5 bytes back onto it).
    const int bits = 4;
    // With 4 length bits the window is 4,096 and writing starts at 4096 - 18 = 4078, or 0xFEE. The
    // literal A lands there, so a reference to the same position copies its own output and repeats
    // A eight times.
    const std::size_t window = 1u << 12, r0 = window - ((1u << bits) + 2);
    std::uint8_t c0 = std::uint8_t(5 << 4 | (r0 >> 8)), c1 = std::uint8_t(r0);
    // Flag bits are read from the lowest up: 1 is a literal, 0 a reference. The bytes are 01, A,
    // 5F, EE, and the two EE after them must not be needed.
    Bytes packed = {0x01, 'A', c0, c1, 0xEE, 0xEE};
    // The whole output is 1 + 8 = 9 bytes. Length 1 stops after the literal, 2 and 5 stop inside
    // the reference, and 9 stops at its end.
    for (std::size_t length : {1u, 2u, 5u, 9u}) {
        Bytes out(length + 4, 0xCC);
        ASSERT_TRUE(ArtUnpack(packed.data(), packed.size(), bits, out.data(), length)) << length;
        EXPECT_EQ(Bytes(out.begin(), out.begin() + length), Bytes(length, 'A')) << length;
        EXPECT_EQ(out[length], 0xCC) << "nothing written past the length " << length;
    }
    Bytes out(40);
    // These four bytes give 9 of the 40 bytes asked for, so the call must report failure and not a
    // short result.
    EXPECT_FALSE(ArtUnpack(packed.data(), 4, bits, out.data(), out.size())) << "the packed bytes ran out";

    // Through a library: block table pieces summing to less than the stream.
    Graphic graphic = Simple("Cut");
    graphic.records = {{.tag = 12, .value = 1}, {.tag = 12, .value = 2}, {.tag = 12, .value = 3}};
    graphic.recordCount = 2;  // the records the shortened stream still holds
    Bytes stream = EncodeRecords(graphic.records);
    graphic.packing = 2;
    // The pieces add up to 3 + size - 5, two bytes less than the full stream, so the cut falls
    // inside the third record.
    graphic.pieces = {3, std::uint32_t(stream.size() - 5)};
    OpenedLibrary opened(WriteLibrary(WithGraphics({graphic})));
    auto cut = opened.Load("Cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->RecordBytes(), Bytes(stream.begin(), stream.end() - 2));
}

TEST(ArtLibraryImage, ASingleGraphicImageOpensAsALibraryOfOne)
{
    Library library = RandomLibrary(42, {.graphics = 5});
    // A filler other than zero makes unused header bytes visible, so an image that cleared them
    // instead of copying them would fail the comparison below.
    library.filler = 0xA7;
    library.typeLetters = "QIW";
    OpenedLibrary opened(WriteLibrary(library));
    ASSERT_TRUE(opened.opened);
    // Names leaves out unusable entries, so position 3 matches library.graphics[3] as long as
    // nothing before it is refused.
    std::string name = opened.Names()[3];
    auto graphic = opened.Load(name, true);
    ASSERT_TRUE(graphic);
    unsigned long size = 0;
    const unsigned char* image = graphic->GetImage(size);
    ASSERT_TRUE(image);
    Bytes block = GraphicBlock(library.graphics[3]);
    // The 180 bytes are the 128-byte header and one directory entry of 52.
    ASSERT_EQ(size, block.size() + 180);

    Bytes copy(image, image + size);
    Bytes original = WriteLibrary(library);
    // Bytes 54 and 55 hold the graphic count, which must change from 5 to 1. They are the two
    // header bytes the loop below skips.
    EXPECT_EQ(artformat::ReadU16(copy.data() + 54), 1);
    for (std::size_t i = 0; i < 128; ++i)
        if (i != 54 && i != 55) {
            EXPECT_EQ(copy[i], original[i]) << "header byte " << i << " carried unchanged";
        }
    EXPECT_EQ(Bytes(copy.begin() + 180, copy.end()), block);

    OpenedLibrary single(copy);
    ASSERT_TRUE(single.opened);
    EXPECT_EQ(single.library.LibraryType(), 5);
    EXPECT_EQ(single.Names(), std::vector<std::string>{name});
    auto again = single.Load(name);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->RecordBytes(), graphic->RecordBytes());
    EXPECT_EQ(again->Width(), graphic->Width());

    // Starts at 99 so that the 0 checked below proves GetImage wrote the size even though it
    // returned null.
    unsigned long none = 99;
    EXPECT_EQ(opened.Load(name, false)->GetImage(none), nullptr);
    EXPECT_EQ(none, 0u);
}

TEST(ArtLibraryHostile, SizesTheFileOnlyClaimsAreNeverTrusted)
{
    struct Case {
        const char* what;
        void (*change)(Library&);
    } cases[] = {
        {"a data size beyond the file", [](Library& l) { l.graphics[1].dataSize = 0xFFFFFFF0u; }},
        {"pieces that wrap a 32-bit sum",
         [](Library& l) {
             // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, a harmless-looking 16 bytes, so the sum
             // has to be checked without wrapping.
             l.graphics[1].packing = 3;
             l.graphics[1].pieces = {0xFFFFFFF0u, 0x20u};
         }},
        {"pieces claiming far more than the packed bytes give",
         [](Library& l) {
             l.graphics[1].packing = 1;
             // Claims 16,777,216 unpacked bytes. With 1 length bit a two-byte reference yields at
             // most 4 bytes, so the few packed bytes here cannot produce that.
             l.graphics[1].pieces = {1u << 24};
         }},
        {"a block table longer than its block",
         [](Library& l) {
             l.graphics[1].pieces.assign(20, 1);
             l.graphics[1].dataSize = 40;
         }},
    };
    for (const Case& c : cases) {
        Library library = WithGraphics({Simple("Good"), Simple("Bad")});
        c.change(library);
        OpenedLibrary opened(WriteLibrary(library));
        ASSERT_TRUE(opened.opened) << c.what;
        EXPECT_EQ(opened.Names(), std::vector<std::string>{"Good"}) << c.what;
        EXPECT_FALSE(opened.Load("Bad")) << c.what;
        EXPECT_TRUE(opened.Load("Good")) << c.what;
    }

    // A file cut inside the last block: that entry is unusable, the others not.
    Bytes cut = WriteLibrary(WithGraphics({Simple("Whole"), Simple("Cut")}));
    // No keyword section follows here, so the last three bytes belong to the block of the second
    // graphic.
    cut.resize(cut.size() - 3);
    OpenedLibrary opened(cut);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(opened.Names(), std::vector<std::string>{"Whole"});
    EXPECT_FALSE(opened.Load("Cut"));
}

TEST(ArtLibraryWriter, SameSeedSameBytesAndEveryCodingRoundTrips)
{
    RandomOptions options;
    options.graphics = 30;
    EXPECT_EQ(WriteLibrary(RandomLibrary(9, options)), WriteLibrary(RandomLibrary(9, options)));
    EXPECT_NE(WriteLibrary(RandomLibrary(9, options)), WriteLibrary(RandomLibrary(10, options)));

    // Hand-checked bytes of one coding each: the reader subtracts deltas.
    Bytes bytes = EncodeRecords({{.tag = 1, .flags = kCodingDelta, .points = {{-3, 4}, {5000, 0}}},
                                 {.tag = 8, .flags = kCodingNibble | 2, .points = {{5002, 1}, {5002, 100}}},
                                 {.tag = 1, .flags = kCodingNone, .points = {{9, 9}}}});
    // Deltas are previous minus new, from (0, 0): -3 gives 3 and 4 gives 0xFC. 5000 is too far for
    // a byte, so 0x80 announces the point in full, 0x1388 and 0. The next record continues from
    // (5000, 0): the differences -2 and -1 are stored plus 7 as the nibbles 5 and 6. -99 does not
    // fit a nibble, so 0xFF announces byte deltas 0x00 and 0x9D. The last record keeps its count
    // but no points.
    Bytes expected = {1,  0, 2, 0,    3,    0xFC, 0x80, 0x88, 0x13, 0x00, 0x00, 8,
                      10, 2, 0, 0x56, 0xFF, 0x00, 0x9D, 1,    12,   1,    0};
    EXPECT_EQ(bytes, expected);

    // The first letter of the extension becomes I, in the case it had.
    EXPECT_EQ(IndexFileName("/libs/CLIPS.VYM"), "/libs/CLIPS.IYM");
    EXPECT_EQ(IndexFileName("/libs/row.xod"), "/libs/row.iod");
}

TEST(ArtLibraryWriter, TheIndexFileNamesEachGraphicAndItsKeywords)
{
    Library library = WithGraphics({Simple("Owl"), Simple("Tree")});
    library.graphics[0].keywordId = 5;
    library.graphics[1].keywordId = 6;
    // Two keywords share id 5, which makes the index join them with a space, in the order given
    // here.
    library.keywords = {{5, "bird"}, {6, "plant"}, {5, "night"}};
    Bytes index = WriteIndex(library);
    ASSERT_EQ(artformat::ReadU16(index.data() + 8), 2);
    // The table starts at 56 + 34 = 90 and holds 32-bit offsets from the start of the index: first
    // one for each name, then one for each graphic's keywords. With two graphics the keyword
    // offsets begin 8 bytes in.
    std::size_t table = 56 + 17 * 2;
    auto text = [&](std::size_t at) {
        return std::string(reinterpret_cast<const char*>(index.data() + artformat::ReadU32(index.data() + at)));
    };
    EXPECT_EQ(text(table), "Owl");
    EXPECT_EQ(text(table + 4), "Tree");
    EXPECT_EQ(text(table + 8), "bird night");
    EXPECT_EQ(text(table + 12), "plant");

    // The keyword section follows the blocks, where the header points.
    Bytes file = WriteLibrary(library);
    std::uint32_t section = artformat::ReadU32(file.data() + 76);
    // Each keyword takes a 16-bit length, a 32-bit id and its text without a terminator: 18 + 4 +
    // 5 + 5 = 32 bytes, ending the file.
    ASSERT_EQ(file.size(), section + 3 * 6 + 4 + 5 + 5);
    EXPECT_EQ(artformat::ReadU16(file.data() + section), 4);
    EXPECT_EQ(artformat::ReadU32(file.data() + section + 2), 5u);
    EXPECT_EQ(std::string(file.begin() + section + 6, file.begin() + section + 10), "bird");
}

TEST(ArtFuzzSeeds, TheSeedCorpusReachesEveryPathOfTheReader)
{
    int libraries = 0, loaded = 0, packedBits = 0, refused = 0;
    std::set<int> types;
    for (const auto& [name, bytes] : FuzzSeeds()) {
        OpenedLibrary opened(bytes, name == "behind-other-bytes" ? 1000 : 0);
        // Some seeds may be refused, so the totals after the loop make sure enough of them did
        // open.
        if (!opened.opened) continue;
        ++libraries;
        types.insert(opened.library.LibraryType());
        for (const std::string& graphicName : opened.Names()) {
            auto graphic = opened.Load(graphicName, true);
            ASSERT_TRUE(graphic) << name << " " << graphicName;
            ++loaded;
        }
        if (name.rfind("packed-", 0) == 0) ++packedBits;
        // Fewer names than directory entries means that at least one entry was unusable.
        if (int(opened.Names().size()) < opened.library.EntryCount()) ++refused;
    }
    EXPECT_EQ(types.size(), 11u) << "every library type";
    EXPECT_EQ(packedBits, 8) << "every length-bit count";
    EXPECT_GE(refused, 1) << "a damaged entry";
    EXPECT_GT(loaded, 60);
    EXPECT_GE(libraries, 22);
}
