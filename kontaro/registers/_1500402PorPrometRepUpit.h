#pragma once
// The print request of the tax groups ("Tarifne skupine poreza na promet").

#include "kontaro/registers/ZahtjevPopisa.h"

namespace kontaro {

class Tfm1500402PorPrometRepUpit : public TfmZahtjevPopisa {
public:
    explicit Tfm1500402PorPrometRepUpit(TComponent* AOwner);

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
