#pragma once
// The pro-forma window ("Predračuni"): the wholesale invoice window over `pred`
// and `PredSt` (no stock check, no delivery note, no VAT-book row on leaving
// the items), with each pro-forma's status (active drawn green, inactive red),
// the list's status filter, the status change under `_lockFakt` and the
// transfer of an active pro-forma into an invoice ("Prijenos u &Rn").

#include "kontaro/invoicing/_2500300RacuniVP.h"

namespace kontaro {

class Tfm2500400Predracuni : public Tfm2500300RacuniVP {
public:
    explicit Tfm2500400Predracuni(TComponent* AOwner);
    ~Tfm2500400Predracuni() override;

    void PostaviStanje(int stanje) override;
    void bbPrijenosURacunClick(TObject* Sender);
    void cbStatus_predChange(TObject* Sender);
    void cbPromjenaStatus_predClick(TObject* Sender);

    TBitBtn* bbPrijenosURacun = nullptr;
    TComboBox *cbStatus_pred = nullptr, *cbPromjenaStatus_pred = nullptr;

private:
    void PrikaziStatus();
};

}  // namespace kontaro
