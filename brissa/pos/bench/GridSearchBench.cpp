// The articles grid's search as the cashier types and its F2 order switch,
// beside the table layer's bare nearest search and index switch, on an
// ART_RN.DB of 100,000 articles.

#include "brissa/components/DataFolders.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/pos/Schema.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Forms.h"
#include "platform/win/VirtualKeys.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace brissa {

namespace {

// Measures grid key handling against direct table calls on one shared table, which Data() fills on
// its first call and later benchmarks only read. The grid benchmarks go through Register, a shown
// form with a focused grid over a TMyTable; the bare ones open a plain TTable on the same folder.
// Data() has to run before either is opened, because it also installs the field types, database
// folders, schema and registries.
struct Articles {
    // The process number keeps runs at the same time out of each other's folder.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("brissa_grid_bench_" + std::to_string(getpid()))).string();
    Articles()
    {
        EnsureOffscreenApp();
        InstallPosFields();
        PostaviBaze(folder + "/lokal", folder + "/global");
        InstalirajShemu();
        NapraviRegistre();
        OdrzavanjeLokal(PutanjaLokal, "ART_RN.DB", 0);
        auto store = StoreForDirectory(PutanjaLokal);
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        // One transaction covers all the rows, so the fill does not commit 100,000 times.
        store->StartTransaction();
        t.Open();
        char code[16], name[32];
        for (int i = 0; i < 100000; ++i) {
            // Zero padding makes text order equal number order. Row 49999 gets 0000349993, the
            // code searched for below, halfway through the table.
            std::snprintf(code, sizeof code, "%010d", i * 7);
            // 7919 shares no factor with 100000, so every name occurs once but in another order
            // than the codes: row 1 gets 007919 and row 13 gets 002947.
            std::snprintf(name, sizeof name, "Artikl %06d", (i * 7919) % 100000);
            t.AppendRecord({Variant(code), Variant(name)});
        }
        t.Close();
        store->Commit();
    }
    ~Articles()
    {
        UkloniRegistre();
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder, ec);
    }
};

Articles& Data()
{
    static Articles data;
    return data;
}

struct Register {
    TForm form{nullptr};
    TMyTable table;
    TDataSource source{&table};
    TMyDBGrid* grid;
    Register()
    {
        table.SetDatabaseName("Lokal");
        table.SetTableName("ART_RN.DB");
        table.SetIndexFieldNames("SIFRA");
        table.Open();
        form.SetBounds(0, 0, 500, 300);
        grid = MakeControl<TMyDBGrid>(&form, &form, "Grid", 0, 0, 500, 300);
        for (const char* f : {"Sifra", "Naziv"}) grid->Columns().Add()->FieldName = f;
        grid->SetDataSource(&source);
        form.Show();
        grid->SetFocus();
    }
    // Members are destroyed in reverse order, the source and table before the form that owns the
    // grid, so the grid must let go of the source first.
    ~Register() { grid->SetDataSource(nullptr); }
};

void BM_GridTypesATenCharacterCode(benchmark::State& state)
{
    Data();
    Register r;
    for (auto _ : state) {
        // Each pass starts from the first row, not from where the last search ended; this move is
        // part of the measured time.
        r.table.First();
        for (char c : std::string("0000349993")) r.grid->SendKey(static_cast<WORD>(c), {}, static_cast<TChar>(c));
    }
}
BENCHMARK(BM_GridTypesATenCharacterCode)->Unit(benchmark::kMillisecond);

void BM_BareNearestSearchesOfTheSamePrefixes(benchmark::State& state)
{
    Data();
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("ART_RN");
    t.Open();
    const std::string code = "0000349993";
    // Searches for 0, 00 and so on up to the full code, ten searches to match the ten keys typed
    // above.
    for (auto _ : state)
        for (std::size_t n = 1; n <= code.size(); ++n) t.FindNearest({Variant(code.substr(0, n))});
}
BENCHMARK(BM_BareNearestSearchesOfTheSamePrefixes)->Unit(benchmark::kMillisecond);

void BM_GridHundredF2Switches(benchmark::State& state)
{
    Data();
    Register r;
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) r.grid->SendKey(VK_F2, {}, 0);
}
BENCHMARK(BM_GridHundredF2Switches)->Unit(benchmark::kMillisecond);

void BM_BareHundredIndexSwitches(benchmark::State& state)
{
    Data();
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("ART_RN");
    t.Open();
    // Starts with Naziv at 0 and ends with Sifra at 99, so the next pass again begins with a real
    // change of index.
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) t.SetIndexFieldNames(i % 2 ? "Sifra" : "Naziv");
}
BENCHMARK(BM_BareHundredIndexSwitches)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace brissa
