#pragma once
// How the article cards and the turnovers choose what they print, on tables
// of their own: the articles of `roba` (one found by name, by name from-to
// with the upper bound + "ž", or by code), the index of `stavrob` by
// warehouse and item order, the range of one article's items, the kinds of
// the year's heads (read at the start of each run), and the four criteria
// lines both reports show.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KarticeRobe.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "platform/report/ReportData.h"

#include <memory>
#include <optional>
#include <string>

namespace kontaro {

struct KriterijiIspisaKartica {
    std::string roba, dokument, skladiste, stavke;
};

class TIzborKarticaRobe {
public:
    explicit TIzborKarticaRobe(const KriterijiKarticaRobe& k);
    ~TIzborKarticaRobe();

    const KriterijiKarticaRobe& k() const { return k_; }
    const KriterijiIspisaKartica& Kriteriji() const { return kriteriji_; }
    // The chosen articles in their order, the driving data of both reports.
    report::TReportData& Artikli() { return artikli_; }
    TTable* Roba() const { return podaci_.taRoba; }
    TTable* Stavrob() const { return podaci_.taStavrob; }
    TTable* Dnerob() const { return podaci_.taDnerob; }
    // Reads the year's heads again; at the start of each run.
    void Pocni();
    const GlaveRobe& Glave() const { return *glave_; }
    // Limits `stavrob` to the items of `sifra` in the range asked; false when there is none.
    bool OgraniciStavke(int sifra) const;
    // The item's head is of the one kind asked for (always true when all kinds are).
    bool VrstaTrazena(int dokument) const;
    // The kind the items of head `knjizenje` stand for on the cards (a
    // reversal's the reversed document's); empty when the head is missing or
    // not of the kind asked for, so its items are left out.
    std::optional<int> VrstaStavke(std::int64_t knjizenje) const;

private:
    KriterijiKarticaRobe k_;
    TData podaci_;
    report::TDataSetReportData artikli_;
    std::unique_ptr<GlaveRobe> glave_;
    KriterijiIspisaKartica kriteriji_;
    std::string vrsta_;
};

}  // namespace kontaro
