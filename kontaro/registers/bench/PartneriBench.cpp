// What a person waits for in the partners register: the incremental search
// typed key by key over 100,000 partners with the grid following, beside the
// data layer's bare nearest search on the same store; and the partner list's
// first preview page over 2,000 and over 20,000 partners (three contact
// persons each).
#include "kontaro/common/Transakcija.h"
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/registers/_1500100Partneri.h"
#include "kontaro/registers/_1500101PartneriRep.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kontaro {

namespace {

// Builds a shared directory of made-up partners once per size, then times the search window, the
// bare data layer and the report on it. Podaci hands out the cached store and points the global
// directory paths at it, so each benchmark calls it before opening a table, a window or a report.
// Names are joined from these syllables by generators with fixed seeds, so every run meets the
// same data, and the typed prefixes are cut from those same names.
const char* const kSlogovi[] = {"ka", "ro", "vi", "na", "le", "to", "mi", "za", "če", "šu", "dr", "go", "ba", "ne"};

// Four drawn syllables make the word: ka, ro, vi, na with i = 7 give "Karovina d.o.o. 7". The
// closing number keeps names distinct even when the syllables repeat.
std::string Naziv(std::mt19937& g, int i)
{
    std::string n;
    for (int k = 0; k < 4; ++k) n += kSlogovi[g() % std::size(kSlogovi)];
    // Only an ASCII letter is raised. A name that starts with č or š keeps its small letter, as
    // the first byte of a two-byte letter lies outside a to z.
    if (n[0] >= 'a' && n[0] <= 'z') n[0] = char(n[0] - 'a' + 'A');
    return n + " d.o.o. " + std::to_string(i);
}

// The first `n` bytes, shortened to end on a whole letter.
std::string Pocetak(const std::string& tekst, std::size_t n)
{
    // Clamping first keeps the read of tekst[n] inside the text. For "Karoče" and n = 5 the byte
    // at 5 is the second half of č, so n drops to 4 and the result is "Karo".
    n = std::min(n, tekst.size());
    while (n > 0 && n < tekst.size() && (tekst[n] & 0xC0) == 0x80) --n;
    return tekst.substr(0, n);
}

// A shared directory with `partnera` partners and three contact persons each, made once per size.
struct Skupne {
    ScratchDir mapa;
    std::vector<std::string> nazivi;
    explicit Skupne(int partnera)
    {
        for (const char* t :
             {"partneri", "suradnici", "vri_sif.db", "pop_sif.db", "opcine", "_lockSkupne", "sistem.DB"})
            KreirajTablicu(mapa.Path(), *OpisPoTablici(t));
        std::mt19937 g(7);
        TData d;
        OtvoriTablice({d.taPartneri, d.taSuradnici}, mapa.Path());
        // Opened before the first Append and confirmed after the last Post, so the whole fill is
        // one transaction.
        Transakcija t(d.taPartneri);
        for (int i = 1; i <= partnera; ++i) {
            nazivi.push_back(Naziv(g, i));
            d.taPartneri->Append();
            d.taPartneriSifra->SetAsInteger(i);
            d.taPartneriNaziv->SetAsString(nazivi.back());
            d.taPartneriMjesto->SetAsString("Zagreb");
            d.taPartneriUlica->SetAsString("Ilica " + std::to_string(i));
            d.taPartneriTelefon->SetAsString("01/" + std::to_string(100000 + i));
            d.taPartneri->Post();
            for (int k = 0; k < 3; ++k) {
                d.taSuradnici->Append();
                // Partner 1 gets persons 3, 4 and 5, partner 2 gets 6, 7 and 8, so the codes never
                // collide.
                d.taSuradniciSifra->SetAsInteger(3 * i + k);
                d.taSuradniciPrezime->SetAsString(Pocetak(nazivi.back(), 6 + k));
                d.taSuradniciIme->SetAsString("Ime" + std::to_string(i) + "-" + std::to_string(k));
                d.taSuradniciPartner->SetAsInteger(i);
                d.taSuradnici->Post();
            }
        }
        t.Potvrdi();
    }
};

Skupne& Podaci(int partnera)
{
    // The stores live until the program ends, so the two search benchmarks share one fill of
    // 100,000 partners.
    static std::map<int, std::unique_ptr<Skupne>> podaci;
    auto& p = podaci[partnera];
    if (!p) {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        p = std::make_unique<Skupne>(partnera);
    }
    // Set on every call, not just on the first, because a benchmark of another size may have moved
    // the paths in between.
    PutSkupne = p->mapa.Path();
    PutSistem = p->mapa.Path();
    return *p;
}

// Typed names: a word of the list, key by key.
std::vector<std::string> Upisi(const Skupne& s, std::mt19937& g)
{
    const std::string& cilj = s.nazivi[g() % s.nazivi.size()];
    std::vector<std::string> tekstovi;
    // A length that would cut a letter in two is skipped: "Karočeto" gives seven texts, with 1, 2,
    // 3, 4, 6, 7 and 8 bytes.
    for (std::size_t n = 1; n <= 8 && n <= cilj.size(); ++n)
        if (n == cilj.size() || (cilj[n] & 0xC0) != 0x80) tekstovi.push_back(cilj.substr(0, n));
    return tekstovi;
}

void BM_TrazenjeUProzoru(benchmark::State& state)
{
    Skupne& s = Podaci(100000);
    auto* f = new Tfm1500100Partneri(nullptr);
    f->Show();
    // The same seed as in BM_NajbliziUSloju, so both type the same words in the same order.
    std::mt19937 g(11);
    std::int64_t tipki = 0;
    // One iteration is a whole word of up to eight keys; the rate counter below is what gives the
    // speed per key.
    for (auto _ : state) {
        for (const std::string& tekst : Upisi(s, g)) {
            f->edTrazi->SetText(tekst);  // the change handler searches, the grid follows
            ProcessPendingEvents();
            ++tipki;
        }
    }
    state.counters["keys_per_s"] = benchmark::Counter(double(tipki), benchmark::Counter::kIsRate);
    delete f;
}
BENCHMARK(BM_TrazenjeUProzoru)->Unit(benchmark::kMillisecond);

void BM_NajbliziUSloju(benchmark::State& state)
{
    Skupne& s = Podaci(100000);
    TTable t;
    t.SetTableName("partneri");
    OtvoriTablicu(&t, PutSkupne);
    std::mt19937 g(11);
    std::int64_t tipki = 0;
    for (auto _ : state) {
        for (const std::string& tekst : Upisi(s, g)) {
            NadjiNajblizi(&t, "naziv", {Variant(tekst)});
            benchmark::DoNotOptimize(t.FieldByName("Sifra")->AsInteger());
            ++tipki;
        }
    }
    state.counters["keys_per_s"] = benchmark::Counter(double(tipki), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NajbliziUSloju)->Unit(benchmark::kMillisecond);

void BM_PrvaStranicaPopisa(benchmark::State& state)
{
    Podaci(int(state.range(0)));
    double prva = 0, sve = 0;
    int stranica = 0;
    for (auto _ : state) {
        Tfm1500101PartneriRep r{UpitPopisaPartnera{}};
        const auto pocetak = std::chrono::steady_clock::now();
        // Stays -1 unless page 1 is reported. The callbacks write through references to this
        // iteration's locals.
        double ms = -1;
        r.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages> pages) {
            pages->OnPageAvailable([&](int broj) {
                if (broj == 1)
                    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pocetak).count();
                stranica = broj;
            });
        };
        r.qrReport.Preview();
        prva += ms;
        // Taken when Preview returns, from the same start as the first page; building the report
        // object falls before that start.
        sve += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pocetak).count();
    }
    state.counters["first_page_ms"] = prva / double(state.iterations());
    state.counters["all_pages_ms"] = sve / double(state.iterations());
    state.counters["pages"] = stranica;
}
BENCHMARK(BM_PrvaStranicaPopisa)->Arg(2000)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kontaro
