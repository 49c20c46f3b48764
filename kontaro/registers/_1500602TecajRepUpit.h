#pragma once
// The print request of the exchange rates ("Tečajne liste"): the title and
// where the list goes, "Ekranu" or "Pisaču".

#include "kontaro/registers/ZahtjevPopisa.h"

namespace kontaro {

class Tfm1500602TecajRepUpit : public TfmZahtjevPopisa {
public:
    explicit Tfm1500602TecajRepUpit(TComponent* AOwner);

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
