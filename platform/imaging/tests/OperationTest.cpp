// The operations on tiny pictures whose results are computed by hand from the
// formulas in docs/architecture/imaging.md; saving; device bitmaps; painting.

#include "ImagingTestSupport.h"

#include "platform/imaging/Imaging.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace imagingtest;

namespace {

// A 24-bit picture of the given pixels (top-down), through a packed DIB.
ImageHandle Make(const Pixels& p)
{
    // The caller owns the handle and must delete it. Pixels are turned into the bitmap's
    // bottom-up, blue-first order, with row padding left at zero. In a 2 x 2 picture a row takes 8
    // bytes, so the top left pixel lands at offset 8.
    const int rowBytes = int(DibRowBytes(p.width, 24));
    std::vector<std::uint8_t> rows(std::size_t(rowBytes * p.height), 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* q = rows.data() + std::size_t((p.height - 1 - y) * rowBytes + 3 * x);
            const Rgb c = p.At(x, y);
            q[0] = std::uint8_t(c.b);
            q[1] = std::uint8_t(c.g);
            q[2] = std::uint8_t(c.r);
        }
    const auto packed = PackedDib(p.width, p.height, 24, 0, {}, rows, 0);
    ImageHandle image = kNoImage;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a handle.
    EXPECT_EQ(ImgFromPackedDib(0, 0, 0, packed.data(), packed.size(), &image), ImgOk);
    return image;
}

// values runs row by row from the top and must hold width * height entries, because Make looks up
// each pixel through At.
Pixels Grey(int width, int height, std::vector<int> values)
{
    Pixels p{width, height, {}};
    for (int v : values) p.rgb.push_back({v, v, v});
    return p;
}

// Reads the red component only, so it suits pictures whose three components are known to be equal.
std::vector<int> GreysOf(ImageHandle image)
{
    std::vector<int> out;
    for (const Rgb& c : PixelsOf(image).rgb) out.push_back(c.r);
    return out;
}

// Copies header, table and rows with their padding, so a comparison covers more than the visible
// pixels. The copy stays valid after the handle changes or is deleted.
std::vector<std::uint8_t> DibBytes(ImageHandle image)
{
    const BITMAPINFOHEADER* h = nullptr;
    ImgGetDib(image, &h);
    const auto* p = reinterpret_cast<const std::uint8_t*>(h);
    return std::vector<std::uint8_t>(p, p + h->biSize + h->biClrUsed * 4 + h->biSizeImage);
}

class ImagingOperations : public OffscreenTest {
protected:
    ScratchDir dir;
};

TEST_F(ImagingOperations, ResamplingAveragesTheExactAreasEachOutputPixelCovers)
{
    struct Case {
        Pixels source;
        int width, height;
        std::vector<int> expected;
    };
    // In the 2 x 2 to 3 x 3 case each output pixel spans two thirds of a source pixel, so the
    // middle ones straddle two or four. The centre is 525 / 4 = 131.25, giving 131; the one to its
    // right is (90 + 255) / 2 = 172.5, giving 173. The last case changes only the height, so the
    // row is simply repeated.
    const Case cases[] = {
        {Grey(2, 1, {0, 255}), 1, 1, {128}},         // 127.5 rounds up
        {Grey(3, 1, {10, 20, 40}), 2, 1, {13, 33}},  // (2·10 + 20) / 3, (20 + 2·40) / 3
        {Grey(1, 1, {77}), 2, 2, {77, 77, 77, 77}},
        {Grey(2, 2, {0, 90, 180, 255}), 3, 3, {0, 45, 90, 90, 131, 173, 180, 218, 255}},
        {Grey(4, 1, {0, 100, 200, 40}), 4, 2, {0, 100, 200, 40, 0, 100, 200, 40}},
    };
    for (const Case& k : cases) {
        // Resizing replaces the picture behind the handle, so every case starts from a new one.
        ImageHandle image = Make(k.source);
        ASSERT_EQ(ImgResize(image, k.width, k.height, 0), ImgOk);
        int w = 0, h = 0, bits = 0;
        ImgGetDimensions(image, &w, &h, &bits);
        EXPECT_EQ(w, k.width);
        EXPECT_EQ(h, k.height);
        EXPECT_EQ(bits, 24);
        EXPECT_EQ(GreysOf(image), k.expected) << k.source.width << "x" << k.source.height;
        ImgDeleteImage(image);
    }
    // A zero side, a last argument of 1 and an unknown handle are each refused with an error code.
    ImageHandle image = Make(Grey(1, 1, {1}));
    EXPECT_EQ(ImgResize(image, 0, 5, 0), ImgBadArgument);
    EXPECT_EQ(ImgResize(image, 5, 5, 1), ImgBadArgument);
    EXPECT_EQ(ImgResize(12345, 5, 5, 0), ImgBadHandle);
    ImgDeleteImage(image);
}

TEST_F(ImagingOperations, BrightnessAddsTheRoundedAmountAndClampsIndexedPicturesChangeTheirTableOnly)
{
    struct Case {
        double brightness;
        double contrast;
        std::vector<int> expected;
    };
    // Halves round away from zero: 10.5 adds 11 and -10.5 takes away 11, so 100 becomes 111 or 89.
    // Contrast 2.0 doubles the distance from 128: 100 becomes 128 - 56 = 72, while 0 and 250 run
    // past the ends and are clamped. The last case must change nothing.
    const Case cases[] = {
        {10, 1.0, {10, 110, 255}},
        {-120, 1.0, {0, 0, 130}},
        {10.5, 1.0, {11, 111, 255}},
        {-10.5, 1.0, {0, 89, 239}},
        {0, 2.0, {0, 72, 255}},
        {0, 1.0, {0, 100, 250}},
    };
    for (const Case& k : cases) {
        ImageHandle image = Make(Grey(3, 1, {0, 100, 250}));
        // The call takes contrast before brightness, the reverse of the order in Case.
        ASSERT_EQ(ImgBrightness(image, 0, 1, k.contrast, k.brightness), ImgOk);
        EXPECT_EQ(GreysOf(image), k.expected) << k.brightness << " " << k.contrast;
        ImgDeleteImage(image);
    }
    // An 8-bit picture keeps its depth and indexes.
    const auto packed = PackedDib(2, 1, 8, 0, {{0, 0, 0}, {100, 150, 200}}, {1, 0, 0, 0}, 2);
    ImageHandle indexed = kNoImage;
    ASSERT_EQ(ImgFromPackedDib(0, 0, 0, packed.data(), packed.size(), &indexed), ImgOk);
    ASSERT_EQ(ImgBrightness(indexed, 0, 1, 1.0, 60), ImgOk);
    int bits = 0;
    ImgGetDimensions(indexed, nullptr, nullptr, &bits);
    EXPECT_EQ(bits, 8);
    // The row holds indexes 1 and 0. Entry 1 becomes (160, 210, 260), with blue clamped to 255,
    // and entry 0 becomes (60, 60, 60).
    EXPECT_EQ(PixelsOf(indexed).rgb, (std::vector<Rgb>{{160, 210, 255}, {60, 60, 60}}));
    // A brightness of 300 is refused outright, not clamped, and so is a second argument of 1.
    EXPECT_EQ(ImgBrightness(indexed, 0, 1, 1.0, 300), ImgBadArgument);
    EXPECT_EQ(ImgBrightness(indexed, 1, 1, 1.0, 10), ImgBadArgument);
    ImgDeleteImage(indexed);
}

TEST_F(ImagingOperations, SharpenAndBlurFollowTheBinomialKernelWithRepeatedEdges)
{
    // 3 x 3 of 50 with 150 in the middle: kernel sums 900 at a corner, 1000
    // at an edge, 1200 in the middle.
    const Pixels dot = Grey(3, 3, {50, 50, 50, 50, 150, 50, 50, 50, 50});
    // Sharpening and blurring have the same signature, so one function pointer lets both share the
    // table and the loop.
    struct Case {
        const char* what;
        int (*operation)(ImageHandle, int, int);
        int amount;
        std::vector<int> expected;
    };
    // The kernel weights add up to 16, so blurring gives 900 / 16 = 56.25, 1000 / 16 = 62.5 and
    // 1200 / 16 = 75, rounded to 56, 63 and 75. Sharpening adds amount / 4 of the pixel's
    // difference from its blur. At 4 an edge pixel differs by -12.5, which rounds to -13 and gives
    // 37; the middle gains 75 and reaches 225. At 1 the middle gains 18.75, rounded to 19, and
    // becomes 169.
    const Case cases[] = {
        {"sharpen 4", ImgSharpen, 4, {44, 37, 44, 37, 225, 37, 44, 37, 44}},
        {"sharpen 1", ImgSharpen, 1, {48, 47, 48, 47, 169, 47, 48, 47, 48}},
        {"blur 1", ImgBlur, 1, {56, 63, 56, 63, 75, 63, 56, 63, 56}},
    };
    for (const Case& k : cases) {
        ImageHandle image = Make(dot);
        ASSERT_EQ(k.operation(image, 0, k.amount), ImgOk) << k.what;
        EXPECT_EQ(GreysOf(image), k.expected) << k.what;
        ImgDeleteImage(image);
    }
    // Blur 2 is blur 1 twice; amounts outside 1 .. 4 are refused.
    ImageHandle twice = Make(dot), once = Make(dot);
    // The equality covers whole bitmaps, so rounding between the two passes has to agree as well.
    ImgBlur(twice, 0, 2);
    ImgBlur(once, 0, 1);
    ImgBlur(once, 0, 1);
    EXPECT_EQ(DibBytes(twice), DibBytes(once));
    EXPECT_EQ(ImgBlur(twice, 0, 5), ImgBadArgument);
    EXPECT_EQ(ImgSharpen(twice, 0, 0), ImgBadArgument);
    ImgDeleteImage(twice);
    ImgDeleteImage(once);
}

TEST_F(ImagingOperations, TheSameInputAlwaysGivesTheSameBytes)
{
    // Holds the bytes of the first run for the second to be compared with.
    std::vector<std::uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        // The width of 37 becomes 50, whose 150-byte rows carry two padding bytes. DibBytes
        // includes them, so padding left unset could also make the runs differ. The resize
        // enlarges one side and shrinks the other.
        ImageHandle image = Make(Pattern(37, 23, 500));
        ImgResize(image, 50, 11, 0);
        ImgSharpen(image, 0, 3);
        ImgBlur(image, 0, 2);
        ImgBrightness(image, 0, 1, 1.0, -40);
        if (run == 0)
            first = DibBytes(image);
        else
            EXPECT_EQ(DibBytes(image), first);
        ImgDeleteImage(image);
    }
}

