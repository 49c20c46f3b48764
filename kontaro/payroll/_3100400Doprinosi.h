#pragma once
// The contributions the payroll charges, shared by all firms (`Doprinosi`,
// "Popis doprinosa plaća"): order number, name, rate, type (1 from pay, 2 on
// pay) and the work group whose pay rows form the base; listed by order
// number. A code taken meanwhile becomes the next free one without a message.
// Saves hold `_lockSkupne`.

#include "kontaro/payroll/RegistarPlace.h"

namespace kontaro {

class Tfm3100400Doprinosi : public TfmRegistarPlace {
public:
    explicit Tfm3100400Doprinosi(TComponent* AOwner);

    PoljeSifre tipDoprinosa, skupinaRada;

protected:
    void Zadano() override;
    void Provjere() override;
    TWinControl* PoljeNaziva() const override;
    void Ispis() override;
};

}  // namespace kontaro
