#pragma once
// The gross trial balance ("Brutto bilanca"): for every account of the chart
// with figures its opening balance, turnover and balance on each side, the
// synthetic accounts ("Ukupno: ") carrying the sums of the analytic accounts
// below them, and the recapitulation by class. Computed while the report is
// made, on a copy of the chart that lives as long as the report.
// A preparation stopped on a synthetic account with items makes no report.

#include "kontaro/ledger/Bilanca.h"
#include "kontaro/ledger/IzvjestajGlavneKnjige.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2000105DnegkRepBilanca : public TIzvjestajGlavneKnjige {
public:
    explicit Tfm2000105DnegkRepBilanca(const UvjetiBilance& u);

    const TKopijaKontnogPlana& Kopija() const { return kopija_; }
    const RekapitulacijaRazreda& Rekapitulacija() const { return rekapitulacija_; }

private:
    void rbDetailBeforePrint(bool& ispisi);
    void rbSummaryBeforePrint();

    UvjetiBilance u_;
    TCekanjePripreme cekanje_;
    TKopijaKontnogPlana kopija_;
    report::TDataSetReportData redovi_;
    RekapitulacijaRazreda rekapitulacija_{};
    double kontoFontSize_ = 8;
    report::TQRLabel* konto_;
    report::TQRLabel* iznosi_[6];
    report::TQRLabel* razredi_[11][6];
};

}  // namespace kontaro
