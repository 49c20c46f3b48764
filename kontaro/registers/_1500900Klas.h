#pragma once
// The firm's classifications of articles (`klas`, "Klasifikacije
// (nomenklature)"): a text code and a name; register and picker, saves under
// the goods module's lock `_lockRob`.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm1500900Klas : public TfmRegistar {
public:
    explicit Tfm1500900Klas(TComponent* AOwner);

protected:
    void Zadano() override;
    void Provjere() override;
    void NakonStanja(bool uredjuje) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override { return Polje("Sifra"); }
};

}  // namespace kontaro
