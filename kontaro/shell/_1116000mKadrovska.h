#pragma once
// The menu of the module button "Kadrovska".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1116000mKadrovska : public TIzbornikModula {
public:
    explicit Tfm1116000mKadrovska(TComponent* AOwner);
    TMainMenu* mKadrovska;
    TMainMenu* Izbornik() const override { return mKadrovska; }
};

}  // namespace kontaro
