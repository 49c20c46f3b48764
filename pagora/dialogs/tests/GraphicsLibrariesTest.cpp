// The Graphics Browser's libraries over generated files in a scratch program
// folder: discovery (LIBS, "Library Path", extra libraries, a CD-ROM drive),
// the library list's rules, the graphic names from index files and
// libraries, and damaged index files and keyword records.

#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/dialogs/GraphicsLibraries.h"
#include "pagora/dialogs/tests/LockHolder.h"
#include "platform/base/Paths.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace graphicsbrowser;

namespace {

// Tests how graphic libraries are found, listed and read, using generated files and damaged copies
// of them. MakeLibrary builds a library from a seed, AsText turns its bytes into the string the
// scratch folder writes, and Put stores it below the run folder. The code under test then reaches
// it by DOS path: the run folder is C:\PROGRAM, and drives/d and drives/e below it are D: and E:.
// The fixture's tests share the registry setting that SetUp points at scratch files, so it must
// run before anything touches "Library Path". The index, keyword, preview and shape tests need no
// fixture, as they work on bytes, sizes and names in memory.
std::string AsText(const artlib::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The seed fixes the random content, and the letters and display name are then overwritten because
// the tests depend on them. Callers pass letters that agree with the file's extension, from which
// the shape is told.
artlib::Library MakeLibrary(std::uint32_t seed, const std::string& letters, const std::string& name, int graphics)
{
    artlib::RandomOptions options;
    options.graphics = graphics;
    options.recordsPerGraphic = 3;
    artlib::Library library = artlib::RandomLibrary(seed, options);
    library.typeLetters = letters;
    library.displayName = name;
    return library;
}

// Gives a test its own run folder and its own user and machine registry files, so a "Library Path"
// written by one test is not seen by the next.
class GraphicsLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_.UseAsRunFolder();
        SetRegistryFiles(dir_.File("user.reg"), dir_.File("machine.reg"));
        // The settings are read, changed in one field and put back, so the other paths keep their
        // values.
        PathSettings settings = GetPathSettings();
        settings.cdromDrives = "E";
        SetPathSettings(settings);
    }
    // Runs before dir_ is destroyed, so by then the registry no longer uses files in this test's
    // folder.
    void TearDown() override { SetRegistryFiles("", ""); }

    // Writes a library (and its index when asked) at a path below the run
    // folder ("LIBS/CLIPS.VYM").
    void Put(const std::string& relative, const artlib::Library& library, bool index = false)
    {
        // The index is written from the same library and under a name derived from the same path,
        // so the two agree until a test overwrites one of them.
        dir_.Write(relative, AsText(artlib::WriteLibrary(library)));
        if (index) dir_.Write(artlib::IndexFileName(relative), AsText(artlib::WriteIndex(library)));
    }
    std::string UserLibraryPath()
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tamsel Software\\The Quirell Family", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return "<none>";
        char buffer[1024] = {};
        DWORD size = sizeof buffer, type = 0;
        RegQueryValueEx(key, "Library Path", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
        RegCloseKey(key);
        return buffer;
    }

    ScratchDir dir_;
};

