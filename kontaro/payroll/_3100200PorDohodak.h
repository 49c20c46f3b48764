#pragma once
// The income-tax brackets shared by all firms (`PorDohodak`, "Porez na
// dohodak"): bounds as multiples of the period's personal deduction, the fixed
// amount, the rate and whether it taxes the whole amount. A number taken
// meanwhile is replaced by the next free one and that save fails with
// "Redni broj već postoji...", so the next "Spremi" stores the bracket.
// Saves hold `_lockSkupne`.

#include "kontaro/common/Registar.h"

class TDBCheckBox;

namespace kontaro {

class Tfm3100200PorDohodak : public TfmRegistar {
public:
    explicit Tfm3100200PorDohodak(TComponent* AOwner);

    TDBCheckBox* cbStopaNaSve;

protected:
    void Zadano() override;
    void Provjere() override;
    TWinControl* PoljeNaziva() const override;
    void Ispis() override;
};

}  // namespace kontaro
