// Writes the in-memory tree as a version 3 compound file. Every chain is laid
// out contiguously, in this order: FAT, DIFAT, directory, mini FAT, mini
// stream, then the large streams, so the file is produced front to back in one
// pass and the FAT is arithmetic.

#include "platform/mfc/CompoundWriter.h"

#include "platform/mfc/CompoundFormat.h"

#include <algorithm>
#include <vector>

using namespace compound;

namespace {

// Plans the whole image before a byte is written, because the header and the FAT come first yet
// depend on everything behind them. Plan() numbers the tree's elements, links siblings into
// balanced trees, sorts streams into small and large, and computes the sector counts and starting
// sectors. Write() then sends the header, FAT, DIFAT, directory, mini FAT, mini stream and large
// streams to the sink. The starting sectors are not checked against the output, so the planning
// and writing loops must go through the same streams in the same order.
constexpr std::uint32_t sectorSize = 512;
constexpr std::uint32_t entriesPerSector = sectorSize / 4;

// Division rounded up: with a unit of 512, 0 bytes need 0 sectors, 512 need 1 and 513 need 2.
std::uint64_t SectorsFor(std::uint64_t bytes, std::uint64_t unit)
{
    return (bytes + unit - 1) / unit;
}

// One directory entry in the making. It borrows its pointers from the tree, which must therefore
// stay unchanged until writing is done.
struct Entry {
    const CompoundElement* element;
    const std::u16string* name;  // null for the root
    std::uint32_t left = noStream;
    std::uint32_t right = noStream;
    std::uint32_t child = noStream;
    std::uint8_t color = colorBlack;
    // A mini sector number for a small stream, an ordinary sector number for a large one. Empty
    // streams keep endOfChain.
    std::uint32_t start = endOfChain;
    std::uint64_t size = 0;
};

class Writer {
public:
    explicit Writer(const CompoundStorage& root) { Plan(root); }
    void Write(CompoundSink& sink);

private:
    void Plan(const CompoundStorage& root);
    std::uint32_t LinkSiblings(std::uint32_t first, std::uint32_t count, int depth, int leafDepth);
    void PutDirectory(CompoundSink& sink);
    void PutFat(CompoundSink& sink);

