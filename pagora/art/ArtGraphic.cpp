// A graphic of an art library: its image, flags and record stream, filled by
// CBArtImporter::Load from a directory entry and its data block.

#include "pagora/art/ArtGraphic.h"

#include "pagora/art/ArtLibraryFormat.h"
#include "pagora/art/ArtUnpack.h"

using namespace artformat;

const unsigned char* CBArtGraphic::GetImage(unsigned long& size) const
{
    size = image_.size();
    return image_.empty() ? nullptr : image_.data();
}

bool CBArtImporter::Load(int libraryType, const unsigned char* entry, const unsigned char* data,
                         std::vector<unsigned char> image)
{
    image_ = std::move(image);
    std::size_t dataSize = ReadU32(entry + kEntryDataSizeOffset);
    if (!IsUsable(libraryType, entry, data, dataSize))
        return false;
    int kind = entry[kEntryKindOffset];
    proportionalPen_ = libraryType == 4 || libraryType == 5 || libraryType == 6 || libraryType == 11 ||
                       libraryType == 12 || (libraryType == 1 && kind == 7);
    singleColour_ = entry[kEntrySingleColourOffset];
    width_ = ReadS16(data + kBlockWidthOffset);
    height_ = ReadS16(data + kBlockHeightOffset);
    recordCount_ = ReadS16(data + kBlockRecordCountOffset);
    RecordStreamPlace place = *LocateRecordStream(data, dataSize);
    const unsigned char* stored = data + place.offset;
    if (place.packing == 0) {
        records_.assign(stored, stored + place.storedSize);
        return true;
    }
    records_.resize(static_cast<std::size_t>(place.unpackedSize));
    return ArtUnpack(stored, place.storedSize, place.packing, records_.data(), records_.size());
}
