// The year's payroll prints over five years of history: 5,000 employees with
// 60 periods of 2020 to 2024 (each paid on the 10th of the next month, so
// December's pay goes out in January) and a totals row each (300,000), and
// two pay rows an employee in each period of 2024. The tax card PK of 2024
// for every employee and the summary posting card of the firm are made as
// their previews make them (time to the first page, to the last, the
// prepared pages' memory) beside one SQL GROUP BY (employee, month of pay
// date) and one GROUP BY of the card's month on the same store; the sums must
// be equal to the ten-thousandth.
//
//   build/kontaro/payroll/kontaro_payroll_bench --benchmark_filter=Godina
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/payroll/_3101307OpRepPK.h"
#include "kontaro/payroll/_3101308OpRepKardj.h"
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
constexpr int kOd = 2020, kDo = 2024;  // five years of periods
constexpr int kGodina = 2024;          // the year printed

std::string Sifra(int g, int m)
{
    return std::to_string(g) + (m < 10 ? "0" : "") + std::to_string(m) + "01";
}

// Five years of a firm: the employees, a period a month and a totals row each; pay rows in the printed year.
void Povijest()
{
    TData d;
    OtvoriTablice({d.taJedinice, d.taRadnici, d.taRazdoblja, d.taOpVrsteRada, d.taOpSuma}, PutSkupnePar);
    auto store = d.taRadnici->GetStore();
    store->StartTransaction();
    DodajRed(d.taJedinice, {{"Sifra", Variant(1)}, {"Tip", Variant(1)}, {"Naziv", Variant("Uprava")}});
    for (int w = 1; w <= kDjelatnika; ++w)
        DodajRed(d.taRadnici,
                 {{"Sifra", Variant(w)},
                  {"Prezime", Variant("Prezime" + std::to_string(100000 + w))},
                  {"Ime", Variant(std::string(w % 2 ? "Željko" : "Ana"))},
                  {"Jedinica", Variant(1)},
                  {"Mjesto_stan", Variant("Đakovo")},
                  {"Adresa_stan", Variant("Ulica " + std::to_string(w))},
                  {"Jmbg", Variant(std::to_string(1000000000000LL + w))},
                  {"Prestao", Variant(false)}});
    for (int g = kOd; g <= kDo; ++g)
        for (int m = 1; m <= 12; ++m) {
            const std::string sifra = Sifra(g, m);
            DodajRed(d.taRazdoblja,
                     {{"Sifra", Variant(sifra)},
                      {"Naziv", Variant("Isplata " + sifra)},
                      {"Pocetak", Dan(g, m, 1)},
                      {"Kraj", Dan(g, m, 28)},
                      {"VrijednostBoda", Variant(10.0 + m)},
                      {"DatumIsplate", m == 12 ? Dan(g + 1, 1, 10) : Dan(g, m + 1, 10)},
                      {"Zakljucano", Variant(false)}});
            for (int w = 1; w <= kDjelatnika; ++w) {
                const double bruto = 1000.0 + w % 97 + m + 0.0001 * (w % 7);
                DodajRed(d.taOpSuma,
                         {{"Razdoblje", Variant(sifra)},
                          {"Radnik", Variant(w)},
                          {"Brutto1", Variant(bruto)},
                          {"DoprinosiIz", Variant(200.0 + w % 11)},
                          {"Netto1", Variant(bruto - 200.0 - w % 11)},
                          {"Iznos_odbitaka", Variant(1000.0)},
                          {"OsnovicaZaPorez", Variant(300.0 + w % 13)},
                          {"Porez", Variant(45.15 + w % 5)},
                          {"Prirez", Variant(w % 3 ? 4.5115 : 0.0)},
                          {"IznosZaIsplatu", Variant(750.0 + w % 17)}});
                if (g != kGodina) continue;
                for (auto [vrsta, sati, iznos] : {std::tuple{501, 160, bruto - 100}, {503, 8, 100.0}})
                    DodajRed(d.taOpVrsteRada,
                             {{"Razdoblje", Variant(sifra)},
                              {"Radnik", Variant(w)},
                              {"VrstaRada", Variant(vrsta)},
                              {"SatiRada", Variant(sati)},
                              {"Iznos", Variant(iznos)}});
            }
        }
    store->Commit();
}

