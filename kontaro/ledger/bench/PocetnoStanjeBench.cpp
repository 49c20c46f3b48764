// The opening balance over a large year: 250,000 items on 3,000 accounts read
// account by account (SaldaKonta) and written as one posting, beside one SQL
// GROUP BY of the same sums on bare SQLite with the same rows. The sums of
// both must be the same.
//
//   build/kontaro/ledger/kontaro_ledger_bench --benchmark_filter=...
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/common/UpisKnjizenja.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kontaro {

namespace {

// Ten items go to a posting, so the source year holds 25,000 postings.
constexpr int kStavki = 250000;
constexpr int kKonta = 3000;

// One generated item, kept in memory so that both stores are filled from the same values. One side
// carries the amount and the other is zero.
struct Red {
    int knjizenje;
    std::string konto;
    double duguje, potrazuje;
};

// Deterministic items: accounts "1000".."3999" spread over postings of 10 items.
std::vector<Red> Stavke()
{
    std::vector<Red> r;
    r.reserve(kStavki);
    // The fixed seed gives the same rows on every run, so times of different runs are comparable.
    unsigned x = 4711;
    // Each call moves x on by one step; unsigned overflow wraps, which the language defines. The
    // shift drops the low 8 bits because they repeat quickly in such a generator: the lowest bit
    // merely alternates, so a draw of 0 or 1 from it would too.
    const auto slucajno = [&x](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    for (int i = 0; i < kStavki; ++i) {
        // Draws 0 to 99999 become amounts from 0.01 to 1000.00, so an item is never zero.
        const double iznos = double(1 + slucajno(100000)) / 100;
        const bool duguje = slucajno(2) == 0;
        // Integer division numbers the postings from 1: items 0 to 9 go to posting 1, item 249999
        // to posting 25000. The codes all have four digits, so their text order is also their
        // numeric order.
        r.push_back({1 + i / 10, std::to_string(1000 + slucajno(kKonta)), duguje ? iznos : 0, duguje ? 0 : iznos});
    }
    return r;
}

std::string NoviDirektorij(const char* ime)
{
    // mkdtemp writes the final name over the six X in place, so the string must be writable and is
    // itself the result. The directory then belongs to the caller, who has to remove it.
    std::string predlozak =
        (std::filesystem::temp_directory_path() / (std::string("pocetno-") + ime + "-XXXXXX")).string();
    if (!mkdtemp(predlozak.data())) throw std::runtime_error("mkdtemp");
    return predlozak;
}

// The source year in our tables, an empty current year, and the same rows in bare SQLite.
struct Podaci {
    // The initialisers run before the constructor's body, so the three directories exist when the
    // first table is created.
    std::string izvor = NoviDirektorij("izvor"), tekuca = NoviDirektorij("tekuca"), sql = NoviDirektorij("sql");
    sqlite3* db = nullptr;

    Podaci()
    {
        const std::vector<Red> redovi = Stavke();
        KreirajTablicu(izvor, *OpisPoTablici("stavgk"));
        for (const char* t : {"dnegk", "stavgk"}) KreirajTablicu(tekuca, *OpisPoTablici(t));
        TData d;
        OtvoriTablicu(d.taStavGk, izvor);
        auto store = d.taStavGk->GetStore();
        // One transaction spans all 250,000 appends and is closed by the Commit after the loop.
        store->StartTransaction();
        for (const Red& r : redovi) {
            d.taStavGk->Append();
            d.taStavGk->FieldByName("Knjizenje")->SetAsInteger(r.knjizenje);
            // Every row gets item number 1, so Knjizenje and Redbr together do not tell the items
            // of a posting apart in this data.
            d.taStavGk->FieldByName("Redbr")->SetAsInteger(1);
            d.taStavGk->FieldByName("Konto")->SetAsString(r.konto);
            d.taStavGk->FieldByName("Duguje")->SetAsFloat(r.duguje);
            d.taStavGk->FieldByName("Potrazuje")->SetAsFloat(r.potrazuje);
            d.taStavGk->Post();
        }
        store->Commit();

        if (sqlite3_open((sql + "/stavke.db").c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
        Izvrsi("CREATE TABLE stavgk(knjizenje INTEGER, konto TEXT, duguje REAL, potrazuje REAL)");
        // Without an open transaction SQLite would commit each INSERT on its own, and filling
        // would take far longer.
        Izvrsi("BEGIN");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO stavgk VALUES(?,?,?,?)", -1, &s, nullptr);
        for (const Red& r : redovi) {
            // A statement that has been stepped takes no new bindings until it is reset. On the
            // first pass the reset has nothing to do.
            sqlite3_reset(s);
            sqlite3_bind_int(s, 1, r.knjizenje);
            sqlite3_bind_text(s, 2, r.konto.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 3, r.duguje);
            sqlite3_bind_double(s, 4, r.potrazuje);
            sqlite3_step(s);
        }
        sqlite3_finalize(s);
        Izvrsi("COMMIT");
        // Built after the rows are in, which is cheaper than keeping it up to date per insert. It
        // starts with konto, so a GROUP BY konto can walk it in order; the amounts are not in it
        // and come from the table.
        Izvrsi("CREATE INDEX konto_knjizenje ON stavgk(konto, knjizenje)");
    }
    ~Podaci()
    {
        // The connection is closed before its file is deleted with the directory.
        sqlite3_close(db);
        for (const std::string& m : {izvor, tekuca, sql}) std::filesystem::remove_all(m);
    }
    void Izvrsi(const char* naredba)
    {
        if (sqlite3_exec(db, naredba, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // The sums as one GROUP BY gives them, rounded as the ledger rounds each amount.
    std::vector<SaldoKonta> GroupBy()
    {
        std::vector<SaldoKonta> salda;
        sqlite3_stmt* s = nullptr;
        // Every amount is scaled to ten-thousandths and made an integer before it is added, so the
        // sums are exact: 12.34 counts as 123400, which FromRaw takes back as it is. ORDER BY is
        // needed because Jednaki compares by position.
        sqlite3_prepare_v2(db,
                           "SELECT konto, SUM(CAST(ROUND(duguje * 10000) AS INTEGER)), "
                           "SUM(CAST(ROUND(potrazuje * 10000) AS INTEGER)) FROM stavgk GROUP BY konto ORDER BY konto",
                           -1,
                           &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            salda.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                             Currency::FromRaw(sqlite3_column_int64(s, 1)),
                             Currency::FromRaw(sqlite3_column_int64(s, 2))});
        sqlite3_finalize(s);
        return salda;
    }
};

// The data is built on the first call, outside the timed loops, and shared by the benchmarks until
// the program ends, when the destructor removes the directories.
Podaci& Dohvati()
{
    static Podaci podaci;
    return podaci;
}

bool Jednaki(const std::vector<SaldoKonta>& a, const std::vector<SaldoKonta>& b)
{
    // Equal sizes must be settled first, since the loop indexes b by the length of a. The
    // comparison is exact, without a tolerance, and both lists must be in the same account order.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].konto != b[i].konto || a[i].duguje != b[i].duguje || a[i].potrazuje != b[i].potrazuje) return false;
    return true;
}

// Reading the balances of the source year, account by account.
void BM_SaldaKonta(benchmark::State& state)
{
    Podaci& p = Dohvati();
    TData d;
    OtvoriTablicu(d.taStavGk, p.izvor);
    std::vector<SaldoKonta> salda;
    for (auto _ : state) {
        salda = SaldaKonta(d.taStavGk);
        benchmark::DoNotOptimize(salda.data());
    }
    // Checked after the loop, on the last result, so the GROUP BY does not count in the measured
    // time.
    if (!Jednaki(salda, p.GroupBy())) state.SkipWithError("the sums differ from the GROUP BY");
    state.counters["konta"] = double(salda.size());
    // The value is multiplied by the number of iterations and divided by the time: 10 iterations
    // in 2 seconds give 1,250,000 items per second.
    state.counters["stavke/s"] = benchmark::Counter(double(kStavki), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SaldaKonta)->Unit(benchmark::kMillisecond);

// The whole opening balance: the balances read and the posting of every account written.
void BM_PocetnoStanje(benchmark::State& state)
{
    Podaci& p = Dohvati();
    // Two sets of tables are needed because stavgk is open twice, once in each year's directory.
    TData izvor, tekuca;
    OtvoriTablicu(izvor.taStavGk, p.izvor);
    OtvoriTablice({tekuca.taDneGk, tekuca.taStavGk}, p.tekuca);
    std::size_t napisano = 0;
    for (auto _ : state) {
        std::vector<StavkaKnjizenja> stavke;
        for (const SaldoKonta& s : SaldaKonta(izvor.taStavGk)) {
            const Currency saldo = s.Saldo();
            // An account that balances to zero gets no item, so the posting can have fewer items
            // than there are accounts.
            if (saldo.IsZero()) continue;
            // The written amount is always positive and the side carries the sign: a balance of
            // -30 is negated and stored as 30 in the last member, one of 70 goes as it is into the
            // middle one.
            stavke.push_back(saldo.IsNegative() ? StavkaKnjizenja{s.konto, {}, -saldo}
                                                : StavkaKnjizenja{s.konto, saldo, {}});
        }
        // The numbers are asked for anew in each iteration, because the postings of earlier
        // iterations stay in the current year's tables.
        const GlavaKnjizenja glava{
            SljedeceKnjizenje(tekuca.taDneGk), 1, 2024, SljedeciBroj(tekuca.taDneGk, 1, 2024), 45292};
        UpisiKnjizenje(tekuca.taDneGk, tekuca.taStavGk, glava, "Početno stanje", stavke);
        napisano = stavke.size();
    }
    state.counters["stavke_knjizenja"] = double(napisano);
}
BENCHMARK(BM_PocetnoStanje)->Unit(benchmark::kMillisecond);

// The same sums by one SQL GROUP BY on the index of account and posting.
void BM_SqlGroupBy(benchmark::State& state)
{
    Podaci& p = Dohvati();
    std::vector<SaldoKonta> salda;
    for (auto _ : state) {
        // GroupBy prepares and finalizes its statement on every call, so compiling the SQL and
        // filling the vector are part of the measured time.
        salda = p.GroupBy();
        benchmark::DoNotOptimize(salda.data());
    }
    state.counters["konta"] = double(salda.size());
}
BENCHMARK(BM_SqlGroupBy)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kontaro
