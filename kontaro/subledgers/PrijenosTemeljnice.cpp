// The ledgers' transfer windows of an invoice voucher to the general-ledger journal.
#include "kontaro/subledgers/PrijenosTemeljnice.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

namespace {

// The constant exists for its initialiser, which registers both window classes under their names
// while the program's statics are set up. The && makes the second registration depend on the first
// one giving true.
const bool registrirane = RegistrirajKlasu<Tfm2100900PrijenosTemKup>("Tfm2100900PrijenosTemKup") &&
                          RegistrirajKlasu<Tfm2200900PrijenosTemDob>("Tfm2200900PrijenosTemDob");

}  // namespace

OpisPrijenosa PrijenosRacuna(const StranaSaldakonti& strana)
{
    // Copied to a local so that the closing lambda captures the flag by value and needs no
    // reference to strana after the return.
    const bool dobavljaci = strana.dobavljaci;
    return {dobavljaci ? "fm2200900PrijenosTemDob" : "fm2100900PrijenosTemKup",
            "Automatski prijenos temeljnice " + strana.racunaTemeljnice,
            210090000,
            strana.stavke,
            strana.brava,
            strana.temeljnicaRacuna,
            "Prijenos temeljnice računa",
            "Početak prijenosa temeljnice " + strana.racunaTemeljnice + " u glavnu knjigu!",
            strana.uPartnerima,
            [dobavljaci] { dobavljaci ? Pozovi2200800DobavRepUpit(3) : Pozovi2100800KupciRepUpit(3); }};
}

}  // namespace kontaro
