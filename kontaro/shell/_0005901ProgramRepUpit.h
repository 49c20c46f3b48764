#pragma once
// The print request of the program cards ("Programski dio - izvještaji", tab
// "Kartice programa"): title, order by name or code, all partners or a range,
// the keyword filter and the contained text, and which journal lines go
// under each partner.

#include "kontaro/common/ZahtjevIzvjestaja.h"

namespace kontaro {

class Tfm0005901ProgramRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm0005901ProgramRepUpit(TComponent* AOwner);

    TTabSheet* tsKartice;
    TEdit* edKarticeNaslov;
    TRadioGroup* rgKarticeRedoslijed;  // 0 "abecedi", 1 "šifri partnera"
    TCheckBox* cbKarticeSvi;           // "Ispis svih partnera"
    TLabel* lbKarticeOdDo;             // "Ispis partnera od do slova" / "... šifre"
    TEdit *edKarticeOd, *edKarticeDo;
    TCheckBox* cbKarticeFilter;
    TEdit* edKarticeFilter;
    TRadioGroup* rgKarticeTipFiltera;  // 0 any keyword, 1 all of them
    TCheckBox* cbKarticeSadrzi;
    TEdit* edKarticeSadrzi;
    TCheckBox* cbKarticeStavke;     // "Uključi stavke dnevnika"
    TCheckBox* cbKarticeSveStavke;  // "Uključi sve stavke"
    TEdit *edKarticeDatumOd, *edKarticeDatumDo;

    bool PoSifri() const { return rgKarticeRedoslijed->ItemIndex() == 1; }
    // Journal lines limited to the two dates.
    bool StavkeOdDo() const { return cbKarticeStavke->Checked() && !cbKarticeSveStavke->Checked(); }

protected:
    void NapraviIzvjestaj(int izvjestaj) override;
};

}  // namespace kontaro
