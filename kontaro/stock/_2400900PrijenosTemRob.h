#pragma once
// The transfer of a stock voucher (55 goods received, 56 goods issued) to the
// general-ledger journal: one window for both codes, captioned by the code it
// was opened with, under `_lockRob` and `_lockFink`.

#include "kontaro/common/PrijenosUGlavnuKnjigu.h"
#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// The stock's kind of the transfer window for a voucher code.
OpisPrijenosa PrijenosRobe(int dokumTem);

class Tfm2400900PrijenosTemRob : public TfmPrijenosTemeljnice, public IVrstaTemeljnice {
public:
    explicit Tfm2400900PrijenosTemRob(TComponent* AOwner);

    void Pokreni(int DokumTem) { Pripremi(PrijenosRobe(DokumTem)); }
    void PokreniTemeljnicu(int dokumTem) override { Pokreni(dokumTem); }
};

}  // namespace kontaro
