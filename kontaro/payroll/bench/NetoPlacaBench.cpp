// A month's net pay through the calculation window: the firm run of the
// month's second payment over 2,500 and over 5,000 employees (20 units,
// 15 pay rows each of 12 work types, one of them the average of three earlier
// periods; 20 contributions, 10 tax brackets, 550 surtax municipalities), a
// unit run of 250 and the firm's contributions on pay, beside one SQL pass
// on the same store computing the same sums by kind of pay and contributions.
// Every run is checked against the SQL to the ten-thousandth.
//
//   build/kontaro/payroll/kontaro_payroll_bench --benchmark_filter=NetoPlaca
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/payroll/bench/MjesecPlace.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/payroll/_3101100ObracunPlace.h"
#include "platform/base/DateTime.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kontaro {

namespace {

using namespace mjesec;

// What the window's run leaves, and what the SQL computes, in ten-thousandths: by
// employee the six kinds of pay, the income and the contributions from pay; by
// employee and contribution the contribution rows (employee 0: the firm's on pay).
constexpr int kZbrojeva = 8;
struct Rezultat {
    std::map<int, std::array<std::int64_t, kZbrojeva>> zbrojevi;
    std::map<std::pair<int, int>, std::int64_t> doprinosi;
    bool operator==(const Rezultat&) const = default;
};

// Rows of a statement: column 0 and 1 the keys (by `kljuceva`), the rest ten-thousandths.
template <typename F>
void Redovi(sqlite3* db, const std::string& sql, F&& red)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
    while (sqlite3_step(s) == SQLITE_ROW) red(s);
    sqlite3_finalize(s);
}

std::int64_t Desettisucinke(sqlite3_stmt* s, int stupac)
{
    return std::llround(sqlite3_column_double(s, stupac) * 10000);
}

// The store's own results of the payment: the totals rows and the contribution rows.
Rezultat Upisano()
{
    GolaBaza sql(StoreFileName(PutSkupnePar));
    Rezultat r;
    Redovi(sql.Db(),
           "SELECT Radnik, Brutto1, BolPod, BolFond, MaterTros, Regres, Akontacije, Dohodak, DoprinosiIz FROM OpSuma "
           "WHERE Razdoblje = '" +
               std::string(kIsplata) + "'",
           [&](sqlite3_stmt* s) {
               auto& z = r.zbrojevi[sqlite3_column_int(s, 0)];
               for (int i = 0; i < kZbrojeva; ++i) z[i] = Desettisucinke(s, i + 1);
           });
    Redovi(sql.Db(),
           "SELECT Radnik, SifraDoprinosa, Iznos FROM opDoprinosi WHERE Razdoblje = '" + std::string(kIsplata) + "'",
           [&](sqlite3_stmt* s) {
               r.doprinosi[{sqlite3_column_int(s, 0), sqlite3_column_int(s, 1)}] = Desettisucinke(s, 2);
           });
    return r;
}

