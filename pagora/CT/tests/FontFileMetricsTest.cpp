// The font tables read directly give the figures FreeType gives for the same
// files and the kerning HarfBuzz applies, and broken files are refused
// without reading outside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "pagora/CT/testing/FontFileMetrics.h"
#include "pagora/CT/testing/FontFileWidths.h"
#include "pagora/CT/testing/freetype/FreeTypeFace.h"
#include "pagora/CT/testing/freetype/ShapedPairs.h"

using namespace ct_testing;

namespace {

// OpenType with CFF outlines, TrueType, a face with characters beyond the
// Basic Multilingual Plane, and a symbol face.
const char* const kFonts[] = {
    "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
    "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
};

// Reads the whole file into memory. A file that can't be opened gives an empty vector, because the
// stream iterator then equals the end iterator at once.
std::vector<char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts bytes on disk for the readers, which take a path, and removes the file on destruction. The
// name depends only on the process id, so two objects alive at once would share one file. The
// tests therefore keep one at a time, scoped to a loop body or a test.
class TempFile {
public:
    explicit TempFile(const std::vector<char>& bytes)
        : fPath(
              (std::filesystem::temp_directory_path() / ("font-metrics-" + std::to_string(getpid()) + ".otf")).string())
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a reader opened next finds all the bytes.
        std::ofstream(fPath, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(fPath); }
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

TEST(FontFileMetrics, EveryFigureIsFreeTypesForTheSameFile)
{
    // Counts the faces really compared, since missing ones are skipped and the test could
    // otherwise pass without looking at a font.
    int compared = 0;
    for (const char* path : kFonts) {
        if (!std::filesystem::exists(path)) continue;
        SCOPED_TRACE(path);
        const FreeTypeFace reference(path);
        const FontFileMetrics tables(path);
        ASSERT_TRUE(reference.IsOpen());
        ASSERT_TRUE(tables.IsOpen());
        // The range covers the Basic Multilingual Plane and the plane after it. The failure check
        // ends the loop at the first code that differs, which avoids up to 131072 messages for one
        // bad face.
        for (uint32_t code = 0; code < 0x20000 && !::testing::Test::HasFailure(); ++code)
            EXPECT_EQ(tables.Advance(code), reference.Advance(code)) << code;
        EXPECT_EQ(tables.Ascent(), reference.Ascent());
        EXPECT_EQ(tables.Descent(), reference.Descent());
        int32_t box[4], expected[4];
        tables.Box(box[0], box[1], box[2], box[3]);
        reference.Box(expected[0], expected[1], expected[2], expected[3]);
        // Copied into vectors so that the four values are compared, not the addresses of the
        // arrays, and a failure prints them.
        EXPECT_EQ(std::vector<int32_t>(box, box + 4), std::vector<int32_t>(expected, expected + 4));
        ++compared;
    }
    EXPECT_GE(compared, 3) << "the fonts of the comparison are missing";
}

// A table's directory entry of a font file: its tag, offset and length.
struct TableEntry {
    // Points into the caller's byte vector, so Set changes the font in place. Anything that
    // reallocates that vector makes the entry invalid. Null means the tag was not found.
    char* entry;
    uint32_t Offset() const { return Field(8); }
    uint32_t Length() const { return Field(12); }
    // Reads four bytes, highest first, as font files store numbers: 00 01 02 03 gives 0x00010203.
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
    // bits.
    uint32_t Field(int at) const
    {
        uint32_t value = 0;
        for (int k = 0; k < 4; ++k) value = (value << 8) | uint8_t(entry[at + k]);
        return value;
    }
    // Rewrites the offset and length in the same byte order, the shifts going 24, 16, 8, 0. The
    // table's data and the checksum at byte 4 of the entry stay as they were.
    void Set(uint32_t offset, uint32_t length)
    {
        for (int k = 0; k < 4; ++k) {
            entry[8 + k] = static_cast<char>(offset >> (24 - 8 * k));
            entry[12 + k] = static_cast<char>(length >> (24 - 8 * k));
        }
    }
};

// Walks the table directory, which starts after a 12-byte header and has 16 bytes per table, so
// entry 2 begins at byte 44. The count is the big-endian number in bytes 4 and 5. The bytes must
// hold the complete directory.
TableEntry EntryOf(std::vector<char>& bytes, const char* tag)
{
    const int tables = (uint8_t(bytes[4]) << 8) | uint8_t(bytes[5]);
    for (int i = 0; i < tables; ++i)
        if (std::string(bytes.data() + 12 + 16 * i, 4) == tag) return {bytes.data() + 12 + 16 * i};
    return {nullptr};
}

// The characters whose pairs are compared: printable ASCII, Latin-1 and
// Croatian letters, and typographic quotes and dashes.
std::vector<uint32_t> PairCodes()
{
    // Gives 95 + 96 + 16 = 207 codes without duplicates, hence 42849 ordered pairs for the tests
    // that compare them all.
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) codes.push_back(c);
    for (uint32_t c : {0x10C,
                       0x10D,
                       0x106,
                       0x107,
                       0x110,
                       0x111,
                       0x160,
                       0x161,
                       0x17D,
                       0x17E,
                       0x2013,
                       0x2014,
                       0x2018,
                       0x2019,
                       0x201C,
                       0x201D})
        codes.push_back(c);
    return codes;
}

// Every pair the shaper sets as two glyphs kerns as KernPairs says; answers
// how many pairs kern.
int ExpectShapersKerning(const std::string& path)
{
    // Both readers open the same file. The listed pairs go into a map first, so that a pair
    // missing from the list can be told from a wrong amount and counted as zero.
    const FontFileMetrics tables(path);
    const ShapedPairs shaper(path);
    EXPECT_TRUE(tables.IsOpen());
    EXPECT_TRUE(shaper.IsOpen());
    const std::vector<uint32_t> codes = PairCodes();
    std::map<std::pair<uint32_t, uint32_t>, int32_t> ours;
    for (const FontKernPair& pair : tables.KernPairs(codes)) {
        EXPECT_NE(pair.amount, 0);
        // The insertion fails on a repeated key, so this also checks that KernPairs lists a pair
        // once.
        EXPECT_TRUE(ours.emplace(std::make_pair(pair.left, pair.right), pair.amount).second)
            << pair.left << " " << pair.right;
    }
    int shaped = 0, kerned = 0;
    for (uint32_t left : codes)
        for (uint32_t right : codes) {
            int32_t expected = 0;
            // Pairs the shaper doesn't set as two glyphs, such as ligatures, have no kerning to
            // compare and are left out of the count.
            if (!shaper.Kern(left, right, expected)) continue;
            ++shaped;
            const auto found = ours.find({left, right});
            const int32_t amount = found == ours.end() ? 0 : found->second;
            kerned += amount != 0;
            if (amount != expected) {
                ADD_FAILURE() << "U+" << std::hex << left << " U+" << right << ": " << std::dec << amount << " against "
                              << expected;
                // Stops at the first difference, so one wrong table doesn't report thousands of
                // pairs. The count returned is then partial.
                return kerned;
            }
        }
    // Of the 42849 pairs more than 30000 must have been compared, or the agreement would say
    // little.
    EXPECT_GT(shaped, 30000);
    return kerned;
}

TEST(FontFileMetrics, KerningIsTheShapersForTheSameFile)
{
    // pairs one by one (format 1) and by classes (format 2)
    const struct Face {
        const char* path;
        int atLeast;  // pairs that kern
    } faces[] = {
        {"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf", 1000},
        {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf", 1000},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 600},
        {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", 100},
        {"/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf", 0},
    };
    int compared = 0;
    for (const Face& face : faces) {
        if (!std::filesystem::exists(face.path)) continue;
        SCOPED_TRACE(face.path);
        // The minimum guards against both sides agreeing on no kerning at all. For the last face
        // it is 0, so there only the agreement of the pairs counts.
        EXPECT_GE(ExpectShapersKerning(face.path), face.atLeast);
        ++compared;
    }
    EXPECT_GE(compared, 3) << "the fonts of the comparison are missing";
    const FontFileMetrics roman(faces[0].path);
    if (roman.IsOpen()) {
        EXPECT_LT(roman.Kern('A', 'V'), 0);
        EXPECT_EQ(roman.Kern('a', 'b'), 0);
    }
}

TEST(FontFileMetrics, WithoutPositioningTheKernTableKerns)
{
    const char* const path = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is missing";
    std::vector<char> bytes = Bytes(path);
    TableEntry gpos = EntryOf(bytes, "GPOS");
    // Both tables must be there: one to be hidden, the other to take its place.
    ASSERT_TRUE(gpos.entry && EntryOf(bytes, "kern").entry);
    // Overwrites the tag through the pointer into bytes, which has not been resized since the
    // entry was looked up.
    std::copy_n("XPOS", 4, gpos.entry);  // a table no shaper reads
    const TempFile file(bytes);
    EXPECT_GE(ExpectShapersKerning(file.Path()), 600);
}

TEST(FontFileMetrics, DamagedKerningTablesReadNothingOutside)
{
    // the positioning table cut short at every few bytes, and moved so that
    // its offsets point past the file's end
    const char* const path = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is missing";
    const std::vector<char> font = Bytes(path);
    const std::vector<uint32_t> codes = PairCodes();
    std::vector<char> bytes = font;
    TableEntry gpos = EntryOf(bytes, "GPOS");
    ASSERT_TRUE(gpos.entry);
    const uint32_t offset = gpos.Offset(), length = gpos.Length();
    // The pair count of the undamaged font, used as the ceiling for the cut ones.
    const size_t whole = FontFileMetrics(path).KernPairs(codes).size();
    // Takes about a hundred cuts whatever the table's size: a length of 9700 gives steps of 100.
    // The minimum of 1 keeps the loop moving when the table is shorter than 97 bytes.
    for (uint32_t cut = 0; cut < length; cut += std::max<uint32_t>(1, length / 97)) {
        std::vector<char> damaged = font;
        // Shortens the length in the directory but leaves the data in the file. The entry is
        // looked up again because damaged is a new copy with its own storage.
        EntryOf(damaged, "GPOS").Set(offset, cut);
        const TempFile file(damaged);
        const FontFileMetrics tables(file.Path());
        // Damage to the kerning alone must not make the font unusable.
        ASSERT_TRUE(tables.IsOpen());
        EXPECT_LE(tables.KernPairs(codes).size(), whole) << cut;
    }
    std::vector<char> moved = font;
    moved.resize(moved.size() + 16, 0);
    // Looked up after the resize, which may have moved the bytes. The table now starts where the
    // original file ended and runs exactly to the new end.
    EntryOf(moved, "GPOS").Set(static_cast<uint32_t>(font.size()), 16);
    std::copy_n(font.begin() + offset, 10, moved.end() - 16);  // the header, its offsets beyond the 16 bytes
    const TempFile file(moved);
    EXPECT_TRUE(FontFileMetrics(file.Path()).KernPairs(codes).empty());
}

TEST(FontFileMetrics, TheTestFontAnswersTheFilesPairs)
{
    const char* const path = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is missing";
    std::vector<uint8_t> seen(0x10000, 0);
    for (uint32_t c : {0x10D, 0x161, 0x2019}) seen[c] = 1;
    FakeFont font;
    ASSERT_TRUE(LoadDesignWidths(path, seen, font, true));
    const FontFileMetrics tables(path);
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c < 0x10000; ++c)
        if (seen[c]) codes.push_back(c);
    std::map<std::pair<uint32_t, uint32_t>, int32_t> pairs;
    for (const FontKernPair& pair : tables.KernPairs(codes)) pairs[{pair.left, pair.right}] = pair.amount;
    // Three codes were marked above, which make at most nine pairs. More than 1000 can come about
    // only if LoadDesignWidths marks further codes in seen, so codes must be collected after that
    // call.
    ASSERT_GT(pairs.size(), 1000u);
    for (uint32_t left : codes)
        for (uint32_t right : codes) {
            const auto found = pairs.find({left, right});
            // The casts lose nothing, as the codes collected lie below 0x10000.
            ASSERT_EQ(font.Kern(static_cast<uint16_t>(left), static_cast<uint16_t>(right)),
                      found == pairs.end() ? 0 : found->second)
                << left << " " << right;
        }
    FakeFont plain;
    // Without the last argument the widths load but no kerning does.
    ASSERT_TRUE(LoadDesignWidths(path, seen, plain));
    EXPECT_TRUE(plain.fKerns.empty());
}

TEST(FontFileMetrics, BrokenFilesAreRefused)
{
    const std::vector<char> font = Bytes(kFonts[3]);
    ASSERT_GT(font.size(), 4096u);
    // Answers a changed copy and leaves font as it was, so the cases don't affect one another. A
    // tag that is not found gives an unchanged copy.
    auto withEntry = [&](const char* tag, uint32_t offset, uint32_t length) {
        std::vector<char> bytes = font;
        if (TableEntry entry = EntryOf(bytes, tag); entry.entry) entry.Set(offset, length);
        return bytes;
    };
    // The wrapping case adds 64 and 0xFFFFFFF0, which in 32 bits comes to 48. A bounds check done
    // in 32 bits would take that for a table inside the file.
    const struct Case {
        const char* what;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a font", std::vector<char>(4096, 'x')},
        {"the directory only", std::vector<char>(font.begin(), font.begin() + 200)},
        {"cut in the middle", std::vector<char>(font.begin(), font.begin() + static_cast<long>(font.size() / 2))},
        {"a table past the end", withEntry("hmtx", static_cast<uint32_t>(font.size() - 8), 4096)},
        {"a length that wraps", withEntry("cmap", 64, 0xFFFFFFF0u)},
        {"no metrics", withEntry("hmtx", 64, 0)},
    };
    for (const Case& c : cases) {
        const TempFile file(c.bytes);
        const FontFileMetrics tables(file.Path());
        EXPECT_FALSE(tables.IsOpen()) << c.what;
        // A refused file can still be asked, and answers -1 as the width.
        EXPECT_EQ(tables.Advance(u'a'), -1) << c.what;
    }
    EXPECT_FALSE(FontFileMetrics("/nonexistent/font.ttf").IsOpen());
    // A directory is a path that exists but is no font file, so existence alone must not count as
    // open.
    EXPECT_FALSE(FontFileMetrics("/usr/share/fonts").IsOpen());
}

}  // namespace
