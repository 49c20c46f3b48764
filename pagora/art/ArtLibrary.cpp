// CBArtLibrary: opening an art library file, listing its usable graphics and
// loading one graphic's data block.

#include "pagora/art/ArtLibrary.h"

#include "pagora/art/ArtStream.h"

#include <algorithm>
#include <cstring>

using namespace artformat;

// Reads an art library's header and directory, tests each data block the file holds with IsUsable,
// and later loads single graphics by name. Open has to succeed first, since it fills the
// directory, type, header and block positions that LoadGraphic relies on to read a block again
// from the same file. The name list handed out by GetNames points into copies the library holds,
// so opening again invalidates it.
void CBArtLibrary::Clear()
{
    directory_.clear();
    nameCopies_.clear();
    names_.clear();
    usableCount_ = 0;
    type_ = 0;
}

bool CBArtLibrary::Open(CFile* file)
{
    Clear();
    CBArtFileStream stream(file);
    start_ = stream.Tell();
    fileLength_ = file->GetLength();
    if (stream.Read(kHeaderSize, header_.data()) != kHeaderSize || !HasSignature(header_.data())) return false;
    int count = ReadS16(header_.data() + kCountOffset);
    if (count < 0) return false;
    // The directory's extent is worked out in 64 bits and held against the file's length before
    // anything is allocated for it.
    std::uint64_t blocksStart = std::uint64_t(start_) + kHeaderSize + std::uint64_t(kEntrySize) * count;
    if (blocksStart > fileLength_) return false;
    std::vector<unsigned char> entries(kEntrySize * std::size_t(count));
    if (stream.Read(static_cast<std::uint32_t>(entries.size()), entries.data()) != entries.size()) return false;
    directory_.resize(count);
    for (int i = 0; i < count; ++i)
        std::memcpy(directory_[i].bytes.data(), entries.data() + kEntrySize * i, kEntrySize);
    type_ = artformat::LibraryType(header_.data());
    // The directory is already filled at this point, so it has to be emptied again for a failed
    // open to hold none.
    if (type_ == 0) {
        Clear();
        return false;
    }
    // The blocks follow one another: read them in large pieces, each byte once.
    constexpr std::uint64_t kPiece = 1 << 20;
    std::vector<unsigned char> piece;
    std::uint64_t pieceStart = 0, pieceEnd = 0;
    // Keeps one piece of the file in memory and refills it from the block's own position when the
    // block is not wholly inside. The pointer returned lasts only until the next refill.
    auto blockAt = [&](std::uint64_t position, std::uint32_t size) -> const unsigned char* {
        if (position < pieceStart || position + size > pieceEnd) {
            // The piece is at least the block and at most what the file still has. The caller has
            // checked that the block ends within the file, so the subtraction cannot wrap.
            std::uint64_t want = std::min(std::max<std::uint64_t>(size, kPiece), fileLength_ - position);
            piece.resize(static_cast<std::size_t>(want));
            stream.Seek(static_cast<std::uint32_t>(position));
            pieceStart = position;
            pieceEnd = position + stream.Read(static_cast<std::uint32_t>(want), piece.data());
            if (position + size > pieceEnd) return nullptr;  // a short read
        }
        return piece.data() + (position - pieceStart);
    };
    std::uint64_t offset = blocksStart;
    for (Entry& entry : directory_) {
        entry.blockOffset = offset;
        std::uint32_t size = entry.DataSize();
        offset += size;
        if (entry.blockOffset + size > fileLength_) continue;  // the file does not hold this block (nor any after it)
        if (const unsigned char* block = blockAt(entry.blockOffset, size))
            entry.usable = IsUsable(type_, entry.bytes.data(), block, size);
    }
    for (const Entry& entry : directory_) {
        if (!entry.usable) continue;
        auto& copy = nameCopies_.emplace_back();
        std::memcpy(copy.data(), entry.bytes.data(), kNameSize);
        // A name may fill all its bytes without a terminator, so the copy has one byte more for
        // the 0.
        copy[kNameSize] = 0;
    }
    // Pointers are taken only once all copies exist, because a growing vector moves its elements
    // and would leave earlier pointers dangling.
    for (const auto& copy : nameCopies_) names_.push_back(copy.data());
    usableCount_ = static_cast<std::uint16_t>(names_.size());
    return true;
}

const char* const* CBArtLibrary::GetNames(unsigned short& count) const
{
    count = usableCount_;
    return names_.data();
}

CBArtImporter* CBArtLibrary::LoadGraphic(CFile* file, const char* name, bool keepImage) const
{
    const Entry* found = nullptr;
    // With duplicate names the first entry is taken even if only a later one is usable, and the
    // load then fails.
    for (const Entry& entry : directory_)
        if (std::strncmp(reinterpret_cast<const char*>(entry.bytes.data()), name, kNameSize) == 0) {
            found = &entry;
            break;
        }
    if (!found) return nullptr;
    std::uint32_t size = found->DataSize();
    if (found->blockOffset + size > file->GetLength()) return nullptr;
    std::vector<unsigned char> data(size);
    CBArtFileStream stream(file);
    stream.Seek(static_cast<std::uint32_t>(found->blockOffset));
    if (stream.Read(size, data.data()) != size) return nullptr;
    std::vector<unsigned char> image;
    if (keepImage) {
        // The image is laid out as a library of one graphic: the header with its count set to 1,
        // the entry, then the block.
        image.resize(kImageDataOffset + std::size_t(size));
        std::memcpy(image.data(), header_.data(), kHeaderSize);
        WriteU16(image.data() + kCountOffset, 1);
        std::memcpy(image.data() + kHeaderSize, found->bytes.data(), kEntrySize);
        std::memcpy(image.data() + kImageDataOffset, data.data(), size);
    }
    auto* graphic = new CBArtImporter;
    // Load repeats the usability test, so an entry that Open marked unusable is turned down here.
    if (!graphic->Load(type_, found->bytes.data(), data.data(), std::move(image))) {
        delete graphic;
        return nullptr;
    }
    return graphic;
}
