// The basic price list a firm starts with: list 0, which the price-list
// register neither deletes nor renumbers.
#include "kontaro/data/PocetniPodaci.h"

namespace kontaro {

void UpisiOsnovniCjenik(const std::string& direktorij)
{
    TablicaZaUpis cjenici(direktorij, "cjeniciPop");
    cjenici.Red({{"Sifra", Variant(0)}, {"Naziv", Variant("Osnovni cjenik")}});
}

}  // namespace kontaro
