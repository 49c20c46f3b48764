// The table layer beside the same work done with the bare SQLite C API on the
// same store file, so the layer's overhead shows as a ratio.
#include "BareSqlite.h"
#include "BenchTable.h"

#include "platform/base/Croatian.h"
#include "platform/db/Session.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace bench_table;

std::string MakeDir(const char* name)
{
    return bench_table::MakeDir("desk_db_bench_", name);
}

// One filled table for the read benchmarks. With DESK_DB_BENCH_KEEP set it
// stays in the temporary folder and later runs reuse it.
const std::string& Filled()
{
    static std::string dir = [] {
        bool keep = std::getenv("DESK_DB_BENCH_KEEP") != nullptr;
        std::string kept = (std::filesystem::temp_directory_path() / "desk_db_bench_kept").string();
        if (keep && std::filesystem::exists(StoreFileName(kept))) return kept;
        std::string d = keep ? kept : MakeDir("read");
        std::filesystem::create_directories(d);
        if (!keep) {
            // The handler runs after the static string is gone: it keeps a copy of its own.
            static const std::string* made = new std::string(d);
            std::atexit([] { std::filesystem::remove_all(*made); });
        }
        CreateBenchTable(d, "art");
        sqlite3* db = OpenBare(d);
        BareInsert(db, "art", 0, Rows);
        sqlite3_close(db);
        return d;
    }();
    return dir;
}

// ---- appending
void BM_Append_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        std::string dir = MakeDir("append_layer");
        AppendThroughLayer(dir);
        std::filesystem::remove_all(dir);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Append_Layer)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Append_Bare(benchmark::State& state)
{
    for (auto _ : state) {
        std::string dir = MakeDir("append_bare");
        CreateBenchTable(dir, "art");
        sqlite3* db = OpenBare(dir);
        BareInsert(db, "art", 0, Rows);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Append_Bare)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- full scan in the order of the name index
void BM_ScanIndexOrder_Layer(benchmark::State& state)
{
    ScanThroughLayer(state, Filled());
}
BENCHMARK(BM_ScanIndexOrder_Layer)->Unit(benchmark::kMillisecond);

void BM_ScanIndexOrder_Bare(benchmark::State& state)
{
    sqlite3* db = OpenBare(Filled());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"art\" ORDER BY \"Naziv\" COLLATE HR_CI, \"__rid\"",
        -1,
        &s,
        nullptr);
    BareRecord rec;
    for (auto _ : state) {
        double sum = 0;
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            rec.Read(s);
            sum += rec.iznos;
            ++n;
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(sum);
        if (n != Rows) state.SkipWithError("wrong count");
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_ScanIndexOrder_Bare)->Unit(benchmark::kMillisecond);

// ---- 100,000 FindKey on the secondary index
void BM_FindKey_Layer(benchmark::State& state)
{
    FindKeysThroughLayer(state, Filled());
}
BENCHMARK(BM_FindKey_Layer)->Unit(benchmark::kMillisecond);

void BM_FindKey_Bare(benchmark::State& state)
{
    sqlite3* db = OpenBare(Filled());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"art\" WHERE \"Naziv\" COLLATE HR_CI = ?1"
                       " ORDER BY \"Naziv\" COLLATE HR_CI, \"__rid\" LIMIT 1",
                       -1,
                       &s,
                       nullptr);
    std::vector<std::string> keys = Keys(100000);
    BareRecord rec;
    for (auto _ : state) {
        int found = 0;
        for (const std::string& k : keys) {
            sqlite3_bind_text(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) {
                rec.Read(s);
                ++found;
            }
            sqlite3_reset(s);
        }
        if (found != 100000) state.SkipWithError("not found");
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_FindKey_Bare)->Unit(benchmark::kMillisecond);

// ---- a range of 1,000 records out of 1,000,000, and one of 200,000 (a walk of many batches)
void BM_Range1000_Layer(benchmark::State& state)
{
    RangesThroughLayer(state, Filled());
}
BENCHMARK(BM_Range1000_Layer)->Unit(benchmark::kMicrosecond);
void BM_Range200000_Layer(benchmark::State& state)
{
    RangesThroughLayer(state, Filled(), 200000);
}
BENCHMARK(BM_Range200000_Layer)->Unit(benchmark::kMillisecond);

// One range of records on the Id index through the bare API, walked to its end.
class BareRanges {
public:
    explicit BareRanges(const std::string& dir) : db_(OpenBare(dir))
    {
        sqlite3_prepare_v2(
            db_,
            "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"art\" WHERE \"Id\" >= ?1 AND \"Id\" <= ?2"
            " ORDER BY \"Id\", \"__rid\"",
            -1,
            &s_,
            nullptr);
    }
    ~BareRanges()
    {
        sqlite3_finalize(s_);
        sqlite3_close(db_);
    }
    BareRanges(const BareRanges&) = delete;
    BareRanges& operator=(const BareRanges&) = delete;
    int Read(int start, int length)
    {
        sqlite3_bind_int64(s_, 1, start);
        sqlite3_bind_int64(s_, 2, start + length - 1);
        double sum = 0;
        int n = 0;
        while (sqlite3_step(s_) == SQLITE_ROW) {
            rec_.Read(s_);
            sum += rec_.iznos;
            ++n;
        }
        sqlite3_reset(s_);
        benchmark::DoNotOptimize(sum);
        return n;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
    BareRecord rec_;
};

void RangesBare(benchmark::State& state, int length)
{
    BareRanges ranges(Filled());
    int start = FirstRangeStart;
    for (auto _ : state) {
        if (ranges.Read(start, length) != length) state.SkipWithError("wrong count");
        start = NextRangeStart(start, length);
    }
    state.SetItemsProcessed(state.iterations() * length);
}
void BM_Range1000_Bare(benchmark::State& state)
{
    RangesBare(state, 1000);
}
BENCHMARK(BM_Range1000_Bare)->Unit(benchmark::kMicrosecond);
void BM_Range200000_Bare(benchmark::State& state)
{
    RangesBare(state, 200000);
}
BENCHMARK(BM_Range200000_Bare)->Unit(benchmark::kMillisecond);

// The same ranges through the layer and the bare API in turn, each timed
// apart: their ratio (the counter layer/bare) is taken at the same moments,
// so the machine's load and the file cache weigh alike on both. The two
// benchmarks above run seconds apart, and on the shared machine the ratio of
// their times swung from 0.8 to 1.7 from one run to the next.
void BM_Range1000_LayerBesideBare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    LayerRanges layer(Filled());
    BareRanges bare(Filled());
    Clock::duration inLayer{}, inBare{};
    int start = FirstRangeStart;
    bool layerFirst = true;  // each goes first every other time
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool throughLayer = (turn == 0) == layerFirst;
            const Clock::time_point from = Clock::now();
            const int n = throughLayer ? layer.Read(start, 1000) : bare.Read(start, 1000);
            (throughLayer ? inLayer : inBare) += Clock::now() - from;
            if (n != 1000) state.SkipWithError("wrong count");
        }
        layerFirst = !layerFirst;
        start = NextRangeStart(start, 1000);
    }
    state.counters["layer/bare"] =
        inBare.count() > 0 ? static_cast<double>(inLayer.count()) / static_cast<double>(inBare.count()) : 0;
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Range1000_LayerBesideBare)->Unit(benchmark::kMicrosecond);

