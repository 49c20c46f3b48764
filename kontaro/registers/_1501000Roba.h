#pragma once
// The firm's articles and services (`roba`, "Artikli i usluge"): register and
// article picker; saves under the goods module's lock `_lockRob`. Four program
// switches decide the name and catalogue-number checks and the preselected search.

#include "kontaro/common/Registar.h"

class TDBRadioGroup;
class TDBRichEdit;

namespace kontaro {

class Tfm1501000Roba : public TfmRegistar {
public:
    explicit Tfm1501000Roba(TComponent* AOwner);

    TDBRadioGroup* rgTip;
    TDBRichEdit* reOpis;
    PoljeSifre jedinica, tarifa, klasifikacija, proizvodjac;

protected:
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Redoslijed(int izbor) override;
    void NakonStanja(bool uredjuje) override;
    void Ispis() override;

private:
    std::string NazivJedinice(const Variant& sifra, bool puni);
    std::string NazivTarife(const Variant& sifra, bool puni);
    bool Prekidac(const char* ime) const;

    // The catalogue number when editing began (empty for a new article).
    std::string stariKatbroj_;
    bool zapamceno_ = false;
};

}  // namespace kontaro
