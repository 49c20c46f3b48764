// PackedDibOfScan: a scanned image's lines turned into a packed DIB.

#include "platform/scan/ScanDib.h"

#include "platform/gdi/GdiDib.h"

#include <cstring>

// Converts the raw lines of a scan into one block of memory: header, colour table, then pixel
// rows. Format, dimensions and data size are checked before the block is sized, and a failed check
// returns an empty vector, which CBScanner::TransferReady treats as a failed scan. Rows are
// written in reverse order, because a positive biHeight means the bottom row comes first.
std::vector<std::uint8_t> PackedDibOfScan(const SANE_Parameters& parameters, const std::vector<std::uint8_t>& data)
{
    const bool colour = parameters.format == SANE_FRAME_RGB && parameters.depth == 8;
    const bool grey = parameters.format == SANE_FRAME_GRAY && (parameters.depth == 8 || parameters.depth == 1);
    const long width = parameters.pixels_per_line;
    const long height = parameters.lines;
    const long inLine = parameters.bytes_per_line;
    if (!(colour || grey) || width <= 0 || height <= 0 || inLine <= 0) return {};
    const int bits = colour ? 24 : parameters.depth;
    const long used = (width * bits + 7) / 8;
    // A source line may be longer than its pixels need; the surplus bytes are skipped, since the
    // copy steps by inLine but takes only the pixels.
    if (inLine < used || std::size_t(inLine) * std::size_t(height) > data.size()) return {};
    // Rounds up to whole 32-bit words: 10 colour pixels are 240 bits, (240 + 31) / 32 * 4 = 32
    // bytes, of which 30 are used.
    const long outLine = (width * bits + 31) / 32 * 4;
    const std::size_t colours = colour ? 0 : (bits == 8 ? 256 : 2);

    BITMAPINFOHEADER header;
    header.biWidth = LONG(width);
    header.biHeight = LONG(height);
    header.biBitCount = WORD(bits);
    header.biSizeImage = DWORD(outLine * height);
    header.biClrUsed = DWORD(colours);
    const std::size_t tableAt = sizeof header;
    const std::size_t bitsAt = tableAt + colours * sizeof(RGBQUAD);
    std::vector<std::uint8_t> dib(bitsAt + std::size_t(outLine) * std::size_t(height), 0);
    std::memcpy(dib.data(), &header, sizeof header);
    for (std::size_t i = 0; i < colours; ++i) {
        const auto level = std::uint8_t(bits == 8 ? i : (i == 0 ? 255 : 0));
        const RGBQUAD entry{level, level, level, 0};
        std::memcpy(dib.data() + tableAt + i * sizeof entry, &entry, sizeof entry);
    }
    for (long y = 0; y < height; ++y) {
        const std::uint8_t* in = data.data() + std::size_t(y) * std::size_t(inLine);
        std::uint8_t* out = dib.data() + bitsAt + std::size_t(height - 1 - y) * std::size_t(outLine);
        if (colour) {
            for (long x = 0; x < width; ++x) {
                out[3 * x] = in[3 * x + 2];
                out[3 * x + 1] = in[3 * x + 1];
                out[3 * x + 2] = in[3 * x];
            }
        } else {
            std::memcpy(out, in, std::size_t(used));
            // Clears the bits past the last pixel, so that they read as entry 0: at width 10 the
            // mask is 0xC0, keeping two pixels of the second byte.
            if (bits == 1 && width % 8) out[used - 1] &= std::uint8_t(0xFF << (8 - width % 8));
        }
    }
    return dib;
}
