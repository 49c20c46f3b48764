#pragma once
// The menu of the module button "Plaće".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115900mPlace : public TIzbornikModula {
public:
    explicit Tfm1115900mPlace(TComponent* AOwner);
    TMainMenu* mPlace;
    TMainMenu* Izbornik() const override { return mPlace; }
};

}  // namespace kontaro
