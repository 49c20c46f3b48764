#pragma once
// What the Graphics Browser knows of art libraries on disk, apart from its
// window: the library kinds by extension, a library's display name, its
// keyword index file and keyword records (each bounded by the file), finding
// the libraries of the program's LIBS folder, the "Library Path" folders, the
// libraries opened before and the CD-ROM drives, and the two lists the user
// sees: the library list and the graphic list.
//
// Contract:
// - Paths are as the program writes them ("C:\PROGRAM\LIBS\CLIPS.VYM") and
//   are mapped (platform/base/Paths.h) only to touch the disk; two paths are
//   the same library when they are equal without regard to case.
// - "Library Path" is read from the program-wide store and from the user's
//   (key "SOFTWARE\Tamsel Software\The Quirell Family"); the user's value,
//   else the program-wide one, gets the LIBS folder put in front once
//   ("LIBS;old") and is written to the user's store (the program-wide store
//   is read-only); a write that fails changes nothing else.
// - An index file's count, offsets and strings must lie inside the file, and
//   a keyword record's length within 1023 bytes and the file: an index that
//   fails is not used (the library is listed from its directory instead), a
//   record that fails is skipped (or ends the section when it runs past the
//   file's end).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace graphicsbrowser {

// Shapes: 0 square (.VYM), 1 row (.XOD), 2 column (.QIW), 3 any shape.
constexpr int kShapeSquare = 0, kShapeRow = 1, kShapeColumn = 2, kShapeAny = 3;

// The library kind of a path by its extension (any case); -1 for no library.
int ShapeOfLibrary(const std::string& path);
// Whether the library fits the shape (shape 3 takes every library).
bool FitsShape(const std::string& path, int shape);
bool SamePath(const std::string& a, const std::string& b);

// Whether the file is in use: another open of it (another process, as a
// rule) holds a write lock on some part of it (fcntl, classic or
// open-file-description) or an exclusive flock. A reader's lock does not
// keep readers out; a file that cannot be opened at all is not in use.
bool FileInUse(const std::string& path);

// Opens a file for reading; false when it cannot be opened. The seam lets
// tests (and the dialog's in-use question) decide.
using FileReader = std::function<bool(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit)>;
// The default: the file's first `limit` bytes (all when 0) through MapPath.
bool ReadLibraryFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit);

// The display name in header bytes 16-47 (up to 32 characters); false when
// the file cannot be read or holds no whole header.
bool ReadDisplayName(const std::string& path, std::string& name, const FileReader& reader = ReadLibraryFile);

// The index file beside a library: the extension's first letter becomes I.
std::string IndexFilePath(const std::string& libraryPath);

struct LibraryIndex {
    std::vector<std::string> names;
    std::vector<std::string> keywords;
};
// Parses an index file's bytes; false when its count, offsets or strings do
// not lie inside them.
bool ParseLibraryIndex(const std::vector<std::uint8_t>& bytes, LibraryIndex& index);

struct KeywordRecord {
    std::uint32_t id = 0;
    std::string text;
};
// The keyword records from `offset` to the end of the library's bytes.
std::vector<KeywordRecord> ParseKeywordRecords(const std::vector<std::uint8_t>& bytes, std::uint64_t offset);

// ---- finding libraries ----

// "Library Path": the folders to search after LIBS, with the LIBS folder put
// in front of the user's value when it lacks it.
std::string UpdateLibraryPath(const std::string& libsFolder);

// "Library Path" as it stands, nothing written: the user's value, else the
// program-wide one, with the program-wide one's folders after the user's.
std::string ReadLibraryPathSetting();
// The folders of a "Library Path" value: its pieces between ";", each cut
// at 260 characters.
std::vector<std::string> LibraryPathFolders(const std::string& value);

// Adds the regular files of a folder whose names `wanted` takes, in name
// order, unless already there; false when the folder does not exist.
bool AddFolderFiles(const std::string& folder, const std::function<bool(const std::string& name)>& wanted,
                    std::vector<std::string>& files);
// Adds the library files of a folder (by extension, in name order) unless
// already there; false when the folder does not exist.
bool AddFolderLibraries(const std::string& folder, std::vector<std::string>& libraries);

struct LibrarySources {
    std::string programFolder;                // "C:\PROGRAM\" (with its trailing separator)
    std::vector<std::string> extraLibraries;  // opened through "Other Libraries..." before
    std::string cdDrives;                     // the CD-ROM drives' letters
};
// LIBS, the "Library Path" folders, the extra libraries (up to the first
// empty one), then each CD-ROM drive's "X:\LIBS\".
std::vector<std::string> FindLibraries(const LibrarySources& sources);
void AddCDDriveLibraries(const std::string& cdDrives, std::vector<std::string>& libraries);

// ---- the library list ----

inline constexpr const char* kAllLibraries = "All Libraries";
inline constexpr const char* kNesbrikGraphics = "Nesbrik Graphics";
inline constexpr const char* kOtherLibraries = "Other Libraries...";
inline constexpr const char* kNoGraphic = "No Graphic";
// Libraries whose names begin with these many characters of "Nesbrik
// Graphics" are the program's own.
constexpr std::size_t kOwnPrefixLength = 11;

// Whether `text` begins with `prefix` without regard to case.
bool BeginsWithNoCase(const std::string& text, const std::string& prefix);
// The list boxes' order (without regard to case).
bool ListLess(const std::string& a, const std::string& b);

struct LibraryList {
    std::vector<std::string> entries;  // "All Libraries", ["Nesbrik Graphics",] names, "Other Libraries..."
    int selection = -1;
};

struct LibraryListRequest {
    int shape = kShapeAny;
    bool allWasSelected = false;
    std::string presetLibrary;  // emptied once used
    std::string productName;    // its first five characters pick the default library
};

// Fills the library list from `libraries`: libraries that fit the shape and
// can be read are listed by display name once; the others, and later ones
// with a name already listed, are removed from `libraries`.
LibraryList FillLibraryList(std::vector<std::string>& libraries, LibraryListRequest& request,
                            const FileReader& reader = ReadLibraryFile);

// Whether library `path` belongs under the library list's selection.
bool LibraryMatchesSelection(const std::string& path, const LibraryList& list, int shape,
                             const FileReader& reader = ReadLibraryFile);

// ---- the graphic list ----

struct GraphicEntry {
    std::string name;
    int library = -1;  // index into the libraries
};

// The names of one library: from its index file when that is sound, else
// from the library's usable graphics (the library read through `reader`).
std::vector<std::string> LibraryGraphicNames(const std::string& path, const FileReader& reader = ReadLibraryFile);

// Whether the file is an art library the reader takes.
bool IsArtLibrary(const std::string& path, const FileReader& reader = ReadLibraryFile);

// The preview's box in a frame of width x height for a library kind, centred
// (left, top, width, height): square side x side, row six times as wide as
// side / 6 - 1 high, column side / 6 wide and 6 x (side / 6) high.
struct PreviewBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PreviewBox&) const = default;
};
PreviewBox PreviewBoxIn(int frameWidth, int frameHeight, int kind);

// Inserts a name where a sorted list box puts it; returns its index.
int InsertSorted(std::vector<GraphicEntry>& list, GraphicEntry entry);

}  // namespace graphicsbrowser
