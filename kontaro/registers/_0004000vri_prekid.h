#pragma once
// The allowed values of the switches of a level (the designer's), on the
// register pattern (direct style, no lock, no picker), with the print of
// all values or of the current switch's.

#include "kontaro/common/Registar.h"
#include "kontaro/registers/_0004300Prekid.h"

namespace kontaro {

class Tfm0004000vri_prekid : public TfmRegistar {
public:
    explicit Tfm0004000vri_prekid(TComponent* AOwner, const RazinaPrekidaca& razina = RazinaPrograma());

    TDBEdit* deOpisPrekidaca;
    TDBEdit* deGrupa;

protected:
    Variant NoviKljuc() override;
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;

private:
    const RazinaPrekidaca& razina_;
    std::string noviPrekidac_;
};

class Tfm0004500vri_prekidPar : public Tfm0004000vri_prekid {
public:
    explicit Tfm0004500vri_prekidPar(TComponent* AOwner) : Tfm0004000vri_prekid(AOwner, RazinaPartnera()) {}
};

// The print of the allowed values: one switch (its name) or all ("").
void Ispisi0004001Vri_prekid(const RazinaPrekidaca& razina, const std::string& prekidac);

}  // namespace kontaro
