// The ledgers' voucher-lines browse.
#include "kontaro/subledgers/PregledTemeljnica.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/OkvirPregleda.h"

namespace kontaro {

namespace {

// Registers the two voucher-line browse windows and builds the description that sets the shared
// browse to one ledger. Tables, captions, sort orders and the two actions come from the side
// passed in.
const bool registrirane =
    RegistrirajKlasu<Tfm2100700TemKup>("Tfm2100700TemKup") && RegistrirajKlasu<Tfm2200700TemDob>("Tfm2200700TemDob");

}  // namespace

OpisPregledaTemeljnica PregledTemeljnicaRacuna(const StranaSaldakonti& strana)
{
    const bool dobavljaci = strana.dobavljaci;
    // The report action keeps this pointer and uses it later, so the side must outlive the
    // returned description.
    const StranaSaldakonti* s = &strana;
    return {dobavljaci ? "fm2200700TemDob" : "fm2100700TemKup",
            strana.naslov + " - pregled temeljnica računa",
            210070000,
            strana.stavke,
            strana.dokumenti,
            strana.brava,
            strana.temeljnicaRacuna,
            {"knjiženju", "temeljnici"},
            {kPoKnjizenju, kPoTemeljnici},
            [dobavljaci] { dobavljaci ? Pozovi2200900PrijenosTemDob() : Pozovi2100900PrijenosTemKup(); },
            [s] { IzvjestajiSaldakonti(*s, 3); }};
}

}  // namespace kontaro
