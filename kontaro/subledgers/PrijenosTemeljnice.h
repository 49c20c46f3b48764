#pragma once
// The transfer window of one invoice voucher of a ledger (code 51 customers,
// 53 suppliers) to the general-ledger journal: Tfm2100900PrijenosTemKup and
// Tfm2200900PrijenosTemDob on the shared transfer window.

#include "kontaro/common/PrijenosUGlavnuKnjigu.h"
#include "kontaro/subledgers/Saldakonti.h"

namespace kontaro {

// The ledger's kind of the transfer window.
OpisPrijenosa PrijenosRacuna(const StranaSaldakonti& strana);

class Tfm2100900PrijenosTemKup : public TfmPrijenosTemeljnice {
public:
    explicit Tfm2100900PrijenosTemKup(TComponent* o) : TfmPrijenosTemeljnice(o, PrijenosRacuna(StranaKupci())) {}
};
class Tfm2200900PrijenosTemDob : public TfmPrijenosTemeljnice {
public:
    explicit Tfm2200900PrijenosTemDob(TComponent* o) : TfmPrijenosTemeljnice(o, PrijenosRacuna(StranaDobavljaci())) {}
};

}  // namespace kontaro
