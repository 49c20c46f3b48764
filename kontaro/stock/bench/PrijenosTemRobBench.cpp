// What the transfer of a stock voucher to the general ledger costs: a voucher
// of 50,000 counter-lines over 2,000 accounts x 5 units posted (the checks, the
// grouping, one head and 20,000 journal lines in one transaction), beside one
// SQL GROUP BY (Konto, Jedinica) over the same lines on the same store.
//
//   build/kontaro/stock/kontaro_stock_bench --benchmark_filter=PrijenosTem
#include "kontaro/common/PrijenosUGlavnuKnjigu.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/FormatSettings.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kontaro {

namespace {

constexpr int kLinija = 50'000, kKonta = 2'000, kJedinica = 5;

// The year's store with voucher 1 of 55: each (account, unit) group gets five
// lines, debits and credits balanced within it.
struct PredlozakTemeljnice {
    PrivremenaMapa godina{"temrob", "dnegk", "stavgk", "_lockRob", "_lockFink"};
    PredlozakTemeljnice()
    {
        TData d;
        OtvoriTablicu(d.taTemrob, godina.put);
        Transakcija t(d.taTemrob);
        for (int r = 0; r < kLinija; ++r) {
            const int grupa = r % (kKonta * kJedinica);
            // Of a group's five lines the first three are debits of 1,00, the other two credits of 1,50.
            const bool duguje = r / (kKonta * kJedinica) < 3;
            DodajRed(d.taTemrob,
                     {{"DokumTem", Variant(55)},
                      {"BrojTemeljnice", Variant(1)},
                      {"Knjizenje", Variant(r / 10 + 1)},
                      {"Redbr", Variant(r % 10 + 1)},
                      {"Konto", Variant(std::to_string(60000 + grupa / kJedinica))},
                      {"Duguje", Variant(duguje ? 1.0 : 0.0)},
                      {"Potrazuje", Variant(duguje ? 0.0 : 1.5)},
                      {"Jedinica", Variant(grupa % kJedinica + 1)}});
        }
        t.Potvrdi();
    }
};

const PredlozakTemeljnice& Temeljnica()
{
    static PredlozakTemeljnice p;
    return p;
}

struct KopijaTemeljnice {
    PrivremenaMapa godina{};
    KopijaTemeljnice()
    {
        std::filesystem::copy_file(Temeljnica().godina.put + "/tables.sqlite",
                                   godina.put + "/tables.sqlite",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

void BM_PrijenosTemeljniceRobe(benchmark::State& state)
{
    UseCroatianFormatSettings();
    Temeljnica();
    for (auto _ : state) {
        state.PauseTiming();
        auto kopija = std::make_unique<KopijaTemeljnice>();
        auto d = std::make_unique<TData>();
        auto pisanje = std::make_unique<TData>();
        OtvoriTablice({d->taTemrob, d->taDneGk, pisanje->taDneGk, pisanje->taStavGk}, kopija->godina.put);
        const PrijenosTemeljnice p{55, 2003, 1, EncodeDate(2003, 3, 31), "Primke"};
        int upisano = 0;
        state.ResumeTiming();
        const IshodPrijenosa ishod =
            PrenesiTemeljnicu(d->taTemrob, d->taDneGk, pisanje->taDneGk, pisanje->taStavGk, p, &upisano);
        state.PauseTiming();
        d.reset();
        pisanje.reset();
        GolaBaza provjera(kopija->godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
        if (ishod != IshodPrijenosa::Prenesena || upisano != 2 * kKonta * kJedinica ||
            provjera.Broj("SELECT count(*) FROM stavgk") != 2 * kKonta * kJedinica) {
            state.SkipWithError("the voucher was not posted with a debit and a credit line per group");
            break;
        }
        kopija.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = kLinija;
}
BENCHMARK(BM_PrijenosTemeljniceRobe)->Unit(benchmark::kMillisecond)->Iterations(5);

// Bare SQLite: the groups' debit and credit sums of the voucher in one statement.
void BM_PrijenosTemeljniceGroupBy(benchmark::State& state)
{
    Temeljnica();
    GolaBaza sql(Temeljnica().godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
    for (auto _ : state) {
        const long long grupa =
            sql.Broj("SELECT count(*) FROM (SELECT Konto, Jedinica, sum(Duguje), sum(Potrazuje) FROM temrob "
                     "WHERE DokumTem = 55 AND BrojTemeljnice = 1 GROUP BY Konto, Jedinica)");
        if (grupa != kKonta * kJedinica) {
            state.SkipWithError("the groups differ");
            break;
        }
        benchmark::DoNotOptimize(grupa);
    }
    state.counters["lines"] = kLinija;
}
BENCHMARK(BM_PrijenosTemeljniceGroupBy)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

}  // namespace kontaro
