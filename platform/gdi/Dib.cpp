// Device-independent bitmaps: reading the DIB layouts (1, 4 and 8 bits with
// a colour table, 16, 24 and 32 bits, BI_BITFIELDS masks), drawing them,
// making bitmaps of them and reading bitmaps back into them.

#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

namespace gdi {
namespace {

// Moves pixels between packed DIB memory and 32-bit images, for drawing, for filling bitmaps and
// for reading them back. ReadLayout checks a caller's header once and turns it into a layout with
// positive height, row stride, colour table and masks; DibPixel then decodes single pixels from it
// without further checks, so it must run on an accepted layout. The drawing calls build a top-down
// image first and hand it to TransferImage, while SetDIBits writes straight into the bitmap's
// image. DIB sections keep a second copy of their pixels in memory the caller may write, and
// SyncDibSection settles the two copies against each other. Sections are listed in LiveSections
// from creation until the bitmap's destructor, so that GdiFlush can reach them.
struct DibLayout {
    int width = 0;
    int height = 0;  // rows, always positive
    bool bottomUp = true;
    int bitCount = 0;
    LONG stride = 0;
    std::vector<QRgb> table;
    DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
};

// Number of zero bits below the mask's lowest set bit, for example 5 for 0x03E0 and 10 for 0x7C00.
// A zero mask gives 0, since the loop would otherwise not end.
int MaskShift(DWORD mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Stretches a channel value, already shifted down, to 0..255 with rounding. With mask 0x7C00 the
// maximum is 31, so 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes exactly 255. A zero mask
// yields 0 instead of dividing by zero.
int ScaleToByte(DWORD value, DWORD mask)
{
    const DWORD max = mask >> MaskShift(mask);
    return max ? int((value * 255 + max / 2) / max) : 0;
}

// Fills the layout from the header, or returns false for a form that cannot be decoded. On false
// the layout may be partly filled and must not be used. The device context is needed only to
// resolve palette indices and may be null.
bool ReadLayout(const DeviceContext* d, const BITMAPINFO* info, UINT usage, DibLayout& out)
{
    if (!info) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int bits = h.biBitCount;
    // The lowest LONG is refused because negating it for a top-down DIB would overflow.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == LONG(0x80000000))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (!(h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32)))) return false;
    out.width = h.biWidth;
    out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Caps the picture at 2^27 pixels, multiplied in 64 bits so that the check itself cannot
    // overflow. RowsToImage spends four bytes on each pixel, so this bounds an image at 512 MB.
    if (std::int64_t(out.width) * out.height > (std::int64_t(1) << 27)) return false;
    out.bottomUp = h.biHeight > 0;
    out.bitCount = bits;
    out.stride = DibRowBytes(out.width, WORD(bits));
    // The colour table or masks start biSize bytes in, which also allows headers longer than
    // BITMAPINFOHEADER.
    const BYTE* after = reinterpret_cast<const BYTE*>(info) + h.biSize;
    if (bits <= 8) {
        DWORD n = h.biClrUsed ? std::min<DWORD>(h.biClrUsed, 1u << bits) : (1u << bits);
        // The table gets its full size even when biClrUsed is smaller, so each index a pixel can
        // hold is valid. A 4-bit DIB with 10 colours has 16 entries, the last six opaque black.
        out.table.resize(1u << bits, 0xFF000000u);
        for (DWORD i = 0; i < n; ++i) {
            if (usage == DIB_PAL_COLORS) {
                WORD index;
                // Copied with memcpy because the caller's memory need not be aligned for the type.
                std::memcpy(&index, after + i * sizeof(WORD), sizeof index);
                out.table[i] = d ? ColorForDC(d, PALETTEINDEX(index)).rgb() : 0xFF000000u;
            } else {
                RGBQUAD q;
                std::memcpy(&q, after + i * sizeof(RGBQUAD), sizeof q);
                out.table[i] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            }
        }
    } else if (h.biCompression == BI_BITFIELDS) {
        std::memcpy(out.masks, after, sizeof out.masks);
        // An empty mask would leave a channel with no bits to read, so the DIB is refused.
        if (!out.masks[0] || !out.masks[1] || !out.masks[2]) return false;
    } else if (bits == 32) {
        out.masks[0] = 0xFF0000;
        out.masks[1] = 0x00FF00;
        out.masks[2] = 0x0000FF;
    }
    return true;
}

// Decodes pixel x of one stored row. The row must hold at least the layout's stride, and x must
// lie within the width.
QRgb DibPixel(const DibLayout& l, const BYTE* row, int x)
{
    switch (l.bitCount) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        case 1: return l.table[(row[x / 8] >> (7 - x % 8)) & 1];
        // Even pixels sit in the high half of the byte, odd ones in the low half.
        case 4: return l.table[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
        case 8: return l.table[row[x]];
        // Stored as blue, green, red, so the bytes are picked in reverse.
        case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        // Only 16 and 32 bits get here, since ReadLayout refuses other depths. Both go through the
        // masks, which for plain 16-bit DIBs are the 5-5-5 defaults of the layout.
        default: {
            DWORD v;
            if (l.bitCount == 16) {
                WORD w;
                std::memcpy(&w, row + 2 * x, 2);
                v = w;
            } else {
                std::memcpy(&v, row + 4 * x, 4);
            }
            return qRgb(ScaleToByte((v & l.masks[0]) >> MaskShift(l.masks[0]), l.masks[0]),
                        ScaleToByte((v & l.masks[1]) >> MaskShift(l.masks[1]), l.masks[1]),
                        ScaleToByte((v & l.masks[2]) >> MaskShift(l.masks[2]), l.masks[2]));
        }
    }
}

// `rows` stored rows of a DIB as a top-down image; stored row r is DIB row
// firstRow + r counted in storage order.
QImage RowsToImage(const DibLayout& l, const void* bits, int rows)
{
    QImage image(l.width, rows, QImage::Format_RGB32);
    if (image.isNull()) return image;
    const auto* data = static_cast<const BYTE*>(bits);
    for (int r = 0; r < rows; ++r) {
        const BYTE* row = data + std::size_t(r) * std::size_t(l.stride);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(l.bottomUp ? rows - 1 - r : r));
        for (int x = 0; x < l.width; ++x) line[x] = DibPixel(l, row, x);
    }
    return image;
}

std::string DibText(const DibLayout& l)
{
    return std::to_string(l.width) + "x" + std::to_string(l.height) + "x" + std::to_string(l.bitCount);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// The header gives the bitmap's size, while info describes the pixels in bits. A null dc is
// accepted and gives a 32-bit bitmap; a dc that is not null but no longer live fails.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    DeviceContext* d = LiveDC(dc);
    if ((dc && !d) || !header || header->biWidth <= 0 || header->biHeight == 0) return nullptr;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP bitmap =
        d ? CreateCompatibleBitmap(dc, header->biWidth, height) : CreateBitmap(header->biWidth, height, 1, 32, nullptr);
    // Pixels are copied only when CBM_INIT, bits and info are all given. SetDIBits returns 0 if
    // info's size differs from the header's, and then the new bitmap is deleted so that it does
    // not leak.
    if (bitmap && (init & CBM_INIT) && bits && info && !SetDIBits(dc, bitmap, 0, UINT(height), bits, info, usage)) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int widthDest, int heightDest, int xSource, int ySource,
                  int widthSource, int heightSource, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DeviceContext* d = LiveDC(dc);
    DibLayout layout;
    if (!d || !bits || !ReadLayout(d, info, usage, layout)) return 0;
    // Recorded before the transfer, so the entry is present even if the drawing below fails.
    if (Recording(d))
        Record(d,
               "StretchDIBits " + std::to_string(xDest) + "," + std::to_string(yDest) + "," +
                   std::to_string(widthDest) + "," + std::to_string(heightDest) + " dib " + DibText(layout));
    QImage image = RowsToImage(layout, bits, layout.height);
    if (image.isNull()) return 0;
    // Rows of a bottom-up DIB are counted from its bottom edge.
    const int top = layout.bottomUp ? layout.height - ySource - heightSource : ySource;
    const QRect source(QPoint(xSource, top), QSize(widthSource, heightSource));  // signed: negative mirrors
    if (!TransferImage(d, xDest, yDest, widthDest, heightDest, image, source, rop)) return 0;
    return std::abs(heightSource);
}

// Draws from a band of the DIB: bits holds only scanLines rows, beginning with stored row
// startScan, while the source rectangle is given in coordinates of the whole DIB.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource, int ySource, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    DeviceContext* d = LiveDC(dc);
    DibLayout layout;
    if (!d || !bits || !ReadLayout(d, info, usage, layout) || scanLines == 0 || startScan >= UINT(layout.height))
        return 0;
    // Cannot wrap below zero, because startScan was checked against the height above.
    scanLines = std::min(scanLines, UINT(layout.height) - startScan);
    if (Recording(d))
        Record(d,
               "SetDIBitsToDevice " + std::to_string(xDest) + "," + std::to_string(yDest) + "," +
                   std::to_string(width) + "," + std::to_string(height) + " dib " + DibText(layout));
    // The band of rows given, placed in the whole DIB (top-down rows).
    QImage band = RowsToImage(layout, bits, int(scanLines));
    // With height 100, startScan 20 and 30 rows of a bottom-up DIB, the band covers top-down rows
    // 50 to 79, so bandTop is 50.
    const int bandTop = layout.bottomUp ? layout.height - int(startScan) - int(scanLines) : int(startScan);
    const int srcTop = layout.bottomUp ? layout.height - ySource - int(height) : ySource;
    QRect wanted(xSource, srcTop, int(width), int(height));
    // Only the part of the wanted rectangle that this band holds is drawn. The destination below
    // moves by the amount cut off at the left and top, so successive bands join up.
    QRect present = wanted & QRect(0, bandTop, layout.width, int(scanLines));
    // A band outside the wanted rectangle still counts as handled, and its rows are reported.
    if (present.isEmpty()) return int(scanLines);
    QRect inBand = present.translated(0, -bandTop);
    if (!TransferImage(d,
                       xDest + (present.left() - wanted.left()),
                       yDest + (present.top() - wanted.top()),
                       present.width(),
                       present.height(),
                       band,
                       inBand,
                       SRCCOPY))
        return 0;
    return int(scanLines);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info, UINT /*usage*/)
{
    BitmapObject* b = LiveBitmap(bitmap);
    if (!LiveDC(dc) || !b || !info) return 0;
    // Must come before the image is read, so that bytes the caller wrote into a section are
    // included.
    SyncDibSection(b);
    BITMAPINFOHEADER& h = info->bmiHeader;
    const QImage& image = b->image;
    // Without a buffer this is a query: it fills in the header and returns 1. A bit count already
    // set by the caller is kept and decides biSizeImage.
    if (!bits) {
        if (h.biBitCount == 0) h.biBitCount = b->monochrome ? 1 : 32;
        h.biWidth = image.width();
        h.biHeight = image.height();
        h.biPlanes = 1;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(DibRowBytes(h.biWidth, h.biBitCount) * image.height());
        return 1;
    }
    const int bitCount = h.biBitCount;
    if ((bitCount != 1 && bitCount != 24 && bitCount != 32) || h.biWidth != image.width() ||
        std::abs(h.biHeight) != image.height())
        return 0;
    const bool bottomUp = h.biHeight > 0;
    const LONG stride = DibRowBytes(image.width(), WORD(bitCount));
    const int height = image.height();
    if (startScan >= UINT(height)) return 0;
    scanLines = std::min(scanLines, UINT(height) - startScan);
    if (bitCount == 1) {
        // The colour table follows the header, in room the caller made for it.
        auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + h.biSize);
        // Entry 0 is black and entry 1 white, matching the loop below, which sets a bit only for
        // white pixels.
        table[0] = RGBQUAD{0, 0, 0, 0};
        table[1] = RGBQUAD{255, 255, 255, 0};
    }
    auto* out = static_cast<BYTE*>(bits);
    for (UINT r = 0; r < scanLines; ++r) {
        const int dibRow = int(startScan + r);
        // Stored rows count from the bottom for a positive height: with 100 rows, DIB row 0 is
        // image row 99.
        const int imageRow = bottomUp ? height - 1 - dibRow : dibRow;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(imageRow));
        BYTE* row = out + std::size_t(r) * std::size_t(stride);
        // Clears the padding, the unused fourth byte of 32-bit pixels, and the bits that the 1-bit
        // case only ever sets with OR.
        std::memset(row, 0, std::size_t(stride));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            if (bitCount == 1) {
                if (MonoPixel(c) == 0xFFFFFFFFu) row[x / 8] |= BYTE(0x80 >> (x % 8));
            } else if (bitCount == 24) {
                row[3 * x] = BYTE(qBlue(c));
                row[3 * x + 1] = BYTE(qGreen(c));
                row[3 * x + 2] = BYTE(qRed(c));
            } else {
                row[4 * x] = BYTE(qBlue(c));
                row[4 * x + 1] = BYTE(qGreen(c));
                row[4 * x + 2] = BYTE(qRed(c));
            }
        }
    }
    return int(scanLines);
}