TEST_F(ImagingOperations, PromotingMakesAnIndexedPictureTrueColourWithTheSamePixels)
{
    // The bytes 0x10, 0x10 hold indexes 1, 0, 1 and one unused half byte, so the outer pixels are
    // (250, 128, 7) and the middle one is (1, 2, 3).
    const auto packed = PackedDib(3, 1, 4, 0, {{1, 2, 3}, {250, 128, 7}}, {0x10, 0x10, 0, 0}, 2);
    ImageHandle image = kNoImage;
    ASSERT_EQ(ImgFromPackedDib(0, 0, 0, packed.data(), packed.size(), &image), ImgOk);
    // Taken before promoting, which changes the picture behind the same handle. PixelsOf goes
    // through the table here and reads the colours directly afterwards.
    const Pixels before = PixelsOf(image);
    ASSERT_EQ(ImgPromote(image, 3), ImgOk);
    int bits = 0;
    ImgGetDimensions(image, nullptr, nullptr, &bits);
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(PixelsOf(image).rgb, before.rgb);
    EXPECT_EQ(ImgPromote(image, 2), ImgBadArgument);
    ImgDeleteImage(image);
}

TEST_F(ImagingOperations, SavedPicturesAreWholeBmpFilesThatReadBackAndThatTheIndependentReaderReads)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> packed;
        int savedBits;
    };
    // The 4-bit rows are stored bottom-up, so 0x12, 0x00 is the lower row with indexes 1, 2, 0,
    // and 0x21, 0x10 the upper with 2, 1, 1. Saving widens this picture to 8 bits; the 24-bit one
    // keeps its depth.
    const Case cases[] = {
        {"4 bits",
         PackedDib(3, 2, 4, 0, {{1, 2, 3}, {250, 128, 7}, {9, 99, 199}}, {0x12, 0x00, 0, 0, 0x21, 0x10, 0, 0}, 3),
         8},
        {"24 bits", PackedDib(2, 1, 24, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0}, 0), 24},
    };
    for (const Case& k : cases) {
        ImageHandle image = kNoImage;
        ASSERT_EQ(ImgFromPackedDib(0, 0, 0, k.packed.data(), k.packed.size(), &image), ImgOk);
        const std::string path = dir.File("saved.bmp");
        ASSERT_EQ(ImgSaveFile(image, path.c_str(), ImgSaveBmp), ImgOk) << k.what;
        const std::string bytes = dir.Read("saved.bmp");
        // A BMP file starts with a 14-byte file header and a 40-byte picture header. This check
        // also keeps the byte reads below within the string.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        // Two bytes of the little-endian size field are enough here: the 8-bit file has 54 + 1024
        // + 8 = 1086 bytes and the 24-bit one 62. The casts keep bytes of 0x80 and more from
        // turning negative.
        EXPECT_EQ(std::uint8_t(bytes[2]) | std::uint8_t(bytes[3]) << 8, int(bytes.size()));
        // Offset 28 is the depth field: 14 bytes of file header, then 14 into the picture header.
        // Offset 46 below is the colour count in the same way.
        EXPECT_EQ(int(std::uint8_t(bytes[28])), k.savedBits) << k.what;
        if (k.savedBits == 8) {
            EXPECT_EQ(std::uint8_t(bytes[46]) | std::uint8_t(bytes[47]) << 8, 256);  // a full table
        }

        // Read back by the library first and then by ImageMagick, so an error shared by the
        // library's writer and reader would still show.
        ImageHandle back = kNoImage;
        ASSERT_EQ(ImgLoadFile(path.c_str(), &back), ImgOk);
        EXPECT_EQ(PixelsOf(back).rgb, PixelsOf(image).rgb) << k.what;
        ASSERT_TRUE(Convert(path + " PPM:" + dir.File("theirs.ppm")));
        EXPECT_EQ(ParsePpm(dir.Read("theirs.ppm")).rgb, PixelsOf(image).rgb) << k.what;
        EXPECT_EQ(ImgSaveFile(image, path.c_str(), 0x70001), ImgBadArgument);
        // A folder that does not exist is reported as a failed write, not as a bad argument.
        EXPECT_EQ(ImgSaveFile(image, dir.File("no/such/folder.bmp").c_str(), ImgSaveBmp), ImgWriteFailed);
        ImgDeleteImage(image);
        ImgDeleteImage(back);
    }
}

