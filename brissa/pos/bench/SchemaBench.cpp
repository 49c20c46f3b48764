// The schema's upkeep and the registry beside the bare table layer on the
// same data: restructuring, the index walk, and a form's sixteen tables.

#include "brissa/components/DataFolders.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableList.h"
#include "brissa/pos/Schema.h"
#include "brissa/pos/SchemaUpkeep.h"
#include "platform/db/Session.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/db/TableUpkeep.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace brissa {

namespace {

// The data of one run, removed when the run ends.
struct BenchRoot {
    // The process number separates runs going on at the same time.
    std::string path =
        (std::filesystem::temp_directory_path() / ("brissa_pos_bench_" + std::to_string(getpid()))).string();
    BenchRoot() { std::filesystem::create_directories(path); }
    ~BenchRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string Folder(const char* name)
{
    // Made on the first call and destroyed at program exit, so the benchmarks can share tables;
    // asking again for an existing folder leaves its contents alone.
    static BenchRoot root;
    std::string f = root.path + "/" + name;
    std::filesystem::create_directories(f);
    return f;
}

void SetUpProgram()
{
    // Benchmark functions can be entered repeatedly and several call this, so only the first call
    // does the setup. The database folders are set before the schema and registries are installed.
    static bool done = false;
    if (done) return;
    done = true;
    InstallPosFields();
    PostaviBaze(Folder("lokal"), Folder("global"));
    InstalirajShemu();
    NapraviRegistre();
}

// RN2 rows in one transaction; with `gaps` the codes step by 20 (reaching
// 20 x rows), and the table lacks its last field so that the upkeep restructures it.
void MakeRn2(const std::string& folder, const std::string& name, int rows, bool gaps)
{
    // A copy, so that dropping the field below leaves the program's own definition whole; the
    // restructuring benchmarks need that one as their target.
    DefinicijaTablice def = *NadjiDefiniciju(TabliceLokal(), "RN2.DB");
    if (gaps) def.Polja.Items().pop_back();
    TTable t;
    t.SetDatabaseName(folder);
    t.SetTableName(name);
    t.FieldDefs() = def.Polja;
    t.IndexDefs() = def.Indeksi;
    t.CreateTable();
    // All rows go into one transaction, so the time to build the table is not ruled by a commit
    // per row.
    auto store = StoreForDirectory(folder);
    store->StartTransaction();
    t.Open();
    for (int i = 1; i <= rows; ++i) {
        // The next row takes the counter plus one: for row 3 the counter is set to 59 and the code
        // becomes 60.
        if (gaps) store->SetAutoIncCounter(name, static_cast<std::int64_t>(i) * 20 - 1);
        t.Append();
        // Field 0 is left to the counter. The values repeat on purpose of the arithmetic, 1 to 50
        // here and 400 different dates below, so many rows share them.
        t.Fields(1)->SetAsInteger(i % 50 + 1);
        t.Fields(2)->SetAsInteger(i);
        t.Fields(3)->SetAsFloat(45000 + i % 400);
        t.Fields(9)->SetAsFloat(i % 1000 + 0.5);
        t.Post();
    }
    t.Close();
    store->Commit();
}

void BM_UpkeepRestructuresRn2(benchmark::State& state)
{
    SetUpProgram();
    std::string folder = Folder("restructure");
    // RN2_OLD is kept as the untouched source across entries, since building its 100,000 rows is
    // far more work than copying them.
    static bool made = false;
    if (!made) {
        MakeRn2(folder, "RN2_OLD", 100000, true);
        made = true;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The timed call gives RN2 its missing field, so every pass needs a fresh old copy;
        // otherwise the second would measure a table already in shape. The copying is kept out of
        // the time.
        DeleteTableFiles(folder, "RN2");
        CopyTable(folder, "RN2_OLD", folder, "RN2");
        state.ResumeTiming();
        OdrzavanjeLokal(folder, "RN2.DB", 1);
    }
}
BENCHMARK(BM_UpkeepRestructuresRn2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlatformRestructuresRn2(benchmark::State& state)
{
    SetUpProgram();
    std::string folder = Folder("restructure");
    static bool made = false;
    // The folder is shared with the benchmark above, so its RN2_OLD is used when present; the
    // table is built here when this benchmark runs alone.
    if (!made && !StoreForDirectory(folder)->TableExists("RN2_OLD")) MakeRn2(folder, "RN2_OLD", 100000, true);
    made = true;
    const DefinicijaTablice& def = *NadjiDefiniciju(TabliceLokal(), "RN2.DB");
    for (auto _ : state) {
        state.PauseTiming();
        DeleteTableFiles(folder, "RN2");
        CopyTable(folder, "RN2_OLD", folder, "RN2");
        state.ResumeTiming();
        // Takes the same old table to the same definition without going through the upkeep, so the
        // gap between the two figures is what the upkeep adds.
        RestructureTable(folder, "RN2", def.Polja, def.Indeksi);
    }
}
BENCHMARK(BM_PlatformRestructuresRn2)->Unit(benchmark::kMillisecond)->Iterations(3);

const std::string& WalkFolder()
{
    // The static initializer builds the 500,000 rows once for both index benchmarks, and each asks
    // for the folder before its timed loop.
    static const std::string folder = [] {
        std::string f = Folder("walk");
        MakeRn2(f, "RN2", 500000, false);
        return f;
    }();
    return folder;
}

void BM_IndexWalkOfRn2(benchmark::State& state)
{
    const std::string& folder = WalkFolder();
    // Keeps the compiler from dropping a result nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(ProdjiIndekse(folder, "RN2"));
}
BENCHMARK(BM_IndexWalkOfRn2)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OneCountPerIndexOfRn2(benchmark::State& state)
{
    const std::string& folder = WalkFolder();
    for (auto _ : state) {
        TTable t;
        t.SetDatabaseName(folder);
        t.SetTableName("RN2");
        // Must be set while the table is closed, as it decides how Open takes the table.
        t.Exclusive = true;
        t.Open();
        int total = 0;
        for (const TIndexDef& ix : t.IndexDefs().Items()) {
            // Every index covers the same rows, so three indexes would bring the total to
            // 1,500,000. Opening the table is part of each pass.
            t.SetIndexFieldNames(ix.Fields);
            total += t.RecordCount();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_OneCountPerIndexOfRn2)->Unit(benchmark::kMillisecond)->Iterations(2);

const char* const ZTables[] = {"RN.DB",
                               "RNS.DB",
                               "RN2.DB",
                               "RN2S.DB",
                               "RN3.DB",
                               "RN3S.DB",
                               "RN4.DB",
                               "RN4S.DB",
                               "RN5.DB",
                               "RN5S.DB",
                               "RN6.DB",
                               "RN6S.DB",
                               "RN7.DB",
                               "RN8.DB",
                               "ART_RN.DB",
                               "USERS.DB"};

void BM_ZFormTablesWithTheRegistry(benchmark::State& state)
{
    SetUpProgram();
    std::vector<std::unique_ptr<TMyTable>> tables;
    for (const char* name : ZTables) {
        // Holding the tables by pointer keeps their addresses fixed while the vector grows.
        auto& t = tables.emplace_back(std::make_unique<TMyTable>());
        t->SetDatabaseName("Lokal");
        t->SetTableName(name);
        t->Open();  // the first open creates the table
        // Closed again so that the timed loop starts with everything shut and the creation of the
        // tables is not measured.
        ZatvoriTablicuX(t.get());
    }
    for (auto _ : state) {
        // All sixteen are open together before the first is closed, as they would be behind a
        // form; closing each at once would measure a different load.
        for (auto& t : tables) t->Open();
        for (auto& t : tables) ZatvoriTablicuX(t.get());
    }
}
BENCHMARK(BM_ZFormTablesWithTheRegistry)->Unit(benchmark::kMillisecond);

void BM_ZFormTablesBare(benchmark::State& state)
{
    SetUpProgram();
    // Runs outside the timed loop, so its work stays out of the bare figure and the benchmark need
    // not follow the registry one.
    OdrzavanjeLokal(PutanjaLokal, "", 0);
    std::vector<std::unique_ptr<TTable>> tables;
    for (const char* name : ZTables) {
        auto& t = tables.emplace_back(std::make_unique<TTable>());
        t->SetDatabaseName(PutanjaLokal);
        t->SetTableName(name);
    }
    for (auto _ : state) {
        for (auto& t : tables) t->Open();
        for (auto& t : tables) t->Close();
    }
}
BENCHMARK(BM_ZFormTablesBare)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace brissa