const Stablo& Godine()
{
    static Stablo s;
    if (s.mapa.empty()) {
        s.mapa = NovoStablo("godine-placa", kGodina);
        s.djelatnika = kDjelatnika;
        NaStablu na(s.mapa, kGodina);
        NacinZvuka = 0;
        Registri();
        Povijest();
    }
    return s;
}

// (employee, month) -> the PK's seven summed fields in ten-thousandths.
using Mjeseci = std::map<std::pair<int, int>, std::array<std::int64_t, 7>>;

// The days of a date field as SQLite's julian day number.
constexpr const char* kDan = "(r.DatumIsplate + 2415018.5)";

Mjeseci SqlPK()
{
    GolaBaza sql(StoreFileName(PutSkupnePar));
    Mjeseci g;
    sqlite3_stmt* s = nullptr;
    const std::string upit = std::string("SELECT s.Radnik, CAST(strftime('%m', ") + kDan +
                             ") AS INTEGER), sum(coalesce(s.Brutto1, 0)), sum(coalesce(s.DoprinosiIz, 0)), "
                             "sum(coalesce(s.Iznos_odbitaka, 0)), sum(coalesce(s.OsnovicaZaPorez, 0)), "
                             "sum(coalesce(s.DoprinosiIz, 0)), sum(coalesce(s.Porez, 0)), sum(coalesce(s.Prirez, 0)) "
                             "FROM OpSuma s JOIN razdoblja r ON r.Sifra = s.Razdoblje WHERE strftime('%Y', " +
                             kDan + ") = '" + std::to_string(kGodina) + "' GROUP BY 1, 2";
    if (sqlite3_prepare_v2(sql.Db(), upit.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(sql.Db()));
    while (sqlite3_step(s) == SQLITE_ROW) {
        auto& z = g[{sqlite3_column_int(s, 0), sqlite3_column_int(s, 1)}];
        for (int i = 0; i < 7; ++i) z[std::size_t(i)] = std::llround(sqlite3_column_double(s, i + 2) * 10000);
    }
    sqlite3_finalize(s);
    return g;
}

// The same from the PK's own sums of every employee.
Mjeseci MjeseciPK()
{
    TData d;
    OtvoriTablice({d.taRazdoblja, d.taOpSuma}, PutSkupnePar);
    const IsplateGodine isplate = IsplateUGodini(d.taRazdoblja, kGodina);
    d.taOpSuma->SetIndexName("");
    Mjeseci g;
    for (int w = 1; w <= kDjelatnika; ++w) {
        const KarticaPK k = ZbrojiPK(d.taOpSuma, isplate, w);
        for (int m = 0; m < 12; ++m) {
            const IznosiPK& i = k.mjeseci[std::size_t(m)];
            if (i[0].IsZero()) continue;  // no pay that month
            auto& z = g[{w, m + 1}];
            for (std::size_t n = 0; n < 7; ++n) z[n] = i[n].Raw();
        }
    }
    return g;
}

using Sat = std::chrono::steady_clock;

struct Mjerenje {
    double prva = 0, sve = 0;
    std::size_t memorija = 0;
    int stranica = 0;
};

// Makes the report's pages as its preview does.
Mjerenje Pregled(report::TQuickRep& r, Sat::time_point pocetak)
{
    Mjerenje m;
    r.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages>) {
        m.prva = std::chrono::duration<double, std::milli>(Sat::now() - pocetak).count();
    };
    r.Preview();
    m.sve = std::chrono::duration<double, std::milli>(Sat::now() - pocetak).count();
    m.stranica = r.QRPrinter()->PageCount();
    m.memorija = r.QRPrinter()->MemoryBytes();
    return m;
}

void Brojila(benchmark::State& state, const Mjerenje& ukupno)
{
    const double n = double(state.iterations());
    state.counters["first_page_ms"] = ukupno.prva / n;
    state.counters["all_pages_ms"] = ukupno.sve / n;
    state.counters["pages"] = ukupno.stranica;
    state.counters["pages_MB"] = double(ukupno.memorija) / (1024.0 * 1024.0);
}