    std::vector<Entry> entries_;
    std::vector<const CompoundStream*> smallStreams_;
    // Small and large streams as indices into entries_, in the order in which their data is laid
    // out.
    std::vector<std::uint32_t> smallIndex_;
    std::vector<std::uint32_t> bigIndex_;
    // While streams are being planned, this total is also the next free mini sector.
    std::uint64_t miniSectors_ = 0;
    std::uint32_t fatSectors_ = 0, difatSectors_ = 0, dirSectors_ = 0, miniFatSectors_ = 0;
    std::uint32_t miniStreamSectors_ = 0;
    std::uint64_t bigSectors_ = 0;
    std::uint32_t firstDir_ = 0, firstMiniFat_ = 0, firstMiniStream_ = 0, firstBig_ = 0;
    std::uint64_t totalSectors_ = 0;
};

int Height(std::uint32_t count)
{
    int h = 0;
    while ((std::uint64_t(1) << (h + 1)) - 1 < count) ++h;
    return h;  // depth of the deepest node of a balanced tree of count nodes, from 0
}

// The siblings [first, first + count) are in name order; the middle one becomes
// the subtree's root. Nodes on the deepest level of an incomplete tree are red,
// all others black, which gives every path the same number of black nodes.
std::uint32_t Writer::LinkSiblings(std::uint32_t first, std::uint32_t count, int depth, int leafDepth)
{
    if (count == 0) return noStream;
    // With first 10 and count 6 the middle is 13, leaving 10 to 12 on the left and 14 to 15 on the
    // right. Halving the range keeps the recursion shallow.
    std::uint32_t middle = first + count / 2;
    Entry& node = entries_[middle];
    node.color = depth == leafDepth ? colorRed : colorBlack;
    std::uint32_t left = LinkSiblings(first, count / 2, depth + 1, leafDepth);
    std::uint32_t right = LinkSiblings(middle + 1, count - count / 2 - 1, depth + 1, leafDepth);
    entries_[middle].left = left;
    entries_[middle].right = right;
    return middle;
}

void Writer::Plan(const CompoundStorage& root)
{
    // The root must be entry 0, the place where the reader looks for it.
    entries_.push_back({&root, nullptr});
    entries_[0].color = colorBlack;
    // Breadth-first over storages: each storage's children take consecutive
    // indices in name order, so its sibling tree can be built over that range.
    std::vector<std::uint32_t> storages{0};
    // The list grows inside the loop, so it is walked by index.
    for (std::size_t s = 0; s < storages.size(); ++s) {
        std::uint32_t owner = storages[s];
        const auto& storage = static_cast<const CompoundStorage&>(*entries_[owner].element);
        auto first = static_cast<std::uint32_t>(entries_.size());
        for (const auto& [key, element] : storage.GetChildren()) {
            // The name points at the key inside the storage's own map, so a name read from a file
            // is written back with its exact units.
            entries_.push_back({element.get(), &key});
            if (element->Type() == CompoundType::Storage)
                storages.push_back(static_cast<std::uint32_t>(entries_.size() - 1));
        }
        auto count = static_cast<std::uint32_t>(entries_.size() - first);
        // A full tree has no incomplete level, so -1 is passed and no node turns red. Without this
        // a single child, at depth 0, would be a red root. With 2 children the depth is 1 and just
        // the lower node is red.
        bool complete = ((std::uint64_t(1) << (Height(count) + 1)) - 1) == count;
        int leafDepth = complete ? -1 : Height(count);
        entries_[owner].child = LinkSiblings(first, count, 0, leafDepth);
    }

    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        if (entries_[i].element->Type() != CompoundType::Stream) continue;
        const auto& stream = static_cast<const CompoundStream&>(*entries_[i].element);
        if (stream.Size() > 0xFFFFFFFFu)  // version 3 keeps 32-bit stream sizes
            throw CFileException(CFileException::diskFull, stream.Name(), "a stream of 4 GB or more");
        entries_[i].size = stream.Size();
        // An empty stream takes no sectors and joins neither list.
        if (stream.Size() == 0) continue;
        if (stream.Size() < miniStreamCutoff) {
            // Small streams are packed one behind the other: streams of 100 and 64 bytes start at
            // mini sectors 0 and 2 and bring the total to 3.
            entries_[i].start = static_cast<std::uint32_t>(miniSectors_);
            miniSectors_ += SectorsFor(stream.Size(), miniSectorSize);
            smallIndex_.push_back(i);
        } else {
            bigSectors_ += SectorsFor(stream.Size(), sectorSize);
            bigIndex_.push_back(i);
        }
    }
    // Checked before the casts below, which narrow the counts to 32 bits.
    if (entries_.size() > maxRegularSector / 4 || miniSectors_ > maxRegularSector)
        throw CFileException(CFileException::diskFull, std::string(), "too many elements for one compound file");

    dirSectors_ = static_cast<std::uint32_t>(SectorsFor(entries_.size() * dirEntrySize, sectorSize));
    miniFatSectors_ = static_cast<std::uint32_t>(SectorsFor(miniSectors_ * 4, sectorSize));
    miniStreamSectors_ = static_cast<std::uint32_t>(SectorsFor(miniSectors_ * miniSectorSize, sectorSize));
    std::uint64_t data = std::uint64_t(dirSectors_) + miniFatSectors_ + miniStreamSectors_ + bigSectors_;
    // The FAT covers itself and the DIFAT: grow both until they fit.
    std::uint64_t fat = 0, difat = 0;
    for (;;) {
        // With 128 entries per sector, 128 data sectors first ask for 1 FAT sector; that makes
        // 129, which asks for 2, and the next pass confirms 2. The needs can only grow with each
        // pass, so the loop settles.
        std::uint64_t needFat = SectorsFor(data + fat + difat, entriesPerSector);
        // The header lists the first 109 FAT sectors and a DIFAT sector lists 127 more: 110 to 236
        // FAT sectors need one DIFAT sector, 237 need two.
        std::uint64_t needDifat =
            needFat > headerDifatCount ? SectorsFor(needFat - headerDifatCount, entriesPerSector - 1) : 0;
        if (needFat == fat && needDifat == difat) break;
        fat = needFat;
        difat = needDifat;
    }
    totalSectors_ = data + fat + difat;
    if (totalSectors_ > maxRegularSector)
        throw CFileException(CFileException::diskFull, std::string(), "the data is too large for a compound file");
    fatSectors_ = static_cast<std::uint32_t>(fat);
    difatSectors_ = static_cast<std::uint32_t>(difat);
    // Sector 0 is the first FAT sector, and each area starts where the one before it ends.
    firstDir_ = fatSectors_ + difatSectors_;
    firstMiniFat_ = firstDir_ + dirSectors_;
    firstMiniStream_ = firstMiniFat_ + miniFatSectors_;
    firstBig_ = firstMiniStream_ + miniStreamSectors_;