TEST_F(GraphicsLibrariesTest, FindsLibrariesOnceInLibsLibraryPathExtrasAndCdDrives)
{
    Put("LIBS/CLIPS.VYM", MakeLibrary(1, "VYM", "Nesbrik Graphics Clips", 3));
    Put("LIBS/BORDERS.xod", MakeLibrary(2, "XOD", "Borders", 3));
    // Lies in a searched folder but has no library extension, so it must not turn up.
    dir_.Write("LIBS/README.TXT", "not a library");
    Put("more/PEOPLE.QIW", MakeLibrary(3, "QIW", "People", 2));
    Put("drives/d/art/ANIMALS.VYM", MakeLibrary(4, "VYM", "Animals", 2));
    Put("drives/e/LIBS/CD.VYM", MakeLibrary(5, "VYM", "Compact Disc", 2));
    // The machine's value names a folder twice in two spellings; the user has none.
    ASSERT_TRUE(WriteRegistryFileValue(dir_.File("machine.reg"),
                                       "SOFTWARE\\Tamsel Software\\The Quirell Family",
                                       "Library Path",
                                       "C:\\PROGRAM\\more;c:\\program\\MORE\\;D:\\art"));

    LibrarySources sources;
    sources.programFolder = "C:\\PROGRAM\\";
    // The first extra is CLIPS.VYM in another case and must not be listed twice. ELSEWHERE.VYM is
    // listed although no such file is written, so extras are not checked for existence.
    // D:\never.vym, which follows the empty entry, is not listed.
    sources.extraLibraries = {"C:\\PROGRAM\\LIBS\\clips.vym", "D:\\art\\ELSEWHERE.VYM", "", "D:\\never.vym"};
    sources.cdDrives = "E";
    const std::vector<std::string> found = FindLibraries(sources);
    // The list runs through LIBS, the "Library Path" folders, the extras and the CD drive.
    // CLIPS.VYM keeps the spelling found in the folder, and PEOPLE.QIW stands once although its
    // folder is named twice.
    const std::vector<std::string> expected = {"C:\\PROGRAM\\LIBS\\BORDERS.xod",
                                               "C:\\PROGRAM\\LIBS\\CLIPS.VYM",
                                               "C:\\PROGRAM\\more\\PEOPLE.QIW",
                                               "D:\\art\\ANIMALS.VYM",
                                               "D:\\art\\ELSEWHERE.VYM",
                                               "E:\\LIBS\\CD.VYM"};
    EXPECT_EQ(found, expected);
    // The LIBS folder went in front of the value once, in the user's store.
    EXPECT_EQ(UserLibraryPath(), "C:\\PROGRAM\\LIBS;C:\\PROGRAM\\more;c:\\program\\MORE\\;D:\\art");
    // The second search finds LIBS in the user's value and adds nothing. The machine's text was
    // taken over as it stood, so the repeated folder is still in it; repeats are dropped from the
    // result, not from the stored value.
    FindLibraries(sources);
    EXPECT_EQ(UserLibraryPath(), "C:\\PROGRAM\\LIBS;C:\\PROGRAM\\more;c:\\program\\MORE\\;D:\\art");
}

TEST_F(GraphicsLibrariesTest, LibraryPathIsWrittenForTheUserOnly)
{
    struct Case {
        const char* machine;
        const char* user;
        const char* written;
    };
    // LIBS goes in front of whichever value exists, and a value found only in the machine's store
    // is carried into the user's. In the last case LIBS is already there, in second place and in
    // lower case, and the value stays as it is.
    const Case cases[] = {
        {nullptr, nullptr, "C:\\PROGRAM\\LIBS"},
        {nullptr, "X:\\clips", "C:\\PROGRAM\\LIBS;X:\\clips"},
        {"X:\\clips", nullptr, "C:\\PROGRAM\\LIBS;X:\\clips"},
        {nullptr, "x:\\a;c:\\program\\libs", "x:\\a;c:\\program\\libs"},  // already there (any case)
    };
    for (const Case& c : cases) {
        // Fresh stores for each case, or the value written by one case would be the starting value
        // of the next.
        ScratchDir stores;
        SetRegistryFiles(stores.File("user.reg"), stores.File("machine.reg"));
        const std::string key = "SOFTWARE\\Tamsel Software\\The Quirell Family";
        if (c.machine) WriteRegistryFileValue(stores.File("machine.reg"), key, "Library Path", c.machine);
        if (c.user) WriteRegistryFileValue(stores.File("user.reg"), key, "Library Path", c.user);
        // A store that does not exist counts as empty text, so the comparison below also notices a
        // machine store newly created with something in it.
        const std::string machineBefore = stores.Exists("machine.reg") ? stores.Read("machine.reg") : "";
        UpdateLibraryPath("C:\\PROGRAM\\LIBS");
        EXPECT_EQ(UserLibraryPath(), c.written) << (c.user ? c.user : "-");
        EXPECT_EQ(stores.Exists("machine.reg") ? stores.Read("machine.reg") : "", machineBefore);
    }
}

