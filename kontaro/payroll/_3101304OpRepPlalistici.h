#pragma once
// The pay slips of a period ("Platni listić"): one page an employee with pay
// rows and a result for the period: the head (period, employee, unit, job,
// function, point value, code), the gross earnings of kind 1 by work type,
// the contributions from pay, the net pay, the compensations (kinds 2 to 5),
// the deductions above 0 (union dues, income tax, surtax, advances), and the
// amount to pay out split into vouchers, cash, savings book and current
// account. The slip sums what it shows itself.

#include "kontaro/payroll/IsplataPlace.h"
#include "kontaro/payroll/KriterijiIsplate.h"
#include "kontaro/payroll/ObrazacPlace.h"

#include <memory>

namespace kontaro {

class Tfm3101304OpRepPlalistici : public TObrazacPlace {
public:
    explicit Tfm3101304OpRepPlalistici(const KriterijiIsplate& k);
    ~Tfm3101304OpRepPlalistici() override;

    // The last slip's sums, as it printed them.
    struct Zbrojevi {
        std::int64_t satiBrutto = 0, satiNadoknada = 0;
        Currency brutto, doprinosi, nadoknade, obustave, zaIsplatu;
        PodjelaIsplate podjela;
    };
    const Zbrojevi& ZadnjiListic() const { return z_; }

private:
    void Glava();
    void Brutto();
    void Doprinosi();
    void Nadoknade();
    void Obustave();
    void Isplata();
    // The current pay row's work type of the kinds `od` to `doo`.
    bool VrstaRada(int od, int doo);

    const KriterijiIsplate k_;
    TTable *radnici_, *redovi_, *doprinosi_, *suma_, *razdoblja_;
    std::unique_ptr<report::TDataSetReportData> podaciRedova_, podaciDoprinosa_;
    report::TQRSubDetail *rbBrutto_ = nullptr, *rbDoprinosi_ = nullptr, *rbNadoknade_ = nullptr, *rbObustave_ = nullptr;
    std::vector<report::TQRCustomBand*> dijelovi_;  // what prints only for a slip
    Zbrojevi z_;
    int obustavaLijevo_ = 0;  // deduction rows left: 4 union dues .. 1 advances
    int obustava_ = 0;        // the deduction row being printed
};

}  // namespace kontaro
