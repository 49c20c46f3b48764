// The document windows register with the openers.
#include "kontaro/subledgers/ObrasciDokumenata.h"

namespace {

template <class T>
bool Registriraj(const char* klasa)
{
    return RegistrirajFormu(klasa, [](TComponent* vlasnik) -> TCustomForm* { return new T(vlasnik); });
}

const bool registrirane = Registriraj<Tfm2100100RacunKup>("Tfm2100100RacunKup") &&
                          Registriraj<Tfm2100200ObavijestKup>("Tfm2100200ObavijestKup") &&
                          Registriraj<Tfm2100300UplataKup>("Tfm2100300UplataKup") &&
                          Registriraj<Tfm2200100RacunDob>("Tfm2200100RacunDob") &&
                          Registriraj<Tfm2200200ObavijestDob>("Tfm2200200ObavijestDob") &&
                          Registriraj<Tfm2200300UplataDob>("Tfm2200300UplataDob");

}  // namespace
