// The Z closing over a day of receipts left at the till (up to 8 lines each
// over 300 articles, 10 tariffs, 3 payment kinds, returns and storno
// receipts mixed) with an archive of 300,000 heads and 2,400,000 lines
// beside it, at 1,000, 10,000 and 20,000 receipts (one transaction per
// receipt); beside one plain SQL statement set that aggregates the same day
// into the same summary shapes on the same store in one transaction; and
// the X preparation over the same day.
// The day is the till's day of brissa/pos/testing (UpisiDan). The closing's
// receipts, value, cash and taxed value by tariff must be what bare SQL finds
// in the day, or the benchmark reports an error.

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableList.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Schema.h"
#include "brissa/pos/XReportForm.h"
#include "brissa/pos/testing/SaleDay.h"
#include "brissa/pos/ZClosingForm.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ModalHook.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <map>
#include <type_traits>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace brissa {

namespace fs = std::filesystem;

namespace {

constexpr int ArhivaGlava = 300000, StavkiArhive = 8;

class Da : public ModalAnswerer {
public:
    std::optional<ModalAnswer> Answer(const ModalQuestion&) override { return ModalAnswer{.result = 1}; }
};

void Baze(const std::string& folder)
{
    OcistiListu();
    InstallPosFields();
    PostaviBaze(folder + "/lokal", folder + "/global");
    InstalirajShemu();
    PripremiSesiju();
    OdrzavanjeLokal(PutanjaLokal, "", 0);
    OdrzavanjeGlobal(PutanjaGlobal, "", 0);
}

void Zatvori()
{
    OcistiRegistarFormi();
    ZatvoriBaze(false);
    UkloniRegistre();
}

TTable& Otvori(TTable& t, const std::string& folder, const char* name)
{
    t.SetDatabaseName(folder);
    t.SetTableName(name);
    t.Open();
    return t;
}

// In batches of one transaction each.
template <class F>
void UTransakcijama(int n, F f)
{
    TDatabase* db = TDatabase::FindDatabase("lokal");
    for (int i = 0; i < n; ++i) {
        if (i % 20000 == 0) db->StartTransaction();
        f(i);
        if (i % 20000 == 19999 || i == n - 1) db->Commit();
    }
}

// The day's code lists (300 articles) and the archive of earlier closings,
// once per run.
std::string Predlozak()
{
    static ScratchDir dir;
    static std::string folder;
    if (!folder.empty()) return folder;
    folder = dir.File("predlozak");
    PripremiSifarnikeDana(folder, dan::Prodajnih);
    {
        TTable rn2, rn2s, rn4;
        Otvori(rn2, PutanjaLokal, "RN2");
        Otvori(rn2s, PutanjaLokal, "RN2S");
        Otvori(rn4, PutanjaLokal, "RN4");
        const TDateTime prvi = EncodeDate(2026, 1, 1);
        UTransakcijama(ArhivaGlava, [&](int i) {
            const int prijenos = 1 + i / 1000;
            if (i % 1000 == 0) rn4.AppendRecord({Variant()});
            rn2.AppendRecord({Variant(),
                              Variant(prijenos),
                              Variant(1 + i % 1000),
                              Variant::FromDateTime(prvi + i / 1000),
                              Variant::FromDateTime(0.5),
                              Variant(1),
                              Variant("I"),
                              Variant(false),
                              Variant(1),
                              Variant(80.0),
                              Variant(80.0),
                              Variant(80.0)});
            for (int s = 1; s <= StavkiArhive; ++s)
                rn2s.AppendRecord({Variant(i + 1),
                                   Variant(s),
                                   Variant(1),
                                   Variant(1 + (i + s) % dan::Prodajnih),
                                   Variant(1.0),
                                   Variant(10.0)});
        });
    }
    Zatvori();
    return folder;
}

// A working copy of the template with the day's receipts 1 .. n in RN.DB and RNS.DB.
std::string Dan(ScratchDir& dir, int racuna)
{
    const std::string predlozak = Predlozak();
    std::string folder = dir.File("dan");
    fs::remove_all(folder);
    fs::copy(predlozak, folder, fs::copy_options::recursive);
    Baze(folder);
    PostaviPocetnuKonfiguraciju();
    TDatabase* db = TDatabase::FindDatabase("lokal");
    db->StartTransaction();
    UpisiDan(racuna);
    db->Commit();
    return folder;
}

// What a closing of the day must book, by bare SQL over the day's receipts
// (paid heads, each signed as a return or storno turns it): the receipts, the
// value and the cash, and the value of the taxed lines by tariff.
struct Knjizeno {
    double racuna = 0, vrijednost = 0, gotovina = 0;
    std::map<int, double> poTarifi;
};

std::vector<std::vector<double>> Redovi(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::vector<double>> redovi;
    while (sqlite3_step(s) == SQLITE_ROW) {
        redovi.emplace_back();
        for (int i = 0; i < sqlite3_column_count(s); ++i) redovi.back().push_back(sqlite3_column_double(s, i));
    }
    sqlite3_finalize(s);
    return redovi;
}

Knjizeno DanPoSql(const std::string& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder + "/lokal/tables.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("open");
    const char* glave = "(SELECT Broj, coalesce(Vrijednost, 0) AS V, coalesce(Gotovina, 0) AS G,"
                        " CASE WHEN (Vrsta <> 'I') <> (coalesce(Storno, 0) <> 0) THEN -1 ELSE 1 END AS Z"
                        " FROM RN WHERE coalesce(Placanje, 0) <> 0)";
    Knjizeno k;
    const auto ukupno = Redovi(db, (std::string("SELECT count(*), total(Z * V), total(Z * G) FROM ") + glave).c_str());
    k.racuna = ukupno[0][0];
    k.vrijednost = ukupno[0][1];
    k.gotovina = ukupno[0][2];
    for (const auto& r : Redovi(db,
                                (std::string("SELECT s.Tarifa, total(r.Z * s.Vrijednost) FROM RNS s JOIN ") + glave +
                                 " r ON r.Broj = s.Broj WHERE s.Vrsta = 1 GROUP BY s.Tarifa")
                                    .c_str()))
        k.poTarifi[int(r[0])] = r[1];
    sqlite3_close(db);
    return k;
}

// What the last closing booked, read back from its summary rows.
Knjizeno Zakljucak(const std::string& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder + "/lokal/tables.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("open");
    Knjizeno k;
    const auto rn4 = Redovi(db, "SELECT RN, Vrijednost, Gotovina FROM RN4 ORDER BY Prijenos DESC LIMIT 1");
    if (!rn4.empty()) k = {rn4[0][0], rn4[0][1], rn4[0][2], {}};
    for (const auto& r :
         Redovi(db, "SELECT Tarifa, Vrijednost FROM RN7 WHERE Prijenos = (SELECT max(Prijenos) FROM RN4)"))
        k.poTarifi[int(r[0])] = r[1];
    sqlite3_close(db);
    return k;
}

bool Jednako(const Knjizeno& a, const Knjizeno& b)
{
    const auto blizu = [](double x, double y) { return std::fabs(x - y) < 0.005; };
    if (a.racuna != b.racuna || !blizu(a.vrijednost, b.vrijednost) || !blizu(a.gotovina, b.gotovina)) return false;
    if (a.poTarifi.size() != b.poTarifi.size()) return false;
    for (const auto& [tarifa, v] : a.poTarifi) {
        const auto t = b.poTarifi.find(tarifa);
        if (t == b.poTarifi.end() || !blizu(v, t->second)) return false;
    }
    return true;
}

// The day through a closing's window (the Z closing or the X preparation),
// its run alone timed; the Z closing's booking is compared with bare SQL's.
template <class Forma>
void KrozProzor(benchmark::State& state, Forma*& forma)
{
    const int racuna = static_cast<int>(state.range(0));
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    Da da;
    SetModalAnswerer(&da);
    ScratchDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = Dan(dir, racuna);
        const Knjizeno ocekivano = DanPoSql(folder);
        PostaviPocetnuKonfiguraciju();
        forma = CreateForm<Forma>(Application);
        if (!OtvoriTabliceForme(forma)) throw std::runtime_error("tables");
        forma->FormShow(nullptr);
        state.ResumeTiming();
        forma->ZakljuciClick(nullptr);
        state.PauseTiming();
        if constexpr (std::is_same_v<Forma, TZakljucakForm>)
            if (!Jednako(Zakljucak(folder), ocekivano))
                state.SkipWithError("the closing books other sums than bare SQL");
        delete forma;
        forma = nullptr;
        Zatvori();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * racuna);
    SetModalAnswerer(nullptr);
}

