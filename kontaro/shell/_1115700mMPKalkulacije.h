#pragma once
// The menu of the module button "MP kalkul.".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115700mMPKalkulacije : public TIzbornikModula {
public:
    explicit Tfm1115700mMPKalkulacije(TComponent* AOwner);
    TMainMenu* mMPkalkulacije;
    TMainMenu* Izbornik() const override { return mMPkalkulacije; }
};

}  // namespace kontaro
