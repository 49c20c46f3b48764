// The document windows register with the openers.
#include "kontaro/subledgers/ObrasciDokumenata.h"

namespace kontaro {

namespace {

// Registers the document window classes by name during static initialisation, before any opener
// can ask for them. The && chain runs in order, so a registration that returned false would skip
// those after it.
const bool registrirane = RegistrirajKlasu<Tfm2100100RacunKup>("Tfm2100100RacunKup") &&
                          RegistrirajKlasu<Tfm2100200ObavijestKup>("Tfm2100200ObavijestKup") &&
                          RegistrirajKlasu<Tfm2100300UplataKup>("Tfm2100300UplataKup") &&
                          RegistrirajKlasu<Tfm2200100RacunDob>("Tfm2200100RacunDob") &&
                          RegistrirajKlasu<Tfm2200200ObavijestDob>("Tfm2200200ObavijestDob") &&
                          RegistrirajKlasu<Tfm2200300UplataDob>("Tfm2200300UplataDob");

}  // namespace

}  // namespace kontaro
