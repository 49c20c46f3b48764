#pragma once
// The menu of the module button "PC blagajna".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115800mPCBlagajna : public TIzbornikModula {
public:
    explicit Tfm1115800mPCBlagajna(TComponent* AOwner);
    TMainMenu* mPCBlagajna;
    TMainMenu* Izbornik() const override { return mPCBlagajna; }
};

}  // namespace kontaro
