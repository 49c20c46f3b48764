// What a storekeeper waits for in the stock documents: the delivery notes of a
// warehouse holding 30,000 of them (the window opened on its last screen, a
// screen up, a number typed into the search) beside bare SQLite reading the
// same screens; and the save of one item of a receipt at item 10 against item
// 1,000 beside bare SQLite writing the same item row and stock row in one
// transaction. Entry is linear when the save at item 1,000 costs what it costs
// at item 10.
//
//   build/kontaro/stock/kontaro_stock_bench --benchmark_filter=DokumRob
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Views.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace kontaro {

namespace {

// Notes are numbered 1 to this count without gaps, so the count is also the number of the newest
// note. The opening benchmark checks the window against it and the SQLite one binds it as the top
// of its first screen.
constexpr int kOtpremnica = 30'000;
constexpr int kPartnera = 500;
constexpr int kArtikala = 1'000;
// An item's ordinal on the receipt doubles as its article number, so the register must reach the
// last item saved: 999 untimed items and ten timed ones need article 1,009. Raise this together
// with the largest Arg or the iteration count, or the item save runs out of stock rows.
constexpr int kSifara = kArtikala + 20;  // the articles of the register: items 1,000 .. 1,009 too

// A firm with one warehouse, 500 customers and 1,020 articles each 100 on stock; the year holds
// `otpremnica` delivery notes of one item each, every hundredth reversed.
struct Firma {
    PrivremenaMapa skupne{
        "pop_sif.db", "vri_sif.db", "prekid.db", "porPromet", "partneri", "konta.db", "tecaj", "_lockSkupne"};
    PrivremenaMapa sistem{"sistem.DB", "sound"};
    PrivremenaMapa firma{"cjeniciPop", "Cjenici", "roba", "jedinice", "radnal", "klas", "prekidPar", "_lockSkupnePar"};
    PrivremenaMapa godina{"kalk", "kalkst", "zalRob", "dnerob", "stavrob", "temrob", "dnegk", "_lockRob"};

    // These settings are shared by the whole process, so the firm set up last is the one the
    // window code sees. It is separate from the constructor so that a firm built earlier can be
    // made current again, as Popis does.
    void Postavi() const
    {
        PutSkupne = skupne.put;
        PutSistem = sistem.put;
        PutSkupnePar = firma.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
        NacinZvuka = 0;
        MetodaZaliha = 1;
    }
    explicit Firma(int otpremnica)
    {
        // The paths must be set before the tables are opened, because OtvoriTablice takes them
        // from the globals that Postavi fills. The fill then goes directory by directory, each in
        // its own transaction, confirmed before the next begins.
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        Postavi();
        TData d;
        OtvoriTablice({d.taPartneri, d.taPorPromet}, PutSkupne);
        OtvoriTablice({d.taRoba, d.taJedinice, d.taPrekidPar}, PutSkupnePar);
        OtvoriTablice({d.taDnerob, d.taStavrob, d.taZalrob}, PutGodine);
        Transakcija ts(d.taPartneri);
        DodajRed(d.taPorPromet, {{"Sifra", Variant(1)}, {"Naziv", Variant("PDV")}, {"Stopa", Variant(25.0)}});
        for (int p = 1; p <= kPartnera; ++p)
            DodajRed(d.taPartneri, {{"Sifra", Variant(p)}, {"Naziv", Variant("Kupac " + std::to_string(p))}});
        ts.Potvrdi();
        Transakcija tf(d.taRoba);
        DodajRed(d.taJedinice, {{"Sifra", Variant(1)}, {"Tip", Variant(2)}, {"Naziv", Variant("Glavno skladište")}});
        // The stored metoda_zaliha of 1 agrees with MetodaZaliha set in Postavi; change both
        // together.
        for (const auto& [prekidac, vrijednost] :
             {std::pair{"metoda_zaliha", 1}, std::pair{"temeljnice_rob", 0}, std::pair{"analitike_brisanje", 0}})
            DodajRed(d.taPrekidPar, {{"Prekidac", Variant(prekidac)}, {"Sifra", Variant(vrijednost)}});
        for (int a = 1; a <= kSifara; ++a)
            DodajRed(d.taRoba,
                     {{"Sifra", Variant(a)},
                      {"Naziv", Variant("Artikl " + std::to_string(a))},
                      {"Tip", Variant(1)},
                      {"Porez", Variant(1)}});
        tf.Potvrdi();
        Transakcija tg(d.taDnerob);
        // The starting stock of 100 at price 10 is what the save benchmarks count on: one receipt
        // line of 3 must leave exactly 103.
        for (int a = 1; a <= kSifara; ++a)
            DodajRed(d.taZalrob,
                     {{"Skladiste", Variant(1)},
                      {"Sifra", Variant(a)},
                      {"Stanje", Variant(100.0)},
                      {"Cijena", Variant(10.0)}});
        const TDateTime datum = EncodeDate(2003, 1, 2);
        // Reversals take posting numbers too, so this counter runs ahead of the note number: note
        // 100 is posting 100, its reversal is 101 and note 101 is posting 102. With 30,000 notes
        // it ends at 30,300.
        int knjizenje = 0;
        for (int o = 1; o <= otpremnica; ++o) {
            DodajRed(d.taDnerob,
                     {{"Knjizenje", Variant(++knjizenje)},
                      {"Dokument", Variant(11)},
                      {"Godina", Variant(2003)},
                      {"Broj", Variant(o)},
                      {"Datum", Variant(datum + o % 300)},
                      {"Skladiste", Variant(1)},
                      {"Partner", Variant(1 + o % kPartnera)},
                      {"DokumTem", Variant(56)}});
            // The line shares its head's posting number, which is how the two are joined. Articles
            // cycle through 1 to 1,000 (note 999 takes article 1,000, note 1,000 takes article 1),
            // so the 20 extra ones appear on no note. The stock rows written above are not lowered
            // by these issues.
            DodajRed(d.taStavrob,
                     {{"Knjizenje", Variant(knjizenje)},
                      {"Redbr", Variant(1)},
                      {"Sifra", Variant(1 + o % kArtikala)},
                      {"Ulaz", Variant(0.0)},
                      {"Izlaz", Variant(1.0)},
                      {"Cijena", Variant(10.0)},
                      {"Skladiste", Variant(1)},
                      {"Datum", Variant(datum + o % 300)}});
            // The reversal is a head without lines, numbered in its own series: note 200 gives
            // reversal 2. Braced initialisers are evaluated left to right, so the counter has
            // already moved on when KnjStornirano is worked out, and knjizenje - 1 is the note
            // just written. Inserting another posting between the two would break that link.
            if (o % 100 == 0)
                DodajRed(d.taDnerob,
                         {{"Knjizenje", Variant(++knjizenje)},
                          {"Dokument", Variant(21)},
                          {"Godina", Variant(2003)},
                          {"Broj", Variant(o / 100)},
                          {"Datum", Variant(datum + o % 300)},
                          {"Skladiste", Variant(1)},
                          {"KnjStornirano", Variant(knjizenje - 1)},
                          {"DokumTem", Variant(56)}});
        }
        tg.Potvrdi();
    }
};

Tfm2400100DokumRob* Otvori(int vrsta)
{
    // The call returns no window, so it is picked up as the active form; the cast gives null for a
    // form of another class, and the kind is compared as well. Painting and pending events are run
    // here, so a caller that times this function times the window until it is drawn. The caller
    // must hand the form to Zatvori.
    Pozovi2400100DokumRob("meni", vrsta);
    auto* f = dynamic_cast<Tfm2400100DokumRob*>(Screen->ActiveForm());
    if (!f || f->Vrsta() != vrsta) throw std::runtime_error("the stock document window did not open");
    vcl::views::RefreshAll();
    ProcessPendingEvents();
    return f;
}

void Zatvori(Tfm2400100DokumRob* f)
{
    // After a saved item the window has already begun the next one, so an edit is normally still
    // open here. It is cancelled before the form is deleted, so that the half-entered row is
    // dropped first.
    for (TTable* t : {f->StavkaUredjivanja(), f->GlavaUredjivanja()})
        if (t->State() == dsEdit || t->State() == dsInsert) t->Cancel();
    delete f;
    ProcessPendingEvents();
}

Firma& Popis()
{
    // Built on the first call and kept until the program ends, so the list benchmarks share one
    // fill, and each calls this before its timing loop. Postavi is repeated on each call because
    // another Firma, such as the one inside Primka, may have redirected the global paths since.
    static Firma f(kOtpremnica);
    f.Postavi();
    return f;
}

// The delivery notes' window opened on its last screen.
void BM_DokumRobPopisOtvaranje(benchmark::State& state)
{
    Popis();
    for (auto _ : state) {
        Tfm2400100DokumRob* f = Otvori(11);
        // The check and the closing of the window stay out of the measured time; only opening and
        // drawing count.
        state.PauseTiming();
        if (f->Glave()->FieldByName("Broj")->AsInteger() != kOtpremnica) state.SkipWithError("not on the last note");
        Zatvori(f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DokumRobPopisOtvaranje)->Unit(benchmark::kMillisecond)->Iterations(3);

// A screen up from the last note, then a number typed into the search.
void BM_DokumRobPopisEkranITipka(benchmark::State& state)
{
    Popis();
    Tfm2400100DokumRob* f = Otvori(11);
    int broj = 0;
    for (auto _ : state) {
        // 25 rows is one screen, the same step the bare SQLite benchmark takes between its first
        // two queries.
        f->Glave()->MoveBy(-25);
        vcl::views::RefreshAll();
        ProcessPendingEvents();
        f->edTrazi->SetText("15000");
        f->edTraziChange(nullptr);
        vcl::views::RefreshAll();
        ProcessPendingEvents();
        broj = int(f->Glave()->FieldByName("Broj")->AsInteger());
        // Goes back to the last note so that the next round starts where the first did. This move
        // is inside the timing.
        f->Glave()->Last();
    }
    if (broj != 15000) state.SkipWithError("the search did not find note 15000");
    state.counters["notes"] = f->Glave()->RecordCount();
    Zatvori(f);
}
BENCHMARK(BM_DokumRobPopisEkranITipka)->Unit(benchmark::kMillisecond)->Iterations(5);

// Bare SQLite: the last screen of 25 notes with their customer and the reversed mark, a screen up,
// and the note found by its number.
void BM_DokumRobPopisSqlite(benchmark::State& state)
{
    const Firma& p = Popis();
    GolaBaza sql(p.godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
    // Customers live in another directory's database, so it has to be attached before the join
    // below can be prepared.
    sql.Izvrsi("ATTACH '" + p.skupne.put + "/tables.sqlite' AS s");
    // A screen is the 25 notes at or below a given number, newest first. The first three sort
    // columns are fixed by the conditions, so Broj alone decides the order. The left join keeps a
    // note whose customer is not found, and EXISTS yields 1 for a note some reversal points to,
    // such as note 100.
    const char* ekran =
        "SELECT d.Broj, d.Datum, p.Naziv, EXISTS (SELECT 1 FROM dnerob r WHERE r.KnjStornirano = d.Knjizenje) "
        "FROM dnerob d LEFT JOIN s.partneri p ON p.Sifra = d.Partner "
        "WHERE d.Skladiste = 1 AND d.Dokument = 11 AND d.Godina = 2003 AND d.Broj <= ? "
        "ORDER BY d.Skladiste DESC, d.Dokument DESC, d.Godina DESC, d.Broj DESC LIMIT 25";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(sql.Db(), ekran, -1, &s, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(sql.Db()));
        return;
    }
    int redova = 0;
    for (auto _ : state) {
        redova = 0;
        // The three tops give notes 30,000 to 29,976, then 29,975 to 29,951, then 15,000 to
        // 14,976, so the rows counter should read 75.
        for (int vrh : {kOtpremnica, kOtpremnica - 25, 15000}) {
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // reset comes first.
            sqlite3_reset(s);
            sqlite3_bind_int(s, 1, vrh);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < 4; ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                ++redova;
            }
        }
    }
    state.counters["rows"] = redova;
    sqlite3_finalize(s);
}
BENCHMARK(BM_DokumRobPopisSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

// A receipt of supplier 1 with its head saved; items typed into the edit set as the panel writes them.
struct Primka {
    // Declared before the window so that the paths are set when it opens. The destructor's body
    // closes the window before this member, with its directories, is destroyed.
    Firma firma{0};
    Tfm2400100DokumRob* f;
    int stavaka = 0;
    Primka()
    {
        f = Otvori(2);
        // The clicks follow the user's order: new document, supplier, save of the head. State 22
        // is taken as proof that the head went in; after it Upisi can write into the item set
        // without another click.
        f->bbUnosClick(nullptr);
        f->GlavaUredjivanja()->FieldByName("Partner")->SetAsInteger(1);
        f->bbSpremiGlavuClick(nullptr);
        if (f->Stanje() != 22) throw std::runtime_error("the head was not saved");
    }
    ~Primka() { Zatvori(f); }
    Primka(const Primka&) = delete;
    Primka& operator=(const Primka&) = delete;
    void Upisi()
    {
        ++stavaka;
        TTable* s = f->StavkaUredjivanja();
        s->FieldByName("Sifra")->SetAsInteger(stavaka);
        s->FieldByName("Ulaz")->SetAsFloat(3);
        // Prices run from 10 to 16, so they mostly differ from the stock price and the average
        // really moves: item 10 comes in at 13, giving (100 x 10 + 3 x 13) / 103, about 10.09.
        s->FieldByName("Cijena")->SetAsFloat(10 + stavaka % 7);
    }
    // One item saved; the window starts the next.
    void Spremi()
    {
        // Call Upisi first, since this saves whatever the edit set holds. Starting the next item
        // belongs to the measured time, as a storekeeper waits for it too.
        f->bbSpremiStavkeClick(nullptr);
        if (f->Stanje() != 21) throw std::runtime_error("the item was not saved");
        f->bbUnosStavkeClick(nullptr);
    }
};

// The save of items n .. n + 9 through the window (the items before them entered untimed).
void BM_DokumRobSpremanjeStavke(benchmark::State& state)
{
    Primka p;
    const int n = int(state.range(0));
    // Stops one short of n, so the first timed save is item n itself: for 10, nine items go in
    // untimed and items 10 to 19 are timed.
    while (p.stavaka < n - 1) {
        p.Upisi();
        p.Spremi();
    }
    for (auto _ : state) {
        state.PauseTiming();
        p.Upisi();
        state.ResumeTiming();
        p.Spremi();
    }
    TData d;
    OtvoriTablicu(d.taZalrob, PutGodine);
    // Looks the stock up through a freshly opened table, not through the window. The field is read
    // only when the row was found, because the second test is skipped otherwise.
    if (!NadjiPoIndeksu(d.taZalrob, "skladiste_sifra", {Variant(1), Variant(p.stavaka)}) ||
        d.taZalrob->FieldByName("Stanje")->AsFloat() != 103)
        state.SkipWithError("the last item did not move its stock");
    state.counters["items"] = p.stavaka;
}
BENCHMARK(BM_DokumRobSpremanjeStavke)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Bare SQLite on the same store: the item row appended and its article's stock row read and
// rewritten at the new average, in one transaction per item, by prepared statements.
class GoliUpis {
public:
    explicit GoliUpis(const std::string& put) : sql_(put + "/tables.sqlite")
    {
        // With FULL, SQLite syncs to disk at its critical moments, so the cost of a durable commit
        // is part of each bare save.
        sql_.Izvrsi("PRAGMA synchronous=FULL");
        // Continues after the highest record number; an empty table gives 0, so the first row gets
        // 1.
        record_ = int(sql_.Broj("SELECT coalesce(max(Record), 0) FROM stavrob"));
        Pripremi(&stavka_,
                 "INSERT INTO stavrob(Record, Knjizenje, Redbr, Sifra, Ulaz, Izlaz, Cijena, Skladiste, Datum) "
                 "VALUES(?, 1, ?, ?, ?, 0, ?, 1, ?)");
        // The row's __rid is fetched along with its values so that the update can address the row
        // directly instead of searching by article again.
        Pripremi(&citaj_, "SELECT __rid, Stanje, Cijena FROM zalRob WHERE Skladiste = 1 AND Sifra = ?");
        Pripremi(&pisi_, "UPDATE zalRob SET Stanje = ?, Cijena = ?, Datum = ? WHERE __rid = ?");
    }
    ~GoliUpis()
    {
        // Runs before sql_ is destroyed, as SQLite wants statements finalised before their
        // connection closes.
        for (sqlite3_stmt* s : {stavka_, citaj_, pisi_}) sqlite3_finalize(s);
    }
    GoliUpis(const GoliUpis&) = delete;
    GoliUpis& operator=(const GoliUpis&) = delete;
    void Upisi(int redbr, int sifra, double kolicina, double cijena, double datum)
    {
        // IMMEDIATE takes the write lock at the start, so no other writer can change the stock row
        // between the read and the rewrite.
        sql_.Izvrsi("BEGIN IMMEDIATE");
        sqlite3_bind_int(stavka_, 1, ++record_);
        sqlite3_bind_int(stavka_, 2, redbr);
        sqlite3_bind_int(stavka_, 3, sifra);
        sqlite3_bind_double(stavka_, 4, kolicina);
        sqlite3_bind_double(stavka_, 5, cijena);
        sqlite3_bind_double(stavka_, 6, datum);
        Korak(stavka_);
        sqlite3_bind_int(citaj_, 1, sifra);
        if (sqlite3_step(citaj_) != SQLITE_ROW) throw std::runtime_error("no stock row");
        const sqlite3_int64 rid = sqlite3_column_int64(citaj_, 0);
        const double stanje = sqlite3_column_double(citaj_, 1), staraCijena = sqlite3_column_double(citaj_, 2);
        // The query was stepped only to its first row, so it is still active and must be reset
        // before the next bind. The columns are copied out beforehand because they can't be read
        // after the reset.
        sqlite3_reset(citaj_);
        const double novo = stanje + kolicina;
        sqlite3_bind_double(pisi_, 1, novo);
        // Average weighted by quantity: 100 at 10 plus 3 at 13 gives 1,039 / 103, about 10.09. The
        // new quantity must not be zero, which holds here since stock starts at 100 and only
        // grows.
        sqlite3_bind_double(pisi_, 2, (stanje * staraCijena + kolicina * cijena) / novo);
        sqlite3_bind_double(pisi_, 3, datum);
        sqlite3_bind_int64(pisi_, 4, rid);
        Korak(pisi_);
        sql_.Izvrsi("COMMIT");
    }

private:
    void Pripremi(sqlite3_stmt** s, const char* tekst)
    {
        if (sqlite3_prepare_v2(sql_.Db(), tekst, -1, s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(sql_.Db()));
    }
    void Korak(sqlite3_stmt* s)
    {
        // Meant for statements that return no rows, so a row counts as a failure too. The reset
        // makes the statement ready for the next item's values.
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sql_.Db()));
        sqlite3_reset(s);
    }
    GolaBaza sql_;
    sqlite3_stmt *stavka_ = nullptr, *citaj_ = nullptr, *pisi_ = nullptr;
    int record_ = 0;
};

void BM_DokumRobGoliUpis(benchmark::State& state)
{
    Firma firma(0);
    GoliUpis upis(firma.godina.put);
    const double datum = EncodeDate(2003, 1, 2);
    int stavaka = 0;
    const int n = int(state.range(0));
    while (stavaka < n - 1) ++stavaka, upis.Upisi(stavaka, stavaka, 3, 10 + stavaka % 7, datum);
    // The comma raises the counter before the call, so line number, article and price all use the
    // new value, with the same quantity and price rule as Primka::Upisi.
    for (auto _ : state) ++stavaka, upis.Upisi(stavaka, stavaka, 3, 10 + stavaka % 7, datum);
    // A second connection sees only what has been committed, so this confirms that the last
    // transaction reached the store.
    GolaBaza provjera(firma.godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
    if (provjera.Broj("SELECT Stanje FROM zalRob WHERE Sifra = " + std::to_string(stavaka)) != 103)
        state.SkipWithError("the last item did not move its stock");
    state.counters["items"] = stavaka;
}
BENCHMARK(BM_DokumRobGoliUpis)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

}  // namespace kontaro
