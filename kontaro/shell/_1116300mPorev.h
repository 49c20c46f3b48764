#pragma once
// The menu of the module button "Porezne evid.".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1116300mPorev : public TIzbornikModula {
public:
    explicit Tfm1116300mPorev(TComponent* AOwner);
    TMainMenu* mPorev;
    TMainMenu* Izbornik() const override { return mPorev; }
};

}  // namespace kontaro