TEST_F(GraphicsLibrariesTest, TheLibraryListFollowsTheShapeAndDisplayNames)
{
    Put("LIBS/A.VYM", MakeLibrary(1, "VYM", "Nesbrik Graphics Clips", 2));
    Put("LIBS/B.VYM", MakeLibrary(2, "VYM", "Animals", 2));
    Put("LIBS/C.VYM", MakeLibrary(3, "VYM", "Animals", 2));  // the same name again: dropped
    Put("LIBS/D.XOD", MakeLibrary(4, "XOD", "Borders", 2));
    Put("LIBS/E.qiw", MakeLibrary(5, "QIW", "Nesbrik Graphics Tall", 2));
    dir_.Write("LIBS/F.VYM", "short");  // no header: dropped
    const std::vector<std::string> all = {"C:\\PROGRAM\\LIBS\\A.VYM",
                                          "C:\\PROGRAM\\LIBS\\B.VYM",
                                          "C:\\PROGRAM\\LIBS\\C.VYM",
                                          "C:\\PROGRAM\\LIBS\\D.XOD",
                                          "C:\\PROGRAM\\LIBS\\E.qiw",
                                          "C:\\PROGRAM\\LIBS\\F.VYM"};

    // FillLibraryList removes entries from the vector it is given, so each round starts from a
    // copy of the full list.
    std::vector<std::string> libraries = all;
    LibraryListRequest request{.shape = kShapeAny, .productName = "The Quirell Nesbrik"};
    LibraryList list = FillLibraryList(libraries, request);
    // Display names are sorted between the fixed entries: "All Libraries" first, the program's own
    // group next, "Other Libraries..." last.
    EXPECT_EQ(list.entries,
              (std::vector<std::string>{"All Libraries",
                                        "Nesbrik Graphics",
                                        "Animals",
                                        "Borders",
                                        "Nesbrik Graphics Clips",
                                        "Nesbrik Graphics Tall",
                                        "Other Libraries..."}));
    EXPECT_EQ(list.selection, 1);
    // The paths shrink along with the names: C.VYM goes as the second "Animals" and F.VYM for want
    // of a header.
    EXPECT_EQ(libraries, (std::vector<std::string>{all[0], all[1], all[3], all[4]}));
    // Under "Nesbrik Graphics" the program's own libraries of every shape.
    EXPECT_TRUE(LibraryMatchesSelection(all[0], list, kShapeAny));
    // A column library matches as well, because the group goes by the display name's beginning and
    // the shape asked for is any.
    EXPECT_TRUE(LibraryMatchesSelection(all[4], list, kShapeAny));
    EXPECT_FALSE(LibraryMatchesSelection(all[1], list, kShapeAny));

    // Square graphics: no "Nesbrik Graphics"; the product's first five
    // letters pick no library, so the second name is chosen.
    libraries = all;
    // Asking for squares leaves the .VYM files, so "Borders" and "Nesbrik Graphics Tall" disappear
    // from the names.
    request = {.shape = kShapeSquare, .productName = "The Quirell Nesbrik"};
    list = FillLibraryList(libraries, request);
    EXPECT_EQ(list.entries,
              (std::vector<std::string>{"All Libraries", "Animals", "Nesbrik Graphics Clips", "Other Libraries..."}));
    // The first five letters, "The Q", begin neither name, so entry 2 is taken, the second name
    // after "All Libraries".
    EXPECT_EQ(list.selection, 2);
    EXPECT_TRUE(LibraryMatchesSelection(all[0], list, kShapeSquare));
    EXPECT_FALSE(LibraryMatchesSelection(all[1], list, kShapeSquare));
    EXPECT_FALSE(LibraryMatchesSelection(all[3], list, kShapeSquare));  // not the shape

    // The product's name picks its library; "All Libraries" stays chosen.
    libraries = all;
    request = {.shape = kShapeSquare, .productName = "Anima"};
    // "Anima" begins "Animals", which is entry 1; without that match the choice would have been
    // entry 2 again.
    EXPECT_EQ(FillLibraryList(libraries, request).selection, 1);
    libraries = all;
    request = {.shape = kShapeSquare, .allWasSelected = true, .productName = "Anima"};
    list = FillLibraryList(libraries, request);
    // The earlier choice of "All Libraries" outranks the product's name, which alone would give
    // entry 1 as above.
    EXPECT_EQ(list.selection, 0);
    EXPECT_TRUE(LibraryMatchesSelection(all[1], list, kShapeSquare));

    // A preset library not found is added and chosen.
    Put("elsewhere/Z.VYM", MakeLibrary(9, "VYM", "Zebras", 2));
    libraries = all;
    request = {.shape = kShapeSquare, .presetLibrary = "C:\\PROGRAM\\elsewhere\\Z.VYM", .productName = "x"};
    list = FillLibraryList(libraries, request);
    // Looked up through the selection, since sorting decides where the new name lands.
    EXPECT_EQ(list.entries[std::size_t(list.selection)], "Zebras");
    EXPECT_EQ(libraries.back(), "C:\\PROGRAM\\elsewhere\\Z.VYM");
    // The call uses up the preset and clears it in the caller's request, so the same request does
    // not force the choice again.
    EXPECT_TRUE(request.presetLibrary.empty());

    // No library at all still gives a list with a selection.
    libraries.clear();
    request = {.shape = kShapeRow};
    list = FillLibraryList(libraries, request);
    EXPECT_EQ(list.entries, (std::vector<std::string>{"All Libraries", "Other Libraries..."}));
    // With no names there is no entry 2 to fall back on, as the list has just two entries, so the
    // selection must drop to 0.
    EXPECT_EQ(list.selection, 0);
}

