#pragma once
// The print request of the articles and services ("Artikli, usluge -
// izvještaji", tab "Artikli, usluge"): title, order by code, name or
// classification and name, all articles or a range of the chosen order, and
// the extended print with producer, bar code, classification and long description.

#include "kontaro/common/ZahtjevIzvjestaja.h"

namespace kontaro {

class Tfm1501001RobaRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm1501001RobaRepUpit(TComponent* AOwner);

    TTabSheet* tsRoba;
    TLabel* lbRobaNaslov;
    TEdit* edRobaNaslov;
    TRadioGroup* rgRobaRedoslijed;  // 0 "šifri", 1 "nazivu", 2 "klasifikaciji, nazivu"
    TCheckBox* cbRobaSve;           // "Ispis svih artikala, usluga"
    TLabel *lbRobaSifra, *lbRobaNaziv, *lbRobaKlas;
    TEdit *edRobaSifraOd, *edRobaSifraDo;
    TEdit *edRobaNazivOd, *edRobaNazivDo;
    TEdit *edRobaKlasOd, *edRobaKlasDo;
    TCheckBox* cbRobaProsireni;  // "Prošireni ispis, uključujući i dugi opis"

    int Redoslijed() const { return rgRobaRedoslijed->ItemIndex(); }

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
