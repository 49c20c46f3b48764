// Reading pictures: files written at test time by ImageMagick decode to the
// pixels it was given (lossless formats exactly, JPEG as ImageMagick itself
// decodes it), hand-made run-length bitmaps, identification by signature, and
// damaged or cut data refused cleanly.

#include "ImagingTestSupport.h"

#include "platform/imaging/Imaging.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

// Decodes pictures and compares them with the source pixels, with another decoder's output or with
// values worked out by hand. Made writes a source picture and has the converter produce a file
// from it, and Loaded reads a file back into plain pixels and frees the image. Bitmaps that no
// converter would write are built in memory with PackedDib and passed to ImgFromPackedDib. Refused
// input must give an error and leave the handle at kNoImage.
class ImagingReaders : public OffscreenTest {
protected:
    ScratchDir dir;

    // Writes `source` as PPM and converts it with the arguments into `name`.
    std::string Made(const Pixels& source, const std::string& arguments, const std::string& name)
    {
        dir.Write("source.ppm", PpmBytes(source));
        const std::string out = dir.File(name);
        // The arguments end in a format prefix such as "BMP3:", which must touch the output path,
        // so no space is added between them. A failed conversion is recorded and the path is
        // returned all the same.
        EXPECT_TRUE(Convert(dir.File("source.ppm") + " " + arguments + out)) << arguments;
        return out;
    }
    // Uses EXPECT because gtest's ASSERT macros need a function that returns void. The image is
    // deleted before returning, so the caller holds only the copied pixels.
    Pixels Loaded(const std::string& path, int* bits = nullptr)
    {
        ImageHandle image = kNoImage;
        EXPECT_EQ(ImgLoadFile(path.c_str(), &image), ImgOk) << path;
        Pixels p = PixelsOf(image);
        if (bits) ImgGetDimensions(image, nullptr, nullptr, bits);
        ImgDeleteImage(image);
        return p;
    }
};

TEST_F(ImagingReaders, LosslessFilesOfEveryDepthDecodeToThePixelsTheWriterWasGiven)
{
    struct Case {
        const char* arguments;
        int colours;
        int bits;  // the picture the library keeps
    };
    // The kept depth does not always follow the number of colours: 12 colours stay at 4 bits
    // uncompressed but come back at 8 bits from a run-length file. The 16-bit and 32-bit files are
    // both kept at 24 bits.
    const Case cases[] = {
        {"-type bilevel BMP3:", 2, 1},
        {"-type palette BMP3:", 12, 4},
        {"-type palette BMP3:", 200, 8},
        {"-type palette -compress RLE BMP3:", 12, 8},
        {"-type palette -compress RLE BMP3:", 200, 8},
        {"-type truecolor BMP3:", 1000, 24},
        {"-alpha on BMP:", 1000, 24},  // 32 bits with bit fields
        {"-define bmp:subtype=RGB565 BMP:", 2, 24},
        {"-compress none TIFF:", 1000, 24},
        {"-compress LZW TIFF:", 1000, 24},
        {"PNG24:", 1000, 24},
    };
    int n = 0;
    for (const Case& k : cases) {
        // Two colours survive the 5-6-5 packing exactly (black and white).
        Pixels source = Pattern(13, 7, k.colours);
        // Every third pixel is black, and as 13 is 3 * 4 + 1 the stripes move one column with each
        // row, so a row shifted or swapped with its neighbour shows up.
        if (std::string(k.arguments).find("RGB565") != std::string::npos || k.colours == 2)
            for (std::size_t i = 0; i < source.rgb.size(); ++i)
                source.rgb[i] = i % 3 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        const std::string path = Made(source, k.arguments, "f" + std::to_string(n++));
        int bits = 0;
        const Pixels got = Loaded(path, &bits);
        EXPECT_EQ(bits, k.bits) << k.arguments;
        ASSERT_EQ(got.width, source.width) << k.arguments;
        ASSERT_EQ(got.height, source.height) << k.arguments;
        EXPECT_EQ(got.rgb, source.rgb) << k.arguments;
    }
}