TEST_F(GraphicsLibrariesTest, GraphicNamesComeFromTheIndexFileWhenItIsSound)
{
    artlib::Library library = MakeLibrary(7, "VYM", "Clips", 4);
    Put("LIBS/CLIPS.VYM", library);
    const std::string path = "C:\\PROGRAM\\LIBS\\CLIPS.VYM";
    std::vector<std::string> names;
    for (const artlib::Graphic& graphic : library.graphics) names.push_back(graphic.name);
    // Put was called without an index, so the names can come only from the library.
    EXPECT_EQ(LibraryGraphicNames(path), names);  // from the library itself

    // An index that names other graphics is what is listed.
    artlib::Library listed = library;
    // Two graphics instead of four, and a changed first name, make it plain which of the two files
    // was read.
    listed.graphics.resize(2);
    listed.graphics[0].name = "From The Index";
    dir_.Write("LIBS/CLIPS.IYM", AsText(artlib::WriteIndex(listed)));
    EXPECT_EQ(LibraryGraphicNames(path), (std::vector<std::string>{"From The Index", library.graphics[1].name}));

    // A damaged index is not used.
    artlib::Bytes damaged = artlib::WriteIndex(listed);
    damaged.pop_back();  // the last keyword text loses its end
    dir_.Write("LIBS/CLIPS.IYM", AsText(damaged));
    // The whole index is given up for one bad string, and all four names come from the library
    // again.
    EXPECT_EQ(LibraryGraphicNames(path), names);

    std::vector<GraphicEntry> list;
    std::vector<int> at;
    // Case is ignored and an equal name goes behind those already there: "b" lands at 0, "C" at 1,
    // "a" at 0, and "B" at 2, after "b". The value returned is the place of insertion at that
    // moment, which later insertions may shift.
    for (const char* name : {"b", "C", "a", "B"}) at.push_back(InsertSorted(list, {name, 0}));
    EXPECT_EQ(at, (std::vector<int>{0, 1, 0, 2}));
    std::vector<std::string> order;
    for (const GraphicEntry& entry : list) order.push_back(entry.name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "B", "C"}));
}

