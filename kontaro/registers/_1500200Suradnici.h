#pragma once
// The contact persons (`suradnici`, "Poslovni suradnici - fizičke osobe"):
// people, mostly employees of partner firms, with their work and home data;
// register and picker with lock-taking saves under `_lockSkupne`. Opened from
// a partner, a new person works at that partner.

#include "kontaro/common/Registar.h"

#include <string>

namespace kontaro {

class Tfm1500200Suradnici : public TfmRegistar {
public:
    explicit Tfm1500200Suradnici(TComponent* AOwner);

    // Nacin as every register; the extra value is the partner a new person works at ("" none).
    void Pokreni(const UlazForme& ulaz) override;

    PoljeSifre partner, zemlja, spol;
    TDBMemo* meMemo;
    // The partner code of the last call ("" from the menu).
    const std::string& SuradnikPartner() const { return suradnikPartner_; }

protected:
    void Zadano() override;
    void Provjere() override;
    void NakonStanja(bool uredjuje) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override { return Polje("Prezime"); }

private:
    void NapraviPolja();
    std::string suradnikPartner_;
    Variant staroIme_;
    TDataSetState zadnjeStanje_ = dsInactive;
};

}  // namespace kontaro
