// The long runs of the automatic stock over a large year, each beside one
// SQL GROUP BY (warehouse, article) of the valid lines on the same store:
// - the rebuild from the stock cards of 5 warehouses, 20,000 articles, 50,000
//   documents and 500,000 lines (3 % of the documents reversed, 1 %
//   revaluations, 0.1 % of the lines without a head), the quantities equal
//   to the query's and the rows equal to those the stock update kept while
//   the data was made (prices to the ten-thousandth);
// - the carry-over of that year into a new one, its lines' quantities equal
//   to the query's.
// Counters: the rounds of the event loop the windows would run (every 256
// lines or rows) and the longest time between two of them.
//
//   build/kontaro/stock/kontaro_stock_bench
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/stock/PrijenosZaliha.h"
#include "kontaro/stock/UskladjivanjeZaliha.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace kontaro {

namespace {

constexpr int kSkladista = 5, kArtikala = 20'000, kDokumenata = 50'000, kStavaka = 10;
constexpr int kGodina = 2003;

class Sqlite {
public:
    explicit Sqlite(const std::string& put)
    {
        if (sqlite3_open_v2(put.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open");
    }
    ~Sqlite() { sqlite3_close(db_); }
    // (warehouse, article) -> the first two columns after them.
    std::map<std::pair<int, int>, double> Kolicine(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        std::map<std::pair<int, int>, double> k;
        while (sqlite3_step(s) == SQLITE_ROW)
            k[{sqlite3_column_int(s, 0), sqlite3_column_int(s, 1)}] = sqlite3_column_double(s, 2);
        sqlite3_finalize(s);
        return k;
    }

private:
    sqlite3* db_ = nullptr;
};

// The valid lines' quantities by warehouse and article: heads present, no reversal, not reversed,
// revaluations moving no quantity.
const char* const kGrupa =
    "SELECT s.Skladiste, s.Sifra, round(sum(CASE WHEN d.Dokument = 6 THEN 0 ELSE coalesce(s.Ulaz, 0) - "
    "coalesce(s.Izlaz, 0) END), 4) AS k FROM stavrob s JOIN dnerob d ON d.Knjizenje = s.Knjizenje "
    "WHERE d.Dokument <> 21 AND s.Knjizenje NOT IN (SELECT KnjStornirano FROM dnerob WHERE KnjStornirano IS NOT "
    "NULL) GROUP BY s.Skladiste, s.Sifra HAVING k <> 0";

struct Red {
    double stanje, cijena;
};
using Zalihe = std::map<std::pair<int, int>, Red>;

Zalihe Procitaj(TTable* z)
{
    Zalihe r;
    z->Refresh();
    for (z->First(); !z->Eof(); z->Next())
        r[{int(z->FieldByName("Skladiste")->AsInteger()), int(z->FieldByName("Sifra")->AsInteger())}] = {
            z->FieldByName("Stanje")->AsFloat(), z->FieldByName("Cijena")->AsFloat()};
    return r;
}

// The year: documents entered one by one, each line moving the stock through AzurirajZalihu.
struct Godina {
    PrivremenaMapa godina{"dnerob", "stavrob", "zalRob", "_lockRob"};
    Zalihe vodjeno;                                 // what the stock update kept
    std::map<std::pair<int, int>, double> pokreti;  // per row: the quantities after each movement, summed
    int stavaka = 0, bezGlave = 0, stornirano = 0, revalorizacija = 0;

    Godina()
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        MetodaZaliha = 1;
        TData d;
        OtvoriTablice({d.taDnerob, d.taStavrob, d.taZalrob}, godina.put);
        d.taZalrob->SetIndexName("skladiste_sifra");
        std::mt19937 slucaj(12345);
        std::map<std::pair<int, int>, Red> stanje;  // in memory, to choose issues the stock covers
        Transakcija t(d.taDnerob);
        int knjizenje = 0;
        const auto glava = [&](int vrsta, int skladiste, TDateTime datum, int storniran) {
            d.taDnerob->Append();
            d.taDnerob->FieldByName("Knjizenje")->SetAsInteger(++knjizenje);
            d.taDnerob->FieldByName("Dokument")->SetAsInteger(vrsta);
            d.taDnerob->FieldByName("Godina")->SetAsInteger(kGodina);
            d.taDnerob->FieldByName("Broj")->SetAsInteger(knjizenje);
            d.taDnerob->FieldByName("Datum")->SetAsDateTime(datum);
            d.taDnerob->FieldByName("Skladiste")->SetAsInteger(skladiste);
            if (storniran) d.taDnerob->FieldByName("KnjStornirano")->SetAsInteger(storniran);
            d.taDnerob->FieldByName("DokumTem")->SetAsInteger(vrsta == 11 ? 56 : 55);
            d.taDnerob->Post();
        };
        const auto stavka = [&](int knj,
                                int redbr,
                                int skladiste,
                                int sifra,
                                TDateTime datum,
                                double ulaz,
                                double izlaz,
                                double cijena,
                                double stara) {
            d.taStavrob->Append();
            d.taStavrob->FieldByName("Knjizenje")->SetAsInteger(knj);
            d.taStavrob->FieldByName("Redbr")->SetAsInteger(redbr);
            d.taStavrob->FieldByName("Sifra")->SetAsInteger(sifra);
            d.taStavrob->FieldByName("Ulaz")->SetAsFloat(ulaz);
            d.taStavrob->FieldByName("Izlaz")->SetAsFloat(izlaz);
            d.taStavrob->FieldByName("Cijena")->SetAsFloat(cijena);
            if (stara != 0) d.taStavrob->FieldByName("StaraCijena")->SetAsFloat(stara);
            d.taStavrob->FieldByName("Skladiste")->SetAsInteger(skladiste);
            d.taStavrob->FieldByName("Datum")->SetAsDateTime(datum);
            d.taStavrob->Post();
            ++stavaka;
        };
        const auto pomak = [&](int vrsta, int skladiste, int sifra, TDateTime datum, double cijena, double kolicina) {
            if (!AzurirajZalihu(d,
                                vrsta,
                                skladiste,
                                sifra,
                                datum,
                                Currency::FromDouble(cijena),
                                Currency::FromDouble(kolicina),
                                false))
                throw std::runtime_error("a movement was refused");
            if (d.taZalrob->FindKey({Variant(skladiste), Variant(sifra)})) {
                stanje[{skladiste, sifra}] = {d.taZalrob->FieldByName("Stanje")->AsFloat(),
                                              d.taZalrob->FieldByName("Cijena")->AsFloat()};
                pokreti[{skladiste, sifra}] += std::abs(d.taZalrob->FieldByName("Stanje")->AsFloat());
            } else
                stanje.erase({skladiste, sifra});
        };
        const TDateTime pocetak = EncodeDate(kGodina, 1, 1);
        for (int i = 0; i < kDokumenata; ++i) {
            const TDateTime datum = pocetak + double(i) * 360 / kDokumenata;
            const int skladiste = 1 + int(slucaj() % kSkladista);
            const int izbor = int(slucaj() % 100);
            if (izbor == 0) {  // a revaluation of articles on stock
                const int knj = knjizenje + 1;
                glava(6, skladiste, datum, 0);
                ++revalorizacija;
                int redbr = 0;
                for (int n = 0; n < kStavaka; ++n) {
                    const int sifra = 1 + int(slucaj() % kArtikala);
                    const auto it = stanje.find({skladiste, sifra});
                    if (it == stanje.end() || it->second.stanje <= 0) continue;
                    const double nova = std::round(it->second.cijena * 110) / 100;
                    stavka(knj, ++redbr, skladiste, sifra, datum, it->second.stanje, 0, nova, it->second.cijena);
                    pomak(6, skladiste, sifra, datum, nova - it->second.cijena, it->second.stanje);
                }
                continue;
            }
            const bool storno = izbor <= 3;
            const int knj = knjizenje + 1;
            struct Linija {
                int sifra;
                double ulaz, izlaz, cijena;
            };
            std::vector<Linija> linije;
            // The reversed documents are issues: undone at once they leave the average exactly as
            // it was (a receipt undone through the average would carry its rounding on).
            const bool izdavanje = izbor >= 50 || storno;
            glava(izdavanje ? 11 : 2, skladiste, datum, 0);
            for (int n = 0; n < kStavaka; ++n) {
                const int sifra = 1 + int(slucaj() % kArtikala);
                const auto it = stanje.find({skladiste, sifra});
                const double kolicina = 1 + int(slucaj() % 20);
                if (izdavanje && it != stanje.end() && it->second.stanje >= kolicina) {
                    linije.push_back({sifra, 0, kolicina, it->second.cijena});
                } else if (!storno) {
                    linije.push_back({sifra, kolicina, 0, 1 + double(slucaj() % 10000) / 100});
                } else {
                    continue;
                }
                const Linija& l = linije.back();
                stavka(knj, int(linije.size()), skladiste, sifra, datum, l.ulaz, l.izlaz, l.cijena, 0);
                pomak(izdavanje ? 11 : 2, skladiste, sifra, datum, l.cijena, l.ulaz - l.izlaz);
            }
            if (storno) {  // reversed at once, its lines undone in reverse order
                ++stornirano;
                const int knjStorna = knjizenje + 1;
                glava(21, skladiste, datum, knj);
                for (int n = int(linije.size()) - 1; n >= 0; --n) {
                    const Linija& l = linije[std::size_t(n)];
                    stavka(
                        knjStorna, int(linije.size()) - n, skladiste, l.sifra, datum, -l.ulaz, -l.izlaz, l.cijena, 0);
                    pomak(21, skladiste, l.sifra, datum, l.cijena, l.izlaz - l.ulaz);
                }
            }
        }
        // Lines whose heads are gone: 0.1 % of them.
        for (int i = 0; i < stavaka / 1000; ++i) {
            stavka(knjizenje + 1 + i, 1, 1 + i % kSkladista, 1 + i, pocetak + 100, 3, 0, 1, 0);
            ++bezGlave;
        }
        t.Potvrdi();
        vodjeno = Procitaj(d.taZalrob);
        MetodaZaliha = 0;
    }
};

Godina& Podaci()
{
    static Godina g;
    return g;
}

// What the windows' step callbacks would do: a round of the event loop every 256 steps.
struct Obrada {
    int koraka = 0, rundi = 0;
    double najduze = 0;
    std::chrono::steady_clock::time_point zadnja = std::chrono::steady_clock::now();
    void Korak()
    {
        if (++koraka % 256 != 0) return;
        const auto sada = std::chrono::steady_clock::now();
        najduze = std::max(najduze, std::chrono::duration<double, std::milli>(sada - zadnja).count());
        zadnja = sada;
        ++rundi;
    }
};

void BM_Uskladjivanje(benchmark::State& state)
{
    Godina& g = Podaci();
    TData d;
    OtvoriTablice({d.taZalrob, d.taStavrob, d.taDnerob}, g.godina.put);
    IshodUskladjivanja ishod;
    Obrada obrada;
    for (auto _ : state) {
        TijekUskladjivanja tijek;
        tijek.citanje = [&] { obrada.Korak(); };
        tijek.stavka = [&](int, int) { obrada.Korak(); };
        tijek.upis = [&] { obrada.Korak(); };
        obrada.zadnja = std::chrono::steady_clock::now();
        ishod = UskladiZalihe(d, tijek);
    }
    const Zalihe obnovljeno = Procitaj(d.taZalrob);
    Sqlite sql(g.godina.put + "/tables.sqlite");
    const auto grupa = sql.Kolicine(kGrupa);
    // The update averages exactly in four decimals, the rebuild the stored floats: each movement's
    // price may round apart by half a ten-thousandth on either side, so a row's value (quantity x
    // price) may part by a ten-thousandth of the quantity after each of its movements, summed.
    int razlika = 0, cijena = 0, izvanGranice = 0;
    double najvise = 0;
    for (const auto& [kljuc, red] : obnovljeno) {
        const auto it = grupa.find(kljuc);
        if (it == grupa.end() || std::abs(it->second - red.stanje) > 1e-9) ++razlika;
        const auto v = g.vodjeno.find(kljuc);
        if (v == g.vodjeno.end() || v->second.stanje != red.stanje) {
            ++razlika;
            continue;
        }
        const double d = std::abs(v->second.cijena - red.cijena);
        najvise = std::max(najvise, d);
        if (d > 0.00005) ++cijena;
        if (d * std::abs(red.stanje) > 0.0001 * g.pokreti[kljuc] + 1e-9) ++izvanGranice;
    }
    if (obnovljeno.size() != grupa.size() || obnovljeno.size() != g.vodjeno.size() || razlika)
        state.SkipWithError("the rebuilt quantities differ from the GROUP BY or from the kept rows");
    if (izvanGranice) state.SkipWithError("the rebuilt prices differ from the kept ones beyond the rounding");
    state.counters["prices_apart"] = cijena;
    state.counters["price_max_diff"] = najvise;
    if (int(ishod.obrisane.size()) != g.bezGlave) state.SkipWithError("not every head-less line was deleted");
    state.counters["lines"] = g.stavaka;
    state.counters["rows"] = ishod.redova;
    state.counters["headless_deleted"] = double(ishod.obrisane.size());
    state.counters["reversed_docs"] = g.stornirano;
    state.counters["revaluations"] = g.revalorizacija;
    state.counters["loop_rounds"] = obrada.rundi;
    state.counters["longest_gap_ms"] = obrada.najduze;
}
BENCHMARK(BM_Uskladjivanje)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SqlGrupaStavaka(benchmark::State& state)
{
    Godina& g = Podaci();
    Sqlite sql(g.godina.put + "/tables.sqlite");
    std::size_t redova = 0;
    for (auto _ : state) redova = sql.Kolicine(kGrupa).size();
    state.counters["rows"] = double(redova);
}
BENCHMARK(BM_SqlGrupaStavaka)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PocetnoStanje(benchmark::State& state)
{
    Godina& g = Podaci();
    IshodPrijenosaZaliha ishod;
    Obrada obrada;
    std::map<std::pair<int, int>, double> preneseno;
    for (auto _ : state) {
        state.PauseTiming();
        PrivremenaMapa nova{"dnerob", "stavrob", "zalRob", "_lockRob"};
        TData tekuca, stara;
        OtvoriTablice({tekuca.taDnerob, tekuca.taStavrob, tekuca.taZalrob}, nova.put);
        tekuca.taZalrob->SetIndexName("skladiste_sifra");
        OtvoriTablice({stara.taDnerob, stara.taStavrob}, g.godina.put);
        MetodaZaliha = 1;
        state.ResumeTiming();
        TijekPrijenosaZaliha tijek;
        tijek.glava = [&] { obrada.Korak(); };
        tijek.citanje = [&] { obrada.Korak(); };
        obrada.zadnja = std::chrono::steady_clock::now();
        ishod = PrenesiZalihe(tekuca, stara, kGodina + 1, tijek);
        state.PauseTiming();
        MetodaZaliha = 0;
        preneseno.clear();
        TTable* s = tekuca.taStavrob;
        s->Refresh();
        for (s->First(); !s->Eof(); s->Next())
            preneseno[{int(s->FieldByName("Skladiste")->AsInteger()), int(s->FieldByName("Sifra")->AsInteger())}] =
                s->FieldByName("Ulaz")->AsFloat();
        state.ResumeTiming();
    }
    Sqlite sql(g.godina.put + "/tables.sqlite");
    const auto grupa = sql.Kolicine(kGrupa);
    int razlika = 0;
    for (const auto& [kljuc, kolicina] : grupa) {
        const auto it = preneseno.find(kljuc);
        if (it == preneseno.end() || std::abs(it->second - kolicina) > 1e-9) ++razlika;
    }
    if (razlika || preneseno.size() != grupa.size())
        state.SkipWithError("the carried quantities differ from the GROUP BY");
    if (ishod.glava != kSkladista) state.SkipWithError("not one opening inventory per warehouse");
    if (!ishod.odbijene.empty()) state.SkipWithError("stock updates were refused");
    state.counters["lines_written"] = ishod.stavaka;
    state.counters["heads"] = ishod.glava;
    state.counters["loop_rounds"] = obrada.rundi;
    state.counters["longest_gap_ms"] = obrada.najduze;
}
BENCHMARK(BM_PocetnoStanje)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace kontaro
