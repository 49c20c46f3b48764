#pragma once
// The pictures behind the handles and the pieces the calls share. Not for
// code outside platform/imaging (its fuzz target and tests excepted).

#include "platform/imaging/Imaging.h"

#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

// A packed DIB: BITMAPINFOHEADER (40 bytes), colour table, rows bottom-up.
class Dib {
public:
    Dib() = default;
    // A picture of the size and depth (1, 4, 8 or 24) with rows of zero bytes.
    Dib(int width, int height, int bits, std::vector<RGBQUAD> table = {});

    bool Empty() const { return bytes_.empty(); }
    int Width() const { return Header()->biWidth; }
    int Height() const { return Header()->biHeight; }
    int Bits() const { return Header()->biBitCount; }
    int RowBytes() const { return int(DibRowBytes(Width(), WORD(Bits()))); }
    int TableSize() const { return int(Header()->biClrUsed); }

    const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(bytes_.data()); }
    const RGBQUAD* Table() const { return reinterpret_cast<const RGBQUAD*>(bytes_.data() + sizeof(BITMAPINFOHEADER)); }
    RGBQUAD* Table() { return reinterpret_cast<RGBQUAD*>(bytes_.data() + sizeof(BITMAPINFOHEADER)); }
    // Row y counted from the top.
    std::uint8_t* Row(int y) { return bytes_.data() + BitsOffset() + std::size_t(Height() - 1 - y) * RowBytes(); }
    const std::uint8_t* Row(int y) const
    {
        return bytes_.data() + BitsOffset() + std::size_t(Height() - 1 - y) * RowBytes();
    }
    const std::uint8_t* Bits0() const { return bytes_.data() + BitsOffset(); }
    std::size_t BitsOffset() const { return sizeof(BITMAPINFOHEADER) + std::size_t(TableSize()) * sizeof(RGBQUAD); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    // The colour of pixel (x, y); an index past the table is black.
    RGBQUAD Pixel(int x, int y) const;
    int Index(int x, int y) const;           // indexed pictures
    void SetIndex(int x, int y, int index);  // indexed pictures

private:
    std::vector<std::uint8_t> bytes_;
};

// Same picture at 24 bits (a copy when it is already).
Dib ToTrueColour(const Dib& dib);

// ---- readers (DibReader.cpp) ----
struct ReadResult {
    int error = ImgOk;
    Dib dib;
};
// A packed DIB of `size` bytes.
ReadResult ReadPackedDib(const std::uint8_t* data, std::size_t size);
// A BMP file's bytes.
ReadResult ReadBmpFile(const std::uint8_t* data, std::size_t size);
// A PCX file's bytes, and the base image of a Photo CD pack (PcxPhotoCdReader.cpp).
ReadResult ReadPcxFile(const std::uint8_t* data, std::size_t size);
ReadResult ReadPhotoCdBase(const std::uint8_t* data, std::size_t size);

// ---- formats (Formats.cpp) ----
struct Identification {
    int format = ImgFormatUnknown;
    ImgFileRecord record;
};
Identification Identify(const std::uint8_t* data, std::size_t size);
// Decodes a file's bytes of any decoded format.
ReadResult DecodeFileBytes(const std::uint8_t* data, std::size_t size);

// ---- operations (Operations.cpp) ----
Dib Resample(const Dib& source, int width, int height);
Dib Brighten(const Dib& source, int offset, int contrast256);
Dib Sharpen(const Dib& source, int amount);
Dib Blur(const Dib& source, int amount);

// ---- transforms (Transforms.cpp), at the picture's own depth ----
// Code 3 a quarter left, 2 a half turn, 1 a quarter right.
Dib QuarterTurn(const Dib& source, int code);
// Code 0 mirrors left to right, 1 top to bottom.
Dib Mirror(const Dib& source, int code);
// The rectangle must lie inside the picture and not be empty.
Dib Crop(const Dib& source, const RECT& rect);

// ---- output (Output.cpp) ----
std::vector<std::uint8_t> BmpFileBytes(const Dib& dib);

}  // namespace imaging
