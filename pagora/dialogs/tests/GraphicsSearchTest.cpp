// The browser's keyword search over one library, with and without its index
// file: each graphic found once, records of one id counted once, the search
// stopped after the current item, and every search handle freed.

#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/dialogs/GraphicsSearch.h"
#include "platform/keyword/KeywordSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace graphicsbrowser;

namespace {

// Runs SearchLibrary over a small library held in memory and compares the graphics' names in the
// order they are reported. Library builds the contents, the artlib writers turn them into bytes,
// Files serves those bytes by path through the reader given to the search, and Search collects
// what the callback receives. A run without the index is made by leaving its path out of the map.
// The live counts are read after Search has returned, when its scoped network is gone.
constexpr const char* kPath = "C:\\PROGRAM\\LIBS\\CLIPS.VYM";

struct Files {
    std::map<std::string, artlib::Bytes> bytes;
    // The returned function keeps a pointer to this object, so the Files must outlive it. A path
    // not in the map makes it return false and leaves out untouched.
    FileReader Reader()
    {
        return [this](const std::string& path, std::vector<std::uint8_t>& out, std::size_t) {
            const auto found = bytes.find(path);
            if (found == bytes.end()) return false;
            out = found->second;
            return true;
        };
    }
};

artlib::Library Library()
{
    artlib::RandomOptions options;
    options.graphics = 4;
    options.recordsPerGraphic = 2;
    options.keywords = false;
    artlib::Library library = artlib::RandomLibrary(7, options);
    const char* names[] = {"Apple Tree", "Red Car", "Blue Car", "Tree House"};
    for (std::size_t i = 0; i < 4; ++i) {
        library.graphics[i].name = names[i];
        library.graphics[i].keywordId = std::uint32_t(10 + i);
    }
    // This replaces id 12, for which there is no keyword record, so a match on "vehicle" in a
    // record of id 11 finds both cars.
    library.graphics[2].keywordId = 11;  // Red Car and Blue Car share their keywords
    library.keywords = {{10, "fruit tree garden"}, {11, "car vehicle red"}, {13, "tree home"}, {11, "car again"}};
    return library;
}

std::vector<std::string> Search(Files& files, const std::string& query, int stopAfter = -1)
{
    std::vector<std::string> added;
    GraphicsFound found;
    // Counts the calls that ask whether to go on. With stopAfter 0 the first call compares 1 <= 0
    // and ends the search; with 1 the first call passes and the second, 2 <= 1, ends it. A
    // negative stopAfter is answered before counting, so the search runs to its end.
    int items = 0;
    ScopedSearchNetwork network(query);
    SearchLibrary(
        kPath,
        network.handle(),
        found,
        [&](const std::string& name) { added.push_back(name); },
        [&] { return stopAfter < 0 || ++items <= stopAfter; },
        files.Reader());
    return added;
}

TEST(GraphicsSearch, FindsEachGraphicOnceWithAndWithoutItsIndexFile)
{
    struct Case {
        const char* query;
        std::vector<std::string> withIndex, withoutIndex;
    } cases[] = {
        // name and keywords both match: once
        {"tree", {"Apple Tree", "Tree House"}, {"Apple Tree", "Tree House"}},
        // by name and again through a keyword record; two records of id 11
        {"car", {"Red Car", "Blue Car"}, {"Red Car", "Blue Car"}},
        {"vehicle OR garden", {"Apple Tree", "Red Car", "Blue Car"}, {"Apple Tree", "Red Car", "Blue Car"}},
        {"red AND vehicle", {"Red Car", "Blue Car"}, {"Red Car", "Blue Car"}},
        {"boat", {}, {}},
    };
    // "red AND vehicle" finds Blue Car too: its name lacks "red", but both words stand in the
    // shared record of id 11.
    for (const auto& c : cases) {
        Files withIndex, withoutIndex;
        const artlib::Library library = Library();
        withIndex.bytes[kPath] = artlib::WriteLibrary(library);
        withIndex.bytes[IndexFilePath(kPath)] = artlib::WriteIndex(library);
        withoutIndex.bytes[kPath] = artlib::WriteLibrary(library);
        EXPECT_EQ(Search(withIndex, c.query), c.withIndex) << c.query;
        EXPECT_EQ(Search(withoutIndex, c.query), c.withoutIndex) << c.query;
    }
    EXPECT_EQ(LiveSearchNetworks(), 0u);
    EXPECT_EQ(LiveSearchFields(), 0u);
}

TEST(GraphicsSearch, NamesFoundAreKeptWithoutRegardToCase)
{
    GraphicsFound found;
    EXPECT_TRUE(found.Add("Red Car"));
    EXPECT_FALSE(found.Add("RED CAR"));
    EXPECT_TRUE(found.Add("Red Cars"));
    EXPECT_EQ(found.size(), 2u);
}

TEST(GraphicsSearch, StopsAfterTheCurrentItem)
{
    Files files;
    files.bytes[kPath] = artlib::WriteLibrary(Library());
    // every graphic matches by name; goOn says stop after the first or the second
    for (int withIndex = 0; withIndex < 2; ++withIndex) {
        // The index joins the map on the second pass, so both ways of searching must stop at the
        // same graphic.
        if (withIndex) files.bytes[IndexFilePath(kPath)] = artlib::WriteIndex(Library());
        EXPECT_EQ(Search(files, "tree OR car", 0), (std::vector<std::string>{"Apple Tree"}));
        EXPECT_EQ(Search(files, "tree OR car", 1), (std::vector<std::string>{"Apple Tree", "Red Car"}));
    }
    EXPECT_EQ(LiveSearchFields(), 0u);
}

TEST(GraphicsSearch, AnUnreadableOrDamagedLibraryFindsNothing)
{
    // With an empty map the reader itself fails; further down the read succeeds but yields three
    // bytes that are no library.
    Files files;
    EXPECT_TRUE(Search(files, "tree").empty());
    files.bytes[kPath] = {'n', 'o', 't'};
    EXPECT_TRUE(Search(files, "tree").empty());
}

}  // namespace
