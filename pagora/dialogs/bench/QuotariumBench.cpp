// How long the Quotarium takes with 15 quotation libraries of 5,000 records
// each (and of 2,500, to see it grow), 5 % of the titles repeated: loading
// them (converted from Windows 1252), listing every record of All Libraries
// (each list text once, sorted) and a three-word AND search.

#include "pagora/dialogs/QuotationLibrary.h"
#include "platform/keyword/KeywordSearch.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

using namespace quotarium;

namespace {

// The generator below takes its indexes modulo 22, the number of words here; a change to the list
// has to change that too.
const char* const kWords[] = {"life",  "love",   "time",  "friend", "work",  "hope",   "peace", "home",
                              "heart", "wisdom", "truth", "family", "laugh", "dream",  "light", "road",
                              "music", "garden", "faith", "joy",    "river", "morning"};

// The files' bytes of 15 libraries of `records` records.
const std::vector<std::string>& Files(int records)
{
    // Built once for each record count and kept for the run, so the benchmarks share the same
    // input. The returned reference stays good because a std::map doesn't move its elements when
    // others are added.
    static std::map<int, std::vector<std::string>> made;
    std::vector<std::string>& files = made[records];
    if (!files.empty()) return files;
    for (int l = 0; l < 15; ++l) {
        // The first line names the library; its number keeps the 15 names distinct.
        std::string file = "Quotes and Verses, Library " + std::to_string(l) + "\r\n";
        for (int r = 0; r < records; ++r) {
            // Runs on across the libraries: with 2500 records each, record 5 of library 2 is 5005.
            const int n = l * records + r;
            // Every twentieth title repeats the one before it.
            const int title = r % 20 == 19 ? n - 1 : n;
            // Records 0, 3, 6 and so on get a bare percent sign, which makes them untitled.
            file += r % 3 == 0 ? "%\r\n" : "%Quotation " + std::to_string(title) + "\r\n";
            // Three words from spread places in the list: n = 1 takes indexes 5, 12 and 19, "hope
            // laugh joy".
            for (int w = 0; w < 3; ++w) file += std::string(w ? " " : "") + kWords[(n * 5 + w * 7) % 22];
            file += "\r\n";
            for (int line = 0; line < 2; ++line) {
                // The byte E9 is an accented e in Windows 1252, so each of these lines gives the
                // loader something to convert.
                file += "The caf\xe9 of";
                // Eight neighbouring words, wrapping at the end of the list. The first line of
                // record 0 runs from "life" to "home" and so holds all three words of the AND
                // search.
                for (int w = 0; w < 8; ++w) file += std::string(" ") + kWords[(n * 3 + line * 11 + w) % 22];
                file += ", " + std::to_string(n) + ".\r\n";
            }
        }
        files.push_back(file);
    }
    return files;
}

void BM_QuotariumLoad(benchmark::State& state)
{
    const std::vector<std::string>& files = Files(int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh object for each pass: adding a name that is already loaded only returns its
        // slot, so a reused one would have nothing left to load.
        LoadedQuotations loaded;
        for (const std::string& file : files) loaded.Add(file);
        bytes = loaded.text().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = double(bytes) / 1e6;
}

// Shared body of the listing and search benchmarks; a null query lists everything. Making the
// files and loading them happens before the loop and stays out of the measured time.
void Pass(benchmark::State& state, const char* query)
{
    const std::vector<std::string>& files = Files(int(state.range(0)));
    LoadedQuotations loaded;
    for (const std::string& file : files) loaded.Add(file);
    std::size_t listed = 0;
    for (auto _ : state) {
        VerseCollector verses;
        if (query) {
            // Built inside the loop, so preparing the query counts towards the search time. The
            // handle is valid only while this object lives, so the collecting stays in the same
            // block.
            ScopedSearchNetwork network(query);
            CollectVerses(loaded, -1, network.handle(), verses);
        } else {
            CollectVerses(loaded, -1, 0, verses);
        }
        // Sorting belongs to the measured work, as the list is shown in order.
        const std::vector<VerseCollector::Entry> sorted = verses.Sorted();
        listed = sorted.size();
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["listed"] = double(listed);
    state.counters["records"] = double(15 * state.range(0));
}

void BM_QuotariumListAll(benchmark::State& state)
{
    Pass(state, nullptr);
}

void BM_QuotariumAndSearch(benchmark::State& state)
{
    Pass(state, "life AND love AND time");
}

// Two sizes, one double the other, show how the time grows with the number of records.
BENCHMARK(BM_QuotariumLoad)->ArgName("records")->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotariumListAll)->ArgName("records")->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotariumAndSearch)->ArgName("records")->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
