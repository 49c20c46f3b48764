// The splash window: its picture's rows are found after the colour table the
// header announces (a 16-colour picture shows its own pixels, not bytes of
// the rows shifted by a 256-entry table), its palette holds the used colours,
// it takes the picture's size centred on the desktop above other windows, and
// a picture that does not fit its bytes shows the template's plain face.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/SplashWnd.h"
#include "pagora/app/StartPictures.h"
#include "platform/win/Resources.h"

#include <cstring>
#include <vector>

namespace {

using app_testing::AppTest;

constexpr int kTestPicture = 9131;

// A packed 8-bit DIB of width x height with `colours` table entries (0 writes
// a full table of 256 and leaves the count 0); pixel (x, y) from the top has
// index (x / 4 + y) % used.
std::vector<std::uint8_t> IndexedDib(int width, int height, int colours)
{
    const int entries = colours == 0 ? 256 : colours;
    const int rowBytes = int(DibRowBytes(width, 8));
    std::vector<std::uint8_t> dib(40 + std::size_t(entries) * 4 + std::size_t(rowBytes * height), 0);
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biClrUsed = DWORD(colours);
    std::memcpy(dib.data(), &h, 40);
    for (int i = 0; i < entries; ++i) {
        dib[40 + 4 * i] = std::uint8_t(i * 13);       // blue
        dib[40 + 4 * i + 1] = std::uint8_t(255 - i);  // green
        dib[40 + 4 * i + 2] = std::uint8_t(i * 7);    // red
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dib[40 + std::size_t(entries) * 4 + std::size_t((height - 1 - y) * rowBytes + x)] =
                std::uint8_t((x / 4 + y) % entries);
    return dib;
}

COLORREF EntryColour(int i)
{
    return RGB(std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t(i * 13));
}

TEST(SplashLayout, TheRowsFollowTheTableTheHeaderAnnounces)
{
    struct Case {
        int colours;
        std::size_t entries, offset;
    } cases[] = {{16, 16, 40 + 64}, {0, 256, 1064}, {200, 200, 840}, {1, 1, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        const std::vector<std::uint8_t> dib = IndexedDib(10, 6, c.colours);
        const CBSplashLayout layout = ReadSplashLayout(dib.data(), dib.size());
        ASSERT_TRUE(layout.valid);
        EXPECT_EQ(layout.colours.size(), c.entries);
        EXPECT_EQ(layout.pixelOffset, c.offset);
        EXPECT_EQ(layout.colours.back().peRed, std::uint8_t((c.entries - 1) * 7));
        EXPECT_EQ(layout.colours.back().peFlags, 0);
    }
}

TEST(SplashLayout, APictureThatDoesNotFitItsBytesIsRefused)
{
    std::vector<std::uint8_t> dib = IndexedDib(10, 6, 16);
    std::vector<std::uint8_t> shortRows(dib.begin(), dib.end() - 1);
    EXPECT_FALSE(ReadSplashLayout(shortRows.data(), shortRows.size()).valid) << "a row cut short";
    std::vector<std::uint8_t> bigTable = dib;
    bigTable[32] = 0x2C, bigTable[33] = 0x01;  // 300 colours
    EXPECT_FALSE(ReadSplashLayout(bigTable.data(), bigTable.size()).valid) << "more than 256 colours";
    std::vector<std::uint8_t> fourBits = dib;
    fourBits[14] = 4;
    EXPECT_FALSE(ReadSplashLayout(fourBits.data(), fourBits.size()).valid) << "not 8 bits";
    EXPECT_FALSE(ReadSplashLayout(dib.data(), 39).valid) << "no whole header";
}

TEST_F(AppTest, ASixteenColourSplashShowsItsOwnPixelsAtItsSizeCentredAndTopmost)
{
    RegisterResourceData(kTestPicture, RT_BITMAP, [] { return IndexedDib(64, 40, 16); });
    CBSplashWnd splash;
    ASSERT_TRUE(splash.Create(IDD_SPLASH, kTestPicture));
    ASSERT_NE(splash.memoryDC, nullptr);
    for (POINT p : {POINT{0, 0}, POINT{5, 0}, POINT{63, 39}, POINT{20, 17}, POINT{33, 2}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(GetPixel(splash.memoryDC, p.x, p.y), EntryColour((p.x / 4 + p.y) % 16));
    }
    PALETTEENTRY entries[20]{};
    EXPECT_EQ(GetPaletteEntries(splash.palette, 0, 20, entries), 16u) << "the used colours only";
    EXPECT_EQ(entries[15].peGreen, 240);
    RECT r{};
    GetWindowRect(splash.m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 64);
    EXPECT_EQ(r.bottom - r.top, 40);
    EXPECT_EQ(r.left, (1280 - 64) / 2);
    EXPECT_EQ(r.top, (1024 - 40) / 2);
    EXPECT_TRUE(GetWindowLongPtr(splash.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(splash.m_hWnd));
    splash.Destroy();
    EXPECT_EQ(splash.memoryDC, nullptr);
}

TEST_F(AppTest, TheProgramsSplashIsItsOwnPictureWithASmallTable)
{
    HRSRC resource = FindResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDB_SPLASH), RT_BITMAP);
    ASSERT_NE(resource, nullptr);
    const auto* dib = static_cast<const std::uint8_t*>(LockResource(LoadResource(GetModuleHandle(nullptr), resource)));
    const CBSplashLayout layout = ReadSplashLayout(dib, SizeofResource(GetModuleHandle(nullptr), resource));
    ASSERT_TRUE(layout.valid);
    EXPECT_LT(layout.colours.size(), 256u);
    CBSplashWnd splash;
    ASSERT_TRUE(splash.Create());
    EXPECT_GT(splash.bitmapSize.cx, 300);
    RECT r{};
    GetWindowRect(splash.m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, splash.bitmapSize.cx);
}

TEST_F(AppTest, ASplashPictureThatCannotBeReadLeavesThePlainWindowCentred)
{
    RegisterResourceData(kTestPicture, RT_BITMAP, [] {
        std::vector<std::uint8_t> dib = IndexedDib(64, 40, 16);
        dib.resize(dib.size() - 10);
        return dib;
    });
    CBSplashWnd splash;
    ASSERT_TRUE(splash.Create(IDD_SPLASH, kTestPicture));
    EXPECT_EQ(splash.memoryDC, nullptr);
    EXPECT_TRUE(IsWindowVisible(splash.m_hWnd));
    wintest::PumpMessages();  // painting without a picture draws nothing of its own
}

}  // namespace
