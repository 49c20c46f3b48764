#pragma once
// The towns and municipalities (`opcine`, "Popis gradova/općina") with their
// county and tax office: register and picker, lock-taking saves under `_lockSkupne`.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm1501100Opcine : public TfmRegistar {
public:
    explicit Tfm1501100Opcine(TComponent* AOwner);

    PoljeSifre zupanija, poreznaIspostava;

protected:
    Variant NoviKljuc() override;
    void Provjere() override;
    void Redoslijed(int izbor) override;
    void NakonStanja(bool uredjuje) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override { return Polje("Sifra"); }

private:
    std::string NazivIzPopisa(const std::string& sifrarnik, const Variant& sifra);
};

}  // namespace kontaro
