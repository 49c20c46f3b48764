// The stock vouchers' transfer window: its texts per voucher code.
#include "kontaro/stock/_2400900PrijenosTemRob.h"

namespace kontaro {

namespace {
// The initialiser runs at program start, so the window can be created by its class name.
const bool registrirana = RegistrirajKlasu<Tfm2400900PrijenosTemRob>("Tfm2400900PrijenosTemRob");
}  // namespace

OpisPrijenosa PrijenosRobe(int dokumTem)
{
    // Any code other than 56 is worded as goods received, so 55 needs no test of its own.
    const std::string strana = dokumTem == 56 ? "izlaza" : "ulaza";
    return {"fm2400900PrijenosTemRob",
            "Robno knjigovodstvo - automatski prijenos temeljnice " + strana + " robe",
            240000002,
            "Temrob",
            "LockRob",
            dokumTem,
            "Prijenos temeljnice",
            "Početak prijenosa temeljnice " + strana + " robe u glavnu knjigu!",
            "robnom knjigovodstvu",
            [] { Pozovi2401000RobRepUpit(3); }};
}

// The base needs a full description at construction, so it gets the one for 55; Pokreni replaces
// it through Pripremi with the code asked for.
Tfm2400900PrijenosTemRob::Tfm2400900PrijenosTemRob(TComponent* AOwner) : TfmPrijenosTemeljnice(AOwner, PrijenosRobe(55))
{}

}  // namespace kontaro