TEST(GraphicsLibraryIndex, CountsOffsetsAndStringsMustLieInsideTheFile)
{
    artlib::Library library = MakeLibrary(3, "VYM", "Clips", 3);
    // Tied to the first graphic by its keyword id, so the text must come back at index 0 of the
    // keywords.
    library.keywords = {{library.graphics[0].keywordId, "red apple"}};
    const artlib::Bytes good = artlib::WriteIndex(library);
    LibraryIndex index;
    ASSERT_TRUE(ParseLibraryIndex(good, index));
    ASSERT_EQ(index.names.size(), 3u);
    EXPECT_EQ(index.names[0], library.graphics[0].name);
    EXPECT_EQ(index.keywords[0], "red apple");

    // Returns a copy of the good index with a little-endian number of the given size written over
    // it, so a case differs from a valid file in one field.
    auto with = [&](std::size_t at, std::uint32_t value, int bytes) {
        artlib::Bytes b = good;
        for (int i = 0; i < bytes; ++i) b[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
        return b;
    };
    // The offsets start after 56 bytes and 17 for each of the three graphics, at 107. Three name
    // offsets of four bytes come first, so the third keyword offset is at 107 + 12 + 8 = 127.
    const std::size_t table = 56 + 17 * 3;
    // The cases sit on the edges: nine bytes cut the two-byte count at 8 in half, an offset equal
    // to the file size is the first one outside, and 0xFFFFFFF0 would wrap round in 32 bits if 16
    // were added to it.
    const struct {
        const char* what;
        artlib::Bytes bytes;
    } bad[] = {
        {"too short for a count", artlib::Bytes(good.begin(), good.begin() + 9)},
        {"a count past the file", with(8, 60000, 2)},
        {"a name offset past the file", with(table, std::uint32_t(good.size()), 4)},
        {"a keyword offset far past", with(table + 4 * 3 + 8, 0xFFFFFFF0u, 4)},
        {"a string that does not end", artlib::Bytes(good.begin(), good.end() - 1)},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(ParseLibraryIndex(c.bytes, index)) << c.what;
        // The same index object is used throughout and still holds three names from the good parse
        // at first, so a refusal must also clear it.
        EXPECT_TRUE(index.names.empty()) << c.what;
    }
}

TEST(GraphicsLibraryKeywords, RecordsAreBoundedByTheTextLimitAndTheFile)
{
    // A record is a two-byte length, a four-byte id, both little-endian, and then the text without
    // a terminator. The length is passed separately so that it can claim something false.
    auto record = [](artlib::Bytes& b, std::uint16_t length, std::uint32_t id, const std::string& text) {
        b.push_back(std::uint8_t(length));
        b.push_back(std::uint8_t(length >> 8));
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(id >> (8 * i)));
        b.insert(b.end(), text.begin(), text.end());
    };
    // Parsing must start at the offset given; reading from 0 would take this filler for a record.
    artlib::Bytes bytes(10, 0xEE);  // bytes before the section
    record(bytes, 3, 7, "cat");
    // Its 1024 bytes of text must still be stepped over, or record 9 behind it would not be found.
    // The longest text accepted is 1023.
    record(bytes, 1024, 8, std::string(1024, 'x'));  // longer than a keyword may be: skipped
    record(bytes, 1023, 9, std::string(1023, 'y'));
    // Claims 40 bytes where 17 remain, so reading ends here and the records before it are kept.
    record(bytes, 40, 10, "runs past the end");  // claims more than the file holds
    const std::vector<KeywordRecord> records = ParseKeywordRecords(bytes, 10);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 7u);
    EXPECT_EQ(records[0].text, "cat");
    EXPECT_EQ(records[1].id, 9u);
    EXPECT_EQ(records[1].text.size(), 1023u);
    // An offset far beyond the buffer gives an empty list and not a read outside it.
    EXPECT_TRUE(ParseKeywordRecords(bytes, 1u << 31).empty());

    // The generator's keyword section reads back.
    artlib::Library library = MakeLibrary(11, "VYM", "Clips", 2);
    library.keywords = {{5, "sun"}, {6, "moon and stars"}};
    const artlib::Bytes file = artlib::WriteLibrary(library);
    // The library file holds the offset of its keyword section in bytes 76 to 79, lowest byte
    // first.
    const std::uint32_t offset = std::uint32_t(file[76]) | std::uint32_t(file[77]) << 8 |
                                 std::uint32_t(file[78]) << 16 | std::uint32_t(file[79]) << 24;
    const std::vector<KeywordRecord> read = ParseKeywordRecords(file, offset);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].text, "moon and stars");
}

TEST(GraphicsLibraryPreview, TheBoxFollowsTheLibrarysShapeCentredInTheFrame)
{
    // Boxes are left, top, width, height, and centring drops the half pixel: (150 - 25) / 2 = 62.
    // In the last case 5 / 6 - 1 = -1 high and 6 * -1 = -6 wide, so a caller must expect negative
    // sizes.
    const struct {
        int width, height, kind;
        PreviewBox box;
    } cases[] = {
        {150, 150, kShapeSquare, {0, 0, 150, 150}},
        {160, 150, kShapeSquare, {5, 0, 150, 150}},
        {150, 150, kShapeRow, {3, 63, 144, 24}},     // 150 / 6 - 1 = 24 high, 144 wide
        {150, 150, kShapeColumn, {62, 0, 25, 150}},  // 25 wide, 150 high
        {151, 200, kShapeColumn, {63, 25, 25, 150}},
        {5, 5, kShapeRow, {5, 3, -6, -1}},  // too small a frame for a row: nothing to draw into
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewBoxIn(c.width, c.height, c.kind), c.box) << c.width << "x" << c.height << " " << c.kind;
}

