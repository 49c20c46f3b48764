// Writes the seed corpus of the picture-reader fuzz target into the folder
// given on the command line: bitmaps of every depth and coding, a few of
// them damaged, small PNG and JPEG files, PCX files of every layout read
// (one damaged, one cut) and a Photo CD pack. Run by the build.

#include "platform/imaging/ImagingInternal.h"

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace imaging;

namespace {

void Save(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Dib Sample(int bits)
{
    std::vector<RGBQUAD> table;
    for (int i = 0; bits <= 8 && i < (1 << bits); ++i)
        table.push_back(RGBQUAD{BYTE(i * 17), BYTE(255 - i), BYTE(i * 3), 0});
    Dib dib(7, 5, bits, table);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            if (bits <= 8)
                dib.SetIndex(x, y, (x + y) % (1 << bits));
            else
                dib.Row(y)[3 * x] = std::uint8_t(x * 30 + y);
        }
    return dib;
}

std::vector<std::uint8_t> Packed(const Dib& dib)
{
    return dib.Bytes();
}

// A packed 8- or 4-bit run-length bitmap of 4 x 3.
std::vector<std::uint8_t> Rle(bool four)
{
    Dib dib(4, 3, four ? 4 : 8, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}});
    std::vector<std::uint8_t> bytes(dib.Bytes().begin(), dib.Bytes().begin() + std::ptrdiff_t(dib.BitsOffset()));
    bytes[16] = four ? 2 : 1;
    const std::vector<std::uint8_t> codes =
        four ? std::vector<std::uint8_t>{4, 0x10, 0, 0, 0, 3, 0x11, 0x10, 0, 2, 1, 1, 2, 0x01, 0, 1}
             : std::vector<std::uint8_t>{4, 1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 2, 1, 1, 2, 1, 0, 1};
    bytes.insert(bytes.end(), codes.begin(), codes.end());
    return bytes;
}

std::vector<std::uint8_t> QtFile(const char* format)
{
    QImage image(9, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) image.setPixel(x, y, qRgb(x * 28, y * 40, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// A PCX file of 7 x 5 pixels: `bits` a pixel in `planes` planes, each
// plane line run-length coded (a run of two, the rest literal, values of
// 0xC0 and more as runs of one), with the 256 colours at the end for 8 bits
// in one plane.
std::vector<std::uint8_t> Pcx(int bits, int planes)
{
    const int width = 7, height = 5;
    const int lineBytes = ((width * bits + 7) / 8 + 1) & ~1;
    std::vector<std::uint8_t> out(128, 0);
    out[0] = 0x0A, out[1] = 5, out[2] = 1, out[3] = std::uint8_t(bits);
    out[8] = width - 1, out[10] = height - 1;
    out[65] = std::uint8_t(planes);
    out[66] = std::uint8_t(lineBytes);
    for (int i = 0; i < 48; ++i) out[16 + std::size_t(i)] = std::uint8_t(i * 5);
    for (int y = 0; y < height; ++y)
        for (int p = 0; p < planes; ++p)
            for (int i = 0; i < lineBytes; ++i) {
                const std::uint8_t value = std::uint8_t(y * 37 + p * 11 + i * 7);
                if (i == 0) {
                    out.push_back(0xC2);  // a run of two
                    out.push_back(value);
                    ++i;
                } else {
                    if (value >= 0xC0) out.push_back(0xC1);
                    out.push_back(value);
                }
            }
    if (bits == 8 && planes == 1) {
        out.push_back(12);
        for (int i = 0; i < 768; ++i) out.push_back(std::uint8_t(255 - i % 256));
    }
    return out;
}

// A Photo CD pack: its signature and a base image of luma and chroma ramps.
std::vector<std::uint8_t> PhotoCd()
{
    std::vector<std::uint8_t> out(0x30000 + 256 * (768 * 3), 0);
    const char signature[] = "PCD_IPI";
    std::copy(signature, signature + 7, out.begin() + 2048);
    for (std::size_t i = 0x30000; i < out.size(); ++i) out[i] = std::uint8_t(i * 13);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    for (int bits : {1, 4, 8, 24}) {
        Save(dir / ("bmp" + std::to_string(bits) + ".bmp"), BmpFileBytes(Sample(bits)));
        Save(dir / ("packed" + std::to_string(bits) + ".dib"), Packed(Sample(bits)));
    }
    Save(dir / "rle8.dib", Rle(false));
    Save(dir / "rle4.dib", Rle(true));
    std::vector<std::uint8_t> cut = BmpFileBytes(Sample(8));
    cut.resize(cut.size() / 2);
    Save(dir / "cut.bmp", cut);
    std::vector<std::uint8_t> lying = Packed(Sample(4));
    lying[32] = 200;  // more colours than 4 bits address
    Save(dir / "lying.dib", lying);
    Save(dir / "small.png", QtFile("PNG"));
    Save(dir / "small.jpg", QtFile("JPEG"));
    const int layouts[][2] = {{1, 1}, {1, 2}, {1, 4}, {4, 1}, {8, 1}, {8, 3}, {8, 4}};
    for (const auto& [bits, planes] : layouts)
        Save(dir / ("pcx" + std::to_string(bits) + "x" + std::to_string(planes) + ".pcx"), Pcx(bits, planes));
    std::vector<std::uint8_t> pcx = Pcx(8, 3);
    pcx.resize(pcx.size() / 2);
    Save(dir / "cut.pcx", pcx);
    pcx = Pcx(8, 1);
    pcx[10] = 0xFF, pcx[11] = 0x7F;  // rows the coded bytes cannot give
    Save(dir / "lying.pcx", pcx);
    Save(dir / "photo.pcd", PhotoCd());
    return 0;
}
