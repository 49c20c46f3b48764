#pragma once
// The stock vouchers' lines ("Temeljnice ulaza" 55, "Temeljnice izlaza" 56):
// the counter-lines the stock documents left, read-only, by voucher or by
// posting, with the search, the delete of a posting's lines under `_lockRob`,
// and the ways to the transfer and the voucher report.

#include "kontaro/common/PregledTemeljnica.h"
#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// The stock's kind of the voucher-lines browse for a voucher code.
OpisPregledaTemeljnica PregledTemeljnicaRobe(int dokumTem);

class Tfm2400800TemRob : public TfmPregledTemeljnica, public IVrstaTemeljnice {
public:
    explicit Tfm2400800TemRob(TComponent* AOwner);

    void Pokreni(int DokumTem) { Pripremi(PregledTemeljnicaRobe(DokumTem)); }
    void PokreniTemeljnicu(int dokumTem) override { Pokreni(dokumTem); }
};

}  // namespace kontaro