// Replaces rows startScan onwards in the bitmap's own image. The DIB must have the bitmap's exact
// size, as nothing is scaled here. The dc may be null, in which case DIB_PAL_COLORS entries come
// out black.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT usage)
{
    DeviceContext* d = LiveDC(dc);
    BitmapObject* b = LiveBitmap(bitmap);
    DibLayout layout;
    if ((dc && !d) || !b || !bits || !ReadLayout(d, info, usage, layout)) return 0;
    QImage& image = b->image;
    if (layout.width != image.width() || layout.height != image.height() || startScan >= UINT(layout.height)) return 0;
    scanLines = std::min(scanLines, UINT(layout.height) - startScan);
    const auto* data = static_cast<const BYTE*>(bits);
    for (UINT r = 0; r < scanLines; ++r) {
        const int dibRow = int(startScan + r);
        const int imageRow = layout.bottomUp ? layout.height - 1 - dibRow : dibRow;
        const BYTE* row = data + std::size_t(r) * std::size_t(layout.stride);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(imageRow));
        for (int x = 0; x < layout.width; ++x) {
            const QRgb c = DibPixel(layout, row, x) | 0xFF000000u;
            // A monochrome bitmap's image must hold only MonoPixel results, so each colour is
            // reduced before it is stored.
            line[x] = b->monochrome ? MonoPixel(c) : c;
        }
    }
    return int(scanLines);
}

