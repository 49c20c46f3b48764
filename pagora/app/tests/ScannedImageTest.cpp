// A scanned image handed to the view: a null handle does nothing; a 24-bit
// image whose header announces a colour table is placed with its own
// pixels, the table dropped; an uncompressed one with image size 0 keeps
// its pixels; the picture is selected as the one undo step; data that does
// not import shows "Error loading scanned image".

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/ScannedImage.h"
#include "platform/testing/DialogScript.h"
#include "platform/win/WinClipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using app_testing::ObjectViewTest;

namespace {

// A packed DIB of 24 bits, 4 x 2, each pixel (blue, green, red) = (10 x, 20, 30 y),
// behind a colour table of `colours` entries of 0xEE; the image size field
// as given.
std::vector<std::uint8_t> Dib24(std::uint32_t colours, std::uint32_t imageSizeField)
{
    const int width = 4, height = 2, row = 12;
    std::vector<std::uint8_t> dib(40 + colours * 4 + row * height, 0);
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) dib[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
    };
    put(0, 40, 4), put(4, width, 4), put(8, height, 4), put(12, 1, 2), put(14, 24, 2), put(20, imageSizeField, 4);
    put(32, colours, 4);
    std::memset(dib.data() + 40, 0xEE, colours * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = dib.data() + 40 + colours * 4 + y * row + x * 3;
            p[0] = std::uint8_t(10 * x), p[1] = 20, p[2] = std::uint8_t(30 * y);
        }
    return dib;
}

TEST(ScannedDib, TheColourTableOfADeepBitmapIsDroppedAndAMissingImageSizeComputed)
{
    const struct {
        const char* what;
        std::vector<std::uint8_t> in;
        std::size_t size;     // of what is imported; 0: refused
        std::uint32_t image;  // its image size field
    } cases[] = {
        {"24 bits, two colours announced", Dib24(2, 24), 64, 24},
        {"24 bits, two colours, image size 0", Dib24(2, 0), 64, 24},
        {"24 bits, no table", Dib24(0, 24), 64, 24},
        {"24 bits, no table, image size 0", Dib24(0, 0), 64, 24},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> out = ScannedDibToImport(c.in.data(), c.in.size());
        ASSERT_EQ(out.size(), c.size) << c.what;
        std::uint32_t image = 0, colours = 0;
        std::memcpy(&image, out.data() + 20, 4);
        std::memcpy(&colours, out.data() + 32, 4);
        EXPECT_EQ(image, c.image) << c.what;
        EXPECT_EQ(colours, 0u) << c.what;
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 40, out.end()),
                  std::vector<std::uint8_t>(c.in.end() - 24, c.in.end()))
            << "the pixels: " << c.what;
    }
    std::vector<std::uint8_t> lying = Dib24(200, 0);
    lying.resize(100);
    EXPECT_TRUE(ScannedDibToImport(lying.data(), lying.size()).empty()) << "a table beyond the block";
    EXPECT_TRUE(ScannedDibToImport(lying.data(), 30).empty()) << "no whole header";
}

class ScannedImageTest : public ObjectViewTest {
protected:
    static HGLOBAL Memory(const std::vector<std::uint8_t>& bytes)
    {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        return block;
    }
};

TEST_F(ScannedImageTest, ANullHandleDoesNothing)
{
    DialogScript script;  // no message expected
    EXPECT_EQ(fView->OnTwainTransfer(0, 0), 0);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(ScannedImageTest, ADeepImageWithAnAnnouncedTableLandsWithItsOwnPixelsAsTheOneUndoStep)
{
    fView->SetMouseTool(&fView->lineTool);
    EXPECT_EQ(fView->OnTwainTransfer(reinterpret_cast<WPARAM>(Memory(Dib24(2, 0))), 0), 0);
    const std::vector<DWORD> ids = Stack();
    ASSERT_EQ(ids.size(), 1u);
    auto* picture = dynamic_cast<CBBMPSlab*>(Layout().FindObjectById(ids[0]));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetImageWidth(), 4);
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    EXPECT_EQ(fView->selectionTool.Selected(), ids);
    EXPECT_EQ(Records(), std::vector<std::string>{"CBAddGraphicAction"});
    // The rows as scanned, kept bottom-up as stored.
    const BITMAPINFOHEADER* dib = nullptr;
    ASSERT_EQ(ImgGetDib(picture->GetImage(), &dib), ImgOk);
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(dib) + dib->biSize;
    EXPECT_EQ(dib->biBitCount, 24);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixels[x * 3], 10 * x) << x;
        EXPECT_EQ(pixels[x * 3 + 1], 20) << x;
    }
    EXPECT_EQ(pixels[12 + 2], 30) << "the second row's red";
    fDoc->OnEditUndo();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(ScannedImageTest, DataThatDoesNotImportShowsTheMessage)
{
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>(12, 0x55), Dib24(0, 24)}) {
        std::vector<std::uint8_t> data = bytes;
        if (data.size() > 40) data[14] = 3;  // three bits a pixel: no bitmap
        DialogScript script;
        std::string shown;
        script.Expect({.kind = "message"}).Do([&](const ModalQuestion& q) {
            shown = q.text;
            return ModalAnswer{.result = IDOK};
        });
        EXPECT_EQ(fView->OnTwainTransfer(reinterpret_cast<WPARAM>(Memory(data)), 0), 0);
        EXPECT_EQ(shown, "Error loading scanned image");
        EXPECT_TRUE(Stack().empty());
    }
}

}  // namespace
