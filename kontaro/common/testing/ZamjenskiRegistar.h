#pragma once
// Test helper: a register standing in for one whose module a test program
// does not link (the pickers of the partner, account and unit registers).

#include "kontaro/common/Registar.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kontaro {

// A register standing in for one that is not built yet: its table in a grid,
// picker use and hand-back of its key.
class TfmZamjenskiRegistar : public TfmRegistar {
public:
    TfmZamjenskiRegistar(TComponent* o, OpisRegistra opis) : TfmRegistar(o, std::move(opis)) { PostaviStanje(); }
    static OpisRegistra Opis(const std::string& tablica, const std::string& put, const std::string& kljuc,
                             const std::string& naslov)
    {
        OpisRegistra o;
        o.tablica = tablica;
        o.put = put;
        o.primarni = {kljuc};
        o.kljuc = kljuc;
        o.naslov = naslov;
        o.numerira = false;
        o.velicina = 0;
        o.trazenje = {{"šifra", ""}};
        return o;
    }
};

// Registers the stand-ins of the partner, account and unit registers that
// are not built in; gives the classes registered, for OdregistrirajFormu.
inline std::vector<std::string> RegistrirajZamjenskeRegistre()
{
    std::vector<std::string> registrirani;
    for (auto [klasa, tablica, put, kljuc, naslov] :
         {std::tuple{"Tfm1500100Partneri", "Partneri", PutSkupne, "Sifra", "Partneri"},
          std::tuple{"Tfm1500300Konta", "Konta", PutSkupne, "Konto", "Kontni plan"},
          std::tuple{"Tfm1500500Jedinice", "Jedinice", PutSkupnePar, "Sifra", "Poslovne jedinice"}}) {
        if (FormaPostoji(klasa)) continue;
        const OpisRegistra opis = TfmZamjenskiRegistar::Opis(tablica, put, kljuc, naslov);
        RegistrirajFormu(klasa, [opis](TComponent* v) -> TCustomForm* { return new TfmZamjenskiRegistar(v, opis); });
        registrirani.push_back(klasa);
    }
    return registrirani;
}

}  // namespace kontaro
