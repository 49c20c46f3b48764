// The Graphics Browser's keyword search over one library: its index file, or
// its names and keyword records with the directory indexed by keyword id.

#include "pagora/dialogs/GraphicsSearch.h"

#include "pagora/art/ArtLibrary.h"
#include "platform/mfc/File.h"
#include "platform/mfc/MfcExceptions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace graphicsbrowser {

// Compares letter by letter in lower case, so "Boat" and "BOAT" are neither less nor greater than
// each other. GraphicsFound's set therefore holds them as one name and keeps the spelling that
// came first.
bool NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower takes only unsigned char values or EOF, so a char above 127, negative where
        // char is signed, has to be cast first.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

namespace {

// Every directory entry's name by its keyword id (all entries, usable or not),
// within the bytes the library holds.
std::unordered_map<std::uint32_t, std::vector<std::string>> NamesByKeywordId(const std::vector<std::uint8_t>& bytes,
                                                                             const CBArtLibrary& library)
{
    std::unordered_map<std::uint32_t, std::vector<std::string>> byId;
    for (int i = 0; i < library.EntryCount(); ++i) {
        const std::size_t at = artformat::kHeaderSize + std::size_t(i) * artformat::kEntrySize;
        // The entry count comes from the library, so it is checked against the bytes held. The
        // first entry that doesn't fit whole ends the loop, and the names gathered before it are
        // kept.
        if (at + artformat::kEntrySize > bytes.size()) break;
        const unsigned char* entry = bytes.data() + at;
        // A name that fills its field has no terminating zero; the search stops at kNameSize and
        // the whole field is then the name.
        const auto* end = static_cast<const unsigned char*>(std::memchr(entry, 0, artformat::kNameSize));
        const std::string name(reinterpret_cast<const char*>(entry),
                               end ? std::size_t(end - entry) : artformat::kNameSize);
        byId[artformat::ReadU32(entry + artformat::kEntryKeywordIdOffset)].push_back(name);
    }
    return byId;
}

}  // namespace

void SearchLibrary(const std::string& path, SearchHandle network, GraphicsFound& found,
                   const std::function<void(const std::string& name)>& added, const std::function<bool()>& goOn,
                   const FileReader& reader)
{
    // Both search paths report through here, so a graphic that matches by name and again by
    // keyword reaches `added` once.
    auto add = [&](const std::string& name) {
        if (found.Add(name)) added(name);
    };
    std::vector<std::uint8_t> bytes;
    LibraryIndex index;
    if (reader(IndexFilePath(path), bytes, 0) && ParseLibraryIndex(bytes, index)) {
        for (std::size_t i = 0; i < index.names.size(); ++i) {
            const bool byName = SearchMatchesText(network, index.names[i]);
            if (byName || SearchMatchesText(network, index.keywords[i])) add(index.names[i]);
            if (!goOn()) return;
        }
        return;
    }
    if (!reader(path, bytes, 0)) return;
    try {
        // The file reads straight from `bytes`, so the vector must not be resized or freed while
        // the library is in use. Declared before the library, the file also outlives it.
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CBArtLibrary library;
        if (!library.Open(&file)) return;
        unsigned short count = 0;
        const char* const* names = library.GetNames(count);
        for (unsigned short i = 0; i < count; ++i) {
            if (SearchMatchesText(network, names[i])) add(names[i]);
            if (!goOn()) return;
        }
        const std::uint64_t section = artformat::ReadU32(library.Header() + artformat::kKeywordOffsetOffset);
        std::unordered_map<std::uint32_t, std::vector<std::string>> byId;
        bool indexed = false;
        std::unordered_set<std::uint32_t> idsDone;
        for (const KeywordRecord& record : ParseKeywordRecords(bytes, section)) {
            // An id is marked done only when one of its records matches. If id 7 has the records
            // "boat" and "ship" and the search is for "ship", the first leaves the id open and the
            // second finds its entries; later records of id 7 are skipped without a text match.
            if (idsDone.count(record.id) == 0 && SearchMatchesText(network, record.text)) {
                idsDone.insert(record.id);
                // The directory is indexed at the first matching record, so a search that matches
                // no keyword never pays for it.
                if (!indexed) byId = NamesByKeywordId(bytes, library), indexed = true;
                const auto entries = byId.find(record.id);
                if (entries != byId.end())
                    for (const std::string& name : entries->second) {
                        add(name);
                        if (!goOn()) return;
                    }
            }
            if (!goOn()) return;
        }
    } catch (const CException&) {
        // a read that fails finds nothing more in this library
    }
}

}  // namespace graphicsbrowser
