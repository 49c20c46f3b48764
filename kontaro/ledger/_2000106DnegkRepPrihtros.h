#pragma once
// "Prihodi i troškovi za menadžere": the income accounts, then the cost
// accounts, each with its amount for the period (income its credit
// turnover, costs their debit turnover), the yearly and the monthly average,
// the totals, the profit or loss, and with "Grafički prikaz vrijednosti"
// three bar charts: income by account, costs by account, and income against
// costs and the profit or loss. Computed on a copy of the chart that lives
// as long as the report; a preparation stopped on a synthetic account with
// items makes no report.

#include "kontaro/ledger/IzvjestajGlavneKnjige.h"
#include "kontaro/ledger/PrihodiTroskovi.h"
#include "platform/chart/QRChart.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2000106DnegkRepPrihtros : public TIzvjestajGlavneKnjige {
public:
    explicit Tfm2000106DnegkRepPrihtros(const UvjetiPrihtros& u);

    chart::TBarSeries& serijaPrihodi() const { return *serijaPrihodi_; }
    chart::TBarSeries& serijaTroskovi() const { return *serijaTroskovi_; }
    chart::TImageBarSeries& serijaDobit() const { return *serijaDobit_; }
    double Faktor() const { return faktor_; }

private:
    void rbDetailBeforePrint(bool& ispisi);
    void DodajZbroj(report::TQRCustomBand& traka, const std::string& ime, double vrh, report::TQRLabel* (&stupci)[3]);
    static void Popuni(report::TQRLabel* (&stupci)[3], Currency iznos, double faktor);
    chart::TQRChart& Graf(report::TQRCustomBand& traka, const std::string& ime, const std::string& naslov);

    UvjetiPrihtros u_;
    TCekanjePripreme cekanje_;
    TKopijaKontnogPlana kopija_;
    report::TDataSetReportData redovi_;
    double faktor_;
    Currency prihodi_, troskovi_;
    int vrsta_ = 0;  // of the group printing: 1 income, 2 costs
    chart::TBarSeries *serijaPrihodi_, *serijaTroskovi_;
    chart::TImageBarSeries* serijaDobit_;
    report::TQRLabel *lbPrihtros_, *konto_, *lbUkupno_;
    report::TQRLabel *iznosi_[3], *ukupno_[3], *ukPrihod_[3], *ukTrosak_[3], *ukDobitak_[3], *lbDobitak_;
};

}  // namespace kontaro