TEST_F(ImagingReaders, JpegDecodesAsTheIndependentDecoderDoes)
{
    const Pixels source = Pattern(40, 30, 1000);
    const std::string jpeg = Made(source, "-quality 85 JPEG:", "photo.jpg");
    // JPEG loses detail, so the source pixels are no measure here. ImageMagick decodes the same
    // file to PPM, and that result is the reference.
    ASSERT_TRUE(Convert(jpeg + " PPM:" + dir.File("photo.ppm")));
    const Pixels theirs = ParsePpm(dir.Read("photo.ppm"));
    const Pixels ours = Loaded(jpeg);
    ASSERT_EQ(ours.width, 40);
    // The loop below indexes both lists by the same i, so their lengths must agree first.
    ASSERT_EQ(ours.rgb.size(), theirs.rgb.size());
    // Holds the largest difference of any channel of any pixel, so one bad pixel cannot hide in an
    // average.
    int worst = 0;
    for (std::size_t i = 0; i < ours.rgb.size(); ++i)
        worst = std::max({worst,
                          std::abs(ours.rgb[i].r - theirs.rgb[i].r),
                          std::abs(ours.rgb[i].g - theirs.rgb[i].g),
                          std::abs(ours.rgb[i].b - theirs.rgb[i].b)});
    EXPECT_LE(worst, 2);  // both on libjpeg; only rounding of the colour conversion may differ
}

TEST_F(ImagingReaders, RunLengthCodesOfBothDepthsUnpackAsHandComputed)
{
    // 4 x 3 pictures, rows from the bottom. RLE8: a run, an absolute run, a
    // move; RLE4: alternating run nibbles and an absolute run of 3 (padded).
    const std::vector<std::array<std::uint8_t, 3>> table = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // The codes never write the last pixel of the middle row or the first two of the top row; the
    // expected picture has index 0 in those places.
    const std::vector<std::uint8_t> rle8 = {4, 1, 0, 0,              // bottom row: 1 1 1 1
                                            0, 3, 2, 3, 1, 0, 0, 0,  // absolute 2 3 1 (padded), end of line
                                            0, 2, 2, 0, 2, 2,        // move right 2: top row 0 0 2 2
                                            0, 1};
    // In a run the two nibbles of the second byte take turns: 4, 0x12 gives 1 2 1 2. The absolute
    // run 0, 3 takes its three indexes from 0x31 and 0x20, and the last nibble is only filler. The
    // upper two rows write three pixels each, leaving their fourth at index 0.
    const std::vector<std::uint8_t> rle4 = {4,
                                            0x12,
                                            0,
                                            0,  // 1 2 1 2
                                            0,
                                            3,
                                            0x31,
                                            0x20,
                                            0,
                                            0,  // absolute 3 1 2, padded to a word
                                            3,
                                            0x30,
                                            0,
                                            1};  // 3 0 3, then end of picture
    struct Case {
        int bits;
        std::uint32_t compression;
        const std::vector<std::uint8_t>* rows;
        std::vector<int> indexes;  // top-down
    };
    // The streams start with the bottom row but the indexes are listed from the top, so the last
    // four numbers of each list belong to the first codes. Compression 1 is BI_RLE8 and 2 is
    // BI_RLE4.
    const Case cases[] = {
        {8, 1, &rle8, {0, 0, 2, 2, 2, 3, 1, 0, 1, 1, 1, 1}},
        {4, 2, &rle4, {3, 0, 3, 0, 3, 1, 2, 0, 1, 2, 1, 2}},
    };
    for (const Case& k : cases) {
        const auto packed = PackedDib(4, 3, k.bits, k.compression, table, *k.rows, 4);
        ImageHandle image = kNoImage;
        // Zeros for width, height and depth mean that the caller states no sizes for the data to
        // agree with.
        ASSERT_EQ(ImgFromPackedDib(0, 0, 0, packed.data(), packed.size(), &image), ImgOk) << k.bits;
        const Pixels p = PixelsOf(image);
        for (int i = 0; i < 12; ++i) {
            const auto& c = table[std::size_t(k.indexes[std::size_t(i)])];
            EXPECT_EQ(p.rgb[std::size_t(i)], (Rgb{c[0], c[1], c[2]})) << k.bits << " pixel " << i;
        }
        ImgDeleteImage(image);
    }
}

