// The matching windows register with the openers.
#include "kontaro/subledgers/ObrasciZatvaranja.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace {

template <class T>
bool Registriraj(const char* klasa)
{
    return RegistrirajFormu(klasa, [](TComponent* vlasnik) -> TCustomForm* { return new T(vlasnik); });
}

const bool registrirane = Registriraj<Tfm2101000ZatvaranjeKup>("Tfm2101000ZatvaranjeKup") &&
                          Registriraj<Tfm2201000ZatvaranjeDob>("Tfm2201000ZatvaranjeDob") &&
                          Registriraj<Tfm2101001AutoZatKup>("Tfm2101001AutoZatKup") &&
                          Registriraj<Tfm2201001AutoZatDob>("Tfm2201001AutoZatDob");

}  // namespace
