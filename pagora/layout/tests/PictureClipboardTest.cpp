// Pictures copied to the clipboard as other programs read them: a bitmap as
// PNG and BMP, a metafile as WMF and as a PNG of its drawing, and nothing
// from a slab without a picture.

#include <gtest/gtest.h>

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PictureClipboard.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "platform/testing/DesktopClipboard.h"
#include "platform/win/WinClipboard.h"

#include <algorithm>

using namespace picture_test;

namespace {

class PictureClipboard : public ::testing::Test {
protected:
    // Each test gets a fresh fixture, so the document exists before the test's slabs are made and
    // outlives them.
    layout_testing::TestDocument fDocument;
};

}  // namespace

TEST_F(PictureClipboard, ABitmapReachesOtherProgramsAsPngAndBmpOfItsPicture)
{
    CBBMPSlab slab(Gradient(64, 48), "gradient.bmp");
    ASSERT_TRUE(CopyPictureToClipboard(&slab, nullptr));
    EXPECT_TRUE(DesktopClipboardOffers("image/png"));
    EXPECT_TRUE(DesktopClipboardOffers("image/bmp"));

    const std::string dib = slab.GetClipboardDIB();
    const std::string bmp = DesktopClipboardBytes("image/bmp");
    // Stops the test here if there is nothing after the 14-byte file header, since substr(14)
    // throws on a shorter string.
    ASSERT_GT(bmp.size(), 14u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(bmp.substr(14), dib) << "the DIB behind a file header";
    const DecodedPicture fromBmp = DecodePicture(bmp, "BMP");
    ASSERT_EQ(fromBmp.width, 64);
    ASSERT_EQ(fromBmp.height, 48);
    // Compares decoded pictures, not bytes, because the two formats store the same pixels
    // differently.
    EXPECT_EQ(DecodePicture(DesktopClipboardBytes("image/png"), "PNG"), fromBmp);

    // this program reads it back through the layer as a packed DIB
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_NE(GetClipboardData(CF_BITMAP), nullptr);
    HANDLE back = GetClipboardData(CF_DIB);
    ASSERT_NE(back, nullptr);
    // The handle belongs to the clipboard, so the bytes are copied out before CloseClipboard.
    const std::string again(static_cast<const char*>(GlobalLock(back)), GlobalSize(back));
    CloseClipboard();
    // A packed DIB has no file header, so the first 14 bytes of the BMP are put in front to let
    // the decoder read it.
    EXPECT_EQ(DecodePicture(bmp.substr(0, 14) + again, "BMP"), fromBmp);
}

TEST_F(PictureClipboard, AMetafileReachesOtherProgramsAsWmfAndAsItsDrawing)
{
    HMETAFILE metafile = Made(MetafileBits());
    ASSERT_NE(metafile, nullptr);
    CBWMFSlab slab(metafile, 2000, 1500);
    // The slab is used after this, so the test relies on it not needing the caller's handle.
    DeleteMetaFile(metafile);
    slab.SetRect(CRect(0, 0, 2880, 2160));
    ASSERT_TRUE(CopyPictureToClipboard(&slab, nullptr));
    EXPECT_TRUE(DesktopClipboardOffers("image/x-wmf"));
    const std::string wmf = DesktopClipboardBytes("image/x-wmf");
    EXPECT_EQ(wmf, slab.GetClipboardMetafile());
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "a placeable metafile file";

    EXPECT_TRUE(DesktopClipboardOffers("image/png"));
    const DecodedPicture drawn = DecodePicture(DesktopClipboardBytes("image/png"), "PNG");
    const CRect inner = slab.GetInnerRect();
    // Scales 1440 units to 96 pixels: a width of 2880 would give 192. Multiplying first matters,
    // as 96 / 1440 alone is 0 in integers. The inner rectangle is measured, not the one set above.
    EXPECT_EQ(drawn.width, int(inner.Width() * 96 / 1440));
    EXPECT_EQ(drawn.height, int(inner.Height() * 96 / 1440));
    EXPECT_EQ(DecodePicture(DesktopClipboardBytes("image/bmp"), "BMP"), drawn);
    // One pixel that is not white is enough; a blank picture of the right size would pass the
    // checks before this one.
    EXPECT_TRUE(std::any_of(drawn.pixels.begin(), drawn.pixels.end(), [](std::uint32_t c) { return c != 0xFFFFFF; }))
        << "the metafile's records drawn onto white";
}

TEST_F(PictureClipboard, ASlabWithoutAPictureLeavesTheClipboardAsItWas)
{
    // Known text goes in first, so a copy that emptied the clipboard before finding no picture
    // would show up in the last check.
    SetDesktopClipboardText("kept");
    CBBMPSlab empty;
    CBWMFSlab emptyMetafile;
    EXPECT_FALSE(CopyPictureToClipboard(&empty, nullptr));
    EXPECT_FALSE(CopyPictureToClipboard(&emptyMetafile, nullptr));
    // A null slab is refused in the same way as one without a picture.
    EXPECT_FALSE(CopyPictureToClipboard(nullptr, nullptr));
    EXPECT_EQ(DesktopClipboardText(), "kept");
}
