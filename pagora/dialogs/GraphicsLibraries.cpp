// The Graphics Browser's libraries: kinds, display names, index files and
// keyword records read within their files, finding the libraries and the
// library and graphic lists.

#include "pagora/dialogs/GraphicsLibraries.h"

#include "pagora/art/ArtLibrary.h"
#include "platform/base/Paths.h"
#include "platform/mfc/File.h"
#include "platform/mfc/MfcExceptions.h"
#include "platform/win/Registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace graphicsbrowser {

namespace {

constexpr const char* kLibraryPathKey = "SOFTWARE\\Tamsel Software\\The Quirell Family";
constexpr const char* kLibraryPathValue = "Library Path";
constexpr std::size_t kLibraryPathBytes = 1024;
// Longest folder piece that LibraryPathFolders keeps of a "Library Path" value; characters beyond
// it are dropped up to the next ";".
constexpr std::size_t kMaxPathPiece = 260;
constexpr std::size_t kMaxKeywordText = 1023;

std::string Lower(std::string text)
{
    // The cast matters: tolower is undefined for negative values, which plain char gives for bytes
    // above 127 where char is signed.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Little-endian, and without a bounds check: the caller must have made sure that at + 1 lies
    // inside the bytes. Bytes 34 12 (hex) give 0x1234.
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Each byte is widened before its shift, so a high byte of 0x80 or more does not run into the
    // sign bit of an int. The caller checks that at + 3 lies inside.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// The zero-terminated string at `offset`; false when it does not end inside.
bool StringAt(const std::vector<std::uint8_t>& b, std::uint32_t offset, std::string& text)
{
    // An offset equal to the size is refused too, since not even the terminating zero would fit
    // there.
    if (offset >= b.size()) return false;
    const auto begin = b.begin() + std::ptrdiff_t(offset);
    const auto end = std::find(begin, b.end(), std::uint8_t(0));
    if (end == b.end()) return false;
    text.assign(begin, end);
    return true;
}

// The value, or empty when the key or value is missing.
std::string ReadLibraryPath(HKEY root)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, kLibraryPathKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    char buffer[kLibraryPathBytes] = {};
    // One byte less than the zeroed buffer is offered, so a value stored without its final zero
    // still ends inside the buffer when it is copied into `value`.
    DWORD size = sizeof buffer - 1, type = 0;
    std::string value;
    if (RegQueryValueEx(key, kLibraryPathValue, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ)
        value = buffer;
    RegCloseKey(key);
    return value;
}

// Gives up silently when the key cannot be opened or created: the caller goes on with the value it
// has in memory. The size passed counts the terminating zero.
void WriteUserLibraryPath(const std::string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER,
                       kLibraryPathKey,
                       0,
                       nullptr,
                       REG_OPTION_NON_VOLATILE,
                       KEY_WRITE,
                       nullptr,
                       &key,
                       nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueEx(
        key, kLibraryPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.size() + 1));
    RegCloseKey(key);
}

// Keeps the order of finding and the spelling met first. That order matters later: of two
// libraries with one display name, FillLibraryList keeps the earlier.
void AddUnique(std::vector<std::string>& libraries, const std::string& path)
{
    for (const std::string& known : libraries)
        if (SamePath(known, path)) return;
    libraries.push_back(path);
}

}  // namespace

int ShapeOfLibrary(const std::string& path)
{
    const std::string ext = Lower(ExtractFileExt(path));
    if (ext == ".vym") return kShapeSquare;
    if (ext == ".xod") return kShapeRow;
    if (ext == ".qiw") return kShapeColumn;
    return -1;
}

bool FitsShape(const std::string& path, int shape)
{
    // A file with no library extension is refused before the shape is looked at, so even kShapeAny
    // does not let it through.
    const int kind = ShapeOfLibrary(path);
    return kind >= 0 && (shape == kShapeAny || kind == shape);
}

bool SamePath(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}

