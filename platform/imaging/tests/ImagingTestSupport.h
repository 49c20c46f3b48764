/*
 * Lets a test describe a picture as a top-down list of colours and compare it with what a handle
 * holds or another program decoded. Pattern makes such a list, and PixelsOf recovers one from a
 * handle through ImgGetDib. PackedDib builds the raw bitmap bytes, while PpmBytes and ParsePpm
 * translate lists to and from the format exchanged with the program that Convert runs. Failures
 * come back as an empty picture or false, not as test failures, so the calling test has to check
 * for them.
 */
#pragma once
// What the imaging tests share: pictures as plain RGB pixel lists, PPM files
// for the independent writer (ImageMagick's convert), and reading a handle's
// pixels back.

#include "platform/imaging/Imaging.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace imagingtest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// At does no range check and relies on rgb holding width * height entries. In a picture 3 wide,
// (1, 2) is entry 7.
struct Pixels {
    int width = 0, height = 0;
    std::vector<Rgb> rgb;  // rows top-down
    Rgb At(int x, int y) const { return rgb[std::size_t(y * width + x)]; }
};

// Components must lie in 0 .. 255, since each is written as one byte. Rows have no padding: a 2 x
// 1 picture takes 11 header bytes and 6 pixel bytes.
inline std::string PpmBytes(const Pixels& p)
{
    std::string out = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    for (const Rgb& c : p.rgb) {
        out += char(c.r);
        out += char(c.g);
        out += char(c.b);
    }
    return out;
}

// Anything not starting with P6 gives an empty picture. Cut pixel data gives fewer entries than
// width * height, so comparing the lists shows the loss.
inline Pixels ParsePpm(const std::string& bytes)
{
    Pixels p;
    std::size_t at = 0;
    auto token = [&] {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        std::string t;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) t += bytes[at++];
        return t;
    };
    if (token() != "P6") return p;
    p.width = std::stoi(token());
    p.height = std::stoi(token());
    token();  // 255
    // Exactly one whitespace byte ends the header. Skipping more could swallow pixels, because a
    // component of 10 or 32 looks like whitespace.
    ++at;
    for (int i = 0; i < p.width * p.height && at + 2 < bytes.size() + 0; ++i, at += 3)
        p.rgb.push_back({static_cast<unsigned char>(bytes[at]),
                         static_cast<unsigned char>(bytes[at + 1]),
                         static_cast<unsigned char>(bytes[at + 2])});
    return p;
}

// Runs ImageMagick's convert (the Debian program itself) with the arguments.
inline bool Convert(const std::string& arguments)
{
    const std::string command = "/usr/bin/convert " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// The pixels of a handle, top-down, whatever its depth.
inline Pixels PixelsOf(ImageHandle image)
{
    Pixels p;
    const BITMAPINFOHEADER* h = nullptr;
    if (ImgGetDib(image, &h) != ImgOk) return p;
    p.width = h->biWidth;
    p.height = h->biHeight;
    const int bits = h->biBitCount;
    // The table starts biSize bytes after the header and the rows follow its biClrUsed entries.
    // With a count of 0, as for a 24-bit picture without a table, table and rows are the same
    // address.
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(h) + h->biSize);
    const auto* rows = reinterpret_cast<const std::uint8_t*>(table + h->biClrUsed);
    const int rowBytes = int(DibRowBytes(h->biWidth, h->biBitCount));
    for (int y = 0; y < p.height; ++y) {
        // Rows are stored bottom-up: with a height of 3, the top row is stored row 2.
        const std::uint8_t* row = rows + std::size_t(p.height - 1 - y) * std::size_t(rowBytes);
        for (int x = 0; x < p.width; ++x) {
            if (bits == 24) {
                p.rgb.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
                continue;
            }
            // The leftmost pixel sits in the highest bits. A 4-bit byte 0x12 gives index 1, then
            // 2; in a 1-bit byte, bit 7 comes first.
            int index = bits == 8   ? row[x]
                        : bits == 4 ? (row[x / 2] >> ((x & 1) ? 0 : 4)) & 15
                                    : (row[x / 8] >> (7 - x % 8)) & 1;
            const RGBQUAD q = table[index];
            p.rgb.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue});
        }
    }
    return p;
}

// A small picture with `colours` distinct colours in a pattern.
inline Pixels Pattern(int width, int height, int colours)
{
    Pixels p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The colour depends on k alone: 0 gives (0, 40, 7) and 1 gives (53, 137, 158). The
            // multipliers are odd, so values of k below 256 all give different colours. colours
            // must not be 0.
            const int k = (x * 3 + y * 5) % colours;
            p.rgb.push_back({(k * 53) % 256, (k * 97 + 40) % 256, (k * 151 + 7) % 256});
        }
    return p;
}

// A packed DIB built by hand: 40-byte header, table, rows as given.
inline std::vector<std::uint8_t> PackedDib(int width, int height, int bits, std::uint32_t compression,
                                           const std::vector<std::array<std::uint8_t, 3>>& table,
                                           const std::vector<std::uint8_t>& rows, std::uint32_t colorsUsed)
{
    // The caller supplies rows already padded and bottom-up. colorsUsed is separate from the
    // table's length, so the header can be made to disagree with the table.
    std::vector<std::uint8_t> out(40);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, std::uint32_t(width));
    put32(8, std::uint32_t(height));
    out[12] = 1;
    out[14] = std::uint8_t(bits);
    put32(16, compression);
    put32(20, std::uint32_t(rows.size()));
    put32(32, colorsUsed);
    for (const auto& c : table) {
        out.push_back(c[2]);  // blue, green, red, 0
        out.push_back(c[1]);
        out.push_back(c[0]);
        out.push_back(0);
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

}  // namespace imagingtest
