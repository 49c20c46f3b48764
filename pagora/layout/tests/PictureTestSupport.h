// Pictures for the picture slab tests: made from a pixel function through the
// imaging layer, read back as bytes, and the archives over a compound file.
#pragma once

#include "platform/gdi/GdiMetafile.h"
#include "platform/imaging/Imaging.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/OleStreamFile.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace picture_test {

// A 24-bit picture; pixel(x, y) gives RGB(r, g, b), y counted from the top.
inline ImageHandle MakePicture(int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    std::string packed(sizeof(BITMAPINFOHEADER) + std::size_t(rowBytes) * height, '\0');
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    std::memcpy(packed.data(), &h, sizeof h);
    for (int y = 0; y < height; ++y) {
        char* row = packed.data() + sizeof h + std::size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            row[3 * x] = char(GetBValue(c));
            row[3 * x + 1] = char(GetGValue(c));
            row[3 * x + 2] = char(GetRValue(c));
        }
    }
    ImageHandle image = kNoImage;
    ImgFromPackedDib(0, 0, 0, packed.data(), packed.size(), &image);
    return image;
}

inline ImageHandle Gradient(int width, int height)
{
    return MakePicture(width, height, [](int x, int y) { return RGB(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256); });
}

// The picture's packed DIB (header, table, rows).
inline std::string DibBytes(ImageHandle image)
{
    const BITMAPINFOHEADER* h = nullptr;
    if (ImgGetDib(image, &h) != ImgOk || !h) return {};
    const std::size_t size = h->biSize + h->biClrUsed * 4 +
                             std::size_t((h->biWidth * h->biBitCount + 31) / 32 * 4) *
                                 std::size_t(h->biHeight < 0 ? -h->biHeight : h->biHeight);
    return std::string(reinterpret_cast<const char*>(h), size);
}

// Stores through an archive on the stream "Contents" of the file's root.
inline void StoreInto(CompoundFile& file, const std::function<void(CArchive&)>& write)
{
    COleStreamFile stream(file.Root().CreateStream("Contents"), &file.Root());
    CArchive ar(&stream, CArchive::store);
    write(ar);
    ar.Close();
}

inline void LoadFrom(CompoundFile& file, const std::function<void(CArchive&)>& read)
{
    COleStreamFile stream(*file.Root().OpenStream("Contents"), &file.Root());
    CArchive ar(&stream, CArchive::load);
    read(ar);
}

inline void Put16(std::string& b, unsigned v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

// A metafile: window origin and extent, a red brush selected, a rectangle,
// a line, then the end record.
inline std::string MetafileBits()
{
    std::string records;
    auto record = [&](unsigned function, std::initializer_list<unsigned> params) {
        const unsigned words = 3 + unsigned(params.size());
        Put16(records, words & 0xFFFF);
        Put16(records, words >> 16);
        Put16(records, function);
        for (unsigned p : params) Put16(records, p);
    };
    record(0x020B, {0, 0});                  // window origin
    record(0x020C, {1500, 2000});            // window extent y, x
    record(0x02FC, {0, 0x00FF, 0x0000, 0});  // solid red brush
    record(0x012D, {0});                     // select it
    record(0x041B, {1200, 1800, 300, 200});  // rectangle b, r, t, l
    record(0x0214, {0, 0});                  // move to
    record(0x0213, {1500, 2000});            // line to
    record(0x0000, {});
    std::string bits;
    Put16(bits, 1);       // memory metafile
    Put16(bits, 9);       // header words
    Put16(bits, 0x0300);  // version
    const unsigned words = unsigned((18 + records.size()) / 2);
    Put16(bits, words & 0xFFFF);
    Put16(bits, words >> 16);
    Put16(bits, 1);                  // objects
    Put16(bits, 0), Put16(bits, 0);  // largest record
    Put16(bits, 0);
    return bits + records;
}

inline HMETAFILE Made(const std::string& bits)
{
    return SetMetaFileBitsEx(UINT(bits.size()), reinterpret_cast<const BYTE*>(bits.data()));
}

}  // namespace picture_test
