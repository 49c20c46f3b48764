// Reading packed bitmaps and BMP files of every depth (1, 4, 8, 16, 24, 32
// bits; BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS; core, info and the later
// headers), checking every number against the bytes that are there.
//
// Result: 1, 4 and 8 bits keep their colour table (run-length pictures come
// out unpacked at their own depth); 16 and 32 bits become 24 bits, each
// channel of n < 8 bits widened by repeating its bits (5 bits abcde become
// abcdeabc), alpha left out.

#include "platform/imaging/ImagingInternal.h"

#include <cstring>

namespace imaging {
namespace {

constexpr DWORD kRle8 = 1, kRle4 = 2;

std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

struct Layout {
    LONG width = 0;
    LONG height = 0;  // absolute
    bool topDown = false;
    int bits = 0;
    DWORD compression = 0;
    std::size_t tableEntries = 0;  // entries read into the picture
    std::size_t entrySize = 4;     // 3 for the core header
    std::size_t tableOffset = 0;
    std::size_t tableEnd = 0;  // after the table (and masks)
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t imageSize = 0;  // biSizeImage
};

int MaskShift(std::uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int MaskWidth(std::uint32_t mask)
{
    mask >>= MaskShift(mask);
    int width = 0;
    while (mask & 1) {
        mask >>= 1;
        ++width;
    }
    return width;
}

// A channel mask must be one run of set bits inside the pixel.
bool OneRunInside(std::uint32_t mask, int bits)
{
    if (mask == 0 || (bits < 32 && (mask >> bits) != 0)) return false;
    const std::uint32_t run = mask >> MaskShift(mask);
    return ((run + 1) & run) == 0;
}

// A channel of `width` bits widened (or narrowed) to 8 bits.
std::uint8_t Widen(std::uint32_t value, int width)
{
    if (width <= 0) return 0;
    if (width >= 8) return std::uint8_t(value >> (width - 8));
    std::uint32_t out = 0;
    int filled = 0;
    while (filled < 8) {
        out = (out << width) | value;
        filled += width;
    }
    return std::uint8_t(out >> (filled - 8));
}

// The header at `data` (size bytes from there on); table and masks follow it.
int ReadLayout(const std::uint8_t* data, std::size_t size, Layout& l)
{
    if (size < 12) return ImgDamaged;
    const std::uint32_t headerSize = U32(data);
    if (headerSize == 12) {
        l.width = U16(data + 4);
        l.height = U16(data + 6);
        l.bits = U16(data + 10);
        l.entrySize = 3;
        l.compression = BI_RGB;
        if (l.bits <= 8) l.tableEntries = std::size_t(1) << l.bits;
    } else {
        if (headerSize < 40 || headerSize > size) return ImgDamaged;
        const std::int32_t width = std::int32_t(U32(data + 4));
        const std::int32_t height = std::int32_t(U32(data + 8));
        if (height == INT32_MIN) return ImgDamaged;
        l.width = width;
        l.topDown = height < 0;
        l.height = height < 0 ? -height : height;
        l.bits = U16(data + 14);
        l.compression = U32(data + 16);
        l.imageSize = U32(data + 20);
        const std::uint32_t used = U32(data + 32);
        if (l.bits <= 8) {
            const std::size_t all = std::size_t(1) << (l.bits > 0 ? l.bits : 1);
            if (used > all) return ImgDamaged;  // a colour count the depth cannot address
            l.tableEntries = used ? used : all;
        } else if (used > 256) {
            return ImgDamaged;
        } else {
            l.tableEntries = used;  // an optional table, skipped
        }
        if (l.compression == BI_BITFIELDS) {
            if (headerSize >= 52) {
                for (int i = 0; i < 3; ++i) l.masks[i] = U32(data + 40 + 4 * i);
            } else {
                if (size < 52) return ImgDamaged;
                for (int i = 0; i < 3; ++i) l.masks[i] = U32(data + 40 + 4 * i);
            }
        }
    }
    switch (l.bits) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32: break;
        default: return ImgUnsupported;
    }
    const bool rleOk = (l.compression == kRle8 && l.bits == 8) || (l.compression == kRle4 && l.bits == 4);
    const bool fieldsOk = l.compression == BI_BITFIELDS && (l.bits == 16 || l.bits == 32);
    if (l.compression != BI_RGB && !rleOk && !fieldsOk)
        return l.compression > 5 ? ImgDamaged : ImgUnsupported;  // 4, 5: JPEG or PNG inside
    if (rleOk && l.topDown) return ImgDamaged;
    if (l.width <= 0 || l.height <= 0) return ImgDamaged;
    if (l.width > 32767 || l.height > 32767 || long(l.width) * l.height > kMaxImagePixels) return ImgTooLarge;
    if (fieldsOk)
        for (std::uint32_t mask : l.masks)
            if (!OneRunInside(mask, l.bits)) return ImgDamaged;
    l.tableOffset = headerSize;
    const std::size_t masksAfter = (l.compression == BI_BITFIELDS && headerSize < 52) ? 12 : 0;
    l.tableOffset += masksAfter;
    l.tableEnd = l.tableOffset + l.tableEntries * l.entrySize;
    if (l.tableEnd > size) return ImgDamaged;
    return ImgOk;
}

// Unpacks run-length rows into `dib` (8 or 4 bits); every code must fit the input.
int DecodeRle(const std::uint8_t* in, std::size_t size, bool four, Dib& dib)
{
    const int width = dib.Width(), height = dib.Height();
    int x = 0, y = 0;  // y counted from the bottom, as the data run
    std::size_t i = 0;
    auto put = [&](int index) {
        if (x < width && y < height) dib.SetIndex(x, height - 1 - y, index);
        ++x;
    };
    while (true) {
        if (i + 2 > size) return ImgDamaged;  // ends without its end-of-picture code
        const int count = in[i], value = in[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k) put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1:  // end of picture
                return ImgOk;
            case 2:  // move right and up
                if (i + 2 > size) return ImgDamaged;
                x += in[i];
                y += in[i + 1];
                i += 2;
                break;
            default: {  // `value` pixels as they are, padded to a word
                const std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : std::size_t(value);
                const std::size_t padded = (bytes + 1) & ~std::size_t(1);
                if (i + padded > size) return ImgDamaged;
                for (int k = 0; k < value; ++k)
                    put(four ? ((k & 1) ? in[i + k / 2] & 0x0F : in[i + k / 2] >> 4) : in[i + k]);
                i += padded;
                break;
            }
        }
        if (y > height) return ImgDamaged;  // runs past the last row
    }
}

ReadResult ReadWithBitsAt(const std::uint8_t* data, std::size_t size, const Layout& l, std::size_t bitsOffset)
{
    ReadResult r;
    if (bitsOffset < l.tableEnd || bitsOffset > size) {
        r.error = ImgDamaged;
        return r;
    }
    std::vector<RGBQUAD> table;
    if (l.bits <= 8) {
        table.resize(l.tableEntries);
        for (std::size_t k = 0; k < l.tableEntries; ++k) {
            const std::uint8_t* e = data + l.tableOffset + k * l.entrySize;
            table[k].rgbBlue = e[0];
            table[k].rgbGreen = e[1];
            table[k].rgbRed = e[2];
        }
    }
    const std::uint8_t* bits = data + bitsOffset;
    const std::size_t available = size - bitsOffset;
    const int outBits = l.bits <= 8 ? l.bits : 24;
    Dib dib(l.width, l.height, outBits, table);
    if (l.compression == kRle8 || l.compression == kRle4) {
        const std::size_t length = l.imageSize && l.imageSize < available ? l.imageSize : available;
        r.error = DecodeRle(bits, length, l.compression == kRle4, dib);
        if (r.error == ImgOk) r.dib = std::move(dib);
        return r;
    }
    const std::size_t rowBytes = std::size_t(DibRowBytes(l.width, WORD(l.bits)));
    if (rowBytes * std::size_t(l.height) > available) {
        r.error = ImgDamaged;  // rows cut short
        return r;
    }
    std::uint32_t masks[3] = {l.masks[0], l.masks[1], l.masks[2]};
    if (l.compression == BI_RGB && l.bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (l.compression == BI_RGB && l.bits == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }
    int shifts[3], widths[3];
    for (int c = 0; c < 3; ++c) {
        shifts[c] = MaskShift(masks[c]);
        widths[c] = MaskWidth(masks[c]);
    }
    for (int row = 0; row < l.height; ++row) {
        const std::uint8_t* src = bits + std::size_t(row) * rowBytes;
        const int y = l.topDown ? row : l.height - 1 - row;
        std::uint8_t* dst = dib.Row(y);
        if (l.bits <= 8 || l.bits == 24) {
            std::memcpy(dst, src, rowBytes);
            continue;
        }
        for (int x = 0; x < l.width; ++x) {
            const std::uint32_t pixel = l.bits == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
            for (int c = 0; c < 3; ++c) dst[3 * x + 2 - c] = Widen((pixel & masks[c]) >> shifts[c], widths[c]);
        }
    }
    r.dib = std::move(dib);
    return r;
}

}  // namespace

ReadResult ReadPackedDib(const std::uint8_t* data, std::size_t size)
{
    Layout l;
    ReadResult r;
    if (!data) {
        r.error = ImgBadArgument;
        return r;
    }
    r.error = ReadLayout(data, size, l);
    if (r.error != ImgOk) return r;
    return ReadWithBitsAt(data, size, l, l.tableEnd);
}

ReadResult ReadBmpFile(const std::uint8_t* data, std::size_t size)
{
    ReadResult r;
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') {
        r.error = size < 26 ? ImgDamaged : ImgUnknownFormat;
        return r;
    }
    const std::uint32_t offBits = U32(data + 10);
    Layout l;
    r.error = ReadLayout(data + 14, size - 14, l);
    if (r.error != ImgOk) return r;
    // The offset names where the rows start; 0 (some writers) means after the table.
    const std::size_t at = offBits ? std::size_t(offBits) - 14 : l.tableEnd;
    if (offBits && offBits < 14) {
        r.error = ImgDamaged;
        return r;
    }
    return ReadWithBitsAt(data + 14, size - 14, l, at);
}

}  // namespace imaging
