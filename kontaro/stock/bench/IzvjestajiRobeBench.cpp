// The stock reports on a large year: the journal of all warehouses over
// 50,000 documents and 500,000 lines (every 100th document reversed), and
// 2,000 delivery notes of one warehouse printed by a date range with their
// prices. Each is timed to its first page announced and to its end, beside
// the same lines laid out by the report layer from memory (TRowsReportData,
// texts made beforehand).
//
//   build/kontaro/stock/kontaro_stock_bench --benchmark_filter=Izvjestaj
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/MjerenjeIzvjestaja.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/stock/_2401001RobRepDnevnik.h"
#include "kontaro/stock/_2401012RobRepIspisdok.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <random>

namespace kontaro {

namespace {

using namespace mjerenje;

constexpr int kGodina = 2003;
constexpr int kSkladista = 5, kArtikala = 20'000, kPartnera = 500, kDokumenata = 50'000, kStavaka = 10;
constexpr int kOtpremnica = 2'000, kStavakaOtpremnice = 5, kSkladisteOtpremnica = 9;

void Red(TTable* t, std::initializer_list<std::pair<const char*, Variant>> polja)
{
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

// The year's tree, made once: registers, the documents and their lines.
const std::string& Stablo()
{
    static const std::string mapa = [] {
        std::string m = NovoStablo("robni-izvjestaji", kGodina);
        NaStablu na(m, kGodina);
        TData d;
        OtvoriTablice({d.taJedinice, d.taRoba}, PutSkupnePar);
        OtvoriTablicu(d.taPartneri, PutSkupne);
        OtvoriTablice({d.taDnerob, d.taStavrob}, PutGodine);
        for (TTable* t : {d.taJedinice, d.taPartneri, d.taDnerob}) t->GetStore()->StartTransaction();
        for (int s = 1; s <= kSkladista; ++s)
            Red(d.taJedinice, {{"Sifra", s}, {"Tip", 2}, {"Naziv", "Skladište " + std::to_string(s)}});
        Red(d.taJedinice, {{"Sifra", kSkladisteOtpremnica}, {"Tip", 2}, {"Naziv", "Veleprodaja Čakovec"}});
        for (int a = 1; a <= kArtikala; ++a)
            Red(d.taRoba, {{"Sifra", a}, {"Naziv", "Artikl " + std::to_string(a)}, {"Jedmj", 1}, {"Tip", 1}});
        for (int p = 100; p < 100 + kPartnera; ++p)
            Red(d.taPartneri, {{"Sifra", p}, {"Naziv", "Partner " + std::to_string(p) + " d.o.o."}});
        std::mt19937 slucaj(4242);
        int knjizenje = 0;
        const auto dokument = [&](int vrsta, int skladiste, int broj, TDateTime datum, int stavaka, int storniran) {
            const int knj = ++knjizenje;
            Red(d.taDnerob,
                {{"Knjizenje", knj},
                 {"Dokument", vrsta},
                 {"Godina", kGodina},
                 {"Broj", broj},
                 {"Datum", Variant::FromDateTime(datum)},
                 {"Skladiste", skladiste},
                 {"Partner", 100 + int(slucaj() % kPartnera)},
                 {"KnjStornirano", storniran},
                 {"BrojTemeljnice", 1 + knj / 500},
                 {"DokumTem", vrsta == 2 ? 55 : 56}});
            for (int n = 1; n <= stavaka; ++n) {
                const double kolicina = 1 + int(slucaj() % 20), cijena = 1 + double(slucaj() % 10000) / 100;
                Red(d.taStavrob,
                    {{"Knjizenje", knj},
                     {"Redbr", n},
                     {"Sifra", 1 + int(slucaj() % kArtikala)},
                     {"Ulaz", vrsta == 2 ? kolicina : 0.0},
                     {"Izlaz", vrsta == 2 ? 0.0 : kolicina},
                     {"Cijena", cijena},
                     {"Skladiste", skladiste},
                     {"Datum", Variant::FromDateTime(datum)}});
            }
            return knj;
        };
        const TDateTime pocetak = EncodeDate(kGodina, 1, 1);
        for (int i = 0; i < kDokumenata; ++i) {
            const TDateTime datum = pocetak + double(i) * 360 / kDokumenata;
            const int vrsta = i % 2 == 0 ? 2 : 11;
            const int knj = dokument(vrsta, 1 + i % kSkladista, i + 1, datum, kStavaka, 0);
            if (i % 100 == 99) dokument(21, 1 + i % kSkladista, i + 1, datum, 0, knj);
        }
        for (int i = 0; i < kOtpremnica; ++i)
            dokument(11, kSkladisteOtpremnica, i + 1, EncodeDate(kGodina, 3, 1 + i % 28), kStavakaOtpremnice, 0);
        for (TTable* t : {d.taJedinice, d.taPartneri, d.taDnerob}) t->GetStore()->Commit();
        return m;
    }();
    return mapa;
}

// The year's lines as the journal prints them, one row each, read once outside the timing.
void RedoviIzGodine(IzMemorije& m, const std::string& skladiste = "")
{
    TData d;
    OtvoriTablice({d.taDnerob, d.taStavrob}, PutGodine);
    d.taStavrob->SetIndexName("knjizenje_redbr");
    for (TTable* t = d.taDnerob; !t->Eof(); t->Next()) {
        if (!skladiste.empty() && t->FieldByName("Skladiste")->AsString() != skladiste) continue;
        const std::string knj = t->FieldByName("Knjizenje")->AsString();
        const std::string datum = DateToStr(t->FieldByName("Datum")->AsDateTime());
        const std::string dok = "DOK " + t->FieldByName("Broj")->AsString() + "/2003";
        const std::string partner = "Partner " + t->FieldByName("Partner")->AsString() + " d.o.o.";
        d.taStavrob->SetRange({Variant(knj)}, {Variant(knj)});
        for (TTable* s = d.taStavrob; !s->Eof(); s->Next()) {
            const double kol = s->FieldByName("Ulaz")->AsFloat() + s->FieldByName("Izlaz")->AsFloat();
            const double cijena = s->FieldByName("Cijena")->AsFloat();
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
    NaStablu na(Stablo(), kGodina);
    KriterijiDnevnikaRobe k;
    k.naslov = "Dnevnik robnog knjigovodstva god. 2003";
    k.svaSkladista = true;
    IzMemorije m(k.naslov,
                 {"knjizenje", "datum", "dokument", "artikl", "kolicina", "cijena", "iznos", "partner"},
                 {0, 12, 30, 62, 100, 125, 150, 30});
    RedoviIzGodine(m);
    for (auto _ : state) {
        Tfm2401001RobRepDnevnik r(k);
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

}  // namespace

}  // namespace kontaro