TEST_F(ImagingReaders, FilesAreKnownByTheirSignatureNeverByTheirName)
{
    const Pixels source = Pattern(9, 6, 12);
    struct Case {
        const char* arguments;  // empty: bytes written by hand below
        int format;
        int secondCode;
        int width, height;
    };
    // A second code of ImgVariantNotDecoded means that the format is recognised but this kind of
    // it cannot be read; the Targa row then expects a width and height of 0 as well.
    const Case cases[] = {
        {"BMP3:", ImgFormatBmp, 0, 9, 6},
        {"TIFF:", ImgFormatTiff, 0, 9, 6},
        // Qt's Targa reader takes only files with the version 2 footer; older
        // ones are known and not decoded.
        {"JPEG:", ImgFormatJpeg, 0, 9, 6},
        {"TGA:", ImgFormatTarga, ImgVariantNotDecoded, 0, 0},
        {"PNG:", ImgFormatPng, 0, 9, 6},
        {"GIF:", ImgFormatGif, 0, 9, 6},
        {"PCX:", ImgFormatPcx, 0, 9, 6},
        {"PSD:", ImgFormatPhotoshop, 0, 9, 6},
    };
    int n = 0;
    for (const Case& k : cases) {
        // A misleading name: the content decides.
        const std::string path = Made(source, k.arguments, "picture" + std::to_string(n++) + ".wmf");
        // Starts at -1 so that a call which forgets to set the format cannot pass by luck.
        int format = -1;
        ImgFileRecord record;
        ASSERT_EQ(ImgIdentifyFile(path.c_str(), &format, &record), ImgOk) << k.arguments;
        EXPECT_EQ(format, k.format) << k.arguments;
        EXPECT_EQ(record.secondCode, k.secondCode) << k.arguments;
        EXPECT_EQ(record.header.biWidth, k.width) << k.arguments;
        EXPECT_EQ(record.header.biHeight, k.height) << k.arguments;
    }
    struct Bytes {
        std::string content;
        int format;
        int secondCode;
    };
    // The Photo CD signature stands at byte 2048, so the content has to reach past that point;
    // here it is 2064 bytes long.
    std::string pcd(2048 + 16, '\0');
    pcd.replace(2048, 7, "PCD_IPI");
    // This is the BMP3 file made by the first case above, so that case must stay first in its
    // table.
    std::string bmpWithPng = dir.Read("picture0.wmf");
    // Byte 30 is the low byte of the compression field: 14 bytes of file header plus offset 16 in
    // the bitmap header.
    bmpWithPng[30] = 5;  // BI_PNG inside a bitmap
    // The signatures with zero bytes in them are given an explicit length, since a std::string
    // built from the bare literal would stop at the first zero.
    const Bytes written[] = {
        {std::string("\xD7\xCD\xC6\x9A\0\0", 6) + std::string(20, '\0'), ImgFormatPlaceableMetafile, 0},
        {std::string("\x01\x00\x09\x00\x00\x03", 6) + std::string(20, '\0'), ImgFormatUnknown, 0},  // plain metafile
        {"%!PS-Adobe-3.0 EPSF-3.0\n", ImgFormatPostScript, 0},
        {pcd, ImgFormatPhotoCd, 0},
        {"plain text, no picture", ImgFormatUnknown, 0},
        {bmpWithPng, ImgFormatBmp, ImgVariantNotDecoded},
        {std::string("\xFF\xD8\xFF\xE0", 4) + "cut", ImgFormatJpeg, ImgVariantNotDecoded},
    };
    for (const Bytes& b : written) {
        dir.Write("written.bmp", b.content);
        int format = -1;
        ImgFileRecord record;
        ASSERT_EQ(ImgIdentifyFile(dir.File("written.bmp").c_str(), &format, &record), ImgOk);
        EXPECT_EQ(format, b.format) << b.content.substr(0, 8);
        EXPECT_EQ(record.secondCode, b.secondCode) << b.content.substr(0, 8);
        ImageHandle image = kNoImage;
        // Identification succeeds for each of these, even when the answer is ImgFormatUnknown, yet
        // none can be loaded. A second code of 0 is therefore no promise that a file decodes.
        EXPECT_NE(ImgLoadFile(dir.File("written.bmp").c_str(), &image), ImgOk);
        EXPECT_EQ(image, kNoImage);
    }
    int format = -1;
    EXPECT_EQ(ImgIdentifyFile(dir.File("missing.bmp").c_str(), &format, nullptr), ImgCannotOpen);
    // The format is set even when the file cannot be opened: it goes from -1 to ImgFormatUnknown.
    EXPECT_EQ(format, ImgFormatUnknown);
}

