// The print request of the exchange rates ("Tečajne liste"): the title and where the list goes,
// "Ekranu" or "Pisaču".
#include "kontaro/registers/_1500602TecajRepUpit.h"

#include "kontaro/registers/_1500601TecajRep.h"

namespace kontaro {

namespace {
const bool registrirana = RegistrirajFormu(
    "Tfm1500602TecajRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500602TecajRepUpit(vlasnik); });
}  // namespace

Tfm1500602TecajRepUpit::Tfm1500602TecajRepUpit(TComponent* AOwner) : TfmZahtjevPopisa(AOwner, "Tečajne liste", false) {}

void Tfm1500602TecajRepUpit::NapraviIzvjestaj(int)
{
    Tfm1500601TecajRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