// One SQL pass over the payment's pay rows: the sums by kind of pay and the income by
// employee, the contributions from pay on each employee's work-group sums, and the firm's
// on the whole firm's. The contributions round half to even in whole ten-thousandths.
// `jedinica` above 0 keeps to that unit's employees and leaves out the firm's.
Rezultat SqlProlaz(int jedinica = 0, bool naPlace = true)
{
    GolaBaza sql(StoreFileName(PutSkupnePar));
    sql.Izvrsi("ATTACH '" + StoreFileName(PutSkupne) + "' AS s");
    const std::string razdoblje = "'" + std::string(kIsplata) + "'";
    const std::string redovi =
        "SELECT v.Radnik AS Radnik, v.Iznos AS Iznos, w.Tip_rada AS Tip, w.Skupina_rada AS Skupina, "
        "w.OsnovicaZaDohodak AS Dohodak FROM opVrsteRada v JOIN s.VrsteRada w ON w.Sifra = v.VrstaRada " +
        std::string(jedinica ? "JOIN radnici r ON r.Sifra = v.Radnik AND r.Jedinica = " + std::to_string(jedinica)
                             : "") +
        " WHERE v.Razdoblje = " + razdoblje;
    const std::string zaokruzi = "x / 10000 + (x % 10000 > 5000 OR (x % 10000 = 5000 AND (x / 10000) % 2 = 1))";
    Rezultat r;
    std::string zbrojevi = "SELECT Radnik";
    for (int tip = 1; tip <= 6; ++tip)
        zbrojevi += ", sum(CASE Tip WHEN " + std::to_string(tip) + " THEN coalesce(Iznos, 0) ELSE 0 END)";
    zbrojevi += ", sum(CASE WHEN Dohodak THEN coalesce(Iznos, 0) ELSE 0 END) FROM (" + redovi + ") GROUP BY Radnik";
    Redovi(sql.Db(), zbrojevi, [&](sqlite3_stmt* s) {
        auto& z = r.zbrojevi[sqlite3_column_int(s, 0)];
        for (int i = 0; i < 7; ++i) z[i] = Desettisucinke(s, i + 1);
    });
    const std::string skupine = "SELECT Radnik, Skupina, CAST(round(sum(coalesce(Iznos, 0)) * 10000) AS INTEGER) AS b "
                                "FROM (" +
                                redovi + ") GROUP BY Radnik, Skupina";
    Redovi(sql.Db(),
           "SELECT Radnik, Sifra, " + zaokruzi +
               " FROM (SELECT g.Radnik, d.Sifra, g.b * CAST(round(d.Stopa * 100) AS INTEGER) AS x FROM (" + skupine +
               ") g JOIN s.Doprinosi d ON d.Skupina_rada = g.Skupina AND d.Tip_doprinosa = 1 WHERE g.b > 0)",
           [&](sqlite3_stmt* s) {
               const int radnik = sqlite3_column_int(s, 0);
               const std::int64_t iznos = sqlite3_column_int64(s, 2);
               r.doprinosi[{radnik, sqlite3_column_int(s, 1)}] = iznos;
               r.zbrojevi[radnik][7] += iznos;
           });
    if (naPlace)
        Redovi(sql.Db(),
               "SELECT 0, Sifra, " + zaokruzi +
                   " FROM (SELECT d.Sifra, g.b * CAST(round(d.Stopa * 100) AS INTEGER) AS x FROM (SELECT Skupina, "
                   "CAST(round(sum(coalesce(Iznos, 0)) * 10000) AS INTEGER) AS b FROM (" +
                   redovi +
                   ") GROUP BY Skupina) g JOIN s.Doprinosi d ON d.Skupina_rada = g.Skupina AND d.Tip_doprinosa = 2 "
                   "WHERE g.b > 0)",
               [&](sqlite3_stmt* s) {
                   r.doprinosi[{0, sqlite3_column_int(s, 1)}] = sqlite3_column_int64(s, 2);
               });
    return r;
}

// Only the rows of `jedinica`'s employees (and none of the firm's) of a result.
Rezultat SamoJedinica(const Rezultat& sve, int jedinica, int djelatnika)
{
    Rezultat r;
    for (int w = 1; w <= djelatnika; ++w) {
        if (1 + w % kJedinica != jedinica) continue;
        if (auto z = sve.zbrojevi.find(w); z != sve.zbrojevi.end()) r.zbrojevi.insert(*z);
        for (auto d = sve.doprinosi.lower_bound({w, 0}); d != sve.doprinosi.end() && d->first.first == w; ++d)
            r.doprinosi.insert(*d);
    }
    return r;
}

// A result without the firm's contributions on pay, which a run of the employees leaves alone.
Rezultat BezPoduzeca(Rezultat r)
{
    std::erase_if(r.doprinosi, [](const auto& d) { return d.first.first == 0; });
    return r;
}

// Presses a message box's button, keeping its text.
void Odgovori(DialogScript& script, int tipka, std::string* tekst = nullptr)
{
    script.Expect({.kind = "form", .name = "fm0003000Poruka"}).Do([tipka, tekst](const ModalQuestion& q) {
        auto* poruka = dynamic_cast<Tfm0003000Poruka*>(static_cast<TCustomForm*>(q.window));
        if (!poruka) return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
        if (tekst) *tekst = poruka->lbPoruka->Caption();
        vcltest::Click(poruka->bb[tipka - 1]);
        return ModalAnswer{};
    });
}

