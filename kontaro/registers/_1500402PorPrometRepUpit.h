#pragma once
// The print request of the tax groups ("Tarifne skupine poreza na promet").

#include "kontaro/registers/ZahtjevPopisa.h"

class Tfm1500402PorPrometRepUpit : public TfmZahtjevPopisa {
public:
    explicit Tfm1500402PorPrometRepUpit(TComponent* AOwner);

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};
