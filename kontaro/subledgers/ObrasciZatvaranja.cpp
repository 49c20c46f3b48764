// The matching windows register with the openers.
#include "kontaro/subledgers/ObrasciZatvaranja.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

namespace {

// Registers the manual and automatic matching windows by name during static initialisation, so
// openers can create them by class name. The && chain stops at the first registration that returns
// false.
const bool registrirane = RegistrirajKlasu<Tfm2101000ZatvaranjeKup>("Tfm2101000ZatvaranjeKup") &&
                          RegistrirajKlasu<Tfm2201000ZatvaranjeDob>("Tfm2201000ZatvaranjeDob") &&
                          RegistrirajKlasu<Tfm2101001AutoZatKup>("Tfm2101001AutoZatKup") &&
                          RegistrirajKlasu<Tfm2201001AutoZatDob>("Tfm2201001AutoZatDob");

}  // namespace

}  // namespace kontaro