bool FileInUse(const std::string& path)
{
    const int fd = ::open(MapPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    // A missing or unreadable file counts as free, so the question about a file in use is not
    // asked for it and the read that follows reports the failure.
    if (fd < 0) return false;
    // Zeroed for two reasons: start 0 with length 0 covers the whole file, and the
    // open-file-description call requires l_pid to be 0.
    struct flock probe {};
    // Asking for a read lock makes other readers' locks no conflict; a write lock on some part of
    // the file is reported back in `probe`, while F_UNLCK means there is none.
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    bool inUse = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    // The two lock kinds do not see each other on a local Linux file system, so flock is tried as
    // well. This one really takes a shared lock, which the close below gives back. Failures other
    // than EWOULDBLOCK, such as a file system without flock, do not count as in use.
    if (!inUse && ::flock(fd, LOCK_SH | LOCK_NB) != 0) inUse = errno == EWOULDBLOCK;
    ::close(fd);
    return inUse;
}

// A file shorter than `limit` is still a success with fewer bytes, so callers must check the size
// they got. When the file cannot be opened, `bytes` keeps its old content.
bool ReadLibraryFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit)
{
    std::ifstream in(MapPath(path), std::ios::binary);
    if (!in) return false;
    bytes.clear();
    if (limit == 0) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0) return false;
        in.seekg(0);
        bytes.resize(std::size_t(size));
    } else {
        bytes.resize(limit);
    }
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // Cuts the buffer to what was really read. Reaching the end early sets the eof and fail bits
    // but not bad, which is why the result below asks for bad alone.
    bytes.resize(std::size_t(in.gcount()));
    return !in.bad();
}

bool ReadDisplayName(const std::string& path, std::string& name, const FileReader& reader)
{
    std::vector<std::uint8_t> header;
    // Asks for the header alone, so listing many libraries does not read them whole; the size
    // check covers readers that return a short file as success.
    if (!reader(path, header, artformat::kHeaderSize) || header.size() < artformat::kHeaderSize) return false;
    const char* text = reinterpret_cast<const char*>(header.data() + artformat::kDisplayNameOffset);
    // The name may fill its field with no zero at the end, so the length is bounded by the field.
    name.assign(text, strnlen(text, artformat::kNameSize));
    return true;
}

std::string IndexFilePath(const std::string& libraryPath)
{
    const std::string ext = ExtractFileExt(libraryPath);
    // With no extension, or just a dot, there is no letter to replace and the path comes back
    // unchanged. Otherwise "CLIPS.VYM" (9 characters, extension 4) has position 9 - 4 + 1 = 6
    // replaced and becomes "CLIPS.IYM".
    if (ext.size() < 2) return libraryPath;
    std::string path = libraryPath;
    path[path.size() - ext.size() + 1] = 'I';
    return path;
}

// Works on a local copy and hands it over at the end, so after a failure `index` is empty and not
// half filled.
bool ParseLibraryIndex(const std::vector<std::uint8_t>& bytes, LibraryIndex& index)
{
    index = {};
    // The count is read from bytes 8 and 9, so ten bytes must be there first.
    if (bytes.size() < 10) return false;
    const std::size_t n = U16(bytes, 8);
    // Two tables of n four-byte offsets start here, names first, then keywords. With n = 3 they
    // start at 107 and 119 and the file needs at least 131 bytes. The count has 16 bits, so these
    // sums cannot overflow.
    const std::size_t tables = 56 + 17 * n;
    if (tables + 8 * n > bytes.size()) return false;
    LibraryIndex read;
    read.names.resize(n);
    read.keywords.resize(n);
    // Offsets count from the start of the file. One bad string rejects the whole index, because
    // names and keywords belong together by position.
    for (std::size_t i = 0; i < n; ++i)
        if (!StringAt(bytes, U32(bytes, tables + 4 * i), read.names[i]) ||
            !StringAt(bytes, U32(bytes, tables + 4 * n + 4 * i), read.keywords[i]))
            return false;
    for (std::string& name : read.names)
        if (name.size() > artformat::kNameSize) name.resize(artformat::kNameSize);
    index = std::move(read);
    return true;
}

