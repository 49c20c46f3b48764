// The print request of the business units ("Poslovne jedinice u firmi").
#include "kontaro/registers/_1500502JediniceRepUpit.h"

#include "kontaro/registers/_1500501JediniceRep.h"

namespace kontaro {

namespace {
const bool registrirana = RegistrirajFormu("Tfm1500502JediniceRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1500502JediniceRepUpit(vlasnik);
});
}  // namespace

Tfm1500502JediniceRepUpit::Tfm1500502JediniceRepUpit(TComponent* AOwner)
    : TfmZahtjevPopisa(AOwner, "Poslovne jedinice u firmi")
{}

void Tfm1500502JediniceRepUpit::NapraviIzvjestaj(int)
{
    Tfm1500501JediniceRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