// ---- typing: FindNearest on each longer beginning of a name
std::vector<std::string> Typed()
{
    return TypedBeginnings(2000, Rows, 11);
}

void BM_TypingFindNearest_Layer(benchmark::State& state)
{
    TTable t;
    t.SetDatabaseName(Filled());
    t.SetTableName("art");
    t.SetIndexName("naziv");
    t.Open();
    std::vector<std::string> typed = Typed();
    for (auto _ : state)
        for (const std::string& p : typed) t.FindNearest({Variant(p)});
    state.SetItemsProcessed(state.iterations() * static_cast<long>(typed.size()));
}
BENCHMARK(BM_TypingFindNearest_Layer)->Unit(benchmark::kMillisecond);

void BM_TypingFindNearest_Bare(benchmark::State& state)
{
    sqlite3* db = OpenBare(Filled());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"art\" WHERE \"Naziv\" COLLATE HR_CI >= ?1"
                       " ORDER BY \"Naziv\" COLLATE HR_CI, \"__rid\" LIMIT 1",
                       -1,
                       &s,
                       nullptr);
    std::vector<std::string> typed = Typed();
    BareRecord rec;
    for (auto _ : state) {
        for (const std::string& p : typed) {
            sqlite3_bind_text(s, 1, p.data(), static_cast<int>(p.size()), SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) rec.Read(s);
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(typed.size()));
}
BENCHMARK(BM_TypingFindNearest_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