std::vector<KeywordRecord> ParseKeywordRecords(const std::vector<std::uint8_t>& bytes, std::uint64_t offset)
{
    std::vector<KeywordRecord> records;
    std::uint64_t at = offset;
    // A record is a two-byte length, a four-byte id and the text. With fewer than six bytes left
    // the loop ends. A length of 5 at position 100 puts the text at 106 and the next record at
    // 111; a length of 0 still moves on by 6.
    while (at + 6 <= bytes.size()) {
        const std::size_t length = U16(bytes, std::size_t(at));
        const std::uint32_t id = U32(bytes, std::size_t(at) + 2);
        const std::uint64_t text = at + 6;
        if (text + length > bytes.size()) break;  // runs past the file: the section ends
        // A text over the limit is left out, but its length is still used to step to the next
        // record.
        if (length <= kMaxKeywordText)
            records.push_back(
                {id, std::string(bytes.begin() + std::ptrdiff_t(text), bytes.begin() + std::ptrdiff_t(text + length))});
        at = text + length;
    }
    return records;
}

std::string UpdateLibraryPath(const std::string& libsFolder)
{
    const std::string user = ReadLibraryPath(HKEY_CURRENT_USER);
    const std::string machine = ReadLibraryPath(HKEY_LOCAL_MACHINE);
    std::string value = user.empty() ? machine : user;
    // Writes just when the folder is lacking, so later calls leave the store alone. With no user
    // value, program-wide "D:\ART" and LIBS in "C:\P", the user's store gets "C:\P\LIBS;D:\ART".
    if (Lower(value).find(Lower(libsFolder)) == std::string::npos) {
        value = value.empty() ? libsFolder : libsFolder + ";" + value;
        WriteUserLibraryPath(value);
    }
    // Tests the user's value as it was before the write: had it been empty, `value` would already
    // hold the program-wide folders. This joined form is returned but not stored.
    if (!user.empty() && !machine.empty()) value += ";" + machine;
    return value;
}

std::string ReadLibraryPathSetting()
{
    const std::string user = ReadLibraryPath(HKEY_CURRENT_USER);
    const std::string machine = ReadLibraryPath(HKEY_LOCAL_MACHINE);
    if (user.empty()) return machine;
    return machine.empty() ? user : user + ";" + machine;
}

std::vector<std::string> LibraryPathFolders(const std::string& value)
{
    std::vector<std::string> folders;
    // Runs up to and including the size, so an empty value gives one empty piece and "A;;B" gives
    // "A", "" and "B". Empty pieces do no harm, as AddFolderFiles refuses an empty folder.
    for (std::size_t start = 0; start <= value.size();) {
        std::size_t end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        folders.push_back(value.substr(start, std::min(end - start, kMaxPathPiece)));
        start = end + 1;
    }
    return folders;
}

