// The automatic matching run over a large ledger, beside the walk as it
// reads (each document from the partner's first payment, every open amount
// summed afresh) on bare SQLite with the same rows in the same run; both
// must write the same matchings.
//
// The ledger: 5,000 partners with 20 documents each (10 invoice-side, 10
// payments, amounts mixed so that documents split over payments), plus one
// partner with 5,000 invoices and 5,000 payments. BM_VelikiPartner gives the
// large partner's time per document for 500, 2,000 and 5,000 payments.
//
//   build/kontaro/subledgers/kontaro_subledgers_bench --benchmark_filter=...
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/subledgers/AutomatskoZatvaranje.h"
#include "platform/base/Text.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kontaro {

namespace {

// One document as both sides of the comparison receive it. Kinds 1 and 2 are on the invoice side
// and 3 is a payment; iznos may be negative for kind 2, and oznaka is the mark compared under
// pzOznake.
struct Red {
    int knjizenje, partner, vrsta, broj;
    double iznos;
    std::string oznaka;
};

// Deterministic documents: `partnera` partners with `poPartneru` invoice-side
// documents and as many payments, and the large partner 99999 with `veliki` of each.
std::vector<Red> Dokumenti(int partnera, int poPartneru, int veliki)
{
    std::vector<Red> r;
    int k = 1;
    // A fixed start value, so that repeated runs of the same program get the same ledger. Unsigned
    // arithmetic wraps around by definition, which the generator depends on.
    unsigned x = 12345;
    // Gives a number from 0 to n - 1, so n must not be 0. The lowest bits of such a generator
    // repeat after very few steps, so they are shifted out before the remainder is taken.
    const auto slucajno = [&x](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    // Writes n invoice-side documents and then n payments for one partner. k runs on through all
    // partners, while the document number starts again from 1 in both halves.
    const auto partner = [&](int sifra, int n) {
        for (int i = 0; i < n; ++i) {
            const int vrsta = slucajno(6) == 0 ? 2 : 1;
            double iznos = double(20 + slucajno(400)) + double(slucajno(100)) / 100;
            // About half of the kind 2 documents become negative, at a quarter of the amount:
            // 200,00 turns into -50,00. They take the walk through its branch for a negative open
            // amount.
            if (vrsta == 2 && slucajno(2)) iznos = -iznos / 4;
            // The invoice side has marks R-0 to R-3 and the payments r-0 to r-3, so they agree
            // only when case is ignored.
            r.push_back({k++, sifra, vrsta, i + 1, iznos, "R-" + std::to_string(slucajno(4))});
        }
        for (int i = 0; i < n; ++i)
            r.push_back({k++,
                         sifra,
                         3,
                         i + 1,
                         double(10 + slucajno(450)) + double(slucajno(100)) / 100,
                         "r-" + std::to_string(slucajno(4))});
    };
    for (int p = 1; p <= partnera; ++p) partner(p, poPartneru);
    // The large partner comes last and gets the highest numbers; with veliki = 0 it is left out.
    if (veliki) partner(99999, veliki);
    return r;
}

// mkdtemp writes the chosen name over the six X characters in place, so it needs the string's own
// buffer, and the same string is then returned. A failure throws.
std::string NoviDirektorij(const char* ime)
{
    std::string predlozak =
        (std::filesystem::temp_directory_path() / (std::string("zatvaranje-") + ime + "-XXXXXX")).string();
    if (!mkdtemp(predlozak.data())) throw std::runtime_error("mkdtemp");
    return predlozak;
}

// --- the ledger in our tables ---------------------------------------------------------

struct Knjiga {
    // Holds folder names and no open tables; Pokreni opens the tables afresh for each run.
    std::string skupne, godina;
    std::vector<int> partneri;
};

// Partners go to one folder and documents to another. These are separate stores, so each is filled
// in a transaction of its own.
Knjiga Napravi(const std::vector<Red>& redovi, const char* ime)
{
    Knjiga k{NoviDirektorij((std::string(ime) + "-s").c_str()), NoviDirektorij((std::string(ime) + "-g").c_str()), {}};
    KreirajTablicu(k.skupne, *OpisPoTablici("partneri"));
    for (const char* t : {"dnekup", "zatkup", "_lockKup"}) KreirajTablicu(k.godina, *OpisPoTablici(t));
    TData d;
    OtvoriTablicu(d.taPartneri, k.skupne);
    OtvoriTablicu(d.taDneKup, k.godina);
    // A partner stands on many rows but may be added once. The first row that names it adds it, so
    // partners keep the order of the ledger.
    std::map<int, bool> vidjen;
    auto skupne = d.taPartneri->GetStore();
    skupne->StartTransaction();
    for (const Red& r : redovi)
        if (!vidjen[r.partner]) {
            vidjen[r.partner] = true;
            k.partneri.push_back(r.partner);
            d.taPartneri->AppendRecord({Variant(r.partner), Variant("Partner " + std::to_string(r.partner))});
        }
    skupne->Commit();
    auto godina = d.taDneKup->GetStore();
    godina->StartTransaction();
    for (const Red& r : redovi) {
        d.taDneKup->Append();
        d.taDneKup->FieldByName("Knjizenje")->SetAsInteger(r.knjizenje);
        d.taDneKup->FieldByName("Dokument")->SetAsInteger(r.vrsta);
        d.taDneKup->FieldByName("Godina")->SetAsInteger(2003);
        d.taDneKup->FieldByName("Broj")->SetAsInteger(r.broj);
        d.taDneKup->FieldByName("Partner")->SetAsInteger(r.partner);
        d.taDneKup->FieldByName("Iznos")->SetAsFloat(r.iznos);
        d.taDneKup->FieldByName("Zatvaranje")->SetAsString(r.oznaka);
        d.taDneKup->Post();
    }
    godina->Commit();
    return k;
}

using Zatvaranje = std::tuple<std::int64_t, std::int64_t, std::int64_t>;  // payment, invoice, amount (raw)

std::vector<Zatvaranje> Pokreni(const Knjiga& k, PraviloZatvaranja pravilo, RezultatZatvaranja& r)
{
    // Three sets of table objects give the run three independent positions in the documents and
    // two in the matchings.
    TData a, b, c;
    OtvoriTablice({a.taPartneri}, k.skupne);
    OtvoriTablice({a.taDneKup, b.taDneKup, c.taDneKup, a.taZatKup, b.taZatKup}, k.godina);
    // Matchings of an earlier run would lower the open amounts, so each run starts from an empty
    // table.
    a.taZatKup->EmptyTable();
    TTijekZatvaranja tiho;
    ZatvoriAutomatski({a.taPartneri, a.taDneKup, b.taDneKup, c.taDneKup, a.taZatKup, b.taZatKup}, pravilo, tiho, r);
    // The result is later compared element by element with the walk's, so the order of the
    // matchings counts as well as their content. Amounts are compared as raw Currency values and
    // not as doubles.
    std::vector<Zatvaranje> z;
    TTable* t = b.taZatKup;
    t->SetIndexName("");
    for (t->First(); !t->Eof(); t->Next())
        z.emplace_back(t->FieldByName("KnjizenjePl")->AsInteger(),
                       t->FieldByName("KnjizenjeRn")->AsInteger(),
                       Currency::FromDouble(t->FieldByName("Iznos")->AsFloat()).Raw());
    return z;
}

// --- the walk as it reads, on bare SQLite -------------------------------------------------

class Sql {
public:
    explicit Sql(const std::string& put)
    {
        if (sqlite3_open(put.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
        Izvrsi("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    }
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has some. A null entry left by a failed prepare does no harm, as sqlite3_finalize
    // ignores it.
    ~Sql()
    {
        for (auto& [_, s] : naredbe_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    void Izvrsi(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Statements are prepared once for each SQL text and handed out reset. A reset keeps the old
    // bindings, so callers bind each parameter again. Two loops must not step the same text at
    // once, since they would share one statement.
    sqlite3_stmt* Naredba(const char* sql)
    {
        sqlite3_stmt*& s = naredbe_[sql];
        if (!s && sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(s);
        return s;
    }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> naredbe_;
};

// The plain form of the matching, used as the reference for result and time. Pokreni goes through
// the partners and Prolaz matches one kind of one partner's documents, with open amounts worked
// out from the zat table each time.
class DoslovnaSetnja {
public:
    DoslovnaSetnja(const std::vector<Red>& redovi, const std::string& put) : sql_(put)
    {
        sql_.Izvrsi(
            "CREATE TABLE dok(knjizenje INTEGER, partner INTEGER, dokument INTEGER, godina INTEGER, broj INTEGER,"
            " iznos REAL, zatvaranje TEXT, storno INTEGER);"
            "CREATE INDEX dok_par ON dok(partner, dokument, godina, broj);"
            "CREATE INDEX dok_storno ON dok(storno);"
            "CREATE TABLE zat(pl INTEGER, rn INTEGER, iznos REAL);"
            "CREATE INDEX zat_rn ON zat(rn); CREATE INDEX zat_pl ON zat(pl);");
        sql_.Izvrsi("BEGIN");
        for (const Red& r : redovi) {
            // The year is the same 2003 that Napravi writes. storno stays NULL, and NULL equals no
            // number, so Storniran finds nothing in this ledger but still costs its lookup.
            sqlite3_stmt* s = sql_.Naredba("INSERT INTO dok VALUES(?,?,?,2003,?,?,?,NULL)");
            sqlite3_bind_int(s, 1, r.knjizenje);
            sqlite3_bind_int(s, 2, r.partner);
            sqlite3_bind_int(s, 3, r.vrsta);
            sqlite3_bind_int(s, 4, r.broj);
            sqlite3_bind_double(s, 5, r.iznos);
            sqlite3_bind_text(s, 6, r.oznaka.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
        }
        sql_.Izvrsi("COMMIT");
    }

    // No transaction is opened around the walk, so each matching that Prolaz inserts is committed
    // by itself, and with synchronous=FULL that is part of the measured time.
    std::vector<Zatvaranje> Pokreni(PraviloZatvaranja pravilo)
    {
        sql_.Izvrsi("DELETE FROM zat");
        std::vector<int> partneri;
        for (sqlite3_stmt* s = sql_.Naredba("SELECT DISTINCT partner FROM dok ORDER BY partner");
             sqlite3_step(s) == SQLITE_ROW;)
            partneri.push_back(sqlite3_column_int(s, 0));
        // Within a partner kind 2 goes before kind 1 and so has first call on the payments.
        // Another order would give other matchings.
        for (int p : partneri)
            for (int vrsta : {2, 1}) Prolaz(pravilo, p, vrsta);
        std::vector<Zatvaranje> z;
        // Rowids grow as rows are inserted, so this returns the matchings in the order the walk
        // made them.
        for (sqlite3_stmt* s = sql_.Naredba("SELECT pl, rn, iznos FROM zat ORDER BY rowid");
             sqlite3_step(s) == SQLITE_ROW;)
            z.emplace_back(sqlite3_column_int64(s, 0),
                           sqlite3_column_int64(s, 1),
                           Currency::FromDouble(sqlite3_column_double(s, 2)).Raw());
        return z;
    }

private:
    struct Dok {
        std::int64_t knjizenje;
        Currency iznos;
        std::string oznaka;
    };
    // Returns a finished list instead of stepping as it goes. Prolaz calls it again inside its own
    // loop over a list, with the same SQL text, and an open statement would be reset under it.
    std::vector<Dok> Redom(int partner, int vrsta)
    {
        std::vector<Dok> d;
        sqlite3_stmt* s = sql_.Naredba(
            "SELECT knjizenje, iznos, zatvaranje FROM dok WHERE partner=? AND dokument=? ORDER BY godina, broj, rowid");
        sqlite3_bind_int(s, 1, partner);
        sqlite3_bind_int(s, 2, vrsta);
        // The mark must not be NULL, as a std::string cannot be built from a null pointer; the
        // constructor binds a text for each row.
        while (sqlite3_step(s) == SQLITE_ROW)
            d.push_back({sqlite3_column_int64(s, 0),
                         Currency::FromDouble(sqlite3_column_double(s, 1)),
                         reinterpret_cast<const char*>(sqlite3_column_text(s, 2))});
        return d;
    }
    // Adds in Currency row by row, so no binary rounding builds up as it could in an SQL sum of
    // REAL values. With no rows the result is zero.
    Currency Zbroj(const char* sql, std::int64_t knjizenje)
    {
        sqlite3_stmt* s = sql_.Naredba(sql);
        sqlite3_bind_int64(s, 1, knjizenje);
        Currency z;
        while (sqlite3_step(s) == SQLITE_ROW) z = z + Currency::FromDouble(sqlite3_column_double(s, 0));
        return z;
    }
    bool Storniran(std::int64_t knjizenje)
    {
        sqlite3_stmt* s = sql_.Naredba("SELECT 1 FROM dok WHERE storno=?");
        sqlite3_bind_int64(s, 1, knjizenje);
        return sqlite3_step(s) == SQLITE_ROW;
    }
    // A document of 100 against payments of 60 and 70 takes 60 from the first, leaving 40, then 40
    // from the second. The 30 left over is found by the next document, because the payment's open
    // amount is summed again from zat.
    void Prolaz(PraviloZatvaranja pravilo, int partner, int vrsta)
    {
        for (const Dok& d : Redom(partner, vrsta)) {
            // Without this, a document with no mark would match payments that have none either.
            if (pravilo == pzOznake && d.oznaka.empty()) continue;
            if (Storniran(d.knjizenje)) continue;
            Currency o = d.iznos - Zbroj("SELECT iznos FROM zat WHERE rn=?", d.knjizenje);
            if (o == Currency()) continue;
            // The payments are read again from the first one for each open document. For the large
            // partner that is 5,000 x 5,000 = 25 million rows in a run.
            for (const Dok& u : Redom(partner, 3)) {
                if (pravilo == pzOznake && AnsiLowerCase(u.oznaka) != AnsiLowerCase(d.oznaka)) continue;
                if (Storniran(u.knjizenje)) continue;
                const Currency p = u.iznos - Zbroj("SELECT iznos FROM zat WHERE pl=?", u.knjizenje);
                // Skips payments already used up, and those with a negative open amount.
                if (p <= Currency()) continue;
                // A negative o is below any payment that gets here, so it is matched whole: with o
                // = -50 and p = 30, m is -50 and the payment's open amount rises to 80. m must be
                // taken before the next line changes o.
                const Currency m = p >= o ? o : p;
                o = p >= o ? Currency() : o - p;
                sqlite3_stmt* s = sql_.Naredba("INSERT INTO zat VALUES(?,?,?)");
                sqlite3_bind_int64(s, 1, u.knjizenje);
                sqlite3_bind_int64(s, 2, d.knjizenje);
                sqlite3_bind_double(s, 3, m.ToDouble());
                sqlite3_step(s);
                if (o == Currency()) break;
            }
        }
    }
    Sql sql_;
};

// The order of the members matters: redovi is built first because the two ledgers after it are
// filled from it. It holds 5,000 x 20 + 10,000 = 110,000 documents. nase keeps the run's matchings
// by rule for the later comparison.
struct Podaci {
    std::vector<Red> redovi = Dokumenti(5000, 10, 5000);
    Knjiga knjiga = Napravi(redovi, "velika");
    DoslovnaSetnja doslovno{redovi, NoviDirektorij("doslovno") + "/doslovno.sqlite"};
    std::map<int, std::vector<Zatvaranje>> nase;
};

Podaci& Velika()
{
    static Podaci p;
    return p;
}

void BM_AutomatskoZatvaranje(benchmark::State& state)
{
    Podaci& p = Velika();
    const auto pravilo = PraviloZatvaranja(state.range(0));
    RezultatZatvaranja r;
    // The matchings are kept under their rule, where BM_DoslovnaSetnja looks for them. That
    // benchmark is registered after this one and so runs later.
    for (auto _ : state) p.nase[pravilo] = Pokreni(p.knjiga, pravilo, r);
    state.counters["matchings"] = double(r.zatvaranja);
    state.counters["documents"] = double(r.dokumenata);
}
BENCHMARK(BM_AutomatskoZatvaranje)->Arg(pzRedom)->Arg(pzOznake)->Unit(benchmark::kSecond)->Iterations(1);

void BM_DoslovnaSetnja(benchmark::State& state)
{
    Podaci& p = Velika();
    const auto pravilo = PraviloZatvaranja(state.range(0));
    std::vector<Zatvaranje> z;
    for (auto _ : state) z = p.doslovno.Pokreni(pravilo);
    state.counters["matchings"] = double(z.size());
    // If a filter left out the run for this rule there is nothing to compare: no error is raised,
    // and identical shows 0.
    if (p.nase.count(pravilo) && p.nase[pravilo] != z)
        state.SkipWithError("the run's matchings differ from the walk's");
    state.counters["identical"] = p.nase.count(pravilo) && p.nase[pravilo] == z ? 1 : 0;
}
BENCHMARK(BM_DoslovnaSetnja)->Arg(pzRedom)->Arg(pzOznake)->Unit(benchmark::kSecond)->Iterations(1);

// The large partner alone: the time per document should not grow with the payments.
void BM_VelikiPartner(benchmark::State& state)
{
    const int n = int(state.range(0));
    static std::map<int, Knjiga> knjige;
    // The ledger for each size is built once, outside the timed loop, and kept if the library
    // calls the function again. It has the large partner alone, with n invoice-side documents and
    // n payments.
    if (!knjige.count(n)) knjige.emplace(n, Napravi(Dokumenti(0, 0, n), "veliki"));
    RezultatZatvaranja r;
    for (auto _ : state) Pokreni(knjige.at(n), pzRedom, r);
    // The two flags turn the count into seconds per document: 1,000 documents in an iteration of
    // 0,5 s show as 0,0005. Equal values for the three sizes mean the time grows in step with the
    // documents.
    state.counters["per_document"] = benchmark::Counter(
        double(r.dokumenata), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VelikiPartner)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace kontaro