    // The root entry describes the mini stream as if it were its own data. Its size counts whole
    // mini sectors, but not the filling up to a full sector.
    entries_[0].start = miniSectors_ ? firstMiniStream_ : endOfChain;
    entries_[0].size = miniSectors_ * miniSectorSize;
    // Large streams follow each other in bigIndex_ order: 5000 and 6000 bytes take 10 and 12
    // sectors, so the second starts 10 after the first.
    std::uint32_t next = firstBig_;
    for (std::uint32_t i : bigIndex_) {
        entries_[i].start = next;
        next += static_cast<std::uint32_t>(SectorsFor(entries_[i].size, sectorSize));
    }
}

void Writer::PutFat(CompoundSink& sink)
{
    // Entries past the last sector in use keep this free mark.
    std::vector<std::uint32_t> fat(std::size_t(fatSectors_) * entriesPerSector, freeSector);
    std::uint32_t s = 0;
    for (std::uint32_t i = 0; i < fatSectors_; ++i) fat[s++] = fatSector;
    for (std::uint32_t i = 0; i < difatSectors_; ++i) fat[s++] = difatSector;
    auto chain = [&](std::uint64_t length) {
        // Links one run of neighbouring sectors: length 3 from s = 7 sets 7 to 8, 8 to 9 and 9 to
        // endOfChain. A length of 0 writes nothing, so empty areas need no special case.
        for (std::uint64_t i = 0; i < length; ++i, ++s) fat[s] = i + 1 < length ? s + 1 : endOfChain;
    };
    // s carries on from chain to chain, so this order must match the starting sectors set in
    // Plan().
    chain(dirSectors_);
    chain(miniFatSectors_);
    chain(miniStreamSectors_);
    for (std::uint32_t i : bigIndex_) chain(SectorsFor(entries_[i].size, sectorSize));
    sink.Write(fat.data(), fat.size() * 4);

    // DIFAT sectors: the FAT sector numbers past the header's 109.
    std::vector<std::uint32_t> difat(std::size_t(difatSectors_) * entriesPerSector, freeSector);
    std::uint32_t fatNumber = headerDifatCount;
    for (std::uint32_t d = 0; d < difatSectors_; ++d) {
        std::uint32_t* p = difat.data() + std::size_t(d) * entriesPerSector;
        // FAT sectors are numbered from 0, so the running count is itself the sector number to
        // store. Unused places in the last DIFAT sector stay free.
        for (std::uint32_t k = 0; k + 1 < entriesPerSector && fatNumber < fatSectors_; ++k) p[k] = fatNumber++;
        // The last place links to the next DIFAT sector; sector d of them lies at fatSectors_ + d.
        p[entriesPerSector - 1] = d + 1 < difatSectors_ ? fatSectors_ + d + 1 : endOfChain;
    }
    sink.Write(difat.data(), difat.size() * 4);
}

void Writer::PutDirectory(CompoundSink& sink)
{
    std::string dir(std::size_t(dirSectors_) * sectorSize, '\0');
    // Runs over the whole last sector, so places without an element still get their empty links,
    // while the rest of them stays zero.
    for (std::size_t i = 0; i < dir.size() / dirEntrySize; ++i) {
        char* e = dir.data() + i * dirEntrySize;
        Put32(e + entLeft, noStream);
        Put32(e + entRight, noStream);
        Put32(e + entChild, noStream);
        if (i >= entries_.size()) continue;
        const Entry& entry = entries_[i];
        std::u16string name = entry.name ? *entry.name : u"Root Entry";
        for (std::size_t k = 0; k < name.size(); ++k) Put16(e + 2 * k, static_cast<std::uint16_t>(name[k]));
        // Counts the closing zero unit, which the zeroed buffer already supplies: "Root Entry" has
        // 10 units and stores 22.
        Put16(e + entNameLength, static_cast<std::uint16_t>((name.size() + 1) * 2));
        e[entType] = static_cast<char>(i == 0                                           ? typeRoot
                                       : entry.element->Type() == CompoundType::Storage ? typeStorage
                                                                                        : typeStream);
        e[entColor] = static_cast<char>(entry.color);
        Put32(e + entLeft, entry.left);
        Put32(e + entRight, entry.right);
        Put32(e + entChild, entry.child);
        std::memcpy(e + entClsid, entry.element->m_clsid.data(), 16);
        Put32(e + entStateBits, entry.element->m_stateBits);
        // Times are written for storages below the root; for the root and for streams the fields
        // stay zero.
        if (entry.element->Type() == CompoundType::Storage && i != 0) {
            Put64(e + entCreated, entry.element->m_created);
            Put64(e + entModified, entry.element->m_modified);
        }
        // The root counts as having data because of the mini stream. Other storages store 0 for
        // start and size.
        bool hasData = i == 0 || entry.element->Type() == CompoundType::Stream;
        Put32(e + entStart, hasData ? entry.start : 0);
        Put64(e + entSize, hasData ? entry.size : 0);
    }
    sink.Write(dir.data(), dir.size());
}

