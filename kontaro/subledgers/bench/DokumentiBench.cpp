// What a bookkeeper waits for in "Izlazni računi" over a large ledger:
// 100,000 invoices of 5,000 partners and 80,000 matchings. The window opened
// with its first screen of calculated rows (partner name, "Zatvoren sa",
// cancelled mark, voucher), and each keystroke of a "godina;broj" search with
// the grid following; beside bare SQLite computing the same columns for the
// same screen from the same rows, in the same run.
//
//   build/kontaro/subledgers/kontaro_subledgers_bench --benchmark_filter=Prozor
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Resursi.h"
#include "kontaro/data/Shema.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/subledgers/ObrasciDokumenata.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Paths.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/DBGrids.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kontaro {

namespace {

constexpr int kPartnera = 5000, kEkran = 25;

// Invoice i (1-based): posting i, number i of 2003, partner i % 5000 + 1; the
// matchings (four for every five invoices) fall on the first invoices, half
// of them whole. The window runs also over a tenth of the ledger, to show
// that no cost grows with the tables.
double IznosRacuna(int i)
{
    return 100.0 + i % 900 + double(i % 100) / 100;
}
double IznosZatvaranja(int i)
{
    return i % 2 ? IznosRacuna(i) : IznosRacuna(i) / 2;
}

// The installed tree with the ledger filled; the program paths point into it.
class Knjiga {
public:
    explicit Knjiga(int racuna) : racuna_(racuna), mapa_(std::make_unique<ScratchDir>())
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        PostavkeInstalacije p;
        p.godina = 2003;
        PripremiPodatke(mapa_->Path(), p);
        PripremiResurse(mapa_->Path());
        mapa_->UseAsRunFolder();
        PutPrograma = "C:\\PROGRAM\\";
        PutSistem = PutPrograma + "data\\sistem";
        PutSkupne = PutPrograma + "data\\skupne";
        PutTemp = PutPrograma + "data\\temp";
        TekuciPartner = std::to_string(kDemoFirma);
        TekucaGodina = "2003";
        PutFirme = PutPrograma + "data\\partner" + TekuciPartner;
        PutSkupnePar = PutFirme + "\\skupnepar";
        PutGodine = PutFirme + "\\godina2003";
        Napuni();
    }

private:
    void Napuni()
    {
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        auto skupne = d.taPartneri->GetStore();
        skupne->StartTransaction();
        for (int p = 1; p <= kPartnera; ++p)
            if (!d.taPartneri->FindKey({Variant(p)}))
                d.taPartneri->AppendRecord({Variant(p), Variant("Partner " + std::to_string(p) + " d.o.o.")});
        skupne->Commit();
        OtvoriTablice({d.taDneKup, d.taZatKup}, PutGodine);
        auto godina = d.taDneKup->GetStore();
        godina->StartTransaction();
        for (int i = 1; i <= racuna_; ++i) {
            TTable* t = d.taDneKup;
            t->Append();
            t->FieldByName("Knjizenje")->SetAsInteger(i);
            t->FieldByName("Dokument")->SetAsInteger(1);
            t->FieldByName("Godina")->SetAsInteger(2003);
            t->FieldByName("Broj")->SetAsInteger(i);
            t->FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 1 + i % 12, 1 + i % 28));
            t->FieldByName("DatumDosp")->SetAsDateTime(EncodeDate(2003, 1 + i % 12, 1 + i % 28));
            t->FieldByName("Partner")->SetAsInteger(i % kPartnera + 1);
            t->FieldByName("Iznos")->SetAsFloat(IznosRacuna(i));
            t->FieldByName("DokumTem")->SetAsInteger(51);
            t->FieldByName("BrojTemeljnice")->SetAsInteger(1 + i / 50);
            t->FieldByName("Tip_ira")->SetAsInteger(1);
            t->FieldByName("Tip_ira_unos")->SetAsInteger(1);
            t->FieldByName("OpisKnj")->SetAsString("Račun " + std::to_string(i));
            t->Post();
        }
        for (int i = 1; i <= racuna_ * 4 / 5; ++i) {
            TTable* z = d.taZatKup;
            z->Append();
            z->FieldByName("KnjizenjeRn")->SetAsInteger(i);
            z->FieldByName("KnjizenjePl")->SetAsInteger(racuna_ + i);
            z->FieldByName("Iznos")->SetAsFloat(IznosZatvaranja(i));
            z->Post();
        }
        godina->Commit();
    }
    int racuna_;
    std::unique_ptr<ScratchDir> mapa_;
};

