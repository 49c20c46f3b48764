// Reads a compound file image into the in-memory tree, checking everything.

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/CompoundWriter.h"

#include "platform/mfc/CompoundFormat.h"
#include "platform/mfc/File.h"

#include <algorithm>
#include <vector>

using namespace compound;

namespace {

// Turns the bytes of a CompoundSource into a tree of storages and streams with their data copied
// in. Read() runs the phases in a fixed order: the header gives the sector size and count, the FAT
// lets Chain() follow sector links, the directory comes next, and its root entry locates the mini
// stream. BuildTree() then walks the directory links and has MakeElement() build an element per
// entry. The phases share member state, above all the FAT and the marks for sectors, mini sectors
// and entries already used. Damage they detect goes to Fail(), which throws, so no partial tree is
// returned.
class Reader {
public:
    Reader(const CompoundSource& source, const std::string& name) : source_(source), name_(name) {}

    std::unique_ptr<CompoundStorage> Read();

private:
    [[noreturn]] void Fail(const std::string& detail, int cause = CFileException::invalidFile) const
    {
        throw CFileException(cause, name_, detail);
    }

    // The header takes up one whole sector, so sector 0 starts at sectorSize_: with 512-byte
    // sectors, sector 3 starts at 2048. Widening to 64 bits before the sum keeps large sector
    // numbers from wrapping.
    std::uint64_t SectorOffset(std::uint32_t sector) const { return (std::uint64_t(sector) + 1) * sectorSize_; }
    // Copies bytes from the start of a sector on, checking that they are in the file.
    void ReadAt(std::uint32_t sector, std::size_t bytes, char* out) const
    {
        // The end of the range is tested, not the sector number, because bytes may span several
        // sectors or less than one. A last sector cut short by the end of the file still passes if
        // the bytes asked for are present.
        if (SectorOffset(sector) + bytes > source_.Size())
            Fail("sector " + std::to_string(sector) + " lies past the end of the file", CFileException::endOfFile);
        source_.Read(SectorOffset(sector), bytes, out);
    }

    void ReadHeader();
    void ReadFat();
    // The sectors of a chain. With a known byte size, exactly the sectors that
    // hold it are taken; otherwise the chain is followed to its end. Every
    // sector is claimed, so a loop or two chains sharing a sector are caught.
    std::vector<std::uint32_t> Chain(std::uint32_t start, std::uint64_t byteSize, bool sizeKnown, const char* what);
    std::vector<std::uint32_t> MiniChain(std::uint32_t start, std::uint64_t byteSize, const char* what);
    std::string ReadSectors(const std::vector<std::uint32_t>& sectors, std::uint64_t byteSize);
    void ReadDirectory();
    void ReadMiniStream();
    void BuildTree(CompoundStorage& root);
    std::unique_ptr<CompoundElement> MakeElement(std::uint32_t index);

