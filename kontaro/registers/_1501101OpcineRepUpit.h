#pragma once
// The print request of the municipalities ("Općine - izvještaji", tab
// "Popis općina"): title, order by code or name, all municipalities or a
// range of the chosen order.

#include "kontaro/common/ZahtjevIzvjestaja.h"

namespace kontaro {

class Tfm1501101OpcineRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm1501101OpcineRepUpit(TComponent* AOwner);

    TTabSheet* tsPopisOpcina;
    TLabel* lbOpcineNaslov;
    TEdit* edOpcineNaslov;
    TRadioGroup* rgOpcineRedoslijed;  // 0 "šifri", 1 "nazivu"
    TCheckBox* cbOpcineSve;           // "Ispis svih općina"
    TLabel *lbOpcineSifra, *lbOpcineNaziv;
    TEdit *edOpcineSifraOd, *edOpcineSifraDo;
    TEdit *edOpcineNazivOd, *edOpcineNazivDo;

    bool PoSifri() const { return rgOpcineRedoslijed->ItemIndex() == 0; }

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