// One ledger at a time: the program paths point into the last one made.
void Podaci(int racuna)
{
    GetPathSettings();  // made first, so it outlives the ledger whose directory puts it back
    static std::unique_ptr<Knjiga> knjiga;
    static int velicina = 0;
    if (velicina == racuna) return;
    knjiga.reset();
    knjiga = std::make_unique<Knjiga>(racuna);
    velicina = racuna;
}

// "godina;broj" typed key by key: 2, 20, 200, 2003, 2003;, 2003;4, ... for a number.
std::vector<std::string> Tipke(int broj)
{
    std::vector<std::string> t;
    const std::string cijeli = "2003;" + std::to_string(broj);
    for (std::size_t n = 1; n <= cijeli.size(); ++n) t.push_back(cijeli.substr(0, n));
    return t;
}

void BM_ProzorOtvaranje(benchmark::State& state)
{
    Podaci(int(state.range(0)));
    int redova = 0;
    for (auto _ : state) {
        auto* f = new Tfm2100100RacunKup(nullptr);
        f->Show();
        ProcessPendingEvents();  // the grid fills its screen, every row with its calculated columns
        state.PauseTiming();
        redova = f->grdGlava->RowCountShown();
        delete f;
        ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["rows_shown"] = redova;
}
BENCHMARK(BM_ProzorOtvaranje)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ProzorTrazenje(benchmark::State& state)
{
    const int racuna = int(state.range(0));
    Podaci(racuna);
    auto* f = new Tfm2100100RacunKup(nullptr);
    f->Show();
    ProcessPendingEvents();
    f->cbTrazi->SetItemIndex(2);  // "godina;broj"
    std::int64_t tipki = 0;
    int broj = 1;
    for (auto _ : state) {
        broj = broj * 7919 % racuna + 1;
        for (const std::string& tekst : Tipke(broj)) {
            f->edTrazi->SetText(tekst);  // the search moves the grid, which fills its screen again
            ProcessPendingEvents();
            ++tipki;
        }
    }
    state.counters["keys_per_s"] = benchmark::Counter(double(tipki), benchmark::Counter::kIsRate);
    delete f;
}
BENCHMARK(BM_ProzorTrazenje)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// --- the same columns on bare SQLite -------------------------------------------------

class GolaBaza {
public:
    explicit GolaBaza(int racuna)
    {
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
        Izvrsi("CREATE TABLE par(sifra INTEGER PRIMARY KEY, naziv TEXT);"
               "CREATE TABLE dok(knjizenje INTEGER PRIMARY KEY, dokument INTEGER, godina INTEGER, broj INTEGER,"
               " datum REAL, partner INTEGER, iznos REAL, brojtem INTEGER, opis TEXT, storno INTEGER);"
               "CREATE INDEX dok_gb ON dok(dokument, godina, broj);"
               "CREATE INDEX dok_storno ON dok(storno);"
               "CREATE TABLE zat(rn INTEGER, pl INTEGER, iznos REAL);"
               "CREATE INDEX zat_rn ON zat(rn);");
        Izvrsi("BEGIN");
        sqlite3_stmt* s = Pripremi("INSERT INTO par VALUES(?,?)");
        for (int p = 1; p <= kPartnera; ++p) {
            const std::string naziv = "Partner " + std::to_string(p) + " d.o.o.";
            sqlite3_bind_int(s, 1, p);
            sqlite3_bind_text(s, 2, naziv.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        s = Pripremi("INSERT INTO dok VALUES(?,1,2003,?,?,?,?,?,?,NULL)");
        for (int i = 1; i <= racuna; ++i) {
            const std::string opis = "Račun " + std::to_string(i);
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_int(s, 2, i);
            sqlite3_bind_double(s, 3, 37622.0 + i % 365);
            sqlite3_bind_int(s, 4, i % kPartnera + 1);
            sqlite3_bind_double(s, 5, IznosRacuna(i));
            sqlite3_bind_int(s, 6, 1 + i / 50);
            sqlite3_bind_text(s, 7, opis.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        s = Pripremi("INSERT INTO zat VALUES(?,?,?)");
        for (int i = 1; i <= racuna * 4 / 5; ++i) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_int(s, 2, racuna + i);
            sqlite3_bind_double(s, 3, IznosZatvaranja(i));
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        Izvrsi("COMMIT");
        // The screen from a (year, number) on: name, matched sum against the
        // amount, cancelled mark, voucher; as the window's columns.
        ekran_ = Pripremi(
            "SELECT d.knjizenje, d.godina, d.broj, d.datum, d.iznos, d.brojtem, d.opis,"
            " COALESCE(p.sifra || ' ' || p.naziv, d.partner || ' partnera nema u evidenciji!!!'),"
            " CASE WHEN (SELECT SUM(z.iznos) FROM zat z WHERE z.rn = d.knjizenje) = d.iznos THEN '+'"
            "      ELSE printf('%.2f', (SELECT SUM(z.iznos) FROM zat z WHERE z.rn = d.knjizenje)) END,"
            " EXISTS(SELECT 1 FROM dok s WHERE s.storno = d.knjizenje)"
            " FROM dok d LEFT JOIN par p ON p.sifra = d.partner"
            " WHERE d.dokument = 1 AND (d.godina, d.broj) >= (?, ?) ORDER BY d.dokument, d.godina, d.broj LIMIT ?");
    }
    ~GolaBaza()
    {
        sqlite3_finalize(ekran_);
        sqlite3_close(db_);
    }
    void Ekran(int godina, int broj)
    {
        sqlite3_reset(ekran_);
        sqlite3_bind_int(ekran_, 1, godina);
        sqlite3_bind_int(ekran_, 2, broj);
        sqlite3_bind_int(ekran_, 3, kEkran);
        while (sqlite3_step(ekran_) == SQLITE_ROW)
            for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(sqlite3_column_text(ekran_, c));
    }

private:
    void Izvrsi(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_stmt* Pripremi(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        return s;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* ekran_ = nullptr;
};

GolaBaza& Baza(int racuna)
{
    static std::map<int, std::unique_ptr<GolaBaza>> baze;
    auto& b = baze[racuna];
    if (!b) b = std::make_unique<GolaBaza>(racuna);
    return *b;
}

void BM_SqlitePrviEkran(benchmark::State& state)
{
    GolaBaza& baza = Baza(int(state.range(0)));
    for (auto _ : state) baza.Ekran(0, 0);
}
BENCHMARK(BM_SqlitePrviEkran)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SqliteTrazenje(benchmark::State& state)
{
    const int racuna = int(state.range(0));
    GolaBaza& baza = Baza(racuna);
    std::int64_t tipki = 0;
    int broj = 1;
    for (auto _ : state) {
        broj = broj * 7919 % racuna + 1;
        for (const std::string& tekst : Tipke(broj)) {
            // What the window's search reads from the typed text.
            const auto sc = tekst.find(';');
            const int godina = std::stoi(tekst.substr(0, sc));
            const int b = sc == std::string::npos || sc + 1 == tekst.size() ? 0 : std::stoi(tekst.substr(sc + 1));
            baza.Ekran(godina, b);
            ++tipki;
        }
    }
    state.counters["keys_per_s"] = benchmark::Counter(double(tipki), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SqliteTrazenje)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kontaro
