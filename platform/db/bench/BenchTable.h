#pragma once
// What the table benchmarks share: the article table of 1,000,000 rows, its
// names, and the measured loops through the layer, whatever the store.

#include "platform/base/Croatian.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_table {

constexpr int Rows = 1000000;
constexpr int Batch = 1000;

inline std::string Word(int i)
{
    static const char* syllables[] = {"ka", "če", "ći", "do", "đu", "ja", "ko", "lj", "mi", "no",
                                      "pa", "ra", "še", "ti", "uv", "ža", "Zo", "Bo", "Šu", "Čo"};
    std::string s;
    unsigned v = static_cast<unsigned>(i) * 2654435761u;
    for (int k = 0; k < 4; ++k) {
        s += syllables[v % 20];
        v /= 20;
    }
    return s + std::to_string(i % 97);
}

// What typing into a search box looks for: each longer beginning of `words`
// random names among the first `rows`, in lower case.
inline std::vector<std::string> TypedBeginnings(int words, int rows, unsigned seed)
{
    std::vector<std::string> out;
    std::mt19937 rng(seed);
    for (int w = 0; w < words; ++w) {
        std::string utf8 = CroatianLower(Word(static_cast<int>(rng() % static_cast<unsigned>(rows))));
        std::string prefix;
        std::size_t pos = 0;
        while (pos < utf8.size()) {
            std::size_t len = 1;
            unsigned char c = static_cast<unsigned char>(utf8[pos]);
            if (c >= 0xC0) len = c >= 0xE0 ? 3 : 2;
            prefix += utf8.substr(pos, len);
            pos += len;
            out.push_back(prefix);
        }
    }
    return out;
}

// A fresh directory in the temporary folder, named by prefix, process and name.
inline std::string MakeDir(const std::string& prefix, const std::string& name)
{
    std::string dir =
        (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + name)).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void CreateBenchTable(const std::string& dir, const char* name)
{
    TTable t;
    t.SetDatabaseName(dir);
    t.SetTableName(name);
    t.FieldDefs().Add("Id", ftInteger);
    t.FieldDefs().Add("Naziv", ftString, 40);
    t.FieldDefs().Add("Iznos", ftFloat);
    t.IndexDefs().Add("", "Id", ixPrimary);
    t.IndexDefs().Add("naziv", "Naziv", ixCaseInsensitive);
    t.CreateTable();
}

// Appends every row through a cursor, under the write lock, in transactions of Batch rows.
inline void AppendThroughLayer(const std::string& dir)
{
    CreateBenchTable(dir, "art");
    TDatabase db("bench_append", dir);
    TTable t;
    t.SetDatabaseName("bench_append");
    t.SetTableName("art");
    t.Open();
    t.LockTable(ltWriteLock);
    TField* id = t.FieldByName("Id");
    TField* naziv = t.FieldByName("Naziv");
    TField* iznos = t.FieldByName("Iznos");
    for (int start = 0; start < Rows; start += Batch) {
        db.StartTransaction();
        for (int i = start; i < start + Batch; ++i) {
            t.Append();
            id->SetAsInteger(i);
            naziv->SetAsString(Word(i));
            iznos->SetAsFloat(i * 0.25);
            t.Post();
        }
        db.Commit();
    }
    t.UnlockTable(ltWriteLock);
    t.Close();
}

inline void OpenArt(TTable& t, const std::string& dir, const char* index)
{
    t.SetDatabaseName(dir);
    t.SetTableName("art");
    if (*index) t.SetIndexName(index);
    t.Open();
}

