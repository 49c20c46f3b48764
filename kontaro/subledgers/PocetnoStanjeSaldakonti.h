#pragma once
// The window of the opening-balance carry-over ("Automatski početni saldo
// kupaca/dobavljača"): the firm's earlier year folders to choose from, the
// run with its status panel, progress and stop button. The run itself is
// TPrijenosPocetnogStanja.

#include "kontaro/common/ProzorPrijenosaGodine.h"
#include "kontaro/subledgers/Saldakonti.h"

namespace kontaro {

class TfmPocetnoStanjeSaldakonti : public TfmPrijenosGodine {
public:
    void bbPoSaldoClick(TObject* Sender) override;

protected:
    TfmPocetnoStanjeSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    // One row of the run: the progress steps (when `napredak`), messages every few rows, a stop throws.
    void Korak(bool napredak);

    const StranaSaldakonti& strana_;
    TTable dokumenti_, brava_, bravaIzvora_;
};

class Tfm2101100PoSaldoKup : public TfmPocetnoStanjeSaldakonti {
public:
    explicit Tfm2101100PoSaldoKup(TComponent* o) : TfmPocetnoStanjeSaldakonti(o, StranaKupci()) {}
};
class Tfm2201100PoSaldoDob : public TfmPocetnoStanjeSaldakonti {
public:
    explicit Tfm2201100PoSaldoDob(TComponent* o) : TfmPocetnoStanjeSaldakonti(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
