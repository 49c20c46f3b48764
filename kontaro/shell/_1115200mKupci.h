#pragma once
// The menu of the module button "Kupci".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115200mKupci : public TIzbornikModula {
public:
    explicit Tfm1115200mKupci(TComponent* AOwner);
    TMainMenu* mKupci;
    TMainMenu* Izbornik() const override { return mKupci; }
};

}  // namespace kontaro
