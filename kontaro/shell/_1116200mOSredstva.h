#pragma once
// The menu of the module button "OSredstva".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1116200mOSredstva : public TIzbornikModula {
public:
    explicit Tfm1116200mOSredstva(TComponent* AOwner);
    TMainMenu* mOSredstva;
    TMainMenu* Izbornik() const override { return mOSredstva; }
};

}  // namespace kontaro
