// Writing and reading a compound file of 50 MB in 1,000 streams, beside `cp`
// of the same file for the disk's own speed. The Args are (megabytes,
// streams), so the rows also show that cost grows with the file's size and
// not with the number of streams.

#include "platform/mfc/Archive.h"
#include "platform/mfc/CompoundFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path BenchDir()
{
    // The lambda runs on the first call only, so the directory is created once and later calls
    // return the same path. The process id in the name keeps concurrent runs apart.
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("mfc-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::unique_ptr<CompoundFile> MakeFile(std::size_t megabytes, std::size_t streams)
{
    auto file = std::make_unique<CompoundFile>();
    // The division drops the remainder: 50 MB is 52428800 bytes, which over 1000 streams gives
    // 52428 each and leaves 800 out. streams must not be zero, and each must come out as at least
    // 1 because data[0] is written below.
    std::size_t each = (megabytes << 20) / streams;
    for (std::size_t i = 0; i < streams; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "BMP_%08zu", i);
        std::string& data = file->Root().CreateStream(name).Data();
        // The fill byte repeats every 256 streams, so streams 0 and 256 hold the same bytes.
        data.assign(each, static_cast<char>(i));
        data[0] = 'x';
    }
    return file;
}

// Both arguments go into the name, as in "save-50-1000.nbk", so each case has its own file. The
// benchmark must be registered with two arguments.
std::string PathFor(const benchmark::State& state, const char* what)
{
    return (BenchDir() /
            (std::string(what) + "-" + std::to_string(state.range(0)) + "-" + std::to_string(state.range(1)) + ".nbk"))
        .string();
}

void BM_CompoundSave(benchmark::State& state)
{
    auto file = MakeFile(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    std::string path = PathFor(state, "save");
    // The file is built before the loop, so only saving is timed; from the second iteration on,
    // Save replaces an existing file.
    for (auto _ : state) file->Save(path);  // temporary file, fsync, rename
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    fs::remove(path);
}

void BM_CompoundLoad(benchmark::State& state)
{
    std::string path = PathFor(state, "load");
    MakeFile(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)))->Save(path);
    // Destroying the loaded file falls inside the loop body and is timed too.
    for (auto _ : state) {
        auto file = CompoundFile::Load(path);
        benchmark::DoNotOptimize(file->Root().GetChildren().size());
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    fs::remove(path);
}

// The same file copied by cp, with and without forcing it to disk.
void CopyWithCp(benchmark::State& state, bool sync)
{
    std::string from = PathFor(state, "cp-from");
    std::string to = PathFor(state, "cp-to");
    MakeFile(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)))->Save(from);
    // With && a failure of either command gives a non-zero status, which ends the run with an
    // error.
    std::string command = "cp '" + from + "' '" + to + "'" + (sync ? " && sync '" + to + "'" : std::string());
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.SetBytesProcessed(state.iterations() * fs::file_size(from));
    fs::remove(from);
    fs::remove(to);
}
void BM_CpFile(benchmark::State& state)
{
    CopyWithCp(state, false);
}
void BM_CpFileAndSync(benchmark::State& state)
{
    CopyWithCp(state, true);
}

// Serialising to memory without the disk: the writer's own cost.
void BM_CompoundToBytes(benchmark::State& state)
{
    auto file = MakeFile(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = file->ToBytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_CompoundFromBytes(benchmark::State& state)
{
    // The CompoundFile is a temporary that dies with this statement; only its bytes stay for the
    // loop.
    std::string bytes =
        MakeFile(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)))->ToBytes();
    for (auto _ : state) {
        auto file = CompoundFile::FromBytes(bytes);
        benchmark::DoNotOptimize(file->Root().GetChildren().size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The archive's cost per value: one million DWORDs and short strings.
void BM_ArchiveValues(benchmark::State& state)
{
    for (auto _ : state) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            for (DWORD i = 0; i < 1000000; ++i) ar << i << CString("name");
            ar.Close();
        }
        // Writing left the position at the end, so loading without this rewind would find no data.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        DWORD d = 0;
        CString s;
        for (int i = 0; i < 1000000; ++i) ar >> d >> s;
        benchmark::DoNotOptimize(d);
    }
    // One million numbers plus one million strings; each pair counts once although it is both
    // written and read.
    state.SetItemsProcessed(state.iterations() * 2000000);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    // Against the first row, the second has a fifth of the data in as many streams, the third the
    // same data in ten times the streams. Real time is used because waiting for the disk or for
    // the cp process is not CPU time of this process.
    b->Args({50, 1000})->Args({10, 1000})->Args({50, 10000})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_CompoundSave)->Apply(Sizes);
BENCHMARK(BM_CompoundLoad)->Apply(Sizes);
BENCHMARK(BM_CpFile)->Apply(Sizes);
BENCHMARK(BM_CpFileAndSync)->Apply(Sizes);
BENCHMARK(BM_CompoundToBytes)->Apply(Sizes);
BENCHMARK(BM_CompoundFromBytes)->Apply(Sizes);
// Takes no Sizes: its value count is fixed and it never reads state.range.
BENCHMARK(BM_ArchiveValues)->Unit(benchmark::kMillisecond);
