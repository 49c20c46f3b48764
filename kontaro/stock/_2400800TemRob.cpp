// The stock vouchers' lines: the browse's texts and ways out per voucher code.
#include "kontaro/stock/_2400800TemRob.h"

namespace kontaro {

namespace {
const bool registrirana = RegistrirajKlasu<Tfm2400800TemRob>("Tfm2400800TemRob");
}  // namespace

// "Redoslijed po" names each order by what it runs by: its first item the
// voucher order, its second (chosen first) the posting order.
OpisPregledaTemeljnica PregledTemeljnicaRobe(int dokumTem)
{
    return {"fm2400800TemRob",
            std::string("Robno knjigovodstvo - temeljnice ") + (dokumTem == 56 ? "izlaza" : "ulaza"),
            240000002,
            "Temrob",
            "Dnerob",
            "LockRob",
            dokumTem,
            {"temeljnici", "knjiženju"},
            {kPoTemeljnici, kPoKnjizenju},
            [dokumTem] { Pozovi2400900PrijenosTemRob(dokumTem); },
            [] { Pozovi2401000RobRepUpit(3); }};
}

Tfm2400800TemRob::Tfm2400800TemRob(TComponent* AOwner) : TfmPregledTemeljnica(AOwner, PregledTemeljnicaRobe(55)) {}

}  // namespace kontaro