TEST_F(ImagingOperations, LoadsFollowTheLoadSizeUntilItIsRestored)
{
    ImageHandle image = Make(Pattern(8, 4, 30));
    const std::string path = dir.File("big.bmp");
    ASSERT_EQ(ImgSaveFile(image, path.c_str(), ImgSaveBmp), ImgOk);
    // The load size belongs to no handle and applies to the loads that follow. It has to be put
    // back with 0, 0, or later loads would be scaled too.
    ASSERT_EQ(ImgSetLoadSize(4, 2), ImgOk);
    ImageHandle small = kNoImage;
    ASSERT_EQ(ImgLoadFile(path.c_str(), &small), ImgOk);
    ASSERT_EQ(ImgSetLoadSize(0, 0), ImgOk);
    ImageHandle whole = kNoImage;
    ASSERT_EQ(ImgLoadFile(path.c_str(), &whole), ImgOk);
    int w = 0, h = 0;
    ImgGetDimensions(small, &w, &h, nullptr);
    // Packs both sides into one number, which works while the height is a single digit: 4 x 2
    // gives 42 and 8 x 4 gives 84.
    EXPECT_EQ(w * 10 + h, 42);
    ImgGetDimensions(whole, &w, &h, nullptr);
    EXPECT_EQ(w * 10 + h, 84);
    EXPECT_EQ(ImgSetLoadSize(-1, 3), ImgBadArgument);
    for (ImageHandle i : {image, small, whole}) ImgDeleteImage(i);
}

