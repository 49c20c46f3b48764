// Which picture a file holds, by its first bytes, and decoding of the formats
// Qt reads for us (TIFF, JPEG, Targa, PNG, GIF; qt6-image-formats-plugins).

#include "platform/imaging/ImagingInternal.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace imaging {
namespace {

// Recognises a picture by its bytes and turns it into a packed DIB. Identify tests signatures in a
// fixed order and fills in size and depth, asking Qt's reader for the header where Qt knows the
// format. DecodeFileBytes starts from that result, sends BMP, PCX and Photo CD to the library's
// own readers and the Qt formats to QImageReader, whose image FromQImage copies into a Dib. The Qt
// buffers wrap the caller's bytes without copying them, so the bytes must stay in place until the
// call returns.
bool StartsWith(const std::uint8_t* data, std::size_t size, const char* signature, std::size_t length,
                std::size_t at = 0)
{
    return size >= at + length && std::memcmp(data + at, signature, length) == 0;
}

std::uint16_t U16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}
std::uint16_t U16BE(const std::uint8_t* p)
{
    // High byte first: 01 02 reads as 0x0102 = 258.
    return std::uint16_t(p[0] << 8 | p[1]);
}
std::uint32_t U32BE(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

void SetHeader(ImgFileRecord& r, LONG width, LONG height, int bits)
{
    r.header.biWidth = width;
    r.header.biHeight = height;
    r.header.biBitCount = WORD(bits);
}

// A Targa header has no signature: its fields must make sense together.
bool LooksLikeTarga(const std::uint8_t* d, std::size_t size)
{
    if (size < 18) return false;
    const int mapType = d[1], type = d[2], depth = d[16];
    const bool typeOk = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    const bool depthOk = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    // Types 1 and 9 store indices into a colour map, so they are refused without one; the other
    // types may carry a map.
    const bool mapOk = mapType == 0 ? (type != 1 && type != 9) : mapType == 1;
    return typeOk && depthOk && mapOk && U16(d + 12) > 0 && U16(d + 14) > 0 && (d[17] & 0xC0) == 0;
}

// A null result means Qt is not used for the format: Identify then skips the header step and
// DecodeFileBytes returns an error.
const char* QtFormatOf(int format)
{
    switch (format) {
        case ImgFormatTiff: return "tiff";
        case ImgFormatJpeg: return "jpeg";
        case ImgFormatTarga: return "tga";
        case ImgFormatPng: return "png";
        case ImgFormatGif: return "gif";
        default: return nullptr;
    }
}

// Qt's reader on the bytes, told the format (never guessing from a name).
void ReadHeaderWithQt(const std::uint8_t* data, std::size_t size, Identification& id)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtFormatOf(id.format));
    reader.setDecideFormatFromContent(false);
    // size() comes from the header without decoding the rows. If Qt cannot tell it, the variant is
    // marked as not decoded, and DecodeFileBytes later answers ImgUnsupported without trying.
    const QSize s = reader.size();
    if (!reader.canRead() || !s.isValid()) {
        id.record.secondCode = ImgVariantNotDecoded;
        return;
    }
    const QImage::Format f = reader.imageFormat();
    // The same three groups as in FromQImage, so the depth given here is one a Dib can hold: a
    // 32-bit format counts as 24.
    const int bits = f == QImage::Format_Mono || f == QImage::Format_MonoLSB          ? 1
                     : f == QImage::Format_Indexed8 || f == QImage::Format_Grayscale8 ? 8
                                                                                      : 24;
    SetHeader(id.record, s.width(), s.height(), bits);
}

std::vector<RGBQUAD> TableOf(const QList<QRgb>& colours)
{
    std::vector<RGBQUAD> table(colours.size());
    for (qsizetype i = 0; i < colours.size(); ++i) {
        table[std::size_t(i)].rgbRed = BYTE(qRed(colours[i]));
        table[std::size_t(i)].rgbGreen = BYTE(qGreen(colours[i]));
        table[std::size_t(i)].rgbBlue = BYTE(qBlue(colours[i]));
    }
    return table;
}

// Keeps the depth where a Dib has a match: mono stays at 1 bit, indexed and grey become 8 bits
// with a table, and all else becomes 24 bits without alpha.
ReadResult FromQImage(const QImage& source)
{
    ReadResult r;
    QImage image = source;
    const int w = image.width(), h = image.height();
    // Tests the image as decoded; the check in DecodeFileBytes saw only the size from the header.
    if (long(w) * h > kMaxImagePixels) {
        r.error = ImgTooLarge;
        return r;
    }
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        // MonoLSB keeps the leftmost pixel in the lowest bit. Format_Mono has it in the highest,
        // as Dib::Index expects, so whole bytes can be copied below.
        image = image.convertToFormat(QImage::Format_Mono);
        Dib dib(w, h, 1, TableOf(image.colorTable()));
        // Copies only the bytes that carry pixels, (10 + 7) / 8 = 2 for a width of 10; the row's
        // padding bytes stay zero.
        for (int y = 0; y < h; ++y) std::memcpy(dib.Row(y), image.constScanLine(y), std::size_t((w + 7) / 8));
        r.dib = std::move(dib);
    } else if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8) {
        QList<QRgb> colours;
        // Grayscale8 has no colour table of its own, so a ramp is made in which index i is grey
        // level i.
        if (image.format() == QImage::Format_Grayscale8)
            for (int i = 0; i < 256; ++i) colours.push_back(qRgb(i, i, i));
        else
            colours = image.colorTable();
        Dib dib(w, h, 8, TableOf(colours));
        for (int y = 0; y < h; ++y) std::memcpy(dib.Row(y), image.constScanLine(y), std::size_t(w));
        r.dib = std::move(dib);
    } else {
        image = image.convertToFormat(QImage::Format_RGB888);
        Dib dib(w, h, 24);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = image.constScanLine(y);
            std::uint8_t* dst = dib.Row(y);
            for (int x = 0; x < w; ++x) {
                // RGB888 stores red first and a DIB stores blue first, so the outer two bytes
                // change places.
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        }
        r.dib = std::move(dib);
    }
    return r;
}

}  // namespace

