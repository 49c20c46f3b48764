// Reading PCX files (run-length coded: 1 bit in one to four planes, 4 and 8
// bits in one plane, 8 bits in three or four planes as RGB) and the base
// image (768 x 512) of Kodak Photo CD packs, its luma and half-size chroma
// turned to RGB by the Photo YCC equations.
//
// Every number is checked against the bytes first: a PCX whose rows could
// not come out of the coded bytes there (a run gives at most 63 bytes for
// two) is refused before its picture is made.

#include "platform/imaging/ImagingInternal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace imaging {
namespace {

std::uint16_t U16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

constexpr std::size_t kPcxHeader = 128;

RGBQUAD Quad(const std::uint8_t* rgb)
{
    return RGBQUAD{rgb[2], rgb[1], rgb[0], 0};
}

// The colour table of an indexed PCX picture of `colours` entries.
std::vector<RGBQUAD> PcxTable(const std::uint8_t* d, std::size_t size, int bitsPerPixel, int colours)
{
    std::vector<RGBQUAD> table;
    if (bitsPerPixel == 8) {
        // 256 entries after a 12 at the end of the file, else grey
        const bool present = size >= kPcxHeader + 769 && d[size - 769] == 12;
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t grey[3] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
            table.push_back(present ? Quad(d + size - 768 + 3 * i) : Quad(grey));
        }
        return table;
    }
    for (int i = 0; i < colours; ++i) table.push_back(Quad(d + 16 + 3 * i));
    // a two-colour picture whose header palette says nothing is black on white
    if (colours == 2 && std::memcmp(&table[0], &table[1], sizeof(RGBQUAD)) == 0)
        table = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    return table;
}

}  // namespace

ReadResult ReadPcxFile(const std::uint8_t* d, std::size_t size)
{
    ReadResult r;
    r.error = ImgDamaged;
    if (size < kPcxHeader || d[0] != 0x0A || d[2] != 1) return r;
    const int bits = d[3], planes = d[65];
    const int width = int(U16(d + 8)) - int(U16(d + 4)) + 1;
    const int height = int(U16(d + 10)) - int(U16(d + 6)) + 1;
    const std::size_t lineBytes = U16(d + 66);
    if (width <= 0 || height <= 0) return r;
    const bool indexedPlanes = bits == 1 && planes >= 1 && planes <= 4;
    const bool packed = (bits == 4 || bits == 8) && planes == 1;
    const bool rgb = bits == 8 && (planes == 3 || planes == 4);
    if (!indexedPlanes && !packed && !rgb) {
        r.error = ImgUnsupported;
        return r;
    }
    if (long(width) * height > kMaxImagePixels) {
        r.error = ImgTooLarge;
        return r;
    }
    if (lineBytes < (std::size_t(width) * std::size_t(bits) + 7) / 8) return r;
    const std::size_t rowBytes = lineBytes * std::size_t(planes);
    const std::size_t coded = size - kPcxHeader;
    if (rowBytes * std::size_t(height) > coded / 2 * 63 + 63) return r;

    // the coded rows, one after another (a run may go on into the next row)
    std::vector<std::uint8_t> rows(rowBytes * std::size_t(height));
    std::size_t at = kPcxHeader, out = 0;
    while (out < rows.size()) {
        if (at >= size) return r;
        std::uint8_t value = d[at++];
        std::size_t count = 1;
        if ((value & 0xC0) == 0xC0) {
            count = value & 0x3F;
            if (at >= size) return r;
            value = d[at++];
        }
        count = std::min(count, rows.size() - out);
        std::fill_n(rows.begin() + std::ptrdiff_t(out), count, value);
        out += count;
    }

    if (rgb) {
        Dib dib(width, height, 24);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* line = rows.data() + std::size_t(y) * rowBytes;
            std::uint8_t* dst = dib.Row(y);
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = line[2 * lineBytes + std::size_t(x)];
                dst[3 * x + 1] = line[lineBytes + std::size_t(x)];
                dst[3 * x + 2] = line[std::size_t(x)];
            }
        }
        r.dib = std::move(dib);
    } else {
        const int depth = bits * planes;  // 1 .. 4, or 8
        const int dibBits = depth == 1 ? 1 : depth <= 4 ? 4 : 8;
        Dib dib(width, height, dibBits, PcxTable(d, size, bits, 1 << std::min(depth, 8)));
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* line = rows.data() + std::size_t(y) * rowBytes;
            for (int x = 0; x < width; ++x) {
                int index = 0;
                if (packed && bits == 8) {
                    index = line[x];
                } else if (packed) {
                    index = (line[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                } else {
                    for (int p = 0; p < planes; ++p)
                        index |= ((line[std::size_t(p) * lineBytes + std::size_t(x / 8)] >> (7 - x % 8)) & 1) << p;
                }
                dib.SetIndex(x, y, index);
            }
        }
        r.dib = std::move(dib);
    }
    r.error = ImgOk;
    return r;
}

ReadResult ReadPhotoCdBase(const std::uint8_t* d, std::size_t size)
{
    constexpr int kWidth = 768, kHeight = 512;
    constexpr std::size_t kBaseOffset = 0x30000;             // sector 96
    constexpr std::size_t kPairBytes = kWidth * 2 + kWidth;  // two luma rows, both half chroma rows
    constexpr std::size_t kOrientation = 0x0E02;
    ReadResult r;
    r.error = ImgDamaged;
    if (size < kBaseOffset + kPairBytes * (kHeight / 2)) return r;
    Dib dib(kWidth, kHeight, 24);
    auto clamp = [](double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (int pair = 0; pair < kHeight / 2; ++pair) {
        const std::uint8_t* luma = d + kBaseOffset + std::size_t(pair) * kPairBytes;
        const std::uint8_t* c1 = luma + 2 * kWidth;
        const std::uint8_t* c2 = c1 + kWidth / 2;
        for (int row = 0; row < 2; ++row) {
            std::uint8_t* dst = dib.Row(2 * pair + row);
            for (int x = 0; x < kWidth; ++x) {
                const double l = 1.3584 * luma[row * kWidth + x];
                const double b = 2.2179 * (c1[x / 2] - 156);
                const double rr = 1.8215 * (c2[x / 2] - 137);
                dst[3 * x] = clamp(l + b);
                dst[3 * x + 1] = clamp(l - 0.194 * b - 0.509 * rr);
                dst[3 * x + 2] = clamp(l + rr);
            }
        }
    }
    // how the picture lies in the pack: 1 turned up by a quarter left, 2 by
    // a half turn, 3 by a quarter right
    static constexpr std::array<int, 4> kTurnCode = {0, 3, 2, 1};
    const int code = kTurnCode[d[kOrientation] & 3];
    r.dib = code ? QuarterTurn(dib, code) : std::move(dib);
    r.error = ImgOk;
    return r;
}

}  // namespace imaging