bool AddFolderFiles(const std::string& folder, const std::function<bool(const std::string& name)>& wanted,
                    std::vector<std::string>& files)
{
    if (folder.empty() || !DirectoryExists(folder)) return false;
    std::vector<std::string> names;
    std::error_code error;
    // The error-code forms keep an unreadable folder from throwing; the listing then ends with the
    // names gathered so far. A successful increment clears the error, so an entry whose type
    // cannot be read is merely passed over.
    for (std::filesystem::directory_iterator it(MapPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (wanted(name) && it->is_regular_file(error)) names.push_back(name);
    }
    // The file system gives entries in no set order. Sorting within the folder, before the files
    // are appended, keeps folders in search order.
    std::sort(names.begin(), names.end(), ListLess);
    const std::string base = IncludeTrailingPathDelimiter(folder);
    for (const std::string& name : names) AddUnique(files, base + name);
    return true;
}

bool AddFolderLibraries(const std::string& folder, std::vector<std::string>& libraries)
{
    return AddFolderFiles(
        folder, [](const std::string& name) { return ShapeOfLibrary(name) >= 0; }, libraries);
}

void AddCDDriveLibraries(const std::string& cdDrives, std::vector<std::string>& libraries)
{
    // "DE" looks in "D:\LIBS\" and "E:\LIBS\". A drive without a disc or that folder adds nothing,
    // so the result is not needed.
    for (char letter : cdDrives) AddFolderLibraries(std::string(1, letter) + ":\\LIBS\\", libraries);
}

std::vector<std::string> FindLibraries(const LibrarySources& sources)
{
    std::vector<std::string> libraries;
    const std::string libs = IncludeTrailingPathDelimiter(sources.programFolder) + "LIBS";
    AddFolderLibraries(libs, libraries);
    // The returned value normally names LIBS again; AddUnique drops the repeats. Note that this
    // step can write to the user's store.
    for (const std::string& folder : LibraryPathFolders(UpdateLibraryPath(libs))) AddFolderLibraries(folder, libraries);
    for (const std::string& extra : sources.extraLibraries) {
        if (extra.empty()) break;
        // Added without looking at the disk. One that can no longer be read is dropped when
        // FillLibraryList asks for its display name.
        AddUnique(libraries, extra);
    }
    AddCDDriveLibraries(sources.cdDrives, libraries);
    return libraries;
}

bool BeginsWithNoCase(const std::string& text, const std::string& prefix)
{
    // An empty prefix fits every text, so FindPrefix then answers with the first entry if there is
    // one.
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

bool ListLess(const std::string& a, const std::string& b)
{
    // Names differing just in case are equivalent here, and sorts and sorted insertions must share
    // this order for upper_bound to work.
    return Lower(a) < Lower(b);
}

namespace {

int FindPrefix(const std::vector<std::string>& entries, const std::string& prefix)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (BeginsWithNoCase(entries[i], prefix)) return int(i);
    return -1;
}

void InsertSortedName(std::vector<std::string>& names, const std::string& name)
{
    names.insert(std::upper_bound(names.begin(), names.end(), name, ListLess), name);
}

}  // namespace

// Changes both arguments: `libraries` loses entries, so indexes into it taken earlier are no
// longer valid, and the preset is used up.
LibraryList FillLibraryList(std::vector<std::string>& libraries, LibraryListRequest& request, const FileReader& reader)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < libraries.size();) {
        // Left in `libraries`, because a later call with another shape may want it.
        if (!FitsShape(libraries[i], request.shape)) {
            ++i;
            continue;
        }
        std::string name;
        if (!ReadDisplayName(libraries[i], name, reader) ||
            std::find(names.begin(), names.end(), name) != names.end()) {
            // No step forward after the erase: the next library has moved to position i. Names are
            // compared exactly here, case included.
            libraries.erase(libraries.begin() + std::ptrdiff_t(i));
            continue;
        }
        InsertSortedName(names, name);
        ++i;
    }
    int selection = -1;
    std::string presetName;
    if (!request.presetLibrary.empty() && ReadDisplayName(request.presetLibrary, presetName, reader)) {
        if (FindPrefix(names, presetName) < 0) {
            InsertSortedName(names, presetName);
            libraries.push_back(request.presetLibrary);
        }
        selection = FindPrefix(names, presetName);
    }
    // Cleared even when its file could not be read, so the preset does not override the choice at
    // the next filling.
    request.presetLibrary.clear();
    if (selection < 0) {
        // "The Quirell Nesbrik" looks for the first name beginning with "The Q", in any case.
        selection = FindPrefix(names, request.productName.substr(0, 5));
        if (selection < 0) selection = names.size() > 1 ? 1 : 0;  // the second library name
    }

    LibraryList list;
    list.entries.push_back(kAllLibraries);
    // Number of fixed entries in front of the names, which turns an index into `names` into an
    // index into the list.
    int offset = 1;
    if (request.shape == kShapeAny) {
        list.entries.push_back(kNesbrikGraphics);
        offset = 2;
    }
    list.entries.insert(list.entries.end(), names.begin(), names.end());
    list.entries.push_back(kOtherLibraries);
    // The index worked out above counts for a single shape alone; with kShapeAny entry 1 is
    // chosen. For squares named A, B and C with no preset or product match, it is 1 + 1 = 2, which
    // is B. Without names, 0 avoids landing on "Other Libraries...".
    if (request.allWasSelected)
        list.selection = 0;
    else if (request.shape == kShapeAny)
        list.selection = 1;
    else
        list.selection = names.empty() ? 0 : selection + offset;
    return list;
}