// Each lie of a bitmap header, and every cut of a good file, fails cleanly.
TEST_F(ImagingReaders, DamagedOrCutBitmapsFailWithoutReadingPastTheirBytes)
{
    const std::vector<std::array<std::uint8_t, 3>> grey = {{0, 0, 0}, {128, 128, 128}};
    // Bitmap rows are padded to 4 bytes, so 3 pixels of 8 bits take 4 bytes, and two rows take 8.
    const std::vector<std::uint8_t> rows(4 * 2, 0);
    // Builds a fresh, valid 3 x 2 picture for each call and lets `change` spoil it in place, so
    // each case carries its own lie and no other.
    auto header = [&](auto change) {
        auto p = PackedDib(3, 2, 8, 0, grey, rows, 2);
        change(p);
        return p;
    };
    // Writes the value low byte first, as bitmap headers store it. The offsets used below are 0
    // for the header size, 4 the width, 8 the height, 14 the depth, 16 the compression and 32 the
    // colour count.
    auto put32 = [](std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) p[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    struct Case {
        const char* lie;
        std::vector<std::uint8_t> bytes;
        int error;
    };
    // A height of 3 needs 12 bytes of rows and a width of 9 needs 24, but only 8 are there. For
    // the mask cases, a table entry is stored blue first, so (0, 0x7C, 0) reads as 0x7C00. 0x5C is
    // 01011100 in binary, which leaves a gap between its set bits, and 0x7F as red gives 0x7F0000,
    // beyond the 16 bits of a pixel.
    const Case cases[] = {
        {"more colours than 8 bits address", header([&](auto& p) { put32(p, 32, 300); }), ImgDamaged},
        {"a colour count past the data", header([&](auto& p) { put32(p, 32, 200); }), ImgDamaged},
        {"taller than its rows", header([&](auto& p) { put32(p, 8, 3); }), ImgDamaged},
        {"wider than its rows", header([&](auto& p) { put32(p, 4, 9); }), ImgDamaged},
        {"width 0", header([&](auto& p) { put32(p, 4, 0); }), ImgDamaged},
        {"a header size past the data", header([&](auto& p) { put32(p, 0, 4000); }), ImgDamaged},
        {"a header size too small", header([&](auto& p) { put32(p, 0, 20); }), ImgDamaged},
        {"an impossible depth", header([&](auto& p) { p[14] = 7; }), ImgUnsupported},
        {"run-length coding at 24 bits",
         header([&](auto& p) {
             p[14] = 24;
             p[16] = 1;
         }),
         ImgUnsupported},
        {"an unknown compression", header([&](auto& p) { put32(p, 16, 77); }), ImgDamaged},
        {"a huge picture",
         header([&](auto& p) {
             // 900 million pixels must give ImgTooLarge and not ImgDamaged, although the rows are
             // missing too, so the size has to be judged before the length of the data.
             put32(p, 4, 30000);
             put32(p, 8, 30000);
         }),
         ImgTooLarge},
        {"run-length data that never ends", PackedDib(4, 2, 8, 1, grey, {4, 1, 0, 0, 4, 1}, 2), ImgDamaged},
        {"an absolute run past the data", PackedDib(4, 2, 8, 1, grey, {0, 9, 1, 1}, 2), ImgDamaged},
        {"moves past the last row", PackedDib(4, 2, 8, 1, grey, {0, 2, 0, 200, 0, 1}, 2), ImgDamaged},
        // The masks after the header (0x7C00, 0x03E0, 0x001F) as table entries of (r, g, b).
        {"nothing: 5-5-5 bit fields",
         PackedDib(2, 1, 16, 3, {{0, 0x7C, 0}, {0, 3, 0xE0}, {0, 0, 0x1F}}, {0, 0, 0, 0}, 0),
         ImgOk},
        {"a bit-field mask with a gap",
         PackedDib(2, 1, 16, 3, {{0, 0x5C, 0}, {0, 3, 0xE0}, {0, 0, 0x1F}}, {0, 0, 0, 0}, 0),
         ImgDamaged},
        {"a bit-field mask wider than the pixel",
         PackedDib(2, 1, 16, 3, {{0x7F, 0, 0}, {0, 3, 0xE0}, {0, 0, 0x1F}}, {0, 0, 0, 0}, 0),
         ImgDamaged},
    };
    for (const Case& k : cases) {
        ImageHandle image = kNoImage;
        EXPECT_EQ(ImgFromPackedDib(0, 0, 0, k.bytes.data(), k.bytes.size(), &image), k.error) << k.lie;
        // The plain 5-5-5 case is the one expected to succeed. It shows that the mask checks let
        // good masks through, and its image has to be deleted.
        if (k.error)
            EXPECT_EQ(image, kNoImage) << k.lie;
        else
            ImgDeleteImage(image);
    }

    // Every cut of real files: nothing may read past the cut (ASan would tell).
    for (const char* arguments : {"-type palette BMP3:", "-type palette -compress RLE BMP3:", "-alpha on BMP:"}) {
        const std::string path = Made(Pattern(11, 5, 40), arguments, "whole.bmp");
        const std::string whole = dir.Read("whole.bmp");
        // Runs from an empty file to one that lacks only its last byte; the whole file is left out
        // because it would load.
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            dir.Write("cut.bmp", whole.substr(0, cut));
            ImageHandle image = kNoImage;
            EXPECT_NE(ImgLoadFile(dir.File("cut.bmp").c_str(), &image), ImgOk) << arguments << " cut at " << cut;
            // The same cut is tried as a packed bitmap, which starts after the 14-byte file
            // header. The max keeps the end from falling before the start: cuts 0 to 14 all give
            // an empty vector. A vector of the exact length lets ASan notice a read just past the
            // end.
            const std::vector<std::uint8_t> packed(whole.begin() + 14,
                                                   whole.begin() + std::ptrdiff_t(std::max<std::size_t>(cut, 14)));
            EXPECT_NE(ImgFromPackedDib(0, 0, 0, packed.data(), packed.size(), &image), ImgOk)
                << arguments << " cut at " << cut;
        }
    }
}

