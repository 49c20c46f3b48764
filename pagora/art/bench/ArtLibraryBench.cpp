// Opening art libraries and listing their graphics, beside one plain read of
// the same files' bytes in the reader's piece size (1 MB): one library of 20,000 graphics with 8 KB blocks, and
// 40 libraries of 400.

#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes generated art libraries to a temporary folder and times opening and listing them against
// reading the same bytes plainly. Each set of files is written once, at first use, and the plain
// and the listing benchmark for that set share its paths. Since the paths are fetched before the
// timed loops start, generating the files is not part of any result.
std::vector<std::string> WriteLibraries(const std::string& stem, int libraries, int graphics)
{
    static std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "art-bench-XXXXXX").string();
        // The call replaces the six X characters in place with a unique ending, so it needs a
        // writable string.
        std::filesystem::path made = mkdtemp(pattern.data());
        std::atexit([] { std::filesystem::remove_all(folder); });
        return made;
    }();
    std::vector<std::string> paths;
    for (int i = 0; i < libraries; ++i) {
        artlib::RandomOptions options;
        options.graphics = graphics;
        options.minBlockSize = 8192;
        // The seed is the library's number plus one, so the libraries of a set differ from one
        // another.
        artlib::Bytes bytes = artlib::WriteLibrary(artlib::RandomLibrary(std::uint32_t(i + 1), options));
        std::string path = (folder / (stem + std::to_string(i) + ".vym")).string();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is listed.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        paths.push_back(path);
    }
    return paths;
}

const std::vector<std::string>& OneBigLibrary()
{
    static const auto paths = WriteLibraries("big", 1, 20000);
    return paths;
}

const std::vector<std::string>& FortyLibraries()
{
    static const auto paths = WriteLibraries("small", 40, 400);
    return paths;
}

void PlainRead(benchmark::State& state, const std::vector<std::string>& paths)
{
    std::vector<unsigned char> buffer;
    std::int64_t bytes = 0;
    for (auto _ : state)
        for (const std::string& path : paths) {
            CFile file(path.c_str(), CFile::modeRead);
            buffer.resize(1 << 20);  // the reader's own piece size
            // Read returns 0 at the end of the file, which ends the loop.
            while (UINT n = file.Read(buffer.data(), UINT(buffer.size()))) {
                // The sum runs over all iterations, as SetBytesProcessed expects for a rate.
                bytes += n;
                benchmark::DoNotOptimize(buffer.data());
            }
        }
    state.SetBytesProcessed(bytes);
}

// File and library objects are made anew for each path, so nothing parsed earlier carries over
// into the next opening.
void OpenAndList(benchmark::State& state, const std::vector<std::string>& paths)
{
    std::int64_t names = 0;
    for (auto _ : state)
        for (const std::string& path : paths) {
            CFile file(path.c_str(), CFile::modeRead);
            CBArtLibrary library;
            if (!library.Open(&file)) state.SkipWithError("a generated library did not open");
            unsigned short count = 0;
            benchmark::DoNotOptimize(library.GetNames(count));
            names += count;
        }
    // The total is divided by the number of iterations, so the counter should show 20000 for the
    // big library and 40 x 400 = 16000 for the small ones.
    state.counters["graphics"] = benchmark::Counter(double(names), benchmark::Counter::kAvgIterations);
}

void BM_PlainRead_OneLibraryOf20000(benchmark::State& state)
{
    PlainRead(state, OneBigLibrary());
}
// It runs over the same files as the plain read above, so the gap between the two times is the
// cost of parsing and listing.
void BM_OpenAndList_OneLibraryOf20000(benchmark::State& state)
{
    OpenAndList(state, OneBigLibrary());
}
void BM_PlainRead_FortyLibrariesOf400(benchmark::State& state)
{
    PlainRead(state, FortyLibraries());
}
void BM_OpenAndList_FortyLibrariesOf400(benchmark::State& state)
{
    OpenAndList(state, FortyLibraries());
}

}  // namespace

BENCHMARK(BM_PlainRead_OneLibraryOf20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndList_OneLibraryOf20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead_FortyLibrariesOf400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndList_FortyLibrariesOf400)->Unit(benchmark::kMillisecond);
