// The print request of the tax groups ("Tarifne skupine poreza na promet").
#include "kontaro/registers/_1500402PorPrometRepUpit.h"

#include "kontaro/registers/_1500401porPrometRep.h"

namespace kontaro {

namespace {
const bool registrirana = RegistrirajFormu("Tfm1500402PorPrometRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1500402PorPrometRepUpit(vlasnik);
});
}  // namespace

Tfm1500402PorPrometRepUpit::Tfm1500402PorPrometRepUpit(TComponent* AOwner)
    : TfmZahtjevPopisa(AOwner, "Tarifne skupine poreza na promet")
{}

void Tfm1500402PorPrometRepUpit::NapraviIzvjestaj(int)
{
    Tfm1500401porPrometRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
