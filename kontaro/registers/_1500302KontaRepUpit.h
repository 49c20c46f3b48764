#pragma once
// The print request of the chart of accounts ("Kontni plan - izvještaji",
// tab "Kontni plan"): title, the range of accounts, and whether synthetic
// and analytic accounts are printed.

#include "kontaro/common/ZahtjevIzvjestaja.h"

namespace kontaro {

class Tfm1500302KontaRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm1500302KontaRepUpit(TComponent* AOwner);

    TTabSheet* tsKontniPlan;
    TLabel* lbNaslovKontniPlan;
    TEdit* edNaslovKontniPlan;
    TLabel* lbKontaOdDo;  // "Konta kartica za ispis od do:"
    TEdit *edKontoOd, *edKontoDo;
    TCheckBox* cbIspisSintetike;
    TCheckBox* cbIspisAnalitike;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
