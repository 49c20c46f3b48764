#pragma once
// The menu of the module button "Fakturiranje".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1115500mFakturiranje : public TIzbornikModula {
public:
    explicit Tfm1115500mFakturiranje(TComponent* AOwner);
    TMainMenu* mFakturiranje;
    TMainMenu* Izbornik() const override { return mFakturiranje; }
};

}  // namespace kontaro
