#pragma once
// CBArtLibrary: an art library file opened at any position of a file, its
// directory of named graphics, the names of the usable ones, and a graphic's
// data block loaded into a CBArtImporter, with or without its single-graphic
// image.
//
// Contract:
// - Open reads from the file's current position P: the 128-byte header, the
//   directory of `count` 52-byte entries, then every data block once to test
//   its usability. It fails (holding no directory) on a wrong signature,
//   unknown type letters, a negative count or a directory the file does not
//   hold; a count of 0 opens an empty library. All later positions count from
//   P, so LoadGraphic must be given the same file.
// - Nothing is allocated on the file's word alone: an entry whose block lies
//   beyond the file's end, or that a short read cuts, is unusable; sizes are
//   summed in 64 bits.
// - GetNames lists the usable graphics in directory order as 33-byte copies,
//   always ended by a 0 byte; the library owns them.
// - LoadGraphic finds the first entry (usable or not) whose name equals the
//   given one in its first 32 characters, case-sensitively; an unknown name, a
//   block the file does not hold or a graphic that fails to load give none.
//   The caller owns what it returns.
// - The file's own exceptions (CFileException and its kin) pass through.

#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibraryFormat.h"

#include "platform/mfc/File.h"

#include <array>
#include <cstdint>
#include <vector>

class CBArtLibrary {
public:
    CBArtLibrary() = default;
    virtual ~CBArtLibrary() = default;
    CBArtLibrary(const CBArtLibrary&) = delete;
    CBArtLibrary& operator=(const CBArtLibrary&) = delete;

    bool Open(CFile* file);
    const char* const* GetNames(unsigned short& count) const;
    CBArtImporter* LoadGraphic(CFile* file, const char* name, bool keepImage) const;

    int LibraryType() const { return type_; }
    const unsigned char* Header() const { return header_.data(); }
    std::uint32_t StartPosition() const { return start_; }
    int EntryCount() const { return static_cast<int>(directory_.size()); }

private:
    struct Entry {
        std::array<unsigned char, artformat::kEntrySize> bytes;
        bool usable = false;
        std::uint64_t blockOffset = 0;  // absolute position in the file
        std::uint32_t DataSize() const { return artformat::ReadU32(bytes.data() + artformat::kEntryDataSizeOffset); }
    };

    void Clear();

    std::array<unsigned char, artformat::kHeaderSize> header_{};
    std::vector<Entry> directory_;
    int type_ = 0;
    std::vector<std::array<char, artformat::kNameSize + 1>> nameCopies_;
    std::vector<const char*> names_;
    std::uint16_t usableCount_ = 0;
    std::uint32_t start_ = 0;
    std::uint64_t fileLength_ = 0;
};
