// The ledgers' two longest reports on a large ledger: the journal over
// 200,000 documents and the cards of 20,000 partners (10 documents each,
// every 50th cancelled by a storno). Each is timed to its first page
// announced and to its end, beside the same rows laid out by the report
// layer from memory (TRowsReportData, texts made beforehand), so that the
// cost of reading the tables and looking up the labels shows as a ratio;
// then the pages are written as PDF.
//
//   build/kontaro/subledger_reports/kontaro_subledger_reports_bench
#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/common/testing/MjerenjeIzvjestaja.h"
#include "kontaro/subledger_reports/IzvjestajDnevnik.h"
#include "kontaro/subledger_reports/IzvjestajKartice.h"
#include "kontaro/subledger_reports/bench/VelikaKnjiga.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/report/ReportOutput.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace kontaro {

namespace {

constexpr int kPartnera = 20000, kPoPartneru = 10;

using namespace mjerenje;

// The large ledger's data tree, made once.
const std::string& Stablo()
{
    static const std::string mapa = [] {
        std::string m = NovoStablo("saldakonti-izvjestaji", 2003);
        NaStablu na(m, 2003);
        UpisiPartnere(kPartnera);
        std::vector<Dokument> dokumenti;
        int knjizenje = 0;
        for (int i = 0; i < kPartnera; ++i)
            for (int j = 0; j < kPoPartneru; ++j) {
                ++knjizenje;
                const int vrsta = j % 5 == 4 ? 3 : (j % 7 == 3 ? 2 : 1);
                const bool storno = knjizenje % 50 == 0;
                Dokument x;
                x.knjizenje = x.broj = knjizenje;
                x.dokument = storno ? 4 : vrsta;
                x.partner = 1000 + i;
                x.iznos = 10 + (knjizenje % 997) + (knjizenje % 100) / 100.0;
                x.datum = EncodeDate(2003, 1 + knjizenje % 12, 1 + knjizenje % 28);
                x.dospijece = x.datum + 15;
                x.temeljnica = vrsta == 3 ? 52 : 51;
                x.brojTemeljnice = 1 + knjizenje / 1000;
                if (vrsta == 2) x.brojRacuna = knjizenje - 1;
                if (storno) x.storno = knjizenje - 1;
                dokumenti.push_back(x);
            }
        TData d;
        OtvoriTablicu(d.taDneKup, PutGodine);
        auto godina = d.taDneKup->GetStore();
        godina->StartTransaction();
        UpisiDokumente(*d.taDneKup, dokumenti);
        godina->Commit();
        return m;
    }();
    return mapa;
}

void BM_Dnevnik(benchmark::State& state)
{
    NaStablu na(Stablo(), 2003);
    KriterijiDnevnika k;
    k.naslov = "Dnevnik kupaca god. 2003";
    k.stavke.redoslijed = 0;
    // The rows from memory: the documents' texts read once, outside the timing.
    IzMemorije m(k.naslov,
                 {"knjizenje", "temeljnica", "datum", "dokument", "iznos", "dospjece", "partner"},
                 {0, 12, 20, 37, 86, 112, 66});
    {
        TData d;
        OtvoriTablicu(d.taDneKup, PutGodine);
        for (TTable* t = d.taDneKup; !t->Eof(); t->Next())
            m.redovi.AddRow(
                {t->FieldByName("Knjizenje")->AsString(),
                 t->FieldByName("BrojTemeljnice")->AsString(),
                 DateToStr(t->FieldByName("Datum")->AsDateTime()),
                 "IRN " + t->FieldByName("Broj")->AsString() + "/2003",
                 t->FieldByName("Iznos")->AsString(),
                 DateToStr(t->FieldByName("DatumDosp")->AsDateTime()),
                 t->FieldByName("Partner")->AsString() + " Partner d.o.o., " + t->FieldByName("OpisKnj")->AsString()});
    }
    for (auto _ : state) {
        Tfm2100801KupciRepDnevnik r(k);
        const Vremena nase = Pripremi(r.qrReport);
        const Vremena memorija = Pripremi(m.r);
        Izvijesti(state, nase, memorija);
        const auto pocetak = Sat::now();
        std::string greska;
        const std::string pdf = "/tmp/saldakonti_dnevnik_bench.pdf";
        if (!report::SavePreparedPagesAsPdf(*r.qrReport.QRPrinter(), pdf, &greska)) state.SkipWithError(greska.c_str());
        state.counters["pdf_ms"] = Ms(pocetak);
        std::remove(pdf.c_str());
    }
}
BENCHMARK(BM_Dnevnik)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Kartice(benchmark::State& state)
{
    NaStablu na(Stablo(), 2003);
    KriterijiKartica k;
    k.naslov = "Kartice kupaca god. 2003";
    k.novaStrana = state.range(0) != 0;
    IzMemorije m(k.naslov,
                 {"knjizenje", "temeljnica", "datum", "dokument", "iznos", "dospjece", "opis"},
                 {0, 12, 20, 37, 86, 112, 150});
    {
        TData d;
        OtvoriTablicu(d.taDneKup, PutGodine);
        d.taDneKup->SetIndexName("partner_datum");
        for (TTable* t = d.taDneKup; !t->Eof(); t->Next())
            m.redovi.AddRow({t->FieldByName("Knjizenje")->AsString(),
                             t->FieldByName("BrojTemeljnice")->AsString(),
                             DateToStr(t->FieldByName("Datum")->AsDateTime()),
                             "IRN " + t->FieldByName("Broj")->AsString() + "/2003",
                             t->FieldByName("Iznos")->AsString(),
                             DateToStr(t->FieldByName("DatumDosp")->AsDateTime()),
                             t->FieldByName("OpisKnj")->AsString()});
    }
    for (auto _ : state) {
        Tfm2100802KupciRepKartice r(k);
        const Vremena nase = Pripremi(r.qrReport);
        const Vremena memorija = Pripremi(m.r);
        Izvijesti(state, nase, memorija);
        if (k.novaStrana) continue;
        const auto pocetak = Sat::now();
        std::string greska;
        const std::string pdf = "/tmp/saldakonti_kartice_bench.pdf";
        if (!report::SavePreparedPagesAsPdf(*r.qrReport.QRPrinter(), pdf, &greska)) state.SkipWithError(greska.c_str());
        state.counters["pdf_ms"] = Ms(pocetak);
        std::remove(pdf.c_str());
    }
}
// 0: the cards run on; 1: every card on its own page (20,000 pages, not written).
BENCHMARK(BM_Kartice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace kontaro

BENCHMARK_MAIN();
