#pragma once
// One graphic of an art library as the reader hands it out: CBArtGraphic holds
// what drawing needs (size, flags, the unpacked record stream, the graphic's
// single-graphic image when one was kept); CBArtImporter fills it from a
// directory entry and its data block.
//
// Contract:
// - Load stores the image (a one-graphic library: header, entry, block) it is
//   given whatever the result, applies the usability test, takes W, H, the
//   single-colour and proportional-pen flags, and unpacks a packed record
//   stream; false for an unusable graphic or a packed stream that ends before
//   its unpacked length. The caller then deletes the graphic.
// - data must hold the entry's data size in bytes (the entry's word at 36).

#include <cstdint>
#include <vector>

class CBArtGraphic {
public:
    virtual ~CBArtGraphic() = default;

    // The single-graphic image and its size in bytes (none and 0 when the
    // graphic was loaded without one). The graphic owns it.
    const unsigned char* GetImage(unsigned long& size) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool SingleColour() const { return singleColour_ != 0; }
    bool ProportionalPen() const { return proportionalPen_ != 0; }
    int RecordCount() const { return recordCount_; }
    // The record stream, unpacked when it was stored packed.
    const std::vector<unsigned char>& RecordBytes() const { return records_; }

protected:
    std::vector<unsigned char> image_;
    std::vector<unsigned char> records_;
    int width_ = 0;
    int height_ = 0;
    int recordCount_ = 0;
    unsigned char singleColour_ = 0;
    unsigned char proportionalPen_ = 0;
};

class CBArtImporter : public CBArtGraphic {
public:
    bool Load(int libraryType, const unsigned char* entry, const unsigned char* data,
              std::vector<unsigned char> image);

    // The point decoder's current point, carried from record to record.
    std::int32_t currentX = 0;
    std::int32_t currentY = 0;
};