void ZClosing(benchmark::State& state)
{
    KrozProzor(state, ZakljucakForm);
}
BENCHMARK(ZClosing)->Arg(1000)->Arg(10000)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void XPreparation(benchmark::State& state)
{
    KrozProzor(state, VelikiXForm);
}
BENCHMARK(XPreparation)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void Izvrsi(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string e = err ? err : "sqlite";
        sqlite3_free(err);
        throw std::runtime_error(e + "\n" + sql);
    }
}

// The same day into the archive and the summary shapes by grouping
// statements, the receipts deleted, one transaction.
void PlainSqlAggregation(benchmark::State& state)
{
    const int racuna = static_cast<int>(state.range(0));
    EnsureOffscreenApp();
    ScratchDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        std::string folder = Dan(dir, racuna);
        Zatvori();
        sqlite3* db = nullptr;
        if (sqlite3_open((folder + "/lokal/tables.sqlite").c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
        Izvrsi(db, ("ATTACH '" + folder + "/global/tables.sqlite' AS g").c_str());
        state.ResumeTiming();
        Izvrsi(db, R"SQL(
BEGIN IMMEDIATE;
CREATE TEMP TABLE r AS SELECT Broj, Sys_Datum AS D, Operater, Vrsta, CASE WHEN coalesce(Storno, 0) THEN 'D' ELSE 'N' END AS M,
  Placanje, coalesce(Vrijednost, 0) AS Vrijednost, coalesce(Gotovina, 0) AS Gotovina,
  CASE WHEN (Vrsta <> 'I') <> (coalesce(Storno, 0) <> 0) THEN -1 ELSE 1 END AS Z,
  (SELECT coalesce(max(Code), 0) FROM RN2) + row_number() OVER (ORDER BY Broj) AS Code FROM RN;
INSERT INTO RN2 (Code, Prijenos, Broj, Sys_Datum, Sys_Time, Operater, Vrsta, Storno, Placanje, Vrijednost, Gotovina, Uplaceno)
  SELECT r.Code, 301, RN.Broj, RN.Sys_Datum, RN.Sys_Time, RN.Operater, RN.Vrsta, RN.Storno, RN.Placanje, RN.Vrijednost,
  RN.Gotovina, RN.Uplaceno FROM RN JOIN r ON r.Broj = RN.Broj;
INSERT INTO RN2S (Broj, Stavka, Vrsta, Artikl, Kolicina, Vrijednost)
  SELECT r.Code, s.Stavka, s.Vrsta, s.Artikl, s.Kolicina, s.Vrijednost FROM RNS s JOIN r ON r.Broj = s.Broj;
CREATE TEMP TABLE p AS
  SELECT D, Operater, Vrsta, M, 1 AS K, Gotovina AS V FROM r WHERE Gotovina > 0
  UNION ALL SELECT D, Operater, Vrsta, M, Placanje, Vrijednost - Gotovina FROM r WHERE Placanje <> 1;
CREATE TEMP TABLE s3 AS SELECT 301 AS P, D, Operater, Vrsta, M, K, count(*) AS RN, sum(V) AS V FROM p GROUP BY D, Operater, Vrsta, M, K;
CREATE TEMP TABLE s4s AS SELECT 301 AS P, D, Vrsta, M, K, count(*) AS RN, sum(V) AS V FROM p GROUP BY D, Vrsta, M, K;
CREATE TEMP TABLE s5 AS SELECT 301 AS P, Operater, Vrsta, M, K, count(*) AS RN, sum(V) AS V FROM p GROUP BY Operater, Vrsta, M, K;
CREATE TEMP TABLE s6 AS SELECT D, Operater, Vrsta, M, K, count(*) AS RN, sum(V) AS V FROM p GROUP BY D, Operater, Vrsta, M, K;
CREATE TEMP TABLE l AS SELECT r.D, s.Vrsta, s.Artikl, s.Tarifa, r.Z * s.Kolicina AS Q, r.Z * s.Vrijednost AS V,
  r.Z * s.Porez AS T, r.Z * round(coalesce(t.Stopa2, 0) * s.Kolicina * s.Cijena1 * 0.01, 2) AS P2,
  r.Z * round(coalesce(t.Stopa3, 0) * s.Kolicina * s.Cijena1 * 0.01, 2) AS P3
  FROM RNS s JOIN r ON r.Broj = s.Broj LEFT JOIN g.POR_RN t ON t.Code = s.Tarifa;
CREATE TEMP TABLE s3s AS SELECT 301 AS P, Vrsta, Artikl, sum(Q), count(*), sum(V), sum(T) FROM l GROUP BY Vrsta, Artikl;
CREATE TEMP TABLE s6s AS SELECT D, Vrsta, Artikl, sum(Q), count(*), sum(V), sum(T) FROM l GROUP BY D, Vrsta, Artikl;
CREATE TEMP TABLE s7 AS SELECT 301 AS P, Tarifa, sum(V), sum(P2), sum(P3) FROM l WHERE Vrsta = 1 GROUP BY Tarifa;
CREATE TEMP TABLE s8 AS SELECT D, Tarifa, sum(V), sum(P2), sum(P3) FROM l WHERE Vrsta = 1 GROUP BY D, Tarifa;
CREATE TEMP TABLE s5s AS SELECT r.D, count(*), sum(r.Z * r.Vrijednost), sum(r.Z * r.Gotovina),
  (SELECT sum(P2) FROM l WHERE l.D = r.D), (SELECT sum(P3) FROM l WHERE l.D = r.D) FROM r GROUP BY r.D;
DELETE FROM RNS;
DELETE FROM RN;
COMMIT;
)SQL");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * racuna);
}
BENCHMARK(PlainSqlAggregation)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

}  // namespace brissa
