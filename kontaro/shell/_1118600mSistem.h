#pragma once
// The menu of the module button "Sistem".

#include "kontaro/shell/IzbornikModula.h"

namespace kontaro {

class Tfm1118600mSistem : public TIzbornikModula {
public:
    explicit Tfm1118600mSistem(TComponent* AOwner);
    TMainMenu* mSistem;
    TMainMenu* Izbornik() const override { return mSistem; }
    void BrojKorisnikaNaMrezi();
    void PromjenaMreznogRada();
};

}  // namespace kontaro