void Writer::Write(CompoundSink& sink)
{
    char header[headerSize] = {};
    std::memcpy(header, signature, sizeof signature);
    Put16(header + offMinorVersion, 0x003E);
    Put16(header + offMajorVersion, 3);
    Put16(header + offByteOrder, 0xFFFE);
    Put16(header + offSectorShift, 9);
    Put16(header + offMiniSectorShift, 6);
    // Version 3 does not record the number of directory sectors, so the field must be 0.
    Put32(header + offDirSectorCount, 0);
    Put32(header + offFatSectorCount, fatSectors_);
    Put32(header + offFirstDirSector, firstDir_);
    Put32(header + offMiniCutoff, miniStreamCutoff);
    Put32(header + offFirstMiniFat, miniFatSectors_ ? firstMiniFat_ : endOfChain);
    Put32(header + offMiniFatCount, miniFatSectors_);
    // The DIFAT lies directly behind the FAT, so its first sector number equals the FAT's length.
    Put32(header + offFirstDifat, difatSectors_ ? fatSectors_ : endOfChain);
    Put32(header + offDifatCount, difatSectors_);
    // FAT sector i is simply sector i; places beyond the FAT are marked free.
    for (std::uint32_t i = 0; i < headerDifatCount; ++i)
        Put32(header + offDifat + 4 * i, i < fatSectors_ ? i : freeSector);
    sink.Write(header, sizeof header);

    PutFat(sink);
    PutDirectory(sink);

    // Mini FAT: each small stream's mini sectors form one run.
    std::vector<std::uint32_t> miniFat(std::size_t(miniFatSectors_) * entriesPerSector, freeSector);
    std::uint32_t m = 0;
    for (std::uint32_t i : smallIndex_) {
        std::uint64_t length = SectorsFor(entries_[i].size, miniSectorSize);
        // m runs on across streams in smallIndex_ order, which gives the same starting mini
        // sectors that Plan() stored in the entries.
        for (std::uint64_t k = 0; k < length; ++k, ++m) miniFat[m] = k + 1 < length ? m + 1 : endOfChain;
    }
    sink.Write(miniFat.data(), miniFat.size() * 4);

    static const char zeros[sectorSize] = {};
    std::uint64_t miniBytes = 0;
    for (std::uint32_t i : smallIndex_) {
        const std::string& data = static_cast<const CompoundStream&>(*entries_[i].element).Data();
        sink.Write(data.data(), data.size());
        // Fills up to the next mini sector: 100 bytes get 28 zeros. The outer remainder turns a
        // full 64 into 0 when the data already ends on a boundary.
        std::size_t pad = (miniSectorSize - data.size() % miniSectorSize) % miniSectorSize;
        sink.Write(zeros, pad);
        miniBytes += data.size() + pad;
    }
    // The mini stream as a whole must also end on a sector boundary, or the large streams would
    // start at the wrong offset: 192 bytes get 320 zeros.
    sink.Write(zeros, static_cast<std::size_t>((sectorSize - miniBytes % sectorSize) % sectorSize));

    // The same order in which Plan() gave out the starting sectors, with each stream filled up to
    // a full sector.
    for (std::uint32_t i : bigIndex_) {
        const std::string& data = static_cast<const CompoundStream&>(*entries_[i].element).Data();
        sink.Write(data.data(), data.size());
        sink.Write(zeros, (sectorSize - data.size() % sectorSize) % sectorSize);
    }
}

}  // namespace

// Planning finishes before the first write, so a tree that is too large throws while the sink is
// still untouched.
void WriteCompoundImage(const CompoundStorage& root, CompoundSink& sink)
{
    Writer(root).Write(sink);
}
