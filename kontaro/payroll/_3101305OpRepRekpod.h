#pragma once
// The firm's payroll recapitulation of one pay period: the period's totals
// rows summed, the contributions from and on pay one row per contribution
// code, the income tax split at the first bracket's rate, the amounts to pay
// out and the money needed, and a short statistic.

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kontaro {

// One contribution code of the period, summed over the employees (and the firm).
struct DoprinosRekapitulacije {
    int sifra = 0;
    std::string naziv;  // empty for a code the register does not hold
    double stopa = 0;
    Currency iznos;
};

// The period's sums, every added amount rounded to ten-thousandths.
struct RekapitulacijaPoduzeca {
    Currency brutto1, doprinosiIz, netto1, bolPod, bolFond, materTros, regres, dohodak, odbici, osnovica, porez, porezA,
        porezB, prirez, krediti, akontacije, sindikat, zaIsplatu, najniza, najvisa;
    int djelatnika = 0;
    std::vector<DoprinosRekapitulacije> iz, na;  // by contribution code
    Currency ukupnoIz, ukupnoNa;
};

// The recapitulation of `razdoblje` from the tables of `d` (opened here);
// false, and nothing summed, when the period has no totals row.
bool IzracunajRekapitulaciju(TData& d, const std::string& razdoblje, RekapitulacijaPoduzeca& r);

// The print: `k.od` the period code, `k.naslov` the title.
class Tfm3101305OpRepRekpod : public TObrazacPlace {
public:
    explicit Tfm3101305OpRepRekpod(const KriterijiIspisa& k);
    // What the last run summed.
    const RekapitulacijaPoduzeca& Rekapitulacija() const { return rek_; }

private:
    enum class Tezina { obicno, podebljano, naslov };
    using Vrijednost = std::function<std::string(const RekapitulacijaPoduzeca&)>;
    // A line of the print: its label and, unless it is a heading, its value.
    struct Redak {
        const char* natpis;
        Tezina tezina;
        Vrijednost vrijednost;
    };
    void NapraviTrake();
    // The lines one under another in `traka`, which grows to hold them.
    void Retci(report::TQRCustomBand& traka, std::initializer_list<Redak> retci);
    report::TQRSubDetail& Doprinosi(const std::string& ime, report::TRowsReportData& redovi);

    std::string razdoblje_;
    RekapitulacijaPoduzeca rek_;
    report::TRowsReportData iz_, na_;
    report::TQRLabel *lbRazdoblje = nullptr, *lbDatumIsplate = nullptr;
    std::vector<std::pair<report::TQRLabel*, Vrijednost>> vrijednosti_;
};

}  // namespace kontaro
