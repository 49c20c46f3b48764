// The stock reports on a large year: the journal of all warehouses over
// 50,000 documents and 500,000 lines (every 100th document reversed), and
// 2,000 delivery notes of one warehouse printed by a date range with their
// prices, the article cards of all 20,000 articles by name with a card a
// page, and the turnovers of all of them. Each is timed to its first page
// announced and to its end, beside the same lines laid out by the report
// layer from memory (TRowsReportData, texts made beforehand). The automatic
// stock levels of the 20,000 articles over 5 warehouses stand beside one SQL
// aggregation of the same rows on the same store.
//
//   build/kontaro/stock/kontaro_stock_bench --benchmark_filter=Izvjestaj
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/MjerenjeIzvjestaja.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/stock/bench/VelikaGodinaRobe.h"
#include "kontaro/stock/_2401001RobRepDnevnik.h"
#include "kontaro/stock/_2401002RobRepKartice.h"
#include "kontaro/stock/_2401003RobRepPrometi.h"
#include "kontaro/stock/_2401007RobRepArtikli.h"
#include "kontaro/stock/_2401012RobRepIspisdok.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <sqlite3.h>

namespace kontaro {

namespace {

using namespace mjerenje;
using namespace velikagodina;

// The year's lines as the journal prints them, one row each, read once outside the timing.
void RedoviIzGodine(IzMemorije& m, const std::string& skladiste = "")
{
    TData d;
    OtvoriTablice({d.taDnerob, d.taStavrob}, PutGodine);
    // The index has to be chosen before SetRange, whose single value applies to its leading field,
    // the posting number. A head without lines gives an empty range and adds no row.
    d.taStavrob->SetIndexName("knjizenje_redbr");
    for (TTable* t = d.taDnerob; !t->Eof(); t->Next()) {
        // With no warehouse given, heads of all warehouses pass. The comparison is on text, which
        // is why the caller turns the warehouse number into a string.
        if (!skladiste.empty() && t->FieldByName("Skladiste")->AsString() != skladiste) continue;
        const std::string knj = t->FieldByName("Knjizenje")->AsString();
        const std::string datum = DateToStr(t->FieldByName("Datum")->AsDateTime());
        const std::string dok = "DOK " + t->FieldByName("Broj")->AsString() + "/2003";
        const std::string partner = "Partner " + t->FieldByName("Partner")->AsString() + " d.o.o.";
        d.taStavrob->SetRange({Variant(knj)}, {Variant(knj)});
        for (TTable* s = d.taStavrob; !s->Eof(); s->Next()) {
            // Receipts and issues sit in separate columns; their sum gives the one quantity the
            // journal shows, whichever column holds it.
            const double kol = s->FieldByName("Ulaz")->AsFloat() + s->FieldByName("Izlaz")->AsFloat();
            const double cijena = s->FieldByName("Cijena")->AsFloat();
            // The values must follow the order of the column names given to IzMemorije by both
            // callers. In the quantity and amount formats the third section prints zero as a dash,
            // while the price has one section and shows zero as a number.
            m.redovi.AddRow({knj,
                             datum,
                             dok,
                             "Artikl " + s->FieldByName("Sifra")->AsString(),
                             FormatFloat(",0.###;;-", kol),
                             FormatFloat(",0.00", cijena),
                             FormatFloat(",0.00;;-", kol * cijena),
                             partner});
        }
    }
}

void BM_IzvjestajDnevnikRobe(benchmark::State& state)
{
    // Must come before the rows are read and the report is built, since both work on the year this
    // selects.
    NaStablu na(Stablo(), kGodina);
    KriterijiDnevnikaRobe k;
    k.naslov = "Dnevnik robnog knjigovodstva god. 2003";
    k.svaSkladista = true;
    IzMemorije m(k.naslov,
                 {"knjizenje", "datum", "dokument", "artikl", "kolicina", "cijena", "iznos", "partner"},
                 {0, 12, 30, 62, 100, 125, 150, 30});
    // The texts are made before the loop, so the memory report measures layout alone, without
    // table reads or formatting.
    RedoviIzGodine(m);
    for (auto _ : state) {
        Tfm2401001RobRepDnevnik r(k);
        // Both reports run inside the one iteration, so the benchmark's own time is the sum of the
        // two plus the building of the report. The figures to compare are the ones Pripremi
        // returns for each and Izvijesti records.
        const Vremena nase = Pripremi(r.qrReport);
        const Vremena memorija = Pripremi(m.r);
        Izvijesti(state, nase, memorija);
        state.counters["lines"] = double(m.redovi.RowCount());
    }
}
BENCHMARK(BM_IzvjestajDnevnikRobe)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IzvjestajOtpremnica(benchmark::State& state)
{
    NaStablu na(Stablo(), kGodina);
    KriterijiIspisaDokumenata k;
    k.skladiste = kSkladisteOtpremnica;
    k.vrsta = 11;
    k.godina = kGodina;
    k.kriterij = 2;
    k.svi = false;
    // The range is the whole of March, and the two texts below are made from the same dates, so
    // changing a date here changes its text too.
    k.odDatuma = EncodeDate(kGodina, 3, 1);
    k.doDatuma = EncodeDate(kGodina, 3, 31);
    k.odTekst = DateToStr(k.odDatuma);
    k.doTekst = DateToStr(k.doDatuma);
    k.vidljivaCijena = true;
    IzMemorije m("Otpremnice",
                 {"knjizenje", "datum", "dokument", "artikl", "kolicina", "cijena", "iznos", "partner"},
                 {0, 12, 30, 62, 100, 125, 150, 30});
    RedoviIzGodine(m, std::to_string(kSkladisteOtpremnica));
    for (auto _ : state) {
        Tfm2401012RobRepIspisdok r(k);
        const Vremena nase = Pripremi(r.qrReport);
        const Vremena memorija = Pripremi(m.r);
        Izvijesti(state, nase, memorija);
        state.counters["lines"] = double(m.redovi.RowCount());
    }
}
BENCHMARK(BM_IzvjestajOtpremnica)->Unit(benchmark::kMillisecond)->Iterations(1);


// Each article in name order ("Sifra Naziv") with its lines of the year: `redak` per line, `kraj` after the last.
void ZaArtikle(const std::function<void(const std::string& artikl, TTable* stavka)>& redak,
               const std::function<void(const std::string& artikl)>& kraj = {})
{
    TData d;
    OtvoriTablicu(d.taRoba, PutSkupnePar);
    OtvoriTablicu(d.taStavrob, PutGodine);
    // This index sets the order in which articles reach the callbacks; the one on the lines leads
    // with the article, which the range below depends on, and then orders by posting number.
    d.taRoba->SetIndexName("naziv");
    d.taStavrob->SetIndexName("sifra_knjizenje");
    for (TTable* r = d.taRoba; !r->Eof(); r->Next()) {
        const std::string artikl = r->FieldByName("Sifra")->AsString() + " " + r->FieldByName("Naziv")->AsString();
        d.taStavrob->SetRange({r->FieldByName("Sifra")->AsVariant()}, {r->FieldByName("Sifra")->AsVariant()});
        // The callback receives the live table standing on the current line. It may read fields
        // but must not move the cursor or change the range, or lines would be skipped or repeated.
        for (TTable* s = d.taStavrob; !s->Eof(); s->Next()) redak(artikl, s);
        // Called even for an article without lines. The test is needed because the parameter
        // defaults to an empty function, and calling one throws.
        if (kraj) kraj(artikl);
    }
}

// The year's lines under their articles, as the cards print them (one row per line).
void RedoviKartica(IzMemorije& m)
{
    // No closing callback is passed, so an article without lines adds no row here, unlike in the
    // turnovers, where it gets a row of zero sums.
    ZaArtikle([&](const std::string& artikl, TTable* s) {
        const double ulaz = s->FieldByName("Ulaz")->AsFloat(), izlaz = s->FieldByName("Izlaz")->AsFloat();
        const double cijena = s->FieldByName("Cijena")->AsFloat();
        m.redovi.AddRow({s->FieldByName("Knjizenje")->AsString(),
                         DateToStr(s->FieldByName("Datum")->AsDateTime()),
                         artikl,
                         FormatFloat(",0.###;;-", ulaz),
                         FormatFloat(",0.###;;-", izlaz),
                         FormatFloat(",0.00", cijena),
                         FormatFloat(",0.00;;-", ulaz * cijena),
                         FormatFloat(",0.00;;-", izlaz * cijena)});
    });
}

KriterijiKarticaRobe KarticeSvih()
{
    // Shared by the cards and the turnovers so that both cover the same selection; the turnovers
    // take a copy and change only the title.
    KriterijiKarticaRobe k;
    k.naslov = "Kartice robnog knjigovodstva god. 2003";
    k.svaSkladista = true;
    k.redoslijedKnj = 0;
    k.stanjeNula = true;
    return k;
}

void BM_IzvjestajKarticeRobe(benchmark::State& state)
{
    NaStablu na(Stablo(), kGodina);
    const KriterijiKarticaRobe k = KarticeSvih();
    IzMemorije m(k.naslov,
                 {"knjizenje", "datum", "artikl", "ulaz", "izlaz", "cijena", "iznosUlaz", "iznosIzlaz"},
                 {0, 12, 30, 80, 100, 120, 145, 30});
    RedoviKartica(m);
    for (auto _ : state) {
        Tfm2401002RobRepKartice r(k);
        const Vremena nase = Pripremi(r.qrReport);
        const Vremena memorija = Pripremi(m.r);
        Izvijesti(state, nase, memorija);
        state.counters["lines"] = double(m.redovi.RowCount());
        state.counters["cards"] = r.BrojKartica();
    }
}
BENCHMARK(BM_IzvjestajKarticeRobe)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IzvjestajPrometiRobe(benchmark::State& state)
{
    NaStablu na(Stablo(), kGodina);
    KriterijiKarticaRobe k = KarticeSvih();
    k.naslov = "Prometi kartica robnog knjigovodstva god. 2003";
    // One row per article with its sums, made beforehand.
    IzMemorije m(k.naslov,
                 {"artikl", "ulaz", "izlaz", "stanje", "iznosUlaz", "iznosIzlaz", "iznosSaldo"},
                 {0, 70, 90, 110, 130, 150, 170});
    // The sums live outside both callbacks, which capture them by reference: the first adds each
    // line, the second writes the article's row and clears them.
    double ulaz = 0, izlaz = 0, iznosUlaz = 0, iznosIzlaz = 0;
    ZaArtikle(
        [&](const std::string&, TTable* s) {
            const double c = s->FieldByName("Cijena")->AsFloat();
            ulaz += s->FieldByName("Ulaz")->AsFloat();
            izlaz += s->FieldByName("Izlaz")->AsFloat();
            iznosUlaz += s->FieldByName("Ulaz")->AsFloat() * c;
            iznosIzlaz += s->FieldByName("Izlaz")->AsFloat() * c;
        },
        [&](const std::string& artikl) {
            // Balances are the difference of the sums: 5 in and 3 out, both at price 10, give a
            // quantity of 2 and an amount of 50 - 30 = 20.
            m.redovi.AddRow({artikl,
                             FormatFloat(",0.###;;-", ulaz),
                             FormatFloat(",0.###;;-", izlaz),
                             FormatFloat(",0.###;;-", ulaz - izlaz),
                             FormatFloat(",0.00;;-", iznosUlaz),
                             FormatFloat(",0.00;;-", iznosIzlaz),
                             FormatFloat(",0.00;;-", iznosUlaz - iznosIzlaz)});
            // Without this the next article would start from the sums of the one before it.
            ulaz = izlaz = iznosUlaz = iznosIzlaz = 0;
        });
    for (auto _ : state) {
        Tfm2401003RobRepPrometi r(k);
        const Vremena nase = Pripremi(r.qrReport);
        const Vremena memorija = Pripremi(m.r);
        Izvijesti(state, nase, memorija);
        state.counters["articles"] = r.BrojArtikala();
    }
}
BENCHMARK(BM_IzvjestajPrometiRobe)->Unit(benchmark::kMillisecond)->Iterations(1);

// The automatic stock of every article in each of the 5 warehouses, written once.
const std::string& StabloZaliha()
{
    // A static is initialised once, so later calls return the same directory without inserting the
    // stock again. The rows go into the tree that Stablo() returns, the same one the other reports
    // read, so running the fill twice would double them.
    static const std::string& mapa = []() -> const std::string& {
        const std::string& m = Stablo();
        NaStablu na(m, kGodina);
        TData d;
        OtvoriTablicu(d.taZalrob, PutGodine);
        // One transaction spans the rows of all articles and warehouses, which spares a commit per
        // row.
        d.taZalrob->GetStore()->StartTransaction();
        // The fixed seed repeats the same stock on each run, so timings stay comparable.
        // Quantities fall between -10 and 30; the remainder is cast to int before 10 is taken off,
        // because an unsigned value would wrap around instead of going negative. Prices run from
        // 1.00 to 100.99.
        std::mt19937 slucaj(99);
        for (int a = 1; a <= kArtikala; ++a)
            for (int s = 1; s <= kSkladista; ++s)
                Red(d.taZalrob,
                    {{"Skladiste", s},
                     {"Sifra", a},
                     {"Stanje", double(int(slucaj() % 41) - 10)},
                     {"Cijena", 1 + double(slucaj() % 10000) / 100}});
        // Has to happen before the directory is handed out, as the bare SQLite benchmark reads it
        // over its own connection and would not see uncommitted rows.
        d.taZalrob->GetStore()->Commit();
        return m;
    }();
    return mapa;
}

void BM_IzvjestajZalihaRobe(benchmark::State& state)
{
    // The argument is evaluated first, so any filling of the stock, which selects the year for
    // itself, is finished before this selection takes effect.
    NaStablu na(StabloZaliha(), kGodina);
    KriterijiArtikalaRobe k;
    k.naslov = "Stanje robe prema automatskoj evidenciji zaliha god. 2003";
    k.redoslijed = 1;
    for (auto _ : state) {
        Tfm2401009RobRepZalrob r(k);
        const Vremena nase = Pripremi(r.qrReport);
        // This report has no counterpart laid out from memory, so its times and page count are
        // recorded here directly instead of through Izvijesti.
        state.counters["first_page_ms"] = nase.prva;
        state.counters["all_pages_ms"] = nase.sve;
        state.counters["pages"] = nase.stranica;
        state.counters["articles"] = r.BrojArtikala();
    }
}
BENCHMARK(BM_IzvjestajZalihaRobe)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bare SQLite: each article's quantity and value over the warehouses in one statement.
void BM_IzvjestajZalihaGroupBy(benchmark::State& state)
{
    NaStablu na(StabloZaliha(), kGodina);
    GolaBaza sql(PutGodine + "/tables.sqlite", SQLITE_OPEN_READONLY);
    for (auto _ : state) {
        // The inner query makes one row per article, and HAVING drops those whose quantities
        // cancel out: 10, -10, 0, 0 and 0 sum to zero and are not counted. The outer count turns
        // the result into the single number that Broj returns.
        const double artikala =
            sql.Broj("SELECT count(*) FROM (SELECT Sifra, sum(Stanje) AS s, sum(Cijena * Stanje) FROM zalRob "
                     "GROUP BY Sifra HAVING s <> 0)");
        benchmark::DoNotOptimize(artikala);
        state.counters["articles"] = artikala;
    }
}
BENCHMARK(BM_IzvjestajZalihaGroupBy)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

}  // namespace kontaro
