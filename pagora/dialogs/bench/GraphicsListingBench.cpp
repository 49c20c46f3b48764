// How long the Graphics Browser takes to list "All Libraries" under "Any
// Graphic Shape" over 40 generated libraries of 400 graphics with 2,000
// keyword records each (about 130 MB in the program's LIBS folder): to the
// first name and to the end, without and with index files beside the
// libraries, and, for scale, reading the same files once.

#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/dialogs/GraphicsLibraries.h"
#include "platform/base/Paths.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace graphicsbrowser;

namespace {

constexpr int kLibraries = 40, kGraphics = 400, kKeywordRecords = 2000;

// The scratch program folder with its libraries, made once for the run.
struct Shelf {
    ScratchDir dir;
    std::size_t bytes = 0;
    explicit Shelf(bool index)
    {
        dir.UseAsRunFolder();
        SetRegistryFiles(dir.File("user.reg"), dir.File("machine.reg"));
        for (int i = 0; i < kLibraries; ++i) {
            artlib::RandomOptions options;
            options.graphics = kGraphics;
            options.recordsPerGraphic = 12;
            options.minBlockSize = 3072;
            options.keywords = false;
            artlib::Library library = artlib::RandomLibrary(std::uint32_t(1000 + i), options);
            const char* letters[] = {"VYM", "XOD", "QIW"};
            library.typeLetters = letters[i % 3];
            library.displayName = "Library " + std::to_string(100 + i);
            for (int k = 0; k < kKeywordRecords; ++k) {
                const std::uint32_t id = library.graphics[std::size_t(k % kGraphics)].keywordId;
                library.keywords.push_back({id, std::string(700 + k % 300, char('a' + k % 26))});
            }
            const std::string name = "LIBS/LIB" + std::to_string(i) + "." + library.typeLetters;
            const artlib::Bytes file = artlib::WriteLibrary(library);
            bytes += file.size();
            dir.Write(name, std::string(file.begin(), file.end()));
            if (index) {
                const artlib::Bytes idx = artlib::WriteIndex(library);
                dir.Write(artlib::IndexFileName(name), std::string(idx.begin(), idx.end()));
            }
        }
    }
    ~Shelf() { SetRegistryFiles("", ""); }
};

std::unique_ptr<Shelf> shelves[2];

Shelf& ShelfOf(bool index)
{
    if (!shelves[index]) {
        shelves[!index].reset();  // one shelf on the disk at a time
        shelves[index] = std::make_unique<Shelf>(index);
    }
    return *shelves[index];
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The listing as the dialog runs it: find the libraries, fill the library
// list, then every library's names sorted into the graphic list.
void BM_ListAllLibraries(benchmark::State& state)
{
    const bool index = state.range(0) != 0;
    Shelf& shelf = ShelfOf(index);
    double first = 0, end = 0;
    std::size_t names = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        LibrarySources sources;
        sources.programFolder = "C:\\PROGRAM\\";
        std::vector<std::string> libraries = FindLibraries(sources);
        LibraryListRequest request{.shape = kShapeAny, .allWasSelected = true, .productName = "The Quirell Nesbrik"};
        LibraryList list = FillLibraryList(libraries, request);
        list.selection = 0;  // "All Libraries"
        std::vector<GraphicEntry> graphics;
        bool seen = false;
        for (std::size_t i = 0; i < libraries.size(); ++i) {
            if (!LibraryMatchesSelection(libraries[i], list, kShapeAny)) continue;
            for (const std::string& name : LibraryGraphicNames(libraries[i])) {
                InsertSorted(graphics, {name, int(i)});
                if (!seen) {
                    seen = true;
                    first = Ms(Clock::now() - start);
                }
            }
        }
        end = Ms(Clock::now() - start);
        names = graphics.size();
        benchmark::DoNotOptimize(graphics.data());
    }
    state.counters["first_name_ms"] = first;
    state.counters["end_ms"] = end;
    state.counters["names"] = double(names);
    state.counters["MB"] = double(shelf.bytes) / 1e6;
}
BENCHMARK(BM_ListAllLibraries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading every library once, whole, in the same run: the floor a listing
// that opens the libraries stands on.
void BM_ReadTheLibrariesOnce(benchmark::State& state)
{
    Shelf& shelf = ShelfOf(false);
    std::size_t read = 0;
    for (auto _ : state) {
        read = 0;
        for (int i = 0; i < kLibraries; ++i) {
            const char* letters[] = {"VYM", "XOD", "QIW"};
            std::vector<std::uint8_t> bytes;
            ReadLibraryFile("C:\\PROGRAM\\LIBS\\LIB" + std::to_string(i) + "." + letters[i % 3], bytes, 0);
            read += bytes.size();
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["MB"] = double(read) / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(double(read) / 1e6, benchmark::Counter::kIsRate);
    (void)shelf;
}
BENCHMARK(BM_ReadTheLibrariesOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The scratch folders go before the program ends (not in the static
// destructors, after the path settings they restore).
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& shelf : shelves) shelf.reset();
    return 0;
}
