#pragma once
// The print request of the business units ("Poslovne jedinice u firmi").

#include "kontaro/registers/ZahtjevPopisa.h"

namespace kontaro {

class Tfm1500502JediniceRepUpit : public TfmZahtjevPopisa {
public:
    explicit Tfm1500502JediniceRepUpit(TComponent* AOwner);

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
