#pragma once
// The surtax on income tax by municipality, shared by all firms (`Prirez`,
// "Prirez na porez na dohodak"): name, municipality or town and rate. A code
// taken meanwhile becomes the next free one without a message; names are
// unique ignoring case. Saves hold `_lockSkupne`.

#include "kontaro/payroll/RegistarPlace.h"

namespace kontaro {

class Tfm3100300Prirez : public TfmRegistarPlace {
public:
    explicit Tfm3100300Prirez(TComponent* AOwner);

    PoljeSifre opcina;

protected:
    void Zadano() override;
    void Provjere() override;
    void Ispis() override;
};

}  // namespace kontaro
