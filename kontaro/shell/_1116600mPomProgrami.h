#pragma once
// The menu of the module button "Pom. progra.".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1116600mPomProgrami : public TIzbornikModula {
public:
    explicit Tfm1116600mPomProgrami(TComponent* AOwner);
    TMainMenu* mPomProgrami;
    TMainMenu* Izbornik() const override { return mPomProgrami; }
};

}  // namespace kontaro
