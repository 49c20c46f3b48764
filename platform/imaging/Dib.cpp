// The packed DIB the library keeps for every picture.

#include "platform/imaging/ImagingInternal.h"

#include <cstring>

namespace imaging {

// Builds one contiguous block of header, colour table and rows, with the rows all zero at first,
// and reads and writes its pixels. Index and SetIndex unpack and pack the 1, 4 and 8-bit samples,
// Pixel takes such an index through the table, and ToTrueColour calls Pixel for each position to
// make a 24-bit copy. None of them checks x or y, so callers must stay inside the picture.
Dib::Dib(int width, int height, int bits, std::vector<RGBQUAD> table)
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bits);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(DibRowBytes(width, WORD(bits)) * height);
    h.biXPelsPerMeter = h.biYPelsPerMeter = 3780;  // 96 dpi
    h.biClrUsed = bits <= 8 ? DWORD(table.size()) : 0;
    bytes_.assign(sizeof h + h.biClrUsed * sizeof(RGBQUAD) + h.biSizeImage, 0);
    std::memcpy(bytes_.data(), &h, sizeof h);
    if (h.biClrUsed) std::memcpy(bytes_.data() + sizeof h, table.data(), h.biClrUsed * sizeof(RGBQUAD));
}

int Dib::Index(int x, int y) const
{
    const std::uint8_t* row = Row(y);
    switch (Bits()) {
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 and shifts it right by 7
        // - 2 = 5.
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
        case 8: return row[x];
        default: return 0;
    }
}

void Dib::SetIndex(int x, int y, int index)
{
    std::uint8_t* row = Row(y);
    switch (Bits()) {
        case 1: {
            const std::uint8_t bit = std::uint8_t(0x80 >> (x & 7));
            row[x >> 3] = std::uint8_t(index & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
            break;
        }
        case 4: {
            // Even x is the high half: x = 3 replaces the low half of byte 1 and leaves x = 2
            // alone.
            const int shift = (x & 1) ? 0 : 4;
            row[x >> 1] = std::uint8_t((row[x >> 1] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
            break;
        }
        case 8: row[x] = std::uint8_t(index); break;
        default: break;
    }
}

RGBQUAD Dib::Pixel(int x, int y) const
{
    if (Bits() == 24) {
        const std::uint8_t* p = Row(y) + 3 * x;
        RGBQUAD q{};
        q.rgbBlue = p[0];
        q.rgbGreen = p[1];
        q.rgbRed = p[2];
        return q;
    }
    const int i = Index(x, y);
    // The table may hold fewer colours than the depth can address; an index past its end gives
    // black.
    if (i < TableSize()) return Table()[i];
    return RGBQUAD{};
}

Dib ToTrueColour(const Dib& dib)
{
    if (dib.Bits() == 24) return dib;
    Dib out(dib.Width(), dib.Height(), 24);
    for (int y = 0; y < dib.Height(); ++y) {
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < dib.Width(); ++x) {
            const RGBQUAD q = dib.Pixel(x, y);
            row[3 * x] = q.rgbBlue;
            row[3 * x + 1] = q.rgbGreen;
            row[3 * x + 2] = q.rgbRed;
        }
    }
    return out;
}

}  // namespace imaging