    // Held by reference, so the source must outlive the reader.
    const CompoundSource& source_;
    std::string name_;
    char header_[headerSize] = {};
    std::uint32_t sectorSize_ = 512;
    std::uint16_t major_ = 3;
    std::uint32_t sectorCount_ = 0;
    // Entry s holds the number of the sector that follows sector s in its chain, or a special mark
    // such as endOfChain.
    std::vector<std::uint32_t> fat_;
    // One mark per sector, shared by the DIFAT, the FAT and whatever Chain() follows, so a sector
    // cannot serve two of them.
    std::vector<std::uint8_t> sectorUsed_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<std::uint8_t> miniUsed_;
    std::string miniStream_;
    // The raw directory sectors joined together; entry i starts at i * dirEntrySize.
    std::string directory_;
    std::uint32_t entryCount_ = 0;
    std::vector<std::uint8_t> entrySeen_;
};

void Reader::ReadHeader()
{
    const std::uint64_t fileSize = source_.Size();
    // An empty file is reported as invalid, while one that stops inside the header is reported as
    // cut short.
    if (fileSize < headerSize)
        Fail("the file is shorter than a compound file's header",
             fileSize == 0 ? CFileException::invalidFile : CFileException::endOfFile);
    source_.Read(0, headerSize, header_);
    if (std::memcmp(header_, signature, sizeof signature) != 0) Fail("not a compound file (wrong signature)");
    const char* h = header_;
    if (Get16(h + offByteOrder) != 0xFFFE) Fail("wrong byte-order mark");
    major_ = Get16(h + offMajorVersion);
    std::uint16_t shift = Get16(h + offSectorShift);
    // Sector size is tied to the version: 512 bytes (shift 9) for version 3, 4096 bytes (shift 12)
    // for version 4. Other pairs are refused before the shift is used.
    if (!((major_ == 3 && shift == 9) || (major_ == 4 && shift == 12)))
        Fail("unsupported version " + std::to_string(major_) + " with sector shift " + std::to_string(shift));
    if (Get16(h + offMiniSectorShift) != 6) Fail("wrong mini-sector size");
    if (Get32(h + offMiniCutoff) != miniStreamCutoff) Fail("wrong mini-stream cutoff");
    sectorSize_ = 1u << shift;
    // The first sector belongs to the header and is not counted. The rest is rounded up so that a
    // partial last sector gets a number: 1600 bytes with 512-byte sectors leave 1088, which makes
    // 3 sectors, the last with 64 bytes.
    std::uint64_t body = fileSize > sectorSize_ ? fileSize - sectorSize_ : 0;
    std::uint64_t count = (body + sectorSize_ - 1) / sectorSize_;
    // The cap keeps every number below sectorCount_ out of the range of the special marks, so the
    // later bounds checks reject those marks too.
    sectorCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, maxRegularSector));
    sectorUsed_.assign(sectorCount_, 0);
}

