// PCX files written by ImageMagick and netpbm decode pixel for pixel at every
// depth they write; a Photo CD pack written by ImageMagick gives its base
// image the right way round with its colours; damaged and cut files of both
// fail cleanly.

#include "ImagingTestSupport.h"

#include "platform/imaging/Imaging.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

// Runs pictures through external converters and checks what the library decodes from the results.
// The tests write a source picture as PPM into the scratch directory, have a converter turn it
// into the format under test, and read that back through Load to compare sizes, depth and colours.
// For damaged input they alter or shorten the bytes of a good file and expect one exact error
// code, with the handle still kNoImage.
class PcxAndPhotoCd : public OffscreenTest {
protected:
    ScratchDir dir;

    // On failure this returns the library's error and leaves both outputs untouched. On success it
    // copies the pixels out and deletes the image itself, so a caller has no handle to release.
    int Load(const std::string& path, Pixels* pixels, int* bits = nullptr)
    {
        ImageHandle image = kNoImage;
        const int error = ImgLoadFile(path.c_str(), &image);
        if (error) return error;
        *pixels = PixelsOf(image);
        if (bits) ImgGetDimensions(image, nullptr, nullptr, bits);
        ImgDeleteImage(image);
        return ImgOk;
    }
};

// True only when the shell reports exit status 0, so a program that is not found and one that
// fails look the same here.
bool RunShell(const std::string& command)
{
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

}  // namespace

TEST_F(PcxAndPhotoCd, PcxFilesOfOtherProgramsDecodePixelForPixel)
{
    struct Case {
        const char* writer;  // the command, the source PPM and the PCX after it
        int colours;
        int bits;  // the picture the library keeps
    };
    const Case cases[] = {
        {"/usr/bin/convert SRC -type palette PCX:OUT", 12, 8},
        {"/usr/bin/convert SRC -type palette PCX:OUT", 200, 8},
        {"/usr/bin/convert SRC -type truecolor PCX:OUT", 1000, 24},
        {"/usr/bin/ppmtopcx SRC > OUT", 2, 1},           // one plane of one bit
        {"/usr/bin/ppmtopcx SRC > OUT", 12, 4},          // four planes of one bit
        {"/usr/bin/ppmtopcx -packed SRC > OUT", 12, 4},  // one plane of four bits
        {"/usr/bin/ppmtopcx -8bit SRC > OUT", 200, 8},
        {"/usr/bin/ppmtopcx -8bit SRC > OUT", 12, 8},
        {"/usr/bin/ppmtopcx -24bit SRC > OUT", 1000, 24},
    };
    int n = 0;
    for (const Case& k : cases) {
        // A missing ppmtopcx is recorded as a failure, but the loop goes on, so the rows that use
        // other programs still run.
        if (std::string(k.writer).find("ppmtopcx") != std::string::npos &&
            !RunShell("command -v ppmtopcx > /dev/null")) {
            ADD_FAILURE() << "netpbm is not installed (tools/packages.txt)";
            continue;
        }
        // At one bit a pixel, 37 pixels fill 4 bytes and 5 bits of a fifth, so a reader that takes
        // the leftover bits for pixels would shift what follows.
        Pixels source = Pattern(37, 11, k.colours);  // odd width: the rows' padding
        // Pure black and white replace the pattern's two colours. Pixels 0, 3, 6 and so on are
        // black, and since 37 is 3 * 12 + 1 the stripes move one column with each row, which makes
        // a swap of neighbouring rows visible.
        if (k.colours == 2)
            for (std::size_t i = 0; i < source.rgb.size(); ++i)
                source.rgb[i] = i % 3 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        dir.Write("source.ppm", PpmBytes(source));
        const std::string out = dir.File("picture" + std::to_string(n++) + ".pcx");
        std::string command = k.writer;
        // Each command in the table must hold both SRC and OUT: with either missing, find gives
        // npos and replace throws.
        command.replace(command.find("SRC"), 3, dir.File("source.ppm"));
        command.replace(command.find("OUT"), 3, out);
        ASSERT_TRUE(RunShell(command)) << command;
        int format = 0;
        ASSERT_EQ(ImgIdentifyFile(out.c_str(), &format, nullptr), ImgOk);
        EXPECT_EQ(format, ImgFormatPcx) << command;
        Pixels got;
        int bits = 0;
        ASSERT_EQ(Load(out, &got, &bits), ImgOk) << command;
        EXPECT_EQ(bits, k.bits) << command;
        // The sizes stop the test when wrong, because the flat pixel lists compared below mean
        // little for a different shape.
        ASSERT_EQ(got.width, 37) << command;
        ASSERT_EQ(got.height, 11) << command;
        EXPECT_EQ(got.rgb, source.rgb) << command;
    }
}

