#pragma once
// The request of the partner and contact-person lists ("Poslovni partneri i
// suradnici - izvještaji"), on the request base: a tab of criteria for each
// list; "Is&pis" checks the shown tab's criteria and makes a new report of them.

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/registers/_1500101PartneriRep.h"
#include "kontaro/registers/_1500201SuradniciRep.h"

namespace kontaro {

class Tfm1500102PartneriRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm1500102PartneriRepUpit(TComponent* AOwner);

    // "Popis poslovnih partnera"
    TTabSheet* tsPartneriPopis;
    TEdit* edPartneriPopisNaslov;
    TRadioGroup* rgRedoslijedPartneriPopis;  // 0 "abecedi", 1 "šifri partnera"
    TCheckBox* cbPartneriPopisSvi;
    TLabel* lbPartneriPopisOdDo;
    TEdit *edPartneriPopisOd, *edPartneriPopisDo;
    TCheckBox* cbPartneriPopisDjelatnost;
    TEdit* edPartneriPopisDjelatnost;
    TButton* btPartneriPopisDjelatnost;
    TEdit* edPartneriPopisDjelatnostNaziv;
    TCheckBox* cbPartneriPopisFilter;
    TEdit* edPartneriPopisFilter;
    TRadioGroup* rgPartneriPopisTipFiltera;  // 0 any keyword, 1 all of them
    TCheckBox* cbPartneriPopisSadrzi;
    TEdit* edPartneriPopisSadrzi;
    TCheckBox *cbPartneriPopisZaposleni, *cbPartneriPopisSifra, *cbPartneriPopisZabiljeske;
    TRadioGroup* rgPartneriFormatIspisa;  // 0 "A4", 1 "A5 za rokovnik"

    // "Popis poslovnih suradnika"
    TTabSheet* tsSuradniciPopis;
    TEdit* edSuradniciPopisNaslov;
    TRadioGroup* rgRedoslijedSuradniciPopis;  // 0 "abecedi", 1 "šifri suradnika"
    TCheckBox* cbSuradniciPopisSvi;
    TLabel* lbSuradniciPopisOdDo;
    TEdit *edSuradniciPopisOd, *edSuradniciPopisDo;
    TCheckBox* cbSuradniciPopisZabiljeske;
    TRadioGroup* rgSuradniciFormatIspisa;

    // What each list is asked for (the criteria as the controls stand).
    UpitPopisaPartnera UpitPartnera() const;
    UpitPopisaSuradnika UpitSuradnika() const;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    void NapraviPartnere();
    void NapraviSuradnike();
    TData podaci_;
};

}  // namespace kontaro
