#pragma once
// The menu of the module button "Projektant".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1118700mProjektant : public TIzbornikModula {
public:
    explicit Tfm1118700mProjektant(TComponent* AOwner);
    TMainMenu* mProjektant;
    TMainMenu* Izbornik() const override { return mProjektant; }
    void TestCekaj();
    void TestPoruke();
    void TestPorukeUpit();
};

}  // namespace kontaro