// One run of the window as a user starts it: the question answered "Obračun", the final
// message kept. `jedinica` 0 is the whole firm; `doprinosi` the contributions on pay.
std::string Pokreni(Tfm3101100ObracunPlace& f, int jedinica, bool doprinosi)
{
    f.edRazdoblje->SetText(kIsplata);
    f.rgKriterij1->SetItemIndex(jedinica ? 1 : 0);
    f.rgKriterij1Click(f.rgKriterij1);
    if (jedinica) f.edJedinice->SetText(std::to_string(jedinica));
    std::string kraj;
    DialogScript script;
    Odgovori(script, 1);
    Odgovori(script, 1, &kraj);
    vcltest::Click(doprinosi ? f.bbObracunDoprinosa : f.bbObracun);
    return script.Pending() == 0 ? kraj : "the run asked other questions";
}

using Sat = std::chrono::steady_clock;

void BM_NetoPlacaPoduzece(benchmark::State& state)
{
    const Stablo& s = Podaci(static_cast<int>(state.range(0)));
    NaStablu na(s.mapa, 2024);
    Tfm3101100ObracunPlace f(nullptr);
    f.Show();
    double ms = 0;
    for (auto _ : state) {
        const auto pocetak = Sat::now();
        const std::string kraj = Pokreni(f, 0, false);
        ms += std::chrono::duration<double, std::milli>(Sat::now() - pocetak).count();
        state.PauseTiming();
        if (kraj.find("Obračun je uspješno završen!") == std::string::npos)
            state.SkipWithError(("the run ended: " + kraj).c_str());
        else if (!(BezPoduzeca(Upisano()) == SqlProlaz(0, false)))
            state.SkipWithError("the run's totals differ from the SQL's");
        state.ResumeTiming();
    }
    state.counters["employees"] = double(f.BrojObracunatih);
    state.counters["ms_per_employee"] = ms / double(state.iterations()) / std::max(1, f.BrojObracunatih);
}
BENCHMARK(BM_NetoPlacaPoduzece)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NetoPlacaJedinica(benchmark::State& state)
{
    const Stablo& s = Podaci(5000);
    NaStablu na(s.mapa, 2024);
    Tfm3101100ObracunPlace f(nullptr);
    f.Show();
    constexpr int kJedinicaRuna = 7;
    for (auto _ : state) {
        const std::string kraj = Pokreni(f, kJedinicaRuna, false);
        state.PauseTiming();
        if (kraj.find("Broj obračunatih djelatnika: 250") == std::string::npos)
            state.SkipWithError(("the run ended: " + kraj).c_str());
        else if (!(SamoJedinica(Upisano(), kJedinicaRuna, s.djelatnika) == SqlProlaz(kJedinicaRuna, false)))
            state.SkipWithError("the unit run's totals differ from the SQL's");
        state.ResumeTiming();
    }
    state.counters["employees"] = double(f.BrojObracunatih);
}
BENCHMARK(BM_NetoPlacaJedinica)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NetoPlacaDoprinosiNaPlace(benchmark::State& state)
{
    const Stablo& s = Podaci(5000);
    NaStablu na(s.mapa, 2024);
    Tfm3101100ObracunPlace f(nullptr);
    f.Show();
    // The employees calculated first, untimed, when no firm run came before.
    if (Upisano().zbrojevi.size() != std::size_t(s.djelatnika)) Pokreni(f, 0, false);
    for (auto _ : state) {
        const std::string kraj = Pokreni(f, 0, true);
        state.PauseTiming();
        if (kraj.find("Obračun doprinosa na plaću je uspješno završen!") == std::string::npos)
            state.SkipWithError(("the run ended: " + kraj).c_str());
        else if (!(Upisano() == SqlProlaz()))
            state.SkipWithError("the contributions on pay differ from the SQL's");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NetoPlacaDoprinosiNaPlace)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NetoPlacaSql(benchmark::State& state)
{
    const Stablo& s = Podaci(static_cast<int>(state.range(0)));
    NaStablu na(s.mapa, 2024);
    std::size_t n = 0;
    for (auto _ : state) n = SqlProlaz().zbrojevi.size();
    if (n != std::size_t(s.djelatnika)) state.SkipWithError("the SQL missed employees");
    state.counters["employees"] = double(n);
}
BENCHMARK(BM_NetoPlacaSql)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace kontaro
