#pragma once
// The sales-tax tariff groups (`porPromet`, "Tarifne skupine poreza na
// promet"): register and picker. A group has a rate from 0 to 99 % and the
// analytic account its tax is posted on. Direct saves.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm1500400PorPromet : public TfmRegistar {
public:
    explicit Tfm1500400PorPromet(TComponent* AOwner);

    PoljeSifre konto;

protected:
    void Zadano() override;
    void Provjere() override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;
};

}  // namespace kontaro
