// What the stock journal's and cards' walks cost on the large year:
// "Promet dnevnika" of every warehouse (510,000 lines in all, one ordered
// pass over each warehouse's heads and their lines) beside one SQL sum over
// the same lines joined to their heads, and the cards' filter "Prikaz samo
// kartica koje imaju promet" over 20,000 articles (one keyed look-up per
// article, through the window) beside one SQL EXISTS query on the same store.
//
//   build/kontaro/stock/kontaro_stock_bench --benchmark_filter=Pregled
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/stock/PregledRobe.h"
#include "kontaro/stock/_2400200KarticeRob.h"
#include "kontaro/stock/bench/VelikaGodinaRobe.h"
#include "platform/vcl/Application.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace kontaro {

namespace {

using namespace velikagodina;

constexpr int kSvaSkladista[] = {1, 2, 3, 4, 5, kSkladisteOtpremnica};
constexpr const char* kZbrojSql =
    "SELECT sum(s.Ulaz * (s.Cijena - coalesce(s.StaraCijena, 0))), sum(s.Izlaz * s.Cijena) "
    "FROM stavrob s JOIN dnerob d ON d.Knjizenje = s.Knjizenje";

void BM_PregledPrometDnevnikaRobe(benchmark::State& state)
{
    NaStablu na(Stablo(), kGodina);
    TData d;
    OtvoriTablice({d.taDnerob, d.taStavrob}, PutGodine);
    PrometDnevnikaRobe ukupno;
    for (auto _ : state) {
        ukupno = {};
        for (int skladiste : kSvaSkladista) {
            const PrometDnevnikaRobe p = ZbrojiDnevnikRobe(*d.taDnerob, *d.taStavrob, skladiste);
            ukupno.duguje = ukupno.duguje + p.duguje;
            ukupno.potrazuje = ukupno.potrazuje + p.potrazuje;
            ukupno.dokumenata += p.dokumenata;
        }
        benchmark::DoNotOptimize(ukupno);
    }
    // The same sums as the query's (each addition here rounded to four decimals).
    GolaBaza sql(PutGodine + "/tables.sqlite", SQLITE_OPEN_READONLY);
    if (std::abs(ukupno.duguje.ToDouble() - sql.Broj(kZbrojSql, 0)) > 0.5 ||
        std::abs(ukupno.potrazuje.ToDouble() - sql.Broj(kZbrojSql, 1)) > 0.5)
        state.SkipWithError("the journal's sums differ from the query's");
    state.counters["lines"] = sql.Broj("SELECT count(*) FROM stavrob");
    state.counters["documents"] = double(ukupno.dokumenata);
}
BENCHMARK(BM_PregledPrometDnevnikaRobe)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bare SQLite: both sums of every line with its head in one statement.
void BM_PregledPrometDnevnikaSql(benchmark::State& state)
{
    NaStablu na(Stablo(), kGodina);
    GolaBaza sql(PutGodine + "/tables.sqlite", SQLITE_OPEN_READONLY);
    for (auto _ : state) benchmark::DoNotOptimize(sql.Broj(kZbrojSql));
    state.counters["lines"] = sql.Broj("SELECT count(*) FROM stavrob");
}
BENCHMARK(BM_PregledPrometDnevnikaSql)->Unit(benchmark::kMillisecond)->Iterations(3);

// The articles with a line in warehouse 1, by one EXISTS query over both stores.
constexpr const char* kArtikliSql =
    "SELECT count(*) FROM roba r WHERE EXISTS (SELECT 1 FROM godina.stavrob s WHERE s.Skladiste = 1 AND "
    "s.Sifra = r.Sifra)";

std::unique_ptr<GolaBaza> BazaArtikala()
{
    auto sql = std::make_unique<GolaBaza>(PutSkupnePar + "/tables.sqlite", SQLITE_OPEN_READONLY);
    sql->Izvrsi("ATTACH DATABASE '" + PutGodine + "/tables.sqlite' AS godina");
    return sql;
}

void BM_PregledFiltarKarticaRobe(benchmark::State& state)
{
    NaStablu na(Stablo(), kGodina);
    auto* f = new Tfm2400200KarticeRob(Application);
    int prikazano = 0;
    for (auto _ : state) {
        // On, and every article through the filter (the grid itself reads only the rows it shows).
        f->cbSamoKarticePromet->Click();
        prikazano = f->Roba()->RecordCount();
        state.PauseTiming();
        f->cbSamoKarticePromet->Click();
        state.ResumeTiming();
    }
    delete f;
    const int ocekivano = int(BazaArtikala()->Broj(kArtikliSql));
    if (prikazano != ocekivano) state.SkipWithError("the filter keeps other articles than the query");
    state.counters["articles"] = kArtikala;
    state.counters["shown"] = prikazano;
}
BENCHMARK(BM_PregledFiltarKarticaRobe)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bare SQLite: the same articles counted by one EXISTS query.
void BM_PregledFiltarKarticaExists(benchmark::State& state)
{
    NaStablu na(Stablo(), kGodina);
    const auto sql = BazaArtikala();
    for (auto _ : state) benchmark::DoNotOptimize(sql->Broj(kArtikliSql));
    state.counters["articles"] = kArtikala;
}
BENCHMARK(BM_PregledFiltarKarticaExists)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace kontaro
