#pragma once
// The chart of accounts (`konta`, "Kontni plan"): register and account picker.
// The user types the account; its place in the hierarchy is checked when it
// is new or renamed. Ordered by account the grid indents by level; while
// "Prikaz sintetičkih konta" is unticked only analytic accounts show, so a
// picker hands back only those. Direct saves; a failed one says
// "Neuspješno spremanje podataka!".

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm1500300Konta : public TfmRegistar {
public:
    explicit Tfm1500300Konta(TComponent* AOwner);

    TCheckBox* cbSintetika;  // "Prikaz sintetičkih konta"
    TDBRadioGroup* rgSintetika_analitika;
    TDBRadioGroup* rgPrihod_trosak;

    void cbSintetikaClick(TObject* Sender);

protected:
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Redoslijed(int izbor) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;

private:
    void PostaviFilter(TTable* konta, bool samoAnaliticka);
};

}  // namespace kontaro
