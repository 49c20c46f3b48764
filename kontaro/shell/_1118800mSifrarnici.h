#pragma once
// The menu of the module button "Šifrarnici".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1118800mSifrarnici : public TIzbornikModula {
public:
    explicit Tfm1118800mSifrarnici(TComponent* AOwner);
    TMainMenu* mSifrarnici;
    TMainMenu* Izbornik() const override { return mSifrarnici; }
};

}  // namespace kontaro