// ---- DIB sections ----

namespace gdi {
namespace {

// The bitmaps that have a section, as pointers that own nothing; the BitmapObject destructor takes
// its entry out.
std::vector<BitmapObject*>& LiveSections()
{
    static std::vector<BitmapObject*> sections;
    return sections;
}

// Index of the table colour with the smallest squared distance in red, green and blue. Among equal
// distances the lowest index wins, and an empty table gives 0. The result fits a byte because
// section tables have at most 256 entries.
unsigned char NearestIndex(const std::vector<QRgb>& colors, QRgb pixel)
{
    int best = 0;
    long bestDistance = LONG_MAX;
    for (size_t i = 0; i < colors.size(); ++i) {
        const long dr = qRed(colors[i]) - qRed(pixel), dg = qGreen(colors[i]) - qGreen(pixel),
                   db = qBlue(colors[i]) - qBlue(pixel);
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
            if (distance == 0) break;
        }
    }
    return static_cast<unsigned char>(best);
}

}  // namespace

// Reconciles the caller's index bytes with the image, pixel by pixel. exchanged holds the bytes as
// the last call left them: a byte that differs was written by the caller and sets the image,
// otherwise the image sets the byte. If both changed, the caller's byte wins. Bitmaps without a
// section are left alone.
void SyncDibSection(BitmapObject* bitmap)
{
    if (!bitmap || !bitmap->section) return;
    DibSection& s = *bitmap->section;
    const LONG rowBytes = DibRowBytes(s.width, 8);
    const LONG rows = std::abs(s.height);
    // Remembers the index found for each colour during this call, so the table is searched once
    // per distinct colour and not once per pixel.
    std::unordered_map<QRgb, unsigned char> nearest;
    for (LONG y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap->image.scanLine(int(y)));
        const size_t row = size_t(s.height > 0 ? rows - 1 - y : y) * size_t(rowBytes);
        for (LONG x = 0; x < s.width; ++x) {
            unsigned char& index = s.bits[row + size_t(x)];
            unsigned char& before = s.exchanged[row + size_t(x)];
            if (index == before) {  // not written by the caller: the image decides
                const QRgb pixel = line[x] | 0xFF000000u;
                auto found = nearest.find(pixel);
                index = found != nearest.end() ? found->second : (nearest[pixel] = NearestIndex(s.colors, pixel));
            }
            // The image takes the exact table colour, so a colour drawn outside the table is
            // replaced by its nearest entry. An index past the table's end shows as opaque black.
            line[x] = index < s.colors.size() ? s.colors[index] : 0xFF000000u;
            before = index;
        }
    }
}

}  // namespace gdi

