#pragma once
// What the report benchmarks measure with: a report prepared as the preview
// prepares it, timed to its first page announced and to its end, and the same
// rows laid out by the report layer from memory (TRowsReportData, texts made
// beforehand) in the shared frame, so that the cost of reading the tables and
// of the look-ups shows as a ratio.

#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace kontaro {

namespace mjerenje {

using Sat = std::chrono::steady_clock;
inline double Ms(Sat::time_point od)
{
    return std::chrono::duration<double, std::milli>(Sat::now() - od).count();
}

// First page and end in ms, the pages made.
struct Vremena {
    double prva = -1, sve = 0;
    int stranica = 0;
};
inline Vremena Pripremi(report::TQuickRep& r)
{
    Vremena v;
    const auto pocetak = Sat::now();
    r.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages> stranice) {
        stranice->OnPageAvailable([&, pocetak](int broj) {
            if (broj == 1) v.prva = Ms(pocetak);
        });
    };
    r.Preview();
    v.sve = Ms(pocetak);
    v.stranica = r.QRPrinter()->PageCount();
    return v;
}

// Rows as texts in memory, one detail band of two lines (the last column on the second) in the shared frame.
struct IzMemorije {
    report::TQuickRep r;
    report::TRowsReportData redovi;
    IzMemorije(const std::string& naslov, std::vector<std::string> stupci, const std::vector<double>& lijevo)
        : redovi(stupci)
    {
        DodajOkvirIzvjestaja(r, naslov, false, 1);
        r.DataSet = &redovi;
        auto& detail = r.AddBand(report::TQRBandType::rbDetail, "rbDetail", 9.5);
        detail.Font = report::TReportFont{"Arial CE", 8};
        for (std::size_t i = 0; i < stupci.size(); ++i) {
            auto& t = detail.Add<report::TQRDBText>(stupci[i], lijevo[i], i + 1 == stupci.size() ? 4.8 : 0.5, 24, 4.5);
            t.DataSet = &redovi;
            t.DataField = stupci[i];
            t.AutoSize = false;
        }
    }
};

inline void Izvijesti(benchmark::State& state, const Vremena& nase, const Vremena& memorija)
{
    state.counters["first_page_ms"] = nase.prva;
    state.counters["all_pages_ms"] = nase.sve;
    state.counters["pages"] = nase.stranica;
    state.counters["rows_first_page_ms"] = memorija.prva;
    state.counters["rows_all_pages_ms"] = memorija.sve;
    state.counters["ratio"] = memorija.sve > 0 ? nase.sve / memorija.sve : 0;
}

}  // namespace mjerenje

}  // namespace kontaro
