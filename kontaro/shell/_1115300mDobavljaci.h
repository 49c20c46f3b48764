#pragma once
// The menu of the module button "Dobavljači".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115300mDobavljaci : public TIzbornikModula {
public:
    explicit Tfm1115300mDobavljaci(TComponent* AOwner);
    TMainMenu* mDobavljaci;
    TMainMenu* Izbornik() const override { return mDobavljaci; }
};

}  // namespace kontaro
