// "Promet dnevnika" over 250,000 items of 50,000 postings, beside one SQL sum
// over the same store file (the items whose head exists). The sums must be
// equal; "updates" counts how often the running labels were fed.
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/ledger/PrometDnevnika.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kontaro {

namespace {

constexpr int kKnjizenja = 50'000;
constexpr int kStavaka = 5;  // per posting: 250,000 items

// The filled year directory, made once per run and removed at its end.
struct Direktorij {
    std::string put;
    ~Direktorij()
    {
        // The overload with an error code does not throw for a failed removal; an exception
        // leaving a destructor would end the program.
        std::error_code greska;
        std::filesystem::remove_all(put, greska);
    }
};

const std::string& Godina()
{
    // The lambda is called at once, and its path initialises the static object, so the tables are
    // filled on the first call only. If it throws, the object stays uninitialised and the next
    // call tries again.
    static const Direktorij direktorij{[] {
        std::string predlozak = (std::filesystem::temp_directory_path() / "promet-dnevnika-XXXXXX").string();
        if (!mkdtemp(predlozak.data())) throw std::runtime_error("mkdtemp");
        for (const char* t : {"dnegk", "stavgk"}) KreirajTablicu(predlozak, *OpisPoTablici(t));
        TData d;
        OtvoriTablice({d.taDneGk, d.taStavGk}, predlozak);
        auto store = d.taDneGk->GetStore();
        store->StartTransaction();
        for (int k = 1; k <= kKnjizenja; ++k) {
            // The values are given by position, so their order must follow the field order of
            // dnegk.
            d.taDneGk->AppendRecord({Variant(k), Variant(51), Variant(2003), Variant(k), Variant(37700.0 + k % 365)});
            for (int r = 1; r <= kStavaka; ++r) {
                d.taStavGk->Append();
                d.taStavGk->FieldByName("Knjizenje")->SetAsInteger(k);
                d.taStavGk->FieldByName("Redbr")->SetAsInteger(r);
                // The codes stay within 1000 to 3999: posting 1, item 1 gives 1000 + 8 = 1008.
                d.taStavGk->FieldByName("Konto")->SetAsString(std::to_string(1000 + (k * 7 + r) % 3000));
                // Odd item numbers are debits and even ones credits, so a posting has three debits
                // and two credits and does not balance. The amounts run from 0.00 to 999.99;
                // posting 1, item 1 gets 0.32.
                d.taStavGk->FieldByName(r % 2 ? "Duguje" : "Potrazuje")->SetAsFloat(((k * 31 + r) % 100000) / 100.0);
                d.taStavGk->Post();
            }
        }
        store->Commit();
        return predlozak;
    }()};
    return direktorij.put;
}

void BM_PrometDnevnika(benchmark::State& state)
{
    const std::string& put = Godina();
    TData d;
    OtvoriTablice({d.taDneGk, d.taStavGk}, put);
    PrometDnevnika p;
    std::int64_t dojava = 0;
    for (auto _ : state) {
        // Reset in each iteration, so "updates" is the count of a single pass and not the sum over
        // all.
        dojava = 0;
        p = ZbrojiDnevnik(d.taDneGk, d.taStavGk, [&dojava](const PrometDnevnika& promet) {
            // what the window does with every report: two captions
            benchmark::DoNotOptimize(FormatIznosa(promet.duguje));
            benchmark::DoNotOptimize(FormatIznosa(promet.potrazuje));
            ++dojava;
        });
    }
    // The figures come from the last pass. BM_SqlZbroj uses the same names for items, debit and
    // credit, which allows the two to be compared in the output.
    state.counters["items"] = double(p.stavaka);
    state.counters["updates"] = double(dojava);
    state.counters["debit"] = p.duguje.ToDouble();
    state.counters["credit"] = p.potrazuje.ToDouble();
}
BENCHMARK(BM_PrometDnevnika)->Unit(benchmark::kMillisecond);

void BM_SqlZbroj(benchmark::State& state)
{
    const std::string put = Godina() + "/tables.sqlite";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(put.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("sqlite3_open");
    sqlite3_stmt* s = nullptr;
    // total() gives 0.0 instead of NULL when no row matches. IN counts an item once, however many
    // heads match. The sums here are floating point, unlike the integer sums of the other
    // benchmarks' queries.
    sqlite3_prepare_v2(db,
                       "SELECT total(round(Duguje, 4)), total(round(Potrazuje, 4)), count(*) FROM stavgk "
                       "WHERE Knjizenje IN (SELECT Knjizenje FROM dnegk)",
                       -1,
                       &s,
                       nullptr);
    double duguje = 0, potrazuje = 0, broj = 0;
    for (auto _ : state) {
        // The statement is prepared once before the loop, and the reset lets it run again from the
        // start, so compiling it is not measured.
        sqlite3_reset(s);
        // An aggregate without GROUP BY gives exactly one row, even for an empty table; any other
        // result is an error.
        if (sqlite3_step(s) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
        duguje = sqlite3_column_double(s, 0);
        potrazuje = sqlite3_column_double(s, 1);
        broj = sqlite3_column_double(s, 2);
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.counters["items"] = broj;
    state.counters["debit"] = duguje;
    state.counters["credit"] = potrazuje;
}
BENCHMARK(BM_SqlZbroj)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kontaro