bool LibraryMatchesSelection(const std::string& path, const LibraryList& list, int shape, const FileReader& reader)
{
    if (!FitsShape(path, shape)) return false;
    // "All Libraries" at 0, no selection, or an index past the list takes every library that fits
    // the shape, without reading its name.
    if (list.selection <= 0 || list.selection >= int(list.entries.size())) return true;
    std::string name;
    if (!ReadDisplayName(path, name, reader)) return false;
    const std::string& selected = list.entries[std::size_t(list.selection)];
    // Compares the first 11 characters, "Nesbrik Gra", with case counting; a shorter name cannot
    // match.
    if (shape == kShapeAny && list.selection == 1)
        return name.substr(0, kOwnPrefixLength) == selected.substr(0, kOwnPrefixLength);
    return name == selected;
}

std::vector<std::string> LibraryGraphicNames(const std::string& path, const FileReader& reader)
{
    std::vector<std::uint8_t> bytes;
    LibraryIndex index;
    // The index spares reading the whole library. A sound index is final even when it lists no
    // names; a missing or failing one leads to the library itself.
    if (reader(IndexFilePath(path), bytes, 0) && ParseLibraryIndex(bytes, index)) return index.names;
    std::vector<std::string> names;
    if (!reader(path, bytes, 0)) return names;
    try {
        // The memory file works on `bytes` in place, so the vector must stay alive and unchanged
        // while the library is in use.
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CBArtLibrary library;
        if (!library.Open(&file)) return names;
        unsigned short count = 0;
        const char* const* list = library.GetNames(count);
        for (unsigned short i = 0; i < count; ++i) names.emplace_back(list[i]);
    } catch (const CException&) {
        names.clear();  // a read that fails lists nothing of this library
    }
    return names;
}

// Judges by content, not by extension: the whole file is read and opened. A failed read and an
// exception while opening both answer no.
bool IsArtLibrary(const std::string& path, const FileReader& reader)
{
    std::vector<std::uint8_t> bytes;
    if (!reader(path, bytes, 0)) return false;
    try {
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CBArtLibrary library;
        return library.Open(&file);
    } catch (const CException&) {
        return false;
    }
}

PreviewBox PreviewBoxIn(int frameWidth, int frameHeight, int kind)
{
    // In a 200 x 150 frame the side is 150. A row is 25 - 1 = 24 high and 144 wide at (28, 63); a
    // column is 25 wide and 150 high at (87, 0). A kind that is neither gets the square.
    const int side = std::min(frameWidth, frameHeight);
    PreviewBox box{0, 0, side, side};
    if (kind == kShapeRow) {
        box.height = side / 6 - 1;
        box.width = 6 * box.height;
    } else if (kind == kShapeColumn) {
        box.width = side / 6;
        // Multiplied back from the rounded width, so the ratio stays exactly 6: a side of 155
        // gives 25 x 150.
        box.height = 6 * (side / 6);
    }
    box.left = (frameWidth - box.width) / 2;
    box.top = (frameHeight - box.height) / 2;
    return box;
}

int InsertSorted(std::vector<GraphicEntry>& list, GraphicEntry entry)
{
    // Equal names go after those already there, so they keep their order of arrival. Entries
    // behind the new one move up by one, which matters to anyone holding an index.
    auto at = std::upper_bound(list.begin(), list.end(), entry, [](const GraphicEntry& a, const GraphicEntry& b) {
        return ListLess(a.name, b.name);
    });
    const auto inserted = list.insert(at, std::move(entry));
    return int(inserted - list.begin());
}

}  // namespace graphicsbrowser
