#pragma once
// The purchase calculations printed ("Ulazne kalkulacije", A4 landscape):
// each calculation's heading (number, date, supplier, description with its
// exchange rate), two lines per item with every price of the chain worked
// again from the stored values, unit value and amount, eleven totals per
// calculation and the same for the report; without items only the headings
// and the totals. Nothing selected prints nothing.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"

#include <array>

namespace kontaro {

// One item's prices as the print works them out (four decimals, ties to even, at each step).
struct CijeneStavkeKalkulacije {
    Currency nc, pc1, porez, pc2;
    static CijeneStavkeKalkulacije Izracunaj(double fc, double rabat, const std::array<double, 4>& tros, double marza,
                                             double porezStopa);
};

// The margin rate's text: Marza x 100 / NC with up to five decimals and "%"; none for NC 0.
std::string TekstStopeMarze(double marza, Currency nc);

class Tfm2401013RobRepKalk : public TObrazacIzvjestaja {
public:
    explicit Tfm2401013RobRepKalk(const KriterijiKalkulacija& k);
    ~Tfm2401013RobRepKalk() override;

    // The eleven totals in their order: invoice, discount, costs 1-4, purchase, margin, selling 1, tax, selling 2.
    using Zbrojevi = std::array<Currency, 11>;
    const Zbrojevi& UkupnoIzvjestaja() const { return izvjestaj_; }

private:
    void rbDetailBeforePrint();
    void rbSubDetailBeforePrint(bool& ispisi);
    std::string OpisSTecajem();
    std::array<report::TQRLabel*, 11> DodajZbrojeve(report::TQRCustomBand& traka, const char* prefiks);

    KriterijiKalkulacija k_;
    TData podaci_;
    TTable *kalk_, *kalkst_;
    report::TDataSetReportData glave_, stavke_;
    TOpisDokumentaRobe opis_;
    Zbrojevi kalkulacija_{}, izvjestaj_{};
    report::TQRLabel *kalkulacijaTekst_, *datum_, *dobavljac_, *opisKalk_;
    report::TQRLabel *redbr_, *artikl_, *jedmj_, *kolicina_, *fc_;
    std::array<report::TQRLabel*, 6> iznosiReda1_{};  // fcIznos, rabatIznos, trosak1Iznos..trosak4Iznos
    report::TQRLabel *nc_, *ncIznos_, *marzaStopa_, *marzaIznos_, *pc1_, *pc1Iznos_, *porezStopa_, *porezIznos_, *pc2_,
        *pc2Iznos_;
    std::array<report::TQRLabel*, 11> K_{}, U_{};
};

}  // namespace kontaro
