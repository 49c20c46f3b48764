#pragma once
// The menu of the module button "Robno-mat.".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115600mRobno : public TIzbornikModula {
public:
    explicit Tfm1115600mRobno(TComponent* AOwner);
    TMainMenu* mRobno;
    TMainMenu* Izbornik() const override { return mRobno; }
};

}  // namespace kontaro