TEST_F(PcxAndPhotoCd, DamagedPcxFilesFailBeforeTheirPictureIsMade)
{
    const Pixels source = Pattern(40, 20, 1000);
    dir.Write("source.ppm", PpmBytes(source));
    ASSERT_TRUE(Convert(dir.File("source.ppm") + " -type truecolor PCX:" + dir.File("good.pcx")));
    const std::string good = dir.Read("good.pcx");
    // Returns a changed copy and writes one byte per listed value from offset `at` onwards, so
    // `good` stays intact for the next case.
    auto with = [&](std::size_t at, std::initializer_list<int> bytes) {
        std::string b = good;
        for (int v : bytes) b[at++] = char(v);
        return b;
    };
    // 8000 x 7000 pixels claimed by a few kilobytes: refused before anything is made
    std::string lying = with(8, {0x3F, 0x1F, 0x57, 0x1B});
    // PCX stores the last column and row, so 0x1F3F and 0x1B57 (7999 and 6999) claim 8000 x 7000.
    // The row length at offset 66 is raised to 0x1F40, 8000 bytes, to agree with that width;
    // otherwise the file could be refused for short rows instead of for its size.
    lying[66] = char(0x40), lying[67] = char(0x1F);
    struct Case {
        std::string bytes;
        int error;
        const char* what;
    };
    // The header is 128 bytes long, so the second case has no row data at all. Offset 66 holds the
    // bytes per row: 1 byte cannot hold 40 pixels of 8 bits. Offset 3 holds the bits per pixel of
    // a plane.
    const Case cases[] = {
        {good.substr(0, good.size() / 2), ImgDamaged, "cut in the middle of its rows"},
        {good.substr(0, 128), ImgDamaged, "a header alone"},
        {lying, ImgDamaged, "a lying size"},
        {with(66, {1, 0}), ImgDamaged, "rows shorter than the width"},
        {with(3, {2}), ImgUnsupported, "two bits a pixel"},
    };
    for (const Case& k : cases) {
        dir.Write("bad.pcx", k.bytes);
        ImageHandle image = kNoImage;
        EXPECT_EQ(ImgLoadFile(dir.File("bad.pcx").c_str(), &image), k.error) << k.what;
        EXPECT_EQ(image, kNoImage) << k.what;
    }
}

TEST_F(PcxAndPhotoCd, APhotoCdPackGivesItsBaseImage)
{
    // four quarters: black, white, red and blue
    Pixels source{768, 512, {}};
    // Pixels are appended row by row from the top, so y must be the outer loop. The quarters meet
    // at x = 384 and y = 256 and all differ, so a turned or mirrored result puts a wrong colour at
    // the points tested below.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 768; ++x)
            source.rgb.push_back(y < 256 ? (x < 384 ? Rgb{0, 0, 0} : Rgb{255, 255, 255})
                                         : (x < 384 ? Rgb{220, 30, 30} : Rgb{30, 30, 220}));
    dir.Write("source.ppm", PpmBytes(source));
    const std::string pack = dir.File("photo.pcd");
    ASSERT_TRUE(Convert(dir.File("source.ppm") + " PCD:" + pack));
    int format = 0;
    ASSERT_EQ(ImgIdentifyFile(pack.c_str(), &format, nullptr), ImgOk);
    EXPECT_EQ(format, ImgFormatPhotoCd);
    Pixels got;
    int bits = 0;
    ASSERT_EQ(Load(pack, &got, &bits), ImgOk);
    EXPECT_EQ(bits, 24);
    ASSERT_EQ(got.width, 768);
    ASSERT_EQ(got.height, 512);
    // Photo CD keeps brightness apart from colour at reduced resolution, so values come back only
    // roughly. The tests therefore use limits, at points at least 100 pixels away from the borders
    // between quarters.
    auto dark = [](Rgb c) { return c.r < 30 && c.g < 30 && c.b < 30; };
    auto light = [](Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    EXPECT_TRUE(dark(got.At(100, 100))) << got.At(100, 100);
    EXPECT_TRUE(light(got.At(600, 100))) << got.At(600, 100);
    // The sources lead their other channels by 190 (220 against 30); asking for a lead of 60
    // leaves room for conversion losses but still catches swapped red and blue.
    const Rgb red = got.At(100, 400), blue = got.At(600, 400);
    EXPECT_TRUE(red.r > red.g + 60 && red.r > red.b + 60) << red;
    EXPECT_TRUE(blue.b > blue.r + 60 && blue.b > blue.g + 60) << blue;

    // a pack cut inside its base image
    const std::string bytes = dir.Read("photo.pcd");
    // The base image starts at 0x30000, so the cut keeps 1000 bytes of it: one brightness row of
    // 768 bytes and part of the next.
    dir.Write("cut.pcd", bytes.substr(0, 0x30000 + 1000));
    ImageHandle image = kNoImage;
    EXPECT_EQ(ImgLoadFile(dir.File("cut.pcd").c_str(), &image), ImgDamaged);
    EXPECT_EQ(image, kNoImage);
}
