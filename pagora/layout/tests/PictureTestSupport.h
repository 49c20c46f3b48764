// Pictures for the picture slab tests: made from a pixel function through the
// imaging layer, read back as bytes, and the archives over a compound file.
#pragma once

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

}  // namespace picture_test