void BM_GodinaObrazacPK(benchmark::State& state)
{
    const Stablo& s = Godine();
    NaStablu na(s.mapa, kGodina);
    if (SqlPK() != MjeseciPK()) state.SkipWithError("the PK's sums differ from the SQL's");
    KriterijiIspisa k;
    k.od = std::to_string(kGodina);
    Mjerenje ukupno;
    for (auto _ : state) {
        Tfm3101307OpRepPK pk(k);
        const Mjerenje m = Pregled(pk.qrReport, Sat::now());
        ukupno.prva += m.prva;
        ukupno.sve += m.sve;
        ukupno.stranica = m.stranica;
        ukupno.memorija = std::max(ukupno.memorija, m.memorija);
        if (m.stranica != kDjelatnika) state.SkipWithError("not a page an employee");
    }
    Brojila(state, ukupno);
}
BENCHMARK(BM_GodinaObrazacPK)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GodinaSqlGroupBy(benchmark::State& state)
{
    const Stablo& s = Godine();
    NaStablu na(s.mapa, kGodina);
    std::size_t n = 0;
    for (auto _ : state) n = SqlPK().size();
    state.counters["groups"] = double(n);
}
BENCHMARK(BM_GodinaSqlGroupBy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The card's year by the month of the code: net pay 1 and the gross pay of kind 1, in ten-thousandths.
std::array<std::array<std::int64_t, 2>, 12> SqlKartica()
{
    GolaBaza sql(StoreFileName(PutSkupnePar));
    std::array<std::array<std::int64_t, 2>, 12> m{};
    const std::string godina = std::to_string(kGodina);
    const auto upit = [&](const std::string& tekst, std::size_t stupac) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(sql.Db(), tekst.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(sql.Db()));
        while (sqlite3_step(s) == SQLITE_ROW)
            m[std::size_t(sqlite3_column_int(s, 0) - 1)][stupac] = std::llround(sqlite3_column_double(s, 1) * 10000);
        sqlite3_finalize(s);
    };
    upit("SELECT CAST(substr(Razdoblje, 5, 2) AS INTEGER), sum(Netto1) FROM OpSuma WHERE substr(Razdoblje, 1, 4) = '" +
             godina + "' GROUP BY 1",
         0);
    // The shared work types live in another store: kind 1 is 501 here.
    upit("SELECT CAST(substr(Razdoblje, 5, 2) AS INTEGER), sum(Iznos) FROM opVrsteRada WHERE VrstaRada = 501 AND "
         "substr(Razdoblje, 1, 4) = '" +
             godina + "' GROUP BY 1",
         1);
    return m;
}

void BM_GodinaSumarnaKartica(benchmark::State& state)
{
    const Stablo& s = Godine();
    NaStablu na(s.mapa, kGodina);
    const auto ocekivano = SqlKartica();
    KriterijiKartice k;
    k.naslov = "Kartica knjiženja djelatnika";
    k.godina = std::to_string(kGodina);
    k.sumarna = true;
    Mjerenje ukupno;
    for (auto _ : state) {
        Tfm3101308OpRepKardj kartica(k);
        const Mjerenje m = Pregled(kartica.qrReport, Sat::now());
        ukupno.prva += m.prva;
        ukupno.sve += m.sve;
        ukupno.stranica = m.stranica;
        ukupno.memorija = std::max(ukupno.memorija, m.memorija);
        state.PauseTiming();
        std::array<std::array<std::int64_t, 2>, 12> izracunato{};
        for (int mj = 0; mj < 12; ++mj)
            izracunato[std::size_t(mj)] = {kartica.Kartica().Vrijednost(5, mj).Raw(),
                                           kartica.Kartica().Vrijednost(18, mj).Raw()};
        if (izracunato != ocekivano || kartica.BrojStavaka != kDjelatnika)
            state.SkipWithError("the summary card's sums differ from the SQL's");
        state.ResumeTiming();
    }
    Brojila(state, ukupno);
}
BENCHMARK(BM_GodinaSumarnaKartica)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace kontaro
