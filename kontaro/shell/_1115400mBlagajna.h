#pragma once
// The menu of the module button "Blagajna".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115400mBlagajna : public TIzbornikModula {
public:
    explicit Tfm1115400mBlagajna(TComponent* AOwner);
    TMainMenu* mBlagajna;
    TMainMenu* Izbornik() const override { return mBlagajna; }
};

}  // namespace kontaro
