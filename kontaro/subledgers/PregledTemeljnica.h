#pragma once
// The voucher-lines browse of a ledger ("pregled temeljnica računa") on the
// shared browse of counter-lines: customer and supplier twins.

#include "kontaro/common/PregledTemeljnica.h"
#include "kontaro/subledgers/Saldakonti.h"

namespace kontaro {

// The ledger's kind of the voucher-lines browse.
OpisPregledaTemeljnica PregledTemeljnicaRacuna(const StranaSaldakonti& strana);

class Tfm2100700TemKup : public TfmPregledTemeljnica {
public:
    explicit Tfm2100700TemKup(TComponent* o) : TfmPregledTemeljnica(o, PregledTemeljnicaRacuna(StranaKupci())) {}
};
class Tfm2200700TemDob : public TfmPregledTemeljnica {
public:
    explicit Tfm2200700TemDob(TComponent* o) : TfmPregledTemeljnica(o, PregledTemeljnicaRacuna(StranaDobavljaci())) {}
};

}  // namespace kontaro