TEST_F(ImagingOperations, DeviceBitmapsCarryThePixelsBothWaysAndPaintWhereTheyAreAsked)
{
    const Pixels source = Pattern(5, 3, 15);
    ImageHandle image = Make(source);
    HBITMAP bitmap = nullptr;
    // A size of 0 x 0 asks for the picture's own size, so the 15 pixels can be compared one for
    // one after the way back.
    ASSERT_EQ(ImgToBitmap(image, 0, 0, &bitmap, nullptr), ImgOk);
    ImageHandle back = kNoImage;
    ASSERT_EQ(ImgFromBitmap(bitmap, nullptr, &back), ImgOk);
    EXPECT_EQ(PixelsOf(back).rgb, source.rgb);

    HBITMAP doubled = nullptr;
    ASSERT_EQ(ImgToBitmap(image, 10, 6, &doubled, nullptr), ImgOk);
    BITMAP b{};
    GetObject(doubled, sizeof b, &b);
    EXPECT_EQ(b.bmWidth * 100 + b.bmHeight, 1006);

    // Painting: a bitmap at its place, a picture into its destination rectangle.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with dc: a new memory context holds a monochrome
    // bitmap, and a canvas modelled on that would lose the colours.
    HBITMAP canvas = CreateCompatibleBitmap(screen, 40, 40);
    HGDIOBJ old = SelectObject(dc, canvas);
    const RECT all{0, 0, 40, 40};
    // A white ground makes untouched pixels recognisable; neither corner colour checked below is
    // white.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_EQ(ImgPaintBitmap(dc, bitmap, nullptr, 20, 30), ImgOk);
    // Opposite corners of the source, (0, 40, 7) and (115, 207, 40). Finding both in place rules
    // out a flip or a shift. Painted at (20, 30), the 5 x 3 bitmap ends at (24, 32), so (25, 32)
    // must stay white.
    const Rgb c0 = source.At(0, 0), c4 = source.At(4, 2);
    EXPECT_EQ(GetPixel(dc, 20, 30), RGB(c0.r, c0.g, c0.b));
    EXPECT_EQ(GetPixel(dc, 24, 32), RGB(c4.r, c4.g, c4.b));
    EXPECT_EQ(GetPixel(dc, 25, 32), RGB(255, 255, 255));

    // The right and bottom edges are exclusive, so the area is 10 x 6 and each source pixel fills
    // a 2 x 2 block. That is why (2, 2) and (3, 3) share a colour, (11, 7) is the last pixel
    // painted and (12, 8) stays white. The area lies clear of the bitmap painted before.
    const RECT dest{2, 2, 12, 8};  // twice the size
    ASSERT_EQ(ImgSetDisplayOptions(image, nullptr, 2, nullptr), ImgOk);
    ASSERT_EQ(ImgSetDisplayPart(image, 0, 0, 0, 0), ImgOk);
    // The destination and the display settings are kept with the handle, so they have to be set
    // before ImgPaint, which receives only the handle and the context.
    ASSERT_EQ(ImgSetDestRect(image, &dest), ImgOk);
    ASSERT_EQ(ImgPaint(image, dc), ImgOk);
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(c0.r, c0.g, c0.b));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(c0.r, c0.g, c0.b));
    EXPECT_EQ(GetPixel(dc, 11, 7), RGB(c4.r, c4.g, c4.b));
    EXPECT_EQ(GetPixel(dc, 12, 8), RGB(255, 255, 255));

    // The old bitmap goes back first, because a bitmap must not be deleted while it is selected
    // into a context.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    DeleteObject(doubled);
    ImgDeleteImage(image);
    ImgDeleteImage(back);
}

}  // namespace
