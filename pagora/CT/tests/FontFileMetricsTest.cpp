// The font tables read directly give the figures FreeType gives for the same
// files, and broken files are refused without reading outside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "pagora/CT/testing/FontFileMetrics.h"
#include "pagora/CT/testing/freetype/FreeTypeFace.h"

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

std::vector<char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempFile {
public:
    explicit TempFile(const std::vector<char>& bytes)
        : fPath((std::filesystem::temp_directory_path() / ("font-metrics-" + std::to_string(getpid()) + ".otf")).string())
    {
        std::ofstream(fPath, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(fPath); }
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

TEST(FontFileMetrics, EveryFigureIsFreeTypesForTheSameFile)
{
    int compared = 0;
    for (const char* path : kFonts) {
        if (!std::filesystem::exists(path))
            continue;
        SCOPED_TRACE(path);
        const FreeTypeFace reference(path);
        const FontFileMetrics tables(path);
        ASSERT_TRUE(reference.IsOpen());
        ASSERT_TRUE(tables.IsOpen());
        for (uint32_t code = 0; code < 0x20000 && !::testing::Test::HasFailure(); ++code)
            EXPECT_EQ(tables.Advance(code), reference.Advance(code)) << code;
        EXPECT_EQ(tables.Ascent(), reference.Ascent());
        EXPECT_EQ(tables.Descent(), reference.Descent());
        int32_t box[4], expected[4];
        tables.Box(box[0], box[1], box[2], box[3]);
        reference.Box(expected[0], expected[1], expected[2], expected[3]);
        EXPECT_EQ(std::vector<int32_t>(box, box + 4), std::vector<int32_t>(expected, expected + 4));
        ++compared;
    }
    EXPECT_GE(compared, 3) << "the fonts of the comparison are missing";
}

TEST(FontFileMetrics, BrokenFilesAreRefused)
{
    const std::vector<char> font = Bytes(kFonts[3]);
    ASSERT_GT(font.size(), 4096u);
    // the directory entry of the i-th table: tag, checksum, offset, length
    auto withEntry = [&](const char* tag, uint32_t offset, uint32_t length) {
        std::vector<char> bytes = font;
        const int tables = (uint8_t(bytes[4]) << 8) | uint8_t(bytes[5]);
        for (int i = 0; i < tables; ++i) {
            char* entry = bytes.data() + 12 + 16 * i;
            if (std::string(entry, 4) != tag)
                continue;
            for (int k = 0; k < 4; ++k) {
                entry[8 + k] = static_cast<char>(offset >> (24 - 8 * k));
                entry[12 + k] = static_cast<char>(length >> (24 - 8 * k));
            }
        }
        return bytes;
    };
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
        EXPECT_EQ(tables.Advance(u'a'), -1) << c.what;
    }
    EXPECT_FALSE(FontFileMetrics("/nonexistent/font.ttf").IsOpen());
    EXPECT_FALSE(FontFileMetrics("/usr/share/fonts").IsOpen());
}

}  // namespace