// Reads every row in the order of the name index.
inline void ScanThroughLayer(benchmark::State& state, const std::string& dir)
{
    TTable t;
    OpenArt(t, dir, "naziv");
    TField* iznos = t.FieldByName("Iznos");
    for (auto _ : state) {
        double sum = 0;
        int n = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            sum += iznos->AsFloat();
            ++n;
        }
        benchmark::DoNotOptimize(sum);
        if (n != Rows) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// 100,000 names, in capitals, of rows that exist.
inline std::vector<std::string> Keys(int n)
{
    std::mt19937 rng(7);
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back(CroatianUpper(Word(static_cast<int>(rng() % Rows))));
    return keys;
}

inline void FindKeysThroughLayer(benchmark::State& state, const std::string& dir)
{
    TTable t;
    OpenArt(t, dir, "naziv");
    std::vector<std::string> keys = Keys(100000);
    for (auto _ : state) {
        int found = 0;
        for (const std::string& k : keys) found += t.FindKey({Variant(k)}) ? 1 : 0;
        if (found != 100000) state.SkipWithError("not found");
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}

// Ranges of 1,000 rows on the primary index, each elsewhere in the table.
// The place of the next measured range: each elsewhere in the table.
inline int NextRangeStart(int start, int length)
{
    return (start + 7919) % (Rows - length);
}
constexpr int FirstRangeStart = 123456;

// One range of `length` records on the primary key through the layer, walked to its end.
class LayerRanges {
public:
    explicit LayerRanges(const std::string& dir)
    {
        OpenArt(t_, dir, "");
        iznos_ = t_.FieldByName("Iznos");
    }
    int Read(int start, int length)
    {
        t_.SetRange({start}, {start + length - 1});
        double sum = 0;
        int n = 0;
        for (; !t_.Eof(); t_.Next()) {
            sum += iznos_->AsFloat();
            ++n;
        }
        benchmark::DoNotOptimize(sum);
        return n;
    }

private:
    TTable t_;
    TField* iznos_ = nullptr;
};

// Ranges of `length` records on the primary key, each walked to its end.
inline void RangesThroughLayer(benchmark::State& state, const std::string& dir, int length = 1000)
{
    LayerRanges ranges(dir);
    int start = FirstRangeStart;
    for (auto _ : state) {
        if (ranges.Read(start, length) != length) state.SkipWithError("wrong count");
        start = NextRangeStart(start, length);
    }
    state.SetItemsProcessed(state.iterations() * length);
}

// The counters of work done through the layer and the bare API in turns: layer/bare, and each
// side's time per operation (layer_us, bare_us) over `operations` of each.
inline void ReportBesideBare(benchmark::State& state, double operations, std::chrono::steady_clock::duration inLayer,
                             std::chrono::steady_clock::duration inBare)
{
    const double layerUs = std::chrono::duration<double, std::micro>(inLayer).count();
    const double bareUs = std::chrono::duration<double, std::micro>(inBare).count();
    state.counters["layer/bare"] = bareUs > 0 ? layerUs / bareUs : 0;
    state.counters["layer_us"] = operations > 0 ? layerUs / operations : 0;
    state.counters["bare_us"] = operations > 0 ? bareUs / operations : 0;
}

// The same work through the layer and the bare API in turn, each timed apart
// (each goes first every other round): their ratio, the counter layer/bare, is
// taken at the same moments, so the machine's load and the file cache weigh
// alike on both. A round is `items` operations; `layer(round)` and
// `bare(round)` do round number `round` and say whether it came out right.
// The counters layer_us and bare_us give each side's time per operation.
template <class Layer, class Bare>
void RunBesideBare(benchmark::State& state, int items, Layer layer, Bare bare)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration inLayer{}, inBare{};
    bool layerFirst = true;
    int round = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool throughLayer = (turn == 0) == layerFirst;
            const Clock::time_point from = Clock::now();
            const bool ok = throughLayer ? layer(round) : bare(round);
            (throughLayer ? inLayer : inBare) += Clock::now() - from;
            if (!ok)
                state.SkipWithError(throughLayer ? "wrong result through the layer"
                                                 : "wrong result through the bare API");
        }
        layerFirst = !layerFirst;
        ++round;
    }
    ReportBesideBare(state, static_cast<double>(state.iterations()) * items, inLayer, inBare);
    state.SetItemsProcessed(state.iterations() * 2 * items);
}

}  // namespace bench_table
