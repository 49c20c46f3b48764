// Quarter turns, mirrors, crops and row access: a 3 x 2 picture of six
// colours at 24 bits and at 8 bits with a table, each result read back pixel
// by pixel; arguments outside the picture refused.

#include "platform/imaging/ImagingInternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using imaging::Dib;

namespace {

// Pixel (x, y) of the 3 x 2 picture is colour number y * 3 + x.
Dib Six(int bits)
{
    std::vector<RGBQUAD> table;
    // RGBQUAD lists blue, green, red, so green holds the colour number itself and Layout can read
    // it back. Colour 3 is blue 120, green 3, red 252; the channels differ, so mixing them up
    // changes the layout text.
    for (int i = 0; i < 6; ++i) table.push_back(RGBQUAD{BYTE(i * 40), BYTE(i), BYTE(255 - i), 0});
    Dib dib(3, 2, bits, bits == 8 ? table : std::vector<RGBQUAD>{});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const int i = y * 3 + x;
            if (bits == 8)
                dib.SetIndex(x, y, i);
            else {
                // A 24-bit pixel takes three bytes, blue first, and has no table behind it.
                std::uint8_t* p = dib.Row(y) + 3 * x;
                p[0] = table[i].rgbBlue, p[1] = table[i].rgbGreen, p[2] = table[i].rgbRed;
            }
        }
    return dib;
}

// The colour numbers row by row, "012/345".
std::string Layout(const Dib& dib)
{
    std::string out;
    for (int y = 0; y < dib.Height(); ++y) {
        if (y) out += '/';
        // Reads colours and not table indexes, so the same text results at both depths. One digit
        // per pixel works only for colour numbers 0 to 9.
        for (int x = 0; x < dib.Width(); ++x) out += char('0' + dib.Pixel(x, y).rgbGreen);
    }
    return out;
}

}  // namespace

TEST(Transforms, TurnsMirrorsAndCropsAtEveryDepth)
{
    for (int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        const Dib six = Six(bits);
        ASSERT_EQ(Layout(six), "012/345");
        // The count is in quarter turns to the right, so 3 is one to the left. For one turn right,
        // the left column read upwards, 3 then 0, becomes the top row.
        EXPECT_EQ(Layout(imaging::QuarterTurn(six, 3)), "25/14/03") << "a quarter left";
        EXPECT_EQ(Layout(imaging::QuarterTurn(six, 1)), "30/41/52") << "a quarter right";
        EXPECT_EQ(Layout(imaging::QuarterTurn(six, 2)), "543/210");
        EXPECT_EQ(Layout(imaging::Mirror(six, 0)), "210/543");
        EXPECT_EQ(Layout(imaging::Mirror(six, 1)), "345/012");
        // The right and bottom edges are exclusive: left 1 and right 3 keep columns 1 and 2.
        EXPECT_EQ(Layout(imaging::Crop(six, RECT{1, 0, 3, 2})), "12/45");
        EXPECT_EQ(imaging::QuarterTurn(six, 3).Bits(), bits) << "the depth stays";
    }
}

TEST(Transforms, TheCallsRefuseWhatLiesOutsideThePicture)
{
    const Dib six = Six(24);
    ImageHandle image = kNoImage;
    ASSERT_EQ(ImgFromPackedDib(0, 0, 0, six.Bytes().data(), six.Bytes().size(), &image), ImgOk);
    // The first reaches column 4 of a picture 3 wide; the second has equal left and right edges
    // and so no columns.
    const RECT outside{1, 0, 4, 2}, empty{1, 1, 1, 2};
    EXPECT_EQ(ImgCrop(image, &outside), ImgBadArgument);
    EXPECT_EQ(ImgCrop(image, &empty), ImgBadArgument);
    EXPECT_EQ(ImgRotate(image, 4), ImgBadArgument);
    EXPECT_EQ(ImgMirror(image, 2), ImgBadArgument);
    // Three pixels of 3 bytes make 9, padded to the 12 bytes of a bitmap row.
    std::vector<BYTE> row(12);
    EXPECT_EQ(ImgReadRow(image, 2, row.data(), 2), ImgBadArgument);
    ASSERT_EQ(ImgReadRow(image, 1, row.data(), 2), ImgOk);
    EXPECT_EQ(row[1], 3) << "row 1 from the top holds colours 3 to 5";
    row[1] = 9;
    ASSERT_EQ(ImgWriteRow(image, 1, row.data(), 2), ImgOk);
    // The refused calls above left the image usable. The turn changes it under the same handle, so
    // 3 x 2 becomes 2 x 3.
    ASSERT_EQ(ImgRotate(image, 3), ImgOk);
    int w = 0, h = 0, bits = 0;
    ImgGetDimensions(image, &w, &h, &bits);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    ImgDeleteImage(image);
    EXPECT_EQ(ImgRotate(image, 3), ImgBadHandle);
}
