// Device-independent bitmaps: every layout read the right way up, drawn,
// turned into bitmaps and read back.

#include "GdiTestSupport.h"

#include <cstring>
#include <vector>

namespace {

class Dibs : public GdiTest {};

// A BITMAPINFO with room for a colour table of 256 entries or the masks.
struct DibInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
    DibInfo(LONG width, LONG height, WORD bitCount, DWORD compression = BI_RGB)
    {
        header.biWidth = width;
        header.biHeight = height;
        header.biBitCount = bitCount;
        header.biCompression = compression;
    }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
    BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

TEST_F(Dibs, EveryLayoutDrawsTheRightWayUp)
{
    // Each DIB is 2 x 2: red, green on the top row; blue, white below.
    struct Case {
        const char* name;
        DibInfo info;
        std::vector<BYTE> bits;
    };
    DibInfo pal8(2, -2, 8);
    pal8.colors[0] = {0, 0, 255, 0};
    pal8.colors[1] = {0, 255, 0, 0};
    pal8.colors[2] = {255, 0, 0, 0};
    pal8.colors[3] = {255, 255, 255, 0};
    DibInfo pal4 = pal8;
    pal4.header.biBitCount = 4;
    pal4.header.biHeight = 2;  // bottom-up: the first row stored is the bottom one
    DibInfo pal1(2, -2, 1);
    pal1.colors[0] = {255, 0, 0, 0};  // RGBQUAD order: blue, green, red
    pal1.colors[1] = {255, 255, 255, 0};
    DibInfo fields(2, -2, 16, BI_BITFIELDS);
    const DWORD masks565[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(fields.colors, masks565, sizeof masks565);
    const Case cases[] = {
        {"24 bits bottom-up", DibInfo(2, 2, 24), {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}},
        {"32 bits top-down", DibInfo(2, -2, 32), {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}},
        {"16 bits 555", DibInfo(2, -2, 16), {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}},
        {"16 bits 565 fields", fields, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}},
        {"8 bits", pal8, {0, 1, 0, 0, 2, 3, 0, 0}},
        {"4 bits bottom-up", pal4, {0x23, 0, 0, 0, 0x01, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        CanvasDC c(4, 4);
        ASSERT_EQ(StretchDIBits(c, 0, 0, 2, 2, 0, 0, 2, 2, k.bits.data(), k.info.info(), DIB_RGB_COLORS, SRCCOPY), 2)
            << k.name;
        EXPECT_EQ(c.at(0, 0), kRed) << k.name;
        EXPECT_EQ(c.at(1, 0), kGreen) << k.name;
        EXPECT_EQ(c.at(0, 1), kBlue) << k.name;
        EXPECT_EQ(c.at(1, 1), kWhite) << k.name;
    }
    // One bit per pixel: 0 is blue, 1 white.
    CanvasDC c(4, 4);
    const BYTE bits1[] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};
    ASSERT_EQ(StretchDIBits(c, 0, 0, 4, 4, 0, 0, 2, 2, bits1, pal1.info(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(c.at(0, 0), kBlue);
    EXPECT_EQ(c.at(3, 0), kWhite);
    EXPECT_EQ(c.at(0, 3), kWhite);
    EXPECT_EQ(c.at(3, 3), kBlue);
}

TEST_F(Dibs, BadHeadersAreRefused)
{
    const BYTE bits[64] = {};
    CanvasDC c(4, 4);
    DibInfo odd(2, 2, 7), empty(0, 2, 24), rle(2, 2, 8, 1), fieldsOn24(2, 2, 24, BI_BITFIELDS);
    for (const DibInfo* info : {&odd, &empty, &rle, &fieldsOn24})
        EXPECT_EQ(StretchDIBits(c, 0, 0, 2, 2, 0, 0, 2, 2, bits, info->info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(c, 0, 0, 2, 2, 0, 0, 2, 2, nullptr, DibInfo(2, 2, 24).info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(CreateDIBitmap(c, nullptr, 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
}

TEST_F(Dibs, BitmapsRoundTripThroughDibs)
{
    CanvasDC c(5, 3);
    SetPixel(c, 0, 0, kRed);
    SetPixel(c, 4, 2, kBlue);
    DibInfo info(0, 0, 0);
    ASSERT_EQ(GetDIBits(c, c.bitmap(), 0, 0, nullptr, info.info(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(info.header.biWidth, 5);
    EXPECT_EQ(info.header.biHeight, 3);
    EXPECT_EQ(info.header.biBitCount, 32);
    info.header.biBitCount = 24;
    std::vector<BYTE> bits(std::size_t(DibRowBytes(5, 24) * 3));
    // The bitmap must not be selected while its bits are read, as in Windows;
    // here it stays selected, which the layer allows.
    ASSERT_EQ(GetDIBits(c, c.bitmap(), 0, 3, bits.data(), info.info(), DIB_RGB_COLORS), 3);
    // Bottom-up: the first row stored is the bottom one, with the blue pixel
    // (4, 2); the red pixel (0, 0) is in the last row. Bytes go blue, green, red.
    const std::size_t stride = std::size_t(DibRowBytes(5, 24));
    EXPECT_EQ(bits[12], 255);
    EXPECT_EQ(bits[14], 0);
    EXPECT_EQ(bits[2 * stride], 0);
    EXPECT_EQ(bits[2 * stride + 2], 255);

    HBITMAP copy = CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(), info.info(), DIB_RGB_COLORS);
    ASSERT_NE(copy, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, copy);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    EXPECT_EQ(GetPixel(dc, 4, 2), kBlue);
    EXPECT_EQ(GetPixel(dc, 2, 1), kWhite);
    SelectObject(dc, old);
    DeleteObject(copy);

    // Made for a fresh memory DC the bitmap is monochrome, as in Windows.
    HBITMAP mono = CreateDIBitmap(dc, &info.header, CBM_INIT, bits.data(), info.info(), DIB_RGB_COLORS);
    BITMAP bm;
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(mono);
    DeleteDC(dc);
}

TEST_F(Dibs, SetDIBitsToDeviceCopiesABandOfRows)
{
    // A 1 x 4 bottom-up DIB given in two bands of two rows.
    DibInfo info(1, 4, 24);
    const BYTE lower[] = {0, 0, 255, 0, 255, 0, 0, 0};      // rows 0 and 1 from the bottom: red, blue
    const BYTE upper[] = {0, 255, 0, 0, 255, 255, 255, 0};  // rows 2 and 3: green, white
    CanvasDC c(3, 6);
    c.clear(RGB(0, 0, 0));
    EXPECT_EQ(SetDIBitsToDevice(c, 1, 1, 1, 4, 0, 0, 0, 2, lower, info.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.at(1, 4), kRed);
    EXPECT_EQ(c.at(1, 3), kBlue);
    EXPECT_EQ(c.at(1, 2), RGB(0, 0, 0)) << "rows not given are left alone";
    EXPECT_EQ(SetDIBitsToDevice(c, 1, 1, 1, 4, 0, 0, 2, 2, upper, info.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.at(1, 2), kGreen);
    EXPECT_EQ(c.at(1, 1), kWhite);
}

}  // namespace

namespace {

// A bottom-up 8-bit section of 4 x 3 with the table black, white, pure red
// and a dark blue.
struct Section8 {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    HBITMAP bitmap = nullptr;
    unsigned char* bits = nullptr;
    explicit Section8(HDC dc)
    {
        info.header.biWidth = 4;
        info.header.biHeight = 3;
        info.header.biBitCount = 8;
        info.header.biClrUsed = 4;
        info.colors[1] = {255, 255, 255, 0};
        info.colors[2] = {0, 0, 255, 0};  // blue, green, red
        info.colors[3] = {128, 0, 0, 0};
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<unsigned char*>(p);
    }
    ~Section8() { DeleteObject(bitmap); }
};

}  // namespace

TEST_F(Dibs, AnEightBitSectionKeepsToItsTableBothWays)
{
    CanvasDC screen(4, 3);
    HDC memory = CreateCompatibleDC(screen);
    Section8 s(screen);
    ASSERT_NE(s.bitmap, nullptr);
    ASSERT_NE(s.bits, nullptr);
    HGDIOBJ old = SelectObject(memory, s.bitmap);
    // drawn in a red the table lacks: it becomes the table's pure red
    HBRUSH red = CreateSolidBrush(RGB(230, 20, 10));
    RECT left{0, 0, 2, 3};
    FillRect(memory, &left, red);
    DeleteObject(red);
    GdiFlush();
    const int rowBytes = DibRowBytes(4, 8);
    EXPECT_EQ(s.bits[0], 2) << "bottom row, left pixel: index of red";
    EXPECT_EQ(s.bits[2], 0) << "still black";
    EXPECT_EQ(s.bits[2 * rowBytes + 1], 2) << "top row";
    // written by the caller: the top-right pixel (last row in memory) dark blue
    s.bits[2 * rowBytes + 3] = 3;
    BitBlt(screen, 0, 0, 4, 3, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(screen.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(screen.at(3, 0), RGB(0, 0, 128)) << "the caller's write reached the bitmap";
    EXPECT_EQ(screen.at(3, 2), RGB(0, 0, 0));
    SelectObject(memory, old);
    DeleteDC(memory);

    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[1];
    } bad{};
    bad.header.biWidth = 4;
    bad.header.biHeight = 3;
    for (WORD bitCount : {1, 4, 24, 32}) {
        bad.header.biBitCount = bitCount;
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&bad), DIB_RGB_COLORS, &p, nullptr, 0),
                  nullptr)
            << bitCount;
        EXPECT_EQ(p, nullptr);
    }
}
