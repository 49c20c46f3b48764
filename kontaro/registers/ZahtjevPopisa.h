#pragma once
// The print request of a plain register list (tax groups, business units):
// the title, prefilled with the window's caption, the order "Šifri" or
// "Nazivu" (where the list has a choice), and where: "Ekranu" or "Pisaču".

#include "kontaro/common/ZahtjevIzvjestaja.h"

namespace kontaro {

class TfmZahtjevPopisa : public TfmZahtjevIzvjestaja {
public:
    TTabSheet* tsPopis;
    TLabel* lbNaslov;
    TEdit* edNaslov;
    TRadioGroup* rgRedoslijed = nullptr;  // 0 "Šifri", 1 "Nazivu"; none without a choice

    bool PoNazivu() const { return rgRedoslijed && rgRedoslijed->ItemIndex() == 1; }

protected:
    TfmZahtjevPopisa(TComponent* AOwner, const std::string& naslov, bool redoslijed = true);
};

}  // namespace kontaro
