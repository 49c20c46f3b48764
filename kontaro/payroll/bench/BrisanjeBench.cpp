// The deletion of a year of payroll data: 12 periods of 5,000 employees with
// 15 pay rows each (900,000 pay rows), three contributions each and five of
// the firm's per period, and one total each, deleted period by period as the
// deletion window does (each period's rows and the period in one
// transaction), beside one SQL DELETE per table on a copy of the same store.
// Both must leave the same rows: none of the year, every row of the year
// after it.
//
//   build/kontaro/payroll/kontaro_payroll_bench
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/payroll/BrisanjeRazdoblja.h"
#include "platform/base/Croatian.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kontaro {

namespace {

namespace fs = std::filesystem;

// Times two ways of deleting the 2024 payroll rows from an SQLite store and checks both against
// the same expected row counts. A template store is filled once on first use, and each iteration
// works on its own copy, with copying, counting and removal done while the timer is paused. One
// benchmark goes through the table objects period by period, the other sends SQL over a connection
// of its own. The sizes below feed both the filling and the expected counts, so changing one keeps
// the check valid.
constexpr int kRadnika = 5000;
constexpr int kRedova = 15;       // pay rows per employee and period
constexpr int kDoprinosa = 3;     // contributions from pay per employee
constexpr int kDoprinosaPod = 5;  // the firm's contributions on pay per period

// Used both to create the tables and to count what is left. A table added here also needs rows in
// the template, a share in `kOcekivano` and a deletion in both benchmarks.
const char* const kTablice[] = {"razdoblja", "opVrsteRada", "opDoprinosi", "OpSuma"};

// March 2024 gives "20240301". With the year first and zero padding, the first four characters
// select a year and text order is date order.
std::string Sifra(int godina, int mjesec)
{
    char s[16];
    std::snprintf(s, sizeof s, "%04d%02d01", godina, mjesec);
    return s;
}

// `mkdtemp` overwrites the X characters in place, so the string passed must be writable and
// afterwards holds the real directory name. Removing the directory is left to the caller.
std::string NoviDirektorij(const char* ime)
{
    std::string predlozak = (fs::temp_directory_path() / (std::string("brisanje-") + ime + "-XXXXXX")).string();
    if (!mkdtemp(predlozak.data())) throw std::runtime_error("mkdtemp");
    return predlozak;
}

// SQLite passes text as a pointer and a byte length without a promised terminator, so the views
// are built from the lengths.
int Usporedi(void*, int la, const void* a, int lb, const void* b)
{
    return CroatianCompareText(std::string_view(static_cast<const char*>(a), std::size_t(la)),
                               std::string_view(static_cast<const char*>(b), std::size_t(lb)));
}

int UsporediVelika(void*, int la, const void* a, int lb, const void* b)
{
    return CroatianCompareStr(std::string_view(static_cast<const char*>(a), std::size_t(la)),
                              std::string_view(static_cast<const char*>(b), std::size_t(lb)));
}

// Collations belong to a connection and not to the database file, so they are registered on each
// open. A statement needing an unregistered one fails in SQLite.
sqlite3* Otvori(const std::string& direktorij)
{
    sqlite3* db = nullptr;
    // Without the create flag, a missing store file is an error here instead of a new empty
    // database that would count as zero rows.
    if (sqlite3_open_v2(StoreFileName(direktorij).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("sqlite3_open");
    sqlite3_create_collation(db, "HR_CI", SQLITE_UTF8, nullptr, Usporedi);
    sqlite3_create_collation(db, "HR_CS", SQLITE_UTF8, nullptr, UsporediVelika);
    // Makes a commit wait until the data is synced to disk, so the SQL benchmark pays for durable
    // writes.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return db;
}

void Izvrsi(sqlite3* db, const std::string& naredba)
{
    char* greska = nullptr;
    if (sqlite3_exec(db, naredba.c_str(), nullptr, nullptr, &greska) != SQLITE_OK) {
        // The message belongs to SQLite and must be copied before `sqlite3_free` releases it.
        const std::string tekst = greska ? greska : "?";
        sqlite3_free(greska);
        throw std::runtime_error(naredba + ": " + tekst);
    }
}

// Gives the first column of the first row, or -1 when the step yields no row. The statement is
// finalized before returning because `sqlite3_close` refuses to close a connection with open
// statements.
std::int64_t Broj(sqlite3* db, const std::string& upit)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, upit.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(upit);
    std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
}

// The year 2024 and the following January, written once through our tables.
const std::string& Predlozak()
{
    // A static local set by a lambda runs the filling once per process, and later calls only
    // return the path. If the filling throws, the next call starts it again in a new directory.
    static const std::string direktorij = [] {
        const std::string d = NoviDirektorij("predlozak");
        for (const char* t : kTablice) KreirajTablicu(d, *OpisPoTablici(t));
        TData p;
        OtvoriTablice({p.taRazdoblja, p.taOpVrsteRada, p.taOpDoprinosi, p.taOpSuma}, d);
        auto store = p.taRazdoblja->GetStore();
        std::vector<std::string> sifre;
        for (int m = 1; m <= 12; ++m) sifre.push_back(Sifra(2024, m));
        sifre.push_back(Sifra(2025, 1));
        for (const std::string& sifra : sifre) {
            // One transaction covers a period and all its rows, 95,006 in total, instead of a
            // commit for each row.
            store->StartTransaction();
            TTable* r = p.taRazdoblja;
            r->Append();
            r->FieldByName("Sifra")->SetAsString(sifra);
            r->FieldByName("Zakljucano")->SetAsBoolean(false);
            r->Post();
            for (int radnik = 1; radnik <= kRadnika; ++radnik) {
                for (int vrsta = 1; vrsta <= kRedova; ++vrsta) {
                    TTable* v = p.taOpVrsteRada;
                    v->Append();
                    v->FieldByName("Razdoblje")->SetAsString(sifra);
                    v->FieldByName("Radnik")->SetAsInteger(radnik);
                    v->FieldByName("VrstaRada")->SetAsInteger(vrsta);
                    v->FieldByName("SatiRada")->SetAsInteger(8);
                    v->FieldByName("Iznos")->SetAsFloat(10.0 * vrsta);
                    v->Post();
                }
                for (int dop = 1; dop <= kDoprinosa; ++dop) {
                    TTable* o = p.taOpDoprinosi;
                    o->Append();
                    o->FieldByName("Razdoblje")->SetAsString(sifra);
                    o->FieldByName("Radnik")->SetAsInteger(radnik);
                    o->FieldByName("SifraDoprinosa")->SetAsInteger(dop);
                    o->FieldByName("Tip_doprinosa")->SetAsInteger(1);
                    o->FieldByName("Iznos")->SetAsFloat(1.5 * dop);
                    o->Post();
                }
                TTable* s = p.taOpSuma;
                s->Append();
                s->FieldByName("Razdoblje")->SetAsString(sifra);
                s->FieldByName("Radnik")->SetAsInteger(radnik);
                s->FieldByName("Brutto1")->SetAsFloat(1200.0);
                s->Post();
            }
            for (int dop = 1; dop <= kDoprinosaPod; ++dop) {
                TTable* o = p.taOpDoprinosi;
                o->Append();
                o->FieldByName("Razdoblje")->SetAsString(sifra);
                // The firm's contributions go under employee 0, which the loop from 1 never uses,
                // and take codes 11 to 15, clear of the employees' codes 1 to 3.
                o->FieldByName("Radnik")->SetAsInteger(0);
                o->FieldByName("SifraDoprinosa")->SetAsInteger(10 + dop);
                o->FieldByName("Tip_doprinosa")->SetAsInteger(2);
                o->FieldByName("Iznos")->SetAsFloat(100.0);
                o->Post();
            }
            store->Commit();
        }
        return d;
    }();
    return direktorij;
}

// A fresh copy of the template for one run.
std::string Kopija(const char* ime)
{
    const std::string d = NoviDirektorij(ime);
    // The target directory already exists, so the template's contents are copied into it and not
    // as a subdirectory.
    fs::copy(Predlozak(), d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return d;
}

// Rows left of the year and of the year after, in the four tables.
struct Ostatak {
    std::int64_t godina = 0, sljedeca = 0;
    bool operator==(const Ostatak&) const = default;
};
Ostatak Ostalo(const std::string& direktorij)
{
    sqlite3* db = Otvori(direktorij);
    Ostatak o;
    for (const char* t : kTablice) {
        // The periods table holds the code in `Sifra`; the other three refer to it through
        // `Razdoblje`.
        const std::string polje = std::string(t) == "razdoblja" ? "Sifra" : "Razdoblje";
        o.godina += Broj(db, std::string("SELECT count(*) FROM \"") + t + "\" WHERE \"" + polje + "\" LIKE '2024%'");
        o.sljedeca += Broj(db, std::string("SELECT count(*) FROM \"") + t + "\" WHERE \"" + polje + "\" LIKE '2025%'");
    }
    sqlite3_close(db);
    return o;
}

// Nothing may remain of 2024. January 2025 keeps 1 period, 5000 * (15 + 3 + 1) = 95,000 employee
// rows and 5 rows of the firm, 95,006 together.
const Ostatak kOcekivano{0, 1 + kRadnika*(kRedova + kDoprinosa + 1) + kDoprinosaPod};

// The timed part includes opening the tables and reading the period codes as well as the
// deletions. The inner block ends the life of `p` before the timer is paused, so its teardown is
// timed too and is over before the store is counted and removed.
void BM_BrisanjeGodine(benchmark::State& state)
{
    Predlozak();
    std::int64_t razdoblja = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string d = Kopija("prozor");
        state.ResumeTiming();
        {
            // The run's work: the periods in code order, each with its rows in one transaction.
            TData p;
            OtvoriTablice({p.taRazdoblja, p.taOpVrsteRada, p.taOpDoprinosi, p.taOpSuma}, d);
            // The codes are collected before anything is deleted, so the walk through the periods
            // does not depend on a cursor whose rows are vanishing.
            std::vector<std::string> sifre;
            for (p.taRazdoblja->First(); !p.taRazdoblja->Eof(); p.taRazdoblja->Next())
                sifre.push_back(p.taRazdoblja->FieldByName("Sifra")->AsString());
            for (const std::string& s : sifre)
                if (s.compare(0, 4, "2024") == 0) {
                    ObrisiRazdobljeSaRedovima(p.taRazdoblja, p.taOpVrsteRada, p.taOpDoprinosi, p.taOpSuma, s);
                    ++razdoblja;
                }
        }
        state.PauseTiming();
        // A wrong count marks the benchmark as failed, so a fast deletion that removes too much or
        // too little is not reported as a result.
        if (!(Ostalo(d) == kOcekivano)) state.SkipWithError("the deletion left other rows than the SQL DELETE");
        fs::remove_all(d);
        state.ResumeTiming();
    }
    // The counter adds up over the iterations and is shown as their average: two runs of 12
    // periods make 24, shown as 12.
    state.counters["razdoblja"] = benchmark::Counter(double(razdoblja), benchmark::Counter::kAvgIterations);
    state.counters["redova_placa"] = double(12 * kRadnika * kRedova);
}
BENCHMARK(BM_BrisanjeGodine)->Unit(benchmark::kMillisecond)->Iterations(2);

// All four deletions share one transaction, against one per period in the other benchmark. Opening
// and closing the connection fall outside the timer here, which matters when the two times are
// compared.
void BM_SqlDeletePoTablici(benchmark::State& state)
{
    Predlozak();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string d = Kopija("sql");
        sqlite3* db = Otvori(d);
        state.ResumeTiming();
        // Takes the write lock at once, not at the first DELETE.
        Izvrsi(db, "BEGIN IMMEDIATE");
        for (const char* t : {"opVrsteRada", "opDoprinosi", "OpSuma"})
            Izvrsi(db, std::string("DELETE FROM \"") + t + "\" WHERE substr(\"Razdoblje\", 1, 4) = '2024'");
        Izvrsi(db, "DELETE FROM \"razdoblja\" WHERE substr(\"Sifra\", 1, 4) = '2024'");
        // Still timed, because the sync to disk happens here.
        Izvrsi(db, "COMMIT");
        state.PauseTiming();
        sqlite3_close(db);
        if (!(Ostalo(d) == kOcekivano)) state.SkipWithError("the SQL DELETE left other rows");
        fs::remove_all(d);
        state.ResumeTiming();
    }
}
// The iteration count is fixed at two, as for the other benchmark, instead of being chosen by the
// library, since each iteration needs a full copy of the store.
BENCHMARK(BM_SqlDeletePoTablici)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace kontaro
