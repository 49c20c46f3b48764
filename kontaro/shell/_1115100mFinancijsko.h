#pragma once
// The menu of the module button "Financijsko".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115100mFinancijsko : public TIzbornikModula {
public:
    explicit Tfm1115100mFinancijsko(TComponent* AOwner);
    TMainMenu* mFinancijsko;
    TMainMenu* Izbornik() const override { return mFinancijsko; }
};

}  // namespace kontaro