TEST_F(ImagingReaders, APackedBitmapMustAgreeWithTheSizesTheCallerGives)
{
    // One colour is enough for the table because all 8 row bytes are index 0.
    const auto packed = PackedDib(3, 2, 8, 0, {{1, 2, 3}}, std::vector<std::uint8_t>(8, 0), 1);
    ImageHandle image = kNoImage;
    // The data are good but 3 pixels wide, not 4, so the fault lies with the caller and the error
    // is ImgBadArgument, not ImgDamaged.
    EXPECT_EQ(ImgFromPackedDib(4, 2, 8, packed.data(), packed.size(), &image), ImgBadArgument);
    ASSERT_EQ(ImgFromPackedDib(3, 2, 8, packed.data(), packed.size(), &image), ImgOk);
    int w = 0, h = 0, bits = 0;
    ASSERT_EQ(ImgGetDimensions(image, &w, &h, &bits), ImgOk);
    // Checks three values at once: 3 * 100 + 2 * 10 + 8 / 8 is 321.
    EXPECT_EQ(w * 100 + h * 10 + bits / 8, 321);
    EXPECT_EQ(ImgDeleteImage(image), ImgOk);
    // A deleted handle stays invalid: deleting it again or asking for its size is reported as
    // ImgBadHandle.
    EXPECT_EQ(ImgDeleteImage(image), ImgBadHandle);
    EXPECT_EQ(ImgGetDimensions(image, &w, &h, &bits), ImgBadHandle);
}

}  // namespace