// Runs for bitmaps with and without a section; for the latter nothing is found to erase. Without
// this, GdiFlush would follow a pointer to a destroyed bitmap.
BitmapObject::~BitmapObject()
{
    auto& sections = gdi::LiveSections();
    sections.erase(std::remove(sections.begin(), sections.end(), this), sections.end());
}

// Makes an 8-bit bitmap whose index bytes the caller can write directly. Other depths,
// compression, file mappings and palette-index tables are refused, with *bits left null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset)
{
    if (bits) *bits = nullptr;
    if (!LiveDC(dc) || !info || section || offset != 0 || usage != DIB_RGB_COLORS) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 8 || h.biCompression != BI_RGB || h.biPlanes != 1 ||
        h.biWidth <= 0 || h.biHeight == 0)
        return nullptr;
    BitmapObject* b = NewBitmap(int(h.biWidth), int(std::abs(h.biHeight)), false);
    if (!b) return nullptr;
    auto dib = std::make_unique<DibSection>();
    dib->width = h.biWidth;
    dib->height = h.biHeight;
    // A count of 0 means the full 256 entries, and larger counts are cut to 256, the number a byte
    // can address.
    const DWORD used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed;
    for (DWORD i = 0; i < used; ++i) {
        const RGBQUAD& q = info->bmiColors[i];
        dib->colors.push_back(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
    }
    const size_t size = size_t(DibRowBytes(h.biWidth, 8)) * size_t(std::abs(h.biHeight));
    dib->bits.assign(size, 0);
    // Bytes, their exchanged copy and the image all start out as index 0, so the first sync finds
    // nothing written by the caller.
    dib->exchanged.assign(size, 0);
    b->image.fill(dib->colors.empty() ? 0xFF000000u : dib->colors[0]);  // all rows index 0
    b->section = std::move(dib);
    gdi::LiveSections().push_back(b);
    // The buffer belongs to the section and is given its size once, above, so the address holds as
    // long as the bitmap does.
    if (bits) *bits = b->section->bits.data();
    return b;
}

// Settles every live section in both directions: drawing done so far reaches the callers' bytes,
// and bytes they wrote reach the images.
BOOL GdiFlush()
{
    for (BitmapObject* b : gdi::LiveSections()) gdi::SyncDibSection(b);
    return TRUE;
}
