// The open-item reports over a large ledger: 2,000 partners with 30
// invoices, 4 notices and 20 payments each (60,000, 8,000 and 40,000), 90,000
// matchings, and 2 % of the documents cancelled by a storno. For the
// statement letter and the ageing of all partners by name: the build of the
// work tables, then the preview of all pages; beside them one query on bare
// SQLite over the same rows that finds the same open set (the matched sums
// whose payments are dated up to the date); the ageing of all partners must
// have as many rows, or the benchmark reports an error.
// Arg: the partners taken (500 by a name range, 2,000 all); the build's time
// per 1,000 documents shows whether it grows linearly.
//
//   build/kontaro/subledger_reports/kontaro_subledger_reports_bench --benchmark_filter='Izvod|Rokovi|Goli'
#include "kontaro/subledger_reports/IzvjestajIzvoda.h"
#include "kontaro/subledger_reports/IzvjestajRocnosti.h"
#include "kontaro/subledger_reports/bench/VelikaKnjiga.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace kontaro {

namespace {

constexpr int kPartnera = 2000, kRacuna = 30, kObavijesti = 4, kUplata = 20;
// The report date (made when first asked: the calendar is not there before main).
TDateTime DatumIzvjestaja()
{
    return EncodeDate(2003, 7, 1);
}

using Sat = std::chrono::steady_clock;
double Sekunde(Sat::time_point od)
{
    return std::chrono::duration<double>(Sat::now() - od).count();
}
// The CPU time of this thread, in seconds: on the shared machine the wall time
// of a run also holds the waits of other processes' work.
double Procesor()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Zat {
    int rn, pl;
    double iznos;
};

struct Knjiga {
    std::string mapa;
    std::vector<Dokument> dokumenti;
    std::vector<Zat> zatvaranja;
    std::vector<int> dokumenataPartnera;  // documents of the first n partners, by n
};

// The ledger, the same every run.
Knjiga Napravi()
{
    Knjiga k;
    int knjizenje = 0, broj = 0;
    const TDateTime pocetak = EncodeDate(2003, 1, 1);
    for (int p = 0; p < kPartnera; ++p) {
        const int sifra = 1000 + p;
        std::vector<int> racuni, uplate;
        std::vector<double> iznosi;
        for (int i = 0; i < kRacuna; ++i) {
            const double iznos = 100 + (knjizenje % 900) + (knjizenje % 100) / 100.0;
            k.dokumenti.push_back({++knjizenje, 1, ++broj, sifra, iznos, pocetak + (i * 11 + p) % 360});
            racuni.push_back(knjizenje);
            iznosi.push_back(iznos);
        }
        for (int i = 0; i < kObavijesti; ++i) {
            Dokument o{++knjizenje, 2, ++broj, sifra, -10.0 - i, pocetak + (i * 37 + p) % 360};
            o.brojRacuna = k.dokumenti[racuni[i] - 1].broj;
            k.dokumenti.push_back(o);
        }
        for (int i = 0; i < kUplata; ++i) {
            k.dokumenti.push_back({++knjizenje, 3, ++broj, sifra, 400.0 + i, pocetak + (i * 17 + p) % 360});
            uplate.push_back(knjizenje);
        }
        // 45 matchings: every invoice half paid, the first eleven by a second payment too,
        // and each notice by a payment.
        for (int i = 0; i < kRacuna; ++i) k.zatvaranja.push_back({racuni[i], uplate[i % kUplata], iznosi[i] / 2});
        for (int i = 0; i < 11; ++i) k.zatvaranja.push_back({racuni[i], uplate[(i + 7) % kUplata], iznosi[i] / 2});
        for (int i = 0; i < kObavijesti; ++i)
            k.zatvaranja.push_back({racuni[0] + kRacuna + i, uplate[(i + 3) % kUplata], -10.0 - i});
        k.dokumenataPartnera.push_back(int(k.dokumenti.size()));
    }
    // 2 % cancelled.
    const std::size_t n = k.dokumenti.size();
    for (std::size_t i = 49; i < n; i += 50) {
        const Dokument& d = k.dokumenti[i];
        Dokument s{++knjizenje, 4, ++broj, d.partner, -d.iznos, d.datum};
        s.storno = d.knjizenje;
        k.dokumenti.push_back(s);
    }
    for (Dokument& d : k.dokumenti) {
        d.dospijece = d.datum + 30;
        d.temeljnica = d.dokument == 3 ? 52 : 51;
    }
    return k;
}

// The data tree with the ledger, made once.
const Knjiga& Pripremi()
{
    static const Knjiga knjiga = [] {
        const std::string mapa = NovoStablo("otvorene-stavke", 2003);
        Knjiga k = Napravi();
        k.mapa = mapa;
        NaStablu na(k.mapa, 2003);
        UpisiPartnere(kPartnera);
        TData d;
        OtvoriTablicu(d.taDneKup, PutGodine);
        OtvoriTablicu(d.taZatKup, PutGodine);
        auto godina = d.taDneKup->GetStore();
        godina->StartTransaction();
        UpisiDokumente(*d.taDneKup, k.dokumenti);
        TTable* z = d.taZatKup;
        for (const Zat& x : k.zatvaranja) {
            z->Append();
            z->FieldByName("KnjizenjePl")->SetAsInteger(x.pl);
            z->FieldByName("KnjizenjeRn")->SetAsInteger(x.rn);
            z->FieldByName("Iznos")->SetAsFloat(x.iznos);
            z->Post();
        }
        godina->Commit();
        return k;
    }();
    return knjiga;
}

// The rows of the bare query's open set (below).
int GoliRedovi();

RasponPartnera Partneri(int n)
{
    RasponPartnera r;
    r.redoslijed = 0;
    r.svi = n >= kPartnera;
    r.od = "Partner 100000";
    r.doo = "Partner " + std::to_string(100000 + n - 1);
    return r;
}

// The build and the pages of one report, with its rows.
template <class Izvjestaj, class Kriteriji>
void Mjeri(benchmark::State& state, Kriteriji k)
{
    const Knjiga& knjiga = Pripremi();
    NaStablu globalne(knjiga.mapa, 2003);
    const int n = int(state.range(0));
    k.partneri = Partneri(n);
    for (auto _ : state) {
        const auto pocetak = Sat::now();
        const double procesor = Procesor();
        Izvjestaj r(k);
        const double izrada = Sekunde(pocetak);
        state.counters["build_cpu_s"] = Procesor() - procesor;
        const auto redova = r.RadneTablice().stavke.Tablica()->RecordCount();
        const auto pripremaOd = Sat::now();
        r.qrReport.Prepare();
        state.counters["build_s"] = izrada;
        state.counters["build_ms_per_1000_documents"] = izrada * 1e6 / knjiga.dokumenataPartnera[n - 1];
        state.counters["rows"] = double(redova);
        state.counters["pages"] = r.qrReport.QRPrinter()->PageCount();
        state.counters["all_pages_s"] = Sekunde(pripremaOd);
    }
}

void BM_Izvod(benchmark::State& state)
{
    KriterijiIzvoda k;
    k.naslov = "Izvod otvorenih stavaka kupaca god. 2003";
    k.datum = DatumIzvjestaja();
    k.datumTekst = "01.07.2003";
    Mjeri<Tfm2100809KupciRepZatizv>(state, k);
}
BENCHMARK(BM_Izvod)->Arg(500)->Arg(kPartnera)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Rokovi(benchmark::State& state)
{
    KriterijiRocnosti k;
    k.naslov = "Rokovi dospjeća plaćanja kupaca god. 2003";
    k.datum = DatumIzvjestaja();
    k.datumTekst = "01.07.2003";
    k.novaStrana = false;
    Mjeri<Tfm2100808KupciRepRocnost>(state, k);
    // All partners: the rows must be the bare query's open set.
    if (state.range(0) >= kPartnera && state.counters["rows"] != GoliRedovi())
        state.SkipWithError("the ageing's rows differ from the bare query's open set");
}
BENCHMARK(BM_Rokovi)->Arg(500)->Arg(kPartnera)->Unit(benchmark::kMillisecond)->Iterations(1);

// The ageing's open set on bare SQLite: the invoices (not cancelled) whose own or
// whose notices' matchings, counting payments dated up to the date, fall short of
// the amount, with all their notices that are not cancelled. Made once; each
// Izbroji() runs the query again.
class GoliUpit {
public:
    GoliUpit()
    {
        const Knjiga& k = Pripremi();
        const std::string put = k.mapa + "/goli.sqlite";
        if (sqlite3_open(put.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
        Izvrsi("DROP TABLE IF EXISTS dok; DROP TABLE IF EXISTS zat;"
               "CREATE TABLE dok(knj INTEGER PRIMARY KEY, dokument INT, godina INT, broj INT, partner INT, iznos REAL,"
               " datum REAL, brrn INT, storno INT);"
               "CREATE TABLE zat(rn INT, pl INT, iznos REAL);"
               "BEGIN");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO dok VALUES(?,?,2003,?,?,?,?,?,?)", -1, &s, nullptr);
        for (const Dokument& d : k.dokumenti) {
            sqlite3_bind_int(s, 1, d.knjizenje);
            sqlite3_bind_int(s, 2, d.dokument);
            sqlite3_bind_int(s, 3, d.broj);
            sqlite3_bind_int(s, 4, d.partner);
            sqlite3_bind_double(s, 5, d.iznos);
            sqlite3_bind_double(s, 6, d.datum);
            sqlite3_bind_int(s, 7, d.brojRacuna);
            sqlite3_bind_int(s, 8, d.storno);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db_, "INSERT INTO zat VALUES(?,?,?)", -1, &s, nullptr);
        for (const Zat& z : k.zatvaranja) {
            sqlite3_bind_int(s, 1, z.rn);
            sqlite3_bind_int(s, 2, z.pl);
            sqlite3_bind_double(s, 3, z.iznos);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        Izvrsi("COMMIT; CREATE INDEX dok_storno ON dok(storno); CREATE INDEX dok_racun ON dok(dokument, godina, brrn);"
               "CREATE INDEX zat_rn ON zat(rn)");
        const char* upit =
            "WITH placeno AS (SELECT z.rn AS knj, SUM(CAST(round(z.iznos * 10000) AS INTEGER)) AS s FROM zat z"
            "   JOIN dok p ON p.knj = z.pl WHERE p.datum <= ?1 GROUP BY z.rn),"
            " ziv AS (SELECT d.*, CAST(round(d.iznos * 10000) AS INTEGER) <> COALESCE(p.s, 0) AS otvoren FROM dok d"
            "   LEFT JOIN placeno p ON p.knj = d.knj"
            "   WHERE d.dokument IN (1, 2) AND NOT EXISTS (SELECT 1 FROM dok c WHERE c.storno = d.knj)),"
            " racuni AS (SELECT r.godina, r.broj FROM ziv r WHERE r.dokument = 1 AND (r.otvoren OR EXISTS"
            "   (SELECT 1 FROM ziv o WHERE o.dokument = 2 AND o.godina = r.godina AND o.brrn = r.broj AND o.otvoren)))"
            " SELECT (SELECT COUNT(*) FROM racuni)"
            "  + (SELECT COUNT(*) FROM ziv o JOIN racuni r ON o.dokument = 2 AND o.godina = r.godina AND o.brrn = "
            "r.broj)";
        sqlite3_prepare_v2(db_, upit, -1, &upit_, nullptr);
    }
    ~GoliUpit()
    {
        sqlite3_finalize(upit_);
        sqlite3_close(db_);
    }
    // The rows of the open set.
    int Izbroji()
    {
        sqlite3_reset(upit_);
        sqlite3_bind_double(upit_, 1, DatumIzvjestaja());
        if (sqlite3_step(upit_) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db_));
        return sqlite3_column_int(upit_, 0);
    }

private:
    void Izvrsi(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upit_ = nullptr;
};

GoliUpit& Goli()
{
    static GoliUpit g;
    return g;
}

int GoliRedovi()
{
    return Goli().Izbroji();
}

void BM_GoliUpit(benchmark::State& state)
{
    for (auto _ : state) {
        const auto pocetak = Sat::now();
        const double procesor = Procesor();
        state.counters["rows"] = Goli().Izbroji();
        state.counters["query_s"] = Sekunde(pocetak);
        state.counters["query_cpu_s"] = Procesor() - procesor;
    }
}
BENCHMARK(BM_GoliUpit)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace kontaro
