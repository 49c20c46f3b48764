#pragma once
// The business units of the current firm (`jedinice` of the firm directory,
// "Poslovne jedinice u firmi"): organisational units, work units and
// warehouses or shops; register and picker. A code taken meanwhile is
// replaced by the next free one with a message, and the next "Spremi" saves.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm1500500Jedinice : public TfmRegistar {
public:
    explicit Tfm1500500Jedinice(TComponent* AOwner);

    TDBRadioGroup* rgTip;
    PoljeSifre konto;
    TLabel* lbNapomena;

    // "organizacijska", "radna", "skladište" for the unit types 0, 1, 2.
    static std::string TekstTipa(std::int64_t tip);

protected:
    void Zadano() override;
    void Provjere() override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;
};

}  // namespace kontaro
