#pragma once
// The print request of the classifications ("Klasifikacije - izvještaji",
// tab "Klasifikacije"): title, all classifications or a range of codes.

#include "kontaro/common/ZahtjevIzvjestaja.h"

namespace kontaro {

class Tfm1500901KlasRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm1500901KlasRepUpit(TComponent* AOwner);

    TTabSheet* tsKlas;
    TLabel* lbKlasNaslov;
    TEdit* edKlasNaslov;
    TCheckBox* cbKlasSve;  // "Uključi sve klasifikacije"
    TLabel* lbKlas;
    TEdit *edKlasOd, *edKlasDo;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
