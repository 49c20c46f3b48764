// How long the Graphics Browser's keyword search takes over one library of
// 20,000 graphics with 20,000 keyword records (and of half that, to see it
// grow), for a two-word OR query: without its index file (names, then
// keyword records and the directory by id) and with it (name, else
// keywords), beside a plain case-folded substring scan of the same texts in
// the same run.

#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/dialogs/GraphicsSearch.h"
#include "platform/keyword/KeywordSearch.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace graphicsbrowser;

namespace {

constexpr const char* kPath = "C:\\PROGRAM\\LIBS\\BIG.VYM";
constexpr const char* kQuery = "garden OR vehicle";
const char* const kWords[] = {"tree", "house", "garden", "river",  "sun",  "moon", "vehicle",
                              "road", "bird",  "cloud",  "flower", "city", "boat", "sea",
                              "star", "field", "horse",  "school", "book", "light"};

// A library of `graphics` graphics, each with one keyword record of a few
// words, and its index file, kept in memory.
struct Shelf {
    std::map<std::string, artlib::Bytes> files;
    std::vector<std::string> texts;  // every name and keyword text, for the plain scan
    explicit Shelf(int graphics)
    {
        artlib::RandomOptions options;
        options.graphics = graphics;
        options.recordsPerGraphic = 2;
        options.pointsPerRecord = 3;
        options.packSome = false;
        options.keywords = false;
        artlib::Library library = artlib::RandomLibrary(77, options);
        library.displayName = "Big Clips";
        for (int i = 0; i < graphics; ++i) {
            artlib::Graphic& graphic = library.graphics[std::size_t(i)];
            graphic.name = std::string(kWords[i % 20]) + " " + std::to_string(i);
            graphic.keywordId = std::uint32_t(i + 1);
            std::string text;
            for (int w = 0; w < 4; ++w) text += std::string(w ? " " : "") + kWords[(i * 7 + w * 3 + i / 20) % 20];
            library.keywords.push_back({graphic.keywordId, text});
            texts.push_back(graphic.name);
            texts.push_back(text);
        }
        files[kPath] = artlib::WriteLibrary(library);
        files[IndexFilePath(kPath)] = artlib::WriteIndex(library);
    }
    FileReader Reader(bool index)
    {
        return [this, index](const std::string& path, std::vector<std::uint8_t>& out, std::size_t) {
            if (!index && path != kPath) return false;
            const auto found = files.find(path);
            if (found == files.end()) return false;
            out = found->second;
            return true;
        };
    }
};

Shelf& ShelfOf(int graphics)
{
    static std::map<int, std::unique_ptr<Shelf>> shelves;
    auto& shelf = shelves[graphics];
    if (!shelf) shelf = std::make_unique<Shelf>(graphics);
    return *shelf;
}

// The browser's search of one library, as the dialog runs it.
void BM_GraphicsKeywordSearch(benchmark::State& state)
{
    Shelf& shelf = ShelfOf(int(state.range(0)));
    const FileReader reader = shelf.Reader(state.range(1) != 0);
    std::size_t found = 0;
    for (auto _ : state) {
        ScopedSearchNetwork network(kQuery);
        GraphicsFound graphics;
        SearchLibrary(
            kPath, network.handle(), graphics, [](const std::string&) {}, [] { return true; }, reader);
        found = graphics.size();
    }
    state.counters["found"] = double(found);
    state.counters["graphics"] = double(state.range(0));
}
BENCHMARK(BM_GraphicsKeywordSearch)
    ->ArgNames({"graphics", "index"})
    ->Args({10000, 0})
    ->Args({20000, 0})
    ->Args({10000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

// For scale: the same texts scanned for either word, case-folded, as
// substrings (no words, no operators, no file reading).
void BM_PlainSubstringScan(benchmark::State& state)
{
    Shelf& shelf = ShelfOf(int(state.range(0)));
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const std::string& text : shelf.texts) {
            std::string folded = text;
            for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (folded.find("garden") != std::string::npos || folded.find("vehicle") != std::string::npos) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_PlainSubstringScan)->ArgName("graphics")->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
