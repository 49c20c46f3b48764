// The month's payroll prints over the net pay's month of 5,000 employees in
// 550 municipalities with both payments' results (paid in February): the form ID and the
// firm's recapitulation made to their first preview page and to the last,
// beside one SQL GROUP BY (municipality, period) of the form's sums on the
// same store. Every run's sums must equal the SQL's to the ten-thousandth.
//
//   build/kontaro/payroll/kontaro_payroll_bench --benchmark_filter=Mjesec
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/payroll/_3101305OpRepRekpod.h"
#include "kontaro/payroll/_3101306OpRepId.h"
#include "kontaro/payroll/bench/MjesecPlace.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace kontaro {

using namespace mjesec;

namespace {

constexpr int kDjelatnika = 5000;
constexpr const char* kPrva = "20240101";  // the month's two payments, both paid in February 2024

const Stablo& Mjesec()
{
    return Isplacen(kDjelatnika);
}

// (municipality, period) -> employees and the six sums of the form, in ten-thousandths.
using Grupe = std::map<std::pair<int, std::string>, std::array<std::int64_t, 7>>;

Grupe SqlGrupe()
{
    GolaBaza sql(StoreFileName(PutSkupnePar));
    Grupe g;
    sqlite3_stmt* s = nullptr;
    const std::string upit =
        "SELECT r.Opcina_stan, s.Razdoblje, count(*), sum(coalesce(s.Brutto1, 0)), sum(coalesce(s.DoprinosiIz, 0)), "
        "sum(coalesce(s.Iznos_odbitaka, 0)), sum(coalesce(s.OsnovicaZaPorez, 0)), sum(coalesce(s.Porez, 0)), "
        "sum(coalesce(s.Prirez, 0)) FROM OpSuma s JOIN radnici r ON r.Sifra = s.Radnik WHERE s.Razdoblje IN ('" +
        std::string(kPrva) + "', '" + kIsplata + "') GROUP BY r.Opcina_stan, s.Razdoblje";
    if (sqlite3_prepare_v2(sql.Db(), upit.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(sql.Db()));
    while (sqlite3_step(s) == SQLITE_ROW) {
        auto& z = g[{sqlite3_column_int(s, 0), reinterpret_cast<const char*>(sqlite3_column_text(s, 1))}];
        z[0] = sqlite3_column_int64(s, 2);
        for (int i = 1; i < 7; ++i) z[i] = std::llround(sqlite3_column_double(s, i + 2) * 10000);
    }
    sqlite3_finalize(s);
    return g;
}

Grupe GrupeObrasca(const ObrazacId& id)
{
    Grupe g;
    for (const RedObrascaId& r : id.redovi) {
        if (r.razdoblje < 0) continue;
        auto& z = g[{r.opcina, id.razdoblja[std::size_t(r.razdoblje)]}];
        z[0] = r.broj;
        for (int i = 1; i < 7; ++i) z[i] = r.iznosi[std::size_t(i - 1)].Raw();
    }
    return g;
}

using Sat = std::chrono::steady_clock;

// Makes the form's pages as its preview does; the time to the first page and to the last, in ms.
template <typename Obrazac>
std::pair<double, double> DoPrveStranice(Obrazac& obrazac, Sat::time_point pocetak)
{
    double prva = -1;
    obrazac.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages>) {
        prva = std::chrono::duration<double, std::milli>(Sat::now() - pocetak).count();
    };
    obrazac.qrReport.Preview();
    return {prva, std::chrono::duration<double, std::milli>(Sat::now() - pocetak).count()};
}

void BM_MjesecObrazacId(benchmark::State& state)
{
    const Stablo& s = Mjesec();
    NaStablu na(s.mapa, 2024);
    const Grupe ocekivano = SqlGrupe();
    KriterijiIspisa k;
    k.od = "2";
    k.doo = "2024";
    double prva = 0, sve = 0;
    int stranica = 0;
    for (auto _ : state) {
        const auto pocetak = Sat::now();
        Tfm3101306OpRepId id(k);
        const auto [p, z] = DoPrveStranice(id, pocetak);
        prva += p;
        sve += z;
        state.PauseTiming();
        stranica = id.qrReport.QRPrinter()->PageCount();
        if (id.Podaci().razdoblja.size() != 2 || GrupeObrasca(id.Podaci()) != ocekivano)
            state.SkipWithError("the form's sums differ from the SQL's");
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["first_page_ms"] = prva / n;
    state.counters["all_pages_ms"] = sve / n;
    state.counters["pages"] = stranica;
    state.counters["groups"] = double(ocekivano.size());
}
BENCHMARK(BM_MjesecObrazacId)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MjesecRekapitulacija(benchmark::State& state)
{
    const Stablo& s = Mjesec();
    NaStablu na(s.mapa, 2024);
    // The SQL's sums of the period: gross pay, tax, and the contributions from and on pay.
    std::array<std::int64_t, 4> ocekivano{};
    {
        GolaBaza sql(StoreFileName(PutSkupnePar));
        sqlite3_stmt* st = nullptr;
        const std::string upit =
            "SELECT (SELECT sum(Brutto1) FROM OpSuma WHERE Razdoblje = '" + std::string(kIsplata) +
            "'), (SELECT sum(Porez) FROM OpSuma WHERE Razdoblje = '" + kIsplata +
            "'), (SELECT sum(Iznos) FROM opDoprinosi WHERE Tip_doprinosa = 1 AND Razdoblje = '" + kIsplata +
            "'), (SELECT sum(Iznos) FROM opDoprinosi WHERE Tip_doprinosa = 2 AND Razdoblje = '" + kIsplata + "')";
        sqlite3_prepare_v2(sql.Db(), upit.c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < 4; ++i) ocekivano[std::size_t(i)] = std::llround(sqlite3_column_double(st, i) * 10000);
        sqlite3_finalize(st);
    }
    KriterijiIspisa k;
    k.naslov = "Rekapitulacija poduzeća";
    k.od = kIsplata;
    double prva = 0;
    for (auto _ : state) {
        const auto pocetak = Sat::now();
        Tfm3101305OpRepRekpod rek(k);
        prva += DoPrveStranice(rek, pocetak).first;
        state.PauseTiming();
        const auto& r = rek.Rekapitulacija();
        const std::array<std::int64_t, 4> izracunato{
            r.brutto1.Raw(), r.porez.Raw(), r.ukupnoIz.Raw(), r.ukupnoNa.Raw()};
        if (r.djelatnika != kDjelatnika || izracunato != ocekivano)
            state.SkipWithError("the recapitulation's sums differ from the SQL's");
        state.ResumeTiming();
    }
    state.counters["first_page_ms"] = prva / double(state.iterations());
}
BENCHMARK(BM_MjesecRekapitulacija)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MjesecSqlGroupBy(benchmark::State& state)
{
    const Stablo& s = Mjesec();
    NaStablu na(s.mapa, 2024);
    std::size_t n = 0;
    for (auto _ : state) n = SqlGrupe().size();
    state.counters["groups"] = double(n);
}
BENCHMARK(BM_MjesecSqlGroupBy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace kontaro