TEST(GraphicsLibraryKinds, ExtensionsInAnyCaseAndIndexNames)
{
    EXPECT_EQ(ShapeOfLibrary("a.VYM"), kShapeSquare);
    EXPECT_EQ(ShapeOfLibrary("C:\\x\\a.xod"), kShapeRow);
    EXPECT_EQ(ShapeOfLibrary("a.QiW"), kShapeColumn);
    // The extension has to match as a whole, and a bare "VYM" without a dot is a name and not an
    // extension; both give -1.
    EXPECT_EQ(ShapeOfLibrary("a.VYMX"), -1);
    EXPECT_EQ(ShapeOfLibrary("VYM"), -1);
    EXPECT_TRUE(FitsShape("a.qiw", kShapeAny));
    EXPECT_FALSE(FitsShape("a.qiw", kShapeSquare));
    EXPECT_EQ(IndexFilePath("C:\\LIBS\\CLIPS.VYM"), "C:\\LIBS\\CLIPS.IYM");
    // Only the first letter of the extension is replaced, by a capital I; the others keep their
    // case.
    EXPECT_EQ(IndexFilePath("C:\\LIBS\\clips.xod"), "C:\\LIBS\\clips.Iod");
    EXPECT_TRUE(SamePath("C:\\LIBS\\A.VYM", "c:\\libs\\a.vym"));
}

}  // namespace

namespace {

// A library another process is writing is in use while it holds a write lock
// or an exclusive flock on it; a reader's lock keeps no reader out.
TEST_F(GraphicsLibrariesTest, AFileIsInUseWhileAnotherProcessHoldsAWritersLock)
{
    using dialogstest::LockHolder;
    Put("LIBS/CLIPS.VYM", MakeLibrary(1, "VYM", "Clips", 2));
    const std::string path = "C:\\PROGRAM\\LIBS\\CLIPS.VYM";
    EXPECT_FALSE(FileInUse(path));
    // A file that does not exist counts as not in use, so a caller cannot take false as proof that
    // it is there.
    EXPECT_FALSE(FileInUse("C:\\PROGRAM\\LIBS\\MISSING.VYM"));
    const struct {
        LockHolder::Kind kind;
        bool inUse;
    } cases[] = {{LockHolder::kWriteLock, true}, {LockHolder::kExclusiveFlock, true}, {LockHolder::kReadLock, false}};
    for (const auto& c : cases) {
        // The holder works on the host's file, so the DOS path is mapped first.
        LockHolder holder(MapPath(path), c.kind);
        // Without a lock really held, the read-lock case would pass without testing anything.
        ASSERT_TRUE(holder.Locked()) << c.kind;
        EXPECT_EQ(FileInUse(path), c.inUse) << c.kind;
        holder.Release();
        // Asked again after the release, to show that the answer follows the lock and is not
        // remembered.
        EXPECT_FALSE(FileInUse(path)) << c.kind;
    }
}

TEST_F(GraphicsLibrariesTest, AnArtLibraryIsToldFromAFileThatOnlyLooksLikeOne)
{
    Put("LIBS/CLIPS.VYM", MakeLibrary(1, "VYM", "Clips", 2));
    // It has the right extension and some length, so only its content can give it away.
    std::string junk(400, 'x');
    dir_.Write("LIBS/JUNK.VYM", junk);
    // Accepted here with the default reader; the same file is refused below when the reader
    // returns false, so a failed read decides the answer.
    EXPECT_TRUE(IsArtLibrary("C:\\PROGRAM\\LIBS\\CLIPS.VYM"));
    EXPECT_FALSE(IsArtLibrary("C:\\PROGRAM\\LIBS\\JUNK.VYM"));
    EXPECT_FALSE(IsArtLibrary("C:\\PROGRAM\\LIBS\\MISSING.VYM"));
    // A reader that gives up (a file in use, the user cancelled) makes none.
    EXPECT_FALSE(
        IsArtLibrary("C:\\PROGRAM\\LIBS\\CLIPS.VYM", [](const std::string&, auto&, std::size_t) { return false; }));
}

}  // namespace
