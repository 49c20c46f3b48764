#pragma once
// The print request of payment orders ("Virmani - ispis"): which orders (the
// current one or all marked) and which paper (single forms or strip), above
// the request windows' shared panel (it starts on the printer). Every
// "Is&pis" makes a new report from these choices.

#include <string>

#include "kontaro/common/ZahtjevIzvjestaja.h"

namespace kontaro {

class Tfm5000101VirmaniRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm5000101VirmaniRepUpit(TComponent* AOwner);

    TTabSheet* tsVirmani;
    TRadioGroup* rgTipIspisa;  // 0 "samo tekući", 1 "svi označeni virmani"
    TLabel* lbVirmaniSifra;
    TEdit* edVirmaniSifra;
    TButton* btVirmaniSifra;
    TRadioGroup* rgTipObrasca;  // 0 single forms, 1 strip

    // The order to print with "samo tekući".
    void PostaviSifruVirmana(const std::string& sifra);

    // What the report reads from the request.
    bool SamoTekuci() const { return rgTipIspisa->ItemIndex() != 1; }
    bool UTraci() const { return rgTipObrasca->ItemIndex() == 1; }

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