// The order of the tests matters: distinct signatures come first, and PCX and Targa, known only by
// plausible field values, come last so that they do not claim other files. Every test looks at
// size before it touches d, so an empty input is allowed.
Identification Identify(const std::uint8_t* d, std::size_t size)
{
    Identification id;
    if (StartsWith(d, size, "BM", 2)) {
        id.format = ImgFormatBmp;
        // The BMP is decoded in full to learn whether it can be. Since 16 and 32 bits come back as
        // 24, the depth is afterwards taken from the file, at byte 24 for the 12-byte core header
        // and at byte 28 otherwise.
        ReadResult r = size >= 26 ? ReadBmpFile(d, size) : ReadResult{ImgDamaged, {}};
        if (r.error == ImgOk)
            SetHeader(id.record, r.dib.Width(), r.dib.Height(), r.dib.Bits());
        else
            id.record.secondCode = ImgVariantNotDecoded;
        // The depth as stored, when the header can be read.
        if (size >= 30) id.record.header.biBitCount = WORD(U16(d + 14) == 12 ? U16(d + 24) : U16(d + 28));
    } else if (StartsWith(d, size, "II*\0", 4) || StartsWith(d, size, "MM\0*", 4)) {
        id.format = ImgFormatTiff;
    } else if (StartsWith(d, size, "\xFF\xD8\xFF", 3)) {
        id.format = ImgFormatJpeg;
    } else if (StartsWith(d, size, "\x89PNG\r\n\x1A\n", 8)) {
        id.format = ImgFormatPng;
    } else if (StartsWith(d, size, "GIF87a", 6) || StartsWith(d, size, "GIF89a", 6)) {
        id.format = ImgFormatGif;
    } else if (StartsWith(d, size, "\xD7\xCD\xC6\x9A", 4)) {
        id.format = ImgFormatPlaceableMetafile;
    } else if (StartsWith(d, size, "8BPS", 4)) {
        id.format = ImgFormatPhotoshop;
        // Depth is bits per channel times channels: 8 * 3 = 24.
        if (size >= 26) SetHeader(id.record, LONG(U32BE(d + 18)), LONG(U32BE(d + 14)), U16BE(d + 22) * U16BE(d + 12));
    } else if (StartsWith(d, size, "%!PS", 4) || StartsWith(d, size, "\xC5\xD0\xD3\xC6", 4)) {
        id.format = ImgFormatPostScript;
    } else if (StartsWith(d, size, "PCD_IPI", 7, 2048)) {
        id.format = ImgFormatPhotoCd;
        SetHeader(id.record, 768, 512, 24);  // the base image of the pack
    } else if (size >= 128 && d[0] == 0x0A && d[1] <= 5 && d[2] == 1 &&
               (d[3] == 1 || d[3] == 2 || d[3] == 4 || d[3] == 8)) {
        id.format = ImgFormatPcx;
        // The corners are inclusive, hence the + 1: 0 to 639 is 640 wide. Depth is bits per plane
        // times planes.
        SetHeader(id.record, U16(d + 8) - U16(d + 4) + 1, U16(d + 10) - U16(d + 6) + 1, d[3] * d[65]);
    } else if (LooksLikeTarga(d, size)) {
        id.format = ImgFormatTarga;
    }
    if (QtFormatOf(id.format)) ReadHeaderWithQt(d, size, id);
    return id;
}

ReadResult DecodeFileBytes(const std::uint8_t* data, std::size_t size)
{
    const Identification id = Identify(data, size);
    if (id.format == ImgFormatBmp) return ReadBmpFile(data, size);
    if (id.format == ImgFormatPcx) return ReadPcxFile(data, size);
    if (id.format == ImgFormatPhotoCd) return ReadPhotoCdBase(data, size);
    ReadResult r;
    const char* qtFormat = QtFormatOf(id.format);
    if (!qtFormat) {
        // Formats that are recognised but have no decoder, such as Photoshop and PostScript, give
        // ImgUnsupported; a placeable metafile is reported like an unrecognised file.
        r.error = id.format == ImgFormatUnknown || id.format == ImgFormatPlaceableMetafile ? ImgUnknownFormat
                                                                                           : ImgUnsupported;
        return r;
    }
    if (id.record.secondCode == ImgVariantNotDecoded) {
        r.error = ImgUnsupported;
        return r;
    }
    const LONG w = id.record.header.biWidth, h = id.record.header.biHeight;
    // Tested before read(), so an oversized picture is refused before Qt allocates its pixels.
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || long(w) * h > kMaxImagePixels) {
        r.error = ImgTooLarge;
        return r;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormat);
    reader.setDecideFormatFromContent(false);
    // An orientation noted in the file is not applied, so width and height agree with those
    // Identify reported.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        r.error = ImgDamaged;
        return r;
    }
    return FromQImage(image);
}

}  // namespace imaging