void Reader::ReadFat()
{
    const char* h = header_;
    const std::uint32_t fatCount = Get32(h + offFatSectorCount);
    const std::uint32_t difatCount = Get32(h + offDifatCount);
    // Both counts come from the file and are checked before they size any memory.
    if (fatCount > sectorCount_ || difatCount > sectorCount_) Fail("more FAT sectors than the file has");
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    // The header itself lists the first headerDifatCount FAT sectors; further ones are listed in
    // the DIFAT sectors read below.
    for (std::size_t i = 0; i < headerDifatCount && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(Get32(h + offDifat + 4 * i));

    // The last number in a DIFAT sector links to the next one, which leaves 127 FAT sector numbers
    // in a 512-byte sector.
    const std::size_t perDifat = sectorSize_ / 4 - 1;
    std::uint32_t difat = Get32(h + offFirstDifat);
    for (std::uint32_t i = 0; i < difatCount && fatSectors.size() < fatCount; ++i) {
        // The range test must come first because it guards the index into sectorUsed_. The mark
        // stops a DIFAT chain that comes back to itself.
        if (difat >= sectorCount_ || sectorUsed_[difat]) Fail("broken DIFAT chain");
        sectorUsed_[difat] = 1;
        std::vector<char> buffer(sectorSize_);
        ReadAt(difat, sectorSize_, buffer.data());
        const char* p = buffer.data();
        for (std::size_t k = 0; k < perDifat && fatSectors.size() < fatCount; ++k)
            fatSectors.push_back(Get32(p + 4 * k));
        difat = Get32(p + 4 * perDifat);
    }
    if (fatSectors.size() < fatCount) Fail("the DIFAT lists fewer FAT sectors than the header counts");

    const std::size_t perSector = sectorSize_ / 4;
    fat_.resize(std::size_t(fatCount) * perSector);
    for (std::size_t i = 0; i < fatSectors.size(); ++i) {
        std::uint32_t s = fatSectors[i];
        if (s >= sectorCount_ || sectorUsed_[s]) Fail("bad FAT sector number " + std::to_string(s));
        sectorUsed_[s] = 1;
        // FAT sector i covers sectors i * perSector onwards, so the order of the list decides
        // where its entries land. The bytes are copied without conversion, which relies on a host
        // that is little-endian like the format.
        ReadAt(s, sectorSize_, reinterpret_cast<char*>(fat_.data() + i * perSector));
    }
}

std::vector<std::uint32_t> Reader::Chain(std::uint32_t start, std::uint64_t byteSize, bool sizeKnown, const char* what)
{
    std::vector<std::uint32_t> sectors;
    // Rounds up to whole sectors: 1025 bytes need 3 sectors of 512. A known size of zero needs
    // none, so the loop does not run and start is not looked at.
    std::uint64_t needed = sizeKnown ? (byteSize + sectorSize_ - 1) / sectorSize_ : 0;
    if (sizeKnown && needed > sectorCount_) Fail(std::string("the ") + what + " is larger than the file");
    if (sizeKnown) sectors.reserve(static_cast<std::size_t>(needed));
    std::uint32_t s = start;
    while (sizeKnown ? sectors.size() < needed : s != endOfChain) {
        // Reached only with a known size, since otherwise the loop has already stopped at this
        // mark.
        if (s == endOfChain) Fail(std::string("the ") + what + " chain ends before its data");
        // Two limits are needed because the FAT may describe more or fewer sectors than the file
        // has: the first guards sectorUsed_, the second fat_.
        if (s >= sectorCount_ || s >= fat_.size()) Fail(std::string("the ") + what + " chain leaves the file");
        if (sectorUsed_[s]) Fail(std::string("the ") + what + " chain loops or shares a sector");
        sectorUsed_[s] = 1;
        sectors.push_back(s);
        // With a known size the link of the last sector taken is loaded but not checked, so a
        // chain longer than its data is accepted.
        s = fat_[s];
    }
    return sectors;
}

std::string Reader::ReadSectors(const std::vector<std::uint32_t>& sectors, std::uint64_t byteSize)
{
    std::string data;
    data.resize(static_cast<std::size_t>(byteSize));
    std::uint64_t done = 0;
    // Runs of consecutive sectors are copied in one piece.
    for (std::size_t i = 0; i < sectors.size() && done < byteSize;) {
        std::size_t j = i + 1;
        while (j < sectors.size() && sectors[j] == sectors[j - 1] + 1) ++j;
        // The final run is cut to the bytes still wanted. For sectors 5, 6, 7 and 12 and 1900
        // bytes, the first copy takes 1536 bytes from sector 5 on and the second takes 364 from
        // sector 12.
        std::uint64_t bytes = std::min<std::uint64_t>(std::uint64_t(j - i) * sectorSize_, byteSize - done);
        ReadAt(sectors[i], static_cast<std::size_t>(bytes), data.data() + done);
        done += bytes;
        i = j;
    }
    return data;
}

void Reader::ReadDirectory()
{
    // No byte size is passed for the directory, so its chain is followed to the end mark and its
    // length sets the entry count.
    std::vector<std::uint32_t> sectors = Chain(Get32(header_ + offFirstDirSector), 0, false, "directory");
    if (sectors.empty()) Fail("the file has no directory");
    directory_ = ReadSectors(sectors, std::uint64_t(sectors.size()) * sectorSize_);
    entryCount_ = static_cast<std::uint32_t>(directory_.size() / dirEntrySize);
    entrySeen_.assign(entryCount_, 0);
    if (static_cast<std::uint8_t>(directory_[entType]) != typeRoot) Fail("the first directory entry is not the root");
}

std::vector<std::uint32_t> Reader::MiniChain(std::uint32_t start, std::uint64_t byteSize, const char* what)
{
    // The same rounding as in Chain(), in mini sectors, which are numbered from the start of the
    // mini stream and linked through miniFat_.
    std::uint64_t needed = (byteSize + miniSectorSize - 1) / miniSectorSize;
    if (needed > miniUsed_.size()) Fail(std::string("the ") + what + " is larger than the mini stream");
    std::vector<std::uint32_t> sectors;
    sectors.reserve(static_cast<std::size_t>(needed));
    std::uint32_t s = start;
    while (sectors.size() < needed) {
        if (s >= miniUsed_.size() || s >= miniFat_.size()) Fail(std::string("the ") + what + " mini chain is broken");
        if (miniUsed_[s]) Fail(std::string("the ") + what + " mini chain loops or shares a sector");
        miniUsed_[s] = 1;
        sectors.push_back(s);
        s = miniFat_[s];
    }
    return sectors;
}

void Reader::ReadMiniStream()
{
    const char* h = header_;
    const char* root = directory_.data();
    // The root entry's size and start describe the mini stream. In version 3 just the low 32 bits
    // of the size count, so the upper half is ignored.
    std::uint64_t size = major_ == 3 ? Get32(root + entSize) : Get64(root + entSize);
    std::uint32_t start = Get32(root + entStart);
    if (size > 0) {
        std::vector<std::uint32_t> sectors = Chain(start, size, true, "mini stream");
        miniStream_ = ReadSectors(sectors, size);
    }
    // Rounded up, so the last mini sector may be incomplete; MakeElement() therefore checks the
    // real length again before it copies.
    miniUsed_.assign(static_cast<std::size_t>((size + miniSectorSize - 1) / miniSectorSize), 0);

    std::uint32_t miniFatCount = Get32(h + offMiniFatCount);
    std::uint32_t miniFatStart = Get32(h + offFirstMiniFat);
    // miniFat_ then stays empty, and a small stream that has data fails in MiniChain().
    if (miniFatCount == 0 || miniFatStart == endOfChain) return;
    if (miniFatCount > sectorCount_) Fail("the mini FAT is larger than the file");
    std::vector<std::uint32_t> sectors =
        Chain(miniFatStart, std::uint64_t(miniFatCount) * sectorSize_, true, "mini FAT");
    std::string bytes = ReadSectors(sectors, std::uint64_t(sectors.size()) * sectorSize_);
    miniFat_.resize(bytes.size() / 4);
    std::memcpy(miniFat_.data(), bytes.data(), miniFat_.size() * 4);
}

std::unique_ptr<CompoundElement> Reader::MakeElement(std::uint32_t index)
{
    const char* e = directory_.data() + std::size_t(index) * dirEntrySize;
    std::uint8_t type = static_cast<std::uint8_t>(e[entType]);
    std::uint16_t nameBytes = Get16(e + entNameLength);
    // The length is in bytes and includes the closing zero unit, so 4 to 64 bytes mean 1 to 31
    // units of name. A length of 10 yields 4 units in the loop below.
    if (nameBytes < 4 || nameBytes > 64 || nameBytes % 2 != 0)
        Fail("directory entry " + std::to_string(index) + " has a bad name length");
    std::u16string key;
    for (std::size_t i = 0; i + 1 < nameBytes / 2u; ++i) key.push_back(static_cast<char16_t>(Get16(e + 2 * i)));
    std::string name = CompoundNameToUtf8(key);

    std::unique_ptr<CompoundElement> element;
    if (type == typeStorage) {
        element = std::make_unique<CompoundStorage>(name);
    } else if (type == typeStream) {
        auto stream = std::make_unique<CompoundStream>(name);
        std::uint64_t size = major_ == 3 ? Get32(e + entSize) : Get64(e + entSize);
        std::uint32_t start = Get32(e + entStart);
        // The size alone decides where the data lives: from the cutoff on in ordinary sectors,
        // below it in the mini stream. An empty stream has no chain, and its start is ignored.
        if (size >= miniStreamCutoff) {
            stream->Data() = ReadSectors(Chain(start, size, true, "stream"), size);
        } else if (size > 0) {
            std::vector<std::uint32_t> minis = MiniChain(start, size, "stream");
            std::string& data = stream->Data();
            data.resize(static_cast<std::size_t>(size));
            for (std::size_t i = 0; i < minis.size(); ++i) {
                std::size_t offset = i * miniSectorSize;
                // A full mini sector except for the last: 150 bytes are copied as 64, 64 and 22.
                std::size_t bytes = std::min<std::size_t>(miniSectorSize, data.size() - offset);
                std::size_t from = std::size_t(minis[i]) * miniSectorSize;
                if (from + bytes > miniStream_.size()) Fail("a stream reaches past the end of the mini stream");
                std::memcpy(data.data() + offset, miniStream_.data() + from, bytes);
            }
        }
        element = std::move(stream);
    } else {
        // An unused entry or a second root that is linked into the tree ends here.
        Fail("directory entry " + std::to_string(index) + " has type " + std::to_string(type));
    }
    std::memcpy(element->m_clsid.data(), e + entClsid, 16);
    element->m_stateBits = Get32(e + entStateBits);
    element->m_created = Get64(e + entCreated);
    element->m_modified = Get64(e + entModified);
    return element;
}

// Walks every storage's sibling tree without recursion; each entry may be met
// once only, so a looping tree is an error rather than an endless walk.
void Reader::BuildTree(CompoundStorage& root)
{
    struct Pending {
        std::uint32_t entry;
        // Stays valid while queued, because moving an element's owner into the tree does not move
        // the element itself.
        CompoundStorage* parent;
    };
    std::vector<Pending> work;
    // The root is marked at once, so a link back to entry 0 counts as a loop.
    entrySeen_[0] = 1;
    std::uint32_t rootChild = Get32(directory_.data() + entChild);
    if (rootChild != noStream) work.push_back({rootChild, &root});
    while (!work.empty()) {
        Pending item = work.back();
        work.pop_back();
        if (item.entry >= entryCount_) Fail("a directory link points past the directory");
        if (entrySeen_[item.entry]) Fail("the directory tree loops");
        entrySeen_[item.entry] = 1;
        const char* e = directory_.data() + std::size_t(item.entry) * dirEntrySize;
        // Must run before the key is built, as it rejects bad name lengths.
        std::unique_ptr<CompoundElement> element = MakeElement(item.entry);
        // The key is taken from the stored units rather than from the UTF-8 name, where unpaired
        // surrogates have been replaced and could no longer be told apart.
        std::u16string key;
        std::uint16_t nameBytes = Get16(e + entNameLength);
        for (std::size_t i = 0; i + 1 < nameBytes / 2u; ++i) key.push_back(static_cast<char16_t>(Get16(e + 2 * i)));
        CompoundElement* raw = element.get();
        // Copied before the move, since a refused element may be gone by the time the message is
        // built.
        const std::string elementName = element->Name();
        if (!item.parent->AdoptChild(key, std::move(element)))
            Fail("two elements of one storage are named \"" + elementName + "\"");
        // Siblings belong to the same parent. Their stored order and colors are not used, because
        // the parent sorts its children itself.
        for (std::size_t link : {entLeft, entRight})
            if (std::uint32_t sibling = Get32(e + link); sibling != noStream) work.push_back({sibling, item.parent});
        // A child link is followed for storages only; in a stream entry it is ignored.
        if (raw->Type() == CompoundType::Storage)
            if (std::uint32_t child = Get32(e + entChild); child != noStream)
                work.push_back({child, static_cast<CompoundStorage*>(raw)});
    }
}

std::unique_ptr<CompoundStorage> Reader::Read()
{
    // Each step uses what the earlier ones stored, so the order cannot change. BuildTree() comes
    // last because it needs the FAT, the directory and the mini stream together.
    ReadHeader();
    ReadFat();
    ReadDirectory();
    ReadMiniStream();
    auto root = std::make_unique<CompoundStorage>("Root Entry");
    std::memcpy(root->m_clsid.data(), directory_.data() + entClsid, 16);
    root->m_stateBits = Get32(directory_.data() + entStateBits);
    root->m_modified = Get64(directory_.data() + entModified);
    BuildTree(*root);
    return root;
}

}  // namespace

// The name serves error messages only. The tree holds copies of the data and does not need the
// source after the call.
std::unique_ptr<CompoundStorage> ReadCompound(const CompoundSource& source, const std::string& name)
{
    return Reader(source, name).Read();
}
