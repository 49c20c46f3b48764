// The gross trial balance over a large year, beside hledger and ledger on the
// same postings: 1,000,000 items in 250,000 postings (each balanced, the
// first 2,500 of document 1, the opening balance) on a chart of 3,000
// accounts (400 synthetic, classes of up to 800 analytic accounts). Timed
// from the request (the report made) to its last page prepared; the peers
// read the postings exported once as a journal file whose accounts are their
// synthetic chain ("1:10:100:100007") and print their balance by class.
// Before anything is timed the three must agree on the balance of every
// class. The foreign-currency run converts each item by the rate of its date
// from 3,650 daily rates.
//
//   build/kontaro/ledger/kontaro_ledger_bench --benchmark_filter=Bilanca
//
// With BILANCA_ISPIS=<file> the pages of the first run (each text with its
// page and place) are written to the file, so two builds can be compared.
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/ledger/_2000105DnegkRepBilanca.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kontaro {

namespace {

constexpr int kGlava = 250000, kPoGlavi = 4, kPocetnih = 2500;
// Analytic accounts per class (2,600 in all) under 29 three-digit synthetic accounts each.
constexpr int kAnalitika[10] = {100, 800, 400, 200, 300, 200, 100, 300, 100, 100};
constexpr int kTroznamenkastih = 29;

struct Racun {
    std::string konto, lanac;  // the code and its synthetic chain for the peers
};

struct Podaci {
    std::string mapa, dnevnik;
    std::vector<Racun> analitika;
    std::map<int, Currency> razredi;  // the balance of each class, debit above zero
};

unsigned gSlucaj = 4711;
unsigned Slucajno(unsigned n)
{
    gSlucaj = gSlucaj * 1103515245u + 12345u;
    return (gSlucaj >> 8) % n;
}

std::string Dvije(int broj)
{
    return (broj < 10 ? "0" : "") + std::to_string(broj);
}

std::string gMapa;  // the data tree, once made

Podaci& Dohvati()
{
    static Podaci p = [] {
        Podaci p;
        p.mapa = NovoStablo("bilanca", 2024);
        gMapa = p.mapa;
        // The reports read the globals for the rest of the run.
        static NaStablu globalne(p.mapa, 2024);

        TData d;
        OtvoriTablice({d.taKonta, d.taTecaj}, PutSkupne);
        OtvoriTablice({d.taDneGk, d.taStavGk}, PutGodine);
        auto skupne = d.taKonta->GetStore();
        skupne->StartTransaction();
        const auto konto = [&d](const std::string& k, const char* vrsta) {
            d.taKonta->Append();
            d.taKonta->FieldByName("Konto")->SetAsString(k);
            d.taKonta->FieldByName("Naziv")->SetAsString("Konto " + k);
            d.taKonta->FieldByName("Sintetika_analitika")->SetAsString(vrsta);
            d.taKonta->Post();
        };
        for (int razred = 0; razred < 10; ++razred) {
            const std::string r = std::to_string(razred);
            konto(r, "S");
            for (int x = 0; x < 10; ++x) konto(r + std::to_string(x), "S");
            for (int s = 0; s < kTroznamenkastih; ++s) konto(r + Dvije(s), "S");
            for (int a = 0; a < kAnalitika[razred]; ++a) {
                const std::string sinteticki = r + Dvije(a % kTroznamenkastih);
                const std::string k = sinteticki + std::to_string(100 + a / kTroznamenkastih);
                konto(k, "A");
                p.analitika.push_back({k, r + ":" + sinteticki.substr(0, 2) + ":" + sinteticki + ":" + k});
            }
        }
        // 3,650 daily rates of list 1, currency 978, ending with the year.
        const TDateTime prvi = EncodeDate(2024, 12, 31) - 3649;
        for (int i = 0; i < 3650; ++i) {
            d.taTecaj->Append();
            d.taTecaj->FieldByName("Tecaj")->SetAsInteger(1);
            d.taTecaj->FieldByName("Valuta")->SetAsInteger(978);
            d.taTecaj->FieldByName("Datum")->SetAsDateTime(prvi + i);
            d.taTecaj->FieldByName("Iznos_valute")->SetAsInteger(1);
            d.taTecaj->FieldByName("Iznos_tecaja")->SetAsFloat(7.4 + (i % 100) / 1000.0);
            d.taTecaj->Post();
        }
        skupne->Commit();

        p.dnevnik = p.mapa + "/dnevnik.journal";
        std::ofstream dnevnik(p.dnevnik);
        auto godina = d.taStavGk->GetStore();
        godina->StartTransaction();
        const TDateTime pocetak = EncodeDate(2024, 1, 1);
        for (int g = 1; g <= kGlava; ++g) {
            const bool pocetno = g <= kPocetnih;
            const TDateTime datum = pocetak + (pocetno ? 0 : Slucajno(366));
            d.taDneGk->Append();
            d.taDneGk->FieldByName("Knjizenje")->SetAsInteger(g);
            d.taDneGk->FieldByName("Dokument")->SetAsInteger(pocetno ? 1 : 2);
            d.taDneGk->FieldByName("Godina")->SetAsInteger(2024);
            d.taDneGk->FieldByName("Broj")->SetAsInteger(g);
            d.taDneGk->FieldByName("Datum")->SetAsDateTime(datum);
            d.taDneGk->Post();
            int y, m, dan;
            DecodeDate(datum, y, m, dan);
            char glava[40];
            std::snprintf(glava, sizeof glava, "%04d-%02d-%02d K%d\n", y, m, dan, g);
            dnevnik << glava;
            // Two amounts, each on a debit and a credit item: the posting balances.
            for (int s = 0; s < kPoGlavi; ++s) {
                static long centi = 0;
                if (s % 2 == 0) centi = 1 + long(Slucajno(10000000));
                const Racun& r = p.analitika[Slucajno(unsigned(p.analitika.size()))];
                const double iznos = double(centi) / 100;
                const bool duguje = s % 2 == 0;
                d.taStavGk->Append();
                d.taStavGk->FieldByName("Knjizenje")->SetAsInteger(g);
                d.taStavGk->FieldByName("Redbr")->SetAsInteger(s + 1);
                d.taStavGk->FieldByName("Datum")->SetAsDateTime(datum);
                d.taStavGk->FieldByName("Konto")->SetAsString(r.konto);
                d.taStavGk->FieldByName("Duguje")->SetAsFloat(duguje ? iznos : 0);
                d.taStavGk->FieldByName("Potrazuje")->SetAsFloat(duguje ? 0 : iznos);
                d.taStavGk->Post();
                char red[96];
                std::snprintf(red,
                              sizeof red,
                              "    %s  %s%ld.%02ld\n",
                              r.lanac.c_str(),
                              duguje ? "" : "-",
                              centi / 100,
                              centi % 100);
                dnevnik << red;
                const Currency c = Currency::FromRaw(centi * 100);
                p.razredi[r.konto[0] - '0'] = p.razredi[r.konto[0] - '0'] + (duguje ? c : -c);
            }
            dnevnik << '\n';
        }
        godina->Commit();
        return p;
    }();
    return p;
}

UvjetiBilance Uvjeti(bool devize)
{
    UvjetiBilance u;
    u.naslov = "Brutto bilanca glavne knjige god. 2024";
    u.konta = {"0", "99999999"};
    u.datumi = {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), "01.01.2024", "31.12.2024"};
    u.sintetika = u.analitika = u.rekapitulacija = true;
    if (devize) u.devize = {true, 1, 978, "Srednji", "EUR"};
    return u;
}

// The balance of each class, debit above zero, as a peer prints it ("amount  class" per line).
std::map<int, Currency> RazrediVrsnjaka(const std::string& naredba)
{
    std::map<int, Currency> r;
    FILE* p = popen(naredba.c_str(), "r");
    if (!p) return r;
    char red[256];
    while (fgets(red, sizeof red, p)) {
        std::string iznos, racun;
        std::string s(red);
        std::size_t i = s.find_first_not_of(' ');
        std::size_t j = s.find_first_of(' ', i);
        if (i == std::string::npos || j == std::string::npos) continue;
        iznos = s.substr(i, j - i);
        std::size_t k = s.find_first_not_of(' ', j);
        if (k == std::string::npos) continue;
        racun = s.substr(k);
        while (!racun.empty() && (racun.back() == '\n' || racun.back() == ' ')) racun.pop_back();
        if (racun.size() != 1 || racun[0] < '0' || racun[0] > '9') continue;
        std::string broj;
        for (char c : iznos)
            if (c != ',') broj += c;
        r[racun[0] - '0'] = Currency::FromDouble(std::stod(broj));
    }
    pclose(p);
    return r;
}

std::string Hledger(const Podaci& p)
{
    return "hledger -f '" + p.dnevnik + "' balance --depth 1 -N 2>&1";
}
std::string Ledger(const Podaci& p)
{
    return "ledger -f '" + p.dnevnik + "' balance --depth 1 --no-total 2>&1";
}

bool Jednako(std::map<int, Currency> a, std::map<int, Currency> b)
{
    std::erase_if(a, [](const auto& x) { return x.second.IsZero(); });
    std::erase_if(b, [](const auto& x) { return x.second.IsZero(); });
    return a == b;
}

std::map<int, Currency> NasiRazredi(const Tfm2000105DnegkRepBilanca& r)
{
    std::map<int, Currency> m;
    for (int i = 0; i < 10; ++i) {
        const SestIznosa& s = r.Rekapitulacija()[std::size_t(i)];
        m[i] = s.saDuguje - s.saPotrazuje;
    }
    return m;
}

bool Uskladjeno(benchmark::State& state)
{
    static int stanje = -1;
    if (stanje < 0) {
        Podaci& p = Dohvati();
        Tfm2000105DnegkRepBilanca r(Uvjeti(false));
        const auto nasi = NasiRazredi(r);
        stanje = Jednako(nasi, p.razredi) && Jednako(nasi, RazrediVrsnjaka(Hledger(p))) &&
                 Jednako(nasi, RazrediVrsnjaka(Ledger(p)));
    }
    if (!stanje) state.SkipWithError("the trial balance, hledger and ledger differ on the classes");
    return stanje == 1;
}

// Every text of the pages, a line each: page, left and top (tenths of a mm), the text.
void IspisiStranice(const report::TPreparedPages& stranice, const char* datoteka)
{
    std::ofstream izlaz(datoteka);
    for (int i = 0; i < stranice.PageCount(); ++i) {
        const report::TReportPage& s = stranice.Page(i);
        for (const report::TPageItem& stavka : s.Items()) {
            if (stavka.Kind != report::TItemKind::Text) continue;
            izlaz << s.Number() << '\t' << std::lround(stavka.Rect.Left * 10) << '\t'
                  << std::lround(stavka.Rect.Top * 10) << '\t' << s.Text(stavka) << '\n';
        }
    }
}

void BM_Bilanca(benchmark::State& state)
{
    if (!Uskladjeno(state)) return;
    int stranica = 0;
    const char* ispis = std::getenv("BILANCA_ISPIS");
    for (auto _ : state) {
        Tfm2000105DnegkRepBilanca r(Uvjeti(false));
        r.qrReport.Prepare();
        stranica = r.qrReport.QRPrinter()->PageCount();
        if (ispis) {
            state.PauseTiming();
            IspisiStranice(*r.qrReport.QRPrinter(), ispis);
            ispis = nullptr;
            state.ResumeTiming();
        }
    }
    state.counters["stranica"] = stranica;
    state.counters["stavki/s"] =
        benchmark::Counter(double(kGlava) * kPoGlavi, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Bilanca)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BilancaDevizna(benchmark::State& state)
{
    if (!Uskladjeno(state)) return;
    for (auto _ : state) {
        Tfm2000105DnegkRepBilanca r(Uvjeti(true));
        r.qrReport.Prepare();
    }
}
BENCHMARK(BM_BilancaDevizna)->Unit(benchmark::kMillisecond)->Iterations(3);

void Vrsnjak(benchmark::State& state, const std::string& naredba)
{
    if (!Uskladjeno(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(RazrediVrsnjaka(naredba));
}
void BM_HledgerBalance(benchmark::State& state)
{
    Vrsnjak(state, Hledger(Dohvati()));
}
void BM_LedgerBalance(benchmark::State& state)
{
    Vrsnjak(state, Ledger(Dohvati()));
}
BENCHMARK(BM_HledgerBalance)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LedgerBalance)->Unit(benchmark::kMillisecond)->Iterations(3);

// The data tree goes when the run ends.
struct Pospremi {
    ~Pospremi()
    {
        try {
            if (!gMapa.empty()) std::filesystem::remove_all(gMapa);
        } catch (...) {}
    }
} pospremi;

}  // namespace

}  // namespace kontaro
